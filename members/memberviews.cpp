#include "members/memberviews.h"

namespace veltran::members {

Statement movementView(int memberKey, const QDate& today) {
    return {QStringLiteral("SELECT SIRAKOD, TARIH, ISLEMTIPI, TUR1, GIDISTARIHI, GELISSAAT, DONUSTARIHI, CIKISSAAT, "
                           "ACIKLAMA FROM ISLEM WHERE ILGILIKISIKOD = ? AND TARIH > ? ORDER BY SIRAKOD DESC"),
            {QString::number(memberKey), today.addDays(-kMovementDays)}};
}

Statement paymentTable(int memberKey) {
    return {QStringLiteral("SELECT T.SIRAKOD, K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMETURU, T.ODEMEAD, "
                           "T.ODEMETIPI, T.BORC, T.ODENEN, T.FAIZ, T.KALAN, T.PARABIRIMI, T.ACIKLAMA "
                           "FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID WHERE T.KARTID = ? "
                           "ORDER BY T.ISLEMTARIHI, T.SIRAKOD"),
            {memberKey}};
}

QString programmeNames() {
    return QStringLiteral("SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD");
}

QString membershipTypeNames() {
    return QStringLiteral("SELECT DISTINCT KURAAD FROM KURAGRUPTANIM WHERE KURAAD IS NOT NULL ORDER BY KURAAD");
}

QString groupTypeNames() {
    return QStringLiteral("SELECT DISTINCT GRUPAD FROM GRUPTIPITANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD");
}

QString passPlanNames() {
    return QStringLiteral("SELECT GRUPADI, MIN(SIRA) FROM GECISPLANI WHERE GRUPADI IS NOT NULL GROUP BY GRUPADI "
                          "ORDER BY 2");
}

QString terminalList() { return QStringLiteral("SELECT SIRA, CIHAZADI, IPADRES FROM BAGLANTI ORDER BY SIRA"); }

}  // namespace veltran::members
