// Checking a typed value against the type of the column it goes into, and
// turning it into the value that is bound: "12" into 12 for an INTEGER
// column, "1.234,56" into 1234.56, "31.01.2026" into a date. A value that
// does not fit gives a Turkish message that names the field's caption.
#pragma once

#include <QString>
#include <QVariant>

namespace veltran::ui {

enum class ColumnKind { Text, Integer, Number, Date, Time, Timestamp, Binary, LongText, Boolean, Other };

struct ColumnType {
    ColumnKind kind = ColumnKind::Other;
    int length = 0;           // characters of a VARCHAR/CHAR column, 0 otherwise
    qint64 minimum = 0;       // range of an integer column
    qint64 maximum = 0;

    bool isText() const { return kind == ColumnKind::Text || kind == ColumnKind::LongText; }
};

// From a type as data/schema/inspect.h reports it ("VARCHAR(25)", "INTEGER", "BLOB SUB_TYPE 1", ...).
ColumnType columnTypeFrom(const QString& type);

struct CheckedValue {
    QVariant value;    // the value to bind; a null of the column's type for an empty entry
    QString message;   // empty when the value fits
    bool ok() const { return message.isEmpty(); }
};

// Checks `value` (typed text or an already typed value) for a column of
// `type`; `caption` names the field in the message. Empty text is null for
// every kind except text, which keeps it.
CheckedValue checkValue(const ColumnType& type, const QVariant& value, const QString& caption);

// The messages for an impossible date or time typed into the field `caption`
// (a general wording when the caption is empty).
QString invalidDateMessage(const QString& caption, const QString& typed);
QString invalidTimeMessage(const QString& caption, const QString& typed);

// A null QVariant that the database driver binds as NULL of the column's kind.
QVariant nullOf(const ColumnType& type);

// False when `text` holds a character that Windows-1254, the character set
// of the club database, cannot store; `bad` receives the first such character.
bool fitsWindows1254(const QString& text, QString* bad = nullptr);

}  // namespace veltran::ui
