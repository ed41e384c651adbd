/*
 * Signs an operator in and keeps the server name that decides where operators are looked up. A
 * login first reads that name from the local database and, if there is one, moves the main
 * connection to that server, then searches PERSONEL there, and tries the fallback pair from the
 * settings last. The outcome is returned to the caller and also left in the shared RunState, so
 * both must agree at each exit. Storing a server name changes only the local row; the connection
 * moves at the next connectToServerIfNamed().
 */
#include "shell/login.h"

#include <QSqlQuery>
#include <QStringEncoder>

#include "data/dberror.h"
#include "data/secret.h"
#include "data/sql.h"

namespace veltran::shell {

namespace {

// PERSONEL.KULLANICI and KOOPERATIF.REGISTER lengths.
constexpr qsizetype kUserLength = 60;
constexpr qsizetype kServerNameLength = 100;

// Whether the connection's character set can carry the text. A typed value
// outside it cannot equal any stored value, and the engine would refuse it.
bool fitsConnectionCharset(const QString& text) {
    QStringEncoder encoder("windows-1254");
    // Without a converter for this character set nothing can be checked, so the text passes.
    if (!encoder.isValid()) return true;
    // The error flag is set by the conversion itself, so encode() has to run before hasError() is
    // asked.
    const QByteArray encoded = encoder.encode(text);
    return !encoder.hasError();
}

// No club row, a null and a name of blanks alone all come back as an empty string, which
// connectToServerIfNamed() takes as no server named.
QString firstClubServerName(const QSqlDatabase& local) {
    return scalar(local, QStringLiteral("SELECT FIRST 1 REGISTER FROM KOOPERATIF ORDER BY BLGLKODU"))
        .toString()
        .trimmed();
}

}  // namespace

LoginService::LoginService(Database& database, const Settings& settings, RunState& state)
    : database_(database), settings_(settings), state_(state) {}

// The query selects a constant, so the value is valid exactly when a row exists, whatever the row
// holds.
bool LoginService::shouldPrefillFallback() const {
    return !scalar(database_.main(), QStringLiteral("SELECT FIRST 1 1 FROM PERSONEL")).isValid();
}

QString LoginService::fallbackUser() const { return settings_.fallbackUser(); }

QString LoginService::fallbackPassword() const { return settings_.fallbackPassword(); }

QString LoginService::serverName() const { return firstClubServerName(database_.local()); }

QString LoginService::saveServerName(const QString& name) {
    const QString value = name.trimmed();
    // Measured after trimming: 100 characters pass, 101 are refused.
    if (value.size() > kServerNameLength) {
        return QStringLiteral("Ana bilgisayarın adı en çok %1 karakter olabilir.").arg(kServerNameLength);
    }
    if (!fitsConnectionCharset(value)) {
        return QStringLiteral("Ana bilgisayarın adında kullanılamayan bir karakter var.");
    }
    const QSqlDatabase local = database_.local();
    // The same ordering as in firstClubServerName(), so the row updated is the row read back
    // later.
    const QVariant first =
        scalar(local, QStringLiteral("SELECT FIRST 1 BLGLKODU FROM KOOPERATIF ORDER BY BLGLKODU"));
    if (!first.isValid()) {
        return QStringLiteral("Önce bir spor kulübü kaydı açılmalıdır; ana bilgisayarın adı kulüp kaydında tutulur.");
    }
    // An empty name is written as a null string, which clears the server and leaves the main
    // connection where it is at the next login.
    exec(local, QStringLiteral("UPDATE KOOPERATIF SET REGISTER = ? WHERE BLGLKODU = ?"),
         {value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value), first});
    return {};
}

DatabaseLocation LoginService::serverLocation(const QString& serverName, const DatabaseLocation& local) {
    const DatabaseLocation full = DatabaseLocation::parse(serverName);
    // A full location keeps its own path; a bare host name takes the path of the local file.
    if (full.isRemote()) return full;
    return DatabaseLocation::onServer(serverName, local.path);
}

ServerConnection LoginService::connectToServerIfNamed() {
    const QString server = firstClubServerName(database_.local());
    if (server.isEmpty()) return {};
    const DatabaseLocation target = serverLocation(server, database_.localLocation());
    const DatabaseLocation& current = database_.mainLocation();
    // Already at the target: the open connection is kept. Host, port and path must all match,
    // since another file on the same server is another database.
    if (database_.isOpen() && current.host == target.host && current.port == target.port &&
        current.path == target.path) {
        return {true, true, {}};
    }
    try {
        // Only DbError becomes a result here; any other exception passes through to the caller of
        // login().
        database_.repointMain(target);
    } catch (const DbError&) {
        return {false, false, QString::fromUtf8(kServerUnreachableMessage)};
    }
    return {true, true, {}};
}

bool LoginService::findOperator(const QString& user, const QString& password) {
    // A name that cannot be stored in KULLANICI cannot match; the engine would refuse it as a parameter.
    if (user.size() > kUserLength || !fitsConnectionCharset(user)) return false;
    // Several rows may carry the same KULLANICI; the lowest SIRA whose password verifies wins.
    QSqlQuery query = exec(database_.main(),
                           QStringLiteral("SELECT SIRA, KULLANICI, AD, SOYAD, PAROLA FROM PERSONEL "
                                          "WHERE KULLANICI = ? ORDER BY SIRA"),
                           {user});
    while (query.next()) {
        const QString stored = query.value(4).toString();
        // A row with a null or empty PAROLA never matches, not even with an empty typed password.
        if (stored.isEmpty() || !verifySecret(password, stored)) continue;
        state_.operatorLogin = query.value(1).toString();
        state_.operatorName = query.value(2).toString() + QLatin1Char(' ') + query.value(3).toString();
        // A null SIRA gives an empty key; 7 gives "7".
        state_.operatorKey = query.value(0).isNull() ? QString() : QString::number(query.value(0).toLongLong());
        return true;
    }
    return false;
}

LoginResult LoginService::login(const QString& user, const QString& password) {
    // Set ahead of the checks, so each failing exit below has to take loginAccepted back.
    state_.loginAccepted = true;
    state_.operatorName = QStringLiteral("Admin");

    // Must come before findOperator(), which reads PERSONEL through the main connection.
    const ServerConnection server = connectToServerIfNamed();
    if (!server.ok) {
        state_.loginAccepted = false;
        return {LoginResult::Outcome::ServerUnreachable, server.message};
    }

    if (findOperator(user, password)) return {LoginResult::Outcome::Accepted, {}};

    const QString fallback = settings_.fallbackUser();
    // An empty fallback name switches this login off. Both comparisons are exact, including upper
    // and lower case.
    if (!fallback.isEmpty() && user == fallback && password == settings_.fallbackPassword()) {
        // There is no PERSONEL row behind this login, so the key and login name of an earlier
        // operator must not remain.
        state_.operatorLogin.clear();
        state_.operatorName = QStringLiteral("Admin");
        state_.operatorKey.clear();
        return {LoginResult::Outcome::Accepted, {}};
    }

    state_.loginAccepted = false;
    return {LoginResult::Outcome::Rejected, {}};
}

void LoginService::cancel() { state_.loginAccepted = false; }

}  // namespace veltran::shell
