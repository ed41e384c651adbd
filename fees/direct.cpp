/*
 * Runs SQL through the Firebird client API on the attachment that a Qt connection already holds. A
 * Transaction borrows that attachment and owns only its transaction handle; a Statement is
 * prepared in it and has the engine describe its columns and parameters. From the descriptions
 * Area lays out the buffers once, the bind overloads convert values into them, execute() sends
 * them, and next() refills the output buffers that the getters read. A row must therefore be read
 * before next() is called again. Outside the destructors, engine failures pass from a Status into
 * a DbError.
 */
#include "fees/direct.h"

#include <ibase.h>

#include <QDateTime>
#include <QSqlDriver>
#include <QTime>
#include <cmath>
#include <cstring>
#include <vector>

#include "data/dberror.h"

namespace veltran::fees::direct {

namespace {

// The day numbers of the engine's DATE count from this day.
const QDate kDayZero(1858, 11, 17);
// Dialect 3, where DATE is a day without a time and TIMESTAMP is a type of its own; hence the
// separate cases for them in bind() and value().
constexpr short kDialect = SQL_DIALECT_V6;

// Starts zeroed, which reads as no failure. The engine reports an error as a 1 in the first
// element followed by a positive error code. Each call sequence uses a fresh Status.
struct Status {
    ISC_STATUS vector[20] = {};
    ISC_STATUS* get() { return vector; }
    bool failed() const { return vector[0] == 1 && vector[1] > 0; }
};

// The engine's message and SQLCODE, as QSqlError gives them for the same error.
DbError errorOf(Status& status, const char* what) {
    QString message;
    char buffer[512];
    const ISC_STATUS* cursor = status.vector;
    // Each call formats one message and moves the cursor past it, returning 0 at the end, so
    // nested errors come out as "first - second". The text in `what` is used only when the engine
    // supplies none.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!message.isEmpty()) message += QLatin1String(" - ");
        message += QString::fromUtf8(buffer);
    }
    if (message.isEmpty()) message = QString::fromLatin1(what);
    return DbError(message, QString::number(isc_sqlcode(status.vector)));
}

void check(Status& status, const char* what) {
    if (status.failed()) throw errorOf(status, what);
}

// Returns a zeroed descriptor with room for `count` variables. XSQLDA already contains one
// XSQLVAR, so only n - 1 are added, and a count of 0 still gets one slot. The memory comes from
// calloc, so its owner must release it with free, as Area does.
XSQLDA* allocate(int count) {
    const int n = count < 1 ? 1 : count;
    auto* da = static_cast<XSQLDA*>(std::calloc(1, sizeof(XSQLDA) + static_cast<std::size_t>(n - 1) * sizeof(XSQLVAR)));
    if (!da) throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<short>(n);
    return da;
}

// The low bit of sqltype only says whether the variable is nullable. It is masked off so that 448
// and 449 both compare equal to SQL_VARYING.
int baseType(const XSQLVAR& var) { return var.sqltype & ~1; }

// Buffer size of one variable as described.
std::size_t sizeOf(const XSQLVAR& var) {
    // A VARCHAR buffer begins with a two-byte length that sqllen does not count: sqllen 20 needs
    // 22 bytes.
    return baseType(var) == SQL_VARYING ? static_cast<std::size_t>(var.sqllen) + sizeof(short)
                                        : static_cast<std::size_t>(var.sqllen);
}

// One XSQLDA with its data and null indicators in a single block.
class Area {
public:
    Area() = default;
    // Not copyable: the destructor frees da_, and its variables point into data_, so a copy would
    // free the descriptor twice and share the buffers.
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;
    ~Area() { std::free(da_); }

    XSQLDA* da() const { return da_; }
    // Takes ownership of `da` and frees the one before it. The new descriptor has no buffers until
    // layout() has run.
    void reset(XSQLDA* da) {
        std::free(da_);
        da_ = da;
    }
    int count() const { return da_ ? da_->sqld : 0; }

    // Gives every variable its buffer, all nullable.
    void layout() {
        std::size_t total = 0;
        for (int i = 0; i < count(); ++i) total += align(sizeOf(da_->sqlvar[i])) + align(sizeof(short));
        // Sized in full before a pointer is handed out, because a later resize could move the
        // block and leave every sqldata and sqlind dangling. The indicators set to -1 below make a
        // parameter that is never bound go out as NULL.
        data_.assign(total, 0);
        char* at = data_.data();
        for (int i = 0; i < count(); ++i) {
            XSQLVAR& var = da_->sqlvar[i];
            // Marks the variable nullable even where the engine described it as NOT NULL, so that
            // its indicator is honoured.
            var.sqltype = static_cast<short>(var.sqltype | 1);
            var.sqldata = at;
            at += align(sizeOf(var));
            var.sqlind = reinterpret_cast<short*>(at);
            at += align(sizeof(short));
            *var.sqlind = -1;
        }
    }

    XSQLVAR& at(int index) const {
        if (index < 0 || index >= count()) throw DbError(QStringLiteral("Parametre veya sütun numarası geçersiz: %1").arg(index));
        return da_->sqlvar[index];
    }

private:
    // Rounds up to a multiple of 8, so each value and indicator starts on an 8-byte step: 22
    // becomes 24, and 24 stays 24.
    static std::size_t align(std::size_t n) { return (n + 7) & ~std::size_t(7); }
    XSQLDA* da_ = nullptr;
    std::vector<char> data_;
};

// A VARCHAR carries its own length in front of the bytes. A CHAR is returned over its whole
// sqllen, with the padding blanks included.
QString textOf(const XSQLVAR& var) {
    if (baseType(var) == SQL_VARYING) {
        short length = 0;
        std::memcpy(&length, var.sqldata, sizeof length);
        return QString::fromUtf8(var.sqldata + sizeof(short), length);
    }
    return QString::fromUtf8(var.sqldata, var.sqllen);
}

// T must be the C type that belongs to the variable's SQL type, since its size decides how many
// bytes are copied. The same holds for write(), which also clears the null indicator.
template <typename T>
T read(const XSQLVAR& var) {
    T value;
    std::memcpy(&value, var.sqldata, sizeof value);
    return value;
}

template <typename T>
void write(XSQLVAR& var, T value) {
    std::memcpy(var.sqldata, &value, sizeof value);
    *var.sqlind = 0;
}

// Turns a stored integer into its decimal value: 1234 with scale -2 gives 12.34.
double scaled(double value, int scale) { return value * std::pow(10.0, scale); }

qint64 unscaled(double value, int scale) { return static_cast<qint64>(std::floor(0.5 + value * std::pow(10.0, -scale))); }

}  // namespace

struct Transaction::Handles {
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
};

Transaction::Transaction(const QSqlDatabase& db) : handles_(std::make_unique<Handles>()) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The QIBASE driver hands out its isc_db_handle (registered under that name or as its integer type).
    if (!db.isOpen() || db.driverName() != QLatin1String("QIBASE") || !handle.isValid() ||
        handle.metaType().sizeOf() != static_cast<qsizetype>(sizeof(isc_db_handle)))
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    // Only the handle is copied. The attachment still belongs to the Qt driver and is not detached
    // here, so the connection must stay open as long as the transaction is in use.
    handles_->database = *static_cast<const isc_db_handle*>(handle.constData());
    static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    Status status;
    isc_start_transaction(status.get(), &handles_->transaction, 1, &handles_->database,
                          static_cast<unsigned short>(sizeof tpb), tpb);
    check(status, "Unable to start transaction");
}

// A handle of 0 means the transaction has already ended. The status of the rollback is not looked
// at, because a destructor must not throw.
Transaction::~Transaction() {
    if (!handles_->transaction) return;
    Status status;
    isc_rollback_transaction(status.get(), &handles_->transaction);
}

// A successful commit sets the handle to 0, which keeps the destructor from rolling back.
void Transaction::commit() {
    Status status;
    isc_commit_transaction(status.get(), &handles_->transaction);
    if (status.failed()) {
        // The error is taken before the rollback, which has its own Status so that the reason for
        // the failed commit is kept. Clearing the handle afterwards prevents a second rollback in
        // the destructor.
        DbError error = errorOf(status, "Unable to commit transaction");
        Status ignored;
        isc_rollback_transaction(ignored.get(), &handles_->transaction);
        handles_->transaction = 0;
        throw error;
    }
}

// Owns the statement handle and both areas but only refers to the transaction's handles, so the
// Transaction must outlive every use of the statement. If a step of the Statement constructor
// throws, this destructor still drops the statement.
struct Statement::Impl {
    Transaction::Handles& handles;
    isc_stmt_handle statement = 0;
    Area in;
    Area out;
    bool cursorOpen = false;

    explicit Impl(Transaction::Handles& h) : handles(h) {}
    ~Impl() {
        if (!statement) return;
        Status status;
        isc_dsql_free_statement(status.get(), &statement, DSQL_drop);
    }
};

Statement::Statement(Transaction& transaction, const QString& sql)
    : d_(std::make_unique<Impl>(transaction.handles())) {
    Status status;
    isc_dsql_allocate_statement(status.get(), &d_->handles.database, &d_->statement);
    check(status, "Could not allocate statement");
    const QByteArray text = sql.toUtf8();
    d_->out.reset(allocate(1));
    isc_dsql_prepare(status.get(), &d_->handles.transaction, &d_->statement, 0, text.constData(), kDialect,
                     d_->out.da());
    check(status, "Could not prepare statement");
    // sqld is the number of columns found, sqln the number there was room for. A five-column
    // SELECT reports 5 against 1, so the area is allocated again and described a second time. The
    // parameters below are handled the same way.
    if (d_->out.da()->sqld > d_->out.da()->sqln) {
        d_->out.reset(allocate(d_->out.da()->sqld));
        isc_dsql_describe(status.get(), &d_->statement, kDialect, d_->out.da());
        check(status, "Could not describe statement");
    }
    d_->out.layout();
    d_->in.reset(allocate(1));
    isc_dsql_describe_bind(status.get(), &d_->statement, kDialect, d_->in.da());
    check(status, "Could not describe parameters");
    if (d_->in.da()->sqld > d_->in.da()->sqln) {
        d_->in.reset(allocate(d_->in.da()->sqld));
        isc_dsql_describe_bind(status.get(), &d_->statement, kDialect, d_->in.da());
        check(status, "Could not describe parameters");
    }
    d_->in.layout();
}

Statement::~Statement() = default;

int Statement::parameterCount() const { return d_->in.count(); }

// Only the indicator changes; the old bytes stay in the buffer and are ignored.
void Statement::bindNull(int index) { *d_->in.at(index).sqlind = -1; }

// Writes directly when the parameter is a plain INTEGER and otherwise leaves the conversion to the
// QVariant overload. The double and date overloads work the same way, which spares the common case
// a QVariant.
void Statement::bind(int index, int value) {
    XSQLVAR& var = d_->in.at(index);
    if (baseType(var) == SQL_LONG && var.sqlscale == 0) return write(var, static_cast<ISC_LONG>(value));
    bind(index, QVariant(value));
}

void Statement::bind(int index, double value) {
    XSQLVAR& var = d_->in.at(index);
    if (baseType(var) == SQL_DOUBLE) return write(var, value);
    bind(index, QVariant(value));
}

void Statement::bind(int index, const QDate& value) {
    XSQLVAR& var = d_->in.at(index);
    if (!value.isValid()) return bindNull(index);
    // DATE is sent as days since kDayZero, so 1 January 2000 becomes 51544.
    if (baseType(var) == SQL_TYPE_DATE) return write(var, static_cast<ISC_DATE>(kDayZero.daysTo(value)));
    bind(index, QVariant(value));
}

void Statement::bind(int index, const QString& value) {
    XSQLVAR& var = d_->in.at(index);
    const int type = baseType(var);
    // The QVariant overload calls back here only for text parameters, so the two cannot call each
    // other endlessly.
    if (type != SQL_VARYING && type != SQL_TEXT) return bind(index, QVariant(value));
    const QByteArray bytes = value.toUtf8();
    // The limit counts UTF-8 bytes, not characters: "Şubat" has 5 characters but needs 6 bytes.
    // Checking first keeps the copies below inside the buffer. An empty or null QString passes and
    // is stored as text, not as NULL.
    if (bytes.size() > var.sqllen) {
        throw DbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation - "
                                     "string right truncation"),
                      QStringLiteral("-802"));
    }
    if (type == SQL_VARYING) {
        const short length = static_cast<short>(bytes.size());
        std::memcpy(var.sqldata, &length, sizeof length);
        std::memcpy(var.sqldata + sizeof(short), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } else {
        // CHAR has no length field, so the rest of the buffer is filled with blanks; this also
        // wipes what a longer earlier value left there.
        std::memset(var.sqldata, ' ', static_cast<std::size_t>(var.sqllen));
        std::memcpy(var.sqldata, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    *var.sqlind = 0;
}

// Converts by the type the engine described, not by the type in the variant. A negative sqlscale
// marks NUMERIC or DECIMAL, which travels as a scaled integer. Dates and times that do not convert
// are bound as NULL, while a parameter type without a case throws.
void Statement::bind(int index, const QVariant& value) {
    XSQLVAR& var = d_->in.at(index);
    if (value.isNull()) return bindNull(index);
    switch (baseType(var)) {
        case SQL_VARYING:
        case SQL_TEXT:
            return bind(index, value.toString());
        case SQL_SHORT:
            return var.sqlscale < 0 ? write(var, static_cast<short>(unscaled(value.toDouble(), var.sqlscale)))
                                    : write(var, static_cast<short>(value.toInt()));
        case SQL_LONG:
            return var.sqlscale < 0 ? write(var, static_cast<ISC_LONG>(unscaled(value.toDouble(), var.sqlscale)))
                                    : write(var, static_cast<ISC_LONG>(value.toInt()));
        case SQL_INT64:
            return var.sqlscale < 0 ? write(var, static_cast<ISC_INT64>(unscaled(value.toDouble(), var.sqlscale)))
                                    : write(var, static_cast<ISC_INT64>(value.toLongLong()));
        case SQL_FLOAT:
            return write(var, static_cast<float>(value.toDouble()));
        case SQL_DOUBLE:
            return write(var, value.toDouble());
        case SQL_TYPE_DATE: {
            const QDate date = value.toDate();
            if (!date.isValid()) return bindNull(index);
            return write(var, static_cast<ISC_DATE>(kDayZero.daysTo(date)));
        }
        case SQL_TIMESTAMP: {
            const QDateTime stamp = value.toDateTime();
            if (!stamp.isValid()) return bindNull(index);
            ISC_TIMESTAMP ts;
            ts.timestamp_date = static_cast<ISC_DATE>(kDayZero.daysTo(stamp.date()));
            // The engine counts time in ten-thousandths of a second, hence ten per millisecond:
            // 01:00 is 3,600,000 ms and is sent as 36,000,000.
            ts.timestamp_time = static_cast<ISC_TIME>(QTime(0, 0).msecsTo(stamp.time()) * 10);
            return write(var, ts);
        }
        case SQL_TYPE_TIME: {
            const QTime time = value.toTime();
            if (!time.isValid()) return bindNull(index);
            return write(var, static_cast<ISC_TIME>(QTime(0, 0).msecsTo(time) * 10));
        }
        default:
            throw DbError(QStringLiteral("Desteklenmeyen parametre türü: %1").arg(baseType(var)));
    }
}

// The bound values stay in their buffers afterwards, so a parameter that is not bound again is
// sent with its previous value.
void Statement::execute() {
    Status status;
    if (d_->cursorOpen) {
        // DSQL_close ends only the cursor and keeps the statement prepared for the next run.
        isc_dsql_free_statement(status.get(), &d_->statement, DSQL_close);
        d_->cursorOpen = false;
        check(status, "Unable to close statement");
    }
    // Only a statement with output columns opens a cursor, so an INSERT run many times never pays
    // for a close.
    const bool select = d_->out.count() > 0;
    isc_dsql_execute(status.get(), &d_->handles.transaction, &d_->statement, kDialect, d_->in.da());
    check(status, "Unable to execute query");
    d_->cursorOpen = select;
}

bool Statement::next() {
    if (!d_->cursorOpen) return false;
    Status status;
    const ISC_STATUS result = isc_dsql_fetch(status.get(), &d_->statement, kDialect, d_->out.da());
    // 100 is the engine's code for no more rows. The cursor is closed at once, and further calls
    // return false without reaching the engine.
    if (result == 100) {
        isc_dsql_free_statement(status.get(), &d_->statement, DSQL_close);
        d_->cursorOpen = false;
        return false;
    }
    check(status, "Could not fetch next item");
    return true;
}

bool Statement::isNull(int column) const { return *d_->out.at(column).sqlind != 0; }

int Statement::intValue(int column) const { return value(column).toInt(); }

// NULL reads as 0.0, so only isNull() tells it from a stored zero. Types other than DOUBLE
// PRECISION take the longer way through value().
double Statement::doubleValue(int column) const {
    const XSQLVAR& var = d_->out.at(column);
    if (*var.sqlind) return 0.0;
    if (baseType(var) == SQL_DOUBLE) return read<double>(var);
    return value(column).toDouble();
}

QDate Statement::dateValue(int column) const {
    const XSQLVAR& var = d_->out.at(column);
    if (*var.sqlind) return QDate();
    if (baseType(var) == SQL_TYPE_DATE) return kDayZero.addDays(read<ISC_DATE>(var));
    return value(column).toDate();
}

QVariant Statement::value(int column) const {
    const XSQLVAR& var = d_->out.at(column);
    const int type = baseType(var);
    const bool fraction = var.sqlscale < 0;
    if (*var.sqlind) {
        // A NULL still carries the type its column would have: a NUMERIC stored as INTEGER gives a
        // null double, a plain INTEGER a null int.
        switch (type) {
            case SQL_VARYING:
            case SQL_TEXT: return QVariant(QMetaType(QMetaType::QString));
            case SQL_SHORT:
            case SQL_LONG: return QVariant(QMetaType(fraction ? QMetaType::Double : QMetaType::Int));
            case SQL_INT64: return QVariant(QMetaType(fraction ? QMetaType::Double : QMetaType::LongLong));
            case SQL_FLOAT:
            case SQL_DOUBLE: return QVariant(QMetaType(QMetaType::Double));
            case SQL_TYPE_DATE: return QVariant(QMetaType(QMetaType::QDate));
            case SQL_TIMESTAMP: return QVariant(QMetaType(QMetaType::QDateTime));
            case SQL_TYPE_TIME: return QVariant(QMetaType(QMetaType::QTime));
            default: return QVariant();
        }
    }
    switch (type) {
        case SQL_VARYING:
        case SQL_TEXT: return textOf(var);
        case SQL_SHORT:
            return fraction ? QVariant(scaled(read<short>(var), var.sqlscale)) : QVariant(int(read<short>(var)));
        case SQL_LONG:
            return fraction ? QVariant(scaled(read<ISC_LONG>(var), var.sqlscale)) : QVariant(int(read<ISC_LONG>(var)));
        case SQL_INT64:
            return fraction ? QVariant(scaled(static_cast<double>(read<ISC_INT64>(var)), var.sqlscale))
                            : QVariant(qlonglong(read<ISC_INT64>(var)));
        case SQL_FLOAT: return QVariant(double(read<float>(var)));
        case SQL_DOUBLE: return QVariant(read<double>(var));
        case SQL_TYPE_DATE: return kDayZero.addDays(read<ISC_DATE>(var));
        case SQL_TIMESTAMP: {
            const auto ts = read<ISC_TIMESTAMP>(var);
            // Goes from ten-thousandths of a second back to milliseconds; a remainder below one
            // millisecond is dropped.
            return QDateTime(kDayZero.addDays(ts.timestamp_date), QTime(0, 0).addMSecs(int(ts.timestamp_time / 10)));
        }
        case SQL_TYPE_TIME: return QTime(0, 0).addMSecs(int(read<ISC_TIME>(var) / 10));
        default: return QVariant();
    }
}

}  // namespace veltran::fees::direct
