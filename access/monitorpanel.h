// What the member panel of the live monitor shows for the current row of the
// movement log: the member's photograph and end date (whenever the current
// row changes), the rights figures under " Üyelik Hakkı", the balance under
// " Kalan Bakiye" and the days-left text (after a passage, and on a cell
// click or at window start on the "Server" workstation).
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "data/clock.h"

namespace veltran::access {

// The member's KART values the panel reads (KART.RESIM is not read: the
// photograph always comes from the photo folder).
struct PanelMember {
    int key = 0;              // SIRA
    QString membershipType;   // OZEL_KODU3
    QString rights;           // FAX: entry days granted
    QDate endDate;            // IPTALTARIHI, invalid when empty
    QDate startDate;          // KAYIT_TARIHI, invalid when empty
    QString firstName;        // ADI
    QString lastName;         // SOYADI
    QString not1;             // NOT1: terminal user number, names the photograph
};

// The member key of a row's ILGILIKISIKOD; empty when it is empty or not a
// whole number (no member then).
std::optional<int> rowMemberKey(const QString& ilgiliKisiKod);

// The member's KART row; empty when there is none. Throws DbError.
std::optional<PanelMember> readPanelMember(const QSqlDatabase& db, int memberKey);

// The photograph of a member: the file NOT1 + ".jpg" in "FOTOGRAFLAR" under
// `dataFolder`; empty when NOT1 is empty or there is no such file. A missing
// photo folder is created (and gives no photograph).
QString panelPhotoPath(const QString& dataFolder, const QString& not1);

// The three figures as shown.
struct RightsFigures {
    QString total;      // FAX as stored
    QString used;       // days with an approved entry in the membership period
    QString remaining;  // total - used; "0" when FAX is empty (or not a whole number)
    bool operator==(const RightsFigures&) const = default;
};

// The figures from FAX and the used days.
RightsFigures rightsFigures(const QString& rights, int usedDays);

// "Üyelik Bitiş Tarihine N Gün Kaldı" from the end date on, "Üyeliğiniz N
// Gün Önce Bitmiştir" after it (N never negative); empty without an end date
// (the panel then keeps the text it had).
std::optional<QString> daysLeftText(const QDate& endDate, const QDate& today);

// The balance text of " Kalan Bakiye": DURUM.TOPLAM as ",0.00 TL;-,0.00 TL".
QString balanceText(double balance);

// Everything the rights refresh shows for a member.
struct PanelFigures {
    RightsFigures rights;
    double balance = 0;                // DURUM.TOPLAM; 0 without a DURUM row
    std::optional<QString> daysLeft;   // see daysLeftText
};

// Reads the member again and counts the used days the way the admission's
// rights check does (both dates needed, otherwise 0). A member without a
// KART row has no figures: total and used empty, remaining "0". Throws DbError.
PanelFigures readPanelFigures(const QSqlDatabase& db, int memberKey, const Clock& clock);

}  // namespace veltran::access
