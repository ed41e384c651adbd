#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include "data/database.h"
#include "data/dberror.h"
#include "data/schema/ddl.h"
#include "data/settings.h"

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltran"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltran Üye Takip Programı"));

    veltran::Settings settings;
    const veltran::DatabaseLocation location =
        veltran::DatabaseLocation::parse(settings.databaseLocation());
    const veltran::Credentials credentials{settings.databaseUser(), settings.databasePassword()};
    veltran::Database database;
    try {
        if (!location.isRemote() && !QFileInfo::exists(location.path))
            veltran::schema::createDatabase(location, credentials);
        database.open(location, credentials);
    } catch (const veltran::DbError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Veltran"), error.message());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VELTRAN ÜYE TAKİP PROGRAMI"));
    auto* label = new QLabel(QStringLiteral("Veritabanı: %1").arg(location.connectString()));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();
    return QApplication::exec();
}
