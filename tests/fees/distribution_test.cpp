// "Dağıtım": the instalment date step, the payments it adds, the dialog
// "Dağıtım Bilgileri" and the command of the payment screen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>

#include "fees/distribution.h"
#include "fees/screens/distributiondialog.h"
#include "tests/fees/paymentfixture.h"
#include "ui/datefield.h"

using namespace veltran;
using fees::DistributionValues;
using fees::PaymentCommand;
using test::DialogKind;
using test::kMember;

namespace {

// Shows the arithmetic of the step. The day runs on past the month's end only above 30: 25 January
// + 10 days is day 35, so 5 February, and 31 January counts as 1 February before the month is
// added, giving 1 March. Day 30 stays, which is how 30.02.2026 comes about.
TEST(InstalmentDate, StepTable) {
    struct Case {
        QDate from;
        int months, days;
        // Kept as text because a result such as 30.02.2026 can't be held in a QDate.
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2026, 1, 15), 1, 0, "15.02.2026"},
        {QDate(2026, 1, 31), 1, 0, "01.03.2026"},  // every month counts 30 days
        {QDate(2026, 3, 1), 1, 0, "01.04.2026"},
        {QDate(2026, 1, 30), 1, 0, "30.02.2026"},  // not a calendar date
        {QDate(2026, 10, 30), 1, 0, "30.11.2026"},
        {QDate(2026, 11, 30), 1, 0, "30.12.2026"},
        {QDate(2026, 12, 30), 1, 0, "30.01.2027"},
        {QDate(2026, 11, 15), 1, 0, "15.12.2026"},
        {QDate(2026, 12, 15), 1, 0, "15.01.2027"},
        {QDate(2026, 1, 10), 0, 7, "17.01.2026"},
        {QDate(2026, 1, 25), 0, 10, "05.02.2026"},
        {QDate(2026, 1, 15), 3, 0, "15.04.2026"},
        {QDate(2026, 6, 15), 12, 0, "15.06.2027"},
    };
    for (const Case& c : cases) {
        const fees::InstalmentDate next = fees::stepInstalmentDate(c.from, c.months, c.days);
        EXPECT_EQ(next.text(), c.expected) << c.from.toString("dd.MM.yyyy").toStdString();
    }
    // The step still returns the impossible date, with its text, and leaves it to the caller to
    // ask isValid().
    EXPECT_FALSE(fees::stepInstalmentDate(QDate(2026, 1, 30), 1, 0).isValid());
}

// Three instalments with the month and day steps left at their defaults; the dates expected below
// show that this means one month.
DistributionValues threeFrom(const QDate& first) {
    DistributionValues values;
    values.count = 3;
    values.firstDate = first;
    values.amount = 150.25;
    values.description = "Taksit";
    values.typeCode = "1";
    values.bankNumber = "B1";
    values.method = "Banka";
    values.currency = "$";
    return values;
}

// Ordered by row number, which rises with each payment added, so the list also shows the order of
// the instalments.
QList<QDate> paymentDates(const QSqlDatabase& db) {
    QList<QDate> dates;
    QSqlQuery query = exec(db, "SELECT ODEMETARIHI FROM ODEME ORDER BY SIRA");
    while (query.next()) dates.append(query.value(0).toDate());
    return dates;
}

// First checks dates and the stopping point on a fresh database per case, then every column of one
// instalment. A stop is not undone: from 30 January one payment stays and its key is returned
// along with the message.
TEST(Distribution, AddsOnePaymentPerInstalment) {
    struct Case {
        QDate first;
        QList<QDate> dates;
        bool stops;
    };
    const Case cases[] = {
        {QDate(2026, 1, 15), {QDate(2026, 1, 15), QDate(2026, 2, 15), QDate(2026, 3, 15)}, false},
        {QDate(2026, 1, 31), {QDate(2026, 1, 31), QDate(2026, 3, 1), QDate(2026, 4, 1)}, false},
        {QDate(2026, 1, 30), {QDate(2026, 1, 30)}, true},
    };
    for (const Case& c : cases) {
        test::TestDatabase db;
        const fees::DistributionOutcome outcome = fees::distributePayments(db.main(), kMember, threeFrom(c.first), 3.0);
        EXPECT_EQ(paymentDates(db.main()), c.dates) << c.first.toString().toStdString();
        EXPECT_EQ(outcome.keys.size(), c.dates.size());
        EXPECT_EQ(outcome.message.has_value(), c.stops);
        // The message exists only when the run stopped, so it is read only then.
        if (c.stops) EXPECT_EQ(*outcome.message, "'30.02.2026' geçerli bir tarih değildir.");
    }
    test::TestDatabase db;
    // A row of owner 0 holds number 5, so the member's instalments must continue with 6, 7 and 8.
    exec(db.main(), "INSERT INTO ODEME (SIRA, KARTID) VALUES (?, ?)", {5, 0});
    const fees::DistributionOutcome outcome =
        fees::distributePayments(db.main(), kMember, threeFrom(QDate(2026, 1, 15)), 3.0);
    ASSERT_EQ(outcome.keys, (QList<int>{6, 7, 8}));
    // Row 7 is the second instalment, so its dates also prove the month step: 15 January becomes
    // 15 February.
    QSqlQuery row = exec(db.main(),
                         "SELECT KARTID, ISLEMTAR, VADETAR, ISLEMTUR, TUTAR, FIYATI, ACIKLAMA, DEKONTNO, PARABIRIMI, "
                         "TUR, BANKNO, ODEMETURU, ORAN, MAKBUZNO FROM ODEME WHERE SIRA = 7");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), kMember);
    EXPECT_EQ(row.value(1).toDate(), QDate(2026, 2, 15));
    EXPECT_EQ(row.value(2).toDate(), QDate(2026, 2, 15));
    // The chosen method "Banka" does not go here: ISLEMTUR is "Nakit" for distributed payments,
    // and DEKONTNO below receives the method.
    EXPECT_EQ(row.value(3).toString(), "Nakit");
    EXPECT_EQ(row.value(4).toDouble(), 150.25);
    EXPECT_EQ(row.value(5).toDouble(), 150.25);
    EXPECT_EQ(row.value(6).toString(), "Taksit");
    EXPECT_EQ(row.value(7).toString(), "Banka");
    EXPECT_EQ(row.value(8).toString(), "$");
    EXPECT_EQ(row.value(9).toString(), "Alacak");
    EXPECT_EQ(row.value(10).toString(), "B1");
    EXPECT_EQ(row.value(11).toString(), "1");
    // The rate passed as the last argument, 3.0.
    EXPECT_EQ(row.value(12).toDouble(), 3.0);
    EXPECT_TRUE(row.value(13).isNull());
}

// The count field starts at 1, yet after closing values() reports 0. Callers rely on that 0 to
// tell that nothing is to be distributed.
TEST(DistributionDialog, StartsWithItsDefaultsAndCloseKeepsNoInstalments) {
    test::PaymentFixture f;
    fees::DistributionDialog dialog(f.main(), f.dialogs);
    EXPECT_EQ(dialog.windowTitle(), "Dağıtım Bilgileri");
    EXPECT_EQ(dialog.count()->value(), 1);
    EXPECT_EQ(dialog.monthStep()->value(), 1);
    EXPECT_EQ(dialog.dayStep()->value(), 0);
    EXPECT_EQ(dialog.currency()->currentText(), "TL");
    EXPECT_EQ(dialog.method()->currentText(), "Nakit");
    EXPECT_EQ(dialog.method()->count(), 6);
    EXPECT_GE(dialog.paymentType()->findText("5"), 0);
    dialog.reject();
    EXPECT_EQ(dialog.values().count, 0);
}

// Works through one dialog: first the missing date, then the unreadable amount, and finally a
// complete set of values. A refusal leaves the count at 0, so half-filled input can't be taken for
// an answer.
TEST(DistributionDialog, DistributeKeepsTheValuesAndRefusesAMissingOrBadValue) {
    test::PaymentFixture f;
    // Inserted before the dialog is created so that its bank list can offer B7.
    exec(f.main(), "INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (?, ?, ?)", {1, "B7", "Banka"});
    fees::DistributionDialog dialog(f.main(), f.dialogs);
    EXPECT_FALSE(dialog.distribute());  // no first date
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(f.dialogs.last().text, "Lütfen İlk İşlem Tarihi Alanını Boş Geçmeyiniz!");
    dialog.firstDate()->setText("31.01.2026");
    dialog.amount()->setText("on lira");
    EXPECT_FALSE(dialog.distribute());
    EXPECT_EQ(f.dialogs.last().text, "Aylık Tutar alanına geçerli bir tutar giriniz.");
    EXPECT_EQ(dialog.values().count, 0);

    dialog.amount()->setText("1.250,5");
    dialog.count()->setValue(4);
    dialog.monthStep()->setValue(2);
    dialog.dayStep()->setValue(3);
    dialog.currency()->setCurrentText("€");
    dialog.paymentType()->setCurrentIndex(dialog.paymentType()->findText("5"));
    dialog.bank()->setCurrentText("B7");
    dialog.description()->setText("Yıllık");
    dialog.method()->setCurrentText("Kredi Kartı");
    ASSERT_TRUE(dialog.distribute());
    const DistributionValues& v = dialog.values();
    EXPECT_EQ(v.count, 4);
    EXPECT_EQ(v.firstDate, QDate(2026, 1, 31));
    EXPECT_EQ(v.monthStep, 2);
    EXPECT_EQ(v.dayStep, 3);
    EXPECT_EQ(v.amount, 1250.5);
    EXPECT_EQ(v.currency, "€");
    EXPECT_EQ(v.typeCode, "5");
    EXPECT_EQ(v.bankNumber, "B7");
    EXPECT_EQ(v.description, "Yıllık");
    EXPECT_EQ(v.method, "Kredi Kartı");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The same command three times on one screen: cancelled, complete, and stopped at an impossible
// date. The counts add up across the steps: 1, then 1 + 3 = 4, then 4 + 1 = 5.
TEST(PaymentScreen, DistributionAddsTheInstalmentsAndStopsAtAnImpossibleDate) {
    test::PaymentFixture f;
    f.addPayment(1, kMember, {}, QDate(2026, 1, 2));
    auto& screen = f.open();
    // "Kapat": nothing added.
    screen.setDistributionAsk([](QWidget*) { return DistributionValues{}; });
    EXPECT_FALSE(screen.run(PaymentCommand::Distribute));
    EXPECT_EQ(f.payments(), 1);

    screen.setDistributionAsk([](QWidget*) { return threeFrom(QDate(2026, 1, 31)); });
    ASSERT_TRUE(screen.run(PaymentCommand::Distribute));
    EXPECT_EQ(paymentDates(f.main()),
              (QList<QDate>{QDate(2026, 1, 2), QDate(2026, 1, 31), QDate(2026, 3, 1), QDate(2026, 4, 1)}));
    EXPECT_EQ(screen.grid()->rowCount(), 4);
    // The last instalment becomes the current payment.
    EXPECT_EQ(f.currentKey(), 4);
    EXPECT_EQ(f.stored(4, "ORAN").toDouble(), 2.0);

    screen.setDistributionAsk([](QWidget*) { return threeFrom(QDate(2026, 1, 30)); });
    EXPECT_FALSE(screen.run(PaymentCommand::Distribute));
    EXPECT_EQ(f.payments(), 5);
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Error);
    // Two parts joined by a carriage return: the message about the date and the number of
    // instalments saved before the stop, here one.
    EXPECT_EQ(f.dialogs.last().text,
              "'30.02.2026' geçerli bir tarih değildir.\rDağıtım 1 taksit kaydedildikten sonra durduruldu.");
    // The grid shows the saved instalment even though the command returned false.
    EXPECT_EQ(screen.grid()->rowCount(), 5);
}

}  // namespace
