// Direct access to the Firebird client library on the attachment behind a Qt
// connection, for the bulk statement rebuild.
//
// QSqlQuery costs several microseconds per bound value and per execution
// (positional binds are looked up by generated names, every execution closes
// a cursor that an INSERT never opened, and the client raises and formats an
// error for it). A rebuild of a large club writes hundreds of thousands of
// rows, so it runs its statements through this thin layer instead: one
// transaction of its own, statements prepared once, values written straight
// into the parameter buffers. Every value is still a bound parameter.
//
// Text travels as UTF-8 and the engine converts it to the column's character
// set, so a character the column cannot hold gives the engine's own error.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

namespace veltran::fees::direct {

// A read-write snapshot transaction that waits for locks (the engine's
// defaults, as QSqlDatabase::transaction() starts them). Rolls back unless
// committed. Throws DbError.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

    struct Handles;
    Handles& handles() { return *handles_; }

private:
    std::unique_ptr<Handles> handles_;
};

// One prepared statement. Parameters and columns count from 0; a null
// QVariant (or an invalid QDate) binds NULL. Throws DbError.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    void bindNull(int index);
    void bind(int index, int value);
    void bind(int index, double value);
    void bind(int index, const QDate& value);
    void bind(int index, const QString& value);
    void bind(int index, const QVariant& value);

    // Runs the statement; a SELECT is then read with next().
    void execute();
    bool next();

    bool isNull(int column) const;
    int intValue(int column) const;
    double doubleValue(int column) const;
    QDate dateValue(int column) const;

    // The column as QSqlQuery::value() gives it: null values typed, text as QString.
    QVariant value(int column) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace veltran::fees::direct
