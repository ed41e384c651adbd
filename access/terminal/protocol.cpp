/*
 * Encodes and decodes protocol lines and carries them over a blocking TCP socket.
 * TcpTerminalNetwork::open connects and hands the socket to a TcpLink, whose call() writes one
 * request and reads the status line and then as many rows as that line announces. Both directions
 * use encodeLine and decodeLine, whose escaping keeps tabs and line breaks inside a field from
 * being taken for separators. A link works until its first failed exchange, after which the socket
 * is closed and later calls return nothing.
 */
#include "access/terminal/protocol.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace veltran::access::terminal {

Reply Reply::success(QStringList fields, QList<QStringList> rows) {
    Reply r;
    r.ok = true;
    r.fields = std::move(fields);
    r.rows = std::move(rows);
    return r;
}

// The message becomes field 0, and ok keeps its default of false.
Reply Reply::failure(const QString& message) {
    Reply r;
    r.fields = QStringList{message};
    return r;
}

namespace {

// The backslash is escaped too; otherwise a field holding a backslash followed by the letter t
// would come back as a tab.
QString escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else out += c;
    }
    return out;
}

QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // A lone backslash at the end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        QChar n = text[++i];
        if (n == u't') out += u'\t';
        else if (n == u'n') out += u'\n';
        else if (n == u'r') out += u'\r';
        else out += n;
    }
    return out;
}

}  // namespace

QByteArray encodeLine(const QStringList& fields) {
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& f : fields) escaped.append(escape(f));
    return escaped.join(u'\t').toUtf8() + '\n';
}

QStringList decodeLine(const QByteArray& line) {
    // Only raw line ends are removed. A carriage return or newline belonging to a field is still
    // in its escaped form here and survives.
    QByteArray body = line;
    while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
    QStringList fields = QString::fromUtf8(body).split(u'\t');
    // Unescaping must follow the split, or a tab restored inside a field would divide it in two.
    // An empty line gives one empty field, not an empty list.
    for (QString& f : fields) f = unescape(f);
    return fields;
}

QByteArray encodeReply(const Reply& reply) {
    if (!reply.ok) return encodeLine(QStringList{QStringLiteral("ERR")} + reply.fields);
    // The row count comes right after OK so that the reader knows how many lines to expect. A
    // reply with no fields and two rows is sent as OK and 2, then two row lines.
    QByteArray out = encodeLine(QStringList{QStringLiteral("OK"), QString::number(reply.rows.size())} +
                                reply.fields);
    for (const QStringList& row : reply.rows) out += encodeLine(row);
    return out;
}

namespace {

class TcpLink final : public TerminalLink {
public:
    TcpLink(std::unique_ptr<QTcpSocket> socket, int replyMs)
        : socket_(std::move(socket)), replyMs_(replyMs) {}

    std::optional<Reply> call(const QStringList& request) override {
        if (socket_->state() != QAbstractSocket::ConnectedState) return std::nullopt;
        socket_->write(encodeLine(request));
        // One deadline covers the write, the status line and all rows. A long reply gets no extra
        // time per row.
        QDeadlineTimer deadline(replyMs_);
        if (!socket_->waitForBytesWritten(remaining(deadline))) return broken();
        auto status = readLine(deadline);
        if (!status || status->isEmpty()) return broken();
        if (status->first() == QLatin1String("ERR")) return Reply::failure(status->value(1));
        if (status->first() != QLatin1String("OK") || status->size() < 2) return broken();
        bool numeric = false;
        int count = status->at(1).toInt(&numeric);
        if (!numeric || count < 0) return broken();
        // Skips OK and the count, so field(0) is the first field the sender passed.
        Reply reply = Reply::success(status->mid(2));
        for (int i = 0; i < count; ++i) {
            auto row = readLine(deadline);
            if (!row) return broken();
            reply.rows.append(*row);
        }
        return reply;
    }

private:
    // Never returns less than 1, because Qt's waitFor functions take -1 as waiting without limit.
    static int remaining(const QDeadlineTimer& deadline) {
        return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
    }

    std::optional<QStringList> readLine(const QDeadlineTimer& deadline) {
        while (!socket_->canReadLine()) {
            if (deadline.hasExpired() || socket_->state() != QAbstractSocket::ConnectedState)
                return std::nullopt;
            // The second canReadLine() accepts a line that is already complete in the buffer
            // although the wait itself reported failure.
            if (!socket_->waitForReadyRead(remaining(deadline)) && !socket_->canReadLine())
                return std::nullopt;
        }
        return decodeLine(socket_->readLine());
    }

    // A late answer would be read as the reply to the next request: drop
    // the connection instead.
    std::optional<Reply> broken() {
        socket_->abort();
        return std::nullopt;
    }

    std::unique_ptr<QTcpSocket> socket_;
    int replyMs_;
};

}  // namespace

std::unique_ptr<TerminalLink> TcpTerminalNetwork::open(const QString& address, int port) {
    // Checked before the cast to 16 bits, which would wrap: 69906 would turn into port 4370.
    if (port <= 0 || port > 65535) return nullptr;
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(address, static_cast<quint16>(port));
    if (!socket->waitForConnected(timeouts_.connectMs)) {
        socket->abort();
        return nullptr;
    }
    // The link takes ownership of the socket, so destroying the link ends the connection.
    return std::make_unique<TcpLink>(std::move(socket), timeouts_.replyMs);
}

}  // namespace veltran::access::terminal
