/*
 * Describes the print of a member or visitor card as one query on KART and a layout. cardJob()
 * fills in everything except which row is meant, and each public function adds its own condition
 * and value. Nothing is read from the database here.
 */
#include "members/idcard.h"

namespace veltran::members {

namespace {

reports::ReportJob cardJob(IdCard card) {
    reports::ReportJob job;
    const bool member = card == IdCard::Member;
    job.title = member ? QStringLiteral("ÜYE KİMLİK KARTI") : QStringLiteral("ZİYARETÇİ KİMLİK KARTI");
    job.layoutPath = member ? kMemberCardLayout : kVisitorCardLayout;
    job.defaultLayout = member ? QStringLiteral(":/veltran/uyeler/spordizayn.frf")
                               : QStringLiteral(":/veltran/uyeler/zydizayn.frf");
    reports::DataQuery query;
    query.name = QStringLiteral("uye");
    query.tables = {reports::QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()}};
    query.from = QStringLiteral("KART K");
    query.required = {QStringLiteral("K.SIRA")};
    // The order matters when several KART rows share one NOT1.
    query.orderBy = QStringLiteral("K.SIRA");
    job.queries = {query};
    return job;
}

}  // namespace

reports::ReportJob idCardJob(IdCard card, const QString& not1) {
    reports::ReportJob job = cardJob(card);
    // first() relies on cardJob() putting a query into the job. Each "?" in the conditions needs
    // its value in binds, so change the two together.
    job.queries.first().conditions = {QStringLiteral("K.NOT1 = ?")};
    job.queries.first().binds = {not1};
    return job;
}

reports::ReportJob idCardJobForKey(IdCard card, int memberKey) {
    reports::ReportJob job = cardJob(card);
    job.queries.first().conditions = {QStringLiteral("K.SIRA = ?")};
    job.queries.first().binds = {memberKey};
    return job;
}

}  // namespace veltran::members
