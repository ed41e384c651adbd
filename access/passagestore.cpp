#include "access/passagestore.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include "data/dberror.h"
#include "data/sql.h"

namespace veltran::access {

namespace {

constexpr int kAttempts = 200;
const QString kLockName = QStringLiteral("ISLEM");

// Errors of a concurrent writer: lock or update conflict, deadlock, duplicate key.
bool isConflict(const DbError& error) {
    const QString& code = error.nativeCode();
    if (code == QLatin1String("-913") || code == QLatin1String("-901") || code == QLatin1String("-803") ||
        code == QLatin1String("-615")) {
        return true;
    }
    const QString text = error.message().toLower();
    return text.contains(QLatin1String("deadlock")) || text.contains(QLatin1String("lock conflict")) ||
           text.contains(QLatin1String("concurrent update")) ||
           text.contains(QLatin1String("violation of primary or unique key"));
}

bool tableExists(const QSqlDatabase& db) {
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                  {kPassageMarkTable})
               .toInt() > 0;
}

}  // namespace

void ensurePassageMarks(const QSqlDatabase& db) {
    if (tableExists(db)) return;
    try {
        exec(db, QStringLiteral("CREATE TABLE GECISGUNLUK (KAYITNO VARCHAR(64) CHARACTER SET WIN1254 NOT NULL "
                                "PRIMARY KEY, SIRAKOD INTEGER, ZAMAN TIMESTAMP)"));
    } catch (const DbError&) {
        // Another workstation may have created it at the same moment.
        if (!tableExists(db)) throw;
    }
}

void forgetPassageMarks(const QSqlDatabase& db, const QDateTime& before) {
    exec(db, QStringLiteral("DELETE FROM GECISGUNLUK WHERE ZAMAN < ?"), {before});
}

std::optional<int> markedPassage(const QSqlDatabase& db, const QString& recordId) {
    const QVariant key = scalar(db, QStringLiteral("SELECT SIRAKOD FROM GECISGUNLUK WHERE KAYITNO = ?"), {recordId});
    if (!key.isValid()) return std::nullopt;
    return key.toInt();
}

StoredPassage storePassage(const QSqlDatabase& db, const QVariantMap& values, const QString& recordId,
                           const QDateTime& at) {
    QStringList columns{QStringLiteral("SIRAKOD")};
    QStringList marks{QStringLiteral("?")};
    QVariantList rowValues{QVariant()};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().compare(QLatin1String("SIRAKOD"), Qt::CaseInsensitive) == 0) continue;
        columns << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        rowValues << it.value();
    }
    const QString insertSql = QStringLiteral("INSERT INTO ISLEM (%1) VALUES (%2)")
                                  .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            exec(db,
                 QStringLiteral("UPDATE OR INSERT INTO ANAHTAR (TABLOADI, SONANAHTAR) VALUES (?, NULL) "
                                "MATCHING (TABLOADI)"),
                 {kLockName});
            if (!recordId.isEmpty()) {
                // Read under the lock: a second process replaying the same
                // journal sees the first one's mark here.
                if (const std::optional<int> existing = markedPassage(db, recordId)) {
                    tx.rollback();
                    return StoredPassage{*existing, false};
                }
            }
            const QVariant max = scalar(db, QStringLiteral("SELECT MAX(SIRAKOD) FROM ISLEM"));
            const int key = max.isNull() || !max.isValid() ? 1 : max.toInt() + 1;
            rowValues[0] = key;
            exec(db, insertSql, rowValues);
            if (!recordId.isEmpty()) {
                exec(db, QStringLiteral("INSERT INTO GECISGUNLUK (KAYITNO, SIRAKOD, ZAMAN) VALUES (?, ?, ?)"),
                     {recordId, key, at});
            }
            exec(db, QStringLiteral("UPDATE ANAHTAR SET SONANAHTAR = ? WHERE TABLOADI = ?"), {key, kLockName});
            tx.commit();
            return StoredPassage{key, true};
        } catch (const DbError& error) {
            if (!isConflict(error) || attempt >= kAttempts) throw;
            QThread::msleep(QRandomGenerator::global()->bounded(1u, 15u));
        }
    }
}

}  // namespace veltran::access
