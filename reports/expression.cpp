/*
 * Turns the text of a layout object into expression trees and computes their values for a print.
 * parseTemplate cuts out the bracketed parts and hands each to parseExpression, where tokenize
 * splits the text and Parser builds the tree by recursive descent. evaluate then walks the tree
 * and asks the Scope for names and aggregates, so a tree holds no data of the print and can be
 * evaluated again for another row. Syntax errors throw ReportError while parsing; a value that
 * cannot be computed becomes an invalid QVariant.
 */
#include "reports/expression.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>

#include "reports/error.h"
#include "reports/values.h"
#include "data/text.h"

namespace veltran::reports {

namespace {

// `text` is the content without its quotes, `number` is set for Number only, and `position` is the
// 0-based start in the source, kept for error messages.
struct Token {
    enum class Kind { End, Number, String, Name, QuotedName, Symbol };
    Kind kind = Kind::End;
    QString text;
    double number = 0;
    qsizetype position = 0;
};

// Never returns, which lets parsePrimary end in a call to it without a return value. Positions are
// 0-based inside and 1-based in the message. The last two texts go in through one arg() call, so
// that a "%1" inside the user's expression is not taken for a placeholder.
[[noreturn]] void fail(const QString& text, qsizetype position, const QString& what) {
    throw ReportError(QStringLiteral("İfade anlaşılamadı (%1. karakter): %2 — \"%3\"")
                          .arg(position + 1)
                          .arg(what, text));
}

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The list ends with an End token placed just past the text, so the parser can look at the current
// token without a bounds check. Keywords come out as plain names; the parser tells them apart by
// where they stand.
QList<Token> tokenize(const QString& text) {
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token token;
        token.position = i;
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.'))) ++j;
            bool ok = false;
            token.kind = Token::Kind::Number;
            token.text = text.mid(i, j - i);
            token.number = token.text.toDouble(&ok);
            if (!ok) fail(text, i, QStringLiteral("sayı yanlış yazılmış"));
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            token.kind = c == QLatin1Char('\'') ? Token::Kind::String : Token::Kind::QuotedName;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) fail(text, i, QStringLiteral("tırnak kapanmamış"));
                if (text.at(j) == c) {
                    // 'A''B' yields A'B: the pair adds one quote and the text goes on. A single
                    // quote ends it.
                    if (j + 1 < n && text.at(j + 1) == c) {  // doubled quote inside
                        token.text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                token.text += text.at(j++);
            }
            i = j + 1;
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < n && isNamePart(text.at(j))) ++j;
            token.kind = Token::Kind::Name;
            token.text = text.mid(i, j - i);
            i = j;
        } else {
            token.kind = Token::Kind::Symbol;
            // Two-character operators are tried first; otherwise "<=" would be read as "<"
            // followed by "=".
            const QString two = text.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                token.text = two;
                i += 2;
            } else if (QStringLiteral("+-*/(),.=<>").contains(c)) {
                token.text = c;
                ++i;
            } else {
                fail(text, i, QStringLiteral("beklenmeyen işaret '%1'").arg(c));
            }
        }
        tokens << token;
    }
    Token end;
    end.position = n;
    tokens << end;
    return tokens;
}

// The keys are in the folded form that foldKeyword returns, since parseCall looks them up that
// way. A Turkish and an English name share each kind.
const QHash<QString, Aggregate>& aggregates() {
    static const QHash<QString, Aggregate> map = {
        {QStringLiteral("topla"), Aggregate::Sum},      {QStringLiteral("sum"), Aggregate::Sum},
        {QStringLiteral("say"), Aggregate::Count},      {QStringLiteral("count"), Aggregate::Count},
        {QStringLiteral("en_kucuk"), Aggregate::Min},   {QStringLiteral("min"), Aggregate::Min},
        {QStringLiteral("en_buyuk"), Aggregate::Max},   {QStringLiteral("max"), Aggregate::Max},
        {QStringLiteral("ortalama"), Aggregate::Avg},   {QStringLiteral("avg"), Aggregate::Avg},
    };
    return map;
}

// Folded function name → canonical name and the number of arguments it takes.
struct FunctionInfo {
    // The name callFunction compares with, the same for both languages.
    QString canonical;
    int minArgs;
    int maxArgs;
};

// A new function needs its names here and a branch in callFunction; with the entry alone it
// parses, but evaluates to an invalid QVariant.
const QHash<QString, FunctionInfo>& functions() {
    static const QHash<QString, FunctionInfo> map = {
        {QStringLiteral("eger"), {QStringLiteral("if"), 2, 3}},
        {QStringLiteral("if"), {QStringLiteral("if"), 2, 3}},
        {QStringLiteral("bicim"), {QStringLiteral("format"), 2, 2}},
        {QStringLiteral("format"), {QStringLiteral("format"), 2, 2}},
        {QStringLiteral("degistir"), {QStringLiteral("replace"), 3, 3}},
        {QStringLiteral("replace"), {QStringLiteral("replace"), 3, 3}},
        {QStringLiteral("kirp"), {QStringLiteral("trim"), 1, 1}},
        {QStringLiteral("trim"), {QStringLiteral("trim"), 1, 1}},
        {QStringLiteral("buyuk"), {QStringLiteral("upper"), 1, 1}},
        {QStringLiteral("upper"), {QStringLiteral("upper"), 1, 1}},
        {QStringLiteral("ayadi"), {QStringLiteral("monthname"), 1, 1}},
        {QStringLiteral("monthname"), {QStringLiteral("monthname"), 1, 1}},
    };
    return map;
}

// One method for each level of precedence, from the loosest: or, and, not, comparison, + and -, *
// and /, unary minus, primary. Each calls the next tighter level for its operands, so the nesting
// of the calls gives the tree its shape.
class Parser {
public:
    explicit Parser(const QString& text) : text_(text), tokens_(tokenize(text)) {}

    ExprPtr parse() {
        ExprPtr expr = parseOr();
        // Whatever the grammar could not use is an error, so "1 2" fails at the second number
        // instead of yielding 1.
        if (peek().kind != Token::Kind::End) fail(text_, peek().position, QStringLiteral("fazla ifade"));
        return expr;
    }

private:
    const Token& peek() const { return tokens_.at(pos_); }
    // Must not be followed by another read once it has taken End. parsePrimary and the member name
    // after a point are the places that can take it, and both then fail.
    Token take() { return tokens_.at(pos_++); }
    bool symbol(const char* s) const {
        return peek().kind == Token::Kind::Symbol && peek().text == QLatin1String(s);
    }
    // The arguments are folded spellings. A name in double quotes is another kind of token and
    // does not match, so a column called "ve" can be written in quotes.
    bool keyword(const char* a, const char* b) const {
        if (peek().kind != Token::Kind::Name) return false;
        const QString folded = foldKeyword(peek().text);
        return folded == QLatin1String(a) || folded == QLatin1String(b);
    }
    void expect(const char* s) {
        if (!symbol(s)) fail(text_, peek().position, QStringLiteral("'%1' bekleniyor").arg(QLatin1String(s)));
        ++pos_;
    }

    static ExprPtr binary(Expr::Op op, ExprPtr left, ExprPtr right) {
        auto node = std::make_shared<Expr>();
        node->op = op;
        node->args = {std::move(left), std::move(right)};
        return node;
    }

    ExprPtr parseOr() {
        ExprPtr left = parseAnd();
        // The loops here and in the levels below wrap the tree built so far as the left side, so
        // operators group from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
        while (keyword("veya", "or")) {
            ++pos_;
            left = binary(Expr::Op::Or, left, parseAnd());
        }
        return left;
    }
    ExprPtr parseAnd() {
        ExprPtr left = parseNot();
        while (keyword("ve", "and")) {
            ++pos_;
            left = binary(Expr::Op::And, left, parseNot());
        }
        return left;
    }
    ExprPtr parseNot() {
        // Binds looser than a comparison: "not A = B" negates the whole comparison. The call to
        // itself accepts repeated negation.
        if (keyword("degil", "not")) {
            ++pos_;
            auto node = std::make_shared<Expr>();
            node->op = Expr::Op::Not;
            node->args = {parseNot()};
            return node;
        }
        return parseComparison();
    }
    ExprPtr parseComparison() {
        ExprPtr left = parseAdd();
        static const QHash<QString, Expr::Op> ops = {
            {QStringLiteral("="), Expr::Op::Eq},  {QStringLiteral("<>"), Expr::Op::Ne},
            {QStringLiteral("<"), Expr::Op::Lt},  {QStringLiteral("<="), Expr::Op::Le},
            {QStringLiteral(">"), Expr::Op::Gt},  {QStringLiteral(">="), Expr::Op::Ge}};
        // An `if` and not a loop, so comparisons do not chain: in "1 < 2 < 3" the second "<" is
        // left over and the caller reports it.
        if (peek().kind == Token::Kind::Symbol && ops.contains(peek().text)) {
            const Expr::Op op = ops.value(take().text);
            return binary(op, left, parseAdd());
        }
        return left;
    }
    ExprPtr parseAdd() {
        ExprPtr left = parseMul();
        while (symbol("+") || symbol("-")) {
            const Expr::Op op = take().text == QLatin1String("+") ? Expr::Op::Add : Expr::Op::Sub;
            left = binary(op, left, parseMul());
        }
        return left;
    }
    ExprPtr parseMul() {
        ExprPtr left = parseUnary();
        while (symbol("*") || symbol("/")) {
            const Expr::Op op = take().text == QLatin1String("*") ? Expr::Op::Mul : Expr::Op::Div;
            left = binary(op, left, parseUnary());
        }
        return left;
    }
    // Binds tighter than * and /, so -2 * 3 is (-2) * 3. After an operator it is accepted too, as
    // in 2 * -3.
    ExprPtr parseUnary() {
        if (symbol("-")) {
            ++pos_;
            auto node = std::make_shared<Expr>();
            node->op = Expr::Op::Neg;
            node->args = {parseUnary()};
            return node;
        }
        return parsePrimary();
    }
    ExprPtr parsePrimary() {
        const Token token = take();
        auto node = std::make_shared<Expr>();
        switch (token.kind) {
        case Token::Kind::Number:
            node->op = Expr::Op::Literal;
            // Written without a point, a number is kept as an integer, so that arithmetic with it
            // can stay whole: 12 is whole, 12.0 is a double. From 1e15 on it stays a double.
            if (!token.text.contains(QLatin1Char('.')) && std::fabs(token.number) < 1e15)
                node->value = static_cast<qlonglong>(token.number);
            else
                node->value = token.number;
            return node;
        case Token::Kind::String:
            node->op = Expr::Op::Literal;
            node->value = token.text;
            return node;
        case Token::Kind::QuotedName:
            node->op = Expr::Op::Name;
            node->name = token.text;
            node->quoted = true;
            return node;
        case Token::Kind::Name:
            // Only an unquoted name can be a function; in double quotes it is always a column.
            if (symbol("(")) return parseCall(token);
            node->op = Expr::Op::Name;
            node->name = token.text;
            if (symbol(".")) {
                ++pos_;
                const Token member = take();
                if (member.kind != Token::Kind::Name && member.kind != Token::Kind::QuotedName)
                    fail(text_, member.position, QStringLiteral("noktadan sonra alan adı bekleniyor"));
                // What was read first turns out to be the data set, and the name after the point
                // replaces it as the column.
                node->dataset = token.text;
                node->name = member.text;
            }
            return node;
        case Token::Kind::Symbol:
            if (token.text == QLatin1String("(")) {
                // Starts again at the loosest level. No node is made for the parentheses; the
                // shape of the tree is enough.
                ExprPtr inner = parseOr();
                expect(")");
                return inner;
            }
            break;
        case Token::Kind::End:
            fail(text_, token.position, QStringLiteral("ifade eksik"));
        }
        fail(text_, token.position, QStringLiteral("beklenmeyen '%1'").arg(token.text));
    }
    ExprPtr parseCall(const Token& nameToken) {
        expect("(");
        QList<ExprPtr> args;
        if (!symbol(")")) {
            args << parseOr();
            while (symbol(",")) {
                ++pos_;
                args << parseOr();
            }
        }
        expect(")");
        const QString folded = foldKeyword(nameToken.text);
        auto node = std::make_shared<Expr>();
        node->args = args;
        // Aggregates are looked up first and get their own kind of node, because the Scope
        // computes them over many rows while other functions work on the values of their
        // arguments.
        if (aggregates().contains(folded)) {
            node->op = Expr::Op::Aggregate;
            node->aggregate = aggregates().value(folded);
            const bool countOnly = node->aggregate == Aggregate::Count;
            // Count may stand without an argument, SAY(), to be passed on as nullptr; the others
            // need exactly one.
            if (args.size() > 1 || (!countOnly && args.size() != 1))
                fail(text_, nameToken.position,
                     QStringLiteral("%1 bir değer alır").arg(nameToken.text));
            return node;
        }
        const auto info = functions().constFind(folded);
        if (info == functions().constEnd())
            fail(text_, nameToken.position, QStringLiteral("bilinmeyen işlev %1").arg(nameToken.text));
        if (args.size() < info->minArgs || args.size() > info->maxArgs)
            fail(text_, nameToken.position, QStringLiteral("%1 için değer sayısı yanlış").arg(nameToken.text));
        node->op = Expr::Op::Call;
        node->name = info->canonical;
        return node;
    }

    QString text_;
    QList<Token> tokens_;
    qsizetype pos_ = 0;
};

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Long:
    case QMetaType::ULong: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Decided by type and not by value: a double of 3.0 is not whole.
bool isWhole(const QVariant& v) {
    return isNumeric(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// A number for arithmetic: null counts as 0, so that a missing amount does not empty a sum.
std::optional<double> arithmetic(const QVariant& v) {
    if (isNull(v)) return 0.0;
    return toNumber(v);
}

// Arithmetic runs in double; this gives whole results back as integers. Below 1e15 a double holds
// an integer exactly; larger results stay double.
QVariant numberResult(double value, bool whole) {
    if (whole && std::fabs(value) < 1e15) return static_cast<qlonglong>(std::llround(value));
    return value;
}

// Only the sign of the result counts. Numbers are compared when at least one side has a numeric
// type and both can be converted; otherwise two dates or two times are compared as such, and the
// rest by displayed text.
int compare(const QVariant& a, const QVariant& b) {
    if (isNumeric(a) || isNumeric(b)) {
        const std::optional<double> x = toNumber(a);
        const std::optional<double> y = toNumber(b);
        if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime) {
        const QTime x = a.toTime();
        const QTime y = b.toTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A null is taken as an empty text, so it equals ''. The text comparison is case-sensitive.
    const QString x = isNull(a) ? QString() : displayValue(a);
    const QString y = isNull(b) ? QString() : displayValue(b);
    return x.compare(y);
}

QVariant callFunction(const Expr& expr, const Scope& scope) {
    const QString& name = expr.name;
    // Handled before the arguments are evaluated, so that only the chosen branch is computed.
    // Without an else part a false condition gives an empty text, not a null.
    if (name == QLatin1String("if")) {
        if (isTrue(evaluate(*expr.args.at(0), scope))) return evaluate(*expr.args.at(1), scope);
        return expr.args.size() > 2 ? evaluate(*expr.args.at(2), scope) : QVariant(QString());
    }
    QVariantList args;
    for (const ExprPtr& arg : expr.args) args << evaluate(*arg, scope);
    if (name == QLatin1String("format")) return displayValue(args.at(0), displayValue(args.at(1)));
    if (name == QLatin1String("replace"))
        return displayValue(args.at(0)).replace(displayValue(args.at(1)), displayValue(args.at(2)));
    if (name == QLatin1String("trim")) return displayValue(args.at(0)).trimmed();
    if (name == QLatin1String("upper")) return turkishUpper(displayValue(args.at(0)));
    if (name == QLatin1String("monthname")) {
        const QVariant& v = args.at(0);
        if (v.typeId() == QMetaType::QDate) return monthName(v.toDate().month());
        if (v.typeId() == QMetaType::QDateTime) return monthName(v.toDateTime().date().month());
        // A month number works as well as a date; a fraction is cut off, so 3.7 counts as 3.
        if (const std::optional<double> n = toNumber(v)) return monthName(static_cast<int>(*n));
        return QString();
    }
    return {};
}

}  // namespace

ExprPtr parseExpression(const QString& text) {
    return Parser(text).parse();
}

// The first switch handles the nodes that need their own way of evaluating; the binary operators
// fall through to the code below, which computes both sides first.
QVariant evaluate(const Expr& expr, const Scope& scope) {
    switch (expr.op) {
    case Expr::Op::Literal:
        return expr.value;
    case Expr::Op::Name:
        return scope.value(expr.dataset, expr.name, expr.quoted);
    case Expr::Op::Aggregate:
        // The argument is handed over as a tree, not as a value, so that the Scope can evaluate it
        // for its rows.
        return scope.aggregate(expr.aggregate, expr.args.isEmpty() ? nullptr : expr.args.first().get());
    case Expr::Op::Call:
        return callFunction(expr, scope);
    case Expr::Op::Neg: {
        const QVariant v = evaluate(*expr.args.at(0), scope);
        const std::optional<double> n = arithmetic(v);
        return n ? numberResult(-*n, isWhole(v)) : QVariant();
    }
    case Expr::Op::Not:
        return !isTrue(evaluate(*expr.args.at(0), scope));
    case Expr::Op::And:
        // The right side is evaluated only when the left one is true, and for Or only when it is
        // false. The result is a bool, not one of the operands.
        return isTrue(evaluate(*expr.args.at(0), scope)) && isTrue(evaluate(*expr.args.at(1), scope));
    case Expr::Op::Or:
        return isTrue(evaluate(*expr.args.at(0), scope)) || isTrue(evaluate(*expr.args.at(1), scope));
    default:
        break;
    }
    const QVariant a = evaluate(*expr.args.at(0), scope);
    const QVariant b = evaluate(*expr.args.at(1), scope);
    switch (expr.op) {
    case Expr::Op::Eq: return compare(a, b) == 0;
    case Expr::Op::Ne: return compare(a, b) != 0;
    case Expr::Op::Lt: return compare(a, b) < 0;
    case Expr::Op::Le: return compare(a, b) <= 0;
    case Expr::Op::Gt: return compare(a, b) > 0;
    case Expr::Op::Ge: return compare(a, b) >= 0;
    default: break;
    }
    // A null fits either kind, since arithmetic() takes it as 0: null + 5 is the integer 5, and
    // null + null is 0.
    const bool whole = (isWhole(a) || isNull(a)) && (isWhole(b) || isNull(b));
    const bool numbers = (isNumeric(a) || isNull(a)) && (isNumeric(b) || isNull(b));
    // One side that is neither numeric nor null makes + a join, even when its text looks like a
    // number: '3' + 4 joins the texts and does not give 7. The other operators try to convert such
    // a text.
    if (expr.op == Expr::Op::Add && !numbers) return displayValue(a) + displayValue(b);
    const std::optional<double> x = arithmetic(a);
    const std::optional<double> y = arithmetic(b);
    if (!x || !y) return {};
    switch (expr.op) {
    case Expr::Op::Add: return numberResult(*x + *y, whole);
    case Expr::Op::Sub: return numberResult(*x - *y, whole);
    case Expr::Op::Mul: return numberResult(*x * *y, whole);
    // A quotient is a double even when it comes out even: 6 / 2 is 3.0. A divisor of zero, or a
    // null counted as zero, gives an invalid QVariant.
    case Expr::Op::Div: return *y == 0 ? QVariant() : QVariant(*x / *y);
    default: return {};
    }
}

// Walks into the arguments of functions and aggregates too. Duplicates stay in the list, and so do
// names of print values such as Sayfa, because the tree alone does not tell them from columns.
void collectNames(const Expr& expr, QList<QPair<QString, QString>>& names) {
    if (expr.op == Expr::Op::Name) names << qMakePair(expr.dataset, expr.name);
    for (const ExprPtr& arg : expr.args) collectNames(*arg, names);
}

// Any character outside the brackets, even a blank, or a second expression makes this false.
bool Template::isSingleExpression() const {
    return parts.size() == 1 && parts.first().expr && parts.first().literal.isEmpty();
}

// Each part pairs an expression with the literal text before it: "Sayfa : [Sayfa]" gives one part
// with the literal "Sayfa : ". Outside an expression a "]" is ordinary text, so "[[ADI]]" comes
// out as [ADI]].
Template parseTemplate(const QString& text) {
    Template tpl;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
                literal += c;
                i += 2;
                continue;
            }
            // The expression ends at the matching "]" outside quotes.
            qsizetype j = i + 1;
            // Inside quotes brackets are not counted, so [DEGISTIR(A, ']', '')] ends at the last
            // one. A doubled quote closes and reopens at once, which leaves the state right.
            QChar quote;
            int depth = 0;
            for (; j < text.size(); ++j) {
                const QChar d = text.at(j);
                if (!quote.isNull()) {
                    if (d == quote) quote = QChar();
                } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                    quote = d;
                } else if (d == QLatin1Char('[')) {
                    ++depth;
                } else if (d == QLatin1Char(']')) {
                    if (depth == 0) break;
                    --depth;
                }
            }
            if (j >= text.size())
                throw ReportError(QStringLiteral("Köşeli parantez kapanmamış: \"%1\"").arg(text));
            // Positions in a syntax error count from the start of this expression, not of the
            // whole template.
            tpl.parts << Template::Part{literal, parseExpression(text.mid(i + 1, j - i - 1))};
            literal.clear();
            i = j + 1;
            continue;
        }
        literal += c;
        ++i;
    }
    // Text after the last expression becomes a part without one. An empty text leaves the template
    // with no parts.
    if (!literal.isEmpty()) tpl.parts << Template::Part{literal, nullptr};
    return tpl;
}

// The one format applies to each expression of the template; literal text is copied as it is.
QString renderTemplate(const Template& tpl, const Scope& scope, const QString& format) {
    QString out;
    for (const Template::Part& part : tpl.parts) {
        out += part.literal;
        if (part.expr) out += displayValue(evaluate(*part.expr, scope), format);
    }
    return out;
}

}  // namespace veltran::reports
