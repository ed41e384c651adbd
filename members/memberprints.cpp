#include "members/memberprints.h"

#include "members/idcard.h"
#include "reports/catalog.h"
#include "reports/error.h"

namespace veltran::members {

namespace {

using reports::DataQuery;
using reports::QueryTable;
using reports::ReportJob;

const QString kMember = QStringLiteral("uye");

QueryTable kart() { return QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()}; }

DataQuery memberRow(int memberKey) {
    DataQuery query;
    query.name = kMember;
    query.tables = {kart()};
    query.from = QStringLiteral("KART K");
    query.required = {QStringLiteral("K.SIRA")};
    query.conditions = {QStringLiteral("K.SIRA = ?")};
    query.binds = {memberKey};
    return query;
}

// The member's balance of the last statement rebuild.
DataQuery balanceRow(int memberKey) {
    DataQuery query;
    query.name = QStringLiteral("durum");
    query.tables = {QueryTable{QStringLiteral("D"), QStringLiteral("DURUM"), QString()}};
    query.from = QStringLiteral("DURUM D");
    query.required = {QStringLiteral("D.KARTID")};
    query.conditions = {QStringLiteral("D.KARTID = ?")};
    query.binds = {memberKey};
    query.orderBy = QStringLiteral("D.SIRA DESC");
    return query;
}

DataQuery statementLines(int memberKey) {
    DataQuery query;
    query.name = QStringLiteral("tahakkuk");
    // KART first: its columns keep their names; TAHAKKUK gives the amounts and dates.
    query.tables = {kart(), QueryTable{QStringLiteral("T"), QStringLiteral("TAHAKKUK"), QString()}};
    query.from = QStringLiteral("TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID");
    query.required = {QStringLiteral("K.SIRA"), QStringLiteral("T.SIRAKOD")};
    query.conditions = {QStringLiteral("T.KARTID = ?")};
    query.binds = {memberKey};
    query.orderBy = QStringLiteral("K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR, T.ODEMEAD");
    return query;
}

DataQuery contractSum(int memberKey) {
    DataQuery query;
    query.name = QStringLiteral("sozlesme");
    query.from = QStringLiteral("TAHAKKUK T");
    query.required = {QStringLiteral("SUM(T.TUTAR) AS TUTAR")};
    query.conditions = {QStringLiteral("T.KARTID = ?"), QStringLiteral("T.ISLEMTUR = ?"),
                        QStringLiteral("T.ODEMETURU IN (SELECT R.TURAD FROM TURTANIM R)")};
    query.binds = {memberKey, QStringLiteral("Borç")};
    return query;
}

QString resource(const char* file) { return QStringLiteral(":/veltran/uyeler/") + QLatin1String(file); }

int memberKeyOf(const reports::ReportParams& params) {
    const std::optional<int> key = params.integer(kMember);
    if (!key) throw reports::ReportError(QStringLiteral("Üye verilmeli: --param uye=SIRA"));
    return *key;
}

}  // namespace

ReportJob memberPrintJob(MemberPrint print, int memberKey) {
    ReportJob job;
    switch (print) {
        case MemberPrint::FilledForm:
            job.title = QStringLiteral("ÜYE BİLGİ FORMU");
            job.layoutPath = QStringLiteral("Üye Formları/ÜYE BİLGİ FORMU DOLU.vrl");
            job.defaultLayout = resource("uye_bilgi_formu_dolu.vrl");
            job.queries = {memberRow(memberKey)};
            break;
        case MemberPrint::BlankForm:
            job.title = QStringLiteral("ÜYE BİLGİ FORMU");
            job.layoutPath = QStringLiteral("Üye Formları/ÜYE BİLGİ FORMU BOŞ.vrl");
            job.defaultLayout = resource("uye_bilgi_formu_bos.vrl");
            job.queries = {memberRow(memberKey)};
            break;
        case MemberPrint::Warning:
            job.title = QStringLiteral("İHTAR İKAZ YAZISI");
            job.layoutPath = QStringLiteral("Üye Formları/İHTAR İKAZ YAZISI.vrl");
            job.defaultLayout = resource("ihtar_ikaz_yazisi.vrl");
            job.queries = {statementLines(memberKey)};
            break;
        case MemberPrint::Contract:
            job.title = QStringLiteral("ÜYELİK SÖZLEŞMESİ");
            job.layoutPath = QStringLiteral("Üye Formları/ÜYELİK SÖZLEŞMESİ.vrl");
            job.defaultLayout = resource("uyelik_sozlesmesi.vrl");
            job.queries = {memberRow(memberKey), contractSum(memberKey)};
            break;
    }
    job.queries << balanceRow(memberKey);
    return job;
}

void addMemberPrints(reports::ReportCatalog& catalog) {
    const reports::ReportParam member{kMember, QStringLiteral("üyenin sıra numarası (KART.SIRA)")};
    const reports::ReportParam number{QStringLiteral("no"),
                                      QStringLiteral("üyenin Par/K. No'su (NOT1); üye ekranı kartı bununla basar")};
    auto card = [&](const char* name, const char* description, IdCard kind) {
        reports::ReportKind entry;
        entry.name = QString::fromUtf8(name);
        entry.description = QString::fromUtf8(description);
        entry.params = {member, number};
        entry.build = [kind](int, const reports::ReportParams& params) {
            if (params.values().contains(QStringLiteral("no"))) return idCardJob(kind, params.text(QStringLiteral("no")));
            return idCardJobForKey(kind, memberKeyOf(params));
        };
        catalog.add(entry);
    };
    card("member-card", "Üye Kimlik Kartı (Kimlik Kartları/SPORDIZAYN.frf)", IdCard::Member);
    card("visitor-card", "Ziyaretçi Kimlik Kartı (Kimlik Kartları/ZYDIZAYN.frf)", IdCard::Visitor);

    auto printout = [&](const char* name, const char* description, MemberPrint print) {
        reports::ReportKind entry;
        entry.name = QString::fromUtf8(name);
        entry.description = QString::fromUtf8(description);
        entry.params = {member};
        entry.build = [print](int, const reports::ReportParams& params) {
            return memberPrintJob(print, memberKeyOf(params));
        };
        catalog.add(entry);
    };
    printout("member-form", "Üye Bilgi Formu {Dolu}", MemberPrint::FilledForm);
    printout("member-form-blank", "Üye Bilgi Formu {Boş}", MemberPrint::BlankForm);
    printout("warning-letter", "İhtar İkaz Yazısı", MemberPrint::Warning);
    printout("membership-contract", "Üyelik Sözleşmesi", MemberPrint::Contract);
}

}  // namespace veltran::members
