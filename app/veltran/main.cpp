// The desktop program: creates the parts of the run (settings, database,
// run state, dialogs, clock), asks for the club's name at the very first
// start, and shows the main window, whose start-up runs the login.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/veltran/screens.h"
#include "app/veltran/turnstile.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/mail.h"
#include "data/runstate.h"
#include "data/schema/ddl.h"
#include "data/settings.h"
#include "shell/companies.h"
#include "shell/screens/firstclub.h"
#include "shell/screens/mainwindow.h"
#include "ui/qtdialogs.h"

namespace {

const QString kApplicationTitle = QStringLiteral("Veltran Üye Takip Programı");

// Opens the club database; an embedded file that does not exist yet is created
// with the whole layout first. Throws DbError.
void openDatabase(veltran::Database& database, const veltran::Settings& settings) {
    const veltran::DatabaseLocation location = veltran::DatabaseLocation::parse(settings.databaseLocation());
    const veltran::Credentials credentials{settings.databaseUser(), settings.databasePassword()};
    QDir().mkpath(settings.dataDir());
    if (!location.isRemote() && !QFileInfo::exists(location.path)) {
        QDir().mkpath(QFileInfo(location.path).absolutePath());
        veltran::schema::createDatabase(location, credentials);
    }
    database.open(location, credentials);
}

}  // namespace

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltran"));
    // The program's title is not given to Qt as the application display name:
    // Qt would append it to every window caption ("Kulüp Tanımı — Veltran Üye
    // Takip Programı"), and the captions are shown exactly as they are set.

    veltran::ui::QtDialogs dialogs;
    veltran::Settings settings;
    veltran::Database database;
    veltran::RunState state;
    veltran::SystemClock clock;
    veltran::XdgEmailClient mail;
    try {
        openDatabase(database, settings);
        veltran::shell::CompanyService companies(database, settings, state);
        if (!veltran::shell::ensureFirstClub(companies, dialogs)) return 0;
    } catch (const veltran::DbError& error) {
        dialogs.error(error.message(), kApplicationTitle);
        return 1;
    }

    veltran::shell::MainWindow window(database, settings, state, dialogs, clock);
    dialogs.setParent(&window);
    veltran::app::WorkstationTurnstile turnstile(database, settings, state, dialogs, clock);
    turnstile.install(window);
    veltran::app::registerScreens(window, {database, settings, state, dialogs, clock, mail,
                                           [&turnstile] { turnstile.memberScreenOpened(); }});
    QObject::connect(&window, &veltran::shell::MainWindow::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
