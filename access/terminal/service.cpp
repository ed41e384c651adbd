/*
 * Looks up the first field of a request in a table of handlers and runs the match against the
 * terminal state. Handlers check their arguments before touching the state, because userFor()
 * creates a user that does not exist yet and a refused request must not leave one behind. Results
 * go back as a Reply whose fields and rows have a fixed order that the reading side relies on. The
 * SIM commands act for the simulator program: they present a user, or list the received signals
 * and the users.
 */
#include "access/terminal/service.h"

#include <functional>
#include <map>

namespace veltran::access::terminal {

namespace {

// Seconds are the finest unit and no time zone is written. The text is ISO form, which
// zkNextRecord parses with Qt::ISODate.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");

// Numbers arguments from 0 after the command: for GATE, 1, 2 the count is 2 and number(0) is 1. It
// holds a reference to the request, so it must not outlive the call.
struct Args {
    const QStringList& fields;  // fields[0] is the command

    qsizetype count() const { return fields.size() - 1; }
    // A missing argument reads as an empty string; handlers that must tell the two apart look at
    // count().
    QString text(qsizetype i) const { return fields.value(i + 1); }
    // Gives nothing for a missing argument as well as for text that is not a whole number, so one
    // test covers both.
    std::optional<int> number(qsizetype i) const {
        bool ok = false;
        int v = fields.value(i + 1).toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    }
};

Reply badArguments(const QString& command) {
    return Reply::failure(QStringLiteral("%1: eksik ya da geçersiz bilgi").arg(command));
}

Reply unknownUser(const QString& number) {
    return Reply::failure(QStringLiteral("%1 numaralı kullanıcı yok").arg(number));
}

using Handler = std::function<Reply(TerminalState&, const Args&, const QDateTime&)>;

// Requires the first `arity` arguments to be numbers and records them after the kind, so GATE with
// 1 and 2 is stored as "gate 1 2". Nothing is recorded when one of them is bad, and further
// arguments are ignored.
Reply signalCommand(TerminalState& state, const Args& a, const QString& kind, int arity) {
    QStringList parts{kind};
    for (int i = 0; i < arity; ++i) {
        auto v = a.number(i);
        if (!v) return badArguments(a.fields.first());
        parts.append(QString::number(*v));
    }
    state.recordSignal(parts.join(u' '));
    return Reply::success();
}

const std::map<QString, Handler>& handlers() {
    // Built on the first request and shared by later ones. Handlers keep no data of their own;
    // what they change lives in the state passed in.
    static const std::map<QString, Handler> table{
        {"HELLO",
         [](TerminalState& s, const Args&, const QDateTime&) {
             // The family must stay first, because zkConnectNetwork compares field 0 with the name
             // it expects.
             return Reply::success({familyName(s.family()), s.name(), QString::number(s.machine())});
         }},
        {"ENABLE",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             // Anything other than "0" enables, a missing argument included.
             s.setEnabled(a.text(0) != QLatin1String("0"));
             return Reply::success();
         }},
        {"REFRESH", [](TerminalState&, const Args&, const QDateTime&) { return Reply::success(); }},
        {"PARAMETER", [](TerminalState&, const Args&, const QDateTime&) { return Reply::success(); }},
        {"VALUE",
         [](TerminalState& s, const Args&, const QDateTime&) {
             // The number of records in the whole log, whether or not they were fetched before.
             return Reply::success({QString::number(s.log().size())});
         }},
        {"LOG.FETCH",
         [](TerminalState& s, const Args&, const QDateTime&) {
             QList<QStringList> rows;
             // For the family other than Zk this fetch also marks the records as delivered, so
             // repeating the command returns just what was added since.
             for (const LogRecord& r : s.fetchLog()) rows.append(recordRow(r));
             return Reply::success({}, rows);
         }},
        {"LOG.CLEAR",
         [](TerminalState& s, const Args&, const QDateTime&) {
             s.clearLog();
             return Reply::success();
         }},
        {"USERS",
         [](TerminalState& s, const Args&, const QDateTime&) {
             QList<QStringList> rows;
             for (const TerminalUser& u : s.users()) rows.append(userRow(u));
             return Reply::success({}, rows);
         }},
        {"USER.SET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             auto privilege = a.number(3);
             // Five arguments are required: number, name, password, privilege and the enabled
             // flag. The count is tested apart because text() would hide a missing one.
             if (a.count() < 5 || a.text(0).isEmpty() || !privilege) return badArguments("USER.SET");
             // Creates the user when the number is new, so the same command adds and changes.
             TerminalUser& u = s.userFor(a.text(0));
             u.name = a.text(1);
             u.password = a.text(2);
             u.privilege = *privilege;
             u.enabled = a.text(4) != QLatin1String("0");
             // Without a sixth argument an existing card stays; an empty sixth argument clears it.
             if (a.count() >= 6) u.card = a.text(5);
             return Reply::success();
         }},
        {"NAME.SET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             if (a.count() < 2 || a.text(0).isEmpty()) return badArguments("NAME.SET");
             s.userFor(a.text(0)).name = a.text(1);
             return Reply::success();
         }},
        {"CARD.SET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             if (a.count() < 2 || a.text(0).isEmpty()) return badArguments("CARD.SET");
             TerminalUser& u = s.userFor(a.text(0));
             u.card = a.text(1);
             // The card is held twice, as the user's card field and as a data entry, so that
             // DATA.GET can return it under the card index.
             u.data[kCardIndex] = a.text(1);
             return Reply::success();
         }},
        {"PRIV.SET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             auto privilege = a.number(1);
             if (!privilege) return badArguments("PRIV.SET");
             // Tested first because userFor() would otherwise add the user. Unlike NAME.SET and
             // CARD.SET, this command changes existing users only.
             if (!s.user(a.text(0))) return unknownUser(a.text(0));
             s.userFor(a.text(0)).privilege = *privilege;
             return Reply::success();
         }},
        {"FINGER.SET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             auto index = a.number(1);
             // The index must lie from 0 to kFingerCount - 1, which keeps this command away from
             // the card entry and other data.
             if (a.text(0).isEmpty() || !index || *index < 0 || *index >= kFingerCount ||
                 a.count() < 3)
                 return badArguments("FINGER.SET");
             s.userFor(a.text(0)).data[*index] = a.text(2);
             return Reply::success();
         }},
        {"DATA.SET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             auto enroll = a.number(1), index = a.number(2), privilege = a.number(3);
             // The wider limit kDataIndexCount applies here, since this command stores any kind of
             // data entry and not just fingers.
             if (a.text(0).isEmpty() || !enroll || !index || !privilege || *index < 0 ||
                 *index >= kDataIndexCount || a.count() < 6)
                 return badArguments("DATA.SET");
             TerminalUser& u = s.userFor(a.text(0));
             // Enroll machine, privilege and password belong to the user as a whole, so storing
             // one entry replaces them for all of that user's entries.
             u.enrollMachine = *enroll;
             u.privilege = *privilege;
             u.data[*index] = a.text(4);
             u.password = a.text(5);
             // Keeps the card field in step with the entry just stored.
             if (*index == kCardIndex) u.card = a.text(4);
             return Reply::success();
         }},
        {"DATA.GET",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             auto index = a.number(1);
             if (!index) return badArguments("DATA.GET");
             const TerminalUser* u = s.user(a.text(0));
             if (!u) return unknownUser(a.text(0));
             // An absent entry is refused, which lets the caller tell it from an entry stored as
             // empty text.
             if (!u->data.contains(*index)) return Reply::failure(QStringLiteral("veri yok"));
             // zkGetFinger reads the data from field 1, so the order matters.
             return Reply::success({QString::number(u->privilege), u->data.value(*index), u->password});
         }},
        {"FINGERS",
         [](TerminalState& s, const Args&, const QDateTime&) {
             int count = 0;
             // Counts finger entries over all users: one user with two and another with one give
             // 3.
             for (const TerminalUser& u : s.users())
                 for (int i = 0; i < kFingerCount; ++i) count += u.data.contains(i) ? 1 : 0;
             return Reply::success({QString::number(count)});
         }},
        // Kind 12: the whole user; kind 15: its finger templates; a data
        // index 0 to 11: that entry alone.
        {"DATA.DELETE",
         [](TerminalState& s, const Args& a, const QDateTime&) {
             auto kind = a.number(1);
             if (!kind) return badArguments("DATA.DELETE");
             // Must come before userFor(), which would create the very user that is to be deleted.
             if (!s.user(a.text(0))) return unknownUser(a.text(0));
             TerminalUser& u = s.userFor(a.text(0));
             if (*kind == 12) {
                 // The reference u is dead after this call; nothing below may use it on this path.
                 s.removeUser(a.text(0));
             } else if (*kind == 15) {
                 // Other data entries, the card and the user itself remain.
                 for (int i = 0; i < kFingerCount; ++i) u.data.remove(i);
             } else if (*kind >= 0 && *kind < kDataIndexCount) {
                 u.data.remove(*kind);
                 // The card field is a second copy and has to go with its entry.
                 if (*kind == kCardIndex) u.card.clear();
             } else {
                 return badArguments("DATA.DELETE");
             }
             return Reply::success();
         }},
        {"CLEAR.ALL",
         [](TerminalState& s, const Args&, const QDateTime&) {
             s.clearAll();
             return Reply::success();
         }},
        {"GATE", [](TerminalState& s, const Args& a, const QDateTime&) { return signalCommand(s, a, "gate", 2); }},
        {"DOOR", [](TerminalState& s, const Args& a, const QDateTime&) { return signalCommand(s, a, "door", 2); }},
        {"VOICE", [](TerminalState& s, const Args& a, const QDateTime&) { return signalCommand(s, a, "voice", 1); }},
        // Control messages of the simulator program.
        {"SIM.PRESENT",
         [](TerminalState& s, const Args& a, const QDateTime& now) {
             auto inout = a.number(1), verify = a.number(2);
             if (a.text(0).isEmpty() || !inout || !verify) return badArguments("SIM.PRESENT");
             // The user need not be known to the terminal; the record is appended either way.
             s.present(a.text(0), *inout, *verify, now);
             return Reply::success();
         }},
        {"SIM.SIGNALS",
         [](TerminalState& s, const Args&, const QDateTime&) {
             QList<QStringList> rows;
             // Each signal is a row with a single field, so its spaces need no further treatment.
             for (const QString& signal : s.receivedSignals()) rows.append(QStringList{signal});
             return Reply::success({}, rows);
         }},
        {"SIM.USERS",
         [](TerminalState& s, const Args&, const QDateTime&) {
             QList<QStringList> rows;
             for (const TerminalUser& u : s.users()) rows.append(userRow(u));
             return Reply::success({}, rows);
         }},
    };
    return table;
}

}  // namespace

// Also fixes the positions zkNextUser reads, with the card at index 5. The last field lists which
// data indexes exist, not their contents: a user with entry 4 alone gives "4", one without data an
// empty field.
QStringList userRow(const TerminalUser& u) {
    QStringList indexes;
    for (auto it = u.data.keyBegin(); it != u.data.keyEnd(); ++it) indexes.append(QString::number(*it));
    return {u.number,
            u.name,
            u.password,
            QString::number(u.privilege),
            u.enabled ? QStringLiteral("1") : QStringLiteral("0"),
            u.card,
            QString::number(u.enrollMachine),
            indexes.join(u',')};
}

// The first five fields are the ones zkNextRecord uses, with the time at index 3 and the work code
// at index 4. New fields belong at the end.
QStringList recordRow(const LogRecord& r) {
    return {r.user,
            QString::number(r.verify),
            QString::number(r.inout),
            r.at.toString(kDateFormat),
            QString::number(r.workCode),
            QString::number(r.machine),
            QString::number(r.enrollMachine)};
}

Reply handleRequest(TerminalState& state, const QStringList& request, const QDateTime& now) {
    // Covers an empty list only. A blank line decodes to one empty field and is answered as an
    // unknown command.
    if (request.isEmpty()) return Reply::failure(QStringLiteral("boş istek"));
    auto it = handlers().find(request.first());
    if (it == handlers().end())
        return Reply::failure(QStringLiteral("bilinmeyen komut: %1").arg(request.first()));
    // The handler runs before this returns, so Args may refer to the caller's request.
    return it->second(state, Args{request}, now);
}

}  // namespace veltran::access::terminal
