// The commands of the main window's menu "Ana Menü" as data: where each one
// stands, its caption, the screen it opens, the run-state values it hands to
// that screen and how it pauses and restores the terminal polling. The main
// window builds its menu from menuBar() and, for a command, runs
// familyBeforeCommand(), applyHandover(), its screen or action (looked up by
// CommandId), then familyAfterCommand().
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/runstate.h"
#include "shell/family.h"

namespace veltran::shell {

enum class CommandId {
    // "Üye İşlemler"
    MemberRegistration, Appointments, Interviews, Guests, Visitors, Firms,
    ManualMovement,
    // "Genel Gelir - Gider Girişi"
    GeneralIncome, GeneralExpense, IncomeList, ExpenseList, DebtPaidStatus, DebtPaidAccrual,
    // "Fatura İşlemleri"
    PurchaseInvoice, SalesInvoice,
    TerminalSettings,
    // "Sms-Mail Gönder"
    SmsAccount, MemberSms, BulkSms, ExpirySms, BulkMail,
    // "Raporlar {Dökümler}"
    MemberList, MemberPhoneList, MemberAddressList, MemberBloodGroupList, MemberFamilyList,
    ExpiredMembersList, StartedMembersList, DailyCameList, DailyNotCameList, AbsentBetweenDates,
    AttendanceByType, AttendanceByProgramme, BusinessLedger, CashBook, DebtorsList,
    DebtPaidStatusList, MonthlyDebtPaidStatusList, PayersList,
    // "Tanımlar"
    CompanyDefinition, CompanySelection, Operators, ProgrammeTypes, ExpenseGroups, IncomeGroups,
    PaymentTypes, TerminalSettingsFromDefinitions, Accounts, SqlScreen, Backup, RenumberKeys,
    // "Aktarım Modülü"
    TerminalToTerminals, CardNumbersToTerminal, SyncWithTerminal, TerminalToProgram, ImportSpreadsheet,
    DeleteTerminalMember, RemoveTerminalAdmin, ClearTerminal, RemovePassiveFromTerminals,
    Exit,
};

// How a command pauses the polling before its screen and restores it afterwards.
enum class FamilyRule {
    None,              // leaves terminalFamily alone
    RuleA,             // 0 while open; afterwards the opener rule on the current terminal row
    RuleB,             // 0 while open; afterwards the timer rule on the current terminal row
    RuleAAfterOnly,    // untouched before; the opener rule afterwards
    Backup,            // 0 while it runs; afterwards afterBackupFamily()
    PassiveRemoval,    // untouched before; afterwards afterPassiveRemovalFamily()
};

enum class CommandKind {
    Screen,       // opens screenCaption
    Action,       // runs without a screen of its own (backup, key renumbering)
    Exit,         // disconnects the main connection and closes the main window
    Unavailable,  // listed in the menu, nothing behind it: never enabled
};

// Run-state values a command hands to its screen; unset members are left as they are.
struct Handover {
    std::optional<int> screenMode = std::nullopt;
    std::optional<QString> selectedMemberKey = std::nullopt;
    std::optional<QString> screenKind = std::nullopt;
    std::optional<QString> direction = std::nullopt;
    std::optional<QString> attendanceMode = std::nullopt;  // set to "" where the command clears it
};

struct Command {
    CommandId id = CommandId::Exit;
    const char* key = "";      // stable text id, e.g. "member-registration"
    QString menu = {};         // caption of its menu; empty for an entry of the menu bar itself
    QString caption = {};      // exactly as shown, blanks included
    QString screenCaption = {};  // caption of the screen it opens; empty when it opens none
    CommandKind kind = CommandKind::Screen;
    Handover handover = {};
    FamilyRule family = FamilyRule::RuleA;
    bool modeless = false;                  // the member screen: the main window stays usable
    bool refreshMemberStatusFirst = false;  // the Aktif/Pasif refresh of KART runs before it opens
    bool reconnectTerminalsAfter = false;   // all terminals are connected again afterwards
    bool reloadCompanyAfter = false;        // the club table and caption follow the chosen club afterwards

    bool enabled() const { return kind != CommandKind::Unavailable; }
};

// Every command in menu order.
const std::vector<Command>& commands();
const Command& command(CommandId id);
// nullptr for an unknown key.
const Command* findCommand(const QString& key);

// One entry of the menu bar: a menu with its commands, or a single command.
struct MenuEntry {
    QString caption;
    bool isMenu = false;
    std::vector<const Command*> commands;  // one command when !isMenu
};
std::vector<MenuEntry> menuBar();

void applyHandover(const Handover& handover, RunState& state);

// Before the screen opens: pauses the polling where the rule says so.
void familyBeforeCommand(FamilyRule rule, RunState& state);
// After it closes: derives the family again from the current terminal row
// (nullopt when BAGLANTI is empty, which reads as an empty marker).
void familyAfterCommand(FamilyRule rule, const std::optional<TerminalRow>& current, RunState& state);

}  // namespace veltran::shell
