/*
 * Drives the definition screens against a database, with recorded dialogs in place of real ones.
 * One class serves all the kinds, so a table of expected differences is run through the same
 * course of opening, saving, adding and reopening. The remaining tests take up what belongs to
 * single kinds or to the keys: a key given again after a deletion, a refused duplicate name, the
 * account list of the payment kinds and the import of the chart of accounts. The record state
 * (Browse, Insert or Edit) is checked along the way, since it decides whether typed data is still
 * pending.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <memory>

#include "members/chartofaccounts.h"
#include "members/screens/definitionscreen.h"
#include "tests/members/membersfixture.h"
#include "tests/shell/screentyping.h"
#include "ui/grid.h"

using namespace veltran;
using members::DefinitionKind;
using members::DefinitionScreen;
using test::DialogKind;
using ui::RecordCommand;

namespace {

// The fixture is declared before the screen, so the screen is destroyed first, while the database
// and the dialogs it was given still exist.
struct DefinitionScreenTest {
    test::MembersFixture f;
    std::unique_ptr<DefinitionScreen> screen;

    void open(DefinitionKind kind) {
        screen = std::make_unique<DefinitionScreen>(f.main(), kind, f.dialogs);
        test::open(*screen);
    }
    // Gives null for a field that is not a line edit, such as the combo box of TIPI, so it suits
    // text columns only.
    QLineEdit* edit(const QString& column) const { return qobject_cast<QLineEdit*>(screen->field(column)); }
    void click(RecordCommand command) { test::click(*screen, command); }
};

// A screen without a list gives a null grid, which counts as no captions. That lets the firm
// groups be compared with an empty list like any other kind.
QStringList listCaptions(const ui::QueryGrid* grid) {
    QStringList captions;
    if (grid) {
        for (const ui::GridColumn& c : grid->columns()) captions << c.caption;
    }
    return captions;
}

// What each definition screen shows and how it differs from the others.
struct Difference {
    DefinitionKind kind;
    const char* title;
    const char* table;
    const char* key;
    // The column the common test types into and reads back. For the accounts this is the code, not
    // the name.
    const char* nameColumn;
    QStringList fieldCaptions;
    QStringList list;
    bool newWhenEmpty;       // an empty table starts a new row on opening
    bool opensAtLast;        // with rows: the last one is current (else the first)
    const char* saveMessage; // nullptr: "Kaydet" says nothing
};

// The values are matched to the members of Difference by position, so a new member needs a value
// at the same place in every row. The income and expense groups are the two that wait in Browse on
// an empty table and open at the first row.
const Difference kDifferences[] = {
    {DefinitionKind::MembershipTypes, "Üyelik Tipi Tanım", "KURAGRUPTANIM", "SIRA", "KURAAD", {"Adı", "Açıklama"},
     {"Sıra No", "Grup Adı", "Açıklama"}, true, true, "Bilgileri Kayıt Edildi"},
    {DefinitionKind::Programmes, "Program Tanım", "GRUPTANIM", "SIRA", "GRUPAD", {"Program Adı", "Açıklama"},
     {"Sıra no", "Program Adı", "Açıklama"}, true, true, "Bilgileri Kayıt Edildi"},
    {DefinitionKind::GroupTypes, "Grup Tipi Tanım", "GRUPTIPITANIM", "SIRA", "GRUPAD", {"Adı", "Açıklama"},
     {"Sıra no", "Grup Adı", "Açıklama"}, true, true, "Bilgiler Kayıt Edildi"},
    {DefinitionKind::PaymentTypes, "Ödeme Tür Tanımları", "TURTANIM", "SIRA", "TURAD",
     {"Ödeme Tür No", "Ödeme Tür Adı", "Ödeme Tipi", "Hesap Kodu", "Hesap Adı", "Fiyatı"},
     {"Sıra No", "Ödeme Türü", "Ödeme Adı", "Tipi", "Rengi", "Hesap Kodu", "Hesap Adı"}, true, true, nullptr},
    {DefinitionKind::Accounts, "Hesap Tanım", "HESAPTANIM", "SIRA", "HESAPKODU", {"Hesap Kodu", "Hesap Adı", "Açıklama"},
     {"Sıra No", "Hesap Kodu", "Hesap Adı"}, true, true, nullptr},
    {DefinitionKind::IncomeGroups, "Gelir Grup Tanım", "GELIRGRUPTANIM", "SIRA", "GRUPAD", {"Adı", "Açıklama"},
     {"Sıra No", "Grup Adı", "Açıklama"}, false, false, "Bilgileri Kayıt Edildi"},
    {DefinitionKind::ExpenseGroups, "Gider Grup Tanım", "GIDERGRUPTANIM", "SIRA", "GRUPAD", {"Adı", "Açıklama"},
     {"Sıra No", "Grup Adı", "Açıklama"}, false, false, "Bilgileri Kayıt Edildi"},
    {DefinitionKind::FirmGroups, "Cari Grup Tanım", "CARIGRUP", "BLCGKODU", "GRUP_ADI", {"Adı", "Açıklama"}, {}, true,
     true, nullptr},
};

}  // namespace

TEST(DefinitionScreens, DifferencesBetweenTheScreens) {
    for (const Difference& d : kDifferences) {
        SCOPED_TRACE(d.title);
        DefinitionScreenTest t;
        t.open(d.kind);
        EXPECT_EQ(t.screen->windowTitle(), d.title);
        QStringList commands{"İlk", "Önce", "Sonra", "Son", "Yeni", "Kaydet", "Sil"};
        // The account import is offered on the payment kinds only, between "Sil" and "Çıkış".
        if (d.kind == DefinitionKind::PaymentTypes) commands << "Hesapları Aktar";
        commands << "Çıkış";
        EXPECT_EQ(test::commandCaptions(*t.screen), commands);
        QStringList fields;
        for (const members::DefinitionField& field : t.screen->definitionSpec().fields) fields << field.caption;
        EXPECT_EQ(fields, d.fieldCaptions);
        EXPECT_EQ(listCaptions(t.screen->list()), d.list);
        EXPECT_TRUE(t.screen->keyEdit()->isReadOnly());

        // Opening an empty table.
        if (d.newWhenEmpty) {
            EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
            EXPECT_EQ(t.screen->keyEdit()->text(), "1");
        } else {
            EXPECT_EQ(t.screen->records().state(), ui::RecordState::Browse);
            EXPECT_TRUE(t.screen->records().isEmpty());
            EXPECT_EQ(t.screen->keyEdit()->text(), "");
            // Brings the kinds that do not start a row by themselves into the same state as the
            // others, so the steps from here on are common to all.
            t.click(RecordCommand::New);
        }

        // "Kaydet" on a new row, then on the browsed row.
        test::typeInto(t.edit(d.nameColumn), "Birinci");
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.f.count(d.table), 1);
        const QStringList expected = d.saveMessage ? QStringList{d.saveMessage} : QStringList{};
        EXPECT_EQ(t.f.dialogs.texts(DialogKind::Information), expected);
        t.f.dialogs.clear();
        // Nothing was typed since the first save. The command must still give the same message, or
        // the same silence, and must not add a second row.
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.f.dialogs.texts(DialogKind::Information), expected);
        EXPECT_EQ(t.f.count(d.table), 1);

        t.click(RecordCommand::New);
        EXPECT_EQ(t.screen->keyEdit()->text(), "2");
        test::typeInto(t.edit(d.nameColumn), "İkinci");
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.f.count(d.table), 2);
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // they come from the constant table above.
        EXPECT_EQ(scalar(t.f.main(), QString("SELECT %1 FROM %2 WHERE %3 = 2").arg(d.nameColumn, d.table, d.key)).toString(),
                  "İkinci");

        // Opening a table with rows.
        t.screen.reset();
        t.open(d.kind);
        EXPECT_EQ(t.screen->records().state(), ui::RecordState::Browse);
        EXPECT_EQ(t.edit(d.nameColumn)->text(), d.opensAtLast ? "İkinci" : "Birinci");
        EXPECT_EQ(t.screen->keyEdit()->text(), d.opensAtLast ? "2" : "1");
        // The firm groups have no list to count.
        if (t.screen->list()) EXPECT_EQ(t.screen->list()->rowCount(), 2);
    }
}

// With keys 1 to 5 the screen opens at 5. Once that row is deleted the highest key is 4, so the
// next new row is offered 5 again, and saving under it must work.
TEST(DefinitionScreens, DeletedLastKeyIsGivenAgain) {
    DefinitionScreenTest t;
    for (int key = 1; key <= 5; ++key)
        exec(t.f.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (?, ?)", {key, QString("Tip %1").arg(key)});
    t.open(DefinitionKind::MembershipTypes);
    EXPECT_EQ(t.screen->keyEdit()->text(), "5");
    // The answer has to be set before the click, because the question is asked while the command
    // runs.
    t.f.dialogs.answerQuestion(true);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.f.dialogs.texts(DialogKind::Question), QStringList{"Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"});
    EXPECT_EQ(t.f.count("KURAGRUPTANIM"), 4);
    t.click(RecordCommand::New);
    EXPECT_EQ(t.screen->keyEdit()->text(), "5");
    test::typeInto(t.edit("KURAAD"), "Aylık");
    t.click(RecordCommand::Save);
    EXPECT_EQ(scalar(t.f.main(), "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 5").toString(), "Aylık");
}

TEST(DefinitionScreens, FirmGroupRefusesADuplicateNameAndKeepsTheRow) {
    DefinitionScreenTest t;
    exec(t.f.main(), "INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES (1, 'Tedarikçi')");
    t.open(DefinitionKind::FirmGroups);
    t.click(RecordCommand::New);
    EXPECT_EQ(t.screen->keyEdit()->text(), "2");
    test::typeInto(t.edit("GRUP_ADI"), "Tedarikçi");
    t.click(RecordCommand::Save);
    // The refusal comes as an error message, and the new row stays in Insert with its text
    // untouched. The user can thus correct the name and save again under the same key, 2, which
    // the rest of the test does.
    EXPECT_EQ(t.f.dialogs.count(DialogKind::Error), 1);
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(t.edit("GRUP_ADI")->text(), "Tedarikçi");
    test::typeInto(t.edit("GRUP_ADI"), "Müşteri");
    t.click(RecordCommand::Save);
    EXPECT_EQ(scalar(t.f.main(), "SELECT GRUP_ADI FROM CARIGRUP WHERE BLCGKODU = 2").toString(), "Müşteri");
}

TEST(DefinitionScreens, PaymentKindTakesAnAccountFromTheList) {
    DefinitionScreenTest t;
    exec(t.f.main(), "INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (1, '100', 'KASA')");
    exec(t.f.main(), "INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (2, '600', 'YURTİÇİ SATIŞLAR')");
    // The payment kind starts without an account and without a price, so the values read back
    // later can only come from the choice and the typing below.
    exec(t.f.main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, '01', 'Aidat', 'Gelir')");
    t.open(DefinitionKind::PaymentTypes);
    EXPECT_EQ(qobject_cast<QComboBox*>(t.screen->field("TIPI"))->currentText(), "Gelir");

    t.screen->showAccountList();
    EXPECT_TRUE(t.screen->accountPopup()->isVisible());
    ASSERT_EQ(t.screen->accountList()->rowCount(), 2);
    EXPECT_EQ(listCaptions(t.screen->accountList()), (QStringList{"Hesap Kodu", "Hesap Adı"}));
    // The value 2 is the SIRA of account 600. Choosing it closes the popup, copies both code and
    // name into the fields and moves the record from Browse to Edit; nothing is stored until
    // "Kaydet".
    emit t.screen->accountList()->activated(QVariant(2));
    EXPECT_FALSE(t.screen->accountPopup()->isVisible());
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Edit);
    EXPECT_EQ(t.edit("HESAPKODU")->text(), "600");
    EXPECT_EQ(t.edit("HESAPADI")->text(), "YURTİÇİ SATIŞLAR");

    // In Turkish notation the dot groups thousands and the comma starts the decimals: "1.234,50"
    // is stored as 1234.5 and shown again as it was typed.
    test::typeInto(t.edit("FIYATI"), "1.234,50");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.f.dialogs.count(DialogKind::Information), 0);
    QSqlQuery row = exec(t.f.main(), "SELECT HESAPKODU, HESAPADI, FIYATI FROM TURTANIM WHERE SIRA = 1");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "600");
    EXPECT_EQ(row.value(1).toString(), "YURTİÇİ SATIŞLAR");
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 1234.5);
    EXPECT_EQ(t.edit("FIYATI")->text(), "1.234,50");

    // A price that is no number is refused with the field's caption and keeps the row in edit.
    test::typeInto(t.edit("FIYATI"), "on lira");
    t.click(RecordCommand::Save);
    // Must hold before first() is called on the list of warnings, which may not be empty.
    ASSERT_EQ(t.f.dialogs.count(DialogKind::Warning), 1);
    EXPECT_TRUE(t.f.dialogs.texts(DialogKind::Warning).first().contains("Fiyatı"));
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Edit);
}

// Two imports in a row must leave the same table as one. With n entries, a count of n, a lowest
// number of 1, a highest of n and n different codes rule out both doubled rows and numbering that
// carries on from the first run.
TEST(DefinitionScreens, ImportAccountsTwiceFromThePaymentKinds) {
    DefinitionScreenTest t;
    t.open(DefinitionKind::PaymentTypes);
    ASSERT_NE(t.screen->importAccountsAction(), nullptr);
    const qsizetype entries = members::builtInChartOfAccounts().size();
    t.screen->importAccountsAction()->trigger();
    t.screen->importAccountsAction()->trigger();
    EXPECT_EQ(t.f.count("HESAPTANIM"), entries);
    EXPECT_EQ(scalar(t.f.main(), "SELECT MIN(SIRA) FROM HESAPTANIM").toInt(), 1);
    EXPECT_EQ(scalar(t.f.main(), "SELECT MAX(SIRA) FROM HESAPTANIM").toInt(), entries);
    EXPECT_EQ(scalar(t.f.main(), "SELECT COUNT(DISTINCT HESAPKODU) FROM HESAPTANIM").toInt(), entries);
    // Row 3 is the third entry of the built-in list, after "1" and "10", so the numbers follow the
    // order of the list.
    EXPECT_EQ(scalar(t.f.main(), "SELECT HESAPADI FROM HESAPTANIM WHERE SIRA = 3").toString(), "KASA");
    EXPECT_EQ(t.f.dialogs.count(DialogKind::Error), 0);
    // The new payment kind the screen opened on is still there to be typed.
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    // The account list opened after the import must offer all the new rows, although the screen
    // itself was opened while HESAPTANIM was still empty.
    t.screen->showAccountList();
    EXPECT_EQ(t.screen->accountList()->rowCount(), entries);
}
