// The operator's dialogs as Qt shows them: message boxes, the Yes/No
// question with a warning icon and "Evet"/"Hayır" buttons, text input and the
// file choosers. app/ creates one and hands it to the screens; a screen may
// set itself as the parent while it is open.
#pragma once

#include <QPointer>
#include <QWidget>

#include "data/dialogs.h"

namespace veltran::ui {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }

    void information(const QString& text, const QString& title = {}) override;
    void warning(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {}) override;
    std::optional<QString> textInput(const QString& title, const QString& prompt, const QString& initial = {},
                                     bool password = false) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder = {}) override;
    QString saveFile(const QString& title, const QString& filter, const QString& suggested = {}) override;

    // Message texts carry "\r" (and "\r\n") as line breaks; Qt wants "\n".
    static QString lineBreaks(const QString& text);

private:
    QPointer<QWidget> parent_;
};

}  // namespace veltran::ui
