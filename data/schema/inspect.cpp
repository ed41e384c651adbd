/*
 * Turns Firebird's system tables into plain column descriptions and lists what the layout expects
 * but the database lacks. actualColumns() reads one table's fields and passes their numeric codes
 * through typeName(), while normalizedType() brings the layout's DDL spelling to the same form.
 * missingFromLayout() walks tables(), queries each one and collects a line per gap. The check runs
 * from layout to database only, so extra tables or columns go unreported, and it compares names,
 * not types, lengths or indexes.
 */
#include "data/schema/inspect.h"

#include <QSqlQuery>

#include "data/schema/schema.h"
#include "data/sql.h"

namespace veltran::schema {

namespace {

// A negative scale marks a fixed-point number kept in an integer: type 8 with precision 9 and
// scale -2 gives NUMERIC(9,2), with scale 0 INTEGER. The subtype counts for blobs alone, so
// DECIMAL columns also read NUMERIC.
QString typeName(int type, int subType, int length, int charLength, int precision, int scale) {
    switch (type) {
        case 7: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("SMALLINT");
        case 8: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("INTEGER");
        case 16: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("BIGINT");
        case 10: return QStringLiteral("FLOAT");
        case 27: return QStringLiteral("DOUBLE PRECISION");
        case 12: return QStringLiteral("DATE");
        case 13: return QStringLiteral("TIME");
        case 35: return QStringLiteral("TIMESTAMP");
        // The stored length counts bytes, so the character length wins; a NULL one arrives as 0
        // and falls back to the bytes.
        case 14: return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
        case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
        case 261: return subType == 0 ? QStringLiteral("BLOB") : QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
        case 23: return QStringLiteral("BOOLEAN");
        default: return QStringLiteral("TYPE %1").arg(type);
    }
}

}  // namespace

QString normalizedType(const char* layoutType) {
    QString type = QString::fromLatin1(layoutType).simplified().toUpper();
    const qsizetype segment = type.indexOf(QLatin1String(" SEGMENT SIZE"));
    if (segment >= 0) type.truncate(segment);
    // Cutting the segment clause first lets BLOB SUB_TYPE 0 SEGMENT SIZE 80 reach this test and
    // end as BLOB, as typeName() writes it.
    if (type == QLatin1String("BLOB SUB_TYPE 0")) type = QStringLiteral("BLOB");
    return type;
}

QMap<QString, ActualColumn> actualColumns(const QSqlDatabase& db, const QString& table) {
    // Catalog names are blank-padded, so without TRIM the map keys would not match the layout. The
    // outer joins keep columns that have no character set, and collation ids are unique only
    // within a character set, hence the two conditions. The table name must be given as the
    // catalog stores it, normally in upper case.
    QSqlQuery query = exec(
        db,
        QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
            "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, TRIM(CS.RDB$CHARACTER_SET_NAME), "
            "TRIM(CO.RDB$COLLATION_NAME), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
            "FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
            "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
        {table});
    QMap<QString, ActualColumn> columns;
    while (query.next()) {
        ActualColumn column;
        column.type = typeName(query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                               query.value(4).toInt(), query.value(5).toInt(), query.value(6).toInt());
        const int type = query.value(1).toInt();
        if (type == 14 || type == 37 || (type == 261 && query.value(2).toInt() == 1)) {
            column.charset = query.value(7).toString();
            column.collation = query.value(8).toString();
        }
        column.notNull = query.value(9).toInt() != 0;
        columns.insert(query.value(0).toString(), column);
    }
    return columns;
}

QStringList actualIndexes(const QSqlDatabase& db) {
    // A NULL system flag counts as a user index. Without ORDER BY the names come in no fixed
    // order.
    QSqlQuery query = exec(db, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    QStringList names;
    while (query.next()) names << query.value(0).toString();
    return names;
}

QStringList missingFromLayout(const QSqlDatabase& db) {
    QStringList missing;
    for (const Table& table : tables()) {
        const QMap<QString, ActualColumn> actual = actualColumns(db, QLatin1String(table.name));
        if (actual.isEmpty()) {
            missing << QStringLiteral("Eksik tablo: %1").arg(QLatin1String(table.name));
            continue;
        }
        for (const Column& column : table.columns) {
            // Presence is enough: a BORC.CARINO of VARCHAR(30) passes although the layout says
            // VARCHAR(20).
            if (!actual.contains(QLatin1String(column.name))) {
                missing << QStringLiteral("Eksik alan: %1.%2 (%3)")
                               .arg(QLatin1String(table.name), QLatin1String(column.name),
                                    normalizedType(column.type));
            }
        }
    }
    const QVariant trigger = scalar(
        db, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'ISLEM' "
                           "AND UPPER(RDB$TRIGGER_NAME) = 'KAYIT'"));
    // An invalid QVariant also converts to 0, so a count that gives no value reads as a missing
    // trigger.
    if (trigger.toInt() == 0) missing << QStringLiteral("Eksik tetikleyici: KAYIT (ISLEM)");
    return missing;
}

}  // namespace veltran::schema
