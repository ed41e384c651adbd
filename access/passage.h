// One terminal passage as a row of the movement log ISLEM ("Üye Hareket"):
// the member lookup by terminal user number, the column values of the row,
// and the line the row leaves in the passage backup file.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <optional>

#include "access/admission.h"
#include "access/terminalentries.h"

namespace veltran::access {

inline const QString kPassageKind = QStringLiteral("Üye Hareket");
inline const QString kNotPaid = QStringLiteral("Ödeme Yapılmadı");
inline const QString kArrived = QStringLiteral("Geldi");
inline const QString kLeft = QStringLiteral("Çıktı");
inline const QString kManagerFlag = QStringLiteral("True");
// Shown after the user number of a record that matches no member.
inline const QString kUnknownUserSuffix = QStringLiteral(" Numaralı Parmak Yazılımda Tanımlı Değil!");

// The whole number the member lookup binds for a terminal user number
// (blanks around it allowed); empty when the text is no whole number.
std::optional<int> userNumberValue(const QString& text);

// The KART values a passage row copies.
struct PassageMember {
    int key = 0;             // SIRA
    QString terminalUser;    // NOT1
    QString phone;           // EVCEP
    QString manager;         // SUNIZIT ("Yönetici"): "True" releases the gate whatever the verdict
    QString groupType;       // RAHDETAY
    QString programme;       // GRUBU
    QString membershipType;  // OZEL_KODU3
    QString firstName;       // ADI
    QString lastName;        // SOYADI
    bool isManager() const { return manager == kManagerFlag; }
};

// The member whose NOT1 is the user number (the lowest SIRA when several
// carry it); empty when none. Throws DbError.
std::optional<PassageMember> findPassageMember(const QSqlDatabase& db, int userNumber);

// The same lookup with the member's admission columns (admission.h), read in
// the same statement: KART has no index on NOT1, so every lookup scans it.
struct PassageCandidate {
    PassageMember member;
    AdmissionMember admission;
};
std::optional<PassageCandidate> findPassageCandidate(const QSqlDatabase& db, int userNumber);

// Upper-cases only the letters a to z; every other letter (ç, ğ, ı, ö, ş, ü
// among them) stays as it is.
QString upperAsciiLetters(const QString& text);

// The values of one passage row, named after what they hold; passageValues()
// gives them as ISLEM columns.
struct PassageRow {
    int key = 0;             // SIRAKOD, known once stored
    QDate date;              // TARIH, and GIDISTARIHI or DONUSTARIHI by direction
    QTime time;              // SAAT, and GELISSAAT or CIKISSAAT by direction
    QString direction;       // ISLEMTIPI: "Giriş" or "Çıkış"
    QString verdict;         // ACIKLAMA
    QString memberKey;       // ILGILIKISIKOD
    QString terminalUser;    // PARMAKNO
    QString phone;           // TEL
    QString programme;       // KARGOAD
    QString groupType;       // AVANSODEMETIPI
    QString membershipType;  // KURUMAD
    QString name;            // ILGILIKISIAD
    QString terminalName;    // TUR1
    QString machineNo;       // CIHAZID
    bool exit() const;       // direction "Çıkış"
};

// The row of a record presented at `at` (to the second) through `terminal`.
PassageRow passageRow(const PassageMember& member, const TerminalEntry& terminal, const QDateTime& at,
                      const QString& direction, const QString& verdict);

// Widths of the text columns of the ISLEM table of the open database and the
// columns it has. An older file may lack a column or have a narrower one; a
// value that does not fit would make every insert of that member fail.
struct PassageLayout {
    QMap<QString, int> textWidths;  // column -> characters
    QStringList columns;            // empty = not known, every column is written
};
PassageLayout readPassageLayout(const QSqlDatabase& db);

// Shortens the texts to the widths of their columns.
void fitToLayout(PassageRow& row, const PassageLayout& layout);

// Column -> value of the row without SIRAKOD, leaving out the columns the
// layout lacks and the ones a passage leaves empty.
QVariantMap passageValues(const PassageRow& row, const PassageLayout& layout = {});

// "PCihazID: … PAdSoyad: …", dates dd.mm.yyyy, times hh:mm:ss.
QString backupLine(const PassageRow& row);

// The text in Windows-1254 (the Turkish 8-bit code page); a character it
// lacks becomes '?'.
QByteArray toWindows1254(const QString& text);

// <data folder>/Yedek/yedek.txt
QString backupFilePath(const QString& dataDir);

// Appends the row's line (Windows-1254, CR LF) to the backup file, creating
// the folder and the file when missing. False with the reason on failure.
bool appendBackupLine(const QString& dataDir, const PassageRow& row, QString* error);

}  // namespace veltran::access
