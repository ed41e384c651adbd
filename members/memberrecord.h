// The member record (table KART) as the member screen keeps it: the values a
// new member starts with, the check before a save, the status a saved
// member gets, and the member number that follows the key.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace veltran::members {

inline const QString kMemberTable = QStringLiteral("KART");
inline const QString kMemberSavedMessage = QStringLiteral("Üye Bilgileri Kayıt Edildi");
inline const QString kMemberSaveRefusal =
    QStringLiteral("Lütfen  Adı, Soyadı, Başlangıç ve Bitiş Tarihi Alanını Boş Geçmeyiniz!");
inline const QString kActive = QStringLiteral("Aktif");
inline const QString kPassive = QStringLiteral("Pasif");
inline const QString kTrue = QStringLiteral("True");
inline const QString kFalse = QStringLiteral("False");

// The seven weekdays of the pass rights, Monday first: the flag column
// ("PAZARTESI") and its window columns ("PAZARTESI1" start, "PAZARTESI2" end).
struct Weekday {
    QString flag;
    QString caption;  // the check box on the screen
    QString start() const { return flag + QLatin1Char('1'); }
    QString end() const { return flag + QLatin1Char('2'); }
};
const QList<Weekday>& weekdays();

inline const QString kDayStartDefault = QStringLiteral("09:00:00");
inline const QString kDayEndDefault = QStringLiteral("23:00:00");

// The values of a new member besides its key: ISLEM "NORMAL", YAPIALANI
// "100", SINIRSIZ "True", KOOPID = the selected club, the seven day windows
// "09:00:00"-"23:00:00", GIRISSAATI 09:00:00 and CIKISSAATI 23:00:00; the
// day flags stay empty. CARIKODU follows the key (memberNumberForNewRow).
QVariantMap newMemberDefaults(const QString& companyKey);

// The refusal of a save: first name, last name and both validity dates
// must be filled. Empty when the row may be saved.
std::optional<QString> checkMemberForSave(const QVariantMap& values);

// "Aktif" when `today` lies in from..to, "Pasif" otherwise (the rule of the
// status refresh); empty when a date is missing.
QString statusFor(const QDate& from, const QDate& to, const QDate& today);

// CARIKODU of a member about to be inserted: the key it will get.
int memberNumberForNewRow(const QSqlDatabase& db);
// After the insert: a member inserted with the member number `expected`
// whose key came out higher (another workstation took that key meanwhile)
// gets its key as member number. Committed. Throws DbError.
void settleMemberNumber(const QSqlDatabase& db, int expected);

// The text a check box column holds: "True" counts as ticked, anything else not.
inline bool isTicked(const QVariant& value) { return value.toString() == kTrue; }

}  // namespace veltran::members
