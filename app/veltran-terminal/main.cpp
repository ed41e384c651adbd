// veltran-terminal: emulates ZK-family and SMACKBIO-family terminals for the
// club's trials and for tests, and talks to a running one.
//
//   veltran-terminal serve --family zk|smackbio [--address A] [--port N] [--name TEXT] [--machine N]
//   veltran-terminal present [--address A] [--port N] --user NUMBER [--inout 0|1] [--verify V]
//   veltran-terminal signals [--address A] [--port N]
//   veltran-terminal users [--address A] [--port N]
#include <QCoreApplication>
#include <QHostAddress>
#include <QMap>
#include <QTextStream>
#include <cstdio>
#include <optional>

#include "access/terminal/protocol.h"
#include "access/terminal/server.h"
#include "access/terminal/terminalstate.h"
#include "data/clock.h"

using namespace veltran;
using namespace veltran::access::terminal;

namespace {

// Process exit codes: kUsage for a command line that cannot be accepted, kFailed for a terminal
// that could not listen, be reached or grant the request.
constexpr int kUsage = 2, kFailed = 1;

const char* const kHelp =
    "Kullanım:\n"
    "  veltran-terminal serve --family zk|smackbio [--address 127.0.0.1] [--port N] [--name METİN] [--machine N]\n"
    "  veltran-terminal present [--address A] [--port N] --user NUMARA [--inout 0|1] [--verify V]\n"
    "  veltran-terminal signals [--address A] [--port N]\n"
    "  veltran-terminal users [--address A] [--port N]\n"
    "Varsayılan adres 127.0.0.1; varsayılan kapı zk için 4370, smackbio için 5005\n"
    "(present/signals/users --family ile aynı varsayılanı seçer, yoksa 4370).\n";

// One buffered stream for the whole run. Whoever writes to it must flush, as serve() does with
// Qt::endl and the list functions with flush().
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Hands the code back so that a caller can report and return in one statement. The local stream is
// flushed when it goes out of scope.
int fail(const QString& message, int code) {
    QTextStream err(stderr);
    err << message << '\n';
    return code;
}

struct Options {
    QString command;
    QMap<QString, QString> values;
    // Empty when parsing succeeded; main() tests it before it runs the command.
    QString error;
};

// Expects the command at index 1 and then pairs of "--key value". Stops at the first problem,
// leaving the pairs read so far in values.
Options parse(const QStringList& args, const QStringList& known) {
    Options o;
    o.command = args.value(1);
    for (qsizetype i = 2; i < args.size(); ++i) {
        QString key = args[i];
        if (!key.startsWith(QLatin1String("--")) || !known.contains(key.mid(2))) {
            o.error = QStringLiteral("Bilinmeyen seçenek: %1").arg(key);
            return o;
        }
        if (i + 1 >= args.size()) {
            o.error = QStringLiteral("%1 için değer eksik").arg(key);
            return o;
        }
        // Takes the next argument as the value whatever it looks like, and steps over it. With
        // "--name --port 5" the name becomes "--port" and "5" is then refused as an unknown
        // option. A repeated option keeps its last value.
        o.values[key.mid(2)] = args[++i];
    }
    return o;
}

// The fallback applies only when the option is missing, and is not range-checked. Text that is no
// integer, or a number outside low to high (both included), gives nullopt so that the caller can
// word the error.
std::optional<int> number(const Options& o, const QString& key, int fallback, int low, int high) {
    if (!o.values.contains(key)) return fallback;
    bool ok = false;
    int v = o.values[key].toInt(&ok);
    if (!ok || v < low || v > high) return std::nullopt;
    return v;
}

// A missing or unrecognised family falls back to the ZK default port. An explicit --port wins over
// both defaults.
std::optional<int> portOf(const Options& o, std::optional<Family> family) {
    return number(o, "port", defaultPort(family.value_or(Family::Zk)), 0, 65535);
}

// Checks the options first, so that a usage error is reported before anything listens, then stays
// in the event loop until the program ends.
int serve(const Options& o) {
    auto family = parseFamily(o.values.value("family"));
    if (!family) return fail(QStringLiteral("--family zk ya da smackbio olmalı"), kUsage);
    auto port = portOf(o, family);
    if (!port) return fail(QStringLiteral("Geçersiz kapı numarası: %1").arg(o.values.value("port")), kUsage);
    auto machine = number(o, "machine", 1, 1, 1000000);
    if (!machine) return fail(QStringLiteral("Geçersiz makine numarası: %1").arg(o.values.value("machine")), kUsage);
    QHostAddress address;
    QString addressText = o.values.value("address", QStringLiteral("127.0.0.1"));
    if (!address.setAddress(addressText))
        return fail(QStringLiteral("Geçersiz adres: %1").arg(addressText), kUsage);

    // The server is built on the state and the clock, so they are declared first and destroyed
    // after it.
    TerminalState state(*family, o.values.value("name"), *machine);
    SystemClock clock;
    TerminalServer server(state, clock);
    if (!server.listen(address, static_cast<quint16>(*port)))
        return fail(QStringLiteral("%1:%2 dinlenemiyor: %3").arg(addressText).arg(*port).arg(server.errorText()),
                    kFailed);
    // Prints the port the server reports, not the requested one: --port 0 passes the range check,
    // and for a TCP listener 0 means any free port. Qt::endl flushes, so a waiting script sees the
    // line before exec() blocks.
    out() << QStringLiteral("Terminal hazır: %1 %2:%3").arg(familyName(*family), addressText).arg(server.port())
          << Qt::endl;
    return QCoreApplication::exec();
}

// One request to a running simulator; prints the failure itself.
std::optional<Reply> ask(const Options& o, const QStringList& request) {
    // Callers need only test the result for null: the message is already printed, and a returned
    // reply has ok set.
    auto port = portOf(o, parseFamily(o.values.value("family")));
    if (!port) {
        fail(QStringLiteral("Geçersiz kapı numarası: %1").arg(o.values.value("port")), kUsage);
        return std::nullopt;
    }
    QString address = o.values.value("address", QStringLiteral("127.0.0.1"));
    TcpTerminalNetwork network;
    auto link = network.open(address, *port);
    // A failed connection and a missing answer both end as nullopt and share one message.
    auto reply = link ? link->call(request) : std::nullopt;
    if (!reply) {
        fail(QStringLiteral("%1:%2 adresindeki terminale ulaşılamadı").arg(address).arg(*port), kFailed);
        return std::nullopt;
    }
    if (!reply->ok) {
        fail(QStringLiteral("Terminal isteği reddetti: %1").arg(reply->field(0)), kFailed);
        return std::nullopt;
    }
    return reply;
}

int present(const Options& o) {
    QString user = o.values.value("user").trimmed();
    if (user.isEmpty()) return fail(QStringLiteral("--user ile kullanıcı numarası verilmeli"), kUsage);
    auto inout = number(o, "inout", 0, 0, 1);
    if (!inout) return fail(QStringLiteral("--inout 0 ya da 1 olmalı"), kUsage);
    // The upper bound is the largest 32-bit int, so in effect negative numbers and non-integers
    // are refused.
    auto verify = number(o, "verify", 1, 0, 2147483647);
    if (!verify) return fail(QStringLiteral("--verify bir tam sayı olmalı"), kUsage);
    // The terminal receives plain strings by position: user, direction, verify. The defaults are
    // therefore filled in here instead of being left out of the request.
    auto reply = ask(o, {"SIM.PRESENT", user, QString::number(*inout), QString::number(*verify)});
    return reply ? 0 : kFailed;
}

int listSignals(const Options& o) {
    auto reply = ask(o, {"SIM.SIGNALS"});
    if (!reply) return kFailed;
    for (const QStringList& row : reply->rows) out() << row.value(0) << '\n';
    out().flush();
    return 0;
}

int listUsers(const Options& o) {
    auto reply = ask(o, {"SIM.USERS"});
    if (!reply) return kFailed;
    // Fields are taken by position, and value() yields an empty string for a short row. Field 6 is
    // not printed.
    for (const QStringList& r : reply->rows)
        out() << r.value(0) << '\t' << r.value(1) << "\tşifre=" << r.value(2) << "\tyetki=" << r.value(3)
              << "\tetkin=" << r.value(4) << "\tkart=" << r.value(5) << "\tveri=" << r.value(7) << '\n';
    out().flush();
    return 0;
}

}  // namespace

// The command is looked at twice: first to choose which options parse() may accept, so that "serve
// --user 5" is refused, and then to run it once parsing has succeeded.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString command = args.value(1);
    // The client commands accept family only because portOf() derives the default port from it; it
    // is not part of the request.
    const QStringList client{"address", "port", "family"};
    Options o;
    if (command == QLatin1String("serve")) {
        o = parse(args, {"family", "address", "port", "name", "machine"});
    } else if (command == QLatin1String("present")) {
        o = parse(args, client + QStringList{"user", "inout", "verify"});
    } else if (command == QLatin1String("signals") || command == QLatin1String("users")) {
        o = parse(args, client);
    } else {
        // Asking for help, or giving no command, is a success on standard output; an unknown
        // command prints the same text to standard error and returns kUsage.
        std::fputs(kHelp, command.isEmpty() || command == QLatin1String("--help") ? stdout : stderr);
        return command.isEmpty() || command == QLatin1String("--help") ? 0 : kUsage;
    }
    if (!o.error.isEmpty()) return fail(o.error + QLatin1Char('\n') + QString::fromUtf8(kHelp), kUsage);
    if (command == QLatin1String("serve")) return serve(o);
    if (command == QLatin1String("present")) return present(o);
    if (command == QLatin1String("signals")) return listSignals(o);
    // Only "users" is left here, since unknown commands returned earlier.
    return listUsers(o);
}
