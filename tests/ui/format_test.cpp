/*
 * Checks the conversions between values and the Turkish text shown on screens, with a dot between
 * thousands and a comma before decimals. The Format tests cover amounts, numbers, dates and times,
 * mostly as tables whose loops print the failing input. The ColumnValue tests go one step further:
 * a typed value passes through columnTypeFrom and checkValue, which accept and convert it for the
 * declared SQL type or refuse it with a Turkish message. No database is opened.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/core/columnvalue.h"
#include "ui/core/format.h"

using namespace veltran::ui;

namespace {

struct AmountCase {
    double value;
    const char* pattern;
    const char* expected;
};

struct ParseCase {
    const char* text;
    // nullopt means the text is refused, which differs from a parsed zero: "0" gives 0, "" gives
    // no value.
    std::optional<double> expected;
};

}  // namespace

TEST(Format, AmountPatterns) {
    // Semicolons split a pattern into positive, negative and zero sections; without a third
    // section, zero uses the first. The output separators are Turkish whichever way the pattern
    // writes them: "#.###,##" and "#,###.##" both turn 1234.5 into 1.234,5. A # place drops a
    // missing digit, a 0 place pads it (7 with "000" gives 007), and quoted text is copied.
    // Rounding comes before grouping, so 999.995 carries over to 1.000,00.
    const AmountCase cases[] = {
        {1234.5, ",0.00 ;-,0.00 ", "1.234,50 "},
        {-1234.5, ",0.00 ;-,0.00 ", "-1.234,50 "},
        {0, ",0.00 ;-,0.00 ", "0,00 "},
        {-0.004, ",0.00 ;-,0.00 ", "0,00 "},  // rounds to zero: no minus
        {999.995, ",0.00 ;-,0.00 ", "1.000,00 "},
        {1.005, ",0.00 ;-,0.00 ", "1,01 "},  // stored as 1.00499999...
        {0.5, ",0.00 ;-,0.00 ", "0,50 "},
        {1234567.891, ",0.00 TL;-,0.00 TL", "1.234.567,89 TL"},
        {-5, ",0.00 TL;-,0.00 TL", "-5,00 TL"},
        {123, ",0.00 TL;-,0.00 TL", "123,00 TL"},
        {1234.5, "#.###,##", "1.234,5"},
        {1234, "#.###,##", "1.234"},
        {1234.567, "#.###,##", "1.234,57"},
        {-1234.5, "#.###,##", "-1.234,5"},
        {0, "#.###,##", "0"},
        {1234.5, "#,###.##", "1.234,5"},
        {1000000, "#,###.##", "1.000.000"},
        {12, ",0.00", "12,00"},
        {12, "0.00 'TL'", "12,00 TL"},
        {1234, "0", "1234"},
        {7, "000", "007"},
        {-3, "0.00;(0.00);'sıfır'", "(3,00)"},
        {0, "0.00;(0.00);'sıfır'", "sıfır"},
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(formatAmount(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
    }
}

TEST(Format, PlainNumbers) {
    EXPECT_EQ(formatNumber(1234.5, 2), "1.234,50");
    // The half goes up here; rounding halves to the even digit would give 1.234.
    EXPECT_EQ(formatNumber(1234.5, 0), "1.235");
    EXPECT_EQ(formatNumber(-1234.5, 1), "-1.234,5");
    EXPECT_EQ(formatNumber(-0.4, 0), "0");
    // The third argument switches the thousands separator off.
    EXPECT_EQ(formatNumber(1234.5, 2, false), "1234,50");
    EXPECT_EQ(formatNumber(1e12, 2), "1.000.000.000.000,00");
    EXPECT_EQ(formatNumber(std::nan(""), 2), "");
}

TEST(Format, ParseAmount) {
    // A single dot is read by the digits after it: "1.234" is 1234 because three follow, while
    // "1.5" and "1234.56" are decimals. With both separators present the last one starts the
    // decimals, so "1,234.56" is 1234.56. Groups must have three digits, which refuses "1.23.4"
    // and "1.2345,6". A trailing TL is dropped, but TL without a number is refused.
    const ParseCase cases[] = {
        {"1.234,56", 1234.56},  {"1234,56", 1234.56},    {"1234.56", 1234.56},  {"-1.234,56", -1234.56},
        {"1.234", 1234},        {"1.234.567", 1234567},  {"1,234.56", 1234.56}, {"12", 12},
        {" 12,5 TL", 12.5},     {",5", 0.5},             {"+3", 3},             {"1.5", 1.5},
        {"0", 0},               {"", std::nullopt},      {"abc", std::nullopt}, {"12,3,4", std::nullopt},
        {"1.23.4", std::nullopt}, {"12a", std::nullopt}, {"1.2345,6", std::nullopt}, {"-", std::nullopt},
        {"12,", std::nullopt},  {"1,2.3,4", std::nullopt}, {"TL", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const std::optional<double> parsed = parseAmount(QString::fromUtf8(c.text));
        // ASSERT leaves the test here on a mismatch, so the next line does not dereference an
        // empty expected value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.text;
    }
}

TEST(Format, DatesAreStrict) {
    struct Case {
        const char* text;
        QDate expected;  // null: refused
    };
    // With dots, day and month may have one digit but the year needs four. Eight bare digits are
    // read as day, month and year: 31012026 is 31.01.2026. The calendar decides the rest, so 29.02
    // passes in 2024 and fails in 2026.
    const Case cases[] = {
        {"31.01.2026", QDate(2026, 1, 31)}, {"1.2.2026", QDate(2026, 2, 1)},   {" 05.03.2026 ", QDate(2026, 3, 5)},
        {"29.02.2024", QDate(2024, 2, 29)}, {"31012026", QDate(2026, 1, 31)},  {"29.02.2026", QDate()},
        {"31.02.2026", QDate()},            {"00.13.2026", QDate()},           {"00.01.2026", QDate()},
        {"15.13.2026", QDate()},            {"31.04.2026", QDate()},           {"2026-01-31", QDate()},
        {"31.01.26", QDate()},              {"", QDate()},                     {"31.01.0000", QDate()},
        {"aa.bb.cccc", QDate()},            {"31/01/2026", QDate()},
    };
    for (const Case& c : cases) {
        const std::optional<QDate> parsed = parseDate(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.isValid()) << c.text;
        if (parsed) EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    EXPECT_EQ(formatDate(QDate(2026, 1, 5)), "05.01.2026");
    EXPECT_EQ(formatDate(QDate()), "");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2026, 1, 5), QTime(8, 3, 9))), "05.01.2026 08:03:09");
    EXPECT_EQ(parseDateTime("05.01.2026 08:03:09"), QDateTime(QDate(2026, 1, 5), QTime(8, 3, 9)));
    // A date without a time means midnight.
    EXPECT_EQ(parseDateTime("05.01.2026"), QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    // An impossible time refuses the whole text instead of falling back to midnight.
    EXPECT_FALSE(parseDateTime("05.01.2026 25:00:00"));
}

TEST(Format, TimesAreStrict) {
    struct Case {
        const char* text;
        QTime expected;  // null: refused
    };
    // Seconds may be left out and the hour may have one digit, but "12:5:00" shows that minutes
    // need two. 24:00:00 is not taken as midnight. QTime(0, 0) is a valid time and QTime() is not,
    // so the accepted midnight differs from a refusal.
    const Case cases[] = {
        {"09:00:00", QTime(9, 0)}, {"9:05", QTime(9, 5)},   {"23:59:59", QTime(23, 59, 59)}, {"00:00:00", QTime(0, 0)},
        {"25:00:00", QTime()},     {"24:00:00", QTime()},   {"12:60:00", QTime()},          {"12:00:60", QTime()},
        {"ab:cd", QTime()},        {"", QTime()},           {"12:5:00", QTime()},           {"12.30.00", QTime()},
    };
    for (const Case& c : cases) {
        const std::optional<QTime> parsed = parseTime(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.isValid()) << c.text;
        if (parsed) EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    EXPECT_EQ(formatTime(QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(formatTime(QTime()), "");
}

TEST(ColumnValue, TypedValuesAreCheckedAndConverted) {
    struct Case {
        const char* type;
        QVariant typed;
        QVariant expected;     // when accepted
        const char* message;   // part of the message when refused, else nullptr
    };
    // One character over the limit of the VARCHAR(60) cases.
    const QString longText(61, QLatin1Char('x'));
    // Whole-number columns check the range of their width: 5321234567 is above 2147483647 and
    // 40000 above 32767. A double is accepted for INTEGER when it has no fraction (12.0 but not
    // 12.5). Empty text stays an empty string in a VARCHAR, unlike the types of the next test. The
    // emoji takes two UTF-16 units, yet the message must quote it whole. Text for a BLOB has no
    // length limit at 5000 characters.
    const Case cases[] = {
        {"VARCHAR(60)", QString("Ayşe"), QString("Ayşe"), nullptr},
        {"VARCHAR(60)", longText, {}, "en fazla 60 karakter yazılabilir; yazılan 61"},
        {"VARCHAR(60)", QString(""), QString(""), nullptr},
        {"VARCHAR(10)", QString::fromUtf8("gülüş ☺"), {}, "saklayamadığı bir karakter var: \"☺\""},
        {"VARCHAR(10)", QString::fromUtf8("x\xF0\x9F\x98\x80"), {}, "karakter var: \"\xF0\x9F\x98\x80\""},
        {"INTEGER", QString(" 5551234 "), 5551234, nullptr},
        {"INTEGER", QString("-12"), -12, nullptr},
        {"INTEGER", QString("555-12-34"), {}, "yalnızca rakamlardan oluşan bir tam sayı"},
        {"INTEGER", QString("abc"), {}, "yalnızca rakamlardan oluşan bir tam sayı"},
        {"INTEGER", QString("5321234567"), {}, "-2147483648 ile 2147483647 arasında"},
        {"INTEGER", 12.0, 12, nullptr},
        {"INTEGER", 12.5, {}, "tam sayı"},
        {"SMALLINT", QString("40000"), {}, "-32768 ile 32767 arasında"},
        {"DOUBLE PRECISION", QString("1.234,5"), 1234.5, nullptr},
        {"FLOAT", QString("12.5"), 12.5, nullptr},
        {"DOUBLE PRECISION", QString("on iki"), {}, "bir sayı yazılmalıdır"},
        {"DATE", QString("31.01.2026"), QDate(2026, 1, 31), nullptr},
        {"DATE", QString("31.02.2026"), {}, "tarih geçersiz: \"31.02.2026\""},
        {"DATE", QDate(2026, 2, 1), QDate(2026, 2, 1), nullptr},
        {"TIME", QString("09:30"), QTime(9, 30), nullptr},
        {"TIME", QString("25:00:00"), {}, "saat geçersiz: \"25:00:00\""},
        {"TIMESTAMP", QString("01.02.2026 10:00:00"), QDateTime(QDate(2026, 2, 1), QTime(10, 0)), nullptr},
        {"BLOB", QByteArray("\x00\x01", 2), QByteArray("\x00\x01", 2), nullptr},
        {"BLOB SUB_TYPE 1", QString(5000, QLatin1Char('a')), QString(5000, QLatin1Char('a')), nullptr},
    };
    for (const Case& c : cases) {
        const CheckedValue checked = checkValue(columnTypeFrom(c.type), c.typed, QStringLiteral("Alan"));
        if (c.message) {
            EXPECT_FALSE(checked.ok()) << c.type << " " << c.typed.toString().toStdString();
            // The message opens with the caption given to checkValue, which tells the operator
            // which field to correct.
            EXPECT_TRUE(checked.message.startsWith("\"Alan\" alan")) << checked.message.toStdString();
            EXPECT_TRUE(checked.message.contains(QString::fromUtf8(c.message))) << checked.message.toStdString();
        } else {
            EXPECT_TRUE(checked.ok()) << c.type << ": " << checked.message.toStdString();
            EXPECT_EQ(checked.value, c.expected) << c.type << " " << c.typed.toString().toStdString();
        }
    }
}

TEST(ColumnValue, EmptyEntriesAreTypedNulls) {
    // Two spaces count as an empty entry for these types.
    for (const char* type : {"INTEGER", "DOUBLE PRECISION", "DATE", "TIME", "TIMESTAMP"}) {
        const CheckedValue checked = checkValue(columnTypeFrom(type), QString("  "), QStringLiteral("Alan"));
        EXPECT_TRUE(checked.ok()) << type;
        EXPECT_TRUE(checked.value.isNull()) << type;
        EXPECT_TRUE(checked.value.isValid()) << type;  // a typed null binds as NULL of that type
    }
}

TEST(ColumnValue, Windows1254HasTheTurkishLettersAndNotTheirLatin1Neighbours) {
    // Windows-1254 is Latin-1 with six letters replaced: Ğ İ Ş ğ ı ş stand where Ð Ý Þ ð ý þ were.
    // A test for codes below 256 would therefore accept the wrong six. The euro sign, ellipsis and
    // dash are in the code page too, while Ω is not.
    EXPECT_TRUE(fitsWindows1254(QString::fromUtf8("ĞÜŞİÖÇğüşıöç €…—")));
    for (const char* letter : {"Ð", "Ý", "Þ", "ð", "ý", "þ", "Ω"}) {
        EXPECT_FALSE(fitsWindows1254(QString::fromUtf8(letter))) << letter;
    }
}
