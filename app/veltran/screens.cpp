#include "app/veltran/screens.h"

#include "data/database.h"
#include "data/screens/sqlscreen.h"
#include "shell/screens/companyscreen.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/operatorscreen.h"

namespace veltran::app {

using shell::CommandId;

void registerScreens(shell::MainWindow& window, const AppParts& parts) {
    // "Tanımlar" → "SQL Ekranı"
    window.registerScreen(CommandId::SqlScreen, [parts](QWidget* parent) {
        return new screens::SqlScreen(parts.database.main(), parts.dialogs, parent);
    });
    // "Tanımlar" → "Kurum / Firma Tanımlama"
    window.registerScreen(CommandId::CompanyDefinition, [parts](QWidget* parent) {
        return shell::createCompanyScreen(parts.database, parts.settings, parts.state, parts.dialogs, parent);
    });
    // "Tanımlar" → "Personel Tanımı"
    window.registerScreen(CommandId::Operators, [parts](QWidget* parent) {
        return shell::createOperatorScreen(parts.database, parts.settings, parts.state, parts.dialogs, parent);
    });
}

}  // namespace veltran::app
