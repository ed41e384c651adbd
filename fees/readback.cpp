/*
 * Reads the rebuilt TAHAKKUK and DURUM rows back from the database and turns a row into one line
 * of text for comparison. The two read functions copy each result column by its position in the
 * SELECT into the row structs, in key order. The describe() overloads then join the fields of a
 * struct with "|", using the text helpers below so that null, numbers and quoted text look
 * different. Nothing here writes to the database.
 */
#include "fees/readback.h"

#include <QSqlQuery>
#include <QStringList>

#include "data/sql.h"

namespace veltran::fees {

namespace {

// A null column becomes an invalid QDate, which is how the row structs mark a missing date and
// what dateText() prints as null.
QDate dateOf(const QVariant& value) { return value.isNull() ? QDate() : value.toDate(); }

// The null test comes first because toString() of a null value is an empty text. Text is put in
// quotes, so the text "5" and the number 5 give different results, as do the text "null" and a
// null.
QString valueText(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("null");
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // 17 significant digits are enough to tell any two different doubles apart: 0.1 prints
            // as 0.10000000000000001, where the default 6 digits would hide a small difference in
            // a sum.
            return QString::number(value.toDouble(), 'g', 17);
        case QMetaType::QDate:
            return value.toDate().toString(Qt::ISODate);
        case QMetaType::QString:
            return QLatin1Char('"') + value.toString() + QLatin1Char('"');
        default:
            return value.toString();
    }
}

QString dateText(const QDate& date) { return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("null"); }

}  // namespace

// Without a member neither the WHERE clause nor a bind is added; the two conditions must stay in
// step, or the bind count no longer matches the statement.
std::vector<StatementLine> readStatementLines(const QSqlDatabase& db, std::optional<int> member) {
    std::vector<StatementLine> lines;
    QSqlQuery query = exec(db,
                           QStringLiteral("SELECT SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ODEMETURU, ISLEMADI, "
                                          "TUTAR, ISLEMTUR, PARABIRIMI, MAKBUZNO, ODEMEAD, AY, RENGI, BORC, ODENEN, "
                                          "KALAN, FAIZ, KULLANICI, ODEMETIPI, MAY FROM TAHAKKUK") +
                               (member ? QStringLiteral(" WHERE KARTID = ?") : QString()) +
                               QStringLiteral(" ORDER BY SIRAKOD"),
                           member ? QVariantList{*member} : QVariantList{});
    // The indexes follow the order of the SELECT list, so a column inserted in the middle shifts
    // all those after it. Fields of type QVariant take the value as it comes, which keeps a null
    // amount distinct from 0.
    while (query.next()) {
        StatementLine line;
        line.sirakod = query.value(0).toInt();
        line.kartid = query.value(1).toInt();
        line.tahakkukTarih = dateOf(query.value(2));
        line.islemTarihi = dateOf(query.value(3));
        line.odemeTuru = query.value(4);
        line.islemAdi = query.value(5);
        line.tutar = query.value(6);
        line.islemTur = query.value(7).toString();
        line.paraBirimi = query.value(8);
        line.makbuzNo = query.value(9);
        line.odemeAd = query.value(10);
        line.ay = query.value(11).toString();
        line.rengi = query.value(12);
        line.borc = query.value(13);
        line.odenen = query.value(14);
        line.kalan = query.value(15);
        line.faiz = query.value(16);
        line.kullanici = query.value(17);
        line.odemeTipi = query.value(18);
        line.may = query.value(19);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<StatusRow> readStatusRows(const QSqlDatabase& db) {
    std::vector<StatusRow> rows;
    // The date column has a space in its name and therefore must stay in double quotes.
    QSqlQuery query = exec(db, QStringLiteral("SELECT SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM, "
                                              "BIRIM, BORCLU, VADETARIHI FROM DURUM ORDER BY SIRA"));
    while (query.next()) {
        StatusRow row;
        row.sira = query.value(0).toInt();
        row.kartid = query.value(1).toInt();
        row.tahakkukTarihi = dateOf(query.value(2));
        // These four amounts are plain doubles, so a null is read as 0.
        row.borc = query.value(3).toDouble();
        row.alacak = query.value(4).toDouble();
        row.faiz = query.value(5).toDouble();
        row.toplam = query.value(6).toDouble();
        row.birim = query.value(7);
        row.borclu = query.value(8);
        row.vadeTarihi = query.value(9);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The parts stand in the order of the SELECT in readStatementLines(), which makes a differing
// position easy to trace to its column. A line might begin 7|12|2024-01-31|null.
QString describe(const StatementLine& line) {
    const QStringList parts = {
        QString::number(line.sirakod), QString::number(line.kartid), dateText(line.tahakkukTarih),
        dateText(line.islemTarihi),   valueText(line.odemeTuru),     valueText(line.islemAdi),
        valueText(line.tutar),        valueText(line.islemTur),      valueText(line.paraBirimi),
        valueText(line.makbuzNo),     valueText(line.odemeAd),       valueText(line.ay),
        valueText(line.rengi),        valueText(line.borc),          valueText(line.odenen),
        valueText(line.kalan),        valueText(line.faiz),          valueText(line.kullanici),
        valueText(line.odemeTipi),    valueText(line.may)};
    return parts.join(QLatin1Char('|'));
}

// The amounts are doubles already and skip valueText(), but use the same 17 digits.
QString describe(const StatusRow& row) {
    const QStringList parts = {QString::number(row.sira),          QString::number(row.kartid),
                               dateText(row.tahakkukTarihi),       QString::number(row.borc, 'g', 17),
                               QString::number(row.alacak, 'g', 17), QString::number(row.faiz, 'g', 17),
                               QString::number(row.toplam, 'g', 17), valueText(row.birim),
                               valueText(row.borclu),              valueText(row.vadeTarihi)};
    return parts.join(QLatin1Char('|'));
}

}  // namespace veltran::fees
