// The band engine on data sets built in the test.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "reports/engine.h"
#include "reports/error.h"
#include "reports/layoutformat.h"

using namespace veltran::reports;

namespace {

// A fixed print time keeps the printed date the same on every run; [Tarih] gives 14.03.2026.
RunOptions options() {
    RunOptions o;
    o.printedAt = QDateTime(QDate(2026, 3, 14), QTime(10, 30));
    return o;
}

// Builds rows whose sums are easy to work out: TUTAR is 10.5 times the row number, so 20 rows add
// up to 10.5 x 210 = 2205. The first half is group A and the rest B. The halving is integer
// division, so an odd count gives B the extra row.
DataSet numbers(int count) {
    DataSet set("liste", {"NO", "AD", "GRUP", "TUTAR"});
    for (int i = 1; i <= count; ++i)
        set.addRow({i, QStringLiteral("Üye %1").arg(i), i <= count / 2 ? "A" : "B", i * 10.5});
    return set;
}

// Joins a page's texts in the order the report holds them, so one comparison checks content and
// sequence together.
QString allText(const RenderedReport& report, qsizetype page) { return report.pageTexts(page).join('|'); }

// A small page: 60 mm high with 5 mm margins; 10 mm header, 5 mm column header, 5 mm footer.
const char* const kPaged = R"(
SAYFA boyut=100x60 kenar=5
BANT sayfa-başlığı yükseklik=10
  METİN konum=0,0,90,10 "Sayfa [Sayfa]/[SayfaSayısı]"
BANT sütun-başlığı yükseklik=5
  METİN konum=0,0,20,5 "No"
  METİN konum=20,0,50,5 "Ad"
  METİN konum=70,0,20,5 "Tutar"
BANT detay yükseklik=5
  METİN konum=0,0,20,5 "[Satır]"
  METİN konum=20,0,50,5 "[AD]"
  METİN konum=70,0,20,5 biçim=",0.00" "[TUTAR]"
BANT özet yükseklik=5
  METİN konum=0,0,90,5 "[SAY()] Adet, toplam [BICIM(TOPLA(TUTAR), ',0.00 TL')]"
BANT sayfa-altlığı yükseklik=5
  METİN konum=0,0,90,5 "Bu sayfada [SAY()]"
)";

TEST(Engine, BreaksPagesAboveTheFooterAndRepeatsTheHeaders) {
    // The sheet is 60 mm high; margins take 10, and the header, column header and footer take 20.
    // Twenty rows at six a page make pages of 6, 6, 6 and 2, and the summary still fits on the
    // last.
    const RenderedReport report = fillReport(parseLayout(kPaged), {numbers(20)}, options());
    // 30 mm between the column header and the footer: 6 rows a page.
    ASSERT_EQ(report.pageCount(), 4);
    EXPECT_EQ(report.pageSize, QSizeF(100, 60));
    for (qsizetype p = 0; p < 4; ++p) {
        const QStringList texts = report.pageTexts(p);
        // The first page already shows the total of 4, which is known only once all pages have
        // been laid out.
        EXPECT_EQ(texts.first(), QStringLiteral("Sayfa %1/4").arg(p + 1));
        EXPECT_EQ(texts.at(1), "No");
        // In the footer SAY() counts the rows of its own page, while in the summary the same call
        // counts all 20.
        EXPECT_EQ(texts.last(), QStringLiteral("Bu sayfada %1").arg(p < 3 ? 6 : 2));
    }
    // Row numbering carries on across the page break: the second page starts with row 7, whose
    // amount is 7 x 10.5 = 73.5.
    EXPECT_TRUE(allText(report, 1).contains("7|Üye 7|73,50"));
    EXPECT_TRUE(allText(report, 3).contains("20 Adet, toplam 2.205,00 TL"));
    // Nothing is drawn below the footer's top or outside the sheet.
    for (const RenderedPage& page : report.pages) {
        // The limit is the 60 mm sheet less its 5 mm bottom margin, plus a little for
        // floating-point error.
        for (const PageItem& item : page.items) EXPECT_LE(item.rect.bottom(), 55.001);
    }
    // The detail rows for the spreadsheet, with the column captions.
    EXPECT_EQ(report.table.captions, QStringList({"No", "Ad", "Tutar"}));
    ASSERT_EQ(report.table.rows.size(), 20);
    // The table keeps raw values, 31.5 and not the printed "31,50"; the number format travels
    // separately so that a spreadsheet can apply it.
    EXPECT_EQ(report.table.rows.at(2), QVariantList({3, "Üye 3", 31.5}));
    EXPECT_EQ(report.table.formats.at(2), ",0.00");
}

TEST(Engine, AnEmptyMainSetPrintsNothing) {
    // The layout has headers and a summary, yet none of them is printed when the main set has no
    // rows.
    EXPECT_TRUE(fillReport(parseLayout(kPaged), {numbers(0)}, options()).isEmpty());
    // A layout without detail bands prints its one page.
    const Layout form = parseLayout("BANT rapor-başlığı yükseklik=10\n METİN konum=0,0,50,10 \"Form [Tarih]\"");
    const RenderedReport report = fillReport(form, {}, options());
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(report.pageTexts(0), QStringList({"Form 14.03.2026"}));
}

TEST(Engine, GroupsWithHeadersFootersSumsAndLineNumbers) {
    const Layout layout = parseLayout(R"(
BANT grup-başlığı ad=g koşul=[GRUP] yükseklik=5
  METİN konum=0,0,50,5 "Grup [GRUP]: [SAY()] kişi"
BANT detay yükseklik=5
  METİN konum=0,0,10,5 "[Satır]"
  METİN konum=10,0,10,5 "[GrupSatır]"
  METİN konum=20,0,50,5 "[AD]"
BANT grup-altlığı grup=g yükseklik=5
  METİN konum=0,0,50,5 "Ara toplam [TOPLA(TUTAR)]"
BANT özet yükseklik=5
  METİN konum=0,0,50,5 "Genel toplam [TOPLA(TUTAR)]"
)");
    const RenderedReport report = fillReport(layout, {numbers(4)}, options());
    ASSERT_EQ(report.pageCount(), 1);
    // The group header prints its count before its rows, so the group's size must be known ahead.
    // Group A sums to 10.5 + 21 = 31.5 and B to 31.5 + 42 = 73.5; the group sum starts again for B
    // while the summary covers all 105. [Satır] runs on to 4, but [GrupSatır] returns to 1.
    EXPECT_EQ(allText(report, 0),
              "Grup A: 2 kişi|1|1|Üye 1|2|2|Üye 2|Ara toplam 31,5|Grup B: 2 kişi|3|1|Üye 3|4|2|Üye 4|"
              "Ara toplam 73,5|Genel toplam 105");
}

TEST(Engine, GroupOnNewPageAndRepeatedGroupHeader) {
    const Layout layout = parseLayout(R"(
SAYFA boyut=100x40 kenar=5
BANT grup-başlığı koşul=[GRUP] yükseklik=5 yeni-sayfa tekrarla
  METİN konum=0,0,50,5 "Grup [GRUP]"
BANT detay yükseklik=5
  METİN konum=0,0,50,5 "[AD]"
)");
    // 30 mm a page: the header and 5 rows; group A (6 rows) takes two pages, B starts a third.
    const RenderedReport report = fillReport(layout, {numbers(12)}, options());
    ASSERT_EQ(report.pageCount(), 4);
    // The first group asks for a new page too, but that must not leave a blank page in front of
    // it.
    EXPECT_EQ(report.pageTexts(0).first(), "Grup A");
    // Row 6 spills over and gets the repeated header. Group B then starts on the next page, though
    // this one has room left.
    EXPECT_EQ(report.pageTexts(1), QStringList({"Grup A", "Üye 6"}));
    EXPECT_EQ(report.pageTexts(2).first(), "Grup B");
    EXPECT_EQ(report.pageTexts(3), QStringList({"Grup B", "Üye 12"}));
}

TEST(Engine, MasterAndDetailSets) {
    DataSet members("uye", {"SIRA", "AD"});
    members.addRow({1, "Çiğdem"});
    members.addRow({2, "Ali"});
    members.addRow({3, "Şule"});
    DataSet payments("odeme", {"KARTID", "TUTAR", "TUR"});
    payments.addRow({"1", 100.0, "Borç"});   // a text key matches a number key
    payments.addRow({2, 50.0, "Ödenen"});
    payments.addRow({1, 25.0, "Ödenen"});
    payments.addRow({1, 10.0, "Borç"});
    // Links the master's key column to the matching column of this set; each member then sees only
    // the payments with an equal key.
    payments.linkTo("uye", {"SIRA"}, {"KARTID"});
    const Layout layout = parseLayout(R"(
BANT detay veri=uye yükseklik=5
  METİN konum=0,0,50,5 "[Satır]. [AD]"
BANT detay-başlığı veri=odeme yükseklik=5
  METİN konum=10,0,50,5 "Hareketler of [AD]"
BANT alt-detay veri=odeme yükseklik=5
  METİN konum=10,0,50,5 "[Satır]) [TUR] [TUTAR]"
BANT detay-altlığı veri=odeme yükseklik=5
  METİN konum=10,0,80,5 "Borç [TOPLA(EGER(TUR = 'Borç', TUTAR, 0))] Ödenen [TOPLA(EGER(TUR = 'Ödenen', TUTAR, 0))]"
)");
    const RenderedReport report = fillReport(layout, {members, payments}, options());
    // Çiğdem's three rows are gathered in insertion order although Ali's row lies between them,
    // and her Borç sum is 100 + 10 = 110. Row numbers and sums start again for each member. The
    // detail header finds AD in the member set, as payments have no such column. Şule has no
    // payments, so neither header nor footer is printed for her.
    EXPECT_EQ(allText(report, 0),
              "1. Çiğdem|Hareketler of Çiğdem|1) Borç 100|2) Ödenen 25|3) Borç 10|Borç 110 Ödenen 25|"
              "2. Ali|Hareketler of Ali|1) Ödenen 50|Borç 0 Ödenen 50|3. Şule");
}

TEST(Engine, CopiesOnOneSheet) {
    const char* text = R"(
SAYFA boyut=100x100 kenar=5 kopya=2 kopya-düzeni=%1
BANT detay yükseklik=10 yeni-sayfa
  METİN konum=0,0,50,10 "Makbuz [NO]"
)";
    // The band asks for a new page for each row, so three rows make three pages. With "tekrar"
    // both halves of a sheet repeat the same page, the second one 50 mm lower, and three sheets
    // are needed.
    const RenderedReport repeated =
        fillReport(parseLayout(QString::fromUtf8(text).arg("tekrar")), {numbers(3)}, options());
    ASSERT_EQ(repeated.pageCount(), 3);
    EXPECT_EQ(repeated.pageSize, QSizeF(100, 100));
    ASSERT_EQ(repeated.pages.at(0).items.size(), 2);
    EXPECT_EQ(repeated.pageTexts(0), QStringList({"Makbuz 1", "Makbuz 1"}));
    EXPECT_DOUBLE_EQ(repeated.pages.at(0).items.at(1).rect.top() - repeated.pages.at(0).items.at(0).rect.top(), 50);

    // With "sıra" the halves take successive pages: three receipts fill one sheet and half of the
    // next, and the other half stays empty.
    const RenderedReport sequence =
        fillReport(parseLayout(QString::fromUtf8(text).arg("sıra")), {numbers(3)}, options());
    ASSERT_EQ(sequence.pageCount(), 2);
    EXPECT_EQ(sequence.pageTexts(0), QStringList({"Makbuz 1", "Makbuz 2"}));
    EXPECT_EQ(sequence.pageTexts(1), QStringList({"Makbuz 3"}));
}

TEST(Engine, NamedObjectsAndValuesFromTheProgram) {
    const Layout layout = parseLayout(R"(
BANT detay yükseklik=5
  METİN ad=Memo14 konum=0,0,90,5 "yer tutucu"
  METİN konum=0,5,90,5 "[Ay] Ayı"
)");
    RunOptions o = options();
    // The key is in lower case and the layout says Memo14, so names are matched without regard to
    // case. The given text replaces the placeholder, while the item keeps the layout's spelling.
    o.texts.insert("memo14", "Bin İki Yüz Otuz Dört TL");
    o.values.insert("Ay", "Şubat");
    const RenderedReport report = fillReport(layout, {numbers(1)}, o);
    EXPECT_EQ(report.pageTexts(0), QStringList({"Bin İki Yüz Otuz Dört TL", "Şubat Ayı"}));
    EXPECT_EQ(report.pages.first().items.first().objectName, "Memo14");
}

TEST(Engine, StretchingBandsAndConditionalObjects) {
    DataSet set("liste", {"ACIKLAMA"});
    set.addRow({QString("kısa")});
    set.addRow({QString("Bu not bir satıra sığmayacak kadar uzun bir açıklamadır, birkaç satıra bölünür.")});
    const Layout layout = parseLayout(R"(
BANT detay yükseklik=5 uzar
  METİN konum=0,0,40,5 kaydır "[ACIKLAMA]"
  METİN konum=50,0,40,5 görünür=[ACIKLAMA = 'kısa'] "kısa satır"
)");
    const RenderedReport report = fillReport(layout, {set}, options());
    const QList<PageItem>& items = report.pages.first().items;
    // The first row gives two items and the second only one, because its condition is false. Index
    // 2 is therefore the long note.
    ASSERT_EQ(items.size(), 3);
    // The first row keeps its 5 mm height; a band grows only for the row that needs it.
    EXPECT_DOUBLE_EQ(items.at(2).rect.top() - items.at(0).rect.top(), 5);
    EXPECT_GT(items.at(2).rect.height(), 9) << "the long note takes several lines";
}

TEST(Engine, PicturesFromFilesNamedAfterAColumn) {
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("FOTOGRAFLAR");
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(folder.filePath("FOTOGRAFLAR/1234.jpg")));
    DataSet set("liste", {"NOT1"});
    set.addRow({QString("12 34")});
    set.addRow({QString("999")});
    const Layout layout = parseLayout(R"(
BANT detay yükseklik=45 yeni-sayfa
  RESİM konum=0,0,30,40 dosya="FOTOGRAFLAR/[DEGISTIR(NOT1, ' ', '')].jpg"
  METİN konum=35,0,40,5 "[NOT1] [YOK]"
)");
    RunOptions o = options();
    // The picture path in the layout is relative and is resolved against this folder. DEGISTIR
    // removes the blank, so "12 34" leads to 1234.jpg.
    o.dataFolder = folder.path();
    const RenderedReport report = fillReport(layout, {set}, o);
    ASSERT_EQ(report.pageCount(), 2);
    ASSERT_EQ(report.pages.at(0).items.size(), 2);
    EXPECT_EQ(report.pages.at(0).items.first().image.size(), QSize(30, 40));
    EXPECT_EQ(report.pages.at(1).items.size(), 1) << "no photograph for 999";
    // Both rows meet the unknown field but it is reported once, and the missing picture for 999
    // adds no warning.
    EXPECT_EQ(report.warnings, QStringList({"Bilinmeyen alan: YOK"}));
}

TEST(Engine, AnUnknownDataSetIsNamed) {
    const Layout layout = parseLayout("BANT detay veri=yok yükseklik=5\n METİN konum=0,0,5,5 \"x\"");
    // Caught by hand because the message has to be read as well; getting past fillReport without
    // an exception counts as a failure.
    try {
        fillReport(layout, {numbers(1)}, options());
        ADD_FAILURE();
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains("yok"));
    }
}

}  // namespace
