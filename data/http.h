// Outgoing HTTP requests (the web post of passages, the SMS gateways). Code
// that sends reaches the network through HttpClient, so tests can put a
// recorder or a local server in its place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace veltran {

struct HttpResponse {
    int status = 0;        // HTTP status code; 0 when no answer arrived
    QByteArray body;
    QString error;         // why the request failed (no connection, timeout, ...); empty on an answer
    bool answered() const { return error.isEmpty() && status > 0; }
    bool ok() const { return answered() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // POSTs `body` with the given Content-Type and waits at most `timeoutMs`
    // for the whole answer. Never throws; a failure is told in the response.
    virtual HttpResponse post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                              int timeoutMs) = 0;
};

// HttpClient over QNetworkAccessManager. post() blocks its caller: it waits
// in a local event loop that leaves user input (clicks, keys) for later, so
// no command of the operator starts in the middle of the caller's work.
// Needs a QCoreApplication.
class NetworkHttpClient final : public HttpClient {
public:
    NetworkHttpClient();
    ~NetworkHttpClient() override;
    NetworkHttpClient(const NetworkHttpClient&) = delete;
    NetworkHttpClient& operator=(const NetworkHttpClient&) = delete;

    HttpResponse post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                      int timeoutMs) override;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace veltran
