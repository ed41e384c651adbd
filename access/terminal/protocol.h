// The line protocol between the terminal adapters and a terminal (the
// simulator program or the in-process fake); described in
// access/TERMINAL_PROTOCOL.md. One request line, one status line and the
// rows the status line announces; fields are tab-separated UTF-8 text.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace veltran::access::terminal {

struct Reply {
    bool ok = false;
    QStringList fields;       // after "OK" and the row count; or the error text
    QList<QStringList> rows;  // "OK" only

    static Reply success(QStringList fields = {}, QList<QStringList> rows = {});
    static Reply failure(const QString& message);
    QString field(qsizetype i) const { return i < fields.size() ? fields[i] : QString(); }
};

QByteArray encodeLine(const QStringList& fields);  // with the closing '\n'
QStringList decodeLine(const QByteArray& line);    // without the '\n'
QByteArray encodeReply(const Reply& reply);

// One open connection to a terminal. call() returns nothing when the
// terminal did not answer in time or the connection broke.
class TerminalLink {
public:
    virtual ~TerminalLink() = default;
    virtual std::optional<Reply> call(const QStringList& request) = 0;
};

// Opens links by address and port; tests put a fake network in its place.
class TerminalNetwork {
public:
    virtual ~TerminalNetwork() = default;
    virtual std::unique_ptr<TerminalLink> open(const QString& address, int port) = 0;
};

struct TcpTimeouts {
    int connectMs = 2500;
    int replyMs = 3000;
};

// Blocking TCP links (QTcpSocket with waitFor…), for callers on the UI thread.
class TcpTerminalNetwork final : public TerminalNetwork {
public:
    explicit TcpTerminalNetwork(TcpTimeouts timeouts = {}) : timeouts_(timeouts) {}
    std::unique_ptr<TerminalLink> open(const QString& address, int port) override;

private:
    TcpTimeouts timeouts_;
};

}  // namespace veltran::access::terminal
