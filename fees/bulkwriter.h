// Writes a whole club's statement inside a direct transaction (fees/direct.h).
//
// The same rows as StatementWriter, with the same keys and lock rows, but
// many rows go into one EXECUTE BLOCK statement that is prepared once and
// executed with new parameters for each group of rows.
#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "fees/direct.h"
#include "fees/rows.h"

namespace veltran::fees {

class BulkStatementWriter {
public:
    // Takes the lock rows in `transaction`; `db` is the connection the
    // transaction runs on (for the table layout). Throws DbError.
    BulkStatementWriter(const QSqlDatabase& db, direct::Transaction& transaction);
    ~BulkStatementWriter();

    void deleteAll();

    // Queues the lines and the status row of one member; keys are given here.
    void write(MemberStatement& statement);

    // Writes what is still queued and records the last keys in ANAHTAR; call before committing.
    void finish();

    int linesWritten() const { return lines_; }
    int statusRowsWritten() const { return statusRows_; }

    // One table's insert: its columns with the parameter type of each.
    struct Target {
        QString table;
        QStringList columns;
        QStringList types;
        std::vector<int> widths;  // text columns' lengths, 0 otherwise
        int rowsPerBlock = 1;
    };

private:
    class Table;

    void startKeys();

    direct::Transaction& tx_;
    std::unique_ptr<Table> lines_table_;
    std::unique_ptr<Table> status_table_;
    bool keysRead_ = false;
    int nextLine_ = 1;
    int nextStatus_ = 1;
    int lines_ = 0;
    int statusRows_ = 0;
};

}  // namespace veltran::fees
