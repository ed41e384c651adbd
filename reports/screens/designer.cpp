/*
 * Edits a layout file as text and shows the filled report beside it. Typing restarts a timer whose
 * timeout runs refreshPreview(), which parses the text, records in valid_ whether it parsed, and
 * hands the layout to the render function. save() repeats that step and writes the file only if
 * the text parses. Closing by button, Escape or window frame meets in reject(), where mayClose()
 * may save first. The document's modified flag decides whether the question is asked, so the code
 * clears it after loading, saving and restoring.
 */
#include "reports/screens/designer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "reports/error.h"
#include "reports/layoutformat.h"
#include "reports/reportjob.h"
#include "reports/screens/reportview.h"

namespace veltran::reports {

namespace {

constexpr int kPauseMs = 600;  // the preview follows the text this long after the last key

// The captions are also the keys by which button() finds a button, so the text shown and the text
// looked up must stay the same.
const QString kSave = QStringLiteral("Kaydet");
const QString kRestore = QStringLiteral("Varsayılana Dön");
const QString kClose = QStringLiteral("Kapat");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The line a message of parseLayout names ("Satır 12: ..."), 0 when none.
int lineOf(const QString& message) {
    // Static, so the pattern is compiled once and not on each refresh.
    static const QRegularExpression line(QStringLiteral("Satır (\\d+)"));
    const QRegularExpressionMatch match = line.match(message);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

// The store is held by value, but dialogs is kept as a reference and must outlive the window. The
// editor, view and status label are created without a parent; the splitter and the layout adopt
// them below.
LayoutDesigner::LayoutDesigner(const LayoutStore& store, QString relativePath, QString defaultResource,
                               LayoutRenderer render, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      store_(store),
      relativePath_(std::move(relativePath)),
      defaultResource_(std::move(defaultResource)),
      render_(std::move(render)),
      dialogs_(dialogs),
      editor_(new QPlainTextEdit),
      view_(new ReportView),
      status_(new QLabel),
      timer_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(native(relativePath_)));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1280, 800);

    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setTabChangesFocus(false);
    view_->setCompact(true);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    timer_->setSingleShot(true);
    timer_->setInterval(kPauseMs);
    connect(timer_, &QTimer::timeout, this, &LayoutDesigner::refreshPreview);
    // Starting a running timer restarts it, so a burst of keys leads to one refresh, 600 ms after
    // the last of them.
    connect(editor_, &QPlainTextEdit::textChanged, timer_, qOverload<>(&QTimer::start));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(editor_);
    splitter->addWidget(view_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({560, 720});  // the text gets room for its long lines

    auto* commands = new QHBoxLayout;
    for (const QString& caption : {kSave, kRestore, kClose}) {
        auto* b = new QPushButton(caption);
        // Otherwise QDialog could treat a button as the default and press it on Enter.
        b->setAutoDefault(false);
        buttons_ << b;
        if (caption == kClose) commands->addStretch();
        commands->addWidget(b);
    }
    // The lookups work only after the loop has filled buttons_; before that button() returns null
    // and there would be nothing to connect.
    connect(button(kSave), &QPushButton::clicked, this, &LayoutDesigner::save);
    connect(button(kRestore), &QPushButton::clicked, this, &LayoutDesigner::restoreDefault);
    connect(button(kClose), &QPushButton::clicked, this, &LayoutDesigner::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);
    layout->addLayout(commands);
}

QPushButton* LayoutDesigner::button(const QString& caption) const {
    for (QPushButton* b : buttons_) {
        if (b->text() == caption) return b;
    }
    return nullptr;
}

bool LayoutDesigner::isModified() const { return editor_->document()->isModified(); }

bool LayoutDesigner::load() {
    try {
        // Runs before the file is opened, so that a missing layout has been written from the
        // default by then.
        store_.ensure(relativePath_, defaultResource_);
    } catch (const ReportError& error) {
        dialogs_.warning(error.message());
        return false;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs_.warning(QStringLiteral("Rapor düzeni okunamadı: %1").arg(native(filePath())));
        return false;
    }
    editor_->setPlainText(QString::fromUtf8(file.readAll()));
    editor_->document()->setModified(false);
    // Setting the text has already started the timer through textChanged; this call stops it and
    // fills the preview at once.
    refreshPreview();
    return true;
}

void LayoutDesigner::refreshPreview() {
    // A direct call replaces the pending one, which would otherwise fill the same text a second
    // time.
    timer_->stop();
    Layout layout;
    try {
        layout = parseLayout(editor_->toPlainText());
    } catch (const ReportError& error) {
        // Leaving here without touching view_ is what keeps the last good pages on screen.
        valid_ = false;
        markLine(lineOf(error.message()));
        setStatus(QStringLiteral("Düzende hata: %1\rÖnizleme son geçerli düzeni gösteriyor.").arg(error.message()),
                  true);
        return;
    }
    // Validity means that the text parses. A failure below, such as unreadable data, is shown in
    // the status line but does not stop save().
    valid_ = true;
    markLine(0);
    try {
        const RenderedReport report = render_(layout);
        view_->setReport(report);
        setStatus(report.isEmpty()
                      ? QStringLiteral("Düzen geçerli. Raporun kaydı olmadığı için önizlenecek sayfa yok.")
                      : QStringLiteral("Düzen geçerli; önizleme %1 sayfa.").arg(report.pageCount()),
                  false);
    } catch (const ReportError& error) {
        setStatus(QStringLiteral("Düzen doldurulamadı: %1").arg(error.message()), true);
    } catch (const DbError& error) {
        setStatus(QStringLiteral("Raporun verisi okunamadı: %1").arg(error.message()), true);
    }
}

bool LayoutDesigner::save() {
    // valid_ may describe the text as it was before the latest keys, because the timer waits;
    // refreshing first makes the test below apply to what is written.
    refreshPreview();
    if (!valid_) {
        // The status holds two lines here, the mistake and the note about the preview. Section 0
        // takes the first, which setStatus() has ended with a line feed.
        dialogs_.warning(QStringLiteral("Rapor düzeninde hata var; dosya kaydedilmedi.\r%1")
                             .arg(status_->text().section(QLatin1Char('\n'), 0, 0)));
        return false;
    }
    if (!writeFile(editor_->toPlainText())) return false;
    editor_->document()->setModified(false);
    setStatus(QStringLiteral("Kaydedildi: %1").arg(native(filePath())), false);
    return true;
}

void LayoutDesigner::restoreDefault() {
    if (!dialogs_.question(QStringLiteral("Rapor düzeni programın varsayılan düzenine döndürülecek; bu düzende "
                                          "yapılan değişiklikler silinecektir.\rDevam Etmek İstiyor musunuz ?")))
        return;
    QString text;
    try {
        // The default is fetched before anything is changed, so a failure here leaves both the
        // file and the editor as they were.
        text = LayoutStore::defaultText(defaultResource_);
    } catch (const ReportError& error) {
        dialogs_.warning(error.message());
        return;
    }
    // The file is written before the editor is replaced; if writing fails, the operator's text is
    // still there.
    if (!writeFile(text)) return;
    editor_->setPlainText(text);
    editor_->document()->setModified(false);
    refreshPreview();
    // Must follow refreshPreview(), which sets a status of its own.
    setStatus(QStringLiteral("Varsayılan düzen geri yüklendi: %1").arg(native(filePath())), false);
}

bool LayoutDesigner::writeFile(const QString& text) {
    const QString path = filePath();
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside the file and renamed over it: a failed write leaves the old file whole.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The tests run in order, so commit() is reached only after all bytes were accepted. Without a
    // commit the destructor discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dialogs_.error(QStringLiteral("Rapor düzeni yazılamadı: %1").arg(native(path)));
        return false;
    }
    return true;
}

// Answering no discards the changes and closes. Answering yes closes only if save() succeeds, so a
// text with a mistake keeps the window open.
bool LayoutDesigner::mayClose() {
    if (!isModified()) return true;
    if (!dialogs_.question(QStringLiteral("Rapor düzeninde kaydedilmemiş değişiklikler var.\rKaydedilsin mi?")))
        return true;
    return save();
}

void LayoutDesigner::reject() {
    if (mayClose()) QDialog::reject();
}

void LayoutDesigner::setStatus(const QString& text, bool problem) {
    // Messages here separate lines with a carriage return; the label needs line feeds.
    status_->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // An empty style sheet takes the red of an earlier problem away again.
    status_->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
}

void LayoutDesigner::markLine(int line) {
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = editor_->document()->findBlockByNumber(line - 1);
    if (line > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 210, 210));
        // Colours the whole width of the line although the cursor selects no text.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks << mark;
    }
    editor_->setExtraSelections(marks);
}

void openDesigner(const LayoutStore& store, const QString& relativePath, const QString& defaultResource,
                  LayoutRenderer render, Dialogs& dialogs, QWidget* parent) {
    LayoutDesigner designer(store, relativePath, defaultResource, std::move(render), dialogs, parent);
    // load() has already told the operator why it failed.
    if (!designer.load()) return;
    designer.exec();
}

void openDesigner(const ReportJob& job, const ReportContext& context, Dialogs& dialogs, QWidget* parent) {
    // The lambda uses the runReport() overload that takes a layout, so the preview shows the
    // edited text and not the saved file. It copies job and context, but the copied context still
    // points to the same store.
    openDesigner(*context.store, job.layoutPath, job.defaultLayout,
                 [job, context](const Layout& layout) { return runReport(job, context, layout); }, dialogs, parent);
}

}  // namespace veltran::reports
