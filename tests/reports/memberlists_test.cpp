// The member lists on the fixture database, read back from the exported PDF
// (pdftotext) or from the filled report's detail rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "reports/error.h"
#include "reports/memberlists.h"
#include "tests/reports/reportsfixture.h"

using namespace veltran;
using namespace veltran::reports;
using veltran::test::inOrder;

namespace {

// Each test runs on its own ReportsFixture, so layouts or data touched by one test don't reach the
// next. Tests read the exported PDF where printed texts and their order matter, and the filled
// report's table where only rows count.
class MemberLists : public ::testing::Test {
protected:
    test::ReportsFixture fx;

    // The value of column `column` of every detail row.
    QStringList column(const RenderedReport& report, qsizetype column) const {
        QStringList values;
        // Cells are compared as the plain text of their values, without the layout's format: an
        // amount printed as 2.250,50 is "2250.5" here. A column beyond the row's end gives an
        // empty text.
        for (const QVariantList& row : report.table.rows) values << row.value(column).toString();
        return values;
    }
};

TEST_F(MemberLists, MemberListShowsNormalMembersInMemberNumberOrderWithCountAndFooter) {
    const QString text = fx.pdfText(QStringLiteral("member-list"));
    EXPECT_TRUE(inOrder(text, {"Birinci Spor Kulübü", "ÜYELERİN LİSTESİ", "Sıra", "Par/Kart No", "Adı Soyadı",
                               "Program Adı", "Üyelik Tipi", "Grubu", "Baş. Tarihi", "Bitiş Tarihi", "Cep Tel",
                               "E Mail"}));
    EXPECT_TRUE(inOrder(text, {"1", "1001", "Ali Kaya", "Pilates", "Yıllık", "Akşam", "01.03.2025", "01.03.2026",
                               "0532 000 00 02", "uye2@ornek.com"}));
    // Member numbers 1001, 1002, 1003 and 1010 give this order, and the closing line counts the
    // same four rows.
    EXPECT_TRUE(inOrder(text, {"Ali Kaya", "Şule Demir", "Çiğdem Yılmaz", "4", "1010", "Burak Can", "4 Adet İşlem"}));
    EXPECT_FALSE(text.contains("İsmail")) << "a member whose ISLEM is not NORMAL";
    EXPECT_TRUE(inOrder(text, {"Sayfa : 1", "Tarih : 14.03.2026"}));
}

TEST_F(MemberLists, FiltersAndOrdersOfTheMemberScreen) {
    struct Case {
        QMap<QString, QString> params;
        QStringList numbers;  // Par/Kart No of the rows, in order
    };
    // Each case changes the filter and states the member numbers it must leave. Names sort by the
    // Turkish alphabet, so Çiğdem comes after Burak and before Şule. In the member number, "100_"
    // finds 1001 to 1003 but not 1010, where the third digit differs, while "100" without a
    // wildcard must equal the whole number and finds nobody.
    const QList<Case> cases = {
        {{}, {"1001", "1002", "1003", "1010"}},
        {{{"durum", "Aktif"}}, {"1002", "1003", "1010"}},
        {{{"durum", "Pasif"}}, {"1001"}},
        {{{"siralama", "adi"}}, {"1001", "1010", "1003", "1002"}},      // Ali, Burak, Çiğdem, Şule
        {{{"siralama", "soyadi"}}, {"1010", "1002", "1001", "1003"}},   // Can, Demir, Kaya, Yılmaz
        {{{"siralama", "grubu"}, {"durum", "Aktif"}}, {"1003", "1002", "1010"}},
        {{{"uyelik-tipi", "Aylık"}}, {"1002", "1003", "1010"}},
        {{{"uyelik-tipi", "Ayl"}}, {}},                                   // equality, not a pattern
        {{{"danisman", "Ahmet Hoca"}}, {"1002", "1003"}},
        {{{"grup-tipi", "Ak%"}}, {"1001", "1002"}},
        {{{"grup-tipi", "Sabah"}}, {"1003", "1010"}},
        {{{"uye-no", "%3"}}, {"1003"}},                                   // LIKE as typed
        {{{"uye-no", "100_"}}, {"1001", "1002", "1003"}},
        {{{"uye-no", "1002"}}, {"1002"}},                                 // no wildcard: exact
        {{{"uye-no", "100"}}, {}},
        {{{"program", "Pilates"}}, {"1001", "1002", "1003", "1010"}},    // adds no condition
    };
    for (const Case& c : cases) {
        // The number picks one of several lists behind the same report name; the tests below use
        // 3, 4, 23 and 28 for the others. Column 1 is Par/Kart No, after the row number.
        const RenderedReport report = fx.run(QStringLiteral("member-list"), 6, c.params);
        EXPECT_EQ(column(report, 1), c.numbers) << QStringList(c.params.keys()).join(",").toStdString() << " "
                                                << QStringList(c.params.values()).join(",").toStdString();
        // A report without detail rows has to say it is empty, even though its layout has headings
        // and footers.
        EXPECT_EQ(report.isEmpty(), c.numbers.isEmpty());
    }
}

TEST_F(MemberLists, TypedValuesAreBoundNeverPastedIntoTheStatement) {
    MemberListFilter filter;
    // Pasted into the statement, this value would close the text literal and add a condition that
    // is true for every row. Bound, it is just a member number that nobody has.
    filter.memberNo = QStringLiteral("x' OR '1'='1");
    filter.advisor = QStringLiteral("Ahmet Hoca");
    const ReportJob job = memberListJob(kMemberListMode, filter);
    const DataQuery& query = job.queries.first();
    // The statement is built without running it, so its text can be searched for the typed values.
    const QString sql = selectStatement(fx.db.main(), query, {QStringLiteral("ADI")});
    EXPECT_FALSE(sql.contains("OR '1'")) << sql.toStdString();
    EXPECT_FALSE(sql.contains("Ahmet")) << sql.toStdString();
    // Even the fixed ISLEM value goes through a bind and doesn't stand in the statement.
    EXPECT_FALSE(sql.contains("NORMAL")) << sql.toStdString();
    EXPECT_TRUE(query.binds.contains(QVariant(filter.memberNo)));
    // The run completes without an error and finds no rows, which shows that the quotes arrived as
    // part of the value.
    EXPECT_TRUE(fx.run(job).isEmpty());
}

TEST_F(MemberLists, PhoneList) {
    const QString text = fx.pdfText(QStringLiteral("member-list"), 3);
    EXPECT_TRUE(inOrder(text, {"ÜYELERİN TELEFON LİSTESİ", "Sıra", "Par/Kart No", "Adı Soyadı", "Danışmanı",
                               "Program Adı", "Üyelik Tipi", "Grubu", "Ev Telefonu", "Cep Telefonu", "İş Telefonu"}));
    EXPECT_TRUE(inOrder(text, {"1001", "Ali Kaya", "Ayşe Hoca", "Pilates", "Yıllık", "Akşam", "0216 000 00 02",
                               "0532 000 00 02", "0212 000 00 02"}));
    EXPECT_TRUE(inOrder(text, {"Ali Kaya", "Şule Demir", "Çiğdem Yılmaz", "Burak Can", "4 Adet İşlem", "Sayfa : 1",
                               "Tarih : 14.03.2026"}));
}

TEST_F(MemberLists, AddressList) {
    // The status filter takes out Ali Kaya, the one passive member, so three of the four members
    // remain.
    const QString text = fx.pdfText(QStringLiteral("member-list"), 4, {{"durum", "Aktif"}});
    EXPECT_TRUE(inOrder(text, {"ÜYELERİN ADRES LİSTESİ", "Sıra", "Par/Kart No", "Adı Soyadı", "Program Adı",
                               "Üyelik Tipi", "Grubu", "Adresi"}));
    EXPECT_TRUE(inOrder(text, {"Şule Demir", "Çiçek Sokak 3 Kadıköy İstanbul", "Çiğdem Yılmaz",
                               "Çiçek Sokak 1 Kadıköy İstanbul", "Burak Can", "3 Adet İşlem"}));
    EXPECT_FALSE(text.contains("Ali Kaya"));
}

TEST_F(MemberLists, BloodGroupListGroupsByBelge2AndIgnoresTheChosenOrder) {
    // The surname order is asked for on purpose. It would put Demir before Yılmaz, but within
    // blood group A Rh+ the list must still show Çiğdem Yılmaz before Şule Demir, because this
    // list sorts by first name inside each group.
    const QString text = fx.pdfText(QStringLiteral("member-list"), 28, {{"siralama", "soyadi"}});
    EXPECT_TRUE(inOrder(text, {"ÜYELERİN TELEFON LİSTESİ", "Danışmanı", "Ev Telefonu"}));
    // Ordered by BELGE2, ADI, SOYADI; the member without a blood group comes first.
    EXPECT_TRUE(inOrder(text, {"Kan Grubu :", "Burak Can", "Kan Grubu : 0 Rh+", "Ali Kaya", "Kan Grubu : A Rh+",
                               "Çiğdem Yılmaz", "Şule Demir", "4 Adet İşlem"}));
    // Two members share this blood group, so a single heading shows that they were gathered in one
    // group.
    EXPECT_EQ(text.count("Kan Grubu : A Rh+"), 1);
    EXPECT_FALSE(text.contains("B Rh-")) << "the member with ISLEM DONDURULDU";
}

TEST_F(MemberLists, FamilyListHasOneGroupPerMemberAndNoIslemOrStatusRestriction) {
    // Çiğdem Yılmaz isn't passive in the other lists, yet she has to appear here: this list
    // doesn't apply the status filter.
    const QString text = fx.pdfText(QStringLiteral("member-list"), 23, {{"durum", "Pasif"}});
    EXPECT_TRUE(inOrder(text, {"AİLE DETAY FORMU", "Genel Bilgiler", "Üye No", "U-1", "Danışmanı", "Ahmet Hoca",
                               "Adı", "Çiğdem", "Soyadı", "Yılmaz", "Program Adı", "Fitness", "Üyelik Tipi", "Aylık",
                               "Ev Adresi", "Çiçek Sokak 1 Kadıköy İstanbul", "İş Adresi",
                               "İş Merkezi 1 Şişli İstanbul", "Cep Tel", "0532 000 00 01", "Üye Aile Bilgileri",
                               "Sıra", "Adı", "Soyadı", "Yakınlık", "T.C. Kimlik No", "Plaka", "Cep Tel", "İş Tel"}));
    // The row number counts within a group: Mehmet and Elif are 1 and 2, and the next member's
    // family starts again at 1.
    EXPECT_TRUE(inOrder(text, {"1", "Mehmet", "Yılmaz", "Eşi", "11111111110", "34 ABC 12", "0533 100 00 01",
                               "0212 100 00 01", "2", "Elif", "Yılmaz", "Kızı", "22222222220"}));
    // The member whose ISLEM is not NORMAL is listed here; members without family rows are not.
    EXPECT_TRUE(inOrder(text, {"Elif", "Genel Bilgiler", "U-4", "İsmail", "Öztürk", "Üye Aile Bilgileri", "1",
                               "Zeynep", "Öztürk", "Eşi"}));
    EXPECT_EQ(text.count("Genel Bilgiler"), 2);
    // Ali Kaya has no family rows and so gets no group at all.
    EXPECT_FALSE(text.contains("Kaya"));
}

TEST_F(MemberLists, FamilyListFilters) {
    // Detail rows are family members, not club members: 1004 has one relative and 1003 has two,
    // which makes three for the morning group. Ayşe Hoca advises only Ali Kaya, who has none, so
    // her list is empty.
    EXPECT_EQ(fx.run(QStringLiteral("member-list"), 23, {{"uye-no", "1004"}}).table.rows.size(), 1);
    EXPECT_EQ(fx.run(QStringLiteral("member-list"), 23, {{"grup-tipi", "Sab%"}}).table.rows.size(), 3);
    EXPECT_TRUE(fx.run(QStringLiteral("member-list"), 23, {{"danisman", "Ayşe Hoca"}}).isEmpty());
}

TEST_F(MemberLists, MembershipStartsInThePeriodOrderedByStartDate) {
    // Dates arrive as the text typed on the screen, in day.month.year order.
    const QString text = fx.pdfText(QStringLiteral("membership-starts"), std::nullopt,
                                    {{"tarih-bas", "01.01.2026"}, {"tarih-bit", "31.01.2026"}});
    EXPECT_TRUE(inOrder(text, {"ÜYELİĞİ BAŞLAYANLARIN LİSTESİ", "Sıra", "Par/Kart No", "Adı Soyadı", "Program Adı",
                               "Üyelik Tipi", "Grubu", "Başlangıç Tarihi", "Bitiş Tarihi", "Cep Tel"}));
    EXPECT_TRUE(inOrder(text, {"Çiğdem Yılmaz", "05.01.2026", "04.02.2026", "Şule Demir", "20.01.2026",
                               "2 Adet İşlem", "Sayfa : 1"}));
    EXPECT_FALSE(text.contains("İsmail")) << "started in the period, but ISLEM is not NORMAL";
    // Without dates the list has no date condition.
    const RenderedReport all = fx.run(QStringLiteral("membership-starts"));
    // Sorted by start date and not by number: 1001 started in March 2025, 1003 on 5 January 2026
    // and 1002 on 20 January, with 1010 after them.
    EXPECT_EQ(column(all, 1), QStringList({"1001", "1003", "1002", "1010"}));
}

TEST_F(MemberLists, MembershipEndsNeedBothDates) {
    const QString text = fx.pdfText(QStringLiteral("membership-ends"), std::nullopt,
                                    {{"tarih-bas", "01.02.2026"}, {"tarih-bit", "28.02.2026"}});
    EXPECT_TRUE(inOrder(text, {"ÜYELİĞİ BİTENLERİN LİSTESİ", "Başlangıç Tarihi", "Bitiş Tarihi"}));
    // Burak Can's membership ends on 28.02.2026, the last day of the period, so the closing date
    // itself is included.
    EXPECT_TRUE(inOrder(text, {"Çiğdem Yılmaz", "04.02.2026", "Şule Demir", "19.02.2026", "Burak Can", "28.02.2026",
                               "3 Adet İşlem"}));
    // With just one of the two dates the period isn't applied, and all four members come, sorted
    // by end date. Ali Kaya, whose membership ends on 01.03.2026, is last.
    const RenderedReport oneDate = fx.run(QStringLiteral("membership-ends"), std::nullopt, {{"tarih-bas", "01.02.2026"}});
    EXPECT_EQ(column(oneDate, 1), QStringList({"1003", "1002", "1010", "1001"}));
}

TEST_F(MemberLists, PaymentListLeavesOutClubIncomeAndUndefinedTypes) {
    const QString text = fx.pdfText(QStringLiteral("payments"));
    EXPECT_TRUE(inOrder(text, {"ÜYELERİN ÖDEDİKLERİ AİDAT LİSTESİ", "Üye No", "Adı Soyadı", "Program Adı",
                               "Üyelik Tipi", "Ödeme Türü", "Ödeme Adı", "Ödeme Tarihi", "Tutarı"}));
    // Rows follow the member number, and the two payments of 1003 follow their dates. The total
    // covers exactly the printed rows: 2.250,50 + 1.234,56 + 1.500,00 + 500,00 = 5.485,06, so a
    // payment wrongly let in would show in the sum as well.
    EXPECT_TRUE(inOrder(text, {"1001", "Ali Kaya", "Pilates", "Yıllık", "01", "Aylık Aidat", "10.01.2026", "2.250,50",
                               "1002", "Şule Demir", "02", "Kayıt Ücreti", "15.01.2026", "1.234,56",
                               "1003", "Çiğdem Yılmaz", "01", "Aylık Aidat", "05.01.2026", "1.500,00",
                               "1003", "Çiğdem Yılmaz", "02", "Kayıt Ücreti", "01.02.2026", "500,00",
                               "Tutar Toplam :", "5.485,06 TL", "Sayfa : 1"}));
    EXPECT_FALSE(text.contains("9.999")) << "club income (KARTID 0)";
    EXPECT_FALSE(text.contains("777")) << "a type without TURTANIM row";
}

TEST_F(MemberLists, PaymentListRangesAndOrder) {
    struct Case {
        QMap<QString, QString> params;
        QStringList amounts;
    };
    // Both ends of a range belong to it: surname Yılmaz to Yılmaz and type 02 to 02 still find
    // rows. Names compare as text, so A to B finds Ali. The program filter takes wildcards as
    // typed: "Pil%" finds Pilates, but "Fit" doesn't find Fitness.
    const QList<Case> cases = {
        {{{"siralama", "tarih"}}, {"1500", "2250.5", "1234.56", "500"}},
        {{{"uye-no-bas", "1002"}, {"uye-no-bit", "1003"}}, {"1234.56", "1500", "500"}},
        {{{"uye-no-bas", "1002"}}, {"2250.5", "1234.56", "1500", "500"}},  // a range needs both ends
        {{{"adi-bas", "A"}, {"adi-bit", "B"}}, {"2250.5"}},
        {{{"soyadi-bas", "Yılmaz"}, {"soyadi-bit", "Yılmaz"}}, {"1500", "500"}},
        {{{"tarih-bas", "01.01.2026"}, {"tarih-bit", "12.01.2026"}}, {"2250.5", "1500"}},
        {{{"tur-bas", "02"}, {"tur-bit", "02"}}, {"1234.56", "500"}},
        {{{"program", "Pil%"}}, {"2250.5"}},
        {{{"program", "Fit"}}, {}},
        {{{"uyelik-tipi", "Aylık"}}, {"1234.56", "1500", "500"}},
    };
    for (const Case& c : cases) {
        // Column 7 is Tutarı, the eighth column. The order of the amounts is checked too: by date
        // they follow 5, 10 and 15 January and 1 February.
        EXPECT_EQ(column(fx.run(QStringLiteral("payments"), std::nullopt, c.params), 7), c.amounts)
            << QStringList(c.params.values()).join(",").toStdString();
    }
}

TEST_F(MemberLists, StatusListWithRemainderAndSums) {
    const QString text = fx.pdfText(QStringLiteral("balances"), 2);
    EXPECT_TRUE(inOrder(text, {"DURUM LİSTESİ", "Üye No", "Program Adı", "Adı Soyadı", "Toplam Ödenen", "Toplam Faiz",
                               "Toplam Borç", "Kalan"}));
    // The remainder is debt plus interest less what was paid: 500,00 + 10,25 - 100,00 = 410,25 for
    // 1002. The last line adds up each column, and the rule holds there too: 4.500,00 + 60,25 -
    // 3.100,00 = 1.460,25.
    EXPECT_TRUE(inOrder(text, {"1001", "Pilates", "Ali Kaya", "1.000,00", "0,00", "1.000,00", "0,00",
                               "1002", "Fitness", "Şule Demir", "100,00", "10,25", "500,00", "410,25",
                               "1003", "Fitness", "Çiğdem Yılmaz", "2.000,00", "50,00", "3.000,00", "1.050,00",
                               "Toplam :", "3.100,00", "60,25", "4.500,00", "1.460,25"}));
    EXPECT_FALSE(text.contains("Burak")) << "a member without a status row";
}

TEST_F(MemberLists, DebtorListOnlyBorcluRowsWithTotalAsRemainder) {
    const QString text = fx.pdfText(QStringLiteral("balances"), 3);
    // Without Ali Kaya's settled 1.000,00 the paid and debt sums fall to 2.100,00 and 3.500,00,
    // while the remainder stays at 1.460,25 because his was zero.
    EXPECT_TRUE(inOrder(text, {"BORÇLU ÜYE LİSTESİ", "Toplam Ödenen", "Kalan", "Şule Demir", "410,25",
                               "Çiğdem Yılmaz", "1.050,00", "Toplam :", "2.100,00", "60,25", "3.500,00", "1.460,25"}));
    EXPECT_FALSE(text.contains("Ali Kaya"));
    EXPECT_EQ(fx.run(QStringLiteral("balances"), 3, {{"adi", "Ş%"}}).table.rows.size(), 1);
    // The range includes both ends, so 1001 and 1002 give two rows.
    EXPECT_EQ(fx.run(QStringLiteral("balances"), 2, {{"uye-no-bas", "1001"}, {"uye-no-bit", "1002"}}).table.rows.size(), 2);
    EXPECT_EQ(fx.run(QStringLiteral("balances"), 2, {{"soyadi", "Kaya"}}).table.rows.size(), 1);
}

TEST_F(MemberLists, MovementReportOfOneMember) {
    // The uye parameter isn't the member number of the other lists: 1 selects Çiğdem Yılmaz, whose
    // number there is 1003.
    const QString text = fx.pdfText(QStringLiteral("movements"), std::nullopt, {{"uye", "1"}});
    EXPECT_TRUE(inOrder(text, {"ÜYE HAREKET", "RAPORU", "Sıra", "İşlem Tarihi", "Giriş Saati", "Çıkış Saati",
                               "İşlem Tipi", "Üye No", "Adı Soyadı", "Program Adı", "Üyelik Tipi", "Grup Tipi",
                               "Cep Tel", "Üye Durumu"}));
    // For the member number and the phone only the beginnings "100" and "0532" are searched, so
    // the check holds even if a narrow cell breaks the rest onto another line.
    EXPECT_TRUE(inOrder(text, {"Üye : 1 Çiğdem Yılmaz", "1", "10.02.2026", "08:00:00", "09:30:00", "Giriş", "100",
                               "Çiğdem Yılmaz", "Fitness", "Aylık", "Sabah", "0532", "Giriş Onaylandı Teşekkürler",
                               "2", "11.02.2026", "07:45:00", "Sayısı : 2"}));
    // The caption has two blanks; pdftotext shows one, the page has both.
    const RenderedReport report = fx.run(QStringLiteral("movements"), std::nullopt, {{"uye", "1"}});
    // Read from the filled page and not from the PDF, as the extracted text can't show the double
    // blank.
    EXPECT_TRUE(report.pageTexts(0).contains("Kayıt  Sayısı : 2"));
    EXPECT_FALSE(text.contains("Şule"));
    EXPECT_TRUE(text.contains("Tarih : 14.03.2026"));
}

TEST_F(MemberLists, MovementReportDateAndTimeRanges) {
    // All members, ordered by date and time; a group starts whenever the member changes.
    const QString all = fx.pdfText(QStringLiteral("movements"));
    // Member 1 gets two groups, since member 3's entry at 18:00 falls between the two visits.
    // Sorting by member would join them and break the order in time.
    EXPECT_TRUE(inOrder(all, {"Üye : 1", "08:00:00", "Üye : 3", "18:00:00", "Üye : 1", "07:45:00", "Sayısı : 3"}));
    const RenderedReport evening = fx.run(QStringLiteral("movements"), std::nullopt,
                                          {{"saat-bas", "17:00:00"}, {"saat-bit", "19:00:00"}});
    ASSERT_EQ(evening.table.rows.size(), 1);
    // Column 6 is Adı Soyadı, counted from the row number as column 0.
    EXPECT_EQ(evening.table.rows.first().value(6).toString(), "Şule Demir");
    // The exit time counts too.
    EXPECT_EQ(fx.run(QStringLiteral("movements"), std::nullopt, {{"saat-bas", "19:10"}, {"saat-bit", "19:20"}})
                  .table.rows.size(), 1);
    // The same day at both ends selects that whole day.
    EXPECT_EQ(fx.run(QStringLiteral("movements"), std::nullopt,
                     {{"tarih-bas", "11.02.2026"}, {"tarih-bit", "11.02.2026"}}).table.rows.size(), 1);
    EXPECT_TRUE(fx.run(QStringLiteral("movements"), std::nullopt, {{"uye", "5"}}).isEmpty());
}

TEST_F(MemberLists, HeaderShowsTheSelectedClubAndItsLogo) {
    ReportJob job = memberListJob(kMemberListMode, {});
    // The second argument chooses the club for the header; the member query of the job stays the
    // same.
    EXPECT_TRUE(fx.pdfText(job, QStringLiteral("2")).contains("Mavi Deniz Spor Kulübü"));
    EXPECT_TRUE(fx.pdfText(job, QStringLiteral("77")).contains("Birinci Spor Kulübü")) << "unknown club: the first";
    const RenderedReport report = fx.run(job, QStringLiteral("2"));
    bool logo = false;
    for (const PageItem& item : report.pages.first().items) {
        // Looks for the logo by its colour a few pixels inside the image, away from the edge. Each
        // image on the page overwrites the flag, so the last one decides; a layout with a further
        // picture after the logo would need another check.
        if (item.kind == PageItem::Kind::Image) logo = item.image.pixelColor(5, 5) == QColor(220, 0, 0);
    }
    EXPECT_TRUE(logo);
}

TEST_F(MemberLists, UnknownModeIsRefused) {
    // The refusal comes while the job is being built, before a database or a layout is involved.
    // Each kind of list has its own set of mode numbers.
    EXPECT_THROW(memberListJob(5, {}), ReportError);
    EXPECT_THROW(balanceListJob(1, {}), ReportError);
}

}  // namespace
