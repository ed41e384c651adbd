// The query screens of the member lists (reports/memberlists.h). Each
// factory builds a QueryScreen with its captions, fields, presets and
// order choices; the report mode is read from RunState::screenMode when
// "Rapor Al" runs. Pick lists are read from the database when the screen
// is made: the factories throw DbError when that fails.
#pragma once

#include "reports/screens/queryscreen.h"

namespace veltran::reports {

// "Üye Raporları" (modes 3, 4, 6, 23, 28): "Üye No" with "Ekle" (the
// member search of ReportScreenParts), "Program Adı", "Üyelik Tipi", "Grup
// Tipi", "Danışmanı", "Aktif / Pasif", "Sıralama Şekli".
QueryScreen* createMemberReportScreen(const ReportScreenParts& parts, QWidget* parent = nullptr);

// "Üye Raporları": memberships that start between two dates (this month by default).
QueryScreen* createMembershipStartsScreen(const ReportScreenParts& parts, QWidget* parent = nullptr);

// "Üye Raporları " (with a trailing blank): memberships that end between two dates.
QueryScreen* createMembershipEndsScreen(const ReportScreenParts& parts, QWidget* parent = nullptr);

// "Aidat Gelirler Raporu": the payments of members (mode 1).
QueryScreen* createPaymentReportScreen(const ReportScreenParts& parts, QWidget* parent = nullptr);

// "Tahakkuk Raporu" (modes 2, 3): the balances of the last statement rebuild.
QueryScreen* createBalanceReportScreen(const ReportScreenParts& parts, QWidget* parent = nullptr);

// "Üye Hareket Raporu": movements of today, of RunState::selectedMemberKey when it is set.
QueryScreen* createMovementReportScreen(const ReportScreenParts& parts, QWidget* parent = nullptr);

}  // namespace veltran::reports
