// Mailing the statement screen's prints: the print is written as JPEG
// pages into the data folder ("CariHesap.jpg", "IHTARIKAZ.jpg",
// "odeme.jpg"; the pages become "CariHesap_1.jpg", "CariHesap_2.jpg", ...)
// and handed to the mail program with the club as sender and the member as
// recipient.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "data/mail.h"
#include "fees/feeprints.h"
#include "reports/rendered.h"

namespace veltran::fees {

struct StatementMailText {
    QString subject;   // "Cari Hesap Ekstresi", "İhtar İkaz Yazısı ", "Ödeme Planı Listeniz"
    QString body;      // follows the club's UNVANI: " Cari Hesap Ekstreniz Ektedir. Bilginize", ...
    QString fileName;  // the export's file in the data folder, before the page suffix
};

// The texts of one of the three statement prints (not of the debt list,
// which is not mailed: empty texts).
StatementMailText statementMailText(FeePrint print);

// Writes the report's pages as JPEG files next to `fileName` in
// `dataFolder`, page suffixes "_1", "_2", ...; page files an earlier, longer
// export left there are removed first, so that only this print's pages
// remain. Returns the files in page order (none for an empty report).
// Throws ReportError when a file cannot be written.
QStringList exportForMail(const reports::RenderedReport& report, const QString& dataFolder, FeePrint print);

// The message of `print` for `member`: subject and body as above (body = the
// club's UNVANI + the print's text), recipient the member's E_MAIL (none when
// empty), sender the club's UNVANI and EMAIL, the files attached. The club is
// the row of `companyKey` (BLGLKODU), or the first club when there is none.
// Throws DbError.
MailMessage statementMail(const QSqlDatabase& db, FeePrint print, int member, const QString& companyKey,
                          const QStringList& attachments);

}  // namespace veltran::fees
