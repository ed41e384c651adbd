// veltranctl access serve: the turnstiles without a window. The same terminal
// connections, poll timer and passes as the main window run here, for a
// turnstile computer nobody sits at, or for the server while the operator
// workstations are clients of the Firebird server. It writes the same
// passage rows, backup lines, web posts and terminal signals; what the window
// would show in a message box goes to standard output and to the service log
// (Yedek/turnike.log in the data folder). SIGTERM or SIGINT stop it after the
// record in hand; the records of the pass not yet stored stay in the pass
// journal and are stored by the next start.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <optional>
#include <unistd.h>

#include "access/connections.h"
#include "access/polltimer.h"
#include "access/terminal/protocol.h"
#include "access/terminalbank.h"
#include "access/turnstile.h"
#include "app/ctl/ctl_internal.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/http.h"
#include "data/runstate.h"
#include "data/sql.h"

namespace veltran::ctl {

namespace {

const char* const kAccessUsage =
    "Kullanım: veltranctl [--database KONUM] [--data-dir KLASÖR] access serve [--company BLGLKODU] [--once]\n"
    "  Cihaz bağlantılarını kurar ve turnike geçişlerini pencere açmadan işler (ana pencerenin\n"
    "  zamanlayıcısı ve geçiş işlemleriyle aynı). Tanımsız parmak numaraları standart çıktıya ve\n"
    "  veri klasöründeki Yedek/turnike.log dosyasına yazılır. SIGTERM ile elindeki kaydı bitirip durur.\n"
    "  --company   geçişlerde ayarları okunacak kulüp (varsayılan: ilk kulüp)\n"
    "  --once      bağlantıları kurar, bir kez tarar ve çıkar\n";

// SIGTERM and SIGINT are blocked in every thread and read from a signalfd:
// the Firebird client installs handlers of its own that shut the embedded
// engine down, after which closing the database never returns. Blocking them
// before the first attachment keeps them away from the engine's threads too.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
        fd_ = signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~StopSignals() {
        if (fd_ >= 0) ::close(fd_);
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // True once a stop signal arrived; reads it without waiting.
    bool requested() {
        signalfd_siginfo info{};
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) requested_ = true;
        return requested_;
    }

private:
    sigset_t set_{};
    sigset_t previous_{};
    int fd_ = -1;
    bool requested_ = false;
};

// Standard output plus the service log: a line per event, with the time.
class ServiceLog {
public:
    ServiceLog(QTextStream& out, const QString& dataDir) : out_(out) {
        const QString folder = QDir(dataDir).filePath(QStringLiteral("Yedek"));
        QDir().mkpath(folder);
        file_.setFileName(QDir(folder).filePath(QStringLiteral("turnike.log")));
        if (!file_.open(QIODevice::Append | QIODevice::Text))
            out_ << "Servis kaydı açılamadı: " << file_.fileName() << Qt::endl;
    }

    void line(const QString& text) {
        out_ << text << Qt::endl;
        if (!file_.isOpen()) return;
        const QString stamped =
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char(' ') + text + '\n';
        file_.write(stamped.toUtf8());
        file_.flush();
    }

private:
    QTextStream& out_;
    QFile file_;
};

// What the window shows in message boxes, written to the log; a question
// nobody can answer is answered "no".
class ConsoleDialogs final : public Dialogs {
public:
    explicit ConsoleDialogs(ServiceLog& log) : log_(log) {}
    void information(const QString& text, const QString&) override { log_.line(text); }
    void warning(const QString& text, const QString&) override { log_.line(QStringLiteral("Uyarı: ") + text); }
    void error(const QString& text, const QString&) override { log_.line(QStringLiteral("Hata: ") + text); }
    bool question(const QString& text, const QString&) override {
        log_.line(QStringLiteral("Soru (hayır sayıldı): ") + text);
        return false;
    }
    std::optional<QString> textInput(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }

private:
    ServiceLog& log_;
};

class ConsoleListener final : public access::PassListener {
public:
    explicit ConsoleListener(ServiceLog& log) : log_(log) {}
    void unknownUser(const QString& userNumber) override {
        log_.line(userNumber + QStringLiteral(" Numaralı Parmak Yazılımda Tanımlı Değil!"));
    }
    void passageStored(int rowKey, int memberKey) override {
        log_.line(QStringLiteral("Geçiş kaydedildi: sıra %1, üye %2").arg(rowKey).arg(memberKey));
    }

private:
    ServiceLog& log_;
};

// The club whose settings the passes read: the given BLGLKODU, or the first club.
std::optional<QString> chooseCompany(const QSqlDatabase& db, const QString& typed) {
    QSqlQuery query = typed.isEmpty()
                          ? exec(db, QStringLiteral("SELECT FIRST 1 BLGLKODU FROM KOOPERATIF ORDER BY BLGLKODU"))
                          : exec(db, QStringLiteral("SELECT BLGLKODU FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                 {typed.toDouble()});
    if (!query.next()) return std::nullopt;
    const double key = query.value(0).toDouble();
    return QString::number(key, 'g', 15);
}

void describe(ServiceLog& log, const access::ConnectReport& report) {
    for (const access::RowConnection& row : report.rows) {
        if (row.outcome == access::ConnectOutcome::Skipped) continue;
        QString text = QStringLiteral("Cihaz %1 (%2): %3")
                           .arg(row.entry.slot)
                           .arg(row.entry.name)
                           .arg(row.outcome == access::ConnectOutcome::Connected ? QStringLiteral("Bağlandı")
                                                                                 : QStringLiteral("Bağlanamadı"));
        if (!row.detail.isEmpty() && row.outcome != access::ConnectOutcome::Connected) text += " - " + row.detail;
        log.line(text);
    }
}

}  // namespace

int runAccess(const Arguments& args, Settings& settings, Io io) {
    if (args.has(QStringLiteral("help"))) {
        io.out << kAccessUsage;
        return 0;
    }
    if (args.words.value(1) != QLatin1String("serve") || args.words.size() > 2) {
        io.err << "Bilinmeyen işlem: " << args.words.mid(1).join(QLatin1Char(' ')) << "\n" << kAccessUsage;
        return 2;
    }
    const QString typedCompany = args.option(QStringLiteral("company")).trimmed();
    if (!typedCompany.isEmpty()) {
        bool ok = false;
        typedCompany.toDouble(&ok);
        if (!ok) {
            io.err << QStringLiteral("Kulüp kodu (BLGLKODU) bir sayı olmalıdır: \"%1\".").arg(typedCompany) << "\n";
            return 2;
        }
    }

    StopSignals stop;
    if (!stop.valid()) {
        io.err << "Durdurma sinyalleri için kanal açılamadı.\n";
        return 1;
    }
    ServiceLog log(io.out, settings.dataDir());
    ConsoleDialogs dialogs(log);
    ConsoleListener listener(log);
    SystemClock clock;
    NetworkHttpClient http;
    RunState state;
    state.stationRole = QStringLiteral("Server");
    Database database;
    try {
        database.open(DatabaseLocation::parse(settings.databaseLocation()),
                      Credentials{settings.databaseUser(), settings.databasePassword()});
        const std::optional<QString> company = chooseCompany(database.main(), typedCompany);
        if (!company) {
            io.err << (typedCompany.isEmpty() ? QStringLiteral("Veritabanında kulüp kaydı yok.")
                                              : QStringLiteral("Kulüp bulunamadı: BLGLKODU %1.").arg(typedCompany))
                   << "\n";
            return 1;
        }
        state.companyKey = *company;
    } catch (const DbError& error) {
        io.err << error.message() << "\n";
        return 1;
    }

    access::terminal::TcpTerminalNetwork network;
    access::TerminalBank bank(network);
    access::BankInstances instances(bank);
    access::TurnstileOptions options;
    options.warn = [&log](const QString& text) { log.line(QStringLiteral("Uyarı: ") + text); };
    options.stopRequested = [&stop] { return stop.requested(); };
    access::TurnstilePasses passes(database, bank, state, listener, clock, http, settings.dataDir(), options);
    access::PollScheduler scheduler(database, state, passes, dialogs);

    QSocketNotifier wake(stop.fd(), QSocketNotifier::Read);
    QObject::connect(&wake, &QSocketNotifier::activated, [&stop, &scheduler] {
        if (!stop.requested()) return;
        scheduler.stop();
        QCoreApplication::quit();
    });

    int code = 0;
    try {
        describe(log, scheduler.connectAll(instances));
        scheduler.startAtFirstRow();
        log.line(QStringLiteral("Turnike servisi çalışıyor."));
        if (args.has(QStringLiteral("once"))) {
            scheduler.tick();
        } else if (!stop.requested()) {
            scheduler.start();
            QCoreApplication::exec();
        }
    } catch (const DbError& error) {
        log.line(QStringLiteral("Hata: ") + error.message());
        code = 1;
    }
    scheduler.stop();
    log.line(QStringLiteral("Turnike servisi durdu."));
    return code;
}

}  // namespace veltran::ctl
