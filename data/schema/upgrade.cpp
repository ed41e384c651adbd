/*
 * Changes a live database by running DDL in one fixed sequence through step(). Some steps first
 * ask the system tables whether a table, column or index exists; the others run unasked and rely
 * on the object being absent. Whole tables come from the shared layout through findTable(), added
 * columns from literal statements and kGuarded. The two query functions at the end answer from
 * constant lists, which must be kept in line with runUpgrade().
 */
#include "data/schema/upgrade.h"

#include <QStringList>
#include <cstring>

#include "data/schema/ddl.h"
#include "data/schema/schema.h"
#include "data/sql.h"

namespace veltran::schema {

namespace {

struct GuardedColumn {
    const char* table;
    const char* column;
    // Bare type without collation; textType() completes the VARCHAR ones when runUpgrade() builds
    // the statement.
    const char* type;
    const char* message;
};

// Columns added only when the table does not have them yet, each announced by its message.
// INDIRIM is a rate and is kept in double precision like every other amount and rate;
// LOGO is a binary blob, since Firebird 3 refuses the picture sub type 3.
const GuardedColumn kGuarded[] = {
    {"BORC", "CARINO", "VARCHAR(30)", "Borç alanına CARINO adlı Yeni Alanı Eklenecektir."},
    {"KART", "EABONE", "VARCHAR(80)", "Daire Kayıta Elektrik Abone No adlı Yeni Alanı Eklenecektir."},
    {"KART", "SUABONE", "VARCHAR(80)", "Daire Kayıta Su Abone No adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRAARTIS", "VARCHAR(80)", "Daire Kayıta Kira Artış adlı Yeni Alanı Eklenecektir."},
    {"TURTANIM", "HESAPKODU", "VARCHAR(40)", "TURTANIM alanına HESAPKODU adlı Yeni Alanı Eklenecektir."},
    {"TURTANIM", "HESAPADI", "VARCHAR(140)", "TURTANIM alanına HESAPADI adlı Yeni Alanı Eklenecektir."},
    {"BANKAHAREKET", "PARABIRIMI", "VARCHAR(20)", "Banka Hareketlerine Para Birimi adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIMESLEK", "VARCHAR(30)", "Daire Kayıta Kiracı Meslek adlı Yeni Alanı Eklenecektir."},
    {"KOOPERATIF", "LOGO", "BLOB SUB_TYPE 0 SEGMENT SIZE 1024", "Kooperatife LOGO adlı Yeni Alanı Eklenecektir."},
    {"KOOPERATIF", "INDIRIM", "DOUBLE PRECISION", "Kooperatife INDIRIM adlı Yeni Alanı Eklenecektir."},
    {"AILE", "RESIM", "BLOB SUB_TYPE 1 SEGMENT SIZE 1024", "Aile Tablosuna Resim adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIPLAKA1", "VARCHAR(30)", "Daire Kayıta Kiracı Plaka 1 adlı Yeni Alanı Eklenecektir."},
    {"KART", "WEBKULLANICI", "VARCHAR(80)", "Daire Kayıta  Web Kullanıcı adlı Yeni Alanı Eklenecektir."},
    {"KART", "WEBPAROLA", "VARCHAR(80)", "Daire Kayıta web parola adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIPLAKA2", "VARCHAR(30)", "Daire Kayıta Kiracı Plaka 2 adlı Yeni Alanı Eklenecektir."},
    {"KART", "ARACPLAKASI", "VARCHAR(40)", "Daire Kayıta Plaka 1 adlı Yeni Alanı Eklenecektir."},
    {"KART", "ARACPLAKASI2", "VARCHAR(40)", "Daire Kayıta Plaka 2 adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACICEPTEL", "VARCHAR(30)", "Daire Kayıta kiracı cep tel adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIISTEL", "VARCHAR(40)", "Daire Kayıta kiracı iş tel adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIEVTEL", "VARCHAR(40)", "Daire Kayıta kiracı EV tel adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIEMAIL", "VARCHAR(40)", "Daire Kayıta kiracı E MAİL adlı Yeni Alanı Eklenecektir."},
    {"AILE", "EMAIL", "VARCHAR(40)", "Aile Kayıta E MAİL adlı Yeni Alanı Eklenecektir."},
    {"AILE", "ISTEL", "VARCHAR(40)", "Aile Kayıta ISTEL adlı Yeni Alanı Eklenecektir."},
    {"AILE", "ACIKLAMA", "VARCHAR(140)", "Aile Kayıta ACIKLAMA adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACIADSOYAD", "VARCHAR(80)", "Daire Kayıta kiracı AD SOYAD adlı Yeni Alanı Eklenecektir."},
    {"KART", "KIRACITCKIMLIK", "VARCHAR(20)", "Daire Kayıta kiracı TCKİMLİK adlı Yeni Alanı Eklenecektir."},
    // Repeats BORC.CARINO with another width; the first row has always added it by now.
    {"BORC", "CARINO", "VARCHAR(20)", "Borç tablosuna Carino adlı Yeni Alanı Eklenecektir."},
};

// Columns the first steps add unconditionally.
const GuardedColumn kFirstSteps[] = {
    {"ISLEM", "PARMAKNO", "VARCHAR(20)", nullptr},
    {"ISLEM", "SAAT", "TIME", nullptr},
    {"KART", "DERSPLANIGRUP", "VARCHAR(100)", nullptr},
    {"KOOPERATIF", "KULLANICI", "VARCHAR(100)", nullptr},
    {"KOOPERATIF", "GONADRES1", "VARCHAR(140)", nullptr},
    {"KOOPERATIF", "PAROLA", "VARCHAR(100)", nullptr},
};

// Read by isCreatedByUpgrade() alone. Nothing is created from this list, so a table added to or
// dropped from runUpgrade() needs the same change here.
const char* const kCreatedTables[] = {"FATURA", "FATURADETAY", "TEMPKART", "TAHAKKUKAY",
                                      "AYLIKBAKIYE", "TANIMLAR", "HESAPTANIM"};

// Runs one statement as its own committed step. The engine takes no trailing ";".
void step(const QSqlDatabase& db, QString statement) {
    // Trimming comes first so that a semicolon followed by blanks is found: "ADD SAAT TIME; "
    // becomes "ADD SAAT TIME;" and then "ADD SAAT TIME". Semicolons inside a statement stay, which
    // the trigger body needs.
    statement = statement.trimmed();
    while (statement.endsWith(QLatin1Char(';'))) statement = statement.chopped(1).trimmed();
    exec(db, statement);
}

// Firebird stores unquoted names in upper case, so the name must be passed in upper case to be
// found.
bool tableExists(const QSqlDatabase& db, const char* table) {
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                  {QString::fromLatin1(table)})
               .toInt() > 0;
}

bool columnExists(const QSqlDatabase& db, const char* table, const char* column) {
    return scalar(db,
                  QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                 "WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                  {QString::fromLatin1(table), QString::fromLatin1(column)})
               .toInt() > 0;
}

QString textType(const char* type) {
    const QString result = QLatin1String(type);
    // VARCHAR(30) becomes VARCHAR(30) CHARACTER SET WIN1254 COLLATE PXW_TURK. Other types, such as
    // DOUBLE PRECISION and the blobs, pass unchanged.
    if (result.startsWith(QLatin1String("VARCHAR")))
        return result + QStringLiteral(" CHARACTER SET WIN1254 COLLATE PXW_TURK");
    return result;
}

// Creates a table of the layout, and optionally its indexes, each committed.
void createFromLayout(const QSqlDatabase& db, const char* name, bool withIndexes) {
    // The name must be one the layout knows, because the result is dereferenced on the next line.
    const Table* table = findTable(name);
    step(db, createTableSql(*table));
    if (withIndexes) {
        for (const QString& statement : createIndexSql(*table)) step(db, statement);
    }
}

// Creates an index of the layout when the database has no index of that name.
void ensureLayoutIndex(const QSqlDatabase& db, const char* tableName, const char* indexName) {
    // Searches by index name alone: Firebird index names are unique in the whole database, so one
    // of that name on another table also counts as present.
    const QVariant count = scalar(db, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"),
                                  {QString::fromLatin1(indexName)});
    if (count.toInt() > 0) return;
    const Table* table = findTable(tableName);
    for (const Index& index : table->indexes) {
        if (QLatin1String(index.name) != QLatin1String(indexName)) continue;
        // createIndexSql() works on a whole table, so it gets a copy that holds just the wanted
        // index. The full table would also yield statements for indexes that may already exist,
        // and the first one refused would stop the upgrade.
        Table only = *table;
        only.indexes = {index};
        for (const QString& statement : createIndexSql(only)) step(db, statement);
    }
}

}  // namespace

// The first six additions are unguarded, so a database that already has ISLEM.PARMAKNO is refused
// at the first statement and stays as it was. Their columns are repeated in kFirstSteps for
// isAddedByUpgrade(); change both together.
void runUpgrade(const QSqlDatabase& db, const UpgradeMessage& onMessage) {
    step(db, QStringLiteral("ALTER TABLE ISLEM ADD PARMAKNO VARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK ; "));
    step(db, QStringLiteral("ALTER TABLE ISLEM ADD SAAT TIME; "));
    step(db, QStringLiteral("ALTER TABLE KART  ADD DERSPLANIGRUP VARCHAR(100) CHARACTER SET WIN1254 COLLATE PXW_TURK ;"));
    step(db, QStringLiteral("ALTER TABLE KOOPERATIF ADD KULLANICI VARCHAR(100) CHARACTER SET WIN1254 COLLATE PXW_TURK ;"));
    step(db, QStringLiteral("ALTER TABLE KOOPERATIF ADD GONADRES1 VARCHAR(140) CHARACTER SET WIN1254 COLLATE PXW_TURK ;"));
    step(db, QStringLiteral("ALTER TABLE KOOPERATIF ADD PAROLA VARCHAR(100) CHARACTER SET WIN1254 COLLATE PXW_TURK ;"));

    // Invoices: created only when missing, so existing invoices and their lines stay.
    for (const char* table : {"FATURA", "FATURADETAY"}) {
        if (!tableExists(db, table)) createFromLayout(db, table, true);
    }

    // Fires after each insert into ISLEM; Firebird delivers the posted event to listening clients
    // once the inserting transaction commits.
    step(db, QStringLiteral("CREATE trigger kayit for islem  active after insert position 0    AS     "
                            "begin    post_event 'KAYIT_DEGISTI';    end   "));

    // Passing false leaves out the layout's own TEMPKART_GUN index, which the next step creates.
    // With true the name would already be taken and that step refused.
    createFromLayout(db, "TEMPKART", false);
    step(db, QStringLiteral("CREATE INDEX TEMPKART_GUN ON TEMPKART (GUN);  "));

    for (const GuardedColumn& guarded : kGuarded) {
        // Each row is checked just before its own step, not all rows in advance. The second
        // BORC.CARINO row depends on this: where the column was absent at the start, an early
        // check would still call it missing and its ALTER would be refused.
        if (columnExists(db, guarded.table, guarded.column)) continue;
        step(db, QStringLiteral("ALTER TABLE %1 ADD %2 %3 ")
                     .arg(QLatin1String(guarded.table), QLatin1String(guarded.column), textType(guarded.type)));
        // Comes after the step, so only a column really added is announced and skipped ones stay
        // silent. An empty callback is allowed; calling it without the test would throw.
        if (onMessage) onMessage(QString::fromUtf8(guarded.message));
    }

    createFromLayout(db, "TAHAKKUKAY", true);
    createFromLayout(db, "AYLIKBAKIYE", true);
    createFromLayout(db, "TANIMLAR", true);
    createFromLayout(db, "HESAPTANIM", false);
    step(db, QStringLiteral("CREATE INDEX HESAPTANIM_KODU ON HESAPTANIM (HESAPKODU); "));

    // Lookups of the turnstile passes that older files lack.
    ensureLayoutIndex(db, "KART", "CR_NOT1");
    ensureLayoutIndex(db, "ISLEM", "ISLEM_ILGILIKISIKOD");
}

// Compares names exactly, case included, with both column lists. Columns of tables that the
// upgrade creates whole are not covered; isCreatedByUpgrade() answers for those.
bool isAddedByUpgrade(const char* table, const char* column) {
    for (const GuardedColumn& entry : kFirstSteps) {
        if (!std::strcmp(entry.table, table) && !std::strcmp(entry.column, column)) return true;
    }
    for (const GuardedColumn& entry : kGuarded) {
        if (!std::strcmp(entry.table, table) && !std::strcmp(entry.column, column)) return true;
    }
    return false;
}

bool isCreatedByUpgrade(const char* table) {
    for (const char* created : kCreatedTables) {
        if (!std::strcmp(created, table)) return true;
    }
    return false;
}

}  // namespace veltran::schema
