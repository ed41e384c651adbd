/*
 * Holds a table of values in memory and finds the detail rows that match a master row. Rows come
 * from a query or from addRow, and columns are looked up by upper-cased name. linkTo records which
 * columns must agree; rowsFor then groups the rows by a text key on first use and reuses that
 * index until a row or the link changes.
 */
#include "reports/dataset.h"

#include <QSqlRecord>

#include "data/sql.h"
#include "reports/values.h"

namespace veltran::reports {

DataSet::DataSet(QString name, QStringList columns) : name_(std::move(name)), columns_(std::move(columns)) {
    // When two columns share a name, the later one wins the lookup by name; the earlier one can
    // still be read by its index.
    for (qsizetype i = 0; i < columns_.size(); ++i) index_.insert(columns_.at(i).toUpper(), i);
}

DataSet DataSet::fromQuery(const QString& name, const QSqlDatabase& db, const QString& sql,
                           const QVariantList& binds) {
    QSqlQuery query = exec(db, sql, binds);
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
    DataSet set(name, columns);
    const int count = record.count();
    while (query.next()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i) values << query.value(i);
        set.rows_ << values;
    }
    return set;
}

// A short row is filled up with invalid values. The key index is dropped because it does not
// contain the new row.
void DataSet::addRow(QVariantList values) {
    while (values.size() < columns_.size()) values << QVariant();
    rows_ << std::move(values);
    keyed_ = false;
}

qsizetype DataSet::columnIndex(const QString& column) const {
    return index_.value(column.toUpper(), -1);
}

QVariant DataSet::value(qsizetype row, qsizetype column) const {
    // A position outside the set gives an invalid value, which also covers the -1 that columnIndex
    // returns for an unknown name.
    if (row < 0 || row >= rows_.size() || column < 0) return {};
    const QVariantList& values = rows_.at(row);
    return column < values.size() ? values.at(column) : QVariant();
}

QVariant DataSet::value(qsizetype row, const QString& column) const {
    return value(row, columnIndex(column));
}

void DataSet::linkTo(const QString& master, const QStringList& masterColumns, const QStringList& detailColumns) {
    master_ = master;
    masterColumns_ = masterColumns;
    detailColumns_ = detailColumns;
    keyed_ = false;
}

QString DataSet::key(const QVariantList& values) const {
    QString out;
    for (const QVariant& v : values) {
        // Numbers compare by value whatever their type (an INTEGER key against a VARCHAR one).
        const std::optional<double> number = toNumber(v);
        // Fifteen digits hide rounding noise: 0.1 + 0.2 gives "0.3". The separator after each part
        // keeps ("1", "23") apart from ("12", "3").
        out += number ? QString::number(*number, 'g', 15) : displayValue(v);
        out += QChar(0x1F);
    }
    return out;
}

QList<qsizetype> DataSet::rowsFor(const DataSet& masterSet, qsizetype masterRow) const {
    // The index is built once for many master rows. Without a link both column lists are empty,
    // both keys are empty strings, and so every row belongs to each master row.
    if (!keyed_) {
        byKey_.clear();
        for (qsizetype row = 0; row < rows_.size(); ++row) {
            QVariantList values;
            for (const QString& column : detailColumns_) values << value(row, column);
            byKey_[key(values)] << row;
        }
        keyed_ = true;
    }
    QVariantList values;
    for (const QString& column : masterColumns_) values << masterSet.value(masterRow, column);
    return byKey_.value(key(values));
}

}  // namespace veltran::reports
