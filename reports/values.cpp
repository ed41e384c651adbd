/*
 * Turns the loosely typed values of report expressions into numbers, truth values and printed
 * text. The functions dispatch on the type held by the QVariant, after isNull() has sorted out
 * missing values. displayValue() first decides through isDateFormat() which kind of format it was
 * given, and a format that does not suit the value's type is ignored. Text goes through toNumber()
 * before it takes a number format.
 */
#include "reports/values.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <cmath>

#include "ui/core/format.h"

namespace veltran::reports {

namespace {

// Bool and text are left out on purpose of the list: toNumber() and isTrue() treat them by rules
// of their own.
bool isNumberType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isWholeType(const QVariant& value) {
    const int id = value.typeId();
    return isNumberType(value) && id != QMetaType::Double && id != QMetaType::Float;
}

// "dd.mm.yyyy hh:nn:ss" in Qt's spelling: months are "MM", minutes "mm".
QString qtDatePattern(const QString& format) {
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Each character is mapped once from the source, so an "n" that became "m" is not turned
        // into "M" again: "dd.mm.yyyy hh:nn" gives "dd.MM.yyyy HH:mm".
        if (c == QLatin1Char('m')) out += QLatin1Char('M');
        else if (c == QLatin1Char('n')) out += QLatin1Char('m');
        else if (c == QLatin1Char('h')) out += QLatin1Char('H');
        else out += c;
    }
    return out;
}

QString plainNumber(double number) {
    // NaN and infinity print as nothing.
    if (!std::isfinite(number)) return QString();
    // The tolerance absorbs rounding noise, so 2.9999999999 prints as "3"; the size limit keeps
    // llround() within the range of long long.
    if (std::fabs(number - std::round(number)) < 1e-9 && std::fabs(number) < 1e15)
        return QString::number(static_cast<long long>(std::llround(number)));
    // Two decimals are written and idle zeros cut: "12,50" becomes "12,5", and "3,00" loses its
    // zeros and then its comma.
    QString text = ui::formatNumber(number, 2, false);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char(','))) text.chop(1);
    return text;
}

}  // namespace

bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

std::optional<double> toNumber(const QVariant& value) {
    if (isNull(value)) return std::nullopt;
    if (isNumberType(value)) return value.toDouble();
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1.0 : 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return std::nullopt;
        bool ok = false;
        const double plain = text.toDouble(&ok);
        if (ok) return plain;
        return ui::parseAmount(text);
    }
    return std::nullopt;
}

bool isTrue(const QVariant& value) {
    if (isNull(value)) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (isNumberType(value)) return value.toDouble() != 0;
    // A variant can hold an invalid date without being null, so the date itself is asked.
    if (value.typeId() == QMetaType::QDate) return value.toDate().isValid();
    if (value.typeId() == QMetaType::QString) return !value.toString().isEmpty();
    return true;
}

// The search is case-sensitive and looks for doubled letters; "#.###,##" and ",0.00 TL" contain
// none of them and count as number formats.
bool isDateFormat(const QString& format) {
    static const QStringList marks = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yy"),
                                      QStringLiteral("hh"), QStringLiteral("nn"), QStringLiteral("ss")};
    for (const QString& mark : marks) {
        if (format.contains(mark)) return true;
    }
    return false;
}

QString displayValue(const QVariant& value, const QString& format) {
    if (isNull(value)) return QString();
    const bool dateFormat = !format.isEmpty() && isDateFormat(format);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dateFormat ? value.toDate().toString(qtDatePattern(format)) : ui::formatDate(value.toDate());
    case QMetaType::QTime:
        return dateFormat ? value.toTime().toString(qtDatePattern(format)) : ui::formatTime(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        if (dateFormat) return at.toString(qtDatePattern(format));
        // Midnight is taken to mean a date without a time, so 00:00:00 is printed only when a date
        // format asks for it.
        return at.time() == QTime(0, 0) ? ui::formatDate(at.date()) : ui::formatDateTime(at);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QByteArray:
        return QString();
    default:
        break;
    }
    if (isNumberType(value)) {
        // A date format on a number is ignored, and the number prints as if no format were given.
        if (!format.isEmpty() && !dateFormat) return ui::formatAmount(value.toDouble(), format);
        if (isWholeType(value)) return value.toString();
        return plainNumber(value.toDouble());
    }
    const QString text = value.toString();
    if (!format.isEmpty() && !dateFormat) {
        // A number kept as text (an expression's result, a text column) takes a number format too.
        if (const std::optional<double> number = toNumber(value)) return ui::formatAmount(*number, format);
    }
    return text;
}

QString monthName(int month) {
    static const QStringList names = {
        QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
        QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
        QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"), QStringLiteral("Aralık")};
    if (month < 1 || month > 12) return QString();
    return names.at(month - 1);
}

// Each character gives exactly one character. QChar::toLower() does not depend on the locale, so a
// plain "I" becomes "i", and "SATIR" folds to "satir" just as "Satır" does.
QString foldKeyword(const QString& word) {
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        switch (c.unicode()) {
        case 0x00E7: case 0x00C7: out += QLatin1Char('c'); break;  // ç Ç
        case 0x011F: case 0x011E: out += QLatin1Char('g'); break;  // ğ Ğ
        case 0x0131: case 0x0130: out += QLatin1Char('i'); break;  // ı İ
        case 0x00F6: case 0x00D6: out += QLatin1Char('o'); break;  // ö Ö
        case 0x015F: case 0x015E: out += QLatin1Char('s'); break;  // ş Ş
        case 0x00FC: case 0x00DC: out += QLatin1Char('u'); break;  // ü Ü
        default: out += c.toLower(); break;
        }
    }
    return out;
}

}  // namespace veltran::reports
