/*
 * Holds a list of entries as last read from the database and, beside it, an editable copy of one
 * of them. Edits touch only the copy; storing writes it, reads the list again and looks the entry
 * up by its values. The list must keep the values as read until the write is done, because UPDATE
 * and DELETE recognise their row by them. Load the book before using it, and remember that
 * changing the shown entry resets the copy and its flags.
 */
#include "fees/firmdebt.h"

#include <QSqlQuery>

#include "data/sql.h"
#include "fees/payment.h"

namespace veltran::fees {

namespace {

// Every column of CARIKART: an entry is found again by all of them.
const QStringList kColumns = {
    QStringLiteral("BILKOD"),  QStringLiteral("CARINO"),    QStringLiteral("UNVANI"),   QStringLiteral("CARGRUP"),
    QStringLiteral("OZELKOD"), QStringLiteral("EVRAKNO"),   QStringLiteral("ACIKLAMA"), QStringLiteral("AD"),
    QStringLiteral("SOYAD"),   QStringLiteral("ISLEMTURU"), QStringLiteral("ISLEMTAR"), QStringLiteral("VADETAR"),
    QStringLiteral("TUTAR"),   QStringLiteral("TUTARTUR"),
};

// The fields of the screen, with the width of the text ones (0: not text).
struct EditableColumn {
    const char* name;
    // UTF-8 text for the refusal message.
    const char* caption;
    int width;
};
// The columns that tie an entry to its firm (BILKOD, CARINO, UNVANI) are not listed, so an edit
// cannot move it to another firm. store() writes these six in this order.
constexpr EditableColumn kEditable[] = {
    {"ISLEMTAR", "İşlem Tarihi", 0}, {"OZELKOD", "Masraf Adı", 90}, {"EVRAKNO", "Fatura No", 40},
    {"TUTAR", "Fiyatı", 0},          {"ISLEMTURU", "İşlem Türü", 60}, {"ACIKLAMA", "Açıklama", 100},
};

// Only texts are turned into null; a number 0 stays 0.
QVariant nullIfEmpty(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString && value.toString().isEmpty()) return QVariant();
    return value;
}

// Two nulls are equal and a null never equals a value, the same rule as IS NOT DISTINCT FROM in
// the SQL below. find() needs it, since unused columns are null.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

// Surrounding blanks are ignored and the decimal sign is a point whatever the locale: " 42 " gives
// 42, "12,5" gives 0.
double firmNumber(const QString& firmKey) {
    bool ok = false;
    const double number = firmKey.trimmed().toDouble(&ok);
    return ok ? number : 0.0;
}

// Types without a description are skipped; a description used by two types appears twice.
QStringList expenseNames(const QSqlDatabase& db) {
    QSqlQuery query = exec(db, QStringLiteral("SELECT ACIKLAMA FROM TURTANIM ORDER BY TURAD, SIRA"));
    QStringList names;
    while (query.next())
        if (!query.value(0).isNull()) names.append(query.value(0).toString());
    return names;
}

// Reads nothing yet; until load() there is no current entry.
FirmDebtBook::FirmDebtBook(QSqlDatabase db, QString firmKey, QString firmTitle)
    : db_(std::move(db)), firmKey_(std::move(firmKey)), firmTitle_(std::move(firmTitle)) {}

void FirmDebtBook::load() {
    // Entries of the same day have no fixed order among themselves, so an index from before a
    // reload may point to another entry afterwards.
    QSqlQuery query = exec(db_, QStringLiteral("SELECT %1 FROM CARIKART WHERE BILKOD = ? ORDER BY ISLEMTAR")
                                    .arg(kColumns.join(QStringLiteral(", "))),
                           {firmNumber(firmKey_)});
    // Cleared only after the query has run, so a DbError from it leaves the old list in place.
    entries_.clear();
    while (query.next()) {
        QVariantMap row;
        // The SELECT list is built from kColumns, so position i is column i.
        for (int i = 0; i < kColumns.size(); ++i) row.insert(kColumns.at(i), query.value(i));
        entries_.append(row);
    }
    show(entries_.isEmpty() ? -1 : 0);
}

// Clears both flags, which drops a pending edit without asking; callers that want to keep it store
// first. Index -1 means no entry and leaves `values_` empty.
void FirmDebtBook::show(qsizetype index) {
    isNew_ = false;
    changed_ = false;
    index_ = index;
    values_ = index >= 0 && index < entries_.size() ? entries_.at(index) : QVariantMap();
}

// Counts the stored entries only: a pending change shows in the sum after store().
double FirmDebtBook::total() const {
    double sum = 0;
    for (const QVariantMap& row : entries_) sum += row.value(QStringLiteral("TUTAR")).toDouble();
    return sum;
}

void FirmDebtBook::startNew(const QDate& today) {
    values_.clear();
    for (const QString& column : kColumns) values_.insert(column, QVariant());
    values_.insert(QStringLiteral("BILKOD"), firmNumber(firmKey_));
    // The text key is cut to 10 characters while BILKOD takes the number of the whole key:
    // "123456789012" gives CARINO "1234567890" and BILKOD 123456789012.
    values_.insert(QStringLiteral("CARINO"), nullIfEmpty(firmKey_.left(10)));
    values_.insert(QStringLiteral("UNVANI"), nullIfEmpty(firmTitle_.left(90)));
    values_.insert(QStringLiteral("TUTARTUR"), kLira);
    values_.insert(QStringLiteral("ISLEMTURU"), kCash);
    values_.insert(QStringLiteral("ISLEMTAR"), today);
    // `index_` keeps its old value, so that remove() can return to the entry shown before.
    isNew_ = true;
    changed_ = false;
}

std::optional<QString> FirmDebtBook::setValue(const QString& column, const QVariant& value) {
    if (!hasCurrent()) return QStringLiteral("Önce Yeni Kayıt ile bir kayıt başlatınız.");
    const EditableColumn* entry = nullptr;
    for (const EditableColumn& candidate : kEditable)
        if (column.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0) entry = &candidate;
    if (!entry) return QStringLiteral("%1 alanı bu ekranda değiştirilemez.").arg(column);
    const QVariant stored = nullIfEmpty(value);
    // Counted in characters after the empty text became null: a "Masraf Adı" of 90 passes, one of
    // 91 is refused and the old value stays.
    if (entry->width > 0 && stored.toString().size() > entry->width)
        return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(QString::fromUtf8(entry->caption)).arg(entry->width);
    const QString name = QString::fromLatin1(entry->name);
    // Setting the value a field already has does not mark the entry as changed, so moving on
    // causes no write.
    if (sameValue(values_.value(name), stored)) return std::nullopt;
    values_.insert(name, stored);
    changed_ = true;
    return std::nullopt;
}

std::optional<QString> FirmDebtBook::store(bool requireName) {
    if (!hasCurrent()) return QStringLiteral("Kaydedilecek bir kayıt yok.");
    if (requireName && values_.value(QStringLiteral("OZELKOD")).toString().trimmed().isEmpty())
        return kExpenseNameMissing;
    // A copy, because load() replaces `values_` before find() needs them.
    const QVariantMap stored = values_;
    if (isNew_) {
        QVariantList binds;
        for (const QString& column : kColumns) binds.append(stored.value(column));
        exec(db_, QStringLiteral("INSERT INTO CARIKART (%1) VALUES (%2)")
                      .arg(kColumns.join(QStringLiteral(", ")), QStringList(kColumns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             binds);
    } else if (changed_) {
        QStringList sets;
        QVariantList binds;
        for (const EditableColumn& entry : kEditable) {
            sets.append(QStringLiteral("%1 = ?").arg(QLatin1String(entry.name)));
            binds.append(stored.value(QString::fromLatin1(entry.name)));
        }
        QStringList match;
        // The row in the database still has the values as read, so it is matched by those and not
        // by the edited ones.
        const QVariantMap& original = entries_.at(index_);
        for (const QString& column : kColumns) {
            // With a plain "=" a null column would never match and the row would not be found.
            match.append(QStringLiteral("%1 IS NOT DISTINCT FROM ?").arg(column));
            binds.append(original.value(column));
        }
        // The binds follow the text: six new values, then the fourteen old ones. ROWS 1 keeps the
        // change to one row when several are identical.
        exec(db_, QStringLiteral("UPDATE CARIKART SET %1 WHERE %2 ROWS 1")
                      .arg(sets.join(QStringLiteral(", ")), match.join(QStringLiteral(" AND "))),
             binds);
    }
    load();
    show(find(stored));
    return std::nullopt;
}

// Searches from the end, so the last of several identical entries is taken. Without a match the
// first entry is shown, or none when the list is empty.
qsizetype FirmDebtBook::find(const QVariantMap& values) const {
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        bool same = true;
        for (const QString& column : kColumns)
            if (!sameValue(entries_.at(i).value(column), values.value(column))) same = false;
        if (same) return i;
    }
    return entries_.isEmpty() ? -1 : 0;
}

bool FirmDebtBook::moveTo(qsizetype index) {
    // Checked before anything is stored, so a wrong index leaves the pending entry untouched.
    if (index < 0 || index >= entries_.size()) return false;
    if (hasPending()) {
        // Stored without the name check; the rows may have moved.
        const QVariantMap target = entries_.at(index);
        // store() reloads the list, which is why the target was copied and is looked up again by
        // its values.
        store(false);
        show(find(target));
        return true;
    }
    show(index);
    return true;
}

bool FirmDebtBook::remove() {
    if (isNew_) {
        show(entries_.isEmpty() ? -1 : std::min(index_, entries_.size() - 1));
        return true;
    }
    if (index_ < 0) return false;
    QStringList match;
    QVariantList binds;
    const QVariantMap& original = entries_.at(index_);
    for (const QString& column : kColumns) {
        match.append(QStringLiteral("%1 IS NOT DISTINCT FROM ?").arg(column));
        binds.append(original.value(column));
    }
    exec(db_, QStringLiteral("DELETE FROM CARIKART WHERE %1 ROWS 1").arg(match.join(QStringLiteral(" AND "))), binds);
    // Saved because load() makes the first entry current. Of five entries, deleting index 2 shows
    // the one that moved up to 2; deleting index 4 shows index 3.
    const qsizetype at = index_;
    load();
    show(entries_.isEmpty() ? -1 : std::min(at, entries_.size() - 1));
    return true;
}

}  // namespace veltran::fees
