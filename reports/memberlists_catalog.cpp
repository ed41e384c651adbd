// The member lists in the catalog of prints: parameter keys for the fields
// of their query screens.
#include "reports/catalog.h"
#include "reports/error.h"
#include "reports/memberlists.h"

namespace veltran::reports {

namespace {

// Decodes as UTF-8 because the descriptions contain Turkish letters, which a Latin-1 conversion
// would break.
ReportParam param(const char* key, const char* description) {
    return {QString::fromUtf8(key), QString::fromUtf8(description)};
}

// Serves all five modes, so the status check below also applies to the family list: a wrong
// "durum" fails there although that list does not use the value.
MemberListFilter memberFilter(const ReportParams& p) {
    MemberListFilter filter;
    filter.memberNo = p.text(QStringLiteral("uye-no"));
    filter.program = p.text(QStringLiteral("program"));
    filter.membershipType = p.text(QStringLiteral("uyelik-tipi"));
    filter.groupType = p.text(QStringLiteral("grup-tipi"));
    filter.advisor = p.text(QStringLiteral("danisman"));
    // Trimmed here because DURUS is compared for equality and addIf binds a text as it stands; "
    // Aktif " would otherwise be refused by the check below.
    filter.status = p.text(QStringLiteral("durum")).trimmed();
    // The comparison is case-sensitive, so "aktif" is refused. A blank value passes and adds no
    // condition.
    if (!filter.status.isEmpty() && filter.status != QLatin1String("Aktif") && filter.status != QLatin1String("Pasif"))
        throw ReportError(QStringLiteral("durum \"Aktif\" ya da \"Pasif\" olmalı: \"%1\"").arg(filter.status));
    // The numbers must follow the sequence of the enumerators in MemberOrder: "soyadi" gives 2,
    // which is LastName and sorts by K.SOYADI. Reordering the enum without changing this table
    // would silently change the sorting.
    filter.order = static_cast<MemberOrder>(p.choice(QStringLiteral("siralama"),
                                                     {{QStringLiteral("uye-no"), 0},
                                                      {QStringLiteral("adi"), 1},
                                                      {QStringLiteral("soyadi"), 2},
                                                      {QStringLiteral("grubu"), 3}},
                                                     0));
    return filter;
}

// The braces fill the fields in declaration order, from and then to. Swapped, the ends would reach
// BETWEEN in reverse and a normal period would match nothing. The starts and the ends list both
// use this function.
MembershipPeriodFilter periodFilter(const ReportParams& p) {
    return {p.date(QStringLiteral("tarih-bas")), p.date(QStringLiteral("tarih-bit"))};
}

// Does not check that a range is complete: a lone "adi-bas" is accepted here and dropped later by
// addRange, so the list comes out unrestricted by first name.
PaymentListFilter paymentFilter(const ReportParams& p) {
    PaymentListFilter filter;
    // A number on CARIKODU, unlike "uye-no" of the member list, which is a text pattern on NOT1.
    filter.memberNoFrom = p.integer(QStringLiteral("uye-no-bas"));
    filter.memberNoTo = p.integer(QStringLiteral("uye-no-bit"));
    filter.firstNameFrom = p.text(QStringLiteral("adi-bas"));
    filter.firstNameTo = p.text(QStringLiteral("adi-bit"));
    filter.lastNameFrom = p.text(QStringLiteral("soyadi-bas"));
    filter.lastNameTo = p.text(QStringLiteral("soyadi-bit"));
    filter.dateFrom = p.date(QStringLiteral("tarih-bas"));
    filter.dateTo = p.date(QStringLiteral("tarih-bit"));
    filter.typeFrom = p.text(QStringLiteral("tur-bas"));
    filter.typeTo = p.text(QStringLiteral("tur-bit"));
    // Here the program does narrow the list, through K.GRUBU; in the member list the same key has
    // no effect.
    filter.program = p.text(QStringLiteral("program"));
    filter.membershipType = p.text(QStringLiteral("uyelik-tipi"));
    // 0 and 1 must stay equal to PaymentOrder::MemberNo and PaymentOrder::PaymentDate, as the
    // number is cast directly.
    filter.order = static_cast<PaymentOrder>(p.choice(
        QStringLiteral("siralama"), {{QStringLiteral("uye-no"), 0}, {QStringLiteral("tarih"), 1}}, 0));
    return filter;
}

BalanceListFilter balanceFilter(const ReportParams& p) {
    BalanceListFilter filter;
    filter.memberNoFrom = p.integer(QStringLiteral("uye-no-bas"));
    filter.memberNoTo = p.integer(QStringLiteral("uye-no-bit"));
    // Both names end up as LIKE patterns, so "Al" finds only that exact name, while "Al%" also
    // finds "Ali".
    filter.firstName = p.text(QStringLiteral("adi"));
    filter.lastName = p.text(QStringLiteral("soyadi"));
    return filter;
}

// The screen's preset from MovementFilter::today is not applied here. A print without dates and
// times is therefore not limited to the current day.
MovementFilter movementFilter(const ReportParams& p) {
    MovementFilter filter;
    filter.dateFrom = p.date(QStringLiteral("tarih-bas"));
    filter.dateTo = p.date(QStringLiteral("tarih-bit"));
    filter.timeFrom = p.time(QStringLiteral("saat-bas"));
    filter.timeTo = p.time(QStringLiteral("saat-bit"));
    filter.memberKey = p.text(QStringLiteral("uye"));
    return filter;
}

}  // namespace

// Ties each kind of print to its filter function and its job function. The parameter keys are
// written twice, here for the description and in the filter functions for reading, so a renamed
// key has to change in both places. The lambdas capture nothing and so depend on no local of this
// function.
void addMemberLists(ReportCatalog& catalog) {
    // Shared by the starts and the ends list, whose keys are both read by periodFilter.
    const QList<ReportParam> periodParams = {
        param("tarih-bas", "başlangıç tarihi (gg.aa.yyyy); iki tarih de verilmezse tarih koşulu yok"),
        param("tarih-bit", "bitiş tarihi (gg.aa.yyyy)"),
    };
    // The modes listed here must match the cases of memberListJob; one added only here would end
    // in its ReportError.
    catalog.add(ReportKind{
        QStringLiteral("member-list"),
        QString::fromUtf8("Üye Raporları: 6 ÜYELERİN LİSTESİ, 3 ÜYELERİN TELEFON LİSTESİ, 4 ÜYELERİN ADRES LİSTESİ, "
                          "23 AİLE DETAY FORMU, 28 kan grubuna göre telefon listesi"),
        {kPhoneListMode, kAddressListMode, kMemberListMode, kFamilyListMode, kBloodGroupListMode},
        kMemberListMode,
        {param("uye-no", "Üye No (NOT1), LIKE kalıbı: % ve _ joker"),
         param("program", "Program Adı (listeyi daraltmaz)"),
         param("uyelik-tipi", "Üyelik Tipi (OZEL_KODU3), tam eşleşme"),
         param("grup-tipi", "Grup Tipi (RAHDETAY), LIKE kalıbı"),
         param("danisman", "Danışmanı (UNVANI), tam eşleşme"),
         param("durum", "Aktif / Pasif (23 dışındaki türler)"),
         param("siralama", "uye-no | adi | soyadi | grubu (3, 4, 6)")},
        [](int mode, const ReportParams& p) { return memberListJob(mode, memberFilter(p)); }});
    // This list has no modes, so the lambda ignores the mode number it receives.
    catalog.add(ReportKind{QStringLiteral("membership-starts"),
                           QString::fromUtf8("ÜYELİĞİ BAŞLAYANLARIN LİSTESİ (başlangıç tarihine göre)"),
                           {},
                           0,
                           periodParams,
                           [](int, const ReportParams& p) { return membershipStartsJob(periodFilter(p)); }});
    // Differs from the kind above only in its job function, which applies the same two dates to
    // the end of the membership.
    catalog.add(ReportKind{QStringLiteral("membership-ends"),
                           QString::fromUtf8("ÜYELİĞİ BİTENLERİN LİSTESİ (bitiş tarihine göre)"),
                           {},
                           0,
                           periodParams,
                           [](int, const ReportParams& p) { return membershipEndsJob(periodFilter(p)); }});
    catalog.add(ReportKind{
        QStringLiteral("payments"),
        QString::fromUtf8("Aidat Gelirler Raporu: ÜYELERİN ÖDEDİKLERİ AİDAT LİSTESİ"),
        {},
        0,
        {param("uye-no-bas", "Üye No aralığının başı (CARIKODU)"), param("uye-no-bit", "Üye No aralığının sonu"),
         param("adi-bas", "Adı aralığının başı"), param("adi-bit", "Adı aralığının sonu"),
         param("soyadi-bas", "Soyadı aralığının başı"), param("soyadi-bit", "Soyadı aralığının sonu"),
         param("tarih-bas", "İşlem Tarihi aralığının başı (gg.aa.yyyy)"),
         param("tarih-bit", "İşlem Tarihi aralığının sonu"),
         param("tur-bas", "Ödeme Türü aralığının başı"), param("tur-bit", "Ödeme Türü aralığının sonu"),
         param("program", "Program Adı (GRUBU), LIKE kalıbı"),
         param("uyelik-tipi", "Üyelik Tipi (OZEL_KODU3), tam eşleşme"),
         param("siralama", "uye-no | tarih")},
        [](int, const ReportParams& p) { return paymentListJob(paymentFilter(p)); }});
    // These modes belong to balanceListJob and overlap in number with those of the member list, so
    // keep each set with its own job function.
    catalog.add(ReportKind{
        QStringLiteral("balances"),
        QString::fromUtf8("Tahakkuk Raporu: 2 DURUM LİSTESİ, 3 BORÇLU ÜYE LİSTESİ"),
        {kStatusListMode, kDebtorListMode},
        kStatusListMode,
        {param("uye-no-bas", "Üye No aralığının başı (CARIKODU)"), param("uye-no-bit", "Üye No aralığının sonu"),
         param("adi", "Adı, LIKE kalıbı"), param("soyadi", "Soyadı, LIKE kalıbı")},
        [](int mode, const ReportParams& p) { return balanceListJob(mode, balanceFilter(p)); }});
    // "uye" expects the card's key KART.SIRA, not the member number that the payment and balance
    // ranges use; it is compared with I.ILGILIKISIKOD.
    catalog.add(ReportKind{
        QStringLiteral("movements"),
        QString::fromUtf8("Üye Hareket Raporu: ÜYE HAREKET RAPORU"),
        {},
        0,
        {param("tarih-bas", "Tarih aralığının başı (gg.aa.yyyy)"), param("tarih-bit", "Tarih aralığının sonu"),
         param("saat-bas", "Saat aralığının başı (hh:nn:ss)"), param("saat-bit", "Saat aralığının sonu"),
         param("uye", "üyenin sıra numarası (KART.SIRA); verilmezse bütün üyeler")},
        [](int, const ReportParams& p) { return movementReportJob(movementFilter(p)); }});
}

}  // namespace veltran::reports
