/*
 * Writes statement lines and status rows in bulk by packing many inserts into one prepared EXECUTE
 * BLOCK. The constructor sizes the blocks from the actual column types; write() numbers the rows
 * and queues them per table, and a full queue is sent at once. Everything runs in the caller's
 * transaction, which is not committed here. deleteAll() belongs before the first write(), which
 * reads the starting keys, and finish() must come last, because it sends the partly filled blocks
 * and stores the last keys used.
 */
#include "fees/bulkwriter.h"

#include <algorithm>

#include "data/schema/inspect.h"
#include "data/sql.h"
#include "fees/writer.h"

namespace veltran::fees {

namespace {

// The engine refuses a statement text or a parameter message over 64 KB;
// blocks stay well below both.
constexpr int kTextBudget = 56 * 1024;
constexpr int kMessageBudget = 56 * 1024;
// This cap decides for DURUM: with the layout's types a row takes 680 characters of text and 360
// message bytes, so the text budget alone would allow 84 rows.
constexpr int kMaxRowsPerBlock = 64;

struct ColumnShape {
    const char* name;
    const char* type;  // used when the table does not report one
};

// The order must match the values array in write(), since values reach their columns by position
// alone.
const ColumnShape kLineColumns[] = {
    {"SIRAKOD", "INTEGER"},        {"KARTID", "INTEGER"},          {"TAHAKKUKTARIH", "DATE"},
    {"ISLEMTARIHI", "DATE"},       {"ODEMETURU", "VARCHAR(40)"},   {"ISLEMADI", "VARCHAR(50)"},
    {"TUTAR", "DOUBLE PRECISION"}, {"ISLEMTUR", "VARCHAR(60)"},    {"PARABIRIMI", "VARCHAR(60)"},
    {"MAKBUZNO", "VARCHAR(60)"},   {"ODEMEAD", "VARCHAR(80)"},     {"AY", "VARCHAR(30)"},
    {"RENGI", "VARCHAR(30)"},      {"BORC", "DOUBLE PRECISION"},   {"ODENEN", "DOUBLE PRECISION"},
    {"KALAN", "DOUBLE PRECISION"}, {"FAIZ", "DOUBLE PRECISION"},   {"KULLANICI", "VARCHAR(40)"},
    {"ODEMETIPI", "VARCHAR(80)"},  {"MAY", "INTEGER"},
};

const ColumnShape kStatusColumns[] = {
    {"SIRA", "INTEGER"},           {"KARTID", "INTEGER"},          {"TAHAKKUK TARIHI", "DATE"},
    {"BORC", "DOUBLE PRECISION"},  {"ALACAK", "DOUBLE PRECISION"}, {"FAIZ", "DOUBLE PRECISION"},
    {"TOPLAM", "DOUBLE PRECISION"}, {"BIRIM", "VARCHAR(20)"},      {"BORCLU", "VARCHAR(30)"},
    {"VADETARIHI", "DATE"},
};

// Text columns whose derived values are cut to the column's length (as StatementWriter does).
bool isFitted(const QString& column) {
    static const QStringList fitted = {QStringLiteral("ODEMETURU"), QStringLiteral("ISLEMADI"),
                                       QStringLiteral("PARABIRIMI"), QStringLiteral("ODEMEAD"),
                                       QStringLiteral("RENGI"), QStringLiteral("KULLANICI"),
                                       QStringLiteral("ODEMETIPI")};
    return fitted.contains(column);
}

bool isText(const QString& type) {
    return type.startsWith(QLatin1String("VARCHAR(")) || type.startsWith(QLatin1String("CHAR("));
}

// "VARCHAR(40)" gives 40, also with a character set after it. Other types give 0, which the writer
// takes as no limit.
int textWidth(const QString& type) {
    if (!isText(type)) return 0;
    const qsizetype open = type.indexOf(QLatin1Char('('));
    const qsizetype close = type.indexOf(QLatin1Char(')'), open);
    return close > open ? type.mid(open + 1, close - open - 1).toInt() : 0;
}

// Bytes of one parameter in the message: text as UTF-8 (up to 4 bytes a
// character) with its length word, plus the null indicator.
int messageBytes(const QString& type) {
    // VARCHAR(40) needs 40 × 4 + 2 = 162 bytes, rounded up to 168, plus 8 makes 176. An INTEGER
    // counts as 16.
    int bytes = 8;
    if (isText(type)) bytes = textWidth(type) * 4 + 2;
    return ((bytes + 7) / 8) * 8 + 8;
}

// The parameter type for a column: the column's own where it is one the
// rebuild can bind, else the layout's.
QString parameterType(const QMap<QString, schema::ActualColumn>& actual, const ColumnShape& shape) {
    const auto found = actual.constFind(QLatin1String(shape.name));
    if (found == actual.cend()) return QLatin1String(shape.type);
    const QString& type = found->type;
    static const QStringList plain = {QStringLiteral("INTEGER"), QStringLiteral("SMALLINT"),
                                      QStringLiteral("BIGINT"), QStringLiteral("DOUBLE PRECISION"),
                                      QStringLiteral("FLOAT"), QStringLiteral("DATE"),
                                      QStringLiteral("TIMESTAMP")};
    if (plain.contains(type) || type.startsWith(QLatin1String("NUMERIC("))) return type;
    if (isText(type)) {
        const QString charset = found->charset.trimmed();
        // The parameter is declared in the column's own character set, so that its text is not
        // taken in another one.
        return charset.isEmpty() ? type : type + QLatin1String(" CHARACTER SET ") + charset;
    }
    // A column of some other type, such as a BLOB, is bound with the layout's type and left to the
    // engine to convert.
    return QLatin1String(shape.type);
}

template <std::size_t N>
BulkStatementWriter::Target targetOf(const QSqlDatabase& db, const char* table, const ColumnShape (&shapes)[N],
                                     bool fit) {
    BulkStatementWriter::Target target;
    target.table = QLatin1String(table);
    const QMap<QString, schema::ActualColumn> actual = schema::actualColumns(db, target.table);
    int rowText = 0;
    int rowMessage = 0;
    for (const ColumnShape& shape : shapes) {
        const QString column = QLatin1String(shape.name);
        const QString type = parameterType(actual, shape);
        target.columns << column;
        target.types << type;
        target.widths.push_back(fit && isFitted(column) ? textWidth(type) : 0);
        // Declaration, column name and placeholder.
        rowText += static_cast<int>(2 * column.size() + type.size()) + 32;
        rowMessage += messageBytes(type);
    }
    rowText += 120;
    // The tightest limit wins. With the layout's types a TAHAKKUK row takes 1257 characters and
    // 2440 message bytes, so 45 rows fit the text and 23 the message, and the block gets 23. A row
    // too wide for a budget still gets a block of its own.
    target.rowsPerBlock = std::max(1, std::min({kMaxRowsPerBlock, kTextBudget / rowText, kMessageBudget / rowMessage}));
    return target;
}

int nextKey(direct::Transaction& tx, const QString& sql) {
    direct::Statement max(tx, sql);
    max.execute();
    // MAX over an empty table returns one row holding null, so numbering starts at 1.
    if (!max.next() || max.isNull(0)) return 1;
    return max.intValue(0) + 1;
}

void run(direct::Transaction& tx, const QString& sql, const QVariantList& binds = {}) {
    direct::Statement statement(tx, sql);
    for (int i = 0; i < binds.size(); ++i) statement.bind(i, binds[i]);
    statement.execute();
}

}  // namespace

// The rows of one table waiting for their block, and the prepared blocks.
class BulkStatementWriter::Table {
public:
    Table(direct::Transaction& tx, Target target) : tx_(tx), target_(std::move(target)) {
        pending_.reserve(static_cast<std::size_t>(target_.rowsPerBlock * columns()));
    }

    int columns() const { return static_cast<int>(target_.columns.size()); }

    // Values of one row in column order, moved in.
    void add(QVariant* values) {
        for (int c = 0; c < columns(); ++c) {
            const int width = target_.widths[static_cast<std::size_t>(c)];
            // The caller's array is used up here: values without a width are moved out, and the
            // others are replaced by their fitted text.
            pending_.push_back(width > 0 ? fitText(values[c], width) : std::move(values[c]));
        }
        // Flushing as soon as the block is full keeps the queue from outgrowing the size the
        // budgets were computed for.
        if (rows() == target_.rowsPerBlock) flush();
    }

    void flush() {
        const int count = rows();
        if (count == 0) return;
        direct::Statement& block = blockOf(count);
        // The queue lies row by row, in the order blockOf() declares the parameters: with 20
        // columns, value 23 belongs to P1_3.
        for (std::size_t i = 0; i < pending_.size(); ++i) block.bind(static_cast<int>(i), pending_[i]);
        block.execute();
        pending_.clear();
    }

private:
    int rows() const { return static_cast<int>(pending_.size()) / columns(); }

    // EXECUTE BLOCK (P0_0 <type> = ?, ...) AS BEGIN INSERT ... VALUES (:P0_0, ...); ... END
    direct::Statement& blockOf(int rows) {
        // Statements are kept by row count, so full blocks reuse one prepared text and a shorter
        // last block gets its own.
        auto found = blocks_.find(rows);
        if (found != blocks_.end()) return *found->second;
        QStringList names;
        // Quoting is required, as DURUM has a column name with a blank in it.
        for (const QString& column : target_.columns) names << quoteIdentifier(column);
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES (")
                                 .arg(quoteIdentifier(target_.table), names.join(QLatin1Char(',')));
        QStringList parameters;
        QStringList inserts;
        for (int r = 0; r < rows; ++r) {
            QStringList values;
            for (int c = 0; c < columns(); ++c) {
                const QString name = QStringLiteral("P%1_%2").arg(r).arg(c);
                parameters << name + QLatin1Char(' ') + target_.types[c] + QLatin1String(" = ?");
                values << QLatin1Char(':') + name;
            }
            inserts << head + values.join(QLatin1Char(',')) + QLatin1String(");");
        }
        const QString sql = QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
                                .arg(parameters.join(QLatin1Char(',')), inserts.join(QLatin1Char(' ')));
        auto statement = std::make_unique<direct::Statement>(tx_, sql);
        return *blocks_.emplace(rows, std::move(statement)).first->second;
    }

    direct::Transaction& tx_;
    Target target_;
    std::vector<QVariant> pending_;
    std::map<int, std::unique_ptr<direct::Statement>> blocks_;
};

BulkStatementWriter::BulkStatementWriter(const QSqlDatabase& db, direct::Transaction& transaction) : tx_(transaction) {
    for (const char* table : {"TAHAKKUK", "DURUM"}) {
        // Makes sure both tables have their ANAHTAR row, because the UPDATE in finish() would
        // change nothing without one. An existing row keeps its SONANAHTAR.
        run(tx_, QStringLiteral("UPDATE OR INSERT INTO ANAHTAR (TABLOADI) VALUES (?) MATCHING (TABLOADI)"),
            {QString::fromLatin1(table)});
    }
    lines_table_ = std::make_unique<Table>(tx_, targetOf(db, "TAHAKKUK", kLineColumns, true));
    status_table_ = std::make_unique<Table>(tx_, targetOf(db, "DURUM", kStatusColumns, false));
}

// Defined here, where Table is complete, as the unique_ptr members need. It sends nothing: rows
// still queued are dropped unless finish() has run.
BulkStatementWriter::~BulkStatementWriter() = default;

void BulkStatementWriter::deleteAll() {
    run(tx_, QStringLiteral("DELETE FROM TAHAKKUK"));
    run(tx_, QStringLiteral("DELETE FROM DURUM"));
}

void BulkStatementWriter::startKeys() {
    // Keys are read once, at the first write, and counted in memory from then on. After
    // deleteAll() they start at 1 again; otherwise they continue after the highest stored key.
    if (keysRead_) return;
    keysRead_ = true;
    nextLine_ = nextKey(tx_, QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"));
    nextStatus_ = nextKey(tx_, QStringLiteral("SELECT MAX(SIRA) FROM DURUM"));
}

void BulkStatementWriter::write(MemberStatement& statement) {
    startKeys();
    for (StatementLine& line : statement.lines) {
        // The key is also stored in the caller's statement, which is why write() takes it by
        // non-const reference.
        line.sirakod = nextLine_++;
        // Same order as kLineColumns; a new column has to be added at the same place in both.
        QVariant values[] = {line.sirakod,   line.kartid,           line.tahakkukTarih,   line.islemTarihi,
                             line.odemeTuru, line.islemAdi,         line.tutar,           line.islemTur,
                             line.paraBirimi, line.makbuzNo,        line.odemeAd,         line.ay,
                             line.rengi,     line.borc,             line.odenen,          line.kalan,
                             line.faiz,      line.kullanici,        line.odemeTipi,       line.may};
        lines_table_->add(values);
        ++lines_;
    }
    StatusRow& status = statement.status;
    status.sira = nextStatus_++;
    QVariant values[] = {status.sira, status.kartid, status.tahakkukTarihi, status.borc,       status.alacak,
                         status.faiz, status.toplam, status.birim,          status.borclu,     status.vadeTarihi};
    status_table_->add(values);
    ++statusRows_;
}

void BulkStatementWriter::finish() {
    lines_table_->flush();
    status_table_->flush();
    // Without a write() the counters were never read from the tables, so the stored keys stay as
    // they are.
    if (!keysRead_) return;
    // The counter holds the next free key, so the last one used is one less: three lines in an
    // empty table leave it at 4 and store 3.
    run(tx_, QStringLiteral("UPDATE ANAHTAR SET SONANAHTAR = ? WHERE TABLOADI = 'TAHAKKUK'"), {nextLine_ - 1});
    run(tx_, QStringLiteral("UPDATE ANAHTAR SET SONANAHTAR = ? WHERE TABLOADI = 'DURUM'"), {nextStatus_ - 1});
}

}  // namespace veltran::fees
