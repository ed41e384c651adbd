/*
 * Connects the main window's commands to the screens of the subsystems by registering a factory
 * for each command. registerScreens() is called once by main() before the window is shown; the
 * factories build their dialogs later, when a screen is asked for. They fetch
 * parts.database.main() at that moment, because the login may have moved the connection. Each
 * factory carries its own copy of AppParts, whose references point to the objects main() created,
 * so those objects must outlive the use of the screens. Report screens go through one shared set
 * of parts, and the member screen gets a further table of links to other screens.
 */
#include "app/veltran/screens.h"

#include <memory>

#include "access/passplan.h"
#include "access/screens/passplanscreen.h"
#include "data/database.h"
#include "data/screens/sqlscreen.h"
#include "data/settings.h"
#include "fees/screens/debtscreen.h"
#include "fees/screens/paymentscreen.h"
#include "fees/screens/statementscreen.h"
#include "members/screens/definitionscreen.h"
#include "members/screens/familyscreen.h"
#include "members/screens/memberscreen.h"
#include "members/screens/searchscreen.h"
#include "reports/screens/reportscreens.h"
#include "shell/screens/companyscreen.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/operatorscreen.h"

namespace veltran::app {

using shell::CommandId;

namespace {

// What the report screens use, taken when a screen opens: the connection may
// have moved to the server at the login.
reports::ReportScreenParts reportParts(const AppParts& parts) {
    reports::ReportScreenParts result{parts.database.main(), reports::LayoutStore(parts.settings.dataDir()),
                                      parts.state, parts.dialogs, parts.clock};
    // The search runs on the same connection as the report, so both see the same database after a
    // move to the server.
    result.memberSearch = members::memberSearchForReports(parts.database.main(), parts.dialogs);
    return result;
}

using ReportScreenFactory = reports::QueryScreen* (*)(const reports::ReportScreenParts&, QWidget*);

// Several commands share a factory here, for example the five member lists, and differ only in the
// mode their command carries. A new report needs one more row.
void registerReportScreens(shell::MainWindow& window, const AppParts& parts) {
    // "Raporlar {Dökümler}": the command hands its report mode over in screenMode.
    const std::pair<CommandId, ReportScreenFactory> screens[] = {
        {CommandId::MemberList, reports::createMemberReportScreen},
        {CommandId::MemberPhoneList, reports::createMemberReportScreen},
        {CommandId::MemberAddressList, reports::createMemberReportScreen},
        {CommandId::MemberBloodGroupList, reports::createMemberReportScreen},
        {CommandId::MemberFamilyList, reports::createMemberReportScreen},
        {CommandId::ExpiredMembersList, reports::createMembershipEndsScreen},
        {CommandId::StartedMembersList, reports::createMembershipStartsScreen},
        {CommandId::PayersList, reports::createPaymentReportScreen},
        {CommandId::DebtorsList, reports::createBalanceReportScreen},
        {CommandId::DebtPaidStatusList, reports::createBalanceReportScreen},
    };
    for (const auto& [id, create] : screens) {
        // The function pointer is captured by value because the table is local and gone by the
        // time the command is used. The return type is spelled out since the factory returns a
        // QueryScreen pointer, not a QDialog pointer.
        window.registerScreen(id, [parts, create](QWidget* parent) -> QDialog* {
            return create(reportParts(parts), parent);
        });
    }
}

// "Üye Kayıt İşlemi" (modeless; the main window refreshes DURUS first). The
// member screen's links to other subsystems' screens: a link that is not
// set here leaves its command disabled.
void registerMemberScreen(shell::MainWindow& window, const AppParts& parts) {
    using members::MemberLink;
    // Shared ownership keeps the table alive after this function returns: the factory registered
    // at the end holds it, and copies of that factory refer to the same links.
    auto links = std::make_shared<members::MemberLinks>();
    links->screens[MemberLink::MovementReport] = [parts](QWidget* parent) -> QDialog* {
        return reports::createMovementReportScreen(reportParts(parts), parent);
    };
    // Reuses the report parts, so the family screen comes with the same layout store and member
    // search as the reports.
    links->screens[MemberLink::Family] = [parts](QWidget* parent) {
        return members::createFamilyScreen(reportParts(parts), parent);
    };
    const std::pair<MemberLink, members::DefinitionKind> definitions[] = {
        {MemberLink::Programmes, members::DefinitionKind::Programmes},
        {MemberLink::MembershipTypes, members::DefinitionKind::MembershipTypes},
        {MemberLink::GroupTypes, members::DefinitionKind::GroupTypes},
    };
    // These links open the same definition screen as the commands in registerDefinitionScreens();
    // the kind alone decides which definitions it shows. link and kind are copied out of the local
    // table, as above.
    for (const auto& [link, kind] : definitions) {
        links->screens[link] = [parts, kind](QWidget* parent) {
            return members::createDefinitionScreen(parts.database.main(), kind, parts.dialogs, parent);
        };
    }
    links->screens[MemberLink::Payments] = [parts](QWidget* parent) {
        return fees::createPaymentScreen({parts.database.main(), parts.state, parts.dialogs, parts.clock}, parent);
    };
    // The layout store is made anew from the data directory at each opening, as in reportParts(),
    // so no store is shared between open screens.
    links->screens[MemberLink::Debts] = [parts](QWidget* parent) {
        return fees::createDebtScreen({parts.database.main(), parts.state, parts.dialogs, parts.clock},
                                      {reports::LayoutStore(parts.settings.dataDir())}, parent);
    };
    // "Muhasebe Tahakkuk İşlemi (Gecikme Faiz Hesabı)"; "Sms Gönder" stays off until the single-SMS screen exists.
    links->screens[MemberLink::Accrual] = [parts](QWidget* parent) {
        return fees::createStatementScreen({parts.database.main(), parts.state, parts.dialogs, parts.clock,
                                            reports::LayoutStore(parts.settings.dataDir()), parts.mail},
                                           parent);
    };
    links->screens[MemberLink::PassPlans] = [parts](QWidget* parent) {
        return access::createPassPlanScreen(parts.database.main(), parts.dialogs, parent);
    };
    links->memberSearch = [parts](QWidget* parent) {
        return members::chooseMember(parts.database.main(), parts.dialogs, parent);
    };
    // A plain function, not a screen factory: it supplies the member screen with pass plan values.
    links->passPlan = access::passPlanMemberValues;
    // Passes on the callback from main(), which reaches the turnstile's poll scheduler. This keeps
    // the member subsystem free of any dependency on the turnstile code.
    links->screenOpened = parts.memberScreenOpened;
    // Unlike most links, the member screen receives the Database object itself, not one connection
    // taken from it. The links are complete by now and are handed over by reference at each
    // opening.
    window.registerScreen(CommandId::MemberRegistration, [parts, links](QWidget* parent) {
        return members::createMemberScreen(parts.database, parts.settings, parts.state, parts.dialogs, parts.clock,
                                           *links, parent);
    });
}

// "Tanımlar": the reference definitions of the command table.
void registerDefinitionScreens(shell::MainWindow& window, const AppParts& parts) {
    // One row per command; the factory is the same for them all and only the kind differs.
    // Programmes can be reached both from here and from the member screen.
    const std::pair<CommandId, members::DefinitionKind> definitions[] = {
        {CommandId::ProgrammeTypes, members::DefinitionKind::Programmes},
        {CommandId::ExpenseGroups, members::DefinitionKind::ExpenseGroups},
        {CommandId::IncomeGroups, members::DefinitionKind::IncomeGroups},
        {CommandId::PaymentTypes, members::DefinitionKind::PaymentTypes},
        {CommandId::Accounts, members::DefinitionKind::Accounts},
    };
    for (const auto& [id, kind] : definitions) {
        window.registerScreen(id, [parts, kind](QWidget* parent) {
            return members::createDefinitionScreen(parts.database.main(), kind, parts.dialogs, parent);
        });
    }
}

}  // namespace

// main() passes parts as a temporary, so the factories must capture it by value; a captured
// reference would dangle as soon as this call returned.
void registerScreens(shell::MainWindow& window, const AppParts& parts) {
    // "Tanımlar" → "SQL Ekranı"
    window.registerScreen(CommandId::SqlScreen, [parts](QWidget* parent) {
        return new screens::SqlScreen(parts.database.main(), parts.dialogs, parent);
    });
    // "Tanımlar" → "Kurum / Firma Tanımlama"
    window.registerScreen(CommandId::CompanyDefinition, [parts](QWidget* parent) {
        // The company and operator screens take the Database and the settings, while the SQL
        // screen above works on the one connection that is current when it opens.
        return shell::createCompanyScreen(parts.database, parts.settings, parts.state, parts.dialogs, parent);
    });
    // "Tanımlar" → "Personel Tanımı"
    window.registerScreen(CommandId::Operators, [parts](QWidget* parent) {
        return shell::createOperatorScreen(parts.database, parts.settings, parts.state, parts.dialogs, parent);
    });
    registerReportScreens(window, parts);
    registerMemberScreen(window, parts);
    registerDefinitionScreens(window, parts);
}

}  // namespace veltran::app
