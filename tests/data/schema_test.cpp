/*
 * Compares a newly created database with the layout description that schema::tables() gives, and
 * checks that description against a written list of tables. The first test walks through each
 * described table and compares what the database reports with what the layout asks for. The
 * remaining tests store and read values in columns whose names or ranges need care.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "data/schema/inspect.h"
#include "data/schema/schema.h"
#include "data/sql.h"
#include "tests/support/testdb.h"

using namespace veltran;

TEST(Schema, NewDatabaseHasEveryTableColumnTypeAndIndexOfTheLayout) {
    test::TestDatabase db;
    EXPECT_TRUE(schema::missingFromLayout(db.main()).isEmpty()) << schema::missingFromLayout(db.main()).join("\n").toStdString();

    const QStringList indexes = schema::actualIndexes(db.main());
    for (const schema::Table& table : schema::tables()) {
        const auto actual = schema::actualColumns(db.main(), table.name);
        // Equal counts, together with the lookup of each name below, rule out extra columns in the
        // table.
        ASSERT_EQ(actual.size(), static_cast<qsizetype>(table.columns.size())) << table.name;
        for (const schema::Column& column : table.columns) {
            // A column that is absent yields a default entry, whose type then fails the comparison
            // below.
            const schema::ActualColumn found = actual.value(column.name);
            const QString where = QStringLiteral("%1.%2").arg(table.name, column.name);
            EXPECT_EQ(found.type, schema::normalizedType(column.type)) << where.toStdString();
            if (found.type.startsWith("VARCHAR") || found.type.startsWith("CHAR")) {
                EXPECT_EQ(found.charset, "WIN1254") << where.toStdString();
                // Text columns sort by the Turkish collation unless the layout marks them
                // plainText; those keep the default order of the character set.
                EXPECT_EQ(found.collation, column.plainText ? "WIN1254" : "PXW_TURK") << where.toStdString();
            }
            EXPECT_NE(found.type, "FLOAT") << where.toStdString() << " keeps amounts in double precision";
        }
        for (const schema::Index& index : table.indexes) EXPECT_TRUE(indexes.contains(index.name)) << index.name;
    }
}

TEST(Schema, LayoutCoversTheWholeDatabase) {
    // Every table the program works with, and the member table in full.
    const QStringList expected = {
        "AILE", "AYLIKBAKIYE", "BAGLANTI", "BANKA", "BANKAHAREKET", "BESLENME", "BORC", "CARI", "CARIDURUM",
        "CARIKART", "CARIGRUP", "DURUM", "FATURA", "FATURADETAY", "GECISPLANI", "GELIRGRUPTANIM",
        "GIDERGRUPTANIM", "GRUPTANIM", "GRUPTIPITANIM", "HESAPTANIM", "KURAGRUPTANIM", "PROGRAMTANIM",
        "TURTANIM", "ISLEM", "KART", "KOOPERATIF", "MISAFIR", "ONGORUSME", "ZIYARETCI", "ODEME",
        "OGRENCIDURUM", "PERSONEL", "RANDEVU", "SMSCONNECT", "SMSYOLLA", "SMSGONDER", "TEMPSMS", "TAHAKKUK",
        "TAHAKKUKAY", "TEMPKART", "TANIMLAR"};
    // The set collapses a name listed twice. Equal sizes plus the presence of each expected name
    // mean that the layout has no table beyond this list.
    QSet<QString> names;
    for (const schema::Table& table : schema::tables()) names.insert(table.name);
    EXPECT_EQ(names.size(), expected.size());
    for (const QString& name : expected) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    // The lookup ignores case: "kart" finds KART.
    EXPECT_EQ(schema::findTable("kart")->columns.size(), 177u);
}

TEST(Schema, ReservedAndBlankColumnNamesWork) {
    test::TestDatabase db;
    // NOT is a reserved word and the DURUM column name contains a blank, so both must be written
    // as quoted identifiers.
    exec(db.main(), "INSERT INTO BANKA (SIRA, \"NOT\") VALUES (1, ?)", {"not"});
    exec(db.main(), "INSERT INTO DURUM (SIRA, \"TAHAKKUK TARIHI\") VALUES (1, ?)", {QDate(2026, 12, 20)});
    EXPECT_EQ(scalar(db.main(), "SELECT \"TAHAKKUK TARIHI\" FROM DURUM").toDate(), QDate(2026, 12, 20));
}

TEST(Schema, OperatorTelephoneNumbersFitTenDigits) {
    test::TestDatabase db;
    // 5321234567 is above 2147483647, the limit of a 32-bit integer, while the FAX value would
    // still fit. Reading TEL1 back is therefore what proves the column wide enough.
    exec(db.main(), "INSERT INTO PERSONEL (SIRA, TEL1, FAX) VALUES (1, ?, ?)", {5321234567LL, 2124445566LL});
    EXPECT_EQ(scalar(db.main(), "SELECT TEL1 FROM PERSONEL").toLongLong(), 5321234567LL);
}
