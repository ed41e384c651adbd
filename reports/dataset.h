// The rows a report prints: named data sets, read from a query with bound
// parameters or built by the program, optionally linked as master and detail.
#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace veltran::reports {

class DataSet {
public:
    DataSet() = default;
    DataSet(QString name, QStringList columns);

    // Runs `sql` with `binds` as positional parameters and keeps every row.
    // Column names are the query's (upper case for Firebird). Throws DbError.
    static DataSet fromQuery(const QString& name, const QSqlDatabase& db, const QString& sql,
                             const QVariantList& binds = {});

    const QString& name() const { return name_; }
    const QStringList& columns() const { return columns_; }
    qsizetype rowCount() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }

    void addRow(QVariantList values);
    // The column's index (names compared without case), -1 when the set has no such column.
    qsizetype columnIndex(const QString& column) const;
    bool hasColumn(const QString& column) const { return columnIndex(column) >= 0; }
    QVariant value(qsizetype row, qsizetype column) const;
    QVariant value(qsizetype row, const QString& column) const;

    // Makes this set the detail of `master`: its rows for one master row are
    // those whose `detailColumns` equal the master row's `masterColumns`.
    void linkTo(const QString& master, const QStringList& masterColumns, const QStringList& detailColumns);
    const QString& master() const { return master_; }
    const QStringList& masterColumns() const { return masterColumns_; }
    // The rows that belong to `masterRow` of `masterSet`, in their order.
    QList<qsizetype> rowsFor(const DataSet& masterSet, qsizetype masterRow) const;

private:
    QString key(const QVariantList& values) const;

    QString name_;
    QStringList columns_;
    QHash<QString, qsizetype> index_;
    QList<QVariantList> rows_;
    QString master_;
    QStringList masterColumns_;
    QStringList detailColumns_;
    mutable QHash<QString, QList<qsizetype>> byKey_;
    mutable bool keyed_ = false;
};

}  // namespace veltran::reports
