// The fee prints over a real database: the data sets and totals of "Cari
// Hesap Ekstresi", "İhtar İkaz Yazısı", "Ödeme Planı Ekstresi" and "BORÇ
// LİSTESİ" (the debt screen's "Borç Listesi"), the warning letter's
// figures, the catalog entries; and the mail hand-over of XdgEmailClient.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "fees/feeprints.h"
#include "fees/screens/debtscreen.h"
#include "fees/statementmail.h"
#include "reports/catalog.h"
#include "reports/error.h"
#include "reports/layoutformat.h"
#include "tests/fees/statementfixture.h"

using namespace veltran;
using fees::FeePrint;
using test::kStatementMember;

namespace {

// Checks the fee prints in three stages: the rows of a print's data sets, the texts of its
// rendered pages, and the mail that carries those pages. PrintFixture writes statement and status
// rows straight into the database, so the figures a print shows are the stored ones and no rebuild
// takes part. set() runs one named query of the print's job, while run() and text() send the whole
// job through layout and rendering. Both read the database when called, so a test must add its
// rows first. The last tests leave the prints and check address parsing and the arguments given to
// the mail program.
struct PrintFixture : test::StatementFixture {
    reports::LayoutStore store{dataDir()};

    // A statement line written directly (the prints read what is stored).
    void addLine(int sirakod, const QDate& date, const QString& kind, const QString& type, const QString& name,
                 double amount, const QVariant& debt, const QVariant& paid, const QVariant& interest, double balance) {
        // The balance is stored as given and not worked out from the other amounts, so a caller
        // has to pass a running total that fits. An empty QVariant for debt, paid or interest
        // leaves that column NULL. The accrual date is fixed at 30 April 2026; the date parameter
        // is the date of the transaction.
        exec(main(),
             "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, TUTAR, "
             "BORC, ODENEN, FAIZ, KALAN, PARABIRIMI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TL')",
             {sirakod, kStatementMember, QDate(2026, 4, 30), date, kind, type, name, amount, debt, paid, interest,
              balance});
    }
    // The total is derived here: 1330 debt, 40 paid and 1234.5 interest give 1234.5 + 1330 - 40 =
    // 2524.5. A second call adds a second row for the same member, because the key moves on and
    // nothing is replaced.
    void addStatus(double debt, double paid, double interest) {
        exec(main(), "INSERT INTO DURUM (SIRA, KARTID, BORC, ALACAK, FAIZ, TOPLAM) VALUES (?, ?, ?, ?, ?, ?)",
             {nextStatus++, kStatementMember, debt, paid, interest, interest + debt - paid});
    }
    // A data set of the print as the report reads it, with the columns asked for.
    reports::DataSet set(FeePrint print, const QString& name, const QStringList& columns) const {
        // Looks the query up in the same job that run() prints, so the data set tests and the
        // rendered text exercise the same SQL. The columns are those a layout would ask for on top
        // of what the query brings itself: the tests read SIRAKOD without listing it.
        for (const reports::DataQuery& query : fees::feePrintJob(print, kStatementMember).queries) {
            if (query.name == name)
                return reports::DataSet::fromQuery(name, main(), reports::selectStatement(main(), query, columns),
                                                   query.binds);
        }
        // A function that returns a value cannot use the fatal assertions of gtest, so a wrong
        // name is recorded as a failure and the caller goes on with an empty set.
        ADD_FAILURE() << "no data set " << name.toStdString();
        return {};
    }
    reports::RenderedReport run(FeePrint print) const {
        // The time comes from the fixture's clock and not from the system, which lets the tests
        // compare printed dates with fixed texts.
        const reports::ReportContext context{main(), &store, state.companyKey, clock.now()};
        return reports::runReport(fees::feePrintJob(print, kStatementMember), context);
    }
    QString text(FeePrint print) const {
        const reports::RenderedReport report = run(print);
        QStringList all;
        // Joins the pages so that a text is found whichever page it lands on. A phrase that the
        // layout splits into two texts does not match, since a line break stands between them.
        for (qsizetype p = 0; p < report.pageCount(); ++p) all << report.pageTexts(p);
        return all.join("\n");
    }
    // Keeps the row order and does not drop duplicates, so one comparison with a list checks the
    // order, the number of rows and their content. A NULL cell becomes an empty string.
    QStringList values(const reports::DataSet& data, const QString& column) const {
        QStringList out;
        for (qsizetype row = 0; row < data.rowCount(); ++row) out << data.value(row, column).toString();
        return out;
    }

    int nextStatus = 1;
};

// Debts 100 and 30 (the second of a type without a TURTANIM row), a
// payment of 40 and an interest line of 5; a second TURTANIM row for "1".
void addStatement(PrintFixture& f) {
    // The balances in the last argument follow the lines by hand: 100, then 130 after the second
    // debt, 90 after the payment of 40 and 95 with the interest of 5. Changing an amount here
    // means changing the balances after it and the totals the tests expect.
    f.addLine(1, QDate(2026, 3, 10), "Borç", "1", "Aidat", 100, 100.0, {}, {}, 100);
    f.addLine(2, QDate(2026, 3, 12), "Borç", "99", "Dolap Kirası", 30, 30.0, {}, {}, 130);
    f.addLine(3, QDate(2026, 3, 20), "Ödenen", "1", "Aidat", 40, {}, 40.0, {}, 90);
    f.addLine(4, QDate(2026, 3, 31), "Gecikme Faizi", "25", "Gecikme Faizi", 5, {}, {}, 5.0, 95);
    // Type "1" now has two descriptions. A plain join on TURAD would return the lines of that type
    // twice, so this row makes such a duplicate visible in the row lists below.
    exec(f.main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '1', 'Aidat (eski)')");
}

// The lines and the totals come from two queries with different rules. The debt of 30 has type
// "99", which has no description row, so it is missing from the list and yet counted in the sum.
TEST(FeePrints, AccountStatementLeavesOutLinesWithoutATypeButTotalsEveryLine) {
    PrintFixture f;
    addStatement(f);
    const reports::DataSet lines =
        f.set(FeePrint::AccountStatement, "ekstre", {"ISLEMTUR", "ODEMETURU", "ADI", "CARIKODU", "TUR_ACIKLAMA"});
    EXPECT_EQ(f.values(lines, "SIRAKOD"), QStringList({"1", "3", "4"}));
    EXPECT_EQ(f.values(lines, "TUR_ACIKLAMA"), QStringList({"Aidat", "Aidat", "Gecikme Faizi"}));
    EXPECT_EQ(f.values(lines, "ADI"), QStringList({"Ayşe", "Ayşe", "Ayşe"}));
    const reports::DataSet totals = f.set(FeePrint::AccountStatement, "toplam", {});
    // Stops the test here if there is no total row, because the checks below read row 0.
    ASSERT_EQ(totals.rowCount(), 1);
    EXPECT_EQ(totals.value(0, "TOPLAMBORC").toDouble(), 130.0);
    EXPECT_EQ(totals.value(0, "TOPLAMODENEN").toDouble(), 40.0);
    EXPECT_EQ(totals.value(0, "TOPLAMFAIZ").toDouble(), 5.0);
    // The remaining amount includes the interest: 130 - 40 + 5 = 95.
    EXPECT_EQ(totals.value(0, "KALAN").toDouble(), 95.0);

    const QString text = f.text(FeePrint::AccountStatement);
    EXPECT_FALSE(text.contains("Dolap Kirası")) << text.toStdString();
    // Amounts are expected with a decimal comma, two decimals and a following space. The space
    // ends the number, so a longer text that merely begins with the same digits does not match.
    for (const char* expected :
         {"CARİ HESAP EKSTRESİ", "Güneş Spor Kulübü", "Ahmet Yılmaz", ": Ayşe Çelik", ": 1007", ": Yüzme",
          ": 30.04.2026", ": Ziraat /  / TR-123", "Tel : 0212 555 00 11", "Tarih : 30.04.2026", "Toplam Borç",
          "130,00 ", "Toplam Ödenen", "40,00 ", "Toplam Gecikme Faizi", "5,00 ", "95,00 "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The letter takes its figures from the member's status row and its lines from the statement. The
// status figures differ on purpose from the sums of the lines, 1330 against 130, so a letter that
// added up the lines would fail.
TEST(FeePrints, WarningLetterStatesTheStatusFigures) {
    PrintFixture f;
    addStatement(f);
    // No status row: no letter.
    EXPECT_TRUE(f.run(FeePrint::WarningLetter).isEmpty());
    f.addStatus(1330, 40, 1234.5);
    const reports::DataSet lines = f.set(FeePrint::WarningLetter, "ihtar", {"ISLEMTUR", "DURUM_TOPLAM"});
    EXPECT_EQ(f.values(lines, "SIRAKOD"), QStringList({"1", "2", "3", "4"}));
    // The dues are debt less payments, 1330 - 40 = 1290, without interest. Adding the interest of
    // 1234.5 gives the total of 2524.5, which agrees with the stored TOPLAM.
    EXPECT_EQ(lines.value(0, "AIDATBORCU").toDouble(), 1290.0);
    EXPECT_EQ(lines.value(0, "GECIKMEBEDELI").toDouble(), 1234.5);
    EXPECT_EQ(lines.value(0, "BORCTOPLAMI").toDouble(), 2524.5);
    EXPECT_EQ(lines.value(0, "DURUM_TOPLAM").toDouble(), 2524.5);
    const QString text = f.text(FeePrint::WarningLetter);
    // In the running text the amounts have a dot for thousands and drop needless decimals: 1290 is
    // "1.290" and 1234.5 is "1.234,5", not "1.234,50".
    for (const char* expected :
         {"İHTAR İKAZ YAZISI", "İHTAR EDENLER", ": Güneş Spor Kulübü", "Ahmet Yılmaz", "MUHATAP", ": Ayşe Çelik",
          "KONU", ": Ödemelerin geciktirilmesi.", "NETİCE", ": 30.04.2026 tarihi itibarıyla", "1.290 TL aidat borcunuz",
          "1.234,5 TL gecikme bedeli", "toplam 2.524,5 TL borcunuzu", "10 (on) gün içinde", "Dolap Kirası"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // A second status row (a collision of two rebuilds) does not print the lines twice.
    f.addStatus(10, 0, 0);
    // Joining both status rows to the four lines would give eight rows.
    EXPECT_EQ(f.set(FeePrint::WarningLetter, "ihtar", {}).rowCount(), 4);
}

// Here the lists come from the debts and payments themselves. The debt of 100 and the payment of
// 40 are already in the fixture; the test adds the others.
TEST(FeePrints, PaymentPlanListsDebtsAndPaymentsWithTheirTypes) {
    PrintFixture f;
    addStatement(f);
    f.addDebt(kStatementMember, 30, QDate(2026, 3, 12), "99");  // no TURTANIM row: not listed, but in the total
    f.addDebt(kStatementMember, 200, QDate(2026, 2, 1));
    f.addPayment(kStatementMember, 15, QDate(2026, 1, 5));
    const reports::DataSet debts = f.set(FeePrint::PaymentPlan, "borc", {"ISLEMTAR", "TUTAR", "TUR_ACIKLAMA"});
    // The debt of 1 February comes first although it was added last, so the list does not follow
    // the order of entry. The debt of 30 is left out for its unknown type.
    EXPECT_EQ(f.values(debts, "TUTAR"), QStringList({"200", "100"}));
    EXPECT_EQ(f.values(debts, "TUR_ACIKLAMA"), QStringList({"Aidat", "Aidat"}));
    const reports::DataSet payments = f.set(FeePrint::PaymentPlan, "odeme", {"TUTAR"});
    EXPECT_EQ(f.values(payments, "TUTAR"), QStringList({"15", "40"}));
    const reports::DataSet totals = f.set(FeePrint::PaymentPlan, "toplam", {});
    // The sum has the unlisted debt in it: 100 + 200 + 30 = 330. The remaining 295 is 330 + 5
    // interest - 40 paid.
    EXPECT_EQ(totals.value(0, "TOPLAMBORC").toDouble(), 330.0);
    EXPECT_EQ(totals.value(0, "TOPLAMODENEN").toDouble(), 40.0);
    EXPECT_EQ(totals.value(0, "TOPLAMFAIZ").toDouble(), 5.0);
    EXPECT_EQ(totals.value(0, "KALAN").toDouble(), 295.0);
    const QString text = f.text(FeePrint::PaymentPlan);
    // "300,00" is the sum of the two listed debts and "55,00" that of the two listed payments,
    // while "330,00" and "295,00" come from the totals.
    for (const char* expected :
         {"ÖDEME PLANI", "ÖDEME RAPORU", ": 1007", ": Ayşe Çelik", ": Yüzme", ": ayse.celik@example.com", "Borçlar",
          "Ödemeler", "01.02.2026", "300,00 ", "55,00 ", "330,00 ", "295,00 "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Tests the list twice, first as a bare data set and then through the screen's command, so a
// failure in the second half alone points at the screen or the layout.
TEST(FeePrints, DebtListOfTheDebtScreen) {
    PrintFixture f;
    exec(f.main(), "UPDATE KART SET TCKIMLIKNO = '12345678901', EVCEP = '0532 111 22 33' WHERE SIRA = ?",
         {kStatementMember});
    f.addDebt(kStatementMember, 30, QDate(2026, 3, 12), "99");
    f.addDebt(kStatementMember, 200, QDate(2026, 2, 1));
    const reports::DataSet debts =
        f.set(FeePrint::DebtList, "borc", {"ISLEMTAR", "TUTAR", "ACIKLAMA", "TUR_ACIKLAMA", "TCKIMLIKNO"});
    EXPECT_EQ(f.values(debts, "TUTAR"), QStringList({"200", "100"}));
    // The numbers in the descriptions follow the order of entry: "Borç 1" is the fixture's debt of
    // 100, "Borç 2" the one of type "99" and "Borç 3" the debt of 200.
    EXPECT_EQ(f.values(debts, "ACIKLAMA"), QStringList({"Borç 3", "Borç 1"}));
    EXPECT_EQ(f.values(debts, "TCKIMLIKNO"), QStringList({"12345678901", "12345678901"}));

    // Through the debt screen's "Borç Listesi".
    std::vector<reports::RenderedReport> shown;
    fees::DebtListPrinting printing{f.store};
    // Takes the place of the viewer and keeps a copy of the report, so that the test can examine
    // what the command would have shown.
    printing.viewer = [&](const reports::RenderedReport& report, QWidget*) { shown.push_back(report); };
    fees::DebtScreen screen(fees::PaymentScreenParts{f.main(), f.state, f.dialogs, f.clock}, printing);
    screen.show();
    // Lets the events caused by show() run before the state of the action is checked.
    QApplication::processEvents();
    ASSERT_TRUE(screen.action("Borç Listesi")->isEnabled());
    ASSERT_TRUE(screen.run(fees::DebtCommand::List));
    // Guards front() below, which is undefined on an empty vector.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().title, "BORÇ LİSTESİ");
    const QString text = shown.front().pageTexts(0).join("\n");
    for (const char* expected :
         {"BORÇ LİSTESİ", "Güneş Spor Kulübü", "Üye Bilgileri", ": 1007", ": Ayşe Çelik", ": 12345678901",
          ": 0532 111 22 33", ": ayse.celik@example.com", "Borç Tablosu", "01.02.2026", "Borç 3", "Aidat", "200,00 ",
          "300,00 ", "Yönetim Kurulu", "Ahmet Yılmaz", "Sayfa No : 1", "Tarih : 30.04.2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Borç 2")) << "the debt without a type is left out";
    // Printing through the store leaves the layout in the data folder, under a file name made from
    // the report's title.
    EXPECT_TRUE(QFile::exists(QDir(f.dataDir()).filePath("Raporlar/BORÇ LİSTESİ.vrl")));
}

// Parses the built-in text of each layout without a database, so a mistake in a layout shows up
// even where no other test prints it. The member key 1 only serves to build the job.
TEST(FeePrints, ShippedLayoutsReadWithoutMistakes) {
    for (FeePrint print :
         {FeePrint::AccountStatement, FeePrint::WarningLetter, FeePrint::PaymentPlan, FeePrint::DebtList}) {
        const reports::ReportJob job = fees::feePrintJob(print, 1);
        EXPECT_NO_THROW(reports::parseLayout(reports::LayoutStore::defaultText(job.defaultLayout)))
            << job.title.toStdString();
    }
}

TEST(FeePrints, InTheCatalog) {
    reports::ReportCatalog catalog;
    fees::addFeePrints(catalog);
    for (const char* name : {"account-statement", "statement-warning-letter", "payment-plan", "debt-list"}) {
        ASSERT_TRUE(catalog.find(QString::fromLatin1(name))) << name;
        // The parameter arrives as text and has to reach the query as the number 7. This also
        // fixes the member as the first bind of the first query of each job.
        EXPECT_EQ(catalog.job(name, std::nullopt, reports::ReportParams({{"uye", "7"}})).queries.first().binds.first(),
                  QVariant(7));
    }
    // A job without a member is refused with an error, not built with an empty key.
    EXPECT_THROW(catalog.job("debt-list", std::nullopt, reports::ReportParams()), reports::ReportError);
}

TEST(FeePrints, MailMessageOfEachPrint) {
    PrintFixture f;
    // The file is not written by this test: building the message only passes the list of paths on,
    // and whether they exist is checked when the message is sent.
    const QStringList files = {QDir(f.dataDir()).filePath("CariHesap_1.jpg")};
    const MailMessage message = fees::statementMail(f.main(), FeePrint::AccountStatement, kStatementMember, "1", files);
    EXPECT_EQ(message.subject, "Cari Hesap Ekstresi");
    EXPECT_EQ(message.body, "Güneş Spor Kulübü Cari Hesap Ekstreniz Ektedir. Bilginize");
    EXPECT_EQ(message.to, QStringList({test::kMemberAddress}));
    EXPECT_EQ(message.fromName, test::kClubTitle);
    EXPECT_EQ(message.fromAddress, test::kClubAddress);
    EXPECT_EQ(message.attachments, files);
    // An unknown club key takes the first club; a member without an address has no recipient.
    exec(f.main(), "UPDATE KART SET E_MAIL = NULL WHERE SIRA = ?", {kStatementMember});
    const MailMessage other = fees::statementMail(f.main(), FeePrint::WarningLetter, kStatementMember, "42", {});
    // The comparison is exact, so the space at the end of the subject counts.
    EXPECT_EQ(other.subject, "İhtar İkaz Yazısı ");
    EXPECT_EQ(other.body, "Güneş Spor Kulübü İhtar İkaz Yazınız Ektedir. Bilginize");
    EXPECT_TRUE(other.to.isEmpty());
}

TEST(FeePrints, EveryPageOfALongStatementIsAttached) {
    PrintFixture f;
    // The dates run from 2 January to 1 April 2026 and the balance grows by 10 a line up to 900.
    // Ninety lines are meant to overflow the first page; the check of the page count confirms it.
    for (int i = 1; i <= 90; ++i)
        f.addLine(i, QDate(2026, 1, 1).addDays(i), "Borç", "1", "Aidat", 10, 10.0, {}, {}, 10.0 * i);
    const reports::RenderedReport report = f.run(FeePrint::AccountStatement);
    // Fatal because pages.at(1) below needs a second page.
    ASSERT_GE(report.pageCount(), 2);
    const QStringList pages = fees::exportForMail(report, f.dataDir(), FeePrint::AccountStatement);
    ASSERT_EQ(pages.size(), report.pageCount());
    EXPECT_EQ(QFileInfo(pages.first()).fileName(), "CariHesap_1.jpg");
    EXPECT_EQ(QFileInfo(pages.at(1)).fileName(), "CariHesap_2.jpg");
    // Must exist before the message is sent, since it records the arguments the mail program
    // receives.
    test::RecordingXdgEmail xdg;
    MailMessage message = fees::statementMail(f.main(), FeePrint::AccountStatement, kStatementMember, "1", pages);
    ASSERT_TRUE(f.mail.send(message).ok);
    EXPECT_EQ(xdg.arguments().count("--attach"), pages.size());
}

// Addresses may be separated by semicolons or commas, with spaces around them. Empty input is
// valid and gives an empty list, whereas a bad address gives no list at all and a message for the
// user.
TEST(MailClient, RecipientsAreCheckedBeforeAnythingRuns) {
    const std::pair<const char*, QStringList> good[] = {
        {"ayse@example.com", {"ayse@example.com"}},
        {" a.b+c@mail.example.com ; d_e@x.org, f-g@y.com.tr ", {"a.b+c@mail.example.com", "d_e@x.org", "f-g@y.com.tr"}},
        {"", {}},
    };
    for (const auto& [text, expected] : good) EXPECT_EQ(mailRecipients(QString::fromUtf8(text)), expected) << text;
    // The addresses end up as command line arguments, so one that starts with a hyphen could be
    // read as an option. The "?" and "&" cases would add fields if the address were put into a
    // mailto link.
    for (const char* bad : {"-x@example.com", "ayse", "ayse@", "a@b.com?attach=/etc/passwd", "a@b.com&cc=c@d.com",
                            "ayşe@example.com", "a@-b.com"}) {
        QString problem;
        EXPECT_FALSE(mailRecipients(QString::fromUtf8(bad), &problem)) << bad;
        EXPECT_TRUE(problem.startsWith("E-posta adresi geçersiz")) << bad;
    }
}

TEST(MailClient, XdgEmailGetsTheMessage) {
    QTemporaryDir dir;
    // The space in the name shows that the path travels as one argument and is not split.
    const QString attachment = QDir(dir.path()).filePath("ek dosya.jpg");
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    MailMessage message;
    message.subject = "Konu: ığüşöç";
    message.body = "Satır bir";
    // One entry with two addresses has to come out as two separate arguments.
    message.to = {"a@example.com; b@example.com"};
    message.attachments = {attachment};
    {
        // The block ends the recorder's life, so the next case starts with a fresh one and
        // wasRun() speaks for that case alone.
        test::RecordingXdgEmail xdg;
        XdgEmailClient client;
        ASSERT_TRUE(client.send(message).ok);
        EXPECT_EQ(xdg.arguments(), QStringList({"--utf8", "--subject", "Konu: ığüşöç", "--body", "Satır bir",
                                                "--attach", attachment, "a@example.com", "b@example.com"}));
    }
    {
        // A missing attachment is told before the program runs.
        test::RecordingXdgEmail xdg;
        message.attachments = {QDir(dir.path()).filePath("yok.jpg")};
        const MailResult result = XdgEmailClient().send(message);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith("E-postaya eklenecek dosya bulunamadı")) << result.message.toStdString();
        EXPECT_FALSE(xdg.wasRun());
    }
    {
        // A program that cannot be started.
        message.attachments.clear();
        // The attachment written above stands in for the program: it exists but is no executable,
        // so starting it fails.
        const MailResult result = XdgEmailClient(QDir(dir.path()).filePath("ek dosya.jpg")).send(message);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, kMailProgramMissing);
    }
}

}  // namespace
