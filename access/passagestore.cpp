#include "access/passagestore.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include "data/dberror.h"
#include "data/sql.h"

namespace veltran::access {

namespace {

constexpr int kAttempts = 200;
const QString kLockName = QStringLiteral("ISLEM");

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

namespace {

// One attempt inside `tx`: the lock row with the next key, mark check, row,
// mark, commit.
StoredPassage storeIn(const QSqlDatabase& db, Transaction& tx, const QString& insertSql, QVariantList& rowValues,
                      const QString& recordId, bool checkMark, const QDateTime& at) {
    // Takes the lock row and stores the next key in it in one statement. The
    // highest key is read in the transaction's snapshot: had another writer
    // committed a row since, it would have changed the lock row too, and this
    // update would fail with an update conflict (and be retried). The
    // descending index ISLEM_SIRAKOD gives the highest key at once.
    QSqlQuery lock = exec(db,
                          QStringLiteral("UPDATE OR INSERT INTO ANAHTAR (TABLOADI, SONANAHTAR) "
                                         "VALUES (?, (SELECT COALESCE(MAX(SIRAKOD), 0) + 1 FROM ISLEM)) "
                                         "MATCHING (TABLOADI) RETURNING SONANAHTAR"),
                          {kLockName});
    if (!lock.next()) throw DbError(QStringLiteral("ANAHTAR: yeni anahtar okunamadı"));
    const int key = lock.value(0).toInt();
    if (checkMark && !recordId.isEmpty()) {
        // Read under the lock: a second process replaying the same
        // journal sees the first one's mark here.
        if (const std::optional<int> existing = markedPassage(db, recordId)) {
            tx.rollback();
            return StoredPassage{*existing, false};
        }
    }
    rowValues[0] = key;
    exec(db, insertSql, rowValues);
    if (!recordId.isEmpty()) {
        exec(db, QStringLiteral("INSERT INTO GECISGUNLUK (KAYITNO, SIRAKOD, ZAMAN) VALUES (?, ?, ?)"),
             {recordId, key, at});
    }
    tx.commit();
    return StoredPassage{key, true};
}

StoredPassage store(const QSqlDatabase& db, Transaction* first, const QVariantMap& values, const QString& recordId,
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
            // In the caller's transaction the mark was looked up already (a
            // replay) or the id is new (a record just fetched). Should another
            // process have stored the id since the transaction began, it
            // changed the lock row as well, or the primary key of GECISGUNLUK
            // refuses the second mark: either way a retry with the lookup.
            if (attempt == 1 && first) return storeIn(db, *first, insertSql, rowValues, recordId, false, at);
            Transaction tx(db);
            return storeIn(db, tx, insertSql, rowValues, recordId, true, at);
        } catch (const DbError& error) {
            if (attempt == 1 && first) first->rollback();
            if (!isConcurrencyConflict(error) || attempt >= kAttempts) throw;
            QThread::msleep(QRandomGenerator::global()->bounded(1u, 15u));
        }
    }
}

}  // namespace

StoredPassage storePassage(const QSqlDatabase& db, const QVariantMap& values, const QString& recordId,
                           const QDateTime& at) {
    return store(db, nullptr, values, recordId, at);
}

StoredPassage storePassage(const QSqlDatabase& db, Transaction& tx, const QVariantMap& values,
                           const QString& recordId, const QDateTime& at) {
    return store(db, &tx, values, recordId, at);
}

}  // namespace veltran::access
