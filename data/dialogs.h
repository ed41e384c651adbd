// What the program asks and tells the operator: message boxes, yes/no
// questions, text input and file choice. Screens and commands call this
// interface; the desktop program passes Qt dialogs (ui/qtdialogs.h) and
// tests pass a scripted stand-in that records the texts and gives answers.
#pragma once

#include <QString>
#include <optional>

namespace veltran {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void information(const QString& text, const QString& title = {}) = 0;
    virtual void warning(const QString& text, const QString& title = {}) = 0;
    virtual void error(const QString& text, const QString& title = {}) = 0;
    // A warning with Yes/No buttons; true for Yes.
    virtual bool question(const QString& text, const QString& title = {}) = 0;
    // Empty optional when cancelled. `password` masks the typed characters.
    virtual std::optional<QString> textInput(const QString& title, const QString& prompt,
                                             const QString& initial = {}, bool password = false) = 0;
    // The chosen file, or an empty string when cancelled. `filter` in Qt form
    // ("Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)").
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder = {}) = 0;
    virtual QString saveFile(const QString& title, const QString& filter, const QString& suggested = {}) = 0;
};

}  // namespace veltran
