// Reads the layout a database actually has and compares it with schema.h.
#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace veltran::schema {

struct ActualColumn {
    QString type;       // "VARCHAR(25)", "INTEGER", "DOUBLE PRECISION", "FLOAT", "BLOB SUB_TYPE 1", ...
    QString charset;    // "WIN1254" for text columns
    QString collation;  // "PXW_TURK" for Turkish text columns
    bool notNull = false;
};

// Columns of one table by name; empty when the table does not exist.
QMap<QString, ActualColumn> actualColumns(const QSqlDatabase& db, const QString& table);
QStringList actualIndexes(const QSqlDatabase& db);

// One line per missing table or column of the current layout, e.g.
// "Eksik tablo: FATURA" or "Eksik alan: ISLEM.PARMAKNO (VARCHAR(20))".
QStringList missingFromLayout(const QSqlDatabase& db);

// The type of a layout column as actualColumns() reports it ("BLOB SUB_TYPE 1 SEGMENT SIZE 1024" → "BLOB SUB_TYPE 1").
QString normalizedType(const char* layoutType);

}  // namespace veltran::schema
