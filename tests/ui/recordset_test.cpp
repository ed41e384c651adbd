/*
 * Checks RecordSet, which holds a table's keys and one current row for a form, against a test
 * database made anew in each case. A test loads the set, moves or types, then saves, cancels or
 * removes. setValue takes the set from Browse to Edit or Insert, and a successful save brings it
 * back to Browse with the row re-read. Results are compared both with what the set shows and with
 * what plain SQL finds in the table. SQL run beside the set, on the same or a second connection,
 * plays the part of another workstation.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/dberror.h"
#include "data/sql.h"
#include "tests/support/testdb.h"
#include "ui/core/recordset.h"

using namespace veltran;
using namespace veltran::ui;

namespace {

// Names just the table, so key column and row order come from the defaults; the tests below rely
// on these giving SIRA, ascending.
RecordSetConfig groups() { return RecordSetConfig{.table = QStringLiteral("KURAGRUPTANIM")}; }

// Inserts past the RecordSet, so a set sees the row after its next load or refresh and not before.
void addGroup(const QSqlDatabase& db, int key, const QString& name, const QString& note = {}) {
    exec(db, "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD, ACIKLAMA) VALUES (?, ?, ?)", {key, name, note});
}

// Asks the database itself, so a check made with it cannot be satisfied by a value the set merely
// holds in memory.
QVariant stored(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {}) {
    return scalar(db, sql, binds);
}

}  // namespace

TEST(RecordSet, NewRowOnEmptyTableShowsKeyOneAndSavesCommitted) {
    test::TestDatabase db;
    RecordSet set(db.main(), groups());
    set.load();
    EXPECT_TRUE(set.isEmpty());
    // With no rows there is no current key at all, which is different from a key of 0.
    EXPECT_FALSE(set.currentKey());
    set.startNew();
    EXPECT_EQ(set.state(), RecordState::Insert);
    // The key is shown before anything is stored. An empty table gives 1.
    EXPECT_EQ(set.shownKey().toInt(), 1);
    // Column names are matched without regard to case: set here as kuraad, read back below as
    // KURAAD.
    set.setValue("kuraad", "Aylık");
    ASSERT_TRUE(set.save());
    EXPECT_EQ(set.state(), RecordState::Browse);
    EXPECT_EQ(set.currentKey(), 1);
    EXPECT_EQ(set.value("KURAAD").toString(), "Aylık");
    // A column nobody typed into is stored as NULL, not as an empty text.
    EXPECT_TRUE(set.value("ACIKLAMA").isNull());
    // Visible on another connection: committed.
    const QString name = "other";
    {
        // The inner block destroys this handle before removeDatabase runs; Qt requires that no
        // QSqlDatabase object for a connection is alive when it is removed.
        QSqlDatabase other = Database::openConnection(name, db.location(), test::testCredentials());
        EXPECT_EQ(scalar(other, "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "Aylık");
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TEST(RecordSet, MovesThroughRowsInTheConfiguredOrder) {
    test::TestDatabase db;
    addGroup(db.main(), 1, "Aylık");
    addGroup(db.main(), 2, "Çocuk");
    addGroup(db.main(), 3, "Yıllık");
    addGroup(db.main(), 4, "Bayan");

    RecordSet byKey(db.main(), groups());
    byKey.load();
    EXPECT_EQ(byKey.count(), 4);
    EXPECT_EQ(byKey.currentKey(), 1);
    // At either end a move returns false and the current row stays: after this refusal, next()
    // goes from key 1 to key 2.
    EXPECT_FALSE(byKey.previous());
    EXPECT_TRUE(byKey.next());
    EXPECT_EQ(byKey.value("KURAAD").toString(), "Çocuk");
    EXPECT_TRUE(byKey.last());
    EXPECT_EQ(byKey.currentKey(), 4);
    EXPECT_FALSE(byKey.next());
    EXPECT_TRUE(byKey.previous());
    EXPECT_EQ(byKey.currentKey(), 3);
    EXPECT_TRUE(byKey.moveTo(2));
    // Positions count from 0, so key 2 in the list 1, 2, 3, 4 is at position 1.
    EXPECT_EQ(byKey.position(), 1);
    // An unknown key is refused without losing the place; key 2 is still current afterwards.
    EXPECT_FALSE(byKey.moveTo(99));
    EXPECT_EQ(byKey.currentKey(), 2);
    EXPECT_TRUE(byKey.first());
    EXPECT_EQ(byKey.currentKey(), 1);

    RecordSetConfig byName = groups();
    byName.orderBy = "KURAAD";  // Turkish collation: Aylık, Bayan, Çocuk, Yıllık
    RecordSet named(db.main(), byName);
    named.load();
    // Keys follow the names: Aylık is 1, Bayan 4, Çocuk 2, Yıllık 3. Ordering by character code
    // would put Ç after Y and give 1, 4, 3, 2.
    EXPECT_EQ(named.keys(), (QList<int>{1, 4, 2, 3}));
}

TEST(RecordSet, SavingAnExistingRowWritesOnlyTheEditedColumns) {
    test::TestDatabase db;
    exec(db.main(), "INSERT INTO PERSONEL (SIRA, AD, SOYAD, KULLANICI, PAROLA, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?)",
         {1, "Ali", "Kaya", "ali", "gizli", "not"});
    // The column list limits what the set reads. PAROLA and ACIKLAMA are left out, yet saving must
    // leave their stored contents alone.
    RecordSetConfig config{.table = "PERSONEL", .columns = {"AD", "SOYAD", "KULLANICI"}};
    RecordSet set(db.main(), config);
    set.load();
    EXPECT_FALSE(set.values().contains("PAROLA"));
    // Another workstation changes the last name after this screen read the row.
    exec(db.main(), "UPDATE PERSONEL SET SOYAD = ? WHERE SIRA = 1", {"Demir"});
    // The set still holds the old last name "Kaya" here. Writing back all loaded columns would
    // undo "Demir", so save has to send just the columns listed by editedColumns.
    set.setValue("AD", "Veli");
    EXPECT_EQ(set.state(), RecordState::Edit);
    EXPECT_EQ(set.editedColumns(), QStringList{"AD"});
    ASSERT_TRUE(set.save());
    QSqlQuery row = exec(db.main(), "SELECT AD, SOYAD, KULLANICI, PAROLA, ACIKLAMA FROM PERSONEL WHERE SIRA = 1");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "Veli");
    EXPECT_EQ(row.value(1).toString(), "Demir");
    EXPECT_EQ(row.value(2).toString(), "ali");
    EXPECT_EQ(row.value(3).toString(), "gizli");
    EXPECT_EQ(row.value(4).toString(), "not");
    // The saved row is re-read: it shows the other workstation's change too.
    EXPECT_EQ(set.value("SOYAD").toString(), "Demir");
    // A successful save also empties the list of edits, so a later save does not send AD again.
    EXPECT_FALSE(set.hasChanges());
}

TEST(RecordSet, RefusedValuesKeepTheRowInEditWithEverythingTyped) {
    test::TestDatabase db;
    // SOYAD is left NULL so that the checks below can tell whether any part of a refused save
    // reached the table.
    exec(db.main(), "INSERT INTO PERSONEL (SIRA, AD, TEL1) VALUES (?, ?, ?)", {1, "Ali", 5551234});
    RecordSet set(db.main(), RecordSetConfig{.table = "PERSONEL"});
    set.load();
    // Messages name a field by its caption, the words the operator sees, while SaveResult still
    // carries the column name.
    set.setCaption("AD", "Adı Soyadı");
    set.setCaption("TEL1", "Tel - Fax");
    struct Case {
        const char* column;
        QVariant typed;
        const char* message;
    };
    // The cases are one character over a limit of 60, a number typed with spaces, and digits above
    // the largest signed 64-bit integer.
    const Case cases[] = {
        {"AD", QString(61, QLatin1Char('a')), "\"Adı Soyadı\" alanına en fazla 60 karakter yazılabilir; yazılan 61 karakter."},
        {"TEL1", "0212 555 12 34", "\"Tel - Fax\" alanına yalnızca rakamlardan oluşan bir tam sayı yazılabilir."},
        {"TEL1", "99999999999999999999", "\"Tel - Fax\" alanına -9223372036854775808 ile 9223372036854775807 arasında bir tam sayı yazılabilir."},
    };
    for (const Case& c : cases) {
        // A valid edit travels with the bad one. The refused save must write neither, and must
        // keep both in memory.
        set.setValue("SOYAD", "Kaya");
        set.setValue(c.column, c.typed);
        // validate() gives the same message as save() but without trying to write; a row that can
        // be saved gives no message.
        EXPECT_EQ(set.validate(), QString::fromUtf8(c.message));
        const SaveResult result = set.save();
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(set.state(), RecordState::Edit);
        // The refused entry stays exactly as typed, so the operator can correct it instead of
        // typing it again.
        EXPECT_EQ(set.value(c.column), c.typed);
        EXPECT_EQ(set.value("SOYAD").toString(), "Kaya");
        EXPECT_TRUE(stored(db.main(), "SELECT SOYAD FROM PERSONEL WHERE SIRA = 1").isNull());
        // Cancelling drops both edits and shows the stored row again, so the next case starts from
        // Browse with "Ali".
        set.cancel();
        EXPECT_EQ(set.state(), RecordState::Browse);
        EXPECT_EQ(set.value("AD").toString(), "Ali");
    }
    // Digits only fit and are stored as a number.
    set.setValue("TEL1", "2125550");
    ASSERT_TRUE(set.save());
    EXPECT_EQ(stored(db.main(), "SELECT TEL1 FROM PERSONEL WHERE SIRA = 1").toInt(), 2125550);
}

TEST(RecordSet, DatesTimesAndAmountsAreConvertedAndImpossibleDatesRefused) {
    test::TestDatabase db;
    // This table's key is not SIRA, so the key column has to be named.
    RecordSet set(db.main(), RecordSetConfig{.table = "KOOPERATIF", .keyColumn = "BLGLKODU"});
    set.load();
    set.setCaption("DOGTAR", "Doğum Tarihi");
    set.startNew();
    set.setValue("UNVANI", "Kulüp");
    // The text has the right shape, but February has no 31st day. The date must be refused, not
    // rolled over into March.
    set.setValue("DOGTAR", "31.02.2026");
    const SaveResult refused = set.save();
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.startsWith("\"Doğum Tarihi\" alanındaki tarih geçersiz: \"31.02.2026\"")) << refused.message.toStdString();
    EXPECT_EQ(set.state(), RecordState::Insert);
    // The refusal comes before any insert, so the new row exists in memory alone.
    EXPECT_EQ(stored(db.main(), "SELECT COUNT(*) FROM KOOPERATIF").toInt(), 0);

    // Typing goes on in the same unsaved row; UNVANI, entered before the refusal, need not be
    // entered again.
    set.setValue("DOGTAR", "28.02.2026");
    // Turkish notation: the dot groups thousands and the comma starts the decimals, so this is
    // stored as 1234.5.
    set.setValue("FAIZORANI", "1.234,5");
    set.setValue("VERGIDAIRE", "");  // empty entry: NULL
    ASSERT_TRUE(set.save()) << set.validate().value_or("").toStdString();
    QSqlQuery row = exec(db.main(), "SELECT BLGLKODU, DOGTAR, FAIZORANI, VERGIDAIRE FROM KOOPERATIF");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 1);
    EXPECT_EQ(row.value(1).toDate(), QDate(2026, 2, 28));
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 1234.5);
    EXPECT_TRUE(row.value(3).isNull());
    // After saving, the set holds a real date read from the database and no longer the typed text.
    EXPECT_EQ(set.value("DOGTAR").toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(set.currentKey(), 1);
}

TEST(RecordSet, DeleteMakesTheNextOrPreviousRowCurrent) {
    test::TestDatabase db;
    for (int key = 1; key <= 3; ++key) addGroup(db.main(), key, QStringLiteral("G%1").arg(key));
    RecordSet set(db.main(), groups());
    set.load();
    // Starting from keys 1, 2, 3 with 2 current: removing 2 makes 3 current, removing 3 leaves no
    // next row, so 1 becomes current, and removing 1 empties the set.
    set.moveTo(2);
    ASSERT_TRUE(set.remove());
    EXPECT_EQ(set.currentKey(), 3);
    ASSERT_TRUE(set.remove());
    EXPECT_EQ(set.currentKey(), 1);  // the last row went: the previous one
    ASSERT_TRUE(set.remove());
    EXPECT_TRUE(set.isEmpty());
    EXPECT_FALSE(set.currentKey());
    EXPECT_TRUE(set.values().isEmpty());
    // Removing from an empty set is refused with false, not with an exception.
    EXPECT_FALSE(set.remove());
    EXPECT_EQ(stored(db.main(), "SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(), 0);
    // A deleted highest row frees its key.
    set.startNew();
    EXPECT_EQ(set.shownKey().toInt(), 1);
}

TEST(RecordSet, RemovingOrCancellingANewRowReturnsToThePreviousRow) {
    test::TestDatabase db;
    addGroup(db.main(), 1, "A");
    addGroup(db.main(), 2, "B");
    RecordSet set(db.main(), groups());
    set.load();
    // Key 2 is made current first, as that is the row to return to when the new one is given up.
    set.last();
    set.startNew();
    set.setValue("KURAAD", "C");
    // The proposed key is one above the highest stored one: 2 + 1 = 3.
    EXPECT_EQ(set.shownKey().toInt(), 3);
    // The new row was not stored yet, so removing it just drops it and succeeds. The two stored
    // rows stay, as the count at the end confirms.
    ASSERT_TRUE(set.remove());
    EXPECT_EQ(set.currentKey(), 2);
    EXPECT_EQ(set.state(), RecordState::Browse);
    set.startNew();
    set.cancel();
    EXPECT_EQ(set.currentKey(), 2);
    EXPECT_EQ(stored(db.main(), "SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(), 2);
}

TEST(RecordSet, NewRowGetsAnotherKeyWhenASecondWorkstationTookTheShownOne) {
    test::TestDatabase db;
    RecordSet set(db.main(), groups());
    set.load();
    set.startNew();
    EXPECT_EQ(set.shownKey().toInt(), 1);
    set.setValue("KURAAD", "Benim");
    const QString name = "second-workstation";
    {
        QSqlDatabase other = Database::openConnection(name, db.location(), test::testCredentials());
        // The key 1 shown by the first set is not reserved in the table, so this insert gets 1 as
        // well and commits before the first set saves.
        insertWithNewKey(other, "KURAGRUPTANIM", "SIRA", {{"KURAAD", "Onun"}});
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Saving must notice that 1 is gone and take 2, with the typed text going along, instead of
    // failing or overwriting the other row.
    ASSERT_TRUE(set.save());
    EXPECT_EQ(set.currentKey(), 2);
    EXPECT_EQ(set.value("KURAAD").toString(), "Benim");
    // The key list now also holds row 1, which was not there when this set was loaded.
    EXPECT_EQ(set.keys(), (QList<int>{1, 2}));
    EXPECT_EQ(stored(db.main(), "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "Onun");
}

TEST(RecordSet, TypingIntoAnEmptySetStartsANewRow) {
    test::TestDatabase db;
    RecordSetConfig config = groups();
    config.defaults = {{"aciklama", "varsayılan"}};
    RecordSet set(db.main(), config);
    set.load();
    // With no current row to edit, setValue starts a new one by itself. The configured defaults
    // are filled in just as after startNew.
    set.setValue("KURAAD", "İlk");
    EXPECT_EQ(set.state(), RecordState::Insert);
    EXPECT_EQ(set.value("ACIKLAMA").toString(), "varsayılan");
    ASSERT_TRUE(set.save());
    EXPECT_EQ(stored(db.main(), "SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "varsayılan");
}

TEST(RecordSet, FilterAndKeySubsetSelectTheScreensRows) {
    test::TestDatabase db;
    // This row belongs to another KARTID and has a high key; it must affect neither the rows shown
    // nor the next key.
    exec(db.main(), "INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (?, ?, ?)", {90, 5, 100.0});
    exec(db.main(), "INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (?, ?, ?)", {3, 0, 10.0});
    // The three settings work together: where chooses the rows shown, keySubset the rows counted
    // for the next key, and the default KARTID makes a new row fall inside both.
    RecordSetConfig config{.table = "BORC",
                           .keySubset = KeySubset{"KARTID = ?", {0}},
                           .where = "KARTID = ?",
                           .whereBinds = {0},
                           .defaults = {{"KARTID", 0}}};
    RecordSet set(db.main(), config);
    set.load();
    EXPECT_EQ(set.keys(), QList<int>{3});
    set.startNew();
    // Within KARTID 0 the highest key is 3, so the next is 4. Counting the whole table would give
    // 91.
    EXPECT_EQ(set.shownKey().toInt(), 4);
    set.setValue("TUTAR", "12,5");
    ASSERT_TRUE(set.save());
    EXPECT_EQ(set.keys(), (QList<int>{3, 4}));
    EXPECT_EQ(stored(db.main(), "SELECT KARTID FROM BORC WHERE SIRA = 4").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored(db.main(), "SELECT TUTAR FROM BORC WHERE SIRA = 4").toDouble(), 12.5);
}

TEST(RecordSet, ColumnsMissingInAnOlderDatabaseAreSkipped) {
    schema::DdlOptions old;
    // Builds the tables in an older layout, in which KOOPERATIF lacks LOGO and PAROLA.
    old.oldLayout = true;
    test::TestDatabase db(old);
    RecordSet set(db.main(), RecordSetConfig{.table = "KOOPERATIF", .keyColumn = "BLGLKODU"});
    set.load();
    EXPECT_FALSE(set.hasColumn("LOGO"));
    EXPECT_FALSE(set.hasColumn("PAROLA"));
    EXPECT_TRUE(set.hasColumn("UNVANI"));
    set.startNew();
    set.setValue("UNVANI", "Eski Kulüp");
    // Setting a column the table lacks raises no error; the value is left out of the INSERT, which
    // would otherwise fail.
    set.setValue("LOGO", QByteArray("resim"));
    set.setValue("PAROLA", "x");
    ASSERT_TRUE(set.save());
    // The first save inserted the row and this one updates it, so the missing column has to be
    // skipped in both kinds of statement.
    set.setValue("UNVANI", "Eski Kulüp 2");
    set.setValue("LOGO", QByteArray("resim2"));
    ASSERT_TRUE(set.save());
    EXPECT_EQ(stored(db.main(), "SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = 1").toString(), "Eski Kulüp 2");
    EXPECT_FALSE(set.values().contains("LOGO"));
}

TEST(RecordSet, PicturesRoundTripAsBytes) {
    test::TestDatabase db;
    QByteArray picture;
    // 70000 bytes also exceed 65535, the most a 16-bit length can describe.
    for (int i = 0; i < 70000; ++i) picture.append(static_cast<char>(i % 256));  // zero bytes, several segments
    RecordSet set(db.main(), RecordSetConfig{.table = "PERSONEL"});
    set.load();
    set.startNew();
    set.setValue("AD", "Resimli");
    set.setValue("RESIM", picture);
    ASSERT_TRUE(set.save());
    EXPECT_EQ(set.value("RESIM").toByteArray(), picture);
    EXPECT_EQ(stored(db.main(), "SELECT RESIM FROM PERSONEL WHERE SIRA = 1").toByteArray(), picture);
    // An invalid QVariant clears the picture to NULL, not to a blob of length zero.
    set.setValue("RESIM", QVariant());  // removed
    ASSERT_TRUE(set.save());
    EXPECT_TRUE(stored(db.main(), "SELECT RESIM FROM PERSONEL WHERE SIRA = 1").isNull());

    RecordSet club(db.main(), RecordSetConfig{.table = "KOOPERATIF", .keyColumn = "BLGLKODU"});
    club.load();
    // The table is empty, so this starts a new row, which is then saved with the picture as its
    // one typed value.
    club.setValue("LOGO", picture.left(1000));
    ASSERT_TRUE(club.save());
    EXPECT_EQ(club.value("LOGO").toByteArray(), picture.left(1000));
}

TEST(RecordSet, DatabaseErrorsAreThrownWithTheEngineMessageAndKeepTheRowInEdit) {
    test::TestDatabase db;
    RecordSet set(db.main(), RecordSetConfig{.table = "CARIGRUP", .keyColumn = "BLCGKODU"});
    set.load();
    set.startNew();
    set.setValue("GRUP_ADI", "Tedarikçi");
    ASSERT_TRUE(set.save());
    set.startNew();
    set.setValue("GRUP_ADI", "Tedarikçi");
    set.setValue("ACIKLAMA", "ikinci");
    try {
        // A value the set itself refuses comes back as a SaveResult, but an error raised by the
        // engine is thrown. Callers have to handle both.
        set.save();
        FAIL() << "a duplicate name was accepted";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("violation of PRIMARY or UNIQUE KEY", Qt::CaseInsensitive))
            << error.message().toStdString();
    }
    // After the exception the row is still the unsaved new one with its text, so changing the name
    // is enough to save again.
    EXPECT_EQ(set.state(), RecordState::Insert);
    EXPECT_EQ(set.value("ACIKLAMA").toString(), "ikinci");
    EXPECT_EQ(stored(db.main(), "SELECT COUNT(*) FROM CARIGRUP").toInt(), 1);
    set.setValue("GRUP_ADI", "Müşteri");
    ASSERT_TRUE(set.save());
    // The failed attempt left no row behind, so the second group gets 1 + 1 = 2.
    EXPECT_EQ(set.currentKey(), 2);
}

TEST(RecordSet, ReservedColumnNamesAreQuoted) {
    test::TestDatabase db;
    RecordSet set(db.main(), RecordSetConfig{.table = "BANKA"});
    set.load();
    set.startNew();
    // NOT is an SQL keyword, so the column name must stand in quotes wherever a statement is
    // built. The first save covers INSERT, the second UPDATE.
    set.setValue("NOT", "not düştü");
    ASSERT_TRUE(set.save());
    set.setValue("NOT", "değişti");
    ASSERT_TRUE(set.save());
    EXPECT_EQ(stored(db.main(), "SELECT \"NOT\" FROM BANKA WHERE SIRA = 1").toString(), "değişti");
}

TEST(RecordSet, RowsDeletedElsewhereAreSkippedAndNotSavedOver) {
    test::TestDatabase db;
    for (int key = 1; key <= 3; ++key) addGroup(db.main(), key, QStringLiteral("G%1").arg(key));
    RecordSet set(db.main(), groups());
    set.load();
    exec(db.main(), "DELETE FROM KURAGRUPTANIM WHERE SIRA = 2");
    // The set still lists keys 1, 2, 3. Moving on finds that row 2 has gone, drops its key and
    // goes on to 3, which leaves a count of 2.
    EXPECT_TRUE(set.next());
    EXPECT_EQ(set.currentKey(), 3);
    EXPECT_EQ(set.count(), 2);

    // Rows of another workstation appear on refresh; the current row stays.
    addGroup(db.main(), 7, "G7");
    // The key list is read again, but the current row is found by its key, so it stays on 3.
    set.refresh();
    EXPECT_EQ(set.keys(), (QList<int>{1, 3, 7}));
    EXPECT_EQ(set.currentKey(), 3);

    exec(db.main(), "DELETE FROM KURAGRUPTANIM WHERE SIRA = 3");
    set.setValue("KURAAD", "yeni ad");
    // The update finds no row 3. This is reported as a refusal with the edit kept, and the row is
    // not inserted again: the count of 2 is rows 1 and 7.
    const SaveResult result = set.save();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "Bu kayıt başka bir bilgisayardan silinmiş; bilgiler kaydedilemedi.");
    EXPECT_EQ(set.state(), RecordState::Edit);
    EXPECT_EQ(stored(db.main(), "SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(), 2);
}

TEST(RecordSet, UnknownTableOrKeyIsADatabaseError) {
    test::TestDatabase db;
    // Constructing a set does not fail on a wrong name, since the table is first looked at in
    // load().
    RecordSet missing(db.main(), RecordSetConfig{.table = "YOKTABLO"});
    EXPECT_THROW(missing.load(), DbError);
    RecordSet badKey(db.main(), RecordSetConfig{.table = "KURAGRUPTANIM", .keyColumn = "YOK"});
    EXPECT_THROW(badKey.load(), DbError);
}
