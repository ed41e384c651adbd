/*
 * Turns each terminal operation into a request line for the one open link and maps the reply to a
 * bool, output parameters and an error code. Requests pass through call(), which reports a missing
 * link, drops a silent one and sets lastError_; command() is the short form for callers that need
 * just success or failure. Logs and users are read in two stages: a load operation copies all rows
 * into memory, then the matching "next" operation walks them with a cursor and no further traffic.
 * Cards travel beside the user operations: zkGetCard answers for the user last delivered by
 * zkNextUser, and zkSetCard must come before the zkSetUser that sends the card.
 */
#include "access/terminal/networkzk.h"

#include <QDateTime>

#include "access/terminal/terminalstate.h"

namespace veltran::access::terminal {

namespace {
QString num(int v) { return QString::number(v); }
}  // namespace

// Returns nothing when there is no link or no answer. A refusal still comes back as a reply with
// ok false, so callers must test both.
std::optional<Reply> NetworkZkTerminal::call(const QStringList& request) {
    if (!link_) {
        lastError_ = kNotConnected;
        return std::nullopt;
    }
    auto reply = link_->call(request);
    if (!reply) {
        link_.reset();  // a silent terminal counts as disconnected
        lastError_ = kNoAnswer;
        return std::nullopt;
    }
    // A refusal leaves the link open, since the terminal did answer and the next request can use
    // the same connection.
    lastError_ = reply->ok ? kNoError : kRefused;
    return reply;
}

bool NetworkZkTerminal::command(const QStringList& request) {
    auto reply = call(request);
    return reply && reply->ok;
}

// Drops the old session first, so rows and a waiting card from one terminal never carry over to
// another. A null link from open() needs no check here, because call() then fails at once.
bool NetworkZkTerminal::zkConnectNetwork(const QString& address, int port) {
    zkDisconnect();
    link_ = network_.open(address, port);
    auto hello = call({"HELLO"});
    // The first HELLO field names the terminal family. A terminal of another family is turned away
    // even though it answered properly.
    if (!hello || !hello->ok || hello->field(0) != familyName(Family::Zk)) {
        link_.reset();
        // Overwrites the code call() left, so a failed open, a silent terminal and a wrong family
        // all report the same error.
        lastError_ = kNotConnected;
        return false;
    }
    return true;
}

// No serial line is reachable from this program; the terminals are on the
// network.
bool NetworkZkTerminal::zkConnectSerial(int port, int, int) {
    commPort_ = port;
    zkDisconnect();
    // Set after zkDisconnect(), and no request follows that could replace it.
    lastError_ = kNoSerialPort;
    return false;
}

void NetworkZkTerminal::zkDisconnect() {
    link_.reset();
    records_.clear();
    users_.clear();
    nextRecord_ = nextUser_ = 0;
    pendingCard_.reset();
}

bool NetworkZkTerminal::zkEnableTerminal(int, bool enable) {
    return command({"ENABLE", enable ? "1" : "0"});
}

bool NetworkZkTerminal::zkRefresh(int) { return command({"REFRESH"}); }

bool NetworkZkTerminal::zkParameter(int, int parameter, int value) {
    return command({"PARAMETER", num(parameter), num(value)});
}

// Old rows are cleared before the request, so after a failed load zkNextRecord finds nothing
// instead of stale records.
bool NetworkZkTerminal::zkLoadLog(int) {
    records_.clear();
    nextRecord_ = 0;
    auto reply = call({"LOG.FETCH"});
    if (!reply || !reply->ok) return false;
    records_ = reply->rows;
    return true;
}

bool NetworkZkTerminal::zkClearLog(int) { return command({"LOG.CLEAR"}); }

// Returns false at the end of the loaded rows and leaves lastError_ alone. The cursor moves before
// the row is checked, so a damaged row cannot hold up the loop.
bool NetworkZkTerminal::zkNextRecord(int, ZkLogRecord& record) {
    while (nextRecord_ < records_.size()) {
        const QStringList& row = records_[nextRecord_++];
        // value(3) yields an empty string on a short row, which makes this line safe ahead of the
        // size check below.
        QDateTime at = QDateTime::fromString(row.value(3), Qt::ISODate);
        if (row.size() < 5 || !at.isValid()) continue;  // a damaged row is passed over
        record.user = row[0];
        record.verify = row[1].toInt();
        record.inout = row[2].toInt();
        record.year = at.date().year();
        record.month = at.date().month();
        record.day = at.date().day();
        record.hour = at.time().hour();
        record.minute = at.time().minute();
        record.second = at.time().second();
        record.workCode = row[4].toInt();
        return true;
    }
    return false;
}

// Sends the machine number along as the first of the two numbers the GATE command requires; the
// other operations leave it out.
bool NetworkZkTerminal::zkGate(int machine, int value) {
    return command({"GATE", num(machine), num(value)});
}

bool NetworkZkTerminal::zkVoice(int prompt) { return command({"VOICE", num(prompt)}); }

bool NetworkZkTerminal::zkLoadUsers(int) {
    users_.clear();
    nextUser_ = 0;
    auto reply = call({"USERS"});
    if (!reply || !reply->ok) return false;
    users_ = reply->rows;
    return true;
}

// The reply carries a count that is not passed on. The templates themselves are read one at a time
// with zkGetFinger.
bool NetworkZkTerminal::zkLoadTemplates(int) { return command({"FINGERS"}); }

bool NetworkZkTerminal::zkNextUser(int, QString& user, QString& name, QString& password,
                                   int& privilege, bool& enabled) {
    if (nextUser_ >= users_.size()) return false;
    // The order of the fields must match userRow() in service.cpp. Missing fields read as empty or
    // 0, and a missing enabled field counts as enabled.
    const QStringList& row = users_[nextUser_++];
    user = row.value(0);
    name = row.value(1);
    password = row.value(2);
    privilege = row.value(3).toInt();
    enabled = row.value(4) != QLatin1String("0");
    // Kept for a zkGetCard call that follows; the next zkNextUser replaces it.
    lastCard_ = row.value(5);
    return true;
}

bool NetworkZkTerminal::zkGetCard(QString& card) {
    card = lastCard_;
    return !lastCard_.isEmpty();
}

bool NetworkZkTerminal::zkSetCard(const QString& card) {
    pendingCard_ = card;
    return true;
}

bool NetworkZkTerminal::zkSetUser(int, const QString& user, const QString& name,
                                  const QString& password, int privilege, bool enabled) {
    QStringList request{"USER.SET", user, name, password, num(privilege), enabled ? "1" : "0"};
    // The card is an optional last field. Left out, the terminal keeps the user's present card;
    // sent as an empty string, it clears it.
    if (pendingCard_) request.append(*pendingCard_);
    // Cleared before sending, so the card goes to one user at most, even when the request fails.
    pendingCard_.reset();
    return command(request);
}

bool NetworkZkTerminal::zkGetFinger(int, const QString& user, int finger, QString& templ,
                                    int& length) {
    // Refused here without a request, so lastError_ keeps its earlier value.
    if (finger < 0 || finger >= kFingerCount) return false;
    auto reply = call({"DATA.GET", user, num(finger)});
    if (!reply || !reply->ok) return false;
    // DATA.GET answers privilege, data and password in that order, so the template is field 1.
    templ = reply->field(1);
    // The length counts UTF-8 bytes, not characters.
    length = static_cast<int>(templ.toUtf8().size());
    return true;
}

bool NetworkZkTerminal::zkSetFinger(int, const QString& user, int finger, int,
                                    const QString& templ) {
    return command({"FINGER.SET", user, num(finger), templ});
}

bool NetworkZkTerminal::zkDeleteUserData(int, const QString& user, int kind) {
    return command({"DATA.DELETE", user, num(kind)});
}

bool NetworkZkTerminal::zkClearAll(int) { return command({"CLEAR.ALL"}); }

bool NetworkZkTerminal::zkReadValue(int, int& value) {
    auto reply = call({"VALUE"});
    if (!reply || !reply->ok) return false;
    value = reply->field(0).toInt();
    return true;
}

}  // namespace veltran::access::terminal
