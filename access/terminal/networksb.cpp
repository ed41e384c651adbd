/*
 * Carries out the SbTerminal calls as text requests over links that are kept per machine number. A
 * machine must be connected first; after that each call finds its session, sends a request and
 * turns the reply into a result. Logs and users are fetched whole by a load call into the session
 * and then handed out one by one by the matching next call. Since the sessions sit in the shared
 * SbConnections, the loaded rows and read positions are shared between instances too.
 */
#include "access/terminal/networksb.h"

#include <QDateTime>

#include "access/terminal/terminalstate.h"

namespace veltran::access::terminal {

namespace {
QString num(qint64 v) { return QString::number(v); }
}  // namespace

bool SbConnections::connect(int machine, const QString& address, int port) {
    // The old session goes first, so a failed reconnect leaves the machine unconnected and not on
    // its former link.
    sessions_.erase(machine);
    auto link = network_.open(address, port);
    if (!link) return false;
    auto hello = link->call({"HELLO"});
    // A terminal that answers but names another family is refused; its link closes when `link`
    // goes out of scope.
    if (!hello || !hello->ok || hello->field(0) != familyName(Family::Smackbio)) return false;
    // Creates the session only after the greeting succeeded, with empty lists and both read
    // positions at 0.
    sessions_[machine].link = std::move(link);
    return true;
}

SbConnections::Session* SbConnections::session(int machine) {
    auto it = sessions_.find(machine);
    return it == sessions_.end() ? nullptr : &it->second;
}

std::optional<Reply> SbConnections::call(int machine, const QStringList& request) {
    Session* s = session(machine);
    if (!s) return std::nullopt;
    auto reply = s->link->call(request);
    // Destroys the session `s` points to, so callers must look it up again after call(). A reply
    // that is merely not ok keeps the connection.
    if (!reply) sessions_.erase(machine);
    return reply;
}

// Not connected, silent and refused all come back as false; the caller cannot tell them apart.
bool NetworkSbTerminal::command(int machine, const QStringList& request) {
    auto reply = connections_.call(machine, request);
    return reply && reply->ok;
}

bool NetworkSbTerminal::sbConnectNetwork(int machine, const QString& address, int port, int) {
    return connections_.connect(machine, address, port);
}

// Ends the sessions of all machines, including those connected through other instances.
void NetworkSbTerminal::sbDisconnect() { connections_.disconnectAll(); }

bool NetworkSbTerminal::sbLoadLog(int machine) {
    auto reply = connections_.call(machine, {"LOG.FETCH"});
    // Looked up after the call, which may have dropped the session.
    SbConnections::Session* s = connections_.session(machine);
    if (!reply || !reply->ok || !s) return false;
    s->records = reply->rows;
    // Reading starts over with each successful load; after a refused one the earlier records and
    // position remain.
    s->nextRecord = 0;
    return true;
}

bool NetworkSbTerminal::sbNextRecord(int machine, SbLogRecord& record) {
    SbConnections::Session* s = connections_.session(machine);
    if (!s) return false;
    while (s->nextRecord < s->records.size()) {
        // The position moves on before the row is checked, so a damaged row is not met again.
        const QStringList& row = s->records[s->nextRecord++];
        QDateTime at = QDateTime::fromString(row.value(3), Qt::ISODate);
        bool numeric = false;
        int user = row.value(0).toInt(&numeric);
        // The value() calls above give an empty string for a missing column; the [5] and [6] below
        // need this size check.
        if (row.size() < 7 || !at.isValid()) continue;  // a damaged row is passed over
        record.machine = row[5].toInt();
        record.user = numeric ? user : 0;  // a user number that is no number is below 1
        record.enrollMachine = row[6].toInt();
        record.verify = row[1].toInt();
        record.year = at.date().year();
        record.month = at.date().month();
        record.day = at.date().day();
        record.hour = at.time().hour();
        record.minute = at.time().minute();
        record.second = at.time().second();
        return true;
    }
    return false;
}

bool NetworkSbTerminal::sbDoor(int machine, int value) {
    return command(machine, {"DOOR", num(machine), num(value)});
}

// One entry per stored data index of every user.
bool NetworkSbTerminal::sbLoadUsers(int machine) {
    auto reply = connections_.call(machine, {"USERS"});
    SbConnections::Session* s = connections_.session(machine);
    if (!reply || !reply->ok || !s) return false;
    s->entries.clear();
    s->nextEntry = 0;
    for (const QStringList& row : reply->rows) {
        // Column 7 lists the data indexes: "0,1,10" gives three entries that differ only in the
        // index, and an empty list gives none, so such a user is not reported by sbNextUser.
        const QStringList indexes = row.value(7).split(u',', Qt::SkipEmptyParts);
        for (const QString& index : indexes)
            s->entries.append({row.value(0), row.value(6), index, row.value(3), row.value(4)});
    }
    return true;
}

bool NetworkSbTerminal::sbNextUser(int machine, int& user, int& enrollMachine, int& dataIndex,
                                   int& privilege, bool& enabled) {
    SbConnections::Session* s = connections_.session(machine);
    if (!s) return false;
    while (s->nextEntry < s->entries.size()) {
        // Entries have the five parts put together in sbLoadUsers: user, enroll machine, data
        // index, privilege and enabled mark.
        const QStringList& e = s->entries[s->nextEntry++];
        bool numeric = false;
        int number = e[0].toInt(&numeric);
        if (!numeric) continue;  // SMACKBIO user numbers are whole numbers
        user = number;
        enrollMachine = e[1].toInt();
        dataIndex = e[2].toInt();
        privilege = e[3].toInt();
        // Only the exact text "0" means disabled; an empty value counts as enabled.
        enabled = e[4] != QLatin1String("0");
        return true;
    }
    return false;
}

bool NetworkSbTerminal::sbGetData(int machine, int user, int, int dataIndex, int& privilege,
                                  QVariant& data, QString& password) {
    // The unnamed enroll machine argument is not sent. The output arguments are written only after
    // an ok reply.
    auto reply = connections_.call(machine, {"DATA.GET", num(user), num(dataIndex)});
    if (!reply || !reply->ok) return false;
    privilege = reply->field(0).toInt();
    data = reply->field(1);
    password = reply->field(2);
    return true;
}

bool NetworkSbTerminal::sbSetData(int machine, int user, int enrollMachine, int dataIndex,
                                  int privilege, const QVariant& data, const QString& password) {
    return command(machine, {"DATA.SET", num(user), num(enrollMachine), num(dataIndex),
                             num(privilege), data.toString(), password});
}

bool NetworkSbTerminal::sbSetCard(int machine, int user, int, int, QVariant& work, qint64 card) {
    // `work` receives the card number even if the command then fails.
    work = card;
    return command(machine, {"CARD.SET", num(user), num(card)});
}

bool NetworkSbTerminal::sbSetName(int machine, int user, const QString& name) {
    return command(machine, {"NAME.SET", num(user), name});
}

bool NetworkSbTerminal::sbSetPrivilege(int machine, int user, int, int, int privilege) {
    return command(machine, {"PRIV.SET", num(user), num(privilege)});
}

bool NetworkSbTerminal::sbDeleteData(int machine, int user, int, int dataIndex) {
    return command(machine, {"DATA.DELETE", num(user), num(dataIndex)});
}

bool NetworkSbTerminal::sbClearAll(int machine) { return command(machine, {"CLEAR.ALL"}); }

}  // namespace veltran::access::terminal
