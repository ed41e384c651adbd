// The debt screen "Borç Giriş İşlemi" over a real database: the debt a
// member without debts gets, row numbers shared with the club's expenses,
// the grid's edits, save and delete, and instalments through "Dağıtım";
// and the firm-debt screen "Firma Borç Girişi" over CARIKART.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include "fees/debt.h"
#include "fees/firmdebt.h"
#include "fees/screens/debtscreen.h"
#include "fees/screens/firmdebtscreen.h"
#include "ui/datefield.h"
#include "tests/fees/paymentfixture.h"
#include "ui/grid.h"
#include "ui/recordscreen.h"

using namespace veltran;
using fees::DebtCommand;
using test::DialogKind;
using test::kMember;

namespace {

// The payment fixture's member, types and club, with the debt screen open on them.
struct DebtFixture : test::PaymentFixture {
    // Stays empty until openDebts(), so a test can insert its rows before the screen reads them.
    std::unique_ptr<fees::DebtScreen> debts;

    // Insert the rows first: opening the screen on a member without debts stores one at once,
    // which takes a row number and counts in debtCount().
    fees::DebtScreen& openDebts() {
        debts = std::make_unique<fees::DebtScreen>(fees::PaymentScreenParts{main(), state, dialogs, clock});
        debts->show();
        // Lets events queued by show() run before the test looks at the grid.
        QApplication::processEvents();
        return *debts;
    }
    // Types into one field of the current debt and returns whether the grid accepted it. The grid
    // row is found by comparing SIRA with the current key, since a row's position and its number
    // are unrelated; without a match the row stays -1.
    bool editDebt(const QString& field, const QVariant& typed) {
        ui::QueryGrid* grid = debts->grid();
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->value(r, "SIRA") == grid->currentKey()) row = r;
        const bool stored = grid->editCell(row, debts->column(field), typed);
        QApplication::processEvents();
        return stored;
    }
    int currentDebt() const { return debts->grid()->currentKey().toInt(); }
    // Reads the table rather than the grid, so a match proves the value was stored. The column
    // name is pasted into the SQL because a placeholder can't stand for a column; the key is
    // bound.
    QVariant debt(int key, const QString& column) const {
        return scalar(main(), QString("SELECT %1 FROM BORC WHERE SIRA = ?").arg(column), {key});
    }
    // Counts the whole table, including other members' debts and the club's expenses.
    int debtCount() const { return scalar(main(), "SELECT COUNT(*) FROM BORC").toInt(); }
    // Owner 0 makes the row a club expense. Both dates are the same and the amount is fixed at 100
    // TL; columns not listed are left to the database.
    void addDebt(int sira, int owner, const QDate& date) {
        exec(main(), "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, PARABIRIMI, TUR) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {sira, owner, date, date, 100.0, "TL", "Borç"});
    }
    // Answer for the distribution question: instalments of 250 TL, one month apart, from the given
    // date. The day step keeps the default of DistributionValues.
    fees::DistributionValues monthly(int count, const QDate& first) const {
        fees::DistributionValues values;
        values.count = count;
        values.firstDate = first;
        values.monthStep = 1;
        values.amount = 250;
        values.typeCode = "1";
        values.method = "Banka";
        values.currency = "TL";
        values.description = "Aidat 2026";
        values.bankNumber = "3";  // not used by debts
        return values;
    }
};

// Opening the screen is enough to store the row; no command is run. The clock stands at 14 March
// 2026, so the due date is 14 + 15 = 29 March.
TEST(DebtScreen, MemberWithoutDebtsGetsOneSavedDatedTodayDueInFifteenDays) {
    DebtFixture f;
    auto& screen = f.openDebts();
    EXPECT_EQ(screen.windowTitle(), "Borç Giriş İşlemi");
    EXPECT_EQ(screen.headerText("Üye No"), "1007");
    EXPECT_EQ(screen.headerText("Adı/Soyadı"), "Ayşe Çelik");
    EXPECT_EQ(screen.headerText("Cep Telefonu"), "0532 111 22 33");
    // The checks below read this row, so the test ends here if it is missing.
    ASSERT_EQ(f.debtCount(), 1);
    ASSERT_EQ(screen.grid()->rowCount(), 1);
    const int key = f.currentDebt();
    EXPECT_EQ(key, 1);
    EXPECT_EQ(f.debt(key, "KARTID").toInt(), kMember);
    EXPECT_EQ(f.debt(key, "ISLEMTAR").toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(f.debt(key, "VADETAR").toDate(), QDate(2026, 3, 29));
    EXPECT_EQ(f.debt(key, "ISLEMTUR").toString(), "Nakit");
    EXPECT_EQ(f.debt(key, "PARABIRIMI").toString(), "TL");
    EXPECT_EQ(f.debt(key, "TUR").toString(), "Borç");
    EXPECT_EQ(f.debt(key, "ORAN").toDouble(), 2.0);  // 2.5 rounded to the even neighbour
    EXPECT_EQ(screen.grid()->text(0, screen.column("AY")), "Mart");
    // Compares the whole list, so a column that is added, dropped or moved fails the test as well
    // as a changed caption.
    QStringList captions;
    for (const ui::GridColumn& column : screen.grid()->columns()) captions << column.caption;
    EXPECT_EQ(captions, QStringList({"Ay", "Borç Tarihi", "Vade Tarihi", "Ödeme Türü", "Ödeme Adı", "Ödeme Tipi",
                                     "Fiyatı", "Birimi", "Kur", "Tutar", "Oran", "Açıklama"}));
    for (const char* caption : {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni", "Kaydet", "Sil",
                                "Dağıtım", "Borç Listesi", "Çıkış"})
        ASSERT_NE(screen.action(caption), nullptr) << caption;
    // The action exists, as the loop above requires, but can't be triggered.
    EXPECT_FALSE(screen.action("Borç Listesi")->isEnabled());
}

// A new number is the highest SIRA of the whole table plus one, whoever owns that row. This
// member's own highest is 3, yet the club's expense 41 makes the next debt 42.
TEST(DebtScreen, RowNumbersAreSharedWithTheClubsExpenses) {
    DebtFixture f;
    // The later debt is inserted first, so the date order expected below can't come from the order
    // of insertion.
    f.addDebt(3, kMember, QDate(2026, 2, 1));
    f.addDebt(1, kMember, QDate(2026, 1, 1));
    f.addDebt(41, 0, QDate(2026, 1, 5));  // a club expense
    f.addDebt(8, 12, QDate(2026, 1, 5));  // another member
    auto& screen = f.openDebts();
    ASSERT_EQ(screen.grid()->rowCount(), 2);  // only this member's debts, by date
    EXPECT_EQ(screen.grid()->value(0, "SIRA").toInt(), 1);
    EXPECT_EQ(f.currentDebt(), 3);            // the last one is current
    ASSERT_TRUE(screen.run(DebtCommand::New));
    EXPECT_EQ(f.currentDebt(), 42);
    EXPECT_EQ(screen.grid()->rowCount(), 3);
    // Distributed debts take the shared numbers as well.
    screen.setDistributionAsk([&f](QWidget*) { return f.monthly(2, QDate(2026, 5, 1)); });
    ASSERT_TRUE(screen.run(DebtCommand::Distribute));
    EXPECT_EQ(f.debt(43, "KARTID").toInt(), kMember);
    EXPECT_EQ(f.debt(44, "KARTID").toInt(), kMember);
}

TEST(DebtScreen, TwelveMonthlyDebtsFromTheFirstOfJanuary) {
    DebtFixture f;
    // With a debt already there the screen adds none of its own. It takes number 1, so the twelve
    // instalments become 2 to 13.
    f.addDebt(1, kMember, QDate(2025, 12, 1));
    auto& screen = f.openDebts();
    // Counts the questions: the values must be asked for once, not once per instalment.
    int asked = 0;
    screen.setDistributionAsk([&](QWidget*) {
        ++asked;
        return f.monthly(12, QDate(2026, 1, 1));
    });
    ASSERT_TRUE(screen.run(DebtCommand::Distribute));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(f.debtCount(), 13);
    ASSERT_EQ(screen.grid()->rowCount(), 13);
    const QStringList months = {"Ocak", "Şubat", "Mart",  "Nisan",  "Mayıs", "Haziran",
                                "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    for (int month = 1; month <= 12; ++month) {
        // January has key 2 because the December debt holds key 1. In the grid that older debt is
        // row 0, so the month number is also the row index.
        const int key = month + 1;
        const QDate date(2026, month, 1);
        EXPECT_EQ(f.debt(key, "ISLEMTAR").toDate(), date) << month;
        // An instalment is due on its own date, without the fifteen days a new debt gets.
        EXPECT_EQ(f.debt(key, "VADETAR").toDate(), date) << month;
        EXPECT_EQ(screen.grid()->text(month, screen.column("AY")), months.at(month - 1));
    }
    // Key 7 is the June instalment (month 6 + 1) and serves as the sample for the remaining
    // columns.
    const int key = 7;
    EXPECT_EQ(f.debt(key, "KARTID").toInt(), kMember);
    EXPECT_EQ(f.debt(key, "FIYATI").toDouble(), 250.0);
    EXPECT_EQ(f.debt(key, "TUTAR").toDouble(), 250.0);
    // For debts the chosen method goes into ISLEMTUR; distributed payments put it in DEKONTNO
    // instead.
    EXPECT_EQ(f.debt(key, "ISLEMTUR").toString(), "Banka");
    EXPECT_EQ(f.debt(key, "ACIKLAMA").toString(), "Aidat 2026");
    EXPECT_EQ(f.debt(key, "PARABIRIMI").toString(), "TL");
    EXPECT_EQ(f.debt(key, "TUR").toString(), "Borç");
    EXPECT_EQ(f.debt(key, "ODEMETURU").toString(), "1");
    EXPECT_EQ(f.debt(key, "ORAN").toDouble(), 2.0);
    // monthly() does supply a bank number, so an empty column shows that debts drop it.
    EXPECT_TRUE(f.debt(key, "BANKNO").isNull());
    // Row 6 is the same debt as key 7. The grid shows the name belonging to type code 1, which is
    // not among the values handed over.
    EXPECT_EQ(screen.grid()->value(6, "ODEMEADI").toString(), "Aidat");
    EXPECT_EQ(f.currentDebt(), 13);  // the last instalment
    EXPECT_EQ(f.dialogs.count(DialogKind::Error), 0);
}

// Instalments are stored one after another and aren't taken back when a later date turns out
// impossible. From 30 January the first is saved, the second would fall on 30.02.2026, and the run
// ends with an error and one new debt.
TEST(DebtScreen, DistributionStopsAtADateThatIsNoCalendarDateAndKeepsTheSavedOnes) {
    struct Case {
        QDate first;
        int count;
        // How many instalments must be in the table afterwards, as opposed to the count asked for.
        int saved;
        const char* badDate;  // empty: no stop
    };
    const Case cases[] = {
        {QDate(2026, 1, 30), 3, 1, "30.02.2026"},
        {QDate(2026, 1, 31), 2, 2, ""},  // 31 January + 1 month = 1 March
        {QDate(), 3, 0, ""},             // no first date: nothing, with a message
    };
    for (const Case& c : cases) {
        DebtFixture f;
        // Keeps the screen from adding its own debt, so the expected total is this one plus the
        // saved instalments.
        f.addDebt(1, kMember, QDate(2025, 12, 1));
        auto& screen = f.openDebts();
        screen.setDistributionAsk([&](QWidget*) { return f.monthly(c.count, c.first); });
        const bool done = screen.run(DebtCommand::Distribute);
        EXPECT_EQ(f.debtCount(), 1 + c.saved) << c.first.toString().toStdString();
        // A missing first date is refused too but has no bad date to name, so the date's validity
        // decides as well which branch applies.
        if (QString(c.badDate).isEmpty() && c.first.isValid()) {
            EXPECT_TRUE(done);
            // Key 1 is the older debt and key 2 the instalment of 31 January, so key 3 is the
            // second instalment.
            EXPECT_EQ(f.debt(3, "ISLEMTAR").toDate(), QDate(2026, 3, 1));
        } else {
            EXPECT_FALSE(done);
            EXPECT_EQ(f.dialogs.last().kind, DialogKind::Error);
            EXPECT_TRUE(f.dialogs.last().text.contains(c.badDate)) << f.dialogs.last().text.toStdString();
        }
    }
    // "Kapat" (count 0) adds nothing and says nothing.
    DebtFixture f;
    // This member has no debts, so opening the screen stores one; that is the single row counted
    // below.
    auto& screen = f.openDebts();
    screen.setDistributionAsk([](QWidget*) { return fees::DistributionValues{}; });
    // False here means that nothing was added, not that something failed, hence the check for an
    // empty message list.
    EXPECT_FALSE(screen.run(DebtCommand::Distribute));
    EXPECT_EQ(f.debtCount(), 1);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// The edits build on each other in one row, the debt stored on opening, so their order matters:
// the total of 300 needs the currency, the rate and the price entered in the lines before it.
TEST(DebtScreen, GridEditsFollowThePaymentRules) {
    DebtFixture f;
    auto& screen = f.openDebts();
    const int key = f.currentDebt();
    // Choosing a type also fills in its price of 1000, the total and the name shown in the grid.
    ASSERT_TRUE(f.editDebt("ODEMETURU", "5"));
    EXPECT_EQ(f.debt(key, "FIYATI").toDouble(), 1000.0);
    EXPECT_EQ(f.debt(key, "TUTAR").toDouble(), 1000.0);
    EXPECT_EQ(screen.grid()->value(0, "ODEMEADI").toString(), "Kayıt Ücreti");
    // After the type is entered the cursor moves on to the payment method by itself.
    EXPECT_EQ(screen.grid()->view()->currentIndex().column(), screen.column("ISLEMTUR"));
    ASSERT_TRUE(f.editDebt("PARABIRIMI", "$"));
    EXPECT_EQ(f.debt(key, "TUTAR").toDouble(), 1000.0);  // the currency alone changes nothing
    ASSERT_TRUE(f.editDebt("KUR", "30"));
    ASSERT_TRUE(f.editDebt("FIYATI", "10"));
    // With a foreign currency the total is price times rate: 10 * 30 = 300.
    EXPECT_EQ(f.debt(key, "TUTAR").toDouble(), 300.0);
    ASSERT_TRUE(f.editDebt("ODEMETURU", "99"));  // no such type: kept, no name
    EXPECT_EQ(f.debt(key, "ODEMETURU").toString(), "99");
    EXPECT_TRUE(screen.grid()->value(0, "ODEMEADI").toString().isEmpty());
    ASSERT_TRUE(f.editDebt("VADETAR", "01.05.2026"));
    EXPECT_EQ(f.debt(key, "VADETAR").toDate(), QDate(2026, 5, 1));
    // 101 characters is one more than the limit, the shortest text that must be refused.
    EXPECT_FALSE(f.editDebt("ACIKLAMA", QString(101, 'x')));
    EXPECT_EQ(f.dialogs.last().text, "Açıklama en fazla 100 karakter olabilir.");
    EXPECT_FALSE(f.editDebt("FIYATI", "on lira"));
    // The refused text leaves the 10 entered earlier in place.
    EXPECT_EQ(f.debt(key, "FIYATI").toDouble(), 10.0);
}

// Saving reports success without asking, while deleting depends on the answer: "no" makes run()
// return false and keeps both rows, "yes" removes the current one.
TEST(DebtScreen, SaveTellsAndDeleteAsksFirst) {
    DebtFixture f;
    f.addDebt(1, kMember, QDate(2026, 1, 1));
    f.addDebt(2, kMember, QDate(2026, 2, 1));
    auto& screen = f.openDebts();
    ASSERT_TRUE(screen.run(DebtCommand::Save));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Information);
    EXPECT_EQ(f.dialogs.last().text, "Borç Bilgileri Kayıt Edildi");
    // The answer has to be set before the command runs, because the question comes up inside
    // run().
    f.dialogs.answerQuestion(false);
    EXPECT_FALSE(screen.run(DebtCommand::Remove));
    EXPECT_EQ(f.debtCount(), 2);
    f.dialogs.answerQuestion(true);
    ASSERT_TRUE(screen.run(DebtCommand::Remove));
    EXPECT_EQ(f.dialogs.texts(DialogKind::Question).last(), ui::kDeleteQuestion);
    EXPECT_EQ(f.debtCount(), 1);
    // The later debt is current after opening, so row 2 is the one deleted; the query finds no row
    // and yields null. The cursor then falls back to debt 1.
    EXPECT_TRUE(f.debt(2, "SIRA").isNull());
    EXPECT_EQ(f.currentDebt(), 1);
    // Both prepared answers must have been used, which shows that the question came up each time.
    EXPECT_TRUE(f.dialogs.allAnswersUsed());
}

// The firm-debt screen on firm 12 of the payment fixture's database.
struct FirmFixture : test::PaymentFixture {
    std::unique_ptr<fees::FirmDebtScreen> firm;

    // The firm is set in the shared state before a screen exists, since the screen takes its firm
    // from there.
    FirmFixture() {
        state.firmKey = "12";
        state.firmTitle = "Deniz Gıda Ltd";
    }
    // Can be called again to open a fresh screen, for instance after the firm key has changed. The
    // earlier screen is destroyed then, so references from a previous call must not be used any
    // more.
    fees::FirmDebtScreen& openFirm() {
        firm = std::make_unique<fees::FirmDebtScreen>(fees::FirmDebtScreenParts{main(), state, dialogs, clock});
        firm->show();
        QApplication::processEvents();
        return *firm;
    }
    // Writes the firm number twice, as a number into BILKOD and as text into CARINO, just as a
    // saved entry has it. No row number is given, so two calls with equal values leave rows these
    // columns can't tell apart.
    void addEntry(double firmNumber, const QString& title, const QString& name, const QDate& date, double amount) {
        exec(main(),
             "INSERT INTO CARIKART (BILKOD, CARINO, UNVANI, OZELKOD, ISLEMTAR, TUTAR, TUTARTUR, ISLEMTURU) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {firmNumber, QString::number(firmNumber), title, name, date, amount, "TL", "Havale"});
    }
    // Counts entries of every firm unless a condition is given. The condition is pasted into the
    // SQL as it stands, so quotes belong in the caller's text.
    int entries(const QString& where = "1 = 1") const {
        return scalar(main(), QString("SELECT COUNT(*) FROM CARIKART WHERE %1").arg(where)).toInt();
    }
};

// Follows one entry from the empty list to the stored row: a new entry exists only on the screen
// until Save accepts it, and Save insists on an expense name.
TEST(FirmDebtScreen, EmptyFirmThenNewEntryNeedsAnExpenseNameAndStoresTheDefaults) {
    FirmFixture f;
    auto& screen = f.openFirm();
    EXPECT_EQ(screen.windowTitle(), "Firma Borç Girişi");
    EXPECT_EQ(screen.list()->rowCount(), 0);
    EXPECT_EQ(screen.totalText(), "0,00");
    ASSERT_TRUE(screen.run(fees::FirmDebtCommand::New));
    EXPECT_EQ(f.entries(), 0);  // not stored yet
    EXPECT_EQ(screen.date()->date(), QDate(2026, 3, 14));
    EXPECT_EQ(screen.kind()->currentText(), "Nakit");
    EXPECT_EQ(screen.firmTitle()->text(), "Deniz Gıda Ltd");
    EXPECT_EQ(screen.firmNumber()->text(), "12");

    EXPECT_FALSE(screen.run(fees::FirmDebtCommand::Save));
    EXPECT_EQ(f.dialogs.last().text, "Masraf Adı alanı boş geçilmemelidir.");
    EXPECT_EQ(f.entries(), 0);

    // Must hold before the next line picks the item at index 1, which is "Kayıt Ücreti" in the
    // stored row.
    ASSERT_EQ(screen.expenseName()->count(), 2);  // the payment types' descriptions
    screen.pickExpenseName(screen.expenseName()->itemText(1));
    // Typed the Turkish way, with a point for thousands and a comma for decimals; stored as 1250.5
    // and shown again as "1.250,50" in the total.
    screen.price()->setText("1.250,50");
    screen.invoice()->setText("F-77");
    ASSERT_TRUE(screen.run(fees::FirmDebtCommand::Save));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Information);
    EXPECT_EQ(f.dialogs.last().text, "Masraf Bilgileri Kayıt Edildi");
    ASSERT_EQ(f.entries(), 1);
    QSqlQuery row = exec(f.main(),
                         "SELECT BILKOD, CARINO, UNVANI, OZELKOD, EVRAKNO, ISLEMTAR, TUTAR, TUTARTUR, ISLEMTURU, CARGRUP, "
                         "AD, SOYAD, VADETAR FROM CARIKART");
    ASSERT_TRUE(row.next());
    // The firm key "12" ends up as a number in BILKOD and as text in CARINO.
    EXPECT_EQ(row.value(0).toDouble(), 12.0);
    EXPECT_EQ(row.value(1).toString(), "12");
    EXPECT_EQ(row.value(2).toString(), "Deniz Gıda Ltd");
    EXPECT_EQ(row.value(3).toString(), "Kayıt Ücreti");
    EXPECT_EQ(row.value(4).toString(), "F-77");
    EXPECT_EQ(row.value(5).toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(row.value(6).toDouble(), 1250.5);
    EXPECT_EQ(row.value(7).toString(), "TL");
    EXPECT_EQ(row.value(8).toString(), "Nakit");
    // CARGRUP, AD, SOYAD and VADETAR are not filled by this screen and must stay null.
    for (int i = 9; i <= 12; ++i) EXPECT_TRUE(row.value(i).isNull()) << i;
    EXPECT_EQ(screen.list()->rowCount(), 1);
    EXPECT_EQ(screen.totalText(), "1.250,50");
    // A price that is not a number is refused and keeps the entry as stored.
    screen.price()->setText("on lira");
    EXPECT_FALSE(screen.run(fees::FirmDebtCommand::Save));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(scalar(f.main(), "SELECT TUTAR FROM CARIKART").toDouble(), 1250.5);
}

// Four entries for three firms: two equal ones for firm 12, one each for 13 and 0. Every step on
// firm 12 is followed by counts, so a change or deletion that reached a twin or another firm would
// show.
TEST(FirmDebtScreen, FirmsNeverMixAndEntriesKeepTheirTitle) {
    FirmFixture f;
    f.addEntry(12, "Eski Ünvan", "Kira", QDate(2026, 2, 1), 100);
    f.addEntry(12, "Eski Ünvan", "Kira", QDate(2026, 2, 1), 100);  // an identical twin
    f.addEntry(13, "Başka Firma", "Yemek", QDate(2026, 1, 1), 40);
    f.addEntry(0, "", "Boş", QDate(2026, 1, 1), 5);
    auto& screen = f.openFirm();
    ASSERT_EQ(screen.list()->rowCount(), 2);
    EXPECT_EQ(screen.totalText(), "200,00");
    // The title comes from the entry, not from the shared state, which says "Deniz Gıda Ltd".
    EXPECT_EQ(screen.firmTitle()->text(), "Eski Ünvan");
    EXPECT_EQ(screen.kind()->currentText(), "Havale");
    // A change is stored when the cursor moves, without the check of "Kaydet"; only one twin changes.
    screen.invoice()->setText("A-1");
    ASSERT_TRUE(screen.run(fees::FirmDebtCommand::Next));
    EXPECT_EQ(f.entries("EVRAKNO = 'A-1'"), 1);
    EXPECT_EQ(f.entries("BILKOD = 12"), 2);
    // Storing the invoice number must not replace the old title in the changed entry with the
    // current one from the state.
    EXPECT_EQ(f.entries("UNVANI = 'Eski Ünvan'"), 2);
    // Deleting takes one entry of this firm only.
    f.dialogs.answerQuestion(true);
    ASSERT_TRUE(screen.run(fees::FirmDebtCommand::Remove));
    EXPECT_EQ(f.dialogs.texts(DialogKind::Question).last(), ui::kDeleteQuestion);
    EXPECT_EQ(f.entries("BILKOD = 12"), 1);
    // Four entries less one: the twin and the entries of firms 13 and 0 are still there.
    EXPECT_EQ(f.entries(), 3);
    EXPECT_EQ(screen.list()->rowCount(), 1);

    // An empty firm key shows the entries of firm 0.
    f.state.firmKey.clear();
    // Replaces the previous screen, so the reference named screen is no longer valid from here on.
    auto& empty = f.openFirm();
    ASSERT_EQ(empty.list()->rowCount(), 1);
    EXPECT_EQ(empty.expenseName()->currentText(), "Boş");
}

// Two ways to leave an entry that was never saved: Close discards it, while a second New stores it
// before starting the next one.
TEST(FirmDebtScreen, ClosingDropsAnEntryThatWasNotStored) {
    FirmFixture f;
    auto& screen = f.openFirm();
    ASSERT_TRUE(screen.run(fees::FirmDebtCommand::New));
    screen.pickExpenseName("Aidat");
    ASSERT_TRUE(screen.run(fees::FirmDebtCommand::Close));
    EXPECT_EQ(f.entries(), 0);
    // "Yeni Kayıt" on a pending entry stores it first.
    auto& again = f.openFirm();
    ASSERT_TRUE(again.run(fees::FirmDebtCommand::New));
    again.pickExpenseName("Aidat");
    ASSERT_TRUE(again.run(fees::FirmDebtCommand::New));
    // The first entry is stored by the second New; the one just begun is still pending and not
    // counted.
    EXPECT_EQ(f.entries("OZELKOD = 'Aidat'"), 1);
}

}  // namespace
