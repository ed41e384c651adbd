// A club database for one member test, the installation settings beside it
// (data folder = the database's folder), a run state, a fixed clock and
// scripted dialogs; helpers that put members and movements into it.
#pragma once

#include <QDate>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "data/clock.h"
#include "data/runstate.h"
#include "data/settings.h"
#include "data/sql.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"

namespace veltran::test {

struct MemberFixture {
    TestDatabase db;
    Settings settings{db.folder() + "/veltran.conf"};
    RunState state;
    FixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    ScriptedDialogs dialogs;

    MemberFixture() {
        settings.overrideDataDir(db.folder());
        state.companyKey = QStringLiteral("1");
    }

    QString dataDir() const { return db.folder(); }
    QString photoFolder() const { return QDir(db.folder()).filePath(QStringLiteral("FOTOGRAFLAR")); }

    // Inserts a KART row with SIRA `key` and the given columns.
    void addMember(int key, const QVariantMap& values) const {
        QStringList columns{QStringLiteral("SIRA")};
        QStringList marks{QStringLiteral("?")};
        QVariantList binds{key};
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            binds << it.value();
        }
        exec(db.main(),
             QStringLiteral("INSERT INTO KART (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             binds);
    }

    // A member with a name and validity dates.
    void addMember(int key, const QString& first, const QString& last, const QString& status,
                   const QVariantMap& more = {}) const {
        QVariantMap values{{QStringLiteral("ADI"), first},
                           {QStringLiteral("SOYADI"), last},
                           {QStringLiteral("CARIKODU"), key},
                           {QStringLiteral("DURUS"), status},
                           {QStringLiteral("KAYIT_TARIHI"), QDate(2026, 1, 1)},
                           {QStringLiteral("IPTALTARIHI"), QDate(2026, 12, 31)}};
        for (auto it = more.cbegin(); it != more.cend(); ++it) values.insert(it.key(), it.value());
        addMember(key, values);
    }

    // A movement-log row of the member.
    void addMovement(int key, int member, const QDate& day, const QString& type = QStringLiteral("Giriş"),
                     const QString& verdict = QStringLiteral("Giriş Onaylandı Teşekkürler")) const {
        exec(db.main(),
             QStringLiteral("INSERT INTO ISLEM (SIRAKOD, ILGILIKISIKOD, TARIH, ISLEMTIPI, ACIKLAMA, GELISSAAT) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {key, QString::number(member), day, type, verdict, QTime(8, 30)});
    }

    QVariant column(int key, const QString& name) const {
        return scalar(db.main(), QStringLiteral("SELECT %1 FROM KART WHERE SIRA = ?").arg(name), {key});
    }

    // A small picture in a file.
    QString writePicture(const QString& name, const QColor& color = QColor(30, 90, 200), const char* format = "PNG") const {
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(db.folder()).filePath(name);
        image.save(path, format);
        return path;
    }
};

// Points SANE at a private configuration that enables only its "test"
// backend (Debian's dll.conf leaves it commented out).
inline void useSaneTestBackend(const QTemporaryDir& dir) {
    QFile conf(QDir(dir.path()).filePath(QStringLiteral("dll.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write("test\n");
    conf.close();
    qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
}

}  // namespace veltran::test
