// The layout designer on the member list's layout file: live preview,
// "Kaydet" (the next print uses the file), mistakes named by line,
// "Varsayılana Dön" and closing with unsaved changes.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "reports/memberlists.h"
#include "reports/screens/designer.h"
#include "reports/screens/reportview.h"
#include "tests/reports/reportsfixture.h"
#include "tests/support/scripteddialogs.h"

using namespace veltran;
using namespace veltran::reports;
using test::DialogKind;

namespace {

// The marker makes a file that cannot be opened visible in a failed comparison, where an empty
// string would look like an empty file.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<okunamadı>");
}

QString pageText(const RenderedReport& report) {
    QStringList texts;
    for (qsizetype page = 0; page < report.pageCount(); ++page) texts << report.pageTexts(page);
    return texts.join(QLatin1Char('\n'));
}

// The base ReportsFixture is built before the members, so the database and the store exist when
// the constructor uses them. `dialogs` is declared before `designer` because the designer is given
// a reference to it and must be destroyed first.
class DesignerWindow : public ::testing::Test, public test::ReportsFixture {
protected:
    DesignerWindow() : job(memberListJob(kMemberListMode, {})) {
        context.db = db.main();
        context.store = &store;
        context.printedAt = test::printDate();
        // The callback prints with the layout the designer passes in, which may be unsaved text.
        // It reads `job` and `context` through `this` each time it runs, so both have to be filled
        // before the first preview.
        designer = std::make_unique<LayoutDesigner>(
            store, job.layoutPath, job.defaultLayout,
            [this](const Layout& layout) { return runReport(job, context, layout); }, dialogs);
    }

    // Reads the pages the designer currently shows, while printedText() runs the job anew without
    // handing it a layout. Comparing the two tells a mere preview from a saved change.
    QString previewText() const { return pageText(designer->view()->report()); }
    QString printedText() const { return pageText(run(job)); }
    QString defaultText() const { return LayoutStore::defaultText(job.defaultLayout); }

    // Replaces the first `from` of the edited text, as if typed.
    void edit(const QString& from, const QString& to) {
        QString text = designer->editor()->toPlainText();
        // A failed ASSERT leaves only this helper; the test that called it goes on with the text
        // unedited.
        ASSERT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(text.indexOf(from), from.size(), to);
        // Replacing the selection goes through the text cursor like typing does. setPlainText()
        // would load a new document text and reset the undo history and the modified state, which
        // the tests depend on.
        designer->editor()->selectAll();
        designer->editor()->insertPlainText(text);
    }

    test::ScriptedDialogs dialogs;
    ReportJob job;
    ReportContext context;
    std::unique_ptr<LayoutDesigner> designer;
};

TEST_F(DesignerWindow, OpensTheLayoutFileOfTheInstallationWithItsPreview) {
    // The constructor does not load anything, so each test calls load() first.
    ASSERT_TRUE(designer->load());
    EXPECT_TRUE(QFile::exists(store.filePath(job.layoutPath))) << "the default is written on first use";
    EXPECT_EQ(designer->editor()->toPlainText(), defaultText());
    EXPECT_FALSE(designer->isModified());
    EXPECT_TRUE(previewText().contains("ÜYELERİN LİSTESİ"));
    EXPECT_TRUE(previewText().contains("Çiğdem Yılmaz"));
    EXPECT_EQ(designer->view()->pageText(), "Sayfa 1 / 1");
    for (const char* caption : {"Kaydet", "Varsayılana Dön", "Kapat"}) EXPECT_NE(designer->button(caption), nullptr);
}

TEST_F(DesignerWindow, AnEditIsPreviewedAfterAPauseAndKaydetChangesTheNextPrint) {
    ASSERT_TRUE(designer->load());
    designer->show();
    edit("\"Par/Kart No\"", "\"Kart Numarası\"");
    EXPECT_TRUE(designer->isModified());
    EXPECT_TRUE(designer->previewTimer()->isActive()) << "the preview waits for a pause";
    // qWaitFor() runs the event loop, without which the preview timer could not fire. It returns
    // as soon as the new caption shows and gives up after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return previewText().contains("Kart Numarası"); }, 5000));
    EXPECT_FALSE(printedText().contains("Kart Numarası")) << "nothing is written before Kaydet";

    designer->button("Kaydet")->click();
    EXPECT_FALSE(designer->isModified());
    EXPECT_TRUE(readFile(designer->filePath()).contains("\"Kart Numarası\""));
    EXPECT_TRUE(printedText().contains("Kart Numarası"));
    EXPECT_FALSE(printedText().contains("Par/Kart No"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DesignerWindow, AMistakeIsNamedByItsLineAndKeepsTheFileAndThePreview) {
    ASSERT_TRUE(designer->load());
    const QString before = previewText();
    const QString file = readFile(designer->filePath());
    // Line 5 of the default is the SAYFA line.
    const QStringList lines = designer->editor()->toPlainText().split('\n');
    // Everything below counts on this line being the fifth. If the default layout changes, the
    // test stops here with the line it found and not at a puzzling "Satır 5" further down.
    ASSERT_TRUE(lines.value(4).startsWith("SAYFA")) << lines.value(4).toStdString();
    edit("yön=yatay", "yön=çapraz");
    // Refreshes directly, so the test need not wait for the timer.
    designer->refreshPreview();
    EXPECT_FALSE(designer->textIsValid());
    EXPECT_TRUE(designer->status()->text().contains("Satır 5")) << designer->status()->text().toStdString();
    EXPECT_EQ(previewText(), before) << "the preview keeps the last good pages";
    ASSERT_EQ(designer->editor()->extraSelections().size(), 1);
    // Block numbers start at 0, so block 4 is the "Satır 5" of the message.
    EXPECT_EQ(designer->editor()->extraSelections().first().cursor.blockNumber(), 4) << "the line is marked";

    // Saving a faulty text gives one warning, leaves the file as it was and keeps the text marked
    // as modified, so the operator's work is not lost.
    designer->button("Kaydet")->click();
    ASSERT_EQ(dialogs.count(DialogKind::Warning), 1);
    EXPECT_TRUE(dialogs.last().text.contains("Satır 5")) << dialogs.last().text.toStdString();
    EXPECT_EQ(readFile(designer->filePath()), file);
    EXPECT_TRUE(designer->isModified());

    // Put right, the mark goes away.
    edit("yön=çapraz", "yön=dikey");
    designer->refreshPreview();
    EXPECT_TRUE(designer->textIsValid());
    EXPECT_TRUE(designer->editor()->extraSelections().isEmpty());
}

TEST_F(DesignerWindow, VarsayilanaDonPutsTheDefaultBackAfterTheQuestion) {
    ASSERT_TRUE(designer->load());
    edit("\"Cep Tel\"", "\"GSM\"");
    // The club's own layout has to be on disk first, otherwise putting the default back would
    // change nothing that the test could see.
    ASSERT_TRUE(designer->save());
    ASSERT_TRUE(printedText().contains("GSM"));

    // The answer is laid ready before the click, because the question is asked while click() is
    // still running.
    dialogs.answerQuestion(false);
    designer->button("Varsayılana Dön")->click();
    EXPECT_TRUE(readFile(designer->filePath()).contains("\"GSM\"")) << "Hayır keeps the club's layout";

    dialogs.answerQuestion(true);
    designer->button("Varsayılana Dön")->click();
    // The messages were not cleared in between, so the refused question counts as well: 1 + 1 = 2.
    EXPECT_EQ(dialogs.count(DialogKind::Question), 2);
    EXPECT_EQ(readFile(designer->filePath()), defaultText());
    EXPECT_EQ(designer->editor()->toPlainText(), defaultText());
    EXPECT_FALSE(designer->isModified());
    EXPECT_TRUE(printedText().contains("Cep Tel"));
    EXPECT_TRUE(previewText().contains("Cep Tel"));
}

TEST_F(DesignerWindow, KapatAsksAboutUnsavedChanges) {
    ASSERT_TRUE(designer->load());
    designer->show();
    // Unchanged: closes without asking.
    designer->button("Kapat")->click();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    designer->show();
    edit("\"E Mail\"", "\"E-Posta\"");
    // "No" still closes the window; only the file stays without the change.
    dialogs.answerQuestion(false);   // not saved
    designer->button("Kapat")->click();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_FALSE(readFile(designer->filePath()).contains("E-Posta"));

    // Loading again brings the file's text back into the editor, so that edit() finds "E Mail"
    // once more after the discarded change.
    ASSERT_TRUE(designer->load());
    designer->show();
    edit("\"E Mail\"", "\"E-Posta\"");
    dialogs.answerQuestion(true);    // saved
    // Closes the window itself, not through the button: the question has to come on this way too.
    designer->close();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(readFile(designer->filePath()).contains("E-Posta"));

    // A mistake cannot be saved: the window stays open with the text.
    designer->show();
    // The file saved above still has "yön=yatay", as only the caption was changed, so this makes
    // exactly one mistake. The answer "save" then leads to the warning, and the window may not
    // close over unsaved text.
    edit("yön=yatay", "yön=çapraz");
    dialogs.answerQuestion(true);
    designer->button("Kapat")->click();
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(dialogs.count(DialogKind::Warning), 1);
    EXPECT_TRUE(designer->editor()->toPlainText().contains("çapraz"));
}

}  // namespace
