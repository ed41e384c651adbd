/*
 * Accepts TCP connections and answers each complete request line through handleRequest. Every
 * connection works on the same TerminalState, so a change made over one is seen by the others. The
 * work is driven by Qt signals, so an event loop has to run after listen().
 */
#include "access/terminal/server.h"

#include <QTcpSocket>

#include "access/terminal/protocol.h"
#include "access/terminal/service.h"

namespace veltran::access::terminal {

namespace {
constexpr qint64 kMaxLine = 1 << 20;  // a longer request line is refused and the link closed
}

TerminalServer::TerminalServer(TerminalState& state, const Clock& clock, QObject* parent)
    : QObject(parent), state_(state), clock_(clock) {
    connect(&server_, &QTcpServer::newConnection, this, &TerminalServer::accept);
}

bool TerminalServer::listen(const QHostAddress& address, quint16 port) {
    return server_.listen(address, port);
}

QString TerminalServer::errorText() const {
    switch (server_.serverError()) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("adres ve kapı başka bir program tarafından kullanılıyor");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("bu kapıyı dinleme izni yok");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("bu adres bu bilgisayarda yok");
    default:
        return QStringLiteral("dinleme başlatılamadı");
    }
}

void TerminalServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Deferred deletion lets a handler that is still running for this socket finish first.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // One readyRead can bring several requests, or just part of one; a part stays buffered
            // until its line end arrives.
            while (socket->canReadLine()) {
                QStringList request = decodeLine(socket->readLine());
                socket->write(encodeReply(handleRequest(state_, request, clock_.now())));
            }
            // The loop above has taken the complete lines, so what remains is an unfinished one.
            if (socket->bytesAvailable() > kMaxLine) {
                socket->write(encodeReply(Reply::failure(QStringLiteral("istek çok uzun"))));
                // Closes after pending data is written, so the refusal can still go out.
                socket->disconnectFromHost();
            }
        });
    }
}

}  // namespace veltran::access::terminal
