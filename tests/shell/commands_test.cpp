/*
 * Checks the shell's command table and the rules that choose the terminal family around a command.
 * The table tests look at captions, menu order, unique ids and keys, and the values a command
 * hands over to the run state. The family tests follow a terminal row from the BAGLANTI table
 * through its marker to a family number, which is set once before a command and again after it.
 * The family left by the first step is what the second step starts from, so the two calls must
 * keep their order.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/commands.h"
#include "tests/shell/shellfixture.h"

using namespace veltran;
using namespace veltran::shell;

// Leading and trailing spaces are part of the texts. "Üye Raporları " and "Üye Raporları" differ
// only in the last character, so trimming would make the two screens' captions the same.
TEST(CommandTable, CaptionsAreExact) {
    EXPECT_EQ(command(CommandId::TerminalSettingsFromDefinitions).caption, QString::fromUtf8("Cihaz Bağlantı Ayarı "));
    EXPECT_EQ(command(CommandId::TerminalSettings).caption, QString::fromUtf8("Cihaz Bağlantı Tanım"));
    EXPECT_EQ(command(CommandId::Exit).caption, QString::fromUtf8("  Çıkış"));
    EXPECT_EQ(command(CommandId::ManualMovement).screenCaption, QString::fromUtf8("Üye Giriş Çıkış İşlemleri  "));
    EXPECT_EQ(command(CommandId::ExpiredMembersList).screenCaption, QString::fromUtf8("Üye Raporları "));
    EXPECT_EQ(command(CommandId::MemberList).screenCaption, QString::fromUtf8("Üye Raporları"));
    EXPECT_EQ(command(CommandId::CompanySelection).caption, QString::fromUtf8("Kurum / Firma Seçiniz.."));
    EXPECT_EQ(command(CommandId::CompanySelection).screenCaption, QString::fromUtf8("Kurum / Firma Seçimi "));
    EXPECT_EQ(command(CommandId::CashBook).caption, QString::fromUtf8("Gelir-Gider Defteri (Kasa Defteri)"));
    EXPECT_EQ(command(CommandId::CardNumbersToTerminal).screenCaption,
              QString::fromUtf8("Bilg Kart Numaralarını Cihaza Aktar"));
}

TEST(CommandTable, MenuBarOrder) {
    QStringList captions;
    for (const MenuEntry& e : menuBar()) captions << e.caption;
    EXPECT_EQ(captions, (QStringList{"Üye İşlemler", "Üye Hareket Giriş", "Genel Gelir - Gider Girişi",
                                     "Fatura İşlemleri", "Cihaz Bağlantı Tanım", "Sms-Mail Gönder",
                                     "Raporlar {Dökümler}", "Tanımlar", "Aktarım Modülü", "  Çıkış"}));
    const std::vector<MenuEntry> bar = menuBar();
    // The second entry of the bar is a direct command without a menu of its own, unlike the first.
    EXPECT_FALSE(bar[1].isMenu);
    ASSERT_TRUE(bar[0].isMenu);
    EXPECT_EQ(bar[0].commands.size(), 6u);
    EXPECT_EQ(bar[0].commands.front()->caption, QString::fromUtf8("Üye Kayıt İşlemi"));
    EXPECT_EQ(bar[7].commands.back()->caption, QString::fromUtf8("İndex Düzelt"));
    EXPECT_EQ(bar[8].commands.size(), 9u);
}

// A repeated id or key shows up as a failed insert, whose `second` is false.
TEST(CommandTable, IdsAndKeysAreUnique) {
    std::set<int> ids;
    std::set<QString> keys;
    for (const Command& c : commands()) {
        EXPECT_TRUE(ids.insert(static_cast<int>(c.id)).second) << c.key;
        EXPECT_TRUE(keys.insert(QString(c.key)).second) << c.key;
        // Addresses are compared, not contents. Both lookups must return the table's own entry, so
        // commands() may not hand out a copy.
        EXPECT_EQ(findCommand(c.key), &c);
        EXPECT_EQ(&command(c.id), &c);
    }
    // Ids count from 0 and Exit is the highest, so if Exit were 40, the table would need 41
    // entries. An id without an entry, or one added after Exit, breaks this line.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(CommandId::Exit) + 1);
    EXPECT_EQ(findCommand("no-such-command"), nullptr);
}

TEST(CommandTable, RulesHandoversAndKinds) {
    const Command& member = command(CommandId::MemberRegistration);
    EXPECT_TRUE(member.modeless);
    EXPECT_TRUE(member.refreshMemberStatusFirst);
    EXPECT_EQ(member.family, FamilyRule::RuleB);
    EXPECT_EQ(command(CommandId::Firms).family, FamilyRule::None);
    EXPECT_EQ(command(CommandId::AbsentBetweenDates).family, FamilyRule::RuleAAfterOnly);
    EXPECT_EQ(command(CommandId::Backup).family, FamilyRule::Backup);
    EXPECT_EQ(command(CommandId::Backup).kind, CommandKind::Action);
    EXPECT_EQ(command(CommandId::RenumberKeys).family, FamilyRule::None);
    EXPECT_EQ(command(CommandId::RemovePassiveFromTerminals).family, FamilyRule::PassiveRemoval);
    EXPECT_EQ(command(CommandId::SalesInvoice).family, FamilyRule::RuleB);
    EXPECT_EQ(command(CommandId::SqlScreen).family, FamilyRule::RuleA);
    EXPECT_EQ(command(CommandId::Exit).kind, CommandKind::Exit);
    EXPECT_TRUE(command(CommandId::TerminalSettingsFromDefinitions).reconnectTerminalsAfter);
    EXPECT_TRUE(command(CommandId::CompanySelection).reloadCompanyAfter);
    // Member registration must be the one modeless command; a second one fails here with its key.
    for (const Command& c : commands()) EXPECT_EQ(c.modeless, c.id == CommandId::MemberRegistration) << c.key;

    const Command& monthly = command(CommandId::MonthlyDebtPaidStatusList);
    EXPECT_EQ(monthly.caption, QString::fromUtf8("Aylık Borç Ödenen Durum Listesi"));
    EXPECT_EQ(monthly.menu, QString::fromUtf8("Raporlar {Dökümler}"));
    // A disabled command stays in the table with its caption and menu.
    EXPECT_FALSE(monthly.enabled());
    EXPECT_TRUE(command(CommandId::DebtPaidStatusList).enabled());

    // The same state runs through all the handovers below, so each one starts from what the
    // previous left. The first values, "1" and 9, differ from the expected ones and show that the
    // handover really writes.
    RunState state;
    state.attendanceMode = "1";
    state.screenMode = 9;
    applyHandover(command(CommandId::DailyNotCameList).handover, state);
    EXPECT_EQ(state.screenMode, 4);
    EXPECT_EQ(state.attendanceMode, "Gelmedi");
    applyHandover(command(CommandId::AttendanceByType).handover, state);
    EXPECT_EQ(state.screenMode, 5);
    // An empty text is a value too: it replaces "Gelmedi" instead of leaving it. The manual
    // movement hands over no mode at all, so the 5 set here is still there afterwards.
    EXPECT_EQ(state.attendanceMode, "");
    applyHandover(command(CommandId::ManualMovement).handover, state);
    EXPECT_EQ(state.screenKind, QString::fromUtf8("Üye Giriş Çıkış İşlemi"));
    EXPECT_EQ(state.direction, QString::fromUtf8("Çıkış"));
    EXPECT_EQ(state.screenMode, 5) << "values a command does not hand over stay";
    applyHandover(command(CommandId::GeneralExpense).handover, state);
    EXPECT_EQ(state.selectedMemberKey, "0");
    applyHandover(command(CommandId::PurchaseInvoice).handover, state);
    EXPECT_EQ(state.screenKind, QString::fromUtf8("Alış Faturası"));
}

// 7 is passed in as the current family and is no result of any marker here, so getting 7 back
// means the marker changed nothing.
TEST(TerminalFamily, MarkerTable) {
    struct Case {
        const char* marker;
        int opener;   // from 7: 7 means "left as it was"
        int timer;
        int backup;   // from 7
    };
    // Markers match exactly: "zksoftware" in small letters and "SMACKBIO " with a space are
    // unknown. For an unknown marker the opener keeps 7 but the timer still gives 2. "MAGICPASS 2"
    // gives 3 on opening, 2 for the timer, and leaves the family alone after a backup.
    const Case cases[] = {
        {"ZKSOFTWARE", 1, 1, 1},  {"MAGICPASS", 1, 1, 7},   {"SMACKBIO", 2, 2, 2},
        {"SMACKBIO2", 4, 2, 7},   {"MAGICPASS 2", 3, 2, 7}, {"", 7, 2, 7},
        {"zksoftware", 7, 2, 7},  {"SMACKBIO ", 7, 2, 7},   {"BILINMEYEN", 7, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        EXPECT_EQ(openerFamily(c.marker, 7), c.opener);
        // familyFromMarker has a value for just those markers that change the opener's family.
        EXPECT_EQ(familyFromMarker(c.marker).has_value(), c.opener != 7);
        EXPECT_EQ(timerFamily(c.marker), c.timer);
        EXPECT_EQ(afterBackupFamily(c.marker, 7), c.backup);
    }
    // After a passive removal the reader type counts as well: the fingerprint reader gives 1 or 2
    // by marker, the card reader gives 4. SMACKBIO2 with a fingerprint reader leaves the 7.
    EXPECT_EQ(afterPassiveRemovalFamily({"MAGICPASS", "Parmak İzi Okuyucu"}, 7), 1);
    EXPECT_EQ(afterPassiveRemovalFamily({"SMACKBIO", "Parmak İzi Okuyucu"}, 7), 2);
    EXPECT_EQ(afterPassiveRemovalFamily({"SMACKBIO2", "Parmak İzi Okuyucu"}, 7), 7);
    EXPECT_EQ(afterPassiveRemovalFamily({"ZKSOFTWARE", "Kart Okuyucu"}, 7), 4);
}

TEST(TerminalFamily, BeforeAndAfterACommand) {
    struct Case {
        FamilyRule rule;
        std::optional<TerminalRow> row;
        // Rules A, B and Backup reset the family to 0 before the command; the others keep the 5.
        int before;  // from 5
        int after;
    };
    const TerminalRow zk{"ZKSOFTWARE", "Parmak İzi Okuyucu"};
    const TerminalRow magic{"MAGICPASS", "Kart Okuyucu"};
    // With MAGICPASS a backup resets 5 to 0 and finds no family afterwards, so 0 remains;
    // ZKSOFTWARE turns the same 0 into 1. Without a row, rule A keeps the 0 while rule B falls
    // back to 2.
    const Case cases[] = {
        {FamilyRule::RuleA, zk, 0, 1},
        {FamilyRule::RuleA, std::nullopt, 0, 0},        // empty BAGLANTI: unknown marker leaves the 0
        {FamilyRule::RuleB, std::nullopt, 0, 2},        // any other marker → 2
        {FamilyRule::RuleB, magic, 0, 1},
        {FamilyRule::RuleAAfterOnly, TerminalRow{"SMACKBIO2", ""}, 5, 4},
        {FamilyRule::RuleAAfterOnly, std::nullopt, 5, 5},
        {FamilyRule::None, zk, 5, 5},
        {FamilyRule::Backup, magic, 0, 0},
        {FamilyRule::Backup, zk, 0, 1},
        {FamilyRule::PassiveRemoval, magic, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        // A new state for each case, so that no family carries over from the one before.
        RunState state;
        state.terminalFamily = 5;
        familyBeforeCommand(c.rule, state);
        EXPECT_EQ(state.terminalFamily, c.before);
        familyAfterCommand(c.rule, c.row, state);
        EXPECT_EQ(state.terminalFamily, c.after);
    }
}

// The row with SIRA 2 is inserted first, so taking rows in insertion order would return SMACKBIO
// and fail. The marker is read from PASSWORD and the reader type from PORTNO.
TEST(TerminalFamily, FirstTerminalRowBySira) {
    test::ShellFixture f;
    // An empty table gives no row, which is the nullopt case of the test above.
    EXPECT_FALSE(firstTerminalRow(f.db.main()).has_value());
    exec(f.db.main(), "INSERT INTO BAGLANTI (SIRA, PASSWORD, PORTNO) VALUES (2, 'SMACKBIO', ?)", {"Kart Okuyucu"});
    exec(f.db.main(), "INSERT INTO BAGLANTI (SIRA, PASSWORD, PORTNO) VALUES (1, 'ZKSOFTWARE', ?)",
         {"Parmak İzi Okuyucu"});
    const std::optional<TerminalRow> first = firstTerminalRow(f.db.main());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->marker, "ZKSOFTWARE");
    EXPECT_EQ(first->readerType, QString::fromUtf8("Parmak İzi Okuyucu"));
}
