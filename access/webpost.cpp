/*
 * Posts one stored passage to a club's web address. sendWebPost turns the typed address into a
 * URL, the row into named text fields and those into a multipart body, then hands the result to
 * the HttpClient and reports failure through its return value and the optional error text. The
 * club's switches are read separately and sendWebPost does not consult them, so its caller decides
 * whether a post is wanted.
 */
#include "access/webpost.h"

#include <QRandomGenerator>
#include <QSqlQuery>

#include "data/sql.h"

namespace veltran::access {

ClubPassSettings readClubPassSettings(const QSqlDatabase& db, const QString& companyKey) {
    // A key that is not a number converts to 0, so it looks for BLGLKODU 0 instead of falling back
    // to the first club.
    QSqlQuery query =
        companyKey.trimmed().isEmpty()
            ? exec(db, QStringLiteral("SELECT FIRST 1 CEP, WEBEKLE, WEBADRES FROM KOOPERATIF ORDER BY BLGLKODU"))
            : exec(db, QStringLiteral("SELECT FIRST 1 CEP, WEBEKLE, WEBADRES FROM KOOPERATIF WHERE BLGLKODU = ?"),
                   {companyKey.trimmed().toDouble()});
    ClubPassSettings settings;
    if (!query.next()) return settings;
    // The comparison is exact and case-sensitive: NULL, "true" or "1" all leave the switch off.
    settings.alwaysRelease = query.value(0).toString() == QLatin1String("True");
    settings.webPost = query.value(1).toString() == QLatin1String("True");
    settings.webAddress = query.value(2).toString().trimmed();
    return settings;
}

std::vector<std::pair<QByteArray, QString>> webPostFields(const PassageRow& row) {
    return {
        {"Pcihazid", row.machineNo},
        {"PcihazAd", row.terminalName},
        {"Pkartid", row.terminalUser},
        {"Psira", QString::number(row.key)},
        {"Ptarih", row.date.toString(QStringLiteral("dd.MM.yyyy"))},
        {"Psaat", row.time.toString(QStringLiteral("HH:mm:ss"))},
        {"Pgiris", row.direction},
        {"Padsoyad", row.name},
    };
}

MultipartBody multipartFormData(const std::vector<std::pair<QByteArray, QString>>& fields) {
    std::vector<QByteArray> values;
    for (const auto& field : fields) values.push_back(field.second.toUtf8());
    QByteArray boundary;
    for (bool clash = true; clash;) {
        // A boundary found inside a value would end that part early, so a new one is drawn until
        // none of the encoded values contains it.
        boundary = "----VeltranForm" +
                   QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        clash = false;
        for (const QByteArray& value : values) clash = clash || value.contains(boundary);
    }
    QByteArray body;
    for (size_t i = 0; i < fields.size(); ++i) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + fields[i].first + "\"\r\n";
        body += "Content-Type: text/plain; charset=UTF-8\r\n\r\n";
        body += values[i] + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return MultipartBody{"multipart/form-data; boundary=" + boundary, body};
}

QUrl webPostUrl(const QString& address) {
    const QString typed = address.trimmed();
    if (typed.isEmpty()) return {};
    QUrl url(typed, QUrl::TolerantMode);
    if (url.scheme().isEmpty() || url.host().isEmpty()) url = QUrl(QStringLiteral("http://") + typed, QUrl::TolerantMode);
    return url;
}

bool sendWebPost(HttpClient& http, const QString& address, const PassageRow& row, int timeoutMs, QString* error) {
    const QUrl url = webPostUrl(address);
    if (!url.isValid() || url.host().isEmpty()) {
        if (error) *error = QStringLiteral("Web adresi geçersiz: %1").arg(address);
        return false;
    }
    const MultipartBody form = multipartFormData(webPostFields(row));
    const HttpResponse response = http.post(url, form.contentType, form.body, timeoutMs);
    if (!response.answered()) {
        if (error) *error = QStringLiteral("Web aktarımı yapılamadı (%1): %2").arg(url.toString(), response.error);
        return false;
    }
    return true;
}

}  // namespace veltran::access
