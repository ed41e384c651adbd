/*
 * Sends a POST through a QNetworkAccessManager and waits for the outcome in a local event loop.
 * The reply's finished signal ends the loop; a timer can force that end by aborting the reply. The
 * result is then sorted into a timeout, a failure without an HTTP status, or an answer.
 */
#include "data/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace veltran {

struct NetworkHttpClient::Impl {
    QNetworkAccessManager manager;
};

NetworkHttpClient::NetworkHttpClient() : impl_(new Impl) {}

NetworkHttpClient::~NetworkHttpClient() { delete impl_; }

HttpResponse NetworkHttpClient::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                                     int timeoutMs) {
    HttpResponse response;
    if (!url.isValid() || url.scheme().isEmpty()) {
        response.error = QStringLiteral("Geçersiz adres: %1").arg(url.toString());
        return response;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setTransferTimeout(timeoutMs);

    QNetworkReply* reply = impl_->manager.post(request, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The flag is set before abort(), which itself makes the reply finish and so quits the loop.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut) {
        response.error = QStringLiteral("Zaman aşımı (%1 ms)").arg(timeoutMs);
    } else if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
        response.error = reply->errorString();
    } else {
        // Qt also reports an error for statuses such as 404. Because a status exists, that counts
        // as an answer: status 404 and the body are returned, and error stays empty.
        response.status = status.toInt();
        response.body = reply->readAll();
        if (response.status == 0) response.error = reply->errorString();
    }
    delete reply;
    return response;
}

}  // namespace veltran
