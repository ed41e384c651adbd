// Expressions of report layouts.
//
// A text object holds a template: literal text with expressions in square
// brackets, "Sayfa : [Sayfa]", "[ADI] [SOYADI]"; "[[" stands for a literal
// "[". An expression is made of
//   - column names of the band's data set (ADI, "TAHAKKUK TARIHI" in double
//     quotes when the name has a blank), a column of another data set as
//     SET.COLUMN (kulup.UNVANI);
//   - the values of the print: Satır (line number in the data set), GrupSatır
//     (line number in the innermost group), Sayfa (page number), SayfaSayısı
//     (number of pages), Tarih (print date), Saat (print time), and the
//     values the program hands over by name. These names come before the
//     columns: a column called TARIH is written "TARIH" or SET.TARIH;
//   - numbers (12, 0.5), texts in single quotes ('Borç');
//   - + - * / (+ joins texts when one side is not a number), comparisons
//     = <> < > <= >=, ve / veya / değil (and / or / not), parentheses;
//   - functions: TOPLA/SUM, SAY/COUNT, EN_KUCUK/MIN, EN_BUYUK/MAX,
//     ORTALAMA/AVG over the rows of the band's scope (the group in a group
//     footer, the page in a page footer, the whole data set in the summary,
//     the rows so far in a detail band); EGER/IF(condition, then, else),
//     BICIM/FORMAT(value, 'pattern'), DEGISTIR/REPLACE(text, from, to),
//     KIRP/TRIM(text), BUYUK/UPPER(text), AYADI(date) (Turkish month name).
// Names of the print's values, functions and keywords are case-insensitive
// and may be written without Turkish letters (satir, sayfasayisi, eger).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

namespace veltran::reports {

enum class Aggregate { Sum, Count, Min, Max, Avg };

struct Expr {
    enum class Op {
        Literal, Name, Aggregate, Call,
        Neg, Not, Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge, And, Or,
    };
    Op op = Op::Literal;
    QVariant value;              // Literal
    QString dataset;             // Name: the data set when qualified (as written)
    QString name;                // Name: the column or value; Call: the folded function name
    bool quoted = false;         // Name: written in double quotes, always a column
    Aggregate aggregate = Aggregate::Sum;
    QList<std::shared_ptr<const Expr>> args;
};
using ExprPtr = std::shared_ptr<const Expr>;

// What an expression needs from the print that evaluates it.
class Scope {
public:
    virtual ~Scope() = default;
    // The value of a name (dataset empty when unqualified; `quoted` for a
    // name in double quotes). An unknown name gives an invalid QVariant.
    virtual QVariant value(const QString& dataset, const QString& name, bool quoted) const = 0;
    // An aggregate of `argument` (nullptr for SAY()) over the rows of the scope.
    virtual QVariant aggregate(Aggregate kind, const Expr* argument) const = 0;
};

// Parses one expression. Throws ReportError with a Turkish message.
ExprPtr parseExpression(const QString& text);

QVariant evaluate(const Expr& expr, const Scope& scope);

// The names an expression refers to, as (data set, name) pairs, for choosing
// the columns a query must deliver.
void collectNames(const Expr& expr, QList<QPair<QString, QString>>& names);

// A text with bracketed expressions.
struct Template {
    struct Part {
        QString literal;   // text before the expression (or the whole part when expr is null)
        ExprPtr expr;
    };
    QList<Part> parts;
    // The template is one expression and nothing else ("[TUTAR]"): its value can be kept as a number.
    bool isSingleExpression() const;
    bool isEmpty() const { return parts.isEmpty(); }
};

// Throws ReportError.
Template parseTemplate(const QString& text);
// The text with every expression replaced by its value, formatted with `format`.
QString renderTemplate(const Template& tpl, const Scope& scope, const QString& format = {});

}  // namespace veltran::reports
