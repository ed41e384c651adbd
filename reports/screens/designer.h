// The layout designer: a layout file of the installation in a text editor
// (the format of reports/LAYOUTS.md) with a live preview beside it. The
// preview is filled again from the edited text a moment after the last
// key; a text that cannot be read is named in the status line with its line
// number while the preview keeps the last good pages. "Kaydet" writes the
// file (the next print uses it), "Varsayılana Dön" puts the program's
// default back after a question, "Kapat" offers to save unsaved changes.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "reports/layout.h"
#include "reports/layoutstore.h"
#include "reports/rendered.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace veltran {
class Dialogs;
}

namespace veltran::reports {

struct ReportContext;
struct ReportJob;
class ReportView;

// Fills an edited layout with the data of the report it belongs to. May
// throw ReportError or DbError; the designer shows their message.
using LayoutRenderer = std::function<RenderedReport(const Layout& layout)>;

class LayoutDesigner : public QDialog {
    Q_OBJECT
public:
    LayoutDesigner(const LayoutStore& store, QString relativePath, QString defaultResource, LayoutRenderer render,
                   Dialogs& dialogs, QWidget* parent = nullptr);

    // Reads the file (writing the default first when it is missing) and
    // fills the preview. False, after telling the operator, when it cannot be read.
    bool load();

    QPlainTextEdit* editor() const { return editor_; }
    ReportView* view() const { return view_; }
    QLabel* status() const { return status_; }
    QTimer* previewTimer() const { return timer_; }
    // "Kaydet", "Varsayılana Dön" or "Kapat".
    QPushButton* button(const QString& caption) const;
    QString filePath() const { return store_.filePath(relativePath_); }
    bool isModified() const;
    // True while the edited text reads as a layout.
    bool textIsValid() const { return valid_; }

    // Fills the preview from the edited text now.
    void refreshPreview();
    // "Kaydet": false (after telling why) when the text has a mistake or the file cannot be written.
    bool save();
    // "Varsayılana Dön".
    void restoreDefault();

    // "Kapat", Escape and the window's close button (QDialog's close event calls reject()).
    void reject() override;

private:
    bool mayClose();
    bool writeFile(const QString& text);
    void setStatus(const QString& text, bool problem);
    void markLine(int line);

    LayoutStore store_;
    QString relativePath_;
    QString defaultResource_;
    LayoutRenderer render_;
    Dialogs& dialogs_;
    QPlainTextEdit* editor_;
    ReportView* view_;
    QLabel* status_;
    QTimer* timer_;
    QList<QPushButton*> buttons_;
    bool valid_ = false;
};

// Opens the designer for the layout at `relativePath` (under the store's
// data folder, written from `defaultResource` when missing) and returns
// when it is closed. This is the entry point of every "open the layout
// designer" command.
void openDesigner(const LayoutStore& store, const QString& relativePath, const QString& defaultResource,
                  LayoutRenderer render, Dialogs& dialogs, QWidget* parent);

// The same for the layout of a print, previewed with the print's own data.
void openDesigner(const ReportJob& job, const ReportContext& context, Dialogs& dialogs, QWidget* parent);

}  // namespace veltran::reports
