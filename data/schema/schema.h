// Declarative layout of every table of the club database.
//
// The layout drives database creation, the layout check and the old-layout
// fixtures of the tests. Types are written as Firebird DDL types without a
// character set; the DDL builder appends "CHARACTER SET WIN1254 COLLATE
// PXW_TURK" to every VARCHAR/CHAR column unless `plainText` is set.
#pragma once

#include <vector>

namespace veltran::schema {

struct Column {
    const char* name;
    const char* type;        // "INTEGER", "VARCHAR(25)", "DATE", "TIME", "DOUBLE PRECISION", "BLOB SUB_TYPE 1 SEGMENT SIZE 1024", ...
    bool notNull = false;
    bool plainText = false;  // text column without the Turkish collation
};

struct Index {
    const char* name;
    const char* columns;     // "KARTID, ODEMETARIHI"
    bool unique = false;
    bool descending = false;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    std::vector<Index> indexes = {};
    const char* primaryKey = nullptr;   // column list of a PRIMARY KEY constraint, if the table has one
    std::vector<const char*> uniqueColumns = {};  // columns with a UNIQUE constraint
};

// Every table of a current database, in creation order.
const std::vector<Table>& tables();

// Lookup by name (upper case); nullptr when the table is not part of the layout.
const Table* findTable(const char* name);

// Per-area table lists; tables() concatenates them. Each lives in its own source file.
std::vector<Table> coreTables();        // KART, KOOPERATIF, AILE, PERSONEL, reference tables
std::vector<Table> accessTables();      // ISLEM, OGRENCIDURUM, BAGLANTI, GECISPLANI
std::vector<Table> feeTables();         // TAHAKKUK, DURUM, BORC, AYLIKBAKIYE, TAHAKKUKAY, ODEME, BANKA, BANKAHAREKET
std::vector<Table> messagingTables();   // SMSCONNECT, SMSYOLLA, SMSGONDER, TEMPSMS
std::vector<Table> accountingTables();  // CARI, CARIKART, CARIDURUM, FATURA, FATURADETAY
std::vector<Table> frontDeskTables();   // ZIYARETCI, MISAFIR, ONGORUSME, RANDEVU, BESLENME
std::vector<Table> workTables();        // TEMPKART, TANIMLAR

}  // namespace veltran::schema
