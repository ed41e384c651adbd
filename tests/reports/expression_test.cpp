// Layout expressions and text templates.
#include <gtest/gtest.h>

#include <QDate>

#include "reports/error.h"
#include "reports/expression.h"
#include "reports/values.h"

using namespace veltran::reports;

namespace {

// A scope with a few names; aggregates count their calls.
class FakeScope final : public Scope {
public:
    // Builds one key from all three arguments: a dataset goes in front with a dot, and a quoted
    // name gets a quote mark at its end. "TAHAKKUK TARIHI" is therefore found only if the parser
    // reports it as quoted. An unknown name gives an invalid QVariant.
    QVariant value(const QString& dataset, const QString& name, bool quoted) const override {
        const QString key = (dataset.isEmpty() ? QString() : dataset + ".") + name + (quoted ? "\"" : "");
        static const QVariantMap values = {
            {"ADI", "Çiğdem"},     {"SOYADI", "Yılmaz"},           {"TUTAR", 1234.5},
            {"ADET", 3},           {"BOS", QVariant()},             {"TARIH", QDate(2026, 2, 4)},
            {"kulup.UNVANI", "Mavi Spor"}, {"TAHAKKUK TARIHI\"", QDate(2026, 1, 31)},
            {"NOT1", "12 34"},     {"ISLEMTUR", "Borç"},
        };
        return values.value(key);
    }
    // Fixed answers that show which call arrived: a count gives 7 without an argument and 2 with
    // one, a sum gives 99.5 without evaluating its argument, and the other kinds give no value.
    QVariant aggregate(Aggregate kind, const Expr* argument) const override {
        if (kind == Aggregate::Count) return argument ? 2 : 7;
        return kind == Aggregate::Sum ? QVariant(99.5) : QVariant();
    }
};

QString render(const QString& text, const QString& format = {}) {
    return renderTemplate(parseTemplate(text), FakeScope(), format);
}

TEST(Expressions, TemplatesGiveTheTextsOfTheirValues) {
    struct Case {
        const char* tpl;
        const char* format;
        const char* expected;
    };
    // Some results worth knowing: 1234.5 + 0.1 in format "0" rounds to 1235. In ",0.00 ;-,0.00 "
    // the part after the semicolon serves negative amounts, and the blank at the end is printed. A
    // doubled opening bracket stands for a plain one, and a division by zero prints nothing.
    const Case cases[] = {
        {"[ADI] [SOYADI]", "", "Çiğdem Yılmaz"},
        {"Sayı: [ADET + 2]", "", "Sayı: 5"},
        {"[TUTAR]", "", "1234,5"},
        {"[TUTAR]", "#.###,##", "1.234,5"},
        {"[TUTAR]", ",0.00 TL", "1.234,50 TL"},
        {"[TUTAR]", ",0.00", "1.234,50"},
        {"[TUTAR]", ",0.00 ;-,0.00 ", "1.234,50 "},
        {"[TUTAR + 0.1]", "0", "1235"},
        {"[TUTAR * 2]", ",0.00", "2.469,00"},
        {"[-TUTAR]", ",0.00 ;-,0.00 ", "-1.234,50 "},
        {"[TARIH]", "", "04.02.2026"},
        {"[TARIH]", "dd.mm.yyyy", "04.02.2026"},
        {"[TARIH]", "mm/yyyy", "02/2026"},
        {"[kulup.UNVANI]", "", "Mavi Spor"},
        {"[\"TAHAKKUK TARIHI\"]", "", "31.01.2026"},
        {"[BOS]-", "", "-"},
        {"[TUTAR + BOS]", "", "1234,5"},                     // a missing amount counts as zero
        {"[ADI + ' ' + SOYADI]", "", "Çiğdem Yılmaz"},       // + joins texts
        {"[EGER(TUTAR > 1000, 'büyük', 'küçük')]", "", "büyük"},
        {"[IF(ADET = 3 ve ADI = 'Çiğdem', 'evet')]", "", "evet"},
        {"[EĞER(değil (ADET < 3) veya BOS, 'a', 'b')]", "", "a"},
        {"[DEGISTIR(NOT1, ' ', '')].jpg", "", "1234.jpg"},
        {"[BICIM(TUTAR, ',0.00 TL')]", "", "1.234,50 TL"},
        {"[BÜYÜK('istanbul')]", "", "İSTANBUL"},
        {"[KIRP('  a  ')]", "", "a"},
        {"[AYADI(TARIH)] Ayı", "", "Şubat Ayı"},
        {"[TOPLA(EGER(ISLEMTUR = 'Borç', TUTAR, 0))]", "", "99,5"},
        {"[SAY()] Adet İşlem", "", "7 Adet İşlem"},
        {"[[not]", "", "[not]"},
        {"[10 / 4]", "", "2,5"},
        {"[1 / 0]", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render(QString::fromUtf8(c.tpl), QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.tpl;
    }
}

TEST(Expressions, MistakesAreNamedInTurkish) {
    // Unclosed brackets and quotes, an operator without its right side, wrong argument counts, an
    // unknown function, a malformed number, a stray semicolon and a dataset without a field name.
    const char* const bad[] = {"[ADI", "[ADI +]", "[TOPLA()]", "[BILINMEZ(1)]", "[EGER(1)]", "['açık]", "[3.4.5]",
                               "[ADI ; SOYADI]", "[kulup.]"};
    for (const char* text : bad) {
        try {
            // The mistake has to surface while parsing, before any scope or data exists. An
            // exception other than ReportError isn't caught here and fails the test.
            parseTemplate(QString::fromUtf8(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const ReportError& error) {
            EXPECT_FALSE(error.message().isEmpty());
        }
    }
}

TEST(Expressions, NamesAreCollectedForTheQuery) {
    QList<QPair<QString, QString>> names;
    collectNames(*parseExpression("TOPLA(TUTAR) + kulup.FAIZORANI + \"TAHAKKUK TARIHI\""), names);
    // Names come in the order they are read, including those inside an aggregate's argument. A
    // name without a dataset has an empty first part, and quote marks are not part of the name.
    EXPECT_EQ(names, (QList<QPair<QString, QString>>{{"", "TUTAR"}, {"kulup", "FAIZORANI"}, {"", "TAHAKKUK TARIHI"}}));
}

TEST(Values, DisplayWithoutFormat) {
    EXPECT_EQ(displayValue(QVariant(1500.0)), "1500");
    EXPECT_EQ(displayValue(QVariant(12)), "12");
    // Without a format a fraction is rounded to two decimals, with the half going up: 0.125
    // becomes 0,13.
    EXPECT_EQ(displayValue(QVariant(0.125)), "0,13");
    EXPECT_EQ(displayValue(QVariant(QTime(7, 5, 0))), "07:05:00");
    // A text that reads as a number with a decimal comma is formatted like a number; any other
    // text passes through unchanged, whatever the format.
    EXPECT_EQ(displayValue(QVariant("1500,5"), ",0.00 TL"), "1.500,50 TL");
    EXPECT_EQ(displayValue(QVariant("metin"), ",0.00"), "metin");
    EXPECT_EQ(foldKeyword("SAYFA-BAŞLIĞI"), "sayfa-basligi");
    EXPECT_EQ(foldKeyword("Satır"), "satir");
}

}  // namespace
