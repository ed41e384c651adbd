/*
 * Covers the family rows of a member from editing to printing: the record set and list of the
 * screen, the conversion of pictures to and from their stored form, and the two print jobs. The
 * member is passed as the text key that AILE.ORTAKNO holds, and the rows are selected by it
 * throughout. pictureForStorage() and storedPicture() are a pair, so a change to the stored form
 * has to be made in both. The information form reads its rows at once and hands them over ready,
 * while the detail form only describes its queries.
 */
#include "members/family.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/sql.h"
#include "reports/dataset.h"

namespace veltran::members {

namespace {

const QString kFamilySet = QStringLiteral("aile");
const QString kMemberSet = QStringLiteral("uye");

QString resource(const char* file) { return QStringLiteral(":/veltran/uyeler/layouts/") + QLatin1String(file); }

// Matches just these two spellings; "jpeg" or "Jpg" counts as another kind of file, whose bytes
// are then stored unchanged.
bool isJpegName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("JPG");
}

// The member's key as the member table holds it; 0 (no member) when it is not a number.
int memberKey(const QString& ownerMemberKey) {
    bool ok = false;
    const int key = ownerMemberKey.trimmed().toInt(&ok);
    return ok ? key : 0;
}

}  // namespace

const QStringList& relationships() {
    static const QStringList items{QStringLiteral("Eşi"),    QStringLiteral("Çocuğu"), QStringLiteral("Babası"),
                                   QStringLiteral("Annesi"), QStringLiteral("Kızı"),   QStringLiteral("Oğlu"),
                                   QStringLiteral("Ananesi"), QStringLiteral("Babannesi"), QStringLiteral("Diğer")};
    return items;
}

// The same key is used as the filter and as the default of ORTAKNO, so a new row belongs to the
// list it was added from. If the two differed, a saved row would vanish from the screen.
ui::RecordSetConfig familyRecordConfig(const QString& ownerMemberKey) {
    ui::RecordSetConfig config;
    config.table = QStringLiteral("AILE");
    config.keyColumn = QStringLiteral("SIRA");
    config.orderBy = QStringLiteral("SIRA");
    config.where = QStringLiteral("ORTAKNO = ?");
    config.whereBinds = {ownerMemberKey};
    config.columns = {QStringLiteral("ORTAKNO"), QStringLiteral("ADI"),    QStringLiteral("SOYADI"),
                      QStringLiteral("TCKIMLIK"), QStringLiteral("AILEDURUM"), QStringLiteral("PLAKA"),
                      QStringLiteral("DOGTAR"),  QStringLiteral("DOGYER"), QStringLiteral("CEPTEL"),
                      QStringLiteral("ISTEL"),   QStringLiteral("EMAIL"),  QStringLiteral("ACIKLAMA"),
                      QStringLiteral("RESIM")};
    config.defaults = {{QStringLiteral("ORTAKNO"), ownerMemberKey}};
    return config;
}

QString familyListStatement() {
    return QStringLiteral(
        "SELECT SIRA, ORTAKNO, ADI, SOYADI, TCKIMLIK, AILEDURUM, PLAKA, DOGTAR, DOGYER, CEPTEL, ISTEL "
        "FROM AILE WHERE ORTAKNO = ? ORDER BY SIRA");
}

// Decoding is the test for being a picture, and it goes by the content, not the file name. Exactly
// one of the two results is filled: the base64 text on success, the message on refusal.
PictureResult pictureForStorage(const QString& fileName, const QByteArray& fileBytes) {
    QImage image;
    if (!image.loadFromData(fileBytes)) {
        return {QString(), QStringLiteral("\"%1\" dosyası resim olarak okunamadı.").arg(QFileInfo(fileName).fileName())};
    }
    QByteArray bytes = fileBytes;
    // Here the name decides, not the content. The picture is drawn on a white RGB32 bitmap and
    // saved as PNG, so a transparent PNG named "x.jpg" ends up opaque on white.
    if (isJpegName(fileName)) {
        QImage bitmap(image.size(), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, image);
        // Ends the painting before the bitmap is saved, so that the painter no longer holds it.
        painter.end();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        bitmap.save(&buffer, "PNG");
        bytes = buffer.data();
    }
    return {QString::fromLatin1(bytes.toBase64()), QString()};
}

QByteArray storedPicture(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    // A text value becomes one byte per character; base64 is plain ASCII and passes through
    // unchanged.
    const QByteArray bytes = value.metaType().id() == QMetaType::QString ? value.toString().toLatin1() : value.toByteArray();
    if (bytes.isEmpty()) return {};
    QImage image;
    // Raw bytes are tried first and returned as they are. Base64 text is not a picture in itself,
    // so a value written by pictureForStorage() fails here and is decoded in the next step.
    if (image.loadFromData(bytes)) return bytes;
    // Strict decoding: by default Qt skips characters outside the alphabet and would turn damaged
    // text into other bytes. Only white space at the two ends is tolerated.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(bytes.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && image.loadFromData(*decoded)) return *decoded;
    return {};
}

// Runs the query now and copies the rows into a data set, because RESIM has to go through
// storedPicture() before it can be printed. Column names are upper-cased, so the set's names do
// not depend on the case the driver reports. A member without family rows gives an empty set, not
// an error.
reports::ReportJob familyInfoFormJob(const QSqlDatabase& db, const QString& ownerMemberKey) {
    QSqlQuery query = exec(db, QStringLiteral("SELECT * FROM AILE WHERE ORTAKNO = ? ORDER BY SIRA"), {ownerMemberKey});
    const QSqlRecord record = query.record();
    QStringList columns;
    int picture = -1;
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i).toUpper();
        if (columns.last() == QLatin1String("RESIM")) picture = i;
    }
    reports::DataSet rows(kFamilySet, columns);
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < record.count(); ++i) {
            values << (i == picture ? QVariant(storedPicture(query.value(i))) : query.value(i));
        }
        rows.addRow(values);
    }
    reports::ReportJob job;
    job.title = kFamilyInfoFormTitle;
    job.layoutPath = QStringLiteral("Raporlar/AİLE BİLGİ FORMU.vrl");
    job.defaultLayout = resource("aile_bilgi_formu.vrl");
    job.extraSets = {rows};
    return job;
}

// Links the two queries as master and detail: KART.SIRA of the member to AILE.ORTAKNO of the
// family rows. One side is a number and the other text, so the key is bound in two forms: " 15 "
// becomes 15 for KART and "15" for AILE. A key that is not a number becomes 0 for KART.
reports::ReportJob familyDetailFormJob(const QString& ownerMemberKey) {
    reports::DataQuery member;
    member.name = kMemberSet;
    member.tables = {reports::QueryTable{QStringLiteral("K"), QStringLiteral("KART"), QString()}};
    member.from = QStringLiteral("KART K");
    member.conditions = {QStringLiteral("K.SIRA = ?")};
    member.binds = {memberKey(ownerMemberKey)};
    member.required = {QStringLiteral("K.SIRA")};

    reports::DataQuery family;
    family.name = kFamilySet;
    family.tables = {reports::QueryTable{QStringLiteral("A"), QStringLiteral("AILE"), QString()}};
    family.from = QStringLiteral("AILE A");
    family.conditions = {QStringLiteral("A.ORTAKNO = ?")};
    family.binds = {ownerMemberKey.trimmed()};
    family.orderBy = QStringLiteral("A.SIRA");
    family.required = {QStringLiteral("A.ORTAKNO")};
    family.master = kMemberSet;
    family.masterColumns = {QStringLiteral("SIRA")};
    family.detailColumns = {QStringLiteral("ORTAKNO")};

    reports::ReportJob job;
    job.title = kFamilyDetailFormTitle;
    job.layoutPath = QStringLiteral("Raporlar/ÜYE AİLE DETAY FORMU.vrl");
    job.defaultLayout = resource("uye_aile_detay_formu.vrl");
    job.queries = {member, family};
    return job;
}

}  // namespace veltran::members
