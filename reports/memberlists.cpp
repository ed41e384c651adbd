// The queries of the member lists. Every typed or picked value is a bound
// parameter; a LIKE pattern is bound exactly as typed, so "%" and "_" are
// wildcards and a text without them matches exactly.
#include "reports/memberlists.h"

#include "reports/error.h"

namespace veltran::reports {

namespace {

// Each query built in this file carries this one name, the family list included, so a job made
// here holds a single data set called "liste".
const QString kListSet = QStringLiteral("liste");
// Bound to K.ISLEM by the mode lists of memberListJob and by the starts and ends lists. The
// family, payment and balance lists have no such condition, so they also take cards with another
// value. ISLEM is also the name of a table, which movementReportJob reads.
const QString kNormal = QStringLiteral("NORMAL");

// The job's title doubles as the file name: "DURUM LİSTESİ" gives "Raporlar/DURUM LİSTESİ.vrl".
// Changing a title therefore also changes the layout file a list looks for.
QString layoutFile(const QString& name) {
    return QStringLiteral("Raporlar/") + name + QStringLiteral(".vrl");
}

// Builds a Qt resource path. The name is read as Latin-1, so keep resource file names in plain
// ASCII; Turkish letters in UTF-8 would turn into other characters.
QString resource(const char* file) {
    return QStringLiteral(":/veltran/raporlar/") + QLatin1String(file);
}

// A text of blanks only counts as not given. The trimming serves this test alone; callers bind the
// text untrimmed.
bool given(const QString& text) { return !text.trimmed().isEmpty(); }

// Adds "condition" with its value when the value was given.
void addIf(DataQuery& query, const QString& value, const QString& condition) {
    // The condition must hold exactly one "?", because exactly one value is bound. Placeholders
    // are matched by position, so conditions and binds have to grow together and in the same
    // order.
    if (!given(value)) return;
    query.conditions << condition;
    query.binds << value;
}

// For numbers and dates. A range with one end missing is dropped whole, not treated as open-ended.
// Both ends are inclusive, and a start above the end matches no row. The column name becomes part
// of the SQL text, so pass only fixed names from the code.
template <typename T>
void addRange(DataQuery& query, const std::optional<T>& from, const std::optional<T>& to, const QString& column) {
    if (!from || !to) return;
    query.conditions << column + QStringLiteral(" BETWEEN ? AND ?");
    query.binds << QVariant::fromValue(*from) << QVariant::fromValue(*to);
}

// The same rule for texts, where blanks count as missing. Whole strings are compared, so a range
// from "A" to "C" leaves out "Can", which sorts after its own first letter.
void addRange(DataQuery& query, const QString& from, const QString& to, const QString& column) {
    if (!given(from) || !given(to)) return;
    query.conditions << column + QStringLiteral(" BETWEEN ? AND ?");
    query.binds << from << to;
}

// The common start of the lists that read KART alone. The caller still has to add its conditions
// and the sort order. Lists with a join build their own query instead.
DataQuery memberQuery() {
    DataQuery query;
    query.name = kListSet;
    query.tables = {QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()}};
    query.from = QStringLiteral("KART K");
    query.required = {QStringLiteral("K.SIRA")};
    return query;
}

// K.SIRA closes each order as a tie-breaker, so members with the same name or group come out in
// the same sequence on every run.
QString memberOrder(MemberOrder order) {
    switch (order) {
    case MemberOrder::MemberNo: return QStringLiteral("K.CARIKODU, K.SIRA");
    case MemberOrder::FirstName: return QStringLiteral("K.ADI, K.SIRA");
    case MemberOrder::LastName: return QStringLiteral("K.SOYADI, K.SIRA");
    case MemberOrder::Group: return QStringLiteral("K.GRUBU, K.SIRA");
    }
    // Reached only by a value outside the enumerators, which a cast from an integer can produce.
    // The switch has no default, so a compiler can warn when a new enumerator is not handled.
    return QStringLiteral("K.SIRA");
}

// Gives one row per family record: a member with three AILE rows appears three times, and one with
// none is left out by the inner join. The sort choice and the status of the filter are not used
// here.
ReportJob familyListJob(const MemberListFilter& filter) {
    DataQuery query;
    query.name = kListSet;
    // Both tables have a column SIRA. The prefix AILE_ keeps them apart, so the plain name stays
    // the member's.
    query.tables = {QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()},
                    QueryTable{QStringLiteral("A"), QStringLiteral("AILE"), QStringLiteral("AILE_")}};
    // ORTAKNO keeps the member's key as text; comparing texts leaves a row
    // with another text in ORTAKNO out instead of failing the whole list.
    query.from = QStringLiteral("KART K JOIN AILE A ON A.ORTAKNO = CAST(K.SIRA AS VARCHAR(30))");
    query.required = {QStringLiteral("K.SIRA")};
    addIf(query, filter.memberNo, QStringLiteral("K.NOT1 LIKE ?"));
    addIf(query, filter.groupType, QStringLiteral("K.RAHDETAY LIKE ?"));
    addIf(query, filter.membershipType, QStringLiteral("K.OZEL_KODU3 = ?"));
    addIf(query, filter.advisor, QStringLiteral("K.UNVANI = ?"));
    // Sorting by member first keeps the family rows of one member next to each other.
    query.orderBy = QStringLiteral("K.SIRA, A.SIRA");
    ReportJob job;
    job.title = QStringLiteral("AİLE DETAY FORMU");
    job.layoutPath = layoutFile(job.title);
    job.defaultLayout = resource("aile_detay_formu.vrl");
    job.queries = {query};
    return job;
}

}  // namespace

MembershipPeriodFilter MembershipPeriodFilter::currentMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    // Going to the next month and one day back finds the last day whatever the month's length: for
    // 10 February 2024 it goes from 1 February to 1 March and back to 29 February. December rolls
    // over into the next year the same way.
    return {first, first.addMonths(1).addDays(-1)};
}

MovementFilter MovementFilter::today(const QDate& today, const QString& memberKey) {
    MovementFilter filter;
    filter.dateFrom = today;
    filter.dateTo = today;
    // This window is a real condition, not a neutral default: a movement with neither an arrival
    // nor a departure time does not match it.
    filter.timeFrom = QTime(0, 0, 0);
    filter.timeTo = QTime(23, 59, 59);
    filter.memberKey = memberKey;
    return filter;
}

ReportJob memberListJob(int mode, const MemberListFilter& filter) {
    // The family list leaves early because it needs a join and has other conditions; the modes
    // below share one query on KART and differ in title, layout and, for the blood groups, order.
    if (mode == kFamilyListMode) return familyListJob(filter);
    ReportJob job;
    switch (mode) {
    case kMemberListMode:
        job.title = QStringLiteral("ÜYELERİN LİSTESİ");
        job.defaultLayout = resource("uyelerin_listesi.vrl");
        break;
    case kPhoneListMode:
        job.title = QStringLiteral("ÜYELERİN TELEFON LİSTESİ");
        job.defaultLayout = resource("uye_telefon_listesi.vrl");
        break;
    case kAddressListMode:
        job.title = QStringLiteral("ÜYELERİN ADRES LİSTESİ");
        job.defaultLayout = resource("uye_adres_listesi.vrl");
        break;
    case kBloodGroupListMode:
        // The telephone list's title, in a layout file of its own because of the groups.
        job.title = QStringLiteral("ÜYELERİN TELEFON LİSTESİ");
        job.defaultLayout = resource("uye_kan_grubu_listesi.vrl");
        break;
    default:
        throw ReportError(QStringLiteral("Üye Raporları için bilinmeyen tür: %1 (3, 4, 6, 23 ya da 28)").arg(mode));
    }
    // Modes 3 and 28 have the same title, so a path made from the title would give both the same
    // layout file.
    job.layoutPath = layoutFile(mode == kBloodGroupListMode ? QStringLiteral("ÜYELERİN KAN GRUBU LİSTESİ") : job.title);
    DataQuery query = memberQuery();
    // This condition comes first, and its value therefore too. With memberNo "12%" and status
    // "Aktif" the conditions are ISLEM, NOT1, DURUS and the binds "NORMAL", "12%", "Aktif".
    query.conditions << QStringLiteral("K.ISLEM = ?");
    query.binds << kNormal;
    addIf(query, filter.memberNo, QStringLiteral("K.NOT1 LIKE ?"));
    addIf(query, filter.membershipType, QStringLiteral("K.OZEL_KODU3 = ?"));
    addIf(query, filter.groupType, QStringLiteral("K.RAHDETAY LIKE ?"));
    addIf(query, filter.advisor, QStringLiteral("K.UNVANI = ?"));
    addIf(query, filter.status, QStringLiteral("K.DURUS = ?"));
    // The blood-group list is ordered by its groups whatever the choice.
    query.orderBy = mode == kBloodGroupListMode ? QStringLiteral("K.BELGE2, K.ADI, K.SOYADI, K.SIRA")
                                                : memberOrder(filter.order);
    job.queries = {query};
    return job;
}

ReportJob membershipStartsJob(const MembershipPeriodFilter& filter) {
    ReportJob job;
    job.title = QStringLiteral("ÜYELİĞİ BAŞLAYANLARIN LİSTESİ");
    job.layoutPath = layoutFile(job.title);
    job.defaultLayout = resource("uyeligi_baslayanlar.vrl");
    DataQuery query = memberQuery();
    query.conditions << QStringLiteral("K.ISLEM = ?");
    query.binds << kNormal;
    // Without both dates the list holds all cards marked NORMAL. With them, a card whose
    // KAYIT_TARIHI is null drops out, since BETWEEN is not true for null.
    addRange(query, filter.from, filter.to, QStringLiteral("K.KAYIT_TARIHI"));
    query.orderBy = QStringLiteral("K.KAYIT_TARIHI, K.SIRA");
    job.queries = {query};
    return job;
}

ReportJob membershipEndsJob(const MembershipPeriodFilter& filter) {
    ReportJob job;
    job.title = QStringLiteral("ÜYELİĞİ BİTENLERİN LİSTESİ");
    job.layoutPath = layoutFile(job.title);
    job.defaultLayout = resource("uyeligi_bitenler.vrl");
    DataQuery query = memberQuery();
    query.conditions << QStringLiteral("K.ISLEM = ?");
    query.binds << kNormal;
    // Only the date decides, so with the current month as the period, memberships that end later
    // this month are listed too. Cards with a null IPTALTARIHI appear only when no period is set.
    addRange(query, filter.from, filter.to, QStringLiteral("K.IPTALTARIHI"));
    query.orderBy = QStringLiteral("K.IPTALTARIHI, K.SIRA");
    job.queries = {query};
    return job;
}

ReportJob paymentListJob(const PaymentListFilter& filter) {
    ReportJob job;
    job.title = QStringLiteral("ÜYELERİN ÖDEDİKLERİ AİDAT LİSTESİ");
    job.layoutPath = layoutFile(job.title);
    job.defaultLayout = resource("uye_odemeleri.vrl");
    DataQuery query;
    query.name = kListSet;
    // Payment columns first: SIRA is the payment's; the type's columns carry the prefix TUR_.
    query.tables = {QueryTable{QStringLiteral("O"), QStringLiteral("ODEME"), QString()},
                    QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()},
                    QueryTable{QStringLiteral("T"), QStringLiteral("TURTANIM"), QStringLiteral("TUR_")}};
    // The inner join with TURTANIM leaves out payments whose type has no definition.
    query.from = QStringLiteral("ODEME O JOIN KART K ON O.KARTID = K.SIRA JOIN TURTANIM T ON T.TURAD = O.ODEMETURU");
    query.required = {QStringLiteral("O.SIRA")};
    // The join already demands a matching card; this also leaves out payments tied to a key of
    // zero or below, even if such a card exists. It has no placeholder, so it must not get a bind.
    query.conditions << QStringLiteral("O.KARTID > 0");
    addRange(query, filter.memberNoFrom, filter.memberNoTo, QStringLiteral("K.CARIKODU"));
    addRange(query, filter.firstNameFrom, filter.firstNameTo, QStringLiteral("K.ADI"));
    addRange(query, filter.lastNameFrom, filter.lastNameTo, QStringLiteral("K.SOYADI"));
    addRange(query, filter.dateFrom, filter.dateTo, QStringLiteral("O.ODEMETARIHI"));
    addRange(query, filter.typeFrom, filter.typeTo, QStringLiteral("O.ODEMETURU"));
    addIf(query, filter.program, QStringLiteral("K.GRUBU LIKE ?"));
    addIf(query, filter.membershipType, QStringLiteral("K.OZEL_KODU3 = ?"));
    // By member, the payments of one member follow each other in date order. O.SIRA settles
    // payments of the same day in both orders.
    query.orderBy = filter.order == PaymentOrder::PaymentDate ? QStringLiteral("O.ODEMETARIHI, O.SIRA")
                                                              : QStringLiteral("K.CARIKODU, O.ODEMETARIHI, O.SIRA");
    job.queries = {query};
    return job;
}

// Mode numbers have a meaning only within their own report: 3 is the debtor list here but the
// telephone list in memberListJob.
ReportJob balanceListJob(int mode, const BalanceListFilter& filter) {
    ReportJob job;
    if (mode == kStatusListMode) {
        job.title = QStringLiteral("DURUM LİSTESİ");
        job.defaultLayout = resource("durum_listesi.vrl");
    } else if (mode == kDebtorListMode) {
        job.title = QStringLiteral("BORÇLU ÜYE LİSTESİ");
        job.defaultLayout = resource("borclu_uye_listesi.vrl");
    } else {
        throw ReportError(QStringLiteral("Tahakkuk Raporu için bilinmeyen tür: %1 (2 ya da 3)").arg(mode));
    }
    job.layoutPath = layoutFile(job.title);
    DataQuery query;
    query.name = kListSet;
    query.tables = {QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()},
                    QueryTable{QStringLiteral("D"), QStringLiteral("DURUM"), QString()}};
    // A member without a status row is not listed.
    query.from = QStringLiteral("KART K JOIN DURUM D ON D.KARTID = K.SIRA");
    query.required = {QStringLiteral("K.SIRA")};
    // The debtor list is the status list narrowed by this one condition. The bound text has to
    // equal the stored one, including the "ç".
    if (mode == kDebtorListMode) {
        query.conditions << QStringLiteral("D.BORCLU = ?");
        query.binds << QStringLiteral("Borçlu");
    }
    addRange(query, filter.memberNoFrom, filter.memberNoTo, QStringLiteral("K.CARIKODU"));
    addIf(query, filter.firstName, QStringLiteral("K.ADI LIKE ?"));
    addIf(query, filter.lastName, QStringLiteral("K.SOYADI LIKE ?"));
    query.orderBy = QStringLiteral("K.CARIKODU, K.SIRA");
    job.queries = {query};
    return job;
}

ReportJob movementReportJob(const MovementFilter& filter) {
    ReportJob job;
    job.title = QStringLiteral("ÜYE HAREKET RAPORU");
    job.layoutPath = layoutFile(job.title);
    job.defaultLayout = resource("uye_hareket_raporu.vrl");
    DataQuery query;
    query.name = kListSet;
    query.tables = {QueryTable{QStringLiteral("I"), QStringLiteral("ISLEM"), QString()}};
    query.from = QStringLiteral("ISLEM I");
    query.required = {QStringLiteral("I.SIRAKOD")};
    addRange(query, filter.dateFrom, filter.dateTo, QStringLiteral("I.TARIH"));
    // Written out by hand because one window is tested against two columns. The parentheses keep
    // the OR inside this condition when it is combined with the others.
    if (filter.timeFrom && filter.timeTo) {
        query.conditions << QStringLiteral("(I.GELISSAAT BETWEEN ? AND ? OR I.CIKISSAAT BETWEEN ? AND ?)");
        // The window is bound twice, once per BETWEEN. For 08:00 to 10:00, a visit from 07:30 to
        // 09:00 matches by its departure; one from 07:30 to 11:00 matches by neither time.
        query.binds << *filter.timeFrom << *filter.timeTo << *filter.timeFrom << *filter.timeTo;
    }
    // With an empty key the report covers the movements of all members.
    addIf(query, filter.memberKey, QStringLiteral("I.ILGILIKISIKOD = ?"));
    query.orderBy = QStringLiteral("I.TARIH, I.SAAT, I.SIRAKOD");
    job.queries = {query};
    return job;
}

}  // namespace veltran::reports
