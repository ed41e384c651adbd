// Storing a passage row exactly once.
//
// A terminal record is written to the pass journal (passjournal.h) before
// the terminal forgets it, and the journal entry is closed after its row was
// committed. A crash between the commit and the closing would store the
// record again at the next pass. So every row of a journaled record is
// inserted together with the record's journal id into the support table
// GECISGUNLUK, in the same transaction: a record whose id is there is already
// stored, and a replay only closes its journal entry.
//
// The key is taken under the same lock as insertWithNewKey (data/keys.h)
// takes it: the transaction updates the row "ISLEM" of the lock table
// ANAHTAR, setting SONANAHTAR to MAX(SIRAKOD) + 1, and inserts, so a second
// workstation waits, gets an update conflict and retries with a fresh read.
// insertWithNewKey commits on its own and cannot carry the support row; this
// is the same protocol, with the lock and the key in one statement and one
// more insert inside.
//
// GECISGUNLUK (KAYITNO journal id, SIRAKOD of the row, ZAMAN when stored) is
// created when missing. Its rows are needed only while the journal entry is
// open, so rows older than kPassageMarkDays are removed.
//
// Every transaction start and every commit writes pages of the database file
// synchronously (forced writes): the start the header page, the commit every
// changed page and the transaction page, each a wait for the disk. The passes
// therefore read everything a record needs (member, admission) inside the
// transaction that then stores its row: one transaction per record.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/sql.h"

namespace veltran::access {

inline const QString kPassageMarkTable = QStringLiteral("GECISGUNLUK");
constexpr int kPassageMarkDays = 60;

// Creates GECISGUNLUK when the database lacks it. Throws DbError.
void ensurePassageMarks(const QSqlDatabase& db);

// Removes the marks stored before `before`. Throws DbError.
void forgetPassageMarks(const QSqlDatabase& db, const QDateTime& before);

// SIRAKOD of the row stored for the journal id; empty when none was.
std::optional<int> markedPassage(const QSqlDatabase& db, const QString& recordId);

struct StoredPassage {
    int key = 0;
    bool stored = false;  // false: the id was already marked; `key` is that row's
};

// Inserts the ISLEM row (`values` without SIRAKOD) with the next key and,
// when `recordId` is not empty, its mark stamped `at`; committed together.
// Throws DbError.
StoredPassage storePassage(const QSqlDatabase& db, const QVariantMap& values, const QString& recordId,
                           const QDateTime& at);

// The same, first in `tx`, which the caller began on `db` and in which it
// read what the row is made of, and in which it already looked `recordId` up
// with markedPassage (or the id is one nobody can have stored yet); commits
// it. When another writer holds the lock row, committed a key since `tx`
// began or stored the same id meanwhile, `tx` is rolled back and the store
// is retried in transactions of its own, as above. Throws DbError (`tx` is
// then rolled back).
StoredPassage storePassage(const QSqlDatabase& db, Transaction& tx, const QVariantMap& values,
                           const QString& recordId, const QDateTime& at);

}  // namespace veltran::access
