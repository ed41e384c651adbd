// What the club owes to one firm: the CARIKART entries whose BILKOD is the
// firm's number, without windows. CARIKART has no row number, so an entry is
// found again by all of its stored values (one row of several identical
// ones is as good as any other). A new or changed entry stays here until it
// is stored; dropping the book drops it.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace veltran::fees {

inline const QString kExpenseSavedMessage = QStringLiteral("Masraf Bilgileri Kayıt Edildi");
inline const QString kExpenseNameMissing = QStringLiteral("Masraf Adı alanı boş geçilmemelidir.");
// "İşlem Türü" (CARIKART.ISLEMTURU) of a firm entry.
inline const QStringList kFirmEntryKinds = {
    QStringLiteral("Nakit"), QStringLiteral("Dekont"), QStringLiteral("Eft"),   QStringLiteral("Evrak"),
    QStringLiteral("Havale"), QStringLiteral("Slip"),  QStringLiteral("Banka"), QStringLiteral("Çek"),
    QStringLiteral("Senet"),  QStringLiteral("Kredi Kartı"),
};

// The firm number of `firmKey` (CARI.BLRSKODU as text): 0 when empty or not a number.
double firmNumber(const QString& firmKey);

// The payment types' descriptions (TURTANIM.ACIKLAMA) in TURAD order, the
// names an expense is given. Throws DbError.
QStringList expenseNames(const QSqlDatabase& db);

class FirmDebtBook {
public:
    FirmDebtBook(QSqlDatabase db, QString firmKey, QString firmTitle);

    // Reads the firm's entries in ISLEMTAR order; the first becomes current.
    // Throws DbError.
    void load();
    qsizetype count() const { return entries_.size(); }
    const QVariantMap& entry(qsizetype index) const { return entries_.at(index); }
    // Index of the current stored entry; -1 on a new entry or when there is none.
    qsizetype position() const { return isNew_ ? -1 : index_; }
    bool isNew() const { return isNew_; }
    bool hasCurrent() const { return isNew_ || index_ >= 0; }
    // A new entry or a changed stored one that is not stored yet.
    bool hasPending() const { return isNew_ || changed_; }
    // The current entry as shown (with what was changed); empty without one.
    const QVariantMap& values() const { return values_; }
    QVariant value(const QString& column) const { return values_.value(column); }
    double total() const;

    // Drops a pending entry and starts a new one of the firm: BILKOD = the
    // firm number, CARINO = the firm key, UNVANI = the firm title, TUTARTUR
    // "TL", ISLEMTURU "Nakit", ISLEMTAR = today. Nothing is stored.
    void startNew(const QDate& today);
    // Changes a field of the current entry (ISLEMTAR, OZELKOD, EVRAKNO, TUTAR,
    // ISLEMTURU, ACIKLAMA; an empty text is stored as nothing). Returns a
    // refusal (no current entry, a text too long for its column).
    std::optional<QString> setValue(const QString& column, const QVariant& value);
    // Stores the current entry, committed, and reloads; with `requireName`
    // an entry without "Masraf Adı" is refused and nothing is stored.
    // Throws DbError.
    std::optional<QString> store(bool requireName);
    // Stores a pending entry without the name check, then moves. False when
    // there is no such entry. Throws DbError.
    bool moveTo(qsizetype index);
    // Deletes the current entry (a new one is only dropped), committed; the
    // entry after it, or the one before the last, becomes current. Throws DbError.
    bool remove();

private:
    void show(qsizetype index);
    qsizetype find(const QVariantMap& values) const;

    QSqlDatabase db_;
    QString firmKey_;
    QString firmTitle_;
    QList<QVariantMap> entries_;
    qsizetype index_ = -1;
    bool isNew_ = false;
    bool changed_ = false;
    QVariantMap values_;
};

}  // namespace veltran::fees
