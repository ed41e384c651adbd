// The member lists: the printed lists of members, of memberships starting or
// ending in a period, of payments, of balances and of a member's movements.
// Each list is a query built from the fields of its query screen (as a
// filter value) and a layout under "Raporlar/" in the data folder.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "reports/reportjob.h"

namespace veltran::reports {

class ReportCatalog;

// Modes of the screen "Üye Raporları" (the run-state value screenMode).
enum MemberListMode {
    kPhoneListMode = 3,       // "ÜYELERİN TELEFON LİSTESİ"
    kAddressListMode = 4,     // "ÜYELERİN ADRES LİSTESİ"
    kMemberListMode = 6,      // "ÜYELERİN LİSTESİ"
    kFamilyListMode = 23,     // "AİLE DETAY FORMU"
    kBloodGroupListMode = 28  // the telephone list grouped by blood group
};

// "Sıralama Şekli" of "Üye Raporları": "Üye No'ya Göre Sırala" (the preselected
// choice), "Adına Göre Sırala", "Soyadına Göre Sırala", "Grubuna Göre Sırala ".
enum class MemberOrder { MemberNo, FirstName, LastName, Group };

// The fields of "Üye Raporları"; empty texts add no condition.
struct MemberListFilter {
    QString memberNo;         // "Üye No": a LIKE pattern on NOT1
    QString program;          // "Program Adı": adds no condition
    QString membershipType;   // "Üyelik Tipi": OZEL_KODU3 equals it
    QString groupType;        // "Grup Tipi": a LIKE pattern on RAHDETAY
    QString advisor;          // "Danışmanı": UNVANI equals it
    QString status;           // "Aktif / Pasif": DURUS equals it (not in the family list)
    MemberOrder order = MemberOrder::MemberNo;
};

// The start-date and end-date screens: two dates; the condition applies only when both are given.
struct MembershipPeriodFilter {
    std::optional<QDate> from;
    std::optional<QDate> to;
    // The screens' preset: the first and the last day of the month of `today`.
    static MembershipPeriodFilter currentMonth(const QDate& today);
};

// "Sıralama Şekli" of "Aidat Gelirler Raporu".
enum class PaymentOrder { MemberNo, PaymentDate };

// "Aidat Gelirler Raporu": each range needs both ends.
struct PaymentListFilter {
    std::optional<int> memberNoFrom, memberNoTo;       // CARIKODU
    QString firstNameFrom, firstNameTo;                // ADI
    QString lastNameFrom, lastNameTo;                  // SOYADI
    std::optional<QDate> dateFrom, dateTo;             // ODEMETARIHI
    QString typeFrom, typeTo;                          // ODEMETURU
    QString program;                                   // "Program Adı": a LIKE pattern on GRUBU
    QString membershipType;                            // "Üyelik Tipi": OZEL_KODU3 equals it
    PaymentOrder order = PaymentOrder::MemberNo;
};

// Modes of "Tahakkuk Raporu".
enum BalanceListMode {
    kStatusListMode = 2,   // "DURUM LİSTESİ"
    kDebtorListMode = 3    // "BORÇLU ÜYE LİSTESİ"
};

struct BalanceListFilter {
    std::optional<int> memberNoFrom, memberNoTo;  // CARIKODU, both ends needed
    QString firstName;                            // a LIKE pattern on ADI
    QString lastName;                             // a LIKE pattern on SOYADI
};

// "Üye Hareket Raporu".
struct MovementFilter {
    std::optional<QDate> dateFrom, dateTo;        // TARIH, both ends needed
    std::optional<QTime> timeFrom, timeTo;        // GELISSAAT or CIKISSAAT, both ends needed
    QString memberKey;                            // the run-state value selectedMemberKey: ILGILIKISIKOD
    // The screen's preset: today, from "00:00:00" to "23:59:59", for the current member.
    static MovementFilter today(const QDate& today, const QString& memberKey);
};

// The job of each list. memberListJob throws ReportError for a mode other than 3, 4, 6, 23, 28,
// balanceListJob for one other than 2, 3.
ReportJob memberListJob(int mode, const MemberListFilter& filter);
ReportJob membershipStartsJob(const MembershipPeriodFilter& filter);
ReportJob membershipEndsJob(const MembershipPeriodFilter& filter);
ReportJob paymentListJob(const PaymentListFilter& filter);
ReportJob balanceListJob(int mode, const BalanceListFilter& filter);
ReportJob movementReportJob(const MovementFilter& filter);

// Adds member-list, membership-starts, membership-ends, payments, balances and movements.
void addMemberLists(ReportCatalog& catalog);

}  // namespace veltran::reports
