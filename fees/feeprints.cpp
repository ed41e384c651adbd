/*
 * Turns a print kind and a member key into a report job: title, layout paths and the SELECT parts
 * of its data sets. No database is touched here; the queries are only assembled and travel inside
 * the job. A catalog entry's build function reads the member from the parameters and calls the
 * same job builder that other callers use directly. The query builders share two habits: table
 * aliases in the FROM text match those in `tables`, and the binds stand in the order of the
 * question marks.
 */
#include "fees/feeprints.h"

#include "fees/rows.h"
#include "reports/catalog.h"
#include "reports/error.h"

namespace veltran::fees {

namespace {

using reports::DataQuery;
using reports::QueryTable;

// Used both to declare the parameter and to read it back, so the two cannot drift apart.
const QString kMemberParam = QStringLiteral("uye");

// Without a prefix the table's columns keep their own names; a prefix keeps apart columns that two
// joined tables both have, such as ACIKLAMA.
QueryTable table(const char* alias, const char* name, const char* prefix = "") {
    return QueryTable{QString::fromLatin1(alias), QString::fromLatin1(name), QString::fromLatin1(prefix)};
}

// The TURTANIM row of a payment-type code: the lowest SIRA among the rows
// with that code, so that a code defined twice does not print a line twice.
// An inner join: a code without a row leaves the line out.
QString typeJoin(const QString& codeColumn) {
    // The column name goes into the SQL as text, so pass only fixed names, never input. If a code
    // has rows with SIRA 4 and 9, row 4 is joined; without a row MIN gives null and the join
    // matches nothing. The alias R is fixed here, so each caller lists TURTANIM as R.
    return QStringLiteral(" JOIN TURTANIM R ON R.SIRA = (SELECT MIN(R2.SIRA) FROM TURTANIM R2 WHERE R2.TURAD = %1)")
        .arg(codeColumn);
}

DataQuery accountLines(int member) {
    DataQuery query;
    query.name = QStringLiteral("ekstre");
    // TAHAKKUK first: its columns keep their names (ACIKLAMA, KULLANICI are the line's).
    query.tables = {table("T", "TAHAKKUK"), table("K", "KART"), table("R", "TURTANIM", "TUR_")};
    query.from =
        QStringLiteral("TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID") + typeJoin(QStringLiteral("T.ODEMETURU"));
    query.required = {QStringLiteral("T.SIRAKOD")};
    query.conditions = {QStringLiteral("T.KARTID = ?")};
    query.binds = {member};
    // The running-balance order; lines that tie keep their SIRAKOD order.
    query.orderBy = QStringLiteral("T.ISLEMTARIHI, T.ODEMETURU, T.ODENEN, T.SIRAKOD");
    return query;
}

// The letter's figures ride on the account lines, so a member without TAHAKKUK lines gets no rows
// here either, even when a DURUM row exists.
DataQuery warningLines(int member) {
    DataQuery query;
    query.name = QStringLiteral("ihtar");
    query.tables = {table("T", "TAHAKKUK"), table("K", "KART"), table("D", "DURUM", "DURUM_")};
    // The member's status row; should a concurrent rebuild have left two, the
    // lowest SIRA counts (as everywhere the balance is read).
    query.from = QStringLiteral(
        "TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID "
        "JOIN DURUM D ON D.SIRA = (SELECT MIN(D2.SIRA) FROM DURUM D2 WHERE D2.KARTID = T.KARTID)");
    // Each line carries the same figures, because a single DURUM row is joined. Null columns count
    // as 0: BORC 500, ALACAK 200 and FAIZ 15 give 300, 15 and 315.
    query.required = {
        QStringLiteral("T.SIRAKOD"),
        QStringLiteral("COALESCE(D.BORC, 0) - COALESCE(D.ALACAK, 0) AS AIDATBORCU"),
        QStringLiteral("COALESCE(D.FAIZ, 0) AS GECIKMEBEDELI"),
        QStringLiteral("COALESCE(D.BORC, 0) - COALESCE(D.ALACAK, 0) + COALESCE(D.FAIZ, 0) AS BORCTOPLAMI"),
    };
    query.conditions = {QStringLiteral("T.KARTID = ?")};
    query.binds = {member};
    query.orderBy = QStringLiteral("T.KARTID, T.ISLEMTARIHI, T.ODEMETURU, T.SIRAKOD");
    return query;
}

// The totals of a print: debts (`debtSum`, one bound value: the member),
// the "Ödenen" lines and the interest of the member's statement.
DataQuery totals(int member, const QString& debtSum, QVariantList debtBinds) {
    DataQuery query;
    query.name = QStringLiteral("toplam");
    // RDB$DATABASE is Firebird's one-row system table, so exactly one row comes back even for a
    // member without any lines. The inner select names the sums B, O and F so that the columns
    // below can use them more than once.
    query.from = QStringLiteral(
                     "(SELECT %1 AS B, "
                     "(SELECT SUM(X.TUTAR) FROM TAHAKKUK X WHERE X.KARTID = ? AND X.ISLEMTUR = ?) AS O, "
                     "(SELECT SUM(X.FAIZ) FROM TAHAKKUK X WHERE X.KARTID = ?) AS F FROM RDB$DATABASE) S")
                     .arg(debtSum);
    // A sum over no rows is null, hence the COALESCE around each part; otherwise one missing sum
    // would make KALAN null too. With debts 1200, paid 500 and interest 30, KALAN is 730.
    query.required = {
        QStringLiteral("COALESCE(S.B, 0) AS TOPLAMBORC"),
        QStringLiteral("COALESCE(S.O, 0) AS TOPLAMODENEN"),
        QStringLiteral("COALESCE(S.F, 0) AS TOPLAMFAIZ"),
        QStringLiteral("COALESCE(S.B, 0) - COALESCE(S.O, 0) + COALESCE(S.F, 0) AS KALAN"),
    };
    // `debtSum` stands first in the SQL, so its binds come first, followed by member and line kind
    // for the paid sum and member for the interest. `debtBinds` needs one value for each question
    // mark in `debtSum`: the statement passes two (five binds in all), the plan one (four).
    query.binds = std::move(debtBinds);
    query.binds << member << kPaymentLine << member;
    return query;
}

// Summed straight from TAHAKKUK without the type join, so the totals can exceed the sum of the
// printed lines.
DataQuery accountTotals(int member) {
    return totals(member, QStringLiteral("(SELECT SUM(X.TUTAR) FROM TAHAKKUK X WHERE X.KARTID = ? AND X.ISLEMTUR = ?)"),
                  {member, kDebtLine});
}

// Only the debt side comes from BORC; the paid amount and the interest are still those of the
// TAHAKKUK lines.
DataQuery planTotals(int member) {
    return totals(member, QStringLiteral("(SELECT SUM(Y.TUTAR) FROM BORC Y WHERE Y.KARTID = ?)"), {member});
}

// Serves both the payment plan and the debt list. The plan leaves KART out because it has the
// member as a data set of its own.
DataQuery memberDebts(int member, const char* name, bool withMember) {
    DataQuery query;
    query.name = QString::fromLatin1(name);
    query.tables = {table("B", "BORC"), table("R", "TURTANIM", "TUR_")};
    query.from = QStringLiteral("BORC B");
    if (withMember) {
        // Placed after BORC and before TURTANIM, the order of the joins, so that BORC stays the
        // first table.
        query.tables.insert(1, table("K", "KART"));
        query.from += QStringLiteral(" JOIN KART K ON K.SIRA = B.KARTID");
    }
    query.from += typeJoin(QStringLiteral("B.ODEMETURU"));
    query.required = {QStringLiteral("B.SIRA")};
    query.conditions = {QStringLiteral("B.KARTID = ?")};
    query.binds = {member};
    // SIRA settles the order of debts with the same date, so that repeated prints agree.
    query.orderBy = QStringLiteral("B.ISLEMTAR, B.SIRA");
    return query;
}

// A payment whose code has no TURTANIM row is not listed. That does not change the plan's totals,
// which do not read ODEME.
DataQuery memberPayments(int member) {
    DataQuery query;
    query.name = QStringLiteral("odeme");
    query.tables = {table("O", "ODEME"), table("R", "TURTANIM", "TUR_")};
    query.from = QStringLiteral("ODEME O") + typeJoin(QStringLiteral("O.ODEMETURU"));
    query.required = {QStringLiteral("O.SIRA")};
    query.conditions = {QStringLiteral("O.KARTID = ?")};
    query.binds = {member};
    query.orderBy = QStringLiteral("O.ODEMETARIHI, O.SIRA");
    return query;
}

DataQuery memberRow(int member) {
    DataQuery query;
    query.name = QStringLiteral("uye");
    query.tables = {table("K", "KART")};
    query.from = QStringLiteral("KART K");
    query.required = {QStringLiteral("K.SIRA")};
    query.conditions = {QStringLiteral("K.SIRA = ?")};
    query.binds = {member};
    return query;
}

// A Qt resource path. The file names are plain ASCII, unlike the Turkish names in `layoutPath`.
QString resource(const char* file) {
    return QStringLiteral(":/veltran/aidat/") + QLatin1String(file);
}

}  // namespace

QString feePrintTitle(FeePrint print) {
    switch (print) {
        case FeePrint::AccountStatement:
            return QStringLiteral("CARİ HESAP EKSTRESİ");
        case FeePrint::WarningLetter:
            return QStringLiteral("İHTAR İKAZ YAZISI");
        case FeePrint::PaymentPlan:
            return QStringLiteral("ÖDEME PLANI EKSTRESİ");
        case FeePrint::DebtList:
            return QStringLiteral("BORÇ LİSTESİ");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new print lacks its title.
    return {};
}

// The member key is not looked up: an unknown one gives empty line sets, while "toplam" still has
// its one row of zeros. A new print needs a case here, in feePrintTitle and in the table of
// addFeePrints.
reports::ReportJob feePrintJob(FeePrint print, int memberKey) {
    reports::ReportJob job;
    job.title = feePrintTitle(print);
    switch (print) {
        case FeePrint::AccountStatement:
            job.layoutPath = QStringLiteral("Tahakkuk/CARİ HESAP EKSTRESİ.vrl");
            job.defaultLayout = resource("cari_hesap_ekstresi.vrl");
            job.queries = {accountLines(memberKey), accountTotals(memberKey)};
            break;
        case FeePrint::WarningLetter:
            job.layoutPath = QStringLiteral("Tahakkuk/İHTAR İKAZ YAZISI.vrl");
            job.defaultLayout = resource("ihtar_ikaz_yazisi.vrl");
            job.queries = {warningLines(memberKey)};
            break;
        case FeePrint::PaymentPlan:
            job.layoutPath = QStringLiteral("Tahakkuk/ÖDEME PLANI EKSTRESİ.vrl");
            job.defaultLayout = resource("odeme_plani_ekstresi.vrl");
            job.queries = {memberDebts(memberKey, "borc", false), memberPayments(memberKey), memberRow(memberKey),
                           planTotals(memberKey)};
            break;
        case FeePrint::DebtList:
            job.layoutPath = QStringLiteral("Raporlar/BORÇ LİSTESİ.vrl");
            job.defaultLayout = resource("borc_listesi.vrl");
            job.queries = {memberDebts(memberKey, "borc", true)};
            break;
    }
    return job;
}

void addFeePrints(reports::ReportCatalog& catalog) {
    const reports::ReportParam member{kMemberParam, QStringLiteral("üyenin sıra numarası (KART.SIRA)")};
    const std::pair<const char*, FeePrint> prints[] = {
        {"account-statement", FeePrint::AccountStatement},
        {"statement-warning-letter", FeePrint::WarningLetter},
        {"payment-plan", FeePrint::PaymentPlan},
        {"debt-list", FeePrint::DebtList},
    };
    for (const auto& [name, print] : prints) {
        reports::ReportKind entry;
        entry.name = QString::fromLatin1(name);
        entry.description = feePrintTitle(print);
        entry.params = {member};
        // `print` is captured by value, because the function runs long after the loop variable is
        // gone.
        entry.build = [print](int, const reports::ReportParams& params) {
            const std::optional<int> key = params.integer(kMemberParam);
            // Without a member there is nothing to bind, so the build stops here instead of
            // printing an empty report.
            if (!key) throw reports::ReportError(QStringLiteral("Üye verilmeli: --param uye=SIRA"));
            return feePrintJob(print, *key);
        };
        catalog.add(entry);
    }
}

}  // namespace veltran::fees
