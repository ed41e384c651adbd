// The layout files of the installation: written from the default once, the
// club's edits kept and used, a deleted file restored.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "reports/error.h"
#include "reports/layoutstore.h"
#include "reports/memberlists.h"
#include "tests/reports/reportsfixture.h"

using namespace veltran;
using namespace veltran::reports;

namespace {

// A file that can't be opened reads as empty text.
QString read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test. The file is flushed and closed when the function returns, so the next load sees
// the new content.
void write(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

TEST(LayoutStore, DefaultWrittenOnceEditsKeptDeletedFileRestored) {
    test::ReportsFixture fx;
    const ReportJob job = memberListJob(kMemberListMode, {});
    const QString path = fx.store.filePath(job.layoutPath);
    EXPECT_EQ(QFileInfo(path).fileName(), "ÜYELERİN LİSTESİ.vrl");
    EXPECT_EQ(QFileInfo(path).dir().dirName(), "Raporlar");
    // Asking for the path must not create the file; the first print does that.
    EXPECT_FALSE(QFile::exists(path));

    EXPECT_TRUE(fx.pdfText(job).contains("ÜYELERİN LİSTESİ"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(read(path), LayoutStore::defaultText(job.defaultLayout));
    EXPECT_FALSE(fx.store.ensure(job.layoutPath, job.defaultLayout)) << "written only once";

    // The club edits its layout: the next print uses it and nothing writes over it.
    QString edited = read(path);
    // Only the caption followed directly by a ÇİZGİ line is exchanged, so other places with the
    // same words stay as they are.
    edited.replace("\"ÜYELERİN LİSTESİ\"\n  ÇİZGİ", "\"KULÜBÜMÜZÜN ÜYELERİ\"\n  ÇİZGİ");
    // Guards the test itself: if the default layout changes and the pattern no longer matches,
    // this fails instead of letting an unedited file through.
    ASSERT_NE(edited, read(path));
    write(path, edited);
    const QString text = fx.pdfText(job);
    EXPECT_TRUE(text.contains("KULÜBÜMÜZÜN ÜYELERİ")) << text.toStdString();
    EXPECT_FALSE(text.contains("ÜYELERİN LİSTESİ"));
    EXPECT_EQ(read(path), edited);

    // Deleted: the default comes back at the next print.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(fx.pdfText(job).contains("ÜYELERİN LİSTESİ"));
    EXPECT_EQ(read(path), LayoutStore::defaultText(job.defaultLayout));
}

TEST(LayoutStore, AnyRelativePathAndAMistakeInAnEditedFile) {
    QTemporaryDir dir;
    const LayoutStore store(dir.path());
    // A subfolder, Turkish letters and another extension: the content decides how the file is
    // read, not its name.
    const QString card = QStringLiteral("Kimlik Kartları/SPORDIZAYN.frf");
    EXPECT_TRUE(store.ensure(card, ":/veltran/raporlar/uyelerin_listesi.vrl"));
    EXPECT_TRUE(QFile::exists(dir.filePath(card)));
    // The default may be empty here because the file already exists.
    EXPECT_EQ(store.load(card, {}).title, "ÜYELERİN LİSTESİ");

    write(dir.filePath(card), "SAYFA boyut=A4\nBANT detay\n  METİN konum=0,0,10 \"x\"\n");
    try {
        // A usable default is passed, yet the broken file must raise an error and not be replaced
        // quietly. The message names the file as well as the line, here the third with only three
        // numbers in konum.
        store.load(card, ":/veltran/raporlar/uyelerin_listesi.vrl");
        ADD_FAILURE() << "a broken layout was read";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains("SPORDIZAYN.frf")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("Satır 3")) << error.message().toStdString();
    }
    EXPECT_TRUE(read(dir.filePath(card)).contains("konum=0,0,10 ")) << "the club's file is left as it is";
    EXPECT_THROW(store.load("yok.vrl", {}), ReportError);
    // A default that isn't among the resources is an error too, just like having no default at
    // all.
    EXPECT_THROW(store.load("yok.vrl", ":/veltran/raporlar/yok.vrl"), ReportError);
}

}  // namespace
