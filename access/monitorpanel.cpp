#include "access/monitorpanel.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include "access/admission.h"
#include "data/sql.h"
#include "members/photo.h"
#include "ui/core/format.h"

namespace veltran::access {

std::optional<int> rowMemberKey(const QString& ilgiliKisiKod) {
    bool ok = false;
    const int key = ilgiliKisiKod.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return key;
}

std::optional<PanelMember> readPanelMember(const QSqlDatabase& db, int memberKey) {
    QSqlQuery query = exec(db,
                           QStringLiteral("SELECT OZEL_KODU3, FAX, IPTALTARIHI, KAYIT_TARIHI, ADI, SOYADI, NOT1 "
                                          "FROM KART WHERE SIRA = ?"),
                           {memberKey});
    if (!query.next()) return std::nullopt;
    PanelMember member;
    member.key = memberKey;
    member.membershipType = query.value(0).toString();
    member.rights = query.value(1).toString();
    member.endDate = query.value(2).toDate();
    member.startDate = query.value(3).toDate();
    member.firstName = query.value(4).toString();
    member.lastName = query.value(5).toString();
    member.not1 = query.value(6).toString();
    return member;
}

QString panelPhotoPath(const QString& dataFolder, const QString& not1) {
    const members::PhotoStore store(dataFolder);
    const members::PhotoLookup found = store.lookup(not1);
    switch (found.state) {
        case members::PhotoLookup::State::Found:
            return found.path;
        case members::PhotoLookup::State::FolderMissing:
            // The folder is made for the photographs the member screen stores
            // later; nothing can be in it yet, so no photograph is shown (the
            // previous member's would be the wrong face for this row).
            QDir().mkpath(store.folder());
            return QString();
        case members::PhotoLookup::State::None:
            break;
    }
    return QString();
}

RightsFigures rightsFigures(const QString& rights, int usedDays) {
    RightsFigures figures;
    figures.total = rights;
    figures.used = QString::number(usedDays);
    // A FAX that is no whole number grants no counted days (the admission
    // treats it as no limit), like an empty one.
    const std::optional<int> total = rightsTotal(rights);
    figures.remaining = total ? QString::number(*total - usedDays) : QStringLiteral("0");
    return figures;
}

std::optional<QString> daysLeftText(const QDate& endDate, const QDate& today) {
    if (!endDate.isValid() || !today.isValid()) return std::nullopt;
    const qint64 days = today.daysTo(endDate);
    if (days >= 0) return QStringLiteral("Üyelik Bitiş Tarihine ") + QString::number(days) + QStringLiteral(" Gün Kaldı");
    return QStringLiteral("Üyeliğiniz ") + QString::number(-days) + QStringLiteral(" Gün Önce Bitmiştir");
}

QString balanceText(double balance) { return ui::formatAmount(balance, ui::kAmountTlPattern); }

PanelFigures readPanelFigures(const QSqlDatabase& db, int memberKey, const Clock& clock) {
    const QDate today = clock.today();
    PanelFigures figures;
    const std::optional<PanelMember> member = readPanelMember(db, memberKey);
    // The counts come from the admission's own reader, so the panel and the
    // turnstile never disagree about the days used.
    AdmissionMember admission;
    admission.key = memberKey;
    if (member) {
        admission.rights = member->rights;
        admission.from = member->startDate;
        admission.to = member->endDate;
    }
    const AdmissionHistory history = readAdmissionHistory(db, admission, today);
    if (member) {
        figures.rights = rightsFigures(member->rights, history.usedDays);
        figures.daysLeft = daysLeftText(member->endDate, today);
    } else {
        figures.rights.remaining = QStringLiteral("0");
    }
    figures.balance = history.balance.value_or(0.0);
    return figures;
}

}  // namespace veltran::access
