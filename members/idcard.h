// The member and visitor ID cards: the member's KART row (found by its
// terminal number NOT1, as the member screen prints it, or by its key)
// filled into the card layouts "Kimlik Kartları/SPORDIZAYN.frf" and
// "Kimlik Kartları/ZYDIZAYN.frf" of the data folder. The program's default
// cards show the club, the photograph, the name, the member number and the
// validity; the club may change the files with the layout designer.
//
// These definitions only describe the prints (reports/reportjob.h); they are
// built into the report library so that the catalog of prints has them.
#pragma once

#include <QString>

#include "reports/reportjob.h"

namespace veltran::members {

enum class IdCard { Member, Visitor };

inline const QString kMemberCardLayout = QStringLiteral("Kimlik Kartları/SPORDIZAYN.frf");
inline const QString kVisitorCardLayout = QStringLiteral("Kimlik Kartları/ZYDIZAYN.frf");

// The card of the members whose NOT1 is `not1` ("Par/K. No" of the screen).
reports::ReportJob idCardJob(IdCard card, const QString& not1);
// The card of the member with key `memberKey` (KART.SIRA).
reports::ReportJob idCardJobForKey(IdCard card, int memberKey);

}  // namespace veltran::members
