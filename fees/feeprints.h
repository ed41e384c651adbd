// The prints of the fee screens as report jobs: the three prints of the
// statement screen "Borç Ödenen Faiz Tahakkuk İşlemi" ("Cari Hesap
// Ekstresi", "İhtar İkaz Yazısı", "Ödeme Planı Ekstresi") and "BORÇ
// LİSTESİ" of the debt screen, and their catalog entries (veltranctl report
// account-statement --param uye=SIRA ...).
//
// Every value is bound. The layouts are the program's defaults
// (fees/layouts/*.vrl), written under "Tahakkuk/" and "Raporlar/" in the
// data folder on first use, where the club may change them. Each shows the
// club's UNVANI and logo (data set "kulup").
#pragma once

#include "reports/reportjob.h"

namespace veltran::reports {
class ReportCatalog;
}

namespace veltran::fees {

enum class FeePrint {
    AccountStatement,  // "Cari Hesap Ekstresi"
    WarningLetter,     // "İhtar İkaz Yazısı"
    PaymentPlan,       // "Ödeme Planı Ekstresi"
    DebtList,          // "BORÇ LİSTESİ"
};

// Data sets, by print:
// - AccountStatement: "ekstre" — the member's TAHAKKUK lines with the KART
//   row and the line's TURTANIM row (prefix TUR_); a line whose ODEMETURU has
//   no TURTANIM row is not printed. Order ISLEMTARIHI, ODEMETURU, ODENEN.
//   "toplam" — TOPLAMBORC (TUTAR of the member's "Borç" lines), TOPLAMODENEN
//   (TUTAR of its "Ödenen" lines), TOPLAMFAIZ (FAIZ of all its lines) and
//   KALAN = TOPLAMBORC − TOPLAMODENEN + TOPLAMFAIZ, over every line of the
//   member, printed or not.
// - WarningLetter: "ihtar" — the member's TAHAKKUK lines with its DURUM row
//   (prefix DURUM_) and KART row, order KARTID, ISLEMTARIHI, ODEMETURU; the
//   letter's figures AIDATBORCU (DURUM.BORC − DURUM.ALACAK), GECIKMEBEDELI
//   (DURUM.FAIZ) and BORCTOPLAMI (their sum), which the layout prints
//   "#.###,##" + " TL". A member without a DURUM row gets no letter.
// - PaymentPlan: "borc" — the member's BORC rows with their TURTANIM row
//   (prefix TUR_), order ISLEMTAR; "odeme" — its ODEME rows the same way,
//   order ODEMETARIHI; "uye" — the KART row; "toplam" — as above, but
//   TOPLAMBORC is the sum of all the member's BORC amounts.
// - DebtList: "borc" — the member's BORC rows with TURTANIM (prefix TUR_)
//   and KART, order ISLEMTAR; a debt whose type has no TURTANIM row is left
//   out.
// When a code has several TURTANIM rows the lowest SIRA is taken, so no line
// is printed twice.
reports::ReportJob feePrintJob(FeePrint print, int memberKey);

// The print's title as the preview names it.
QString feePrintTitle(FeePrint print);

// Adds account-statement, statement-warning-letter, payment-plan and
// debt-list, each with the parameter uye=SIRA.
void addFeePrints(reports::ReportCatalog& catalog);

}  // namespace veltran::fees
