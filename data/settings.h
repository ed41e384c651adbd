// Settings of the installation, kept in one INI file (by default
// $XDG_CONFIG_HOME/veltran/veltran.conf, or the file named by VELTRAN_CONFIG).
// Database location, user and password, the data folder, the fallback login
// and the terminal operations code live here; everything else is in the
// club database. The file is readable by its owner only, and secrets are
// never returned by describe().
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace veltran {

class Settings {
public:
    // Opens the settings file at `path`; an empty path means the default file.
    explicit Settings(QString path = {});

    static QString defaultPath();
    const QString& path() const { return path_; }

    // The folder that holds the club database, photographs and layouts.
    QString dataDir() const;
    // A file path, or a server location "host[/port]:path".
    QString databaseLocation() const;
    QString databaseUser() const;
    QString databasePassword() const;
    QString fallbackUser() const;
    QString fallbackPassword() const;
    bool operationsCodeSet() const;
    bool verifyOperationsCode(const QString& typed) const;

    // Values given on a command line for this run only; they are not saved.
    void overrideDataDir(const QString& dir) { dataDirOverride_ = dir; }
    void overrideDatabase(const QString& location) { databaseOverride_ = location; }

    // Keys understood by value()/setValue(), as typed on the command line.
    static QStringList keys();
    static bool isSecret(const QString& key);
    static bool isKnownKey(const QString& key);

    // The value of a key for display: secrets give "(ayarlı)" or "(ayarlı değil)".
    QString describe(const QString& key) const;
    // Stores a value; the operations code is stored hashed. Throws std::invalid_argument
    // with a Turkish message for an unknown key or an unusable value.
    void setValue(const QString& key, const QString& value);

private:
    QString raw(const QString& group, const QString& defaultValue = {}) const;
    QString path_;
    std::optional<QString> dataDirOverride_;
    std::optional<QString> databaseOverride_;
};

}  // namespace veltran
