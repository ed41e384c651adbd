/*
 * Shows the operator's messages, questions, text prompts and file choosers as modal Qt dialogs,
 * each call returning once the dialog is closed. The three message kinds share showBox and differ
 * in icon and fallback title. The parent is held in a QPointer, so if that widget is destroyed the
 * next dialog simply opens without one.
 */
#include "ui/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace veltran::ui {

namespace {

// The fallback is read as UTF-8 because titles such as "Uyarı" hold non-ASCII letters.
QString titleOr(const QString& title, const char* fallback) {
    return title.isEmpty() ? QString::fromUtf8(fallback) : title;
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, QtDialogs::lineBreaks(text), QMessageBox::Ok, parent);
    // Set by hand so the label does not depend on a Qt translation being loaded.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

}  // namespace

QString QtDialogs::lineBreaks(const QString& text) {
    QString out = text;
    // Pairs go first: replacing single "\r" before them would turn "\r\n" into two breaks.
    // "a\r\nb\rc" becomes "a\nb\nc".
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void QtDialogs::information(const QString& text, const QString& title) {
    showBox(parent_, QMessageBox::Information, titleOr(title, "Bilgi"), text);
}

void QtDialogs::warning(const QString& text, const QString& title) {
    showBox(parent_, QMessageBox::Warning, titleOr(title, "Uyarı"), text);
}

void QtDialogs::error(const QString& text, const QString& title) {
    showBox(parent_, QMessageBox::Critical, titleOr(title, "Hata"), text);
}

bool QtDialogs::question(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Warning, titleOr(title, "Onay"), lineBreaks(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    // Enter answers Yes, while Escape or closing the window counts as No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::textInput(const QString& title, const QString& prompt, const QString& initial,
                                            bool password) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(lineBreaks(prompt));
    dialog.setTextValue(initial);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("Tamam"));
    dialog.setCancelButtonText(QStringLiteral("İptal"));
    // Cancel gives nullopt, which callers can tell from an empty text confirmed with OK.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& folder) {
    // An empty string means the operator cancelled; saveFile does the same.
    return QFileDialog::getOpenFileName(parent_, title, folder, filter);
}

QString QtDialogs::saveFile(const QString& title, const QString& filter, const QString& suggested) {
    // The suggestion may be a full path, whose file name is then filled in.
    return QFileDialog::getSaveFileName(parent_, title, suggested, filter);
}

}  // namespace veltran::ui
