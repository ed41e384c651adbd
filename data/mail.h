// Handing an e-mail to the workstation's mail program: the message (subject,
// body, recipients, sender, attached files) and the interface screens call.
// The program passes XdgEmailClient; tests pass a stand-in or put a
// recording "xdg-email" first on PATH.
//
// The operator always sees the mail program's compose window with the
// message filled in and sends it from there; nothing is sent behind the
// operator's back.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace veltran {

struct MailMessage {
    QString subject;
    QString body;
    QStringList to;    // recipients' addresses; empty: the operator types them in the compose window
    QString fromName;  // the sender as the message should show it
    QString fromAddress;
    QStringList attachments;  // files that must exist when the message is handed over
};

struct MailResult {
    bool ok = false;
    QString message;  // why it failed, Turkish, for the operator

    static MailResult success() { return {true, {}}; }
    static MailResult failure(QString text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

class MailClient {
public:
    virtual ~MailClient() = default;
    // Hands the message to the mail program (its compose window opens).
    virtual MailResult send(const MailMessage& message) = 0;
};

// The recipients of an address text as members' records hold it: one or more
// addresses separated by ",", ";" or blanks. Empty optional (with the reason
// in `problem`) when one of them is not a plain address "name@domain": such
// a text is never handed to a program, since a leading "-" would be read as
// an option and "?" or "&" as extra mailto fields.
std::optional<QStringList> mailRecipients(const QString& text, QString* problem = nullptr);

// The desktop's mail program through xdg-email (xdg-utils), found on PATH:
//   xdg-email --utf8 --subject S --body B --attach FILE... ADDRESS...
// xdg-email has no option for the sender: the compose window uses the
// account the mail program is set up with, so fromName and fromAddress are
// not passed on (the mail program's own account settings decide them).
//
// xdg-email usually returns as soon as the compose window is open; when the
// mail program keeps it waiting longer than `waitMs`, the hand-over counts as
// done and the mail program is left running.
class XdgEmailClient final : public MailClient {
public:
    explicit XdgEmailClient(QString program = QStringLiteral("xdg-email"), int waitMs = 15000);

    MailResult send(const MailMessage& message) override;

    // The command line after the program name, for a message whose recipients
    // and attachments were already checked.
    static QStringList arguments(const MailMessage& message, const QStringList& recipients);

private:
    QString program_;
    int waitMs_;
};

inline const QString kMailProgramMissing = QStringLiteral(
    "E-posta programı bulunamadı. E-posta göndermek için bilgisayara xdg-utils paketini (xdg-email) ve bir "
    "e-posta programı kurunuz.");

}  // namespace veltran
