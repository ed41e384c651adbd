// Writes statement lines and status rows inside the caller's transaction.
//
// Row numbers follow the max-plus-one rule: the first line gets the largest
// SIRAKOD left in TAHAKKUK after the deletion plus one, and each further line
// one more, which is what a MAX query before every insert would give inside
// the transaction. The writer takes the lock rows of TAHAKKUK and DURUM in
// ANAHTAR first (as key allocation does), so a second rebuild waits and then
// retries instead of writing the same numbers.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <array>

#include "fees/rows.h"

namespace veltran::fees {

// A derived text longer than its column (a long operator name, a payment
// type description from a wider column) is cut to the column's length;
// `width` 0 means unknown (the value is left as it is).
QVariant fitText(const QVariant& value, int width);

class StatementWriter {
public:
    // Takes the lock rows; the caller holds an open Transaction on `db`. Throws DbError.
    explicit StatementWriter(const QSqlDatabase& db);

    void deleteAll();
    void deleteMember(int member);

    // Inserts the lines and the status row of one member; keys are given here.
    void write(MemberStatement& statement);

    // Records the last keys in ANAHTAR; call before committing.
    void finish();

    int linesWritten() const { return lines_; }
    int statusRowsWritten() const { return statusRows_; }

private:
    enum class Text { OdemeTuru, IslemAdi, ParaBirimi, OdemeAd, Rengi, Kullanici, OdemeTipi, Count };
    void startKeys();
    QVariant fit(Text column, const QVariant& value) const;

    QSqlDatabase db_;
    QSqlQuery insertLine_;
    QSqlQuery insertStatus_;
    std::array<int, static_cast<std::size_t>(Text::Count)> widths_{};  // lengths of TAHAKKUK's text columns
    bool keysRead_ = false;
    int nextLine_ = 1;
    int nextStatus_ = 1;
    int lines_ = 0;
    int statusRows_ = 0;
};

}  // namespace veltran::fees
