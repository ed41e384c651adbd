// The payment screen "Ödeme Giriş İşlemi" over a real database: defaults of
// a new payment, the amount rules, the payment-type pick, receipt numbers,
// save and delete; and "Ödeme Ekranı" for the fee of one passage.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "fees/payment.h"
#include "fees/screens/passagepaymentscreen.h"
#include "tests/fees/paymentfixture.h"
#include "ui/grid.h"
#include "ui/recordscreen.h"

using namespace veltran;
using fees::PaymentCommand;
using test::DialogKind;
using test::kMember;

namespace {

// Drives the payment screen through its commands and cell edits and compares the grid with the
// ODEME rows in the database. Opening the screen on a member without payments already stores a
// row, so many tests begin with that row and its key. An edit can set off further changes, such as
// a type bringing its price and the price bringing the amount. Keys and receipt numbers are
// counted over the whole table, club income included, while the grid lists one member only. The
// last test covers the smaller screen that takes the fee of a single passage.
TEST(PaymentScreen, MemberWithoutPaymentsGetsOneSavedWithTheDefaults) {
    test::PaymentFixture f;
    auto& screen = f.open();
    EXPECT_EQ(screen.windowTitle(), "Ödeme Giriş İşlemi");
    // The member number shown is CARIKODU, not the key 7 under which the payments are stored.
    EXPECT_EQ(screen.headerText("Üye No"), "1007");
    EXPECT_EQ(screen.headerText("Par/Kart No"), "K-17");
    EXPECT_EQ(screen.headerText("Adı/Soyadı"), "Ayşe Çelik");
    EXPECT_EQ(screen.headerText("Baş/Bit.Tarihi"), "01.01.2026 - 31.12.2026");
    // The count comes from the database, so the row is stored on opening without any save command.
    ASSERT_EQ(f.payments(), 1);
    ASSERT_EQ(screen.grid()->rowCount(), 1);
    const int key = f.currentKey();
    EXPECT_EQ(key, 1);
    // The date of the fixture's fixed clock, which the three date columns must take in place of
    // the real day.
    const QDate today(2026, 3, 14);
    EXPECT_EQ(f.stored(key, "KARTID").toInt(), kMember);
    for (const char* column : {"ISLEMTAR", "VADETAR", "ODEMETARIHI"}) EXPECT_EQ(f.stored(key, column).toDate(), today);
    EXPECT_EQ(f.stored(key, "DEKONTNO").toString(), "Nakit");
    EXPECT_EQ(f.stored(key, "ISLEMTUR").toString(), "Nakit");
    EXPECT_EQ(f.stored(key, "PARABIRIMI").toString(), "TL");
    EXPECT_EQ(f.stored(key, "TUR").toString(), "Alacak");
    EXPECT_EQ(f.stored(key, "ORAN").toDouble(), 2.0);  // 2.5 rounded to the even neighbour
    // These stay null, not zero or empty text, until the operator enters something.
    for (const char* column : {"TUTAR", "ODEMETURU", "MAKBUZNO"}) EXPECT_TRUE(f.stored(key, column).isNull()) << column;
    EXPECT_EQ(screen.grid()->text(0, screen.column("AY")), "Mart");
    // The receipt commands and "Borçlar" are there but off.
    for (const char* caption : {"Makbuz Bas (1 li)", "Makbuz Bas (3 li) ", "Makbuz Bas 2 İngilizce", "Borçlar"}) {
        // A missing action stops the test here, before the next line would use a null pointer. The
        // blank at the end of the (3 li) caption is part of the name looked up.
        ASSERT_NE(screen.action(caption), nullptr) << caption;
        EXPECT_FALSE(screen.action(caption)->isEnabled()) << caption;
    }
}

TEST(PaymentScreen, OpensOnTheLastPaymentAndNewRowTakesTheWholeTablesNextKey) {
    test::PaymentFixture f;
    f.addPayment(1, kMember, {}, QDate(2026, 1, 5));
    f.addPayment(2, kMember, {}, QDate(2026, 2, 5));
    f.addPayment(9, 0, {});  // club income counts for the next key
    auto& screen = f.open();
    EXPECT_EQ(screen.grid()->rowCount(), 2);
    // The screen opens on the member's last payment. Key 9 is not in the grid, as that row belongs
    // to no member.
    EXPECT_EQ(f.currentKey(), 2);
    EXPECT_TRUE(screen.run(PaymentCommand::First));
    EXPECT_EQ(f.currentKey(), 1);
    // A move before the first row is refused and reported as false.
    EXPECT_FALSE(screen.run(PaymentCommand::Previous));
    EXPECT_TRUE(screen.run(PaymentCommand::New));
    // The largest key of the whole table is 9, so the new row gets 10. Counting only this member's
    // rows would give 3.
    EXPECT_EQ(f.currentKey(), 10);
    EXPECT_EQ(screen.grid()->rowCount(), 3);
}

TEST(PaymentScreen, AmountFollowsPriceAndRateButNotTheCurrencyAlone) {
    test::PaymentFixture f;
    f.open();
    const int key = f.currentKey();
    ASSERT_TRUE(f.edit("PARABIRIMI", "$"));
    ASSERT_TRUE(f.edit("KUR", "30"));
    ASSERT_TRUE(f.edit("FIYATI", "10"));
    // 10 at a rate of 30 is 300 for a foreign currency.
    EXPECT_EQ(f.stored(key, "TUTAR").toDouble(), 300.0);
    EXPECT_EQ(f.screen->grid()->value(0, "TUTAR").toDouble(), 300.0);  // shown after the edit
    // Changing the currency does not recompute the amount, so the 300 stays until a price or rate
    // is edited.
    ASSERT_TRUE(f.edit("PARABIRIMI", "TL"));
    EXPECT_EQ(f.stored(key, "TUTAR").toDouble(), 300.0);
    ASSERT_TRUE(f.edit("KUR", "31"));
    // The edit of the rate triggers the calculation, which now sees "TL" and ignores the rate: the
    // amount is the price, 10, not 310.
    EXPECT_EQ(f.stored(key, "TUTAR").toDouble(), 10.0);
}

TEST(PaymentRules, AmountTable) {
    struct Case {
        const char* currency;
        QVariant price, rate;
        double amount;
    };
    const Case cases[] = {
        {"TL", 10.0, 30.0, 10.0}, {"$", 10.0, 30.0, 300.0}, {"€", 10.0, QVariant(), 0.0},
        {"tl", 10.0, 2.0, 20.0},  // only exactly "TL" is the lira
        {"TL", QVariant(), 30.0, 0.0},
    };
    // A missing price or rate counts as zero, so a foreign amount without a rate is 0, while in TL
    // the rate plays no part.
    for (const Case& c : cases) EXPECT_EQ(fees::paymentAmount(c.currency, c.price, c.rate), c.amount) << c.currency;
    // KDV and ISKONTO trigger the calculation as well, although the calculation itself takes only
    // currency, price and rate.
    for (const char* column : {"FIYATI", "KUR", "KDV", "ISKONTO"}) EXPECT_TRUE(fees::recomputesAmount(column));
    EXPECT_FALSE(fees::recomputesAmount("PARABIRIMI"));
}

TEST(PaymentScreen, PickingATypeSetsPriceAndAmountAndShowsItsName) {
    test::PaymentFixture f;
    auto& screen = f.open();
    const int key = f.currentKey();
    // The typed code is matched with TURAD, not with the key: type "5" has the key 2. Its price of
    // 1000 becomes the amount unchanged because the new payment is in TL.
    ASSERT_TRUE(f.edit("ODEMETURU", "5"));
    EXPECT_EQ(f.stored(key, "ODEMETURU").toString(), "5");
    EXPECT_EQ(f.stored(key, "FIYATI").toDouble(), 1000.0);
    EXPECT_EQ(f.stored(key, "TUTAR").toDouble(), 1000.0);
    EXPECT_EQ(screen.grid()->value(0, "ODEMEADI").toString(), "Kayıt Ücreti");
    // After the pick the current cell moves on to DEKONTNO.
    EXPECT_EQ(screen.grid()->view()->currentIndex().column(), screen.column("DEKONTNO"));
    // A code without a TURTANIM row is kept; the name stays empty.
    ASSERT_TRUE(f.edit("ODEMETURU", "99"));
    EXPECT_EQ(f.stored(key, "ODEMETURU").toString(), "99");
    // An unknown code brings no price, so the amount of the type chosen before stays.
    EXPECT_EQ(f.stored(key, "TUTAR").toDouble(), 1000.0);
    EXPECT_TRUE(screen.grid()->value(0, "ODEMEADI").toString().isEmpty());
}

TEST(PaymentScreen, CellEditorsOfferTheListsAndTheReceiptButton) {
    test::PaymentFixture f;
    f.addPayment(1, 0, 5);  // club income with receipt 5
    auto& screen = f.open();
    const int key = f.currentKey();
    QTableView* view = screen.grid()->view();
    auto openEditor = [&](const char* field) {
        // Row 0 is the member's only row, the one stored on opening. The club income is not in the
        // grid.
        const QModelIndex index = view->model()->index(0, screen.column(field));
        view->setCurrentIndex(index);
        view->edit(index);
        // indexWidget gives the editor that edit() has just opened, or null if there is none, so
        // callers check the cast before using it.
        return view->indexWidget(index);
    };
    auto* types = qobject_cast<QComboBox*>(openEditor("ODEMETURU"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->model()->columnCount(), 2);
    EXPECT_EQ(types->model()->headerData(0, Qt::Horizontal).toString(), "Tür No");
    EXPECT_EQ(types->model()->headerData(1, Qt::Horizontal).toString(), "Tür Adı");
    EXPECT_EQ(types->model()->index(1, 1).data().toString(), "Kayıt Ücreti");
    types->setCurrentIndex(0);
    // Setting the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it itself.
    emit types->activated(0);  // the pick
    QApplication::processEvents();
    EXPECT_EQ(f.stored(key, "ODEMETURU").toString(), "1");
    EXPECT_EQ(f.stored(key, "TUTAR").toDouble(), 250.0);

    auto* currencies = qobject_cast<QComboBox*>(openEditor("PARABIRIMI"));
    ASSERT_NE(currencies, nullptr);
    EXPECT_EQ(currencies->count(), 4);
    currencies->setCurrentIndex(currencies->findText("GBP"));
    emit currencies->activated(currencies->currentIndex());
    QApplication::processEvents();
    EXPECT_EQ(f.stored(key, "PARABIRIMI").toString(), "GBP");

    auto* receipt = qobject_cast<QLineEdit*>(openEditor("MAKBUZNO"));
    ASSERT_NE(receipt, nullptr);
    ASSERT_EQ(receipt->actions().size(), 1);
    // The button writes the next number, 5 + 1, into the open editor and not yet into the
    // database.
    receipt->actions().first()->trigger();
    EXPECT_EQ(receipt->text(), "6");
    EXPECT_TRUE(f.stored(key, "MAKBUZNO").isNull());  // kept in the cell until it is left
    // Save also takes over the editor that is still open, which is how the 6 reaches the table.
    ASSERT_TRUE(screen.run(PaymentCommand::Save));
    QApplication::processEvents();
    EXPECT_EQ(f.stored(key, "MAKBUZNO").toInt(), 6);
}

TEST(PaymentScreen, TooLongNoteIsRefusedAndNothingIsLost) {
    test::PaymentFixture f;
    f.open();
    const int key = f.currentKey();
    ASSERT_TRUE(f.edit("ACIKLAMA", "Mart aidatı"));
    // One character over the limit of 100. The edit reports false and the earlier note stays in
    // the row.
    EXPECT_FALSE(f.edit("ACIKLAMA", QString(101, 'x')));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(f.dialogs.last().text, "Açıklama en fazla 100 karakter olabilir.");
    EXPECT_EQ(f.stored(key, "ACIKLAMA").toString(), "Mart aidatı");
    EXPECT_FALSE(f.edit("FIYATI", "on lira"));  // not a number: the grid refuses it
    // The refused text leaves the price null and does not turn it into 0.
    EXPECT_TRUE(f.stored(key, "FIYATI").isNull());
}

TEST(PaymentScreen, ReceiptNumberIsOneOnAnEmptyTableOtherwiseLargestOfAllIncomePlusOne) {
    {
        test::PaymentFixture f;
        auto& screen = f.open();  // the new payment is the table's only row
        // No receipt number exists yet, since the new row's own MAKBUZNO is null, so counting
        // starts at 1.
        ASSERT_TRUE(screen.giveReceiptNumber());
        EXPECT_EQ(f.stored(f.currentKey(), "MAKBUZNO").toInt(), 1);
    }
    test::PaymentFixture f;
    f.addPayment(1, kMember, 7);
    f.addPayment(2, 0, 41);  // club income
    f.addPayment(3, 12, QVariant());
    auto& screen = f.open();
    // Without a new row the number would go to payment 1, which already has receipt 7.
    ASSERT_TRUE(screen.run(PaymentCommand::New));
    ASSERT_TRUE(screen.giveReceiptNumber());
    // The largest of 7 and 41 plus one. The null of payment 3 is passed over, and the 41 counts
    // although it is club income.
    EXPECT_EQ(f.stored(f.currentKey(), "MAKBUZNO").toInt(), 42);
    EXPECT_EQ(f.stored(1, "MAKBUZNO").toInt(), 7);
}

TEST(PaymentScreen, SaveTellsAndDeleteAsksFirst) {
    test::PaymentFixture f;
    f.addPayment(1, kMember, {}, QDate(2026, 1, 5));
    f.addPayment(2, kMember, {}, QDate(2026, 2, 5));
    auto& screen = f.open();
    ASSERT_TRUE(screen.run(PaymentCommand::Save));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Information);
    EXPECT_EQ(f.dialogs.last().text, "Ödeme Bilgileri Kayıt Edildi");

    f.dialogs.answerQuestion(false);
    // A refused question makes the command return false and leaves both rows in place.
    EXPECT_FALSE(screen.run(PaymentCommand::Remove));
    EXPECT_EQ(f.payments(), 2);
    f.dialogs.answerQuestion(true);
    ASSERT_TRUE(screen.run(PaymentCommand::Remove));
    EXPECT_EQ(f.dialogs.texts(DialogKind::Question).last(), ui::kDeleteQuestion);
    EXPECT_EQ(f.payments(), 1);
    // The screen had opened on the last payment, key 2, so that is the row deleted. Null here
    // means that no such row is found.
    EXPECT_TRUE(f.stored(2, "SIRA").isNull());
    EXPECT_EQ(screen.grid()->rowCount(), 1);
    EXPECT_EQ(f.currentKey(), 1);
    // Both prepared answers were taken, so the refused delete did ask its question too.
    EXPECT_TRUE(f.dialogs.allAnswersUsed());
}

TEST(PassagePaymentScreen, StoresTheShownOrChangedFeeAndMarksTheRowPaid) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    exec(db.main(), "INSERT INTO ISLEM (SIRAKOD, UCRET) VALUES (?, ?)", {31, 1250.5});
    // The screen is created without a parent, so the unique_ptr is its only owner.
    std::unique_ptr<QDialog> screen(fees::createPassagePaymentScreen(db.main(), dialogs, 31, nullptr));
    auto* passage = static_cast<fees::PassagePaymentScreen*>(screen.get());
    EXPECT_EQ(screen->windowTitle(), "Ödeme Ekranı");
    // The stored 1250.5 is shown in the Turkish form, with a dot for thousands, a comma and two
    // decimals.
    EXPECT_EQ(passage->amount()->text(), "1.250,50 TL");

    passage->amount()->setText("on lira");
    EXPECT_FALSE(passage->pay());
    EXPECT_EQ(dialogs.last().kind, DialogKind::Warning);
    EXPECT_TRUE(scalar(db.main(), "SELECT ODEME FROM ISLEM WHERE SIRAKOD = 31").isNull());

    // The amount is read back in the form in which it is shown, currency sign included, and gives
    // 1300.
    passage->amount()->setText("1.300,00 TL");
    ASSERT_TRUE(passage->pay());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(scalar(db.main(), "SELECT UCRET FROM ISLEM WHERE SIRAKOD = 31").toDouble(), 1300.0);
    EXPECT_EQ(scalar(db.main(), "SELECT ODEME FROM ISLEM WHERE SIRAKOD = 31").toString(), "Ödeme Yapıldı");

    // A key without a row still gives a screen. The valid amount of 10 makes sure that the payment
    // fails for the missing row and not for the text.
    std::unique_ptr<QDialog> missing(fees::createPassagePaymentScreen(db.main(), dialogs, 99, nullptr));
    auto* none = static_cast<fees::PassagePaymentScreen*>(missing.get());
    none->amount()->setText("10");
    EXPECT_FALSE(none->pay());
    EXPECT_EQ(dialogs.last().text, "Hareket kaydı bulunamadı.");
}

}  // namespace
