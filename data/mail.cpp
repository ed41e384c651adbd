/*
 * Checks an e-mail and hands it to an external mail program. XdgEmailClient::send() validates
 * recipients and attachments and finds the program before it starts anything, so a bad message
 * never opens a window. It then waits a limited time: an early exit is judged by its code, and a
 * program still running counts as success. Failures come back as a MailResult with text for the
 * operator, joined by the program's own output where it ran and failed.
 */
#include "data/mail.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>

#include "data/childprocess.h"

namespace veltran {

namespace {

// A plain address: letters, digits and . _ + - before the "@" (not starting
// with "-"), a host name of labels after it.
const QRegularExpression& addressPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9._+][A-Za-z0-9._+-]*@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-"
                       "Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return pattern;
}

// What xdg-email's exit codes mean (xdg-utils manual).
QString exitMessage(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("E-posta programı iletiyi kabul etmedi (komut satırı hatası).");
        case 2:
            return QStringLiteral("E-posta programı eklenecek dosyayı bulamadı.");
        case 3:
            return QStringLiteral(
                "E-posta programı açılamadı: bilgisayarda tanımlı bir e-posta programı bulunamadı. "
                "Bir e-posta programı kurup varsayılan olarak seçiniz.");
        case 4:
            return QStringLiteral("E-posta programı iletiyi açamadı (işlem başarısız).");
        case 5:
            return QStringLiteral("E-posta programı eklenecek dosyayı okuyamadı (izin yok).");
        default:
            return QStringLiteral("E-posta programı hata ile sonlandı (kod %1).").arg(code);
    }
}

// The program's own words, shortened, after the Turkish message.
QString withOutput(const QString& message, QTemporaryFile& log) {
    // Reading must start at the beginning of the file, whatever the current position.
    log.seek(0);
    QString output = QString::fromLocal8Bit(log.readAll()).simplified();
    if (output.isEmpty()) return message;
    if (output.size() > 300) output = output.left(300) + QStringLiteral("…");
    return message + QStringLiteral("\r") + output;
}

// A name with a slash is tested as a file path; a bare name is looked up on PATH. Either way an
// empty result means not found, which send() reports as kMailProgramMissing.
QString resolveProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

}  // namespace

std::optional<QStringList> mailRecipients(const QString& text, QString* problem) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList out;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        if (!addressPattern().match(part).hasMatch()) {
            if (problem) *problem = QStringLiteral("E-posta adresi geçersiz: \"%1\"").arg(part);
            return std::nullopt;
        }
        out << part;
    }
    return out;
}

XdgEmailClient::XdgEmailClient(QString program, int waitMs) : program_(std::move(program)), waitMs_(waitMs) {}

// Each value is its own list element and QProcess starts the program without a shell, so spaces
// and quotes in a subject need no escaping here. Attachment paths are made absolute so that they
// do not depend on the working directory of whoever opens them.
QStringList XdgEmailClient::arguments(const MailMessage& message, const QStringList& recipients) {
    QStringList args{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty()) args << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty()) args << QStringLiteral("--body") << message.body;
    for (const QString& file : message.attachments)
        args << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    args << recipients;
    return args;
}

MailResult XdgEmailClient::send(const MailMessage& message) {
    QStringList recipients;
    for (const QString& to : message.to) {
        QString problem;
        const std::optional<QStringList> addresses = mailRecipients(to, &problem);
        // One bad address rejects the whole message; no partial recipient list is used.
        if (!addresses) return MailResult::failure(problem);
        recipients << *addresses;
    }
    for (const QString& file : message.attachments) {
        // isFile() also turns away directories, not just missing paths.
        if (!QFileInfo(file).isFile())
            return MailResult::failure(QStringLiteral("E-postaya eklenecek dosya bulunamadı: %1").arg(file));
    }
    const QString program = resolveProgram(program_);
    if (program.isEmpty()) return MailResult::failure(kMailProgramMissing);

    // The output goes to a file, not a pipe: a mail program that stays open
    // after the wait must never block on a full pipe or lose it.
    QTemporaryFile log;
    if (!log.open()) return MailResult::failure(QStringLiteral("E-posta programı için geçici dosya açılamadı."));
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments(message, recipients));
    // Merging the channels puts error output into the same log file that withOutput() reads.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(log.fileName());
    // With the null device as input, a program that tries to read gets end of file instead of
    // waiting.
    process->setStandardInputFile(QProcess::nullDevice());
    keepOwnFilesFromChild(*process);
    process->start();
    if (!process->waitForStarted(5000)) {
        return MailResult::failure(
            QStringLiteral("E-posta programı başlatılamadı: %1 (%2)").arg(program, process->errorString()));
    }
    // waitForFinished() also returns false when the process has already ended, so the state check
    // is needed to tell a real timeout from an exit.
    if (!process->waitForFinished(waitMs_) && process->state() != QProcess::NotRunning) {
        // The compose window is open and the mail program still runs: leave it.
        QProcess* running = process.release();
        // Destroying a QProcess kills its running child. Ownership therefore leaves the
        // unique_ptr, and the object deletes itself once the program finishes.
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return MailResult::success();
    }
    // The exit code means something only after a normal exit, so a crash is handled first.
    if (process->exitStatus() == QProcess::CrashExit)
        return MailResult::failure(withOutput(QStringLiteral("E-posta programı beklenmedik biçimde sonlandı."), log));
    if (process->exitCode() != 0) return MailResult::failure(withOutput(exitMessage(process->exitCode()), log));
    return MailResult::success();
}

}  // namespace veltran
