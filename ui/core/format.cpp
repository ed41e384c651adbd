/*
 * Writes amounts, numbers, dates and times as Turkish text and reads typed text back. For an
 * amount the pattern is split into sections, parseSection takes one apart, and formatMagnitude
 * lays out the digits that fixedDigits has rounded; the callers add sign and literal text.
 * formatNumber fills a Section by hand and shares those last steps. The parsers return nullopt for
 * text they cannot read, and the formatters return an empty string for non-finite numbers and
 * invalid dates or times. Calls share no changing state and can come in any order.
 */
#include "ui/core/format.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace veltran::ui {

namespace {

// Output uses these two marks whichever way the pattern spells its own, so "#,##0.00" and
// "#.##0,00" print alike.
constexpr QChar kThousands = QLatin1Char('.');
constexpr QChar kDecimal = QLatin1Char(',');

// One section of a pattern, taken apart.
struct Section {
    QString prefix;
    QString suffix;
    // The number of "0" before the decimal mark; shorter integers are padded to it, so 7 with
    // "000" gives "007".
    int minIntegerDigits = 0;
    // The position of the last "0" among the decimals: "0.0#" requires one decimal and allows two.
    int requiredDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasNumber = true;  // false for a section of literal text only
};

// Any of these can begin the number, but only "0" and "#" can end it. In "0." the dot therefore
// belongs to the suffix.
bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

bool isDigitPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Literal text with quoted parts ('TL' or "TL") unquoted.
QString unquote(const QString& text) {
    QString out;
    QChar quote;
    for (QChar c : text) {
        // A quote is closed only by the mark that opened it, so "d'or" in double quotes keeps its
        // apostrophe.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits on ";" outside quotes.
QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        // The quote marks stay in the section, because parseSection needs them to tell literal
        // text from placeholders.
        current += c;
    }
    // Added even when empty, so the list has at least one entry and formatAmount can read the
    // first without a test.
    sections << current;
    return sections;
}

// Finds the number first, then reads its digits and marks. "#,##0.00 'TL'" gives the number
// "#,##0.00" and the suffix " TL", with grouping, one integer digit and two required decimals.
Section parseSection(const QString& text) {
    Section section;
    // The number spans from the first placeholder outside quotes to the last digit placeholder.
    qsizetype first = -1;
    qsizetype last = -1;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (isPlaceholder(c) && first < 0) first = i;
        if (isDigitPlaceholder(c)) last = i;
    }
    // Without a digit placeholder the section is plain text, such as "-" for zero. All of it goes
    // into the prefix, and formatMagnitude then adds nothing.
    if (first < 0 || last < 0) {
        section.hasNumber = false;
        section.prefix = unquote(text);
        return section;
    }
    section.prefix = unquote(text.left(first));
    section.suffix = unquote(text.mid(last + 1));
    QString number = text.mid(first, last - first + 1);

    // "#.###,##" is the Turkish spelling of "#,###.##".
    const qsizetype firstDot = number.indexOf(QLatin1Char('.'));
    const qsizetype lastComma = number.lastIndexOf(QLatin1Char(','));
    QChar decimalMark = QLatin1Char('.');
    QChar groupMark = QLatin1Char(',');
    // The marks swap roles only when a dot stands before the last comma. A dot on its own stays
    // the decimal mark, so "#.###" means up to three decimals, not grouping.
    if (firstDot >= 0 && lastComma > firstDot) std::swap(decimalMark, groupMark);

    section.grouping = number.contains(groupMark);
    const qsizetype point = number.indexOf(decimalMark);
    const QString integerPart = point < 0 ? number : number.left(point);
    const QString fractionPart = point < 0 ? QString() : number.mid(point + 1);
    section.minIntegerDigits = static_cast<int>(integerPart.count(QLatin1Char('0')));
    for (qsizetype i = 0; i < fractionPart.size(); ++i) {
        const QChar c = fractionPart.at(i);
        if (!isDigitPlaceholder(c)) continue;
        ++section.maxDecimals;
        // Takes the position rather than a count, so a "0" also makes the "#" before it required:
        // "0.#0" always shows two decimals.
        if (c == QLatin1Char('0')) section.requiredDecimals = section.maxDecimals;
    }
    return section;
}

// The digits of |value| rounded to `decimals` decimals, as "1234.50" with a
// "." before the decimals. Halves round away from zero; a tiny relative nudge
// keeps amounts like 1.005, stored as 1.00499999..., from rounding down.
QString fixedDigits(double value, int decimals) {
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * std::pow(10.0, decimals);
    // Near this size a double has no room left for a half, so adding 0.5 would be unreliable. The
    // limit also keeps the cast to qint64 below in range.
    if (!std::isfinite(scaled) || scaled >= 9.0e15) return QString::number(magnitude, 'f', decimals);
    // For 1.005 and two decimals the scaled value is about 100.49999999999999. The nudge of about
    // 1e-13 lifts the sum with 0.5 just over 101, and the result is "1.01".
    const double nudge = scaled < 1e13 ? scaled * 1e-15 : 0.0;
    const double rounded = std::floor(scaled + 0.5 + nudge);
    QString digits = QString::number(static_cast<qint64>(rounded));
    if (decimals == 0) return digits;
    // Small values need zeros so that one digit stands before the point: 0.05 with two decimals is
    // "5", becomes "005" and then "0.05".
    if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return digits;
}

// Judges the same digits that get printed, so the choice of sign cannot disagree with the text:
// -0.004 with two decimals counts as zero and gets no minus.
bool roundsToZero(double value, int decimals) {
    const QString digits = fixedDigits(value, decimals);
    for (QChar c : digits) {
        if (c != QLatin1Char('0') && c != QLatin1Char('.')) return false;
    }
    return true;
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes wherever a multiple of three digits remains: "1234567" gets one before the 2
        // and one before the 5. The input must be digits alone, without sign or decimals.
        if (i > 0 && (n - i) % 3 == 0) out += kThousands;
        out += digits.at(i);
    }
    return out;
}

// |value| formatted with one section, without any sign.
QString formatMagnitude(double value, const Section& section) {
    if (!section.hasNumber) return QString();
    const QString fixed = fixedDigits(value, section.maxDecimals);
    // fixedDigits writes no point when there are no decimals, hence the test for a missing one.
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString integer = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    while (fraction.size() > section.requiredDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    // One digit is kept even if the pattern asks for none, so 0.5 with "#.00" is "0,50".
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')) && integer.size() > section.minIntegerDigits)
        integer.remove(0, 1);
    if (integer.size() < section.minIntegerDigits)
        integer = QString(section.minIntegerDigits - integer.size(), QLatin1Char('0')) + integer;
    // Grouping comes after the padding so that added zeros are grouped too: 5 with "0,000" gives
    // "0.005".
    if (section.grouping) integer = groupThousands(integer);
    QString out = integer;
    // The comma appears only if decimals are left after trimming: 1234.5 with "0.##" is "1234,5"
    // and 1234 is "1234".
    if (!fraction.isEmpty()) out += kDecimal + fraction;
    return out;
}

std::optional<int> number(const QString& digits) {
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// "1.234.567" with `mark` between groups of three → "1234567"; empty when the grouping is wrong.
std::optional<QString> ungroup(const QString& text, QChar mark) {
    const QStringList groups = text.split(mark);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups.at(i);
        if (!allDigits(group)) return std::nullopt;
        // The first group may have one to three digits and the others need exactly three, so
        // "1.234" passes while "1234.567" and "1.23.456" fail. Empty groups have already failed
        // the digit test.
        if (i == 0 ? group.size() > 3 : group.size() != 3) return std::nullopt;
    }
    return groups.join(QString());
}

}  // namespace

// The sections are positive, negative and zero, in that order. With "#,##0.00;(#,##0.00);-" the
// value 1234.5 gives "1.234,50", -1234.5 gives "(1.234,50)" and 0 gives "-".
QString formatAmount(double value, const QString& pattern) {
    if (!std::isfinite(value)) return QString();
    const QStringList texts = splitSections(pattern);
    const Section positive = parseSection(texts.at(0));
    // Zero is decided after rounding to the decimals of the first section and before the sign is
    // looked at, so a tiny negative amount is shown as zero.
    if (roundsToZero(value, positive.maxDecimals)) {
        // A missing or empty zero section falls back to the positive one.
        const Section zero = texts.size() > 2 && !texts.at(2).isEmpty() ? parseSection(texts.at(2)) : positive;
        return zero.prefix + formatMagnitude(0.0, zero) + zero.suffix;
    }
    if (value < 0) {
        if (texts.size() > 1 && !texts.at(1).isEmpty()) {
            const Section negative = parseSection(texts.at(1));
            // No minus is added here; a negative section has to show the sign through its own
            // literal text, such as brackets.
            return negative.prefix + formatMagnitude(value, negative) + negative.suffix;
        }
        return QLatin1Char('-') + positive.prefix + formatMagnitude(value, positive) + positive.suffix;
    }
    return positive.prefix + formatMagnitude(value, positive) + positive.suffix;
}

QString formatNumber(double value, int decimals, bool grouping) {
    if (!std::isfinite(value)) return QString();
    Section section;
    section.minIntegerDigits = 1;
    // Required and maximum decimals are equal, so trailing zeros stay: 1234.5 with two decimals
    // and grouping is "1.234,50". A negative count is taken as 0.
    section.requiredDecimals = std::max(decimals, 0);
    section.maxDecimals = section.requiredDecimals;
    section.grouping = grouping;
    const QString text = formatMagnitude(value, section);
    return value < 0 && !roundsToZero(value, section.maxDecimals) ? QLatin1Char('-') + text : text;
}

// Strips currency, spaces and sign, decides which mark is the decimal one, checks the grouping,
// and converts a plain "1234.56" at the end.
std::optional<double> parseAmount(const QString& text) {
    QString s = text.trimmed();
    if (s.endsWith(QLatin1String("TL"), Qt::CaseInsensitive)) s.chop(2);
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0x00A0));
    bool negative = false;
    // Removes a single sign; a second one is left in the text and fails the digit test further
    // down.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    if (s.isEmpty()) return std::nullopt;

    const qsizetype lastDot = s.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
    QString integer = s;
    QString fraction;
    std::optional<QChar> groupMark;
    if (lastDot >= 0 && lastComma >= 0) {
        // With both marks present the later one is the decimal mark, so "1.234,56" and "1,234.56"
        // both give 1234.56. It may occur only once.
        const qsizetype point = std::max(lastDot, lastComma);
        const QChar decimalMark = s.at(point);
        groupMark = decimalMark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        if (s.count(decimalMark) != 1) return std::nullopt;
        integer = s.left(point);
        fraction = s.mid(point + 1);
        if (fraction.isEmpty()) return std::nullopt;
    } else if (lastComma >= 0) {
        if (s.count(QLatin1Char(',')) != 1) return std::nullopt;
        integer = s.left(lastComma);
        fraction = s.mid(lastComma + 1);
        if (fraction.isEmpty()) return std::nullopt;
    } else if (lastDot >= 0) {
        // One "." before exactly three digits groups thousands, as Turkish text does.
        if (s.count(QLatin1Char('.')) > 1 || s.size() - lastDot - 1 == 3) {
            // `integer` still holds the whole text, and ungroup checks it below: "1.234" becomes
            // 1234 and "1.23.456" is refused. A single dot before another number of digits is a
            // decimal mark, so "1.5" is 1.5.
            groupMark = QLatin1Char('.');
        } else {
            integer = s.left(lastDot);
            fraction = s.mid(lastDot + 1);
            if (fraction.isEmpty()) return std::nullopt;
        }
    }
    if (groupMark && integer.contains(*groupMark)) {
        const std::optional<QString> plain = ungroup(integer, *groupMark);
        if (!plain) return std::nullopt;
        integer = *plain;
    }
    if (integer.isEmpty() && fraction.isEmpty()) return std::nullopt;
    if (!integer.isEmpty() && !allDigits(integer)) return std::nullopt;
    if (!fraction.isEmpty() && !allDigits(fraction)) return std::nullopt;

    bool ok = false;
    const QString plain = (integer.isEmpty() ? QStringLiteral("0") : integer) +
                          (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatTime(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString formatDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return QString();
    return formatDate(dateTime.date()) + QLatin1Char(' ') + formatTime(dateTime.time());
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    // The same day without dots, such as "31012026". Both patterns capture day, month and year in
    // the same order, so the code below serves either.
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString s = text.trimmed();
    QRegularExpressionMatch match = dotted.match(s);
    if (!match.hasMatch()) match = compact.match(s);
    if (!match.hasMatch()) return std::nullopt;
    const auto day = number(match.captured(1));
    const auto month = number(match.captured(2));
    const auto year = number(match.captured(3));
    if (!day || !month || !year || *year < 1) return std::nullopt;
    // Refuses days the calendar lacks, such as 31.02.2026; the patterns check only the number of
    // digits.
    if (!QDate::isValid(*year, *month, *day)) return std::nullopt;
    return QDate(*year, *month, *day);
}

std::optional<QTime> parseTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const auto hour = number(match.captured(1));
    const auto minute = number(match.captured(2));
    // Seconds are optional, so "9:30" is 09:30:00. The missing group is captured as empty text,
    // which number() would refuse.
    const auto second = match.captured(3).isEmpty() ? std::optional<int>(0) : number(match.captured(3));
    if (!hour || !minute || !second || !QTime::isValid(*hour, *minute, *second)) return std::nullopt;
    return QTime(*hour, *minute, *second);
}

std::optional<QDateTime> parseDateTime(const QString& text) {
    // Runs of white space count as one separator. Empty text still yields one empty part, which
    // parseDate then refuses.
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.isEmpty() || parts.size() > 2) return std::nullopt;
    const std::optional<QDate> date = parseDate(parts.at(0));
    if (!date) return std::nullopt;
    // Midnight stands in when only a date was typed.
    QTime time(0, 0);
    if (parts.size() == 2) {
        const std::optional<QTime> typed = parseTime(parts.at(1));
        if (!typed) return std::nullopt;
        time = *typed;
    }
    return QDateTime(*date, time);
}

}  // namespace veltran::ui
