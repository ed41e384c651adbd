// The movement log as the live monitor reads it: ISLEM newest first, in
// pages along the descending SIRAKOD index, so the top of the log comes at
// once however long the log has grown. Also the monitor's one write, the
// context command "Satır Sil".
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <optional>

namespace veltran::access {

inline constexpr int kMonitorPageSize = 50;

// The columns of one ISLEM row that the monitor and its member panel show.
struct MonitorRow {
    int key = 0;                  // SIRAKOD
    QDate date;                   // TARIH
    QString direction;            // ISLEMTIPI: "Giriş" / "Çıkış"
    QString userNumber;           // PARMAKNO
    QString name;                 // ILGILIKISIAD
    QString programme;            // KARGOAD
    QString membershipType;       // KURUMAD
    QString payment;              // ODEME: "Ödeme Yapılmadı" / "Ödeme Yapıldı"
    std::optional<double> fee;    // UCRET; empty when NULL
    QString terminal;             // TUR1
    QTime entryTime;              // GELISSAAT
    QTime exitTime;               // CIKISSAAT
    QString verdict;              // ACIKLAMA
    QString memberKey;            // ILGILIKISIKOD: the member's KART.SIRA as text
    QTime time;                   // SAAT
};

struct MonitorPage {
    QList<MonitorRow> rows;
    bool more = false;  // rows with a lower SIRAKOD remain
};

// The newest rows with a SIRAKOD below `below` (the whole log when empty),
// highest key first: kMonitorPageSize of them, or a few more when rows of
// one key straddle the end of the page (all rows of a key always come in
// the same page, so the next page can start below it). Rows without a
// SIRAKOD are not shown. Throws DbError.
MonitorPage readMonitorPage(const QSqlDatabase& db, std::optional<int> below = std::nullopt);

// "Satır Sil": removes the row(s) with this SIRAKOD, committed. Throws DbError.
void deleteMovementRow(const QSqlDatabase& db, int key);

}  // namespace veltran::access
