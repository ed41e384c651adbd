// The login: the operator check against PERSONEL, the fallback login of the
// installation, and the move of the main connection to the server that the
// local club row names. The login window only shows boxes and calls this.
#pragma once

#include <QString>

#include "data/database.h"
#include "data/runstate.h"
#include "data/settings.h"

namespace veltran::shell {

// Shown when the server named in the local club row cannot be reached; the program then ends.
inline constexpr char kServerUnreachableMessage[] =
    "Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client Makinanın IP Numaranızı Kontrol "
    "Ediniz!!!";

struct ServerConnection {
    bool ok = true;
    bool repointed = false;   // the main connection now reaches the named server
    QString message;          // kServerUnreachableMessage when !ok
};

struct LoginResult {
    enum class Outcome {
        Accepted,           // go on to the club selection
        Rejected,           // the window closes without a message; the program ends
        ServerUnreachable,  // show `message`; the program ends
    };
    Outcome outcome = Outcome::Rejected;
    QString message;

    bool accepted() const { return outcome == Outcome::Accepted; }
};

class LoginService {
public:
    LoginService(Database& database, const Settings& settings, RunState& state);

    // PERSONEL has no row: the window opens with the fallback login filled in.
    bool shouldPrefillFallback() const;
    QString fallbackUser() const;
    QString fallbackPassword() const;

    // The server name (REGISTER of the first club row of the local file), for the
    // "Ana Makina Bağlantısı" screen.
    QString serverName() const;
    // Stores the typed server name in that row. Returns a Turkish message when it
    // cannot be stored (no club row yet, too long), empty on success.
    QString saveServerName(const QString& name);

    // When the local club row names a server, re-points the main connection to it.
    // The name is a host name or address (optionally "host/port"), and the club
    // database then lies at the same path on that machine as the local file here;
    // or a full location "host[/port]:path".
    ServerConnection connectToServerIfNamed();

    // "Tamam": the whole login in its order. Sets loginAccepted and the operator values.
    LoginResult login(const QString& user, const QString& password);

    // "Vazgeç".
    void cancel();

    // The location the main connection moves to for a server name; `local` is the local file.
    static DatabaseLocation serverLocation(const QString& serverName, const DatabaseLocation& local);

private:
    bool findOperator(const QString& user, const QString& password);

    Database& database_;
    const Settings& settings_;
    RunState& state_;
};

}  // namespace veltran::shell
