// The pieces of the end-to-end turnstile tests: terminals as simulator
// processes on loopback addresses, a web server that records what it gets,
// veltranctl as a child process, and the club rows the passes read.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "access/terminal/protocol.h"
#include "tests/access/simulator.h"

namespace veltran::test::e2e {

// Processes events until `done` holds or `ms` passed; the final answer of `done`.
bool waitFor(const std::function<bool()>& done, int ms);

// A child started from this process must not keep its open files: the
// embedded Firebird engine holds the database file and its lock files open
// without close-on-exec, and a long-running child that inherited them keeps
// the file "opened by another engine instance" after this process closed it.
// Marks every inherited descriptor above stderr close-on-exec in the child.
void dropInheritedFiles(QProcess& process);

// `veltran-terminal serve` as a child process (without this process's open
// files, see dropInheritedFiles); killed when the object goes.
class Simulator {
public:
    // Port 0 lets the simulator choose a free port, which port() then tells.
    Simulator(const QString& family, const QString& address, int port);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    const QString& address() const { return address_; }
    QStringList target() const { return {"--address", address_, "--port", QString::number(port_)}; }

private:
    QProcess process_;
    QString address_;
    int port_ = 0;
};

// A SMACKBIO terminal always listens on port 5005, so every simulator gets a
// loopback address of its own (127.0.0.0/8 is loopback on Linux), made from
// the process id and a counter: tests running at the same time never meet.
QString ownLoopbackAddress();
std::unique_ptr<Simulator> startSmackBio();
std::unique_ptr<Simulator> startZk();

// A port on 127.0.0.1 that nobody listens on (connections are refused).
int refusedPort();

// One request as the web server received it.
struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

// The multipart/form-data fields of a request, in order (name, UTF-8 value).
std::vector<std::pair<QString, QString>> formFields(const HttpRequest& request);

// An HTTP server on 127.0.0.1 in a thread of its own (so it answers while
// the test thread blocks), answering every request with 200 after `delayMs`.
class HttpRecorder {
public:
    explicit HttpRecorder(int delayMs = 0);
    ~HttpRecorder();
    HttpRecorder(const HttpRecorder&) = delete;
    HttpRecorder& operator=(const HttpRecorder&) = delete;

    int port() const { return port_; }
    QString url(const QString& path = QStringLiteral("/kayit.php")) const;
    void setDelay(int ms) { delayMs_ = ms; }
    std::vector<HttpRequest> requests() const;
    size_t count() const;

private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> delayMs_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

// A link of the test itself to a running simulator, for what the command
// line does not offer: records held, the records themselves, many presents.
class SimulatorLink {
public:
    explicit SimulatorLink(const Simulator& simulator);
    bool connected() const { return link_ != nullptr; }
    // VALUE: the number of log records the terminal holds; -1 without an answer.
    int heldRecords();
    // SIM.PRESENT user inout verify.
    bool present(const QString& user, int inout = 0, int verify = 1);
    // LOG.FETCH (a ZK terminal keeps them): user and time of every record.
    std::vector<std::pair<QString, QDateTime>> records();

private:
    access::terminal::TcpTerminalNetwork network_;
    std::unique_ptr<access::terminal::TerminalLink> link_;
};

// `veltran-terminal present` / `signals` against a simulator.
bool presentFinger(const Simulator& simulator, const QString& user, int inout = 0);
QStringList terminalSignals(const Simulator& simulator);

// Rows the passes read. Values are bound; `extra` adds or replaces columns.
void insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values);
// Club 1, with the switches given.
void addClub(const QSqlDatabase& db, QVariantMap values = {});
// A member valid from 2000 to 2100 with unlimited passage: "ayşe yılmaz".
int addMember(const QSqlDatabase& db, int key, const QString& not1, QVariantMap extra = {});
// A BAGLANTI row: name "Turnike SLOT", MAKINENO = SLOT * 10.
void addTerminalRow(const QSqlDatabase& db, int slot, const QString& marker, const QString& address, int port,
                    const QString& direction = QStringLiteral("Giriş / Çıkış"),
                    const QString& reader = QStringLiteral("Parmak İzi Okuyucu"));
void addTerminalRow(const QSqlDatabase& db, int slot, const QString& marker, const Simulator& simulator,
                    const QString& direction = QStringLiteral("Giriş / Çıkış"),
                    const QString& reader = QStringLiteral("Parmak İzi Okuyucu"));

// Every ISLEM row by SIRAKOD, column -> value.
std::vector<QVariantMap> islemRows(const QSqlDatabase& db);
int islemCount(const QSqlDatabase& db);

// The backup line of a passage as the club's other programs read it:
// Windows-1254 bytes, written here byte by byte for the Turkish letters.
QByteArray windows1254(const QString& text);

// veltranctl as a child process, with a configuration of its own; killed
// when the object goes.
class CtlProcess {
public:
    explicit CtlProcess(const QTemporaryDir& home);
    ~CtlProcess();
    CtlProcess(const CtlProcess&) = delete;
    CtlProcess& operator=(const CtlProcess&) = delete;

    void start(const QStringList& arguments);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    // Waits (events processed) until standard output holds `text`.
    bool waitForOutput(const QString& text, int ms);
    QString output();
    QString errors();
    void terminate() { process_.terminate(); }
    void kill() { process_.kill(); }
    bool waitForFinished(int ms);
    // Exit code of a normal end; -1 for a crash or while running.
    int exitCode() const;

private:
    void drain();
    QProcess process_;
    QString out_;
    QString err_;
};

}  // namespace veltran::test::e2e
