// The logic of a record screen over one table, without widgets: the ordered
// keys of the rows, the current row's values, moving, a new row, saving and
// deleting.
//
// Only the keys are read when the set loads; a row's values are read when it
// becomes current. Saving a new row allocates its key the way data/keys.h
// does (it may differ from the key shown while typing, when another
// workstation took that one meanwhile); saving an existing row updates only
// the columns that were set since it became current, so columns the screen
// does not show keep what is stored. Every write is committed at once.
//
// Values are checked against the type of the column in the database before
// anything is written (text length, whole numbers, dates, times, the
// character set); a refused save returns the message and keeps the row in
// edit with every typed value. Columns of the configured list that an older
// database does not have are left out of every statement. Database errors
// are thrown as veltran::DbError and also leave the row in edit.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "data/keys.h"
#include "ui/core/columnvalue.h"

namespace veltran::ui {

struct RecordSetConfig {
    QString table;
    QString keyColumn = QStringLiteral("SIRA");
    std::optional<KeySubset> keySubset;  // the rows whose largest key counts for a new key
    QString orderBy;                     // text after ORDER BY; empty: the key column
    QString where;                       // filter of the rows shown, with ? marks
    QVariantList whereBinds;
    QStringList columns;                 // empty: every column of the table's layout (data/schema/schema.h)
    QVariantMap defaults;                // column → value of a new row
};

enum class RecordState { Browse, Edit, Insert };

struct SaveResult {
    bool saved = false;
    QString message;  // why the row was not saved
    QString column;   // the column the message is about, if any
    explicit operator bool() const { return saved; }
};

class RecordSet {
public:
    RecordSet(QSqlDatabase db, RecordSetConfig config);

    // Reads the table's columns and the keys of its rows; the first row
    // becomes current. Throws DbError (also when the table or its key column
    // does not exist).
    void load();
    bool isLoaded() const { return loaded_; }

    // Moving discards unsaved values; screens save first. False when there is
    // no such row. Throw DbError.
    bool first();
    bool previous();
    bool next();
    bool last();
    bool moveTo(int key);
    // Re-reads the keys and the current row (rows of other workstations).
    void refresh();

    bool isEmpty() const { return keys_.isEmpty(); }
    qsizetype count() const { return keys_.size(); }
    // Index of the current row in the order, -1 when there is none.
    qsizetype position() const { return index_; }
    const QList<int>& keys() const { return keys_; }
    // Key of the stored current row; empty on a new row and on an empty set.
    std::optional<int> currentKey() const;
    // The key a screen shows: the stored key, or on a new row the one it would get now.
    QVariant shownKey() const { return values_.value(config_.keyColumn); }

    RecordState state() const { return state_; }
    const QVariantMap& values() const { return values_; }
    QVariant value(const QString& column) const { return values_.value(column.toUpper()); }
    // Sets a value as typed or already converted; a browsed row goes into
    // edit, an empty set starts a new row. The key column cannot be set.
    void setValue(const QString& column, const QVariant& value);
    // Columns set since the row became current.
    QStringList editedColumns() const;
    bool hasChanges() const { return !edited_.isEmpty(); }

    // A new row with the configured defaults; peeks at its key. Throws DbError.
    void startNew();
    // Drops unsaved values; a new row gives way to the row that was current before.
    void cancel();
    // Checks and writes the row; see the file comment. Throws DbError.
    SaveResult save();
    // First problem of the values that would be written, as a Turkish message.
    std::optional<QString> validate() const;
    // Deletes the current row (committed); the next row, or the previous one
    // after the last, becomes current. A new row is only dropped. False when
    // there is nothing to delete. Throws DbError.
    bool remove();

    // Field captions for messages; the column name when none is set.
    void setCaption(const QString& column, const QString& caption);
    QString caption(const QString& column) const;
    // True when the column is configured and the database has it.
    bool hasColumn(const QString& column) const;
    ColumnType columnType(const QString& column) const;
    const QStringList& columns() const { return columns_; }

    const RecordSetConfig& config() const { return config_; }
    QSqlDatabase database() const { return db_; }

private:
    struct Check {
        QVariantMap values;  // converted values of the columns to write
        QString message;
        QString column;
    };
    Check convert(const QStringList& columns) const;
    QStringList writableColumns(bool insert) const;
    void readKeys();
    bool show(qsizetype index);
    bool readRow(int key);
    void clearCurrent();
    QString selectList() const;

    QSqlDatabase db_;
    RecordSetConfig config_;
    bool loaded_ = false;
    QStringList columns_;              // configured columns the database has, key first
    QMap<QString, ColumnType> types_;  // by column
    QMap<QString, QString> captions_;
    QList<int> keys_;
    qsizetype index_ = -1;
    qsizetype indexBeforeNew_ = -1;
    RecordState state_ = RecordState::Browse;
    QVariantMap values_;
    QSet<QString> edited_;
};

}  // namespace veltran::ui
