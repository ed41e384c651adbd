/*
 * Runs the schema upgrade on databases of the old layout and on a new one. The first test checks
 * the messages, the resulting layout and a row written beforehand; the others check that a
 * repeated run changes nothing, that invoice tables already present keep their rows, and that a
 * current database is refused. The messages reach the test through a callback, and the layout is
 * judged by missingFromLayout or by a snapshot of the system tables.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/schema/inspect.h"
#include "data/schema/schema.h"
#include "data/schema/upgrade.h"
#include "data/sql.h"
#include "tests/support/testdb.h"

using namespace veltran;

namespace {

const schema::DdlOptions kOldLayout{.floatAmounts = true, .oldLayout = true};

// Compared as a whole with the messages received, so both order and spelling count, including the
// double blank before "Web Kullanıcı". A new upgrade step that reports a message needs its entry
// at the matching place.
const QStringList kGuardedMessages = {
    "Borç alanına CARINO adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Elektrik Abone No adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Su Abone No adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Kira Artış adlı Yeni Alanı Eklenecektir.",
    "TURTANIM alanına HESAPKODU adlı Yeni Alanı Eklenecektir.",
    "TURTANIM alanına HESAPADI adlı Yeni Alanı Eklenecektir.",
    "Banka Hareketlerine Para Birimi adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Kiracı Meslek adlı Yeni Alanı Eklenecektir.",
    "Kooperatife LOGO adlı Yeni Alanı Eklenecektir.",
    "Kooperatife INDIRIM adlı Yeni Alanı Eklenecektir.",
    "Aile Tablosuna Resim adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Kiracı Plaka 1 adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta  Web Kullanıcı adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta web parola adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Kiracı Plaka 2 adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Plaka 1 adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta Plaka 2 adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta kiracı cep tel adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta kiracı iş tel adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta kiracı EV tel adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta kiracı E MAİL adlı Yeni Alanı Eklenecektir.",
    "Aile Kayıta E MAİL adlı Yeni Alanı Eklenecektir.",
    "Aile Kayıta ISTEL adlı Yeni Alanı Eklenecektir.",
    "Aile Kayıta ACIKLAMA adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta kiracı AD SOYAD adlı Yeni Alanı Eklenecektir.",
    "Daire Kayıta kiracı TCKİMLİK adlı Yeni Alanı Eklenecektir.",
};

// Every column of every table with its type, to see that a run changed nothing.
QStringList layoutSnapshot(const QSqlDatabase& db) {
    QStringList lines;
    // Firebird pads names in its system tables with blanks, hence TRIM. RDB$FIELD_SOURCE is the
    // name of the domain behind a column, which stands in for its type here. The sort gives two
    // snapshots the same order, so they can be compared line by line.
    QSqlQuery query = exec(db, "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) || ':' || "
                               "TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
    while (query.next()) lines << query.value(0).toString();
    return lines;
}

}  // namespace

TEST(Upgrade, BringsAnOldDatabaseToTheCurrentLayoutWithItsMessagesInOrder) {
    test::TestDatabase db(kOldLayout);
    // The old layout must really lack a column and a table; otherwise the empty list after the
    // upgrade would prove nothing.
    const QStringList before = schema::missingFromLayout(db.main());
    EXPECT_TRUE(before.contains("Eksik alan: ISLEM.PARMAKNO (VARCHAR(20))"));
    EXPECT_TRUE(before.contains("Eksik tablo: FATURA"));
    // A row written before the upgrade, with amounts kept as FLOAT.
    exec(db.main(), "INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (1, 2, ?)", {1234.5});

    QStringList messages;
    schema::runUpgrade(db.main(), [&](const QString& message) { messages << message; });

    EXPECT_EQ(messages, kGuardedMessages);
    EXPECT_TRUE(schema::missingFromLayout(db.main()).isEmpty()) << schema::missingFromLayout(db.main()).join("\n").toStdString();
    // The upgrade does not widen amounts: TUTAR stays FLOAT, and missingFromLayout still reports
    // nothing missing.
    EXPECT_EQ(schema::actualColumns(db.main(), "BORC").value("TUTAR").type, "FLOAT");
    // 1234.5 has an exact binary form that fits a FLOAT, so reading it back as a double loses
    // nothing. An amount such as 0.1 would not compare equal here.
    EXPECT_DOUBLE_EQ(scalar(db.main(), "SELECT TUTAR FROM BORC WHERE SIRA = 1").toDouble(), 1234.5);
    // A column added by the upgrade must get the Turkish collation, as in a new database.
    EXPECT_EQ(schema::actualColumns(db.main(), "KART").value("KIRAARTIS").collation, "PXW_TURK");
}

TEST(Upgrade, SecondRunStopsAtTheFirstStepAndChangesNothing) {
    test::TestDatabase db(kOldLayout);
    // An empty callback is accepted when the messages are of no interest.
    schema::runUpgrade(db.main(), {});
    // Taken after the first run, so it describes the upgraded layout that the second run has to
    // leave alone.
    const QStringList before = layoutSnapshot(db.main());
    QStringList messages;
    try {
        schema::runUpgrade(db.main(), [&](const QString& message) { messages << message; });
        FAIL() << "second run must be refused";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("PARMAKNO")) << error.message().toStdString();
    }
    // The refusal comes at PARMAKNO, a step that precedes the first message, so the callback is
    // not reached.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(layoutSnapshot(db.main()), before);
}

TEST(Upgrade, KeepsExistingInvoicesAndTheirLines) {
    test::TestDatabase db(kOldLayout);
    // The upgrade would normally add the invoice tables. Creating them by hand first makes it meet
    // existing ones, which it must neither replace nor empty.
    exec(db.main(), "CREATE TABLE FATURA (SIRA INTEGER, ACIKLAMA VARCHAR(50))");
    exec(db.main(), "CREATE TABLE FATURADETAY (SIRA INTEGER, MIKTAR DOUBLE PRECISION)");
    exec(db.main(), "INSERT INTO FATURA (SIRA, ACIKLAMA) VALUES (7, 'eski fatura')");
    exec(db.main(), "INSERT INTO FATURADETAY (SIRA, MIKTAR) VALUES (7, 3)");
    schema::runUpgrade(db.main(), {});
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM FATURA WHERE SIRA = 7").toString(), "eski fatura");
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(*) FROM FATURADETAY").toInt(), 1);
}

TEST(Upgrade, OnANewDatabaseIsRefusedAtOnce) {
    test::TestDatabase db;
    // A new database already has the columns that the upgrade adds, so it is refused like a second
    // run, and its layout stays complete.
    EXPECT_THROW(schema::runUpgrade(db.main(), {}), DbError);
    EXPECT_TRUE(schema::missingFromLayout(db.main()).isEmpty());
}
