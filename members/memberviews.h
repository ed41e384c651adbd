// The read-only views of the current member on the member screen: its
// movements of the last 300 days ("Üye Giriş Çıkış Hareketleri") and its
// statement lines ("Üye Ödeme Tablosu"), and the lookup lists of the record.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace veltran::members {

struct Statement {
    QString sql;
    QVariantList binds;
};

// How far back the movement view reaches.
inline constexpr int kMovementDays = 300;

// The member's ISLEM rows with TARIH later than today - 300 days, newest first.
Statement movementView(int memberKey, const QDate& today);

// The member's TAHAKKUK rows joined with its KART row.
Statement paymentTable(int memberKey);

// The lookups, the name in the first column: GRUPTANIM.GRUPAD ("Program
// Adı"), KURAGRUPTANIM.KURAAD ("Üyelik Tipi") and GRUPTIPITANIM.GRUPAD
// ("Grup Tipi") in name order, GECISPLANI.GRUPADI ("Üye Planı Seç") in the
// order the plans were made.
QString programmeNames();
QString membershipTypeNames();
QString groupTypeNames();
QString passPlanNames();

// The terminals of the fingerprint copy's device list: SIRA, CIHAZADI, IPADRES.
QString terminalList();

}  // namespace veltran::members
