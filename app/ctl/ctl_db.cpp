/*
 * Creates, upgrades or checks the database that the settings point to. Each action opens its own
 * connection with the credentials from the settings and lets it go at the end of its block. A
 * DbError from any action is printed and gives 1, an unknown action gives the usage text and 2.
 */
#include "app/ctl/ctl_internal.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/schema/ddl.h"
#include "data/schema/inspect.h"
#include "data/schema/upgrade.h"

namespace veltran::ctl {

namespace {

Credentials credentialsOf(const Settings& settings) {
    return Credentials{settings.databaseUser(), settings.databasePassword()};
}

}  // namespace

int runDb(const Arguments& args, Settings& settings, Io io) {
    const QString action = args.words.value(1);
    const DatabaseLocation location = DatabaseLocation::parse(settings.databaseLocation());
    try {
        if (action == QLatin1String("create")) {
            schema::createDatabase(location, credentialsOf(settings));
            // Opening the new database in the ordinary way means success is reported only after a
            // connection to it has worked.
            Database db;
            db.open(location, credentialsOf(settings));
            io.out << "Veritabanı oluşturuldu: " << location.connectString() << "\n";
            return 0;
        }
        if (action == QLatin1String("upgrade")) {
            Database db;
            db.open(location, credentialsOf(settings));
            // Each message is flushed as it arrives, so progress shows during a long upgrade even
            // when the output is piped.
            schema::runUpgrade(db.main(), [&](const QString& message) {
                io.out << message << "\n";
                io.out.flush();
            });
            io.out << "Güncelleme tamamlandı.\n";
            return 0;
        }
        if (action == QLatin1String("check")) {
            Database db;
            db.open(location, credentialsOf(settings));
            const QStringList missing = schema::missingFromLayout(db.main());
            for (const QString& line : missing) io.out << line << "\n";
            // Gaps give 1, so a script can test the layout by exit code alone; the list itself
            // goes to out, not err.
            if (!missing.isEmpty()) {
                io.out << missing.size() << " eksik bulundu.\n";
                return 1;
            }
            io.out << "Veritabanı düzeni tam.\n";
            return 0;
        }
    } catch (const DbError& error) {
        io.err << error.message() << "\n";
        return 1;
    }
    io.err << "Kullanım: veltranctl db create|upgrade|check [--database KONUM]\n";
    return 2;
}

}  // namespace veltran::ctl
