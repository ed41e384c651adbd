/*
 * Turns a rendered print into a mail message with JPEG attachments. statementMailText supplies the
 * wording and the file name for both steps: exportForMail writes the page files, and statementMail
 * puts their paths into a message together with the club's and the member's data. The message is
 * only built and returned here, not sent.
 */
#include "fees/statementmail.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include "data/sql.h"
#include "reports/export.h"

namespace veltran::fees {

namespace {

struct ClubContact {
    QString title;    // UNVANI
    QString address;  // EMAIL
};

// Falls back in two steps: a key that is not a number skips the lookup, and a numeric key without
// a row falls through to the club with the lowest BLGLKODU. With no club at all both texts are
// empty.
ClubContact readClub(const QSqlDatabase& db, const QString& companyKey) {
    bool numeric = false;
    const double key = companyKey.trimmed().toDouble(&numeric);
    if (numeric) {
        QSqlQuery row = exec(db, QStringLiteral("SELECT UNVANI, EMAIL FROM KOOPERATIF WHERE BLGLKODU = ?"), {key});
        if (row.next()) return {row.value(0).toString(), row.value(1).toString().trimmed()};
    }
    QSqlQuery first = exec(db, QStringLiteral("SELECT FIRST 1 UNVANI, EMAIL FROM KOOPERATIF ORDER BY BLGLKODU"));
    if (first.next()) return {first.value(0).toString(), first.value(1).toString().trimmed()};
    return {};
}

// Removes "<base>_N.<suffix>" files of an earlier export.
void removeOldPages(const QString& file) {
    const QFileInfo info(file);
    // For "CariHesap.jpg" this matches "CariHesap_3.jpg" and "carihesap_12.JPG", but neither
    // "CariHesap.jpg" itself nor "CariHesap_old.jpg". Escaping keeps special characters in the
    // name literal.
    const QRegularExpression page(
        QStringLiteral("^%1_\\d+\\.%2$")
            .arg(QRegularExpression::escape(info.completeBaseName()), QRegularExpression::escape(info.suffix())),
        QRegularExpression::CaseInsensitiveOption);
    QDir folder = info.dir();
    // entryList returns a finished list, so removing files inside the loop does not disturb it.
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (page.match(name).hasMatch()) folder.remove(name);
    }
}

}  // namespace

StatementMailText statementMailText(FeePrint print) {
    switch (print) {
        case FeePrint::AccountStatement:
            return {QStringLiteral("Cari Hesap Ekstresi"), QStringLiteral(" Cari Hesap Ekstreniz Ektedir. Bilginize"),
                    QStringLiteral("CariHesap.jpg")};
        case FeePrint::WarningLetter:
            return {QStringLiteral("İhtar İkaz Yazısı "), QStringLiteral(" İhtar İkaz Yazınız Ektedir. Bilginize"),
                    QStringLiteral("IHTARIKAZ.jpg")};
        case FeePrint::PaymentPlan:
            return {QStringLiteral("Ödeme Planı Listeniz"), QStringLiteral(" Ödeme Planı Listeniz Ektedir. Bilginize"),
                    QStringLiteral("odeme.jpg")};
        case FeePrint::DebtList:
            break;
    }
    return {};
}

QStringList exportForMail(const reports::RenderedReport& report, const QString& dataFolder, FeePrint print) {
    const QString fileName = statementMailText(print).fileName;
    // Leaves before the folder is touched, so an empty report or a print without mail text deletes
    // no earlier pages.
    if (report.isEmpty() || fileName.isEmpty()) return {};
    const QString file = QDir(dataFolder).filePath(fileName);
    QDir().mkpath(dataFolder);
    removeOldPages(file);
    return reports::exportImages(report, file, reports::ImageFormat::Jpeg);
}

MailMessage statementMail(const QSqlDatabase& db, FeePrint print, int member, const QString& companyKey,
                          const QStringList& attachments) {
    const StatementMailText text = statementMailText(print);
    const ClubContact club = readClub(db, companyKey);
    MailMessage message;
    message.subject = text.subject;
    // The print's text begins with a blank, so it joins the title without a separator.
    message.body = club.title + text.body;
    message.fromName = club.title;
    message.fromAddress = club.address;
    const QString address =
        scalar(db, QStringLiteral("SELECT E_MAIL FROM KART WHERE SIRA = ?"), {member}).toString().trimmed();
    // A blank address adds no recipient instead of an empty one; the message is still returned.
    if (!address.isEmpty()) message.to << address;
    message.attachments = attachments;
    return message;
}

}  // namespace veltran::fees
