/*
 * Gives the workstation tests their outside world: terminal simulator processes, a small recording
 * web server, database rows and a runner for the control program. A test starts a simulator,
 * stores its address and port in a BAGLANTI row, presents a finger and then compares the
 * terminal's signals, the ISLEM rows and the posted form. The web server works on a thread of its
 * own and shares its request list under a mutex, while waits on the test's side keep the Qt event
 * loop turning. Start-up failures come back as null, -1, false or an empty list, so callers must
 * check before going on.
 */
#include "tests/access/e2efixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "data/childprocess.h"
#include "data/sql.h"

namespace veltran::test::e2e {

// Calls done between short turns of the event loop, so timers, sockets and process notices of this
// thread go on while the test waits. The condition may run many times, and twice even with a limit
// of 0 ms, so it has to bear repetition.
bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        // One last look after the limit: a condition that came true during the final nap still
        // counts.
        if (deadline.hasExpired()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

void dropInheritedFiles(QProcess& process) { keepOwnFilesFromChild(process); }

// Blocks until the child says it is listening, for at most about 10 seconds. port_ is taken from
// that line and not from the argument, because port 0 leaves the choice to the system. On failure
// the constructor returns without setting port_, and callers ask started().
Simulator::Simulator(const QString& family, const QString& address, int port) : address_(address) {
    dropInheritedFiles(process_);
    process_.start(QStringLiteral(VELTRAN_TERMINAL_PATH),
                   {"serve", "--family", family, "--address", address, "--port", QString::number(port), "--name",
                    "Deneme"});
    // It prints "Terminal hazır: FAMILY ADDRESS:PORT" once it listens.
    QDeadlineTimer deadline(10000);
    // A child that ends early, for instance because its address is taken, ends the wait at once
    // instead of using up the 10 seconds.
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        if (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("Terminal hazır:"))) {
                port_ = line.section(u':', -1).toInt();
                return;
            }
        } else {
            // Short slices let the loop look at the deadline and the process state again while the
            // child is silent.
            process_.waitForReadyRead(200);
        }
    }
}

// Waiting after the kill makes sure the process is gone, and its port with it, before the next
// test starts one.
Simulator::~Simulator() {
    process_.kill();
    process_.waitForFinished(5000);
}

QString ownLoopbackAddress() {
    static int counter = 0;
    const auto pid = static_cast<unsigned>(QCoreApplication::applicationPid());
    const int first = 64 + (counter++ % 64);  // never 127.0.x.x, which other tests use
    return QStringLiteral("127.%1.%2.%3").arg(first).arg((pid >> 8) & 0xff).arg(pid & 0xff);
}

std::unique_ptr<Simulator> startSmackBio() {
    // Another run may still hold an address (a process of an earlier test
    // that has not gone yet): the next one is tried.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The port is fixed at 5005, so simulators can stand side by side only on different
        // addresses. Each attempt moves the counter on, and a simulator that failed is destroyed
        // before the next try.
        auto simulator = std::make_unique<Simulator>("smackbio", ownLoopbackAddress(), 5005);
        if (simulator->started()) return simulator;
    }
    return nullptr;
}

std::unique_ptr<Simulator> startZk() {
    auto simulator = std::make_unique<Simulator>("zk", "127.0.0.1", 0);
    // The move is needed: in a conditional expression the named pointer would otherwise be copied,
    // which unique_ptr forbids.
    return simulator->started() ? std::move(simulator) : nullptr;
}

int refusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free port, which getsockname then reads back.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);  // bound, never listened: nobody answers on it
    return ntohs(address.sin_port);
}

// ---------------------------------------------------------------- web server

std::vector<std::pair<QString, QString>> formFields(const HttpRequest& request) {
    // A list of pairs keeps the order of the parts and any repeated names, so tests can compare
    // the sequence as well as the values.
    std::vector<std::pair<QString, QString>> fields;
    const QByteArray type = request.headers.value("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0) return fields;
    QByteArray boundary = type.mid(at + 9);
    // The boundary may stand in quotes in the header, but the body carries it without them.
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray separator = "--" + boundary;
    // Walk the body part by part: headers, blank line, value up to the next separator.
    qsizetype position = request.body.indexOf(separator);
    while (position >= 0) {
        position += separator.size();
        // Two dashes right after the separator mark the end of the form.
        if (request.body.mid(position, 2) == "--") break;
        const qsizetype headersEnd = request.body.indexOf("\r\n\r\n", position);
        // The line break before a separator belongs to the separator, so searching for both
        // together keeps it out of the value.
        const qsizetype next = request.body.indexOf("\r\n" + separator, headersEnd);
        if (headersEnd < 0 || next < 0) break;
        const QByteArray headers = request.body.mid(position, headersEnd - position);
        const qsizetype nameAt = headers.indexOf("name=\"");
        // name=" is 6 characters long. With nameAt 10 and the closing quote at 24, the name starts
        // at 16 and has 24 - 10 - 6 = 8 characters, as in Pcihazid. A part without a name is kept
        // under an empty one.
        const QByteArray name =
            nameAt < 0 ? QByteArray() : headers.mid(nameAt + 6, headers.indexOf('"', nameAt + 6) - nameAt - 6);
        // The blank line takes 4 bytes: with headersEnd 100 and next 106 the value is the 2 bytes
        // from 104.
        const QByteArray value = request.body.mid(headersEnd + 4, next - headersEnd - 4);
        fields.emplace_back(QString::fromUtf8(name), QString::fromUtf8(value));
        // Skips the line break and lands on the separator itself, which the top of the loop
        // expects to step over.
        position = next + 2;
    }
    return fields;
}

// The thread starts last, once the listener and the port are set, since serve() reads the listener
// without a lock. If binding or listening fails, no thread is started.
HttpRecorder::HttpRecorder(int delayMs) : delayMs_(delayMs) {
    // Close-on-exec keeps the socket out of the programs the tests start; an inherited copy would
    // hold the port open after this object is gone.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
        return;
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// The order matters: raise the flag, join, then close, because serve() uses the listener until it
// returns. The joinable check covers a constructor that gave up early.
HttpRecorder::~HttpRecorder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

QString HttpRecorder::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

// Hands out a copy, so the test can read it while the server thread adds further requests.
std::vector<HttpRequest> HttpRecorder::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t HttpRecorder::count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Serves one client at a time, so the delay of one answer also holds back the next client. The 100
// ms poll limit lets the loop notice stop_ when nobody connects.
void HttpRecorder::serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

// Reads one request (headers and Content-Length bytes), records it, waits
// the delay and answers; the connection is closed after the answer.
void HttpRecorder::answer(int client) {
    QByteArray data;
    qsizetype headerEnd = -1;
    qsizetype length = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stop_ && std::chrono::steady_clock::now() < giveUp) {
        if (headerEnd < 0) {
            headerEnd = data.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                for (const QByteArray& line : data.left(headerEnd).split('\n')) {
                    // 15 is the length of "content-length:", and trimming removes the carriage
                    // return. Without this header the length stays 0 and the request ends at the
                    // blank line.
                    if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
                }
            }
        }
        // With the headers ending at 120 and a length of 300, the request is complete at 424
        // bytes.
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + length) break;
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0) continue;
        char buffer[8192];
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        // A client that closes or fails before its request is complete leaves no record and gets
        // no answer.
        if (got <= 0) return;
        data.append(buffer, got);
    }
    // When time runs out or the recorder stops, a request without complete headers is dropped; one
    // with them is still recorded with the body received so far.
    if (headerEnd < 0) return;

    HttpRequest request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Names are stored in lower case because formFields() looks up "content-type", whatever
        // spelling the client used.
        if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    request.body = data.mid(headerEnd + 4, length);
    {
        // The lock ends before the delay, so a test can see the request while its answer is still
        // held back.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    // Sleeps in 10 ms steps so that the destructor need not sit out a long delay.
    for (int waited = 0; waited < delayMs_ && !stop_; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
    (void)::write(client, reply.constData(), static_cast<size_t>(reply.size()));
}

// ----------------------------------------------------------------- terminals

SimulatorLink::SimulatorLink(const Simulator& simulator)
    : link_(network_.open(simulator.address(), simulator.port())) {}

// Returns -1 when there is no link or the call fails, which keeps a failure apart from an empty
// terminal's 0.
int SimulatorLink::heldRecords() {
    if (!link_) return -1;
    const auto reply = link_->call({"VALUE"});
    return reply && reply->ok ? reply->field(0).toInt() : -1;
}

bool SimulatorLink::present(const QString& user, int inout, int verify) {
    if (!link_) return false;
    const auto reply = link_->call({"SIM.PRESENT", user, QString::number(inout), QString::number(verify)});
    return reply && reply->ok;
}

// Takes the user number from column 0 and the ISO time from column 3. A failure also gives an
// empty list, so check the size before indexing.
std::vector<std::pair<QString, QDateTime>> SimulatorLink::records() {
    std::vector<std::pair<QString, QDateTime>> out;
    if (!link_) return out;
    const auto reply = link_->call({"LOG.FETCH"});
    if (!reply || !reply->ok) return out;
    for (const QStringList& row : reply->rows)
        out.emplace_back(row.value(0), QDateTime::fromString(row.value(3), Qt::ISODate));
    return out;
}

bool presentFinger(const Simulator& simulator, const QString& user, int inout) {
    const CliResult result =
        runTerminalCli(QStringList{"present"} + simulator.target() +
                       QStringList{"--user", user, "--inout", QString::number(inout)});
    return result.exitCode == 0;
}

QStringList terminalSignals(const Simulator& simulator) {
    const CliResult result = runTerminalCli(QStringList{"signals"} + simulator.target());
    // The error text takes the place of the signals, so a comparison fails and shows the reason.
    if (result.exitCode != 0) return {QStringLiteral("signals failed: ") + result.err};
    return result.out.split(u'\n', Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------------- rows

void insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values) {
    // One loop fills the three lists, so marks and values stay in step. The map goes by key: SIRA
    // 1 and KARTID 4 give (KARTID, SIRA) VALUES (?, ?) with 4, 1 bound. Table and column names
    // enter the SQL text as they stand.
    QStringList columns, marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        binds << it.value();
    }
    exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
         binds);
}

// The key is 1 whatever the caller passes, while UNVANI is filled in only when absent.
void addClub(const QSqlDatabase& db, QVariantMap values) {
    values.insert("BLGLKODU", 1);
    if (!values.contains("UNVANI")) values.insert("UNVANI", QStringLiteral("Deneme Spor Kulübü"));
    insertRow(db, "KOOPERATIF", values);
}

// Stores an unlimited member valid from 2000 to 2100. Values in extra replace these defaults, so
// an IPTALTARIHI in 2020 makes an expired member. Leave SIRA out of extra: the function returns
// its key argument, not the stored value.
int addMember(const QSqlDatabase& db, int key, const QString& not1, QVariantMap extra) {
    QVariantMap values{{"SIRA", key},
                       {"NOT1", not1},
                       {"ADI", QStringLiteral("ayşe")},
                       {"SOYADI", QStringLiteral("yılmaz")},
                       {"SINIRSIZ", QStringLiteral("True")},
                       {"KAYIT_TARIHI", QDate(2000, 1, 1)},
                       {"IPTALTARIHI", QDate(2100, 12, 31)},
                       {"GRUBU", QStringLiteral("Fitness")},
                       {"OZEL_KODU3", QStringLiteral("Aylık")},
                       {"RAHDETAY", QStringLiteral("Öğrenci")},
                       {"EVCEP", QStringLiteral("05321234567")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) values.insert(it.key(), it.value());
    insertRow(db, "KART", values);
    return key;
}

void addTerminalRow(const QSqlDatabase& db, int slot, const QString& marker, const QString& address, int port,
                    const QString& direction, const QString& reader) {
    // The terminal's family marker goes into PASSWORD and the reader type into PORTNO, while the
    // TCP port is in IPPORT. MAKINENO is ten times the slot, so slot 3 has 30 and a test can tell
    // the two numbers apart.
    insertRow(db, "BAGLANTI",
              {{"SIRA", slot},
               {"CIHAZNO", slot},
               {"CIHAZADI", QStringLiteral("Turnike %1").arg(slot)},
               {"BAGTIP", QStringLiteral("Ethernet")},
               {"IPADRES", address},
               {"IPPORT", QString::number(port)},
               {"MAKINENO", slot * 10},
               {"PORTNO", reader},
               {"BAUDRATE", 115200},
               {"DURUMU", direction},
               {"PASSWORD", marker}});
}

void addTerminalRow(const QSqlDatabase& db, int slot, const QString& marker, const Simulator& simulator,
                    const QString& direction, const QString& reader) {
    addTerminalRow(db, slot, marker, simulator.address(), simulator.port(), direction, reader);
}

// Maps each row by column name, lowest SIRAKOD first, so the index follows the key order.
std::vector<QVariantMap> islemRows(const QSqlDatabase& db) {
    std::vector<QVariantMap> out;
    QSqlQuery query = exec(db, "SELECT * FROM ISLEM ORDER BY SIRAKOD");
    while (query.next()) {
        QVariantMap row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), query.value(i));
        out.push_back(row);
    }
    return out;
}

int islemCount(const QSqlDatabase& db) { return scalar(db, "SELECT COUNT(*) FROM ISLEM").toInt(); }

QByteArray windows1254(const QString& text) {
    static const QMap<QChar, char> turkish{{u'Ç', '\xC7'}, {u'ç', '\xE7'}, {u'Ğ', '\xD0'}, {u'ğ', '\xF0'},
                                           {u'İ', '\xDD'}, {u'ı', '\xFD'}, {u'Ö', '\xD6'}, {u'ö', '\xF6'},
                                           {u'Ş', '\xDE'}, {u'ş', '\xFE'}, {u'Ü', '\xDC'}, {u'ü', '\xFC'}};
    QByteArray bytes;
    // Plain ASCII passes through; a character missing from the table becomes '?'.
    for (const QChar c : text) bytes.append(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : turkish.value(c, '?'));
    return bytes;
}

// ------------------------------------------------------------------ veltranctl

CtlProcess::CtlProcess(const QTemporaryDir& home) {
    dropInheritedFiles(process_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both paths lie in the temporary directory, which keeps the child off the user's own settings
    // and data. The directory must outlast the process.
    env.insert("VELTRAN_CONFIG", home.filePath("veltran.conf"));
    env.insert("XDG_DATA_HOME", home.filePath("xdg"));
    process_.setProcessEnvironment(env);
}

CtlProcess::~CtlProcess() {
    if (running()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void CtlProcess::start(const QStringList& arguments) {
    // Old output is dropped first, or waitForOutput() could match text from an earlier run.
    out_.clear();
    err_.clear();
    process_.start(QStringLiteral(VELTRANCTL_PATH), arguments);
    process_.waitForStarted(10000);
}

// Reading empties the process's buffers, so the text is added to what came before and later
// searches see the whole run.
void CtlProcess::drain() {
    out_ += QString::fromUtf8(process_.readAllStandardOutput());
    err_ += QString::fromUtf8(process_.readAllStandardError());
}

bool CtlProcess::waitForOutput(const QString& text, int ms) {
    waitFor(
        [&] {
            drain();
            // Also stops when the process has ended, as waiting longer would bring no more text;
            // the result then depends on what was collected.
            return out_.contains(text) || !running();
        },
        ms);
    drain();
    return out_.contains(text);
}

QString CtlProcess::output() {
    drain();
    return out_;
}

QString CtlProcess::errors() {
    drain();
    return err_;
}

bool CtlProcess::waitForFinished(int ms) {
    const bool finished = waitFor([&] { return !running(); }, ms);
    drain();
    return finished;
}

// -1 stands for still running or ended by a crash or kill, so an exit code counts only after a
// normal end.
int CtlProcess::exitCode() const {
    if (running() || process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
}

}  // namespace veltran::test::e2e
