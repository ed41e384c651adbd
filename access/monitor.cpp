/*
 * Reads ISLEM downwards from the highest SIRAKOD, one page at a time, and deletes rows by that
 * key. A caller gets the next page by passing the last key it holds as the upper bound, so rows
 * added at the top do not shift later pages. That works only if a page never ends in the middle of
 * a key, which readMonitorPage ensures with extra reads.
 */
#include "access/monitor.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/sql.h"

namespace veltran::access {

namespace {

// rowOf reads these by position, so a column added or moved here must be changed there too.
const QString kColumns = QStringLiteral(
    "SIRAKOD, TARIH, ISLEMTIPI, PARMAKNO, ILGILIKISIAD, KARGOAD, KURUMAD, ODEME, UCRET, TUR1, "
    "GELISSAAT, CIKISSAAT, ACIKLAMA, ILGILIKISIKOD, SAAT");

MonitorRow rowOf(const QSqlQuery& query) {
    MonitorRow row;
    row.key = query.value(0).toInt();
    row.date = query.value(1).toDate();
    row.direction = query.value(2).toString();
    row.userNumber = query.value(3).toString();
    row.name = query.value(4).toString();
    row.programme = query.value(5).toString();
    row.membershipType = query.value(6).toString();
    row.payment = query.value(7).toString();
    if (!query.value(8).isNull()) row.fee = query.value(8).toDouble();
    row.terminal = query.value(9).toString();
    row.entryTime = query.value(10).toTime();
    row.exitTime = query.value(11).toTime();
    row.verdict = query.value(12).toString();
    row.memberKey = query.value(13).toString();
    row.time = query.value(14).toTime();
    return row;
}

QList<MonitorRow> readRows(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery query = exec(db, sql, binds);
    QList<MonitorRow> rows;
    while (query.next()) rows.append(rowOf(query));
    return rows;
}

}  // namespace

MonitorPage readMonitorPage(const QSqlDatabase& db, std::optional<int> below) {
    // One row more than a page tells whether more follow and whether the
    // last key of the page goes on beyond it.
    const int wanted = kMonitorPageSize + 1;
    // FIRST ? precedes the key in the statement, so the row count has to be the first bound value.
    QList<MonitorRow> rows =
        below ? readRows(db,
                         QStringLiteral("SELECT FIRST ? %1 FROM ISLEM WHERE SIRAKOD < ? ORDER BY SIRAKOD DESC")
                             .arg(kColumns),
                         {wanted, *below})
              : readRows(db,
                         QStringLiteral("SELECT FIRST ? %1 FROM ISLEM WHERE SIRAKOD IS NOT NULL "
                                        "ORDER BY SIRAKOD DESC")
                             .arg(kColumns),
                         {wanted});
    MonitorPage page;
    // 51 rows were asked for; 50 or fewer means the log ends here and more stays false.
    if (rows.size() <= kMonitorPageSize) {
        page.rows = std::move(rows);
        return page;
    }
    page.more = true;
    const int lastKey = rows.at(kMonitorPageSize - 1).key;
    if (rows.at(kMonitorPageSize).key != lastKey) {
        rows.removeLast();
        page.rows = std::move(rows);
        return page;
    }
    // Several rows share the last key (keys given out by another program):
    // the page takes all of them, so that the next page, below this key,
    // misses none.
    while (!rows.isEmpty() && rows.last().key == lastKey) rows.removeLast();
    rows.append(readRows(db, QStringLiteral("SELECT %1 FROM ISLEM WHERE SIRAKOD = ?").arg(kColumns), {lastKey}));
    page.rows = std::move(rows);
    // The extra row had the same key, so it proved nothing about lower keys; this asks for one
    // directly.
    page.more = scalar(db, QStringLiteral("SELECT FIRST 1 SIRAKOD FROM ISLEM WHERE SIRAKOD < ? ORDER BY SIRAKOD DESC"),
                       {lastKey})
                    .isValid();
    return page;
}

void deleteMovementRow(const QSqlDatabase& db, int key) {
    exec(db, QStringLiteral("DELETE FROM ISLEM WHERE SIRAKOD=?"), {key});
}

}  // namespace veltran::access
