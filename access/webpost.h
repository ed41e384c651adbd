// The web post of a stored passage: an HTTP POST with a multipart/form-data
// body of eight text fields to the club's address (KOOPERATIF.WEBADRES),
// sent only when KOOPERATIF.WEBEKLE is "True" and the address is not empty.
// The answer is not evaluated; a failure never touches the stored row.
//
// Field values are UTF-8 and every part says so in its Content-Type, so the
// receiving script can read Turkish letters whatever its own default is.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

#include "access/passage.h"
#include "data/http.h"

namespace veltran::access {

constexpr int kWebPostTimeoutMs = 3000;

// The switches of the selected club that the passes read: KOOPERATIF.CEP,
// WEBEKLE and WEBADRES of the row BLGLKODU = companyKey (the first club when
// the key is empty; all off when there is no such row).
struct ClubPassSettings {
    bool alwaysRelease = false;  // CEP "True" ("Cihazı Tetiklemeyi Devre Dışı Bırak"): SMACKBIO gate released for any verdict
    bool webPost = false;        // WEBEKLE "True" ("Web e Veriler Aktarılsın")
    QString webAddress;          // WEBADRES
    bool sendsWebPost() const { return webPost && !webAddress.trimmed().isEmpty(); }
};
ClubPassSettings readClubPassSettings(const QSqlDatabase& db, const QString& companyKey);

// Pcihazid, PcihazAd, Pkartid, Psira, Ptarih, Psaat, Pgiris, Padsoyad, in this order.
std::vector<std::pair<QByteArray, QString>> webPostFields(const PassageRow& row);

struct MultipartBody {
    QByteArray contentType;  // "multipart/form-data; boundary=…"
    QByteArray body;
};
MultipartBody multipartFormData(const std::vector<std::pair<QByteArray, QString>>& fields);

// The address as typed; "www.example.com/kayit.php" means http://.
QUrl webPostUrl(const QString& address);

// Sends the row. False with the reason when the request failed or found no
// answer in time (an answer with any status counts as delivered).
bool sendWebPost(HttpClient& http, const QString& address, const PassageRow& row, int timeoutMs, QString* error);

}  // namespace veltran::access
