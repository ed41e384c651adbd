/*
 * Keeps an ordered list of row keys and the values of one current row, and reads or writes that
 * row by key. load() must come first, since it fills the column list and types that later
 * statements are built from. Moving, refreshing, cancelling and saving end in show(), which reads
 * the row at an index and resets the edit state. setValue() and startNew() leave the browsing
 * state; save() then converts the writable values and stores them before the keys are read again.
 */
#include "ui/core/recordset.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "data/dberror.h"
#include "data/schema/inspect.h"
#include "data/schema/schema.h"
#include "data/sql.h"

namespace veltran::ui {

namespace {

// A key stored as floating point is rounded to the nearest whole number, so 12.9999999 becomes 13.
// Keys are then compared as int everywhere, in the duplicate check as well as in indexOf().
int keyOf(const QVariant& value) {
    const int id = value.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) return static_cast<int>(std::llround(value.toDouble()));
    return value.toInt();
}

bool isNullish(const QVariant& value) { return !value.isValid() || value.isNull(); }

QStringList upper(const QStringList& names) {
    QStringList out;
    for (const QString& name : names) out << name.trimmed().toUpper();
    return out;
}

// Gives an empty list for a table the layout does not know; load() then falls back to the columns
// found in the database.
QStringList layoutColumns(const QString& table) {
    QStringList names;
    const QByteArray name = table.toLatin1();
    if (const schema::Table* layout = schema::findTable(name.constData())) {
        for (const schema::Column& column : layout->columns) names << QString::fromLatin1(column.name);
    }
    return names;
}

}  // namespace

// Table and column names are trimmed and upper-cased once here, and setValue() and the caption and
// type lookups do the same with their arguments. Without this " ad" and "AD" would be two map
// entries.
RecordSet::RecordSet(QSqlDatabase db, RecordSetConfig config) : db_(std::move(db)), config_(std::move(config)) {
    config_.table = config_.table.trimmed().toUpper();
    config_.keyColumn = config_.keyColumn.trimmed().toUpper();
    config_.columns = upper(config_.columns);
    QVariantMap defaults;
    for (auto it = config_.defaults.cbegin(); it != config_.defaults.cend(); ++it)
        defaults.insert(it.key().trimmed().toUpper(), it.value());
    config_.defaults = defaults;
}

void RecordSet::load() {
    const QMap<QString, schema::ActualColumn> actual = schema::actualColumns(db_, config_.table);
    if (actual.isEmpty())
        throw DbError(QStringLiteral("\"%1\" tablosu veritabanında bulunamadı.").arg(config_.table));
    if (!actual.contains(config_.keyColumn))
        throw DbError(QStringLiteral("\"%1\" tablosunda \"%2\" alanı bulunamadı.").arg(config_.table, config_.keyColumn));

    QStringList wanted = config_.columns.isEmpty() ? layoutColumns(config_.table) : config_.columns;
    if (wanted.isEmpty()) wanted = actual.keys();
    // The key goes first and the columns with defaults are added at the end, so both are read even
    // when the configured list omits them. Names that repeat are skipped in the loop below.
    wanted.prepend(config_.keyColumn);
    wanted << config_.defaults.keys();

    columns_.clear();
    types_.clear();
    for (const QString& column : std::as_const(wanted)) {
        if (columns_.contains(column) || !actual.contains(column)) continue;
        columns_ << column;
        types_.insert(column, columnTypeFrom(actual.value(column).type));
    }
    loaded_ = true;
    readKeys();
    if (!show(0)) clearCurrent();
}

// The order must stay that of columns_, because readRow() assigns the results by position.
QString RecordSet::selectList() const {
    QStringList quoted;
    for (const QString& column : columns_) quoted << quoteIdentifier(column);
    return quoted.join(QStringLiteral(", "));
}

// Replaces the key list but leaves index_ alone, so a caller has to correct the index or call
// show() afterwards. The new list is built aside and assigned at the end; an error while reading
// keeps the old one.
void RecordSet::readKeys() {
    const QString key = quoteIdentifier(config_.keyColumn);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(key, quoteIdentifier(config_.table));
    // The parentheses keep an OR inside the filter from bypassing the NOT NULL test. The filter is
    // appended after arg() has run, so a "%1" in its text is not replaced.
    if (!config_.where.trimmed().isEmpty()) sql += QStringLiteral(" AND (") + config_.where + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY ") + (config_.orderBy.trimmed().isEmpty() ? key : config_.orderBy);
    QSqlQuery query = exec(db_, sql, config_.whereBinds);
    QList<int> keys;
    QSet<int> seen;
    while (query.next()) {
        // A table without a primary key may hold a key twice; the row is listed once.
        const int k = keyOf(query.value(0));
        if (seen.contains(k)) continue;
        seen.insert(k);
        keys << k;
    }
    keys_ = keys;
}

// Returns false without touching the current values when the row no longer exists. On success the
// row counts as unedited, so typed values are gone.
bool RecordSet::readRow(int key) {
    QSqlQuery query = exec(db_,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(selectList(), quoteIdentifier(config_.table), quoteIdentifier(config_.keyColumn)),
                           {key});
    if (!query.next()) return false;
    QVariantMap values;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) values.insert(columns_.at(i), query.value(i));
    values_ = values;
    edited_.clear();
    state_ = RecordState::Browse;
    return true;
}

// The index is clamped, so callers may pass one that is too large or negative. With keys 10, 20,
// 30 and index 1, a missing row 20 is dropped and 30 is tried at the same index; if 30 is missing
// too, the clamp leads back to 10. Each failed read shortens the list, so the loop ends, at the
// latest with an empty set.
bool RecordSet::show(qsizetype index) {
    while (!keys_.isEmpty()) {
        index = std::clamp<qsizetype>(index, 0, keys_.size() - 1);
        if (readRow(keys_.at(index))) {
            index_ = index;
            return true;
        }
        // Deleted by another workstation since the keys were read.
        keys_.removeAt(index);
    }
    clearCurrent();
    return false;
}

void RecordSet::clearCurrent() {
    values_.clear();
    edited_.clear();
    index_ = -1;
    state_ = RecordState::Browse;
}

bool RecordSet::first() {
    if (keys_.isEmpty()) return false;
    return show(0);
}

bool RecordSet::last() {
    if (keys_.isEmpty()) return false;
    return show(keys_.size() - 1);
}

bool RecordSet::previous() {
    if (keys_.isEmpty()) return false;
    // While a new row is open, index_ still points at the row shown before it. Moving either way
    // therefore returns to that row instead of stepping past it; -1 becomes the first row.
    if (state_ == RecordState::Insert) return show(std::max<qsizetype>(index_, 0));
    if (index_ <= 0) return false;
    return show(index_ - 1);
}

bool RecordSet::next() {
    if (keys_.isEmpty()) return false;
    if (state_ == RecordState::Insert) return show(std::max<qsizetype>(index_, 0));
    if (index_ + 1 >= keys_.size()) return false;
    return show(index_ + 1);
}

bool RecordSet::moveTo(int key) {
    const qsizetype index = keys_.indexOf(key);
    if (index < 0) return false;
    return show(index);
}

void RecordSet::refresh() {
    // Taken before readKeys(), because index_ refers to the old list. If 20 is current in 10, 20,
    // 30 and another workstation adds 5, the row is found again at index 2 instead of 1. If the
    // key is gone, the old position is used.
    const std::optional<int> key = currentKey();
    readKeys();
    // A new row keeps its typed values; only the remembered position is brought within the shorter
    // list, or to -1 when it is empty.
    if (state_ == RecordState::Insert) {
        index_ = std::min(index_, keys_.size() - 1);
        return;
    }
    const qsizetype index = key ? keys_.indexOf(*key) : -1;
    if (!show(index >= 0 ? index : index_)) clearCurrent();
}

std::optional<int> RecordSet::currentKey() const {
    if (state_ == RecordState::Insert || index_ < 0 || index_ >= keys_.size()) return std::nullopt;
    return keys_.at(index_);
}

// Names the table does not have are accepted and kept in the values, but writableColumns() leaves
// them out of the write.
void RecordSet::setValue(const QString& column, const QVariant& value) {
    const QString name = column.trimmed().toUpper();
    if (name == config_.keyColumn) return;
    if (state_ == RecordState::Browse) {
        if (keys_.isEmpty() || index_ < 0) startNew();
        else state_ = RecordState::Edit;
    }
    values_.insert(name, value);
    edited_.insert(name);
}

QStringList RecordSet::editedColumns() const {
    // A QSet has no fixed order; sorting makes the result repeatable.
    QStringList columns(edited_.cbegin(), edited_.cend());
    columns.sort();
    return columns;
}

void RecordSet::startNew() {
    // Fetched before anything is changed, so an error here leaves the current row and its edits as
    // they were.
    const int key = peekNextKey(db_, config_.table, config_.keyColumn, config_.keySubset.value_or(KeySubset{}));
    // Starting anew from an unsaved new row keeps the first remembered position for cancel().
    if (state_ != RecordState::Insert) indexBeforeNew_ = index_;
    values_ = config_.defaults;
    values_.insert(config_.keyColumn, key);
    edited_.clear();
    state_ = RecordState::Insert;
}

void RecordSet::cancel() {
    if (state_ == RecordState::Browse) return;
    const qsizetype index = state_ == RecordState::Insert ? indexBeforeNew_ : index_;
    state_ = RecordState::Browse;
    if (index < 0 || !show(index)) clearCurrent();
}

void RecordSet::setCaption(const QString& column, const QString& caption) {
    captions_.insert(column.trimmed().toUpper(), caption);
}

QString RecordSet::caption(const QString& column) const {
    const QString name = column.trimmed().toUpper();
    return captions_.value(name, name);
}

bool RecordSet::hasColumn(const QString& column) const { return types_.contains(column.trimmed().toUpper()); }

ColumnType RecordSet::columnType(const QString& column) const { return types_.value(column.trimmed().toUpper()); }

// For a new row the defaults count too, not only what was typed. An untouched null is left out,
// while a column the operator cleared is in edited_ and is written as null. For an existing row
// only edited columns are taken. The key is excluded in both cases: it is allocated on insert and
// names the row on update.
QStringList RecordSet::writableColumns(bool insert) const {
    QStringList columns;
    if (insert) {
        for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
            if (it.key() == config_.keyColumn || !hasColumn(it.key())) continue;
            if (isNullish(it.value()) && !edited_.contains(it.key())) continue;
            columns << it.key();
        }
    } else {
        for (const QString& column : columns_) {
            if (column != config_.keyColumn && edited_.contains(column)) columns << column;
        }
    }
    return columns;
}

// Stops at the first refused value, leaving the message and its column filled in. An empty message
// is what callers take as success.
RecordSet::Check RecordSet::convert(const QStringList& columns) const {
    Check check;
    for (const QString& column : columns) {
        const CheckedValue checked = checkValue(types_.value(column), values_.value(column), caption(column));
        if (!checked.ok()) {
            check.message = checked.message;
            check.column = column;
            return check;
        }
        check.values.insert(column, checked.value);
    }
    return check;
}

std::optional<QString> RecordSet::validate() const {
    if (state_ == RecordState::Browse) return std::nullopt;
    const Check check = convert(writableColumns(state_ == RecordState::Insert));
    if (check.message.isEmpty()) return std::nullopt;
    return check.message;
}

SaveResult RecordSet::save() {
    if (state_ == RecordState::Browse) return SaveResult{true, {}, {}};
    const bool insert = state_ == RecordState::Insert;
    const Check check = convert(writableColumns(insert));
    if (!check.message.isEmpty()) return SaveResult{false, check.message, check.column};

    if (insert) {
        // The returned key is used from here on, as it may differ from the one in values_.
        const int key = insertWithNewKey(db_, config_.table, config_.keyColumn, check.values,
                                         config_.keySubset.value_or(KeySubset{}));
        // The new row is stored at this point. Leaving Insert before the keys are read means that
        // an error in readKeys() cannot make a repeated save insert it twice.
        state_ = RecordState::Browse;
        edited_.clear();
        readKeys();
        const qsizetype index = keys_.indexOf(key);
        // A row outside the screen's filter is saved but not part of the set.
        if (!show(index >= 0 ? index : indexBeforeNew_)) clearCurrent();
        return SaveResult{true, {}, {}};
    }

    const std::optional<int> key = currentKey();
    if (!check.values.isEmpty() && key) {
        QStringList assignments;
        QVariantList binds;
        for (auto it = check.values.cbegin(); it != check.values.cend(); ++it) {
            assignments << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
            binds << it.value();
        }
        // The key is bound last, to match the single mark in the WHERE clause after those of the
        // assignments.
        binds << *key;
        QSqlQuery query = exec(db_,
                               QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                   .arg(quoteIdentifier(config_.table), assignments.join(QStringLiteral(", ")),
                                        quoteIdentifier(config_.keyColumn)),
                               binds);
        // Returning before the state changes keeps the row in edit with its typed values.
        if (query.numRowsAffected() == 0)
            return SaveResult{false, QStringLiteral("Bu kayıt başka bir bilgisayardan silinmiş; bilgiler kaydedilemedi."), {}};
    }
    readKeys();
    // The position is looked up again because the edit may have moved the row in the sort order or
    // out of the filter. In the latter case the old position is shown.
    const qsizetype index = key ? keys_.indexOf(*key) : -1;
    state_ = RecordState::Browse;
    if (!show(index >= 0 ? index : index_)) clearCurrent();
    return SaveResult{true, {}, {}};
}

bool RecordSet::remove() {
    if (state_ == RecordState::Insert) {
        cancel();
        return true;
    }
    const std::optional<int> key = currentKey();
    if (!key) return false;
    exec(db_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(config_.table), quoteIdentifier(config_.keyColumn)),
         {*key});
    const qsizetype index = index_;
    // The following row slides into the same index. After deleting index 2 of three rows, show(2)
    // is clamped to 1, the row before.
    keys_.removeAt(index);
    if (!show(index)) clearCurrent();
    return true;
}

}  // namespace veltran::ui
