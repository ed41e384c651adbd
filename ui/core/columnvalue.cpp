/*
 * Turns the type text of a database column into a kind with limits, and turns a typed or
 * ready-made value into the one to bind for that column. The result of columnTypeFrom drives the
 * rest: checkValue answers nulls itself through nullOf and hands other values to a check chosen by
 * kind. A check returns either the converted value with an empty message or, through fail, an
 * invalid QVariant with a Turkish message. Reading typed amounts, dates and times is left to the
 * parsers of format.h. No state is kept between calls.
 */
#include "ui/core/columnvalue.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>

#include "ui/core/format.h"

namespace veltran::ui {

namespace {

QString tooLong(const QString& caption, int length, qsizetype typed) {
    return QStringLiteral("\"%1\" alanına en fazla %2 karakter yazılabilir; yazılan %3 karakter.")
        .arg(caption)
        .arg(length)
        .arg(typed);
}

QString notAnInteger(const QString& caption) {
    return QStringLiteral("\"%1\" alanına yalnızca rakamlardan oluşan bir tam sayı yazılabilir.").arg(caption);
}

QString outOfRange(const QString& caption, qint64 minimum, qint64 maximum) {
    return QStringLiteral("\"%1\" alanına %2 ile %3 arasında bir tam sayı yazılabilir.")
        .arg(caption)
        .arg(minimum)
        .arg(maximum);
}

QString notANumber(const QString& caption) {
    return QStringLiteral("\"%1\" alanına bir sayı yazılmalıdır (örnek: 1.234,56).").arg(caption);
}

QString badDate(const QString& caption, const QString& typed) { return invalidDateMessage(caption, typed); }

QString badTime(const QString& caption, const QString& typed) { return invalidTimeMessage(caption, typed); }

QString badTimestamp(const QString& caption, const QString& typed) {
    // Both texts go in through one arg call, so a "%1" or "%2" inside what the user typed stays as
    // it is instead of being replaced in a second pass.
    return QStringLiteral("\"%1\" alanındaki tarih ve saat geçersiz: \"%2\". gg.aa.yyyy ss:dd:sn biçiminde "
                          "yazınız (örnek: 31.01.2026 09:30:00).")
        .arg(caption, typed);
}

QString badCharacter(const QString& caption, const QString& c) {
    return QStringLiteral("\"%1\" alanında veritabanının saklayamadığı bir karakter var: \"%2\".")
        .arg(caption, c);
}

bool isNullish(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool isStringLike(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// CheckedValue::ok() looks at the message alone, so the message given here must not be empty, or
// the failure would pass as a null value.
CheckedValue fail(QString message) { return CheckedValue{QVariant(), std::move(message)}; }

// Text is neither trimmed nor turned into null when empty. The length is tested before the
// characters, so an entry that breaks both rules gets the length message.
CheckedValue checkText(const ColumnType& type, const QVariant& value, const QString& caption) {
    const QString text = value.toString();
    // Counts UTF-16 code units. A length of 0 means no limit, and LongText is exempt by its kind.
    if (type.kind == ColumnKind::Text && type.length > 0 && text.size() > type.length)
        return fail(tooLong(caption, type.length, text.size()));
    QString bad;
    if (!fitsWindows1254(text, &bad)) return fail(badCharacter(caption, bad));
    return CheckedValue{text, {}};
}

// Brings text, floating point and other variants to one qint64, then applies the column's range in
// a single place. For a SMALLINT column "40000" is read without trouble and then refused by the
// range test, because 40000 is above 32767.
CheckedValue checkInteger(const ColumnType& type, const QVariant& value, const QString& caption) {
    qint64 number = 0;
    if (isStringLike(value)) {
        static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return CheckedValue{nullOf(type), {}};
        // With the shape settled here, a later failure of toLongLong can only mean too many digits
        // for 64 bits. That is why such a failure is reported as out of range and not as "not an
        // integer".
        if (!digits.match(text).hasMatch()) return fail(notAnInteger(caption));
        bool ok = false;
        number = text.toLongLong(&ok);
        if (!ok) return fail(outOfRange(caption, type.minimum, type.maximum));
    } else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        const double d = value.toDouble();
        // A double is taken only when it is a whole number: 12.0 goes on as 12, while 12.5, NaN
        // and infinity are refused rather than cut off.
        if (!std::isfinite(d) || d != std::floor(d)) return fail(notAnInteger(caption));
        if (d < static_cast<double>(type.minimum) || d > static_cast<double>(type.maximum))
            return fail(outOfRange(caption, type.minimum, type.maximum));
        number = static_cast<qint64>(d);
    } else {
        bool ok = false;
        number = value.toLongLong(&ok);
        if (!ok) return fail(notAnInteger(caption));
    }
    if (number < type.minimum || number > type.maximum) return fail(outOfRange(caption, type.minimum, type.maximum));
    // The variant holds an int when the column's maximum fits one and a qint64 otherwise. nullOf
    // picks its type by the same limit, so values and nulls of one column agree; change both
    // together.
    if (type.maximum <= std::numeric_limits<int>::max()) return CheckedValue{static_cast<int>(number), {}};
    return CheckedValue{number, {}};
}

CheckedValue checkNumber(const ColumnType& type, const QVariant& value, const QString& caption) {
    if (isStringLike(value)) {
        const QString text = value.toString().trimmed();
        // Must come before parseAmount, which also gives no result for empty text; a cleared field
        // would otherwise be reported as a bad number.
        if (text.isEmpty()) return CheckedValue{nullOf(type), {}};
        // Typed text follows the Turkish reading, so "1.234" becomes 1234 here, while a variant
        // that is already a number skips the parser and is just converted.
        const std::optional<double> number = parseAmount(text);
        if (!number) return fail(notANumber(caption));
        return CheckedValue{*number, {}};
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return fail(notANumber(caption));
    return CheckedValue{number, {}};
}

CheckedValue checkDate(const ColumnType& type, const QVariant& value, const QString& caption) {
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate date = value.toDate();
        // A QDate variant can carry an invalid date without being a null variant, so this case
        // gets past checkValue and is turned into a null here.
        return date.isValid() ? CheckedValue{date, {}} : CheckedValue{nullOf(type), {}};
    }
    // A date column keeps the day alone; the time of day is dropped.
    if (value.metaType().id() == QMetaType::QDateTime) return CheckedValue{value.toDateTime().date(), {}};
    const QString text = value.toString().trimmed();
    // Blank text means null. parseDate would refuse it, so the test has to stand before the
    // parser, as it does in the time and timestamp checks.
    if (text.isEmpty()) return CheckedValue{nullOf(type), {}};
    const std::optional<QDate> date = parseDate(text);
    if (!date) return fail(badDate(caption, text));
    return CheckedValue{*date, {}};
}

CheckedValue checkTime(const ColumnType& type, const QVariant& value, const QString& caption) {
    if (value.metaType().id() == QMetaType::QTime) {
        const QTime time = value.toTime();
        return time.isValid() ? CheckedValue{time, {}} : CheckedValue{nullOf(type), {}};
    }
    if (value.metaType().id() == QMetaType::QDateTime) return CheckedValue{value.toDateTime().time(), {}};
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return CheckedValue{nullOf(type), {}};
    const std::optional<QTime> time = parseTime(text);
    if (!time) return fail(badTime(caption, text));
    return CheckedValue{*time, {}};
}

CheckedValue checkTimestamp(const ColumnType& type, const QVariant& value, const QString& caption) {
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        return at.isValid() ? CheckedValue{at, {}} : CheckedValue{nullOf(type), {}};
    }
    // A bare date becomes midnight of that day, the same result parseDateTime gives for typed text
    // without a time.
    if (value.metaType().id() == QMetaType::QDate) return CheckedValue{QDateTime(value.toDate(), QTime(0, 0)), {}};
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return CheckedValue{nullOf(type), {}};
    const std::optional<QDateTime> at = parseDateTime(text);
    if (!at) return fail(badTimestamp(caption, text));
    return CheckedValue{*at, {}};
}

// Characters 0x80-0x9F of Windows-1254 that are not the Latin-1 control codes.
constexpr char16_t kHighTable[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153,
    0x0178, 0x011E, 0x0130, 0x015E, 0x011F, 0x0131, 0x015F,
};

// Takes one UTF-16 code unit. ASCII passes at once, most of Latin-1 passes by range, and the rest
// must be in kHighTable: "€" (0x20AC) and "ğ" (0x011F) are found there, while the control codes
// 0x80-0x9F are not.
bool inWindows1254(char16_t c) {
    if (c < 0x80) return true;
    // Latin-1 letters that Windows-1254 replaces by Ğ İ Ş ğ ı ş.
    if (c == 0xD0 || c == 0xDD || c == 0xDE || c == 0xF0 || c == 0xFD || c == 0xFE) return false;
    // The six letters refused above lie inside this range, so their test has to come first.
    if (c >= 0xA0 && c <= 0xFF) return true;
    for (char16_t known : kHighTable) {
        if (c == known) return true;
    }
    return false;
}

}  // namespace

// Spacing and letter case are evened out before comparing. QString::toUpper ignores the system
// locale, so "integer" becomes "INTEGER" under a Turkish locale too. Text that matches no branch
// leaves the kind at Other, for which checkValue passes values through unchecked.
ColumnType columnTypeFrom(const QString& typeText) {
    const QString type = typeText.simplified().toUpper();
    ColumnType result;
    // Anchored at the start only, so words after the closing bracket do not matter. The length is
    // the second group for CHAR as well as VARCHAR: "VARCHAR(25)" gives 25.
    static const QRegularExpression sized(QStringLiteral("^(VAR)?CHAR\\((\\d+)\\)"));
    if (const QRegularExpressionMatch match = sized.match(type); match.hasMatch()) {
        result.kind = ColumnKind::Text;
        result.length = match.captured(2).toInt();
    } else if (type == QLatin1String("SMALLINT")) {
        result.kind = ColumnKind::Integer;
        result.minimum = std::numeric_limits<qint16>::min();
        result.maximum = std::numeric_limits<qint16>::max();
    } else if (type == QLatin1String("INTEGER")) {
        result.kind = ColumnKind::Integer;
        result.minimum = std::numeric_limits<qint32>::min();
        result.maximum = std::numeric_limits<qint32>::max();
    } else if (type == QLatin1String("BIGINT")) {
        result.kind = ColumnKind::Integer;
        result.minimum = std::numeric_limits<qint64>::min();
        result.maximum = std::numeric_limits<qint64>::max();
    } else if (type == QLatin1String("DOUBLE PRECISION") || type == QLatin1String("FLOAT") ||
               type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL"))) {
        // NUMERIC and DECIMAL are matched by prefix, so "NUMERIC(15,2)" lands here; its precision
        // and scale are not kept, and values are handled as doubles.
        result.kind = ColumnKind::Number;
    } else if (type == QLatin1String("DATE")) {
        result.kind = ColumnKind::Date;
    } else if (type == QLatin1String("TIME")) {
        result.kind = ColumnKind::Time;
    } else if (type == QLatin1String("TIMESTAMP")) {
        result.kind = ColumnKind::Timestamp;
    } else if (type.startsWith(QLatin1String("BLOB SUB_TYPE 1")) || type.startsWith(QLatin1String("BLOB SUB_TYPE TEXT"))) {
        // Text blobs must be recognised before the general BLOB prefix below, which would make
        // them Binary. The length stays 0, as no limit applies.
        result.kind = ColumnKind::LongText;
    } else if (type.startsWith(QLatin1String("BLOB"))) {
        result.kind = ColumnKind::Binary;
    } else if (type == QLatin1String("BOOLEAN")) {
        result.kind = ColumnKind::Boolean;
    }
    return result;
}

QString invalidDateMessage(const QString& caption, const QString& typed) {
    const QString what = caption.isEmpty() ? QStringLiteral("Yazılan tarih geçersiz")
                                           : QStringLiteral("\"%1\" alanındaki tarih geçersiz").arg(caption);
    // The caption is already inside `what`, and this single arg call does not look for place
    // markers in the texts it inserts.
    return QStringLiteral("%1: \"%2\". Tarihi gg.aa.yyyy biçiminde yazınız (örnek: 31.01.2026).").arg(what, typed);
}

QString invalidTimeMessage(const QString& caption, const QString& typed) {
    const QString what = caption.isEmpty() ? QStringLiteral("Yazılan saat geçersiz")
                                           : QStringLiteral("\"%1\" alanındaki saat geçersiz").arg(caption);
    return QStringLiteral("%1: \"%2\". Saati ss:dd:sn biçiminde yazınız (örnek: 09:30:00).").arg(what, typed);
}

QVariant nullOf(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::Text:
        case ColumnKind::LongText: return QVariant(QMetaType(QMetaType::QString));
        // Follows the same limit as checkInteger: INTEGER and SMALLINT give an int null, BIGINT a
        // 64-bit one.
        case ColumnKind::Integer: return QVariant(QMetaType(type.maximum > std::numeric_limits<int>::max()
                                                                ? QMetaType::LongLong
                                                                : QMetaType::Int));
        case ColumnKind::Number: return QVariant(QMetaType(QMetaType::Double));
        case ColumnKind::Date: return QVariant(QMetaType(QMetaType::QDate));
        case ColumnKind::Time: return QVariant(QMetaType(QMetaType::QTime));
        case ColumnKind::Timestamp: return QVariant(QMetaType(QMetaType::QDateTime));
        case ColumnKind::Binary: return QVariant(QMetaType(QMetaType::QByteArray));
        case ColumnKind::Boolean: return QVariant(QMetaType(QMetaType::Bool));
        // Gives an untyped, invalid QVariant. The switch has no default, so a compiler that checks
        // enum switches can point out a kind added later.
        case ColumnKind::Other: break;
    }
    return QVariant();
}

CheckedValue checkValue(const ColumnType& type, const QVariant& value, const QString& caption) {
    // Nulls are answered before the dispatch, so the checks below never see one and need to handle
    // only blank text and invalid dates or times.
    if (isNullish(value)) return CheckedValue{nullOf(type), {}};
    switch (type.kind) {
        case ColumnKind::Text:
        case ColumnKind::LongText: return checkText(type, value, caption);
        case ColumnKind::Integer: return checkInteger(type, value, caption);
        case ColumnKind::Number: return checkNumber(type, value, caption);
        case ColumnKind::Date: return checkDate(type, value, caption);
        case ColumnKind::Time: return checkTime(type, value, caption);
        case ColumnKind::Timestamp: return checkTimestamp(type, value, caption);
        case ColumnKind::Binary: return CheckedValue{value.toByteArray(), {}};
        case ColumnKind::Boolean:
            if (isStringLike(value)) {
                const QString text = value.toString().trimmed();
                if (text.isEmpty()) return CheckedValue{nullOf(type), {}};
                // Text counts as true only when it reads "True" in any letter case; other text,
                // such as "False" or "1", becomes false without a message.
                return CheckedValue{text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0, {}};
            }
            return CheckedValue{value.toBool(), {}};
        case ColumnKind::Other: break;
    }
    return CheckedValue{value, {}};
}

bool fitsWindows1254(const QString& text, QString* bad) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Works on code units. Surrogates are not in the table, so a character outside the basic
        // plane is stopped at its first half. When the whole text fits, `bad` is left untouched.
        const QChar c = text.at(i);
        if (inWindows1254(c.unicode())) continue;
        if (bad) {
            // A character outside the basic plane is two code units; name it whole.
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            *bad = text.mid(i, pair ? 2 : 1);
        }
        return false;
    }
    return true;
}

}  // namespace veltran::ui
