/*
 * Holds the table of shell commands and the helpers that turn it into a menu bar and prepare
 * shared state for a command. buildTable() fills the table once; lookups and menus then hand out
 * references and pointers into it. A command's handover tells applyHandover() which RunState
 * fields to set for its screen. Its family rule drives familyBeforeCommand() and
 * familyAfterCommand(), which form a pair around the run of a command and should be given the same
 * rule.
 */
#include "shell/commands.h"

#include <stdexcept>

namespace veltran::shell {

namespace {

using R = FamilyRule;

// Menu captions are also the grouping keys of menuBar(), which compares them as text, so commands
// of one menu should share one constant.
const char kMembers[] = "Üye İşlemler";
const char kIncomeExpense[] = "Genel Gelir - Gider Girişi";
const char kInvoices[] = "Fatura İşlemleri";
const char kMessaging[] = "Sms-Mail Gönder";
const char kReports[] = "Raporlar {Dökümler}";
const char kDefinitions[] = "Tanımlar";
const char kTransfer[] = "Aktarım Modülü";
const char kTopLevel[] = "";

// Builds one table row. The defaults suit the commonest case: RuleA and a handover that sets
// nothing. Flags such as modeless or reloadCompanyAfter are not parameters; buildTable() sets them
// on the row after pushing it.
Command entry(CommandId id, const char* key, const char* menu, const char* caption, const char* screen,
              FamilyRule rule = R::RuleA, Handover handover = {}) {
    Command c{.id = id, .key = key};
    c.menu = QString::fromUtf8(menu);
    c.caption = QString::fromUtf8(caption);
    c.screenCaption = QString::fromUtf8(screen);
    c.family = rule;
    c.handover = std::move(handover);
    // A command without a screen caption becomes an Action; otherwise the default kind of Command
    // stays.
    if (c.screenCaption.isEmpty()) c.kind = CommandKind::Action;
    return c;
}

// Sets the screen mode and leaves the other handover fields unset, so applyHandover() does not
// touch them.
Handover mode(int screenMode) { return Handover{.screenMode = screenMode}; }

// For screens that need two values at once, such as 3 with "Geldi" and 4 with "Gelmedi" for the
// two daily lists.
Handover attendance(int screenMode, const char* attendanceMode) {
    return Handover{.screenMode = screenMode, .attendanceMode = QString::fromUtf8(attendanceMode)};
}

// The order of the rows is the order on the menu bar and inside each menu. Rows of one menu must
// stay together, because menuBar() groups neighbours only. Each t.back() line changes the row
// pushed just before it, so a new row must not be put between the two.
std::vector<Command> buildTable() {
    std::vector<Command> t;
    using I = CommandId;

    t.push_back(entry(I::MemberRegistration, "member-registration", kMembers, "Üye Kayıt İşlemi", "Üye Kayıt Ekranı", R::RuleB));
    t.back().modeless = true;
    t.back().refreshMemberStatusFirst = true;
    t.push_back(entry(I::Appointments, "appointments", kMembers, "Randevu Kayıt İşlemi", "Randevu Tanım İşlemi"));
    t.push_back(entry(I::Interviews, "interviews", kMembers, "Ön Görüşme İşlemi", "Üyelik Ön Görüşme İşlemi"));
    t.push_back(entry(I::Guests, "guests", kMembers, "Misafir Giriş İşlemi", "Misafir Takip İşlemi"));
    t.push_back(entry(I::Visitors, "visitors", kMembers, "Ziyaretçi Giriş İşlemi", "Ziyaretçi Giriş İşlemi"));
    t.push_back(entry(I::Firms, "firms", kMembers, "Firma Kayıt İşlemi", "Firma Kart Tanımı", R::None));

    // The two trailing blanks belong to the screen caption; code that compares captions has to
    // keep them. This row hands over a screen kind and a direction together.
    t.push_back(entry(I::ManualMovement, "manual-movement", kTopLevel, "Üye Hareket Giriş",
                      "Üye Giriş Çıkış İşlemleri  ", R::RuleA,
                      Handover{.screenKind = QStringLiteral("Üye Giriş Çıkış İşlemi"),
                               .direction = QStringLiteral("Çıkış")}));

    // Both general entry screens start with member key "0", which replaces a key left in RunState
    // by an earlier command.
    const Handover generalRows{.selectedMemberKey = QStringLiteral("0")};
    t.push_back(entry(I::GeneralIncome, "general-income", kIncomeExpense, "Genel Gelir Girişi", "Genel Gelirlerin Girişi", R::RuleA, generalRows));
    t.push_back(entry(I::GeneralExpense, "general-expense", kIncomeExpense, "Genel Gider Girişi", "Genel Gider Masraf Girişi", R::RuleA, generalRows));
    t.push_back(entry(I::IncomeList, "income-list", kIncomeExpense, "Genel Gelir Listesi", "Genel Gelir Raporları", R::RuleA, mode(1)));
    t.push_back(entry(I::ExpenseList, "expense-list", kIncomeExpense, "Genel Masraf Listesi", "Genel Gider Raporları", R::RuleA, mode(1)));
    t.push_back(entry(I::DebtPaidStatus, "debt-paid-status", kIncomeExpense, "Borç Ödenen Durum Ekranı", "Borç Ödenen Durum Ekranı"));
    t.push_back(entry(I::DebtPaidAccrual, "debt-paid-accrual", kIncomeExpense, "Borç Ödenen Tahakkuk Ekranı", "Borç Ödenen Tahakkuk Ekranı"));

    // Purchase and sales invoices open a screen with the same caption; the screen kind handed over
    // is what tells them apart.
    t.push_back(entry(I::PurchaseInvoice, "purchase-invoice", kInvoices, "Fatura Alış İşlemi", "Fatura İşlemi", R::RuleB,
                      Handover{.screenKind = QStringLiteral("Alış Faturası")}));
    t.push_back(entry(I::SalesInvoice, "sales-invoice", kInvoices, "Fatura Satış İşlemi", "Fatura İşlemi", R::RuleB,
                      Handover{.screenKind = QStringLiteral("Satış Faturası")}));

    // This screen is reachable by two commands, here and among the definitions. Each has its own
    // id and key, and the reconnect flag has to be set on both.
    t.push_back(entry(I::TerminalSettings, "terminal-settings", kTopLevel, "Cihaz Bağlantı Tanım", "Cihaz Bağlantı Ayarları"));
    t.back().reconnectTerminalsAfter = true;

    t.push_back(entry(I::SmsAccount, "sms-account", kMessaging, "Sms Hesap Tanım", "Sms Hesabı Tanımlama"));
    t.push_back(entry(I::MemberSms, "member-sms", kMessaging, "Üyelere Sms Gönderme İşlemi", "Toplu SMS Gönderme İşlemi"));
    t.push_back(entry(I::BulkSms, "bulk-sms", kMessaging, "Üyelere Toplu SMS Gönder", "Toplu Sms Atma İşlemi", R::RuleA, mode(3)));
    t.push_back(entry(I::ExpirySms, "expiry-sms", kMessaging, "Üyeliği Bitenlere SMS Gönder", "Üyelik Bitişi Yaklaşan Üyeler"));
    t.push_back(entry(I::BulkMail, "bulk-mail", kMessaging, "Üyelere E-Mail Gönder", "Toplu Mail Gönderme İşlemi", R::RuleA, mode(3)));

    // The next five lists share one screen caption and differ by mode: 6, 3, 4, 28 and 23. A
    // changed number here selects another report, so it must match what the report screen expects.
    t.push_back(entry(I::MemberList, "member-list", kReports, "Üyelerin Listesi", "Üye Raporları", R::RuleA, mode(6)));
    t.push_back(entry(I::MemberPhoneList, "member-phone-list", kReports, "Üye Telefon Listesi", "Üye Raporları", R::RuleA, mode(3)));
    t.push_back(entry(I::MemberAddressList, "member-address-list", kReports, "Üye Adres Listesi", "Üye Raporları", R::RuleA, mode(4)));
    t.push_back(entry(I::MemberBloodGroupList, "member-blood-group-list", kReports, "Üye Kan Grubu Listesi", "Üye Raporları", R::RuleA, mode(28)));
    t.push_back(entry(I::MemberFamilyList, "member-family-list", kReports, "Üye Aile Listesi", "Üye Raporları", R::RuleA, mode(23)));
    // The trailing blank is significant: it separates the caption of the screen for ending
    // memberships from "Üye Raporları".
    t.push_back(entry(I::ExpiredMembersList, "expired-members-list", kReports, "Üyeliği Bitenlerin Listesi", "Üye Raporları ", R::RuleA, mode(20)));
    // The caption equals that of the member lists although the screen for starting memberships is
    // a different one, so the caption alone does not identify a screen; the command id does. No
    // mode is handed over, and screenMode keeps its earlier value.
    t.push_back(entry(I::StartedMembersList, "started-members-list", kReports, "Üyeliği Başlayanların Listesi", "Üye Raporları"));
    t.push_back(entry(I::DailyCameList, "daily-came-list", kReports, "Günlük Gelen Üyelerin Listesi", "Üye Sorgula", R::RuleA, attendance(3, "Geldi")));
    t.push_back(entry(I::DailyNotCameList, "daily-not-came-list", kReports, "Günlük Gelmeyen Üyelerin Listesi", "Üye Sorgula", R::RuleA, attendance(4, "Gelmedi")));
    // With this rule the terminal family is not set to 0 beforehand, so the step after the command
    // still sees the earlier family.
    t.push_back(entry(I::AbsentBetweenDates, "absent-between-dates", kReports, "İki Tarih Arasında Gelemeyen Üyelerin Listesi", "Sorgulama Ekranı", R::RuleAAfterOnly));
    t.push_back(entry(I::AttendanceByType, "attendance-by-type", kReports, "Üyelik Tipi Bazında Üye Devam Listesi", "Üye Sorgula", R::RuleA, attendance(5, "")));
    t.push_back(entry(I::AttendanceByProgramme, "attendance-by-programme", kReports, "Program Adı Bazında Üye Devam Listesi", "Üye Sorgula", R::RuleA, attendance(4, "")));
    t.push_back(entry(I::BusinessLedger, "business-ledger", kReports, "İşletme Defteri Hazırla", "İşletme Defteri Hazırla"));
    t.push_back(entry(I::CashBook, "cash-book", kReports, "Gelir-Gider Defteri (Kasa Defteri)", "Gelir Gider Kasa Defteri", R::RuleA, mode(1)));
    // Debtors and debt status share the balance screen, with modes 3 and 2.
    t.push_back(entry(I::DebtorsList, "debtors-list", kReports, "Borcu Olan Üyelerin Listesi", "Tahakkuk Raporu", R::RuleA, mode(3)));
    t.push_back(entry(I::DebtPaidStatusList, "debt-paid-status-list", kReports, "Borç Ödenen Durum Listesi", "Tahakkuk Raporu", R::RuleA, mode(2)));
    // Listed in the menu without anything behind it.
    t.push_back(entry(I::MonthlyDebtPaidStatusList, "monthly-debt-paid-status-list", kReports, "Aylık Borç Ödenen Durum Listesi", "", R::None));
    // Set after entry(), so it replaces the kind chosen there. The Exit row at the end does the
    // same.
    t.back().kind = CommandKind::Unavailable;
    t.push_back(entry(I::PayersList, "payers-list", kReports, "Ödeyen Üyelerin Listesi", "Aidat Gelirler Raporu", R::RuleA, mode(1)));

    t.push_back(entry(I::CompanyDefinition, "company-definition", kDefinitions, "Kurum / Firma Tanımlama", "Veltran Kurum / Firma Tanımı"));
    // The None rule leaves the terminal family as it is both before and after the company is
    // chosen.
    t.push_back(entry(I::CompanySelection, "company-selection", kDefinitions, "Kurum / Firma Seçiniz..", "Kurum / Firma Seçimi ", R::None));
    t.back().reloadCompanyAfter = true;
    t.push_back(entry(I::Operators, "operators", kDefinitions, "Personel Tanımı", "Kullanıcı Kayıt Ekranı"));
    t.push_back(entry(I::ProgrammeTypes, "programme-types", kDefinitions, "Program Tür Tanımı", "Program Tanım"));
    t.push_back(entry(I::ExpenseGroups, "expense-groups", kDefinitions, "Gider Grup Tanım", "Gider Grup Tanım"));
    t.push_back(entry(I::IncomeGroups, "income-groups", kDefinitions, "Gelir Grup Tanım", "Gelir Grup Tanım"));
    t.push_back(entry(I::PaymentTypes, "payment-types", kDefinitions, "Ödeme Tür Tanımı", "Ödeme Tür Tanımları"));
    // Same screen as the earlier terminal settings command; the menu caption here ends in a blank.
    t.push_back(entry(I::TerminalSettingsFromDefinitions, "terminal-settings-definitions", kDefinitions, "Cihaz Bağlantı Ayarı ", "Cihaz Bağlantı Ayarları"));
    t.back().reconnectTerminalsAfter = true;
    t.push_back(entry(I::Accounts, "accounts", kDefinitions, "Hesap Tanım", "Hesap Tanım"));
    t.push_back(entry(I::SqlScreen, "sql-screen", kDefinitions, "SQL Ekranı", "SQL Ekranı"));
    // Backup has its own rule: the family is set to 0 first, as for RuleA, but afterBackupFamily()
    // decides the value afterwards.
    t.push_back(entry(I::Backup, "backup", kDefinitions, "Yedek Al", "", R::Backup));
    t.push_back(entry(I::RenumberKeys, "renumber-keys", kDefinitions, "İndex Düzelt", "", R::None));

    t.push_back(entry(I::TerminalToTerminals, "terminal-to-terminals", kTransfer, "Bir Cihazdan Diğer Cihazlara Veri Aktarım Modülü", "Cihazlara Veri Aktarma Modülü"));
    // RuleB rows take their family afterwards from the current terminal's marker alone, whatever
    // the command left in RunState.
    t.push_back(entry(I::CardNumbersToTerminal, "card-numbers-to-terminal", kTransfer, "Programdaki Kart Numaralarını Cihaza Aktar", "Bilg Kart Numaralarını Cihaza Aktar", R::RuleB));
    t.push_back(entry(I::SyncWithTerminal, "sync-with-terminal", kTransfer, "Programdaki Bilgileri Cihaz İle Eşitleme Modülü", "Bilgi Bilgilerini Cihazla Eşitleme Modülü", R::RuleB));
    t.push_back(entry(I::TerminalToProgram, "terminal-to-program", kTransfer, "Cihazdaki Bilgileri Programa Aktarma Modülü", "Cihazdaki Bilgileri Programa Aktarma Modülü", R::RuleB));
    t.push_back(entry(I::ImportSpreadsheet, "import-spreadsheet", kTransfer, "Excel deki Bilgileri Programa Aktar", "Data Alma Modülü", R::RuleB));
    t.push_back(entry(I::DeleteTerminalMember, "delete-terminal-member", kTransfer, "Cihazdaki Üye Bilgisini Sil", "Cihazdan Öğrenci Bilgi Sil", R::RuleB));
    t.push_back(entry(I::RemoveTerminalAdmin, "remove-terminal-admin", kTransfer, "Cihazdaki Yöneticiyi Kaldır", "Seçilen Cihazdan Yönetici Kaldır", R::RuleB));
    t.push_back(entry(I::ClearTerminal, "clear-terminal", kTransfer, "Cihazdaki Tüm Bilgileri Sil", "Seçilen Cihazdaki Tüm Bilgileri Sil", R::RuleB));
    // The one row with this rule: nothing is reset beforehand, and the step afterwards looks at
    // the whole terminal row, not just its marker.
    t.push_back(entry(I::RemovePassiveFromTerminals, "remove-passive-from-terminals", kTransfer, "Cihazdaki Pasif Üyeleri Sil", "Pasif Üyeleri Sil", R::PassiveRemoval));

    t.push_back(entry(I::Exit, "exit", kTopLevel, "  Çıkış", "", R::None));
    t.back().kind = CommandKind::Exit;
    return t;
}

}  // namespace

const std::vector<Command>& commands() {
    // Built on the first call and never changed afterwards, so pointers and references into the
    // table stay valid until the program ends.
    static const std::vector<Command> table = buildTable();
    return table;
}

// For ids known to be in the table. An id without a row throws std::out_of_range, so a new
// CommandId needs a row in buildTable() before it is looked up.
const Command& command(CommandId id) {
    for (const Command& c : commands()) {
        if (c.id == id) return c;
    }
    throw std::out_of_range("unknown command id");
}

// For keys that may be unknown: the match is exact and case-sensitive, and a miss gives null,
// which the caller has to check.
const Command* findCommand(const QString& key) {
    for (const Command& c : commands()) {
        if (key == QLatin1String(c.key)) return &c;
    }
    return nullptr;
}

// Walks the table once and compares each row with the last entry only. The six rows of "Üye
// İşlemler" thus become one menu with six commands, while a row of that menu placed further down
// would open a second menu of the same name. The entries point into the static table and own no
// commands.
std::vector<MenuEntry> menuBar() {
    std::vector<MenuEntry> entries;
    for (const Command& c : commands()) {
        if (c.menu.isEmpty()) {
            // A command without a menu stands on the bar by itself, under its own caption, and
            // ends the menu before it.
            entries.push_back({c.caption, false, {&c}});
        } else if (!entries.empty() && entries.back().isMenu && entries.back().caption == c.menu) {
            entries.back().commands.push_back(&c);
        } else {
            entries.push_back({c.menu, true, {&c}});
        }
    }
    return entries;
}

// Copies just the fields that are set. A command with mode(3) changes screenMode to 3 and leaves,
// for example, selectedMemberKey as the previous command left it; a field that must be reset needs
// an explicit value in the handover.
void applyHandover(const Handover& handover, RunState& state) {
    if (handover.screenMode) state.screenMode = *handover.screenMode;
    if (handover.selectedMemberKey) state.selectedMemberKey = *handover.selectedMemberKey;
    if (handover.screenKind) state.screenKind = *handover.screenKind;
    if (handover.direction) state.direction = *handover.direction;
    if (handover.attendanceMode) state.attendanceMode = *handover.attendanceMode;
}

// First half of the family handling. The switch lists each rule without a default, so a new rule
// should be added here and in familyAfterCommand().
void familyBeforeCommand(FamilyRule rule, RunState& state) {
    switch (rule) {
        case FamilyRule::RuleA:
        case FamilyRule::RuleB:
        case FamilyRule::Backup:
            state.terminalFamily = 0;
            break;
        case FamilyRule::None:
        case FamilyRule::RuleAAfterOnly:
        case FamilyRule::PassiveRemoval:
            break;
    }
}

void familyAfterCommand(FamilyRule rule, const std::optional<TerminalRow>& current, RunState& state) {
    // Without a current terminal a default row is used, so the rules below need no check of their
    // own.
    const TerminalRow row = current.value_or(TerminalRow{});
    switch (rule) {
        case FamilyRule::None:
            break;
        case FamilyRule::RuleA:
        case FamilyRule::RuleAAfterOnly:
            // Under RuleA the family passed in is 0 unless the command changed it, because of the
            // reset beforehand; under RuleAAfterOnly it can be the one from before the command.
            state.terminalFamily = openerFamily(row.marker, state.terminalFamily);
            break;
        case FamilyRule::RuleB:
            state.terminalFamily = timerFamily(row.marker);
            break;
        case FamilyRule::Backup:
            state.terminalFamily = afterBackupFamily(row.marker, state.terminalFamily);
            break;
        case FamilyRule::PassiveRemoval:
            state.terminalFamily = afterPassiveRemovalFamily(row, state.terminalFamily);
            break;
    }
}

}  // namespace veltran::shell
