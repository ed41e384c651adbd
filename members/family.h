// The family records of a member (AILE) without the window: which rows the
// family screen shows, the pictures of family members, and the two family
// forms "AİLE BİLGİ FORMU" and the detailed form with the member's data.
//
// AILE.ORTAKNO holds the member's SIRA as text. AILE.RESIM is a text blob,
// and the club database refuses bytes that are not Windows-1254 text in it,
// so a picture is stored there in base64; a picture that an older program
// stored as raw bytes is still shown.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "reports/reportjob.h"
#include "ui/core/recordset.h"

namespace veltran::members {

// The choices of "Yakınlık"; other text may be typed.
const QStringList& relationships();

// The family screen's rows: AILE rows whose ORTAKNO is `ownerMemberKey`, in
// SIRA order; a new row gets that ORTAKNO and the next SIRA of the whole table.
ui::RecordSetConfig familyRecordConfig(const QString& ownerMemberKey);

// The statement of the family list and its binds (the columns of the screen's list).
QString familyListStatement();

struct PictureResult {
    QString stored;   // the value for AILE.RESIM; empty when refused
    QString message;  // why the file was refused
};

// A picture file for AILE.RESIM: a ".jpg"/".JPG" file is decoded and drawn
// into a picture of the same width and height (kept losslessly), any other
// picture file is kept as it is. A file that is no picture is refused.
PictureResult pictureForStorage(const QString& fileName, const QByteArray& fileBytes);
// The picture bytes of a stored AILE.RESIM value (base64 or older raw bytes); empty when there is none.
QByteArray storedPicture(const QVariant& value);

// "Aile Bilgi Formu": one block per family row of the member, with its
// picture, under the club's name and logo. Reads the rows (throws DbError).
reports::ReportJob familyInfoFormJob(const QSqlDatabase& db, const QString& ownerMemberKey);
// "Aile Detay Formu": the member's KART values ("Genel Bilgiler") and a
// numbered table of the family rows ("Üye Aile Bilgileri").
reports::ReportJob familyDetailFormJob(const QString& ownerMemberKey);

inline const QString kFamilyInfoFormTitle = QStringLiteral("AİLE BİLGİ FORMU");
inline const QString kFamilyDetailFormTitle = QStringLiteral("AİLE DETAY FORMU");

}  // namespace veltran::members
