// What the member screen reaches outside itself: the screens of other
// subsystems that its commands open, the member search, the pass-plan
// copy, the report preview and designer, the scanner and the main window's
// polling. app/ fills one MemberLinks for the run; a command whose screen or
// function is not set is shown disabled, so each command lights up as its
// subsystem plugs it in.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>

#include "reports/reportjob.h"
#include "reports/screens/preview.h"

class QDialog;
class QWidget;

namespace veltran::members {

class PhotoScanner;

// Screens of other subsystems opened from the member screen.
enum class MemberLink {
    MovementReport,   // "Üye Hareket Raporu"
    SingleSms,        // "Üyeye Sms Gönder"
    Family,           // "Aile Kayıt İşlemi"
    Guests,           // "Misafir Kayıt İşlemi"
    Payments,         // "Üye Ödeme Giriş İşlemi"
    Debts,            // "Üye Borç Giriş İşlemi"
    Nutrition,        // "Üye Beslenme Takip İşlemi"
    Accrual,          // "Muhasebe Tahakkuk İşlemi (Gecikme Faiz Hesabı)"
    Programmes,       // "Ekle" beside "Program Adı"
    MembershipTypes,  // "Ekle" beside "Üyelik Tipi"
    GroupTypes,       // "Ekle" beside "Grup Tipi"
    PassPlans,        // the button beside "Üye Planı Seç"
};

// Makes the screen; the member screen shows it modally and deletes it.
using LinkedScreen = std::function<QDialog*(QWidget* parent)>;

// The member search dialog: the KART.SIRA of the chosen member, 0 when none was chosen.
using MemberSearch = std::function<int(QWidget* parent)>;

// The KART values of the pass plan named `plan` (GECISPLANI.GRUPADI):
// SINIRSIZ, GIRISSAATI, CIKISSAATI, the day flags, the day windows as
// "hh:nn:ss" and DERSPLANIGRUP. Empty when there is no such plan.
using PassPlanValues = std::function<QVariantMap(const QSqlDatabase& db, const QString& plan)>;

// Opens the layout designer on a print's layout.
using LayoutDesignerOpener =
    std::function<void(const reports::ReportJob& job, const reports::ReportContext& context, QWidget* parent)>;

struct MemberLinks {
    std::map<MemberLink, LinkedScreen> screens;
    MemberSearch memberSearch;
    PassPlanValues passPlan;
    // Run once the screen is open: the main window's polling at 2000 ms and one poll now.
    std::function<void()> screenOpened;
    // The preview of ID cards and printouts; empty: the program's preview window.
    reports::ReportViewer viewer;
    // Empty: the program's layout designer.
    LayoutDesignerOpener designer;
    // Empty: SANE with its first device.
    std::function<std::unique_ptr<PhotoScanner>()> scanner;

    bool has(MemberLink link) const {
        const auto it = screens.find(link);
        return it != screens.end() && it->second;
    }
};

}  // namespace veltran::members
