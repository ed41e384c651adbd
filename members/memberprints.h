// The four printouts of the member screen — "Üye Bilgi Formu {Dolu}",
// "Üye Bilgi Formu {Boş}", "İhtar İkaz Yazısı", "Üyelik Sözleşmesi" — and
// the catalog entries of these and of the ID cards (veltranctl report
// member-card --param uye=SIRA ...).
//
// Like idcard.h these only describe prints and are built into the report
// library. Their layouts are the program's, kept under "Üye Formları/" in
// the data folder where the club may change them.
#pragma once

#include "reports/reportjob.h"

namespace veltran::reports {
class ReportCatalog;
}

namespace veltran::members {

enum class MemberPrint {
    FilledForm,  // "Üye Bilgi Formu {Dolu}": the member's KART row
    BlankForm,   // "Üye Bilgi Formu {Boş}": the empty form (the member's row as data)
    Warning,     // "İhtar İkaz Yazısı": the member's TAHAKKUK rows with its KART row
    Contract,    // "Üyelik Sözleşmesi": the KART row and the sum of its debts
};

// Data sets of the prints besides the main one ("uye", or "tahakkuk" for the
// warning letter): "durum" (the member's DURUM row) in every print and
// "sozlesme" (TUTAR: the sum of the member's TAHAKKUK amounts with ISLEMTUR
// "Borç" whose ODEMETURU is a TURTANIM.TURAD) in the contract.
reports::ReportJob memberPrintJob(MemberPrint print, int memberKey);

// Adds member-card, visitor-card, member-form, member-form-blank,
// warning-letter and membership-contract.
void addMemberPrints(reports::ReportCatalog& catalog);

}  // namespace veltran::members
