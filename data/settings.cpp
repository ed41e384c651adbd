/*
 * Reads and writes an INI file by key, opening it anew for each access instead of caching values.
 * kKeys ties a command-line name to its INI entry and secrecy flag for describe(), setValue() and
 * the key queries, while the getters name their entry directly. Where an override exists it comes
 * before the file, and the file before the built-in default. The operations code stands apart: it
 * is hashed on writing and can be checked but not read back.
 */
#include "data/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "data/secret.h"

namespace veltran {

namespace {

struct KeyInfo {
    const char* name;     // command-line key
    const char* setting;  // INI key
    bool secret;
};

// The built-in defaults of the database password and of the fallback login;
// both can be changed in the settings file.
constexpr char kDefaultDatabasePassword[] = "masterkey";
constexpr char kDefaultFallbackLogin[] = "VELT";

// The order here is the order keys() returns. INI names are repeated in the getters and must
// match, or setValue() would write an entry that the getter does not read.
const KeyInfo kKeys[] = {
    {"data-dir", "paths/dataDir", false},
    {"database", "database/location", false},
    {"database-user", "database/user", false},
    {"database-password", "database/password", true},
    {"fallback-user", "login/fallbackUser", false},
    {"fallback-password", "login/fallbackPassword", true},
    {"operations-code", "terminals/operationsCode", true},
};

const KeyInfo* findKey(const QString& key) {
    for (const KeyInfo& info : kKeys) {
        if (key == QLatin1String(info.name)) return &info;
    }
    return nullptr;
}

void restrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

Settings::Settings(QString path) : path_(path.isEmpty() ? defaultPath() : std::move(path)) {}

QString Settings::defaultPath() {
    const QString fromEnv = qEnvironmentVariable("VELTRAN_CONFIG");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/veltran/veltran.conf");
}

QString Settings::raw(const QString& key, const QString& defaultValue) const {
    QSettings file(path_, QSettings::IniFormat);
    // An empty entry counts as missing, so clearing a value brings its default back.
    const QString value = file.value(key).toString();
    return value.isEmpty() ? defaultValue : value;
}

QString Settings::dataDir() const {
    // An override wins even when it is an empty string, because only its presence is tested.
    if (dataDirOverride_) return *dataDirOverride_;
    return raw(QStringLiteral("paths/dataDir"),
               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Zentira"));
}

QString Settings::databaseLocation() const {
    if (databaseOverride_) return *databaseOverride_;
    // The default follows dataDir(): with overrideDataDir("/srv/club") and no stored location it
    // is /srv/club/MAVIKO.GDB.
    return raw(QStringLiteral("database/location"), dataDir() + QStringLiteral("/MAVIKO.GDB"));
}

QString Settings::databaseUser() const {
    return raw(QStringLiteral("database/user"), QStringLiteral("SYSDBA"));
}

QString Settings::databasePassword() const {
    return raw(QStringLiteral("database/password"), QLatin1String(kDefaultDatabasePassword));
}

QString Settings::fallbackUser() const {
    return raw(QStringLiteral("login/fallbackUser"), QLatin1String(kDefaultFallbackLogin));
}

QString Settings::fallbackPassword() const {
    return raw(QStringLiteral("login/fallbackPassword"), QLatin1String(kDefaultFallbackLogin));
}

bool Settings::operationsCodeSet() const {
    return !raw(QStringLiteral("terminals/operationsCode")).isEmpty();
}

bool Settings::verifyOperationsCode(const QString& typed) const {
    const QString stored = raw(QStringLiteral("terminals/operationsCode"));
    // Must come before verifySecret(), which compares an unmarked value as clear text and would
    // accept empty input against an empty entry.
    if (stored.isEmpty()) return false;
    return verifySecret(typed, stored);
}

QStringList Settings::keys() {
    QStringList names;
    for (const KeyInfo& info : kKeys) names << QLatin1String(info.name);
    return names;
}

bool Settings::isSecret(const QString& key) {
    const KeyInfo* info = findKey(key);
    return info && info->secret;
}

bool Settings::isKnownKey(const QString& key) { return findKey(key) != nullptr; }

QString Settings::describe(const QString& key) const {
    const KeyInfo* info = findKey(key);
    if (!info) throw std::invalid_argument(QStringLiteral("Bilinmeyen ayar: %1").arg(key).toStdString());
    if (info->secret) {
        // raw() gets no default here, so a password still on its built-in default reads "(ayarlı
        // değil)".
        const bool set = key == QLatin1String("operations-code")
                             ? operationsCodeSet()
                             : !raw(QLatin1String(info->setting)).isEmpty();
        return set ? QStringLiteral("(ayarlı)") : QStringLiteral("(ayarlı değil)");
    }
    if (key == QLatin1String("data-dir")) return dataDir();
    if (key == QLatin1String("database")) return databaseLocation();
    if (key == QLatin1String("database-user")) return databaseUser();
    if (key == QLatin1String("fallback-user")) return fallbackUser();
    // Reached only by a non-secret key added to kKeys without a line above; it then shows the
    // stored text, with no default.
    return raw(QLatin1String(info->setting));
}

void Settings::setValue(const QString& key, const QString& value) {
    const KeyInfo* info = findKey(key);
    if (!info) throw std::invalid_argument(QStringLiteral("Bilinmeyen ayar: %1").arg(key).toStdString());
    QString stored = value;
    // An empty value skips the digit check and the hashing, and so removes the stored code further
    // down.
    if (key == QLatin1String("operations-code") && !value.isEmpty()) {
        // Exactly eight ASCII digits: 00000042 passes, 1234567 does not.
        static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
        if (!eightDigits.match(value).hasMatch()) {
            throw std::invalid_argument(
                QStringLiteral("Cihaz işlem şifresi 8 haneli bir sayı olmalıdır.").toStdString());
        }
        stored = hashSecret(value);
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    {
        QSettings file(path_, QSettings::IniFormat);
        if (stored.isEmpty()) {
            file.remove(QLatin1String(info->setting));
        } else {
            file.setValue(QLatin1String(info->setting), stored);
        }
        // Writes at once so that status() can report a failure; left to the destructor, the error
        // would go unnoticed.
        file.sync();
        if (file.status() != QSettings::NoError) {
            throw std::invalid_argument(
                QStringLiteral("Ayar dosyası yazılamadı: %1").arg(path_).toStdString());
        }
    }
    // Comes after the block so that the QSettings object, whose destructor may write, is gone
    // before the permissions are set.
    restrictToOwner(path_);
}

}  // namespace veltran
