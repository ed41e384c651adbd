// Reading layout files.
#include "reports/layoutformat.h"

#include <QHash>
#include <QStringList>
#include <functional>

#include "reports/error.h"
#include "reports/expression.h"
#include "reports/layoutformat_p.h"
#include "reports/values.h"

namespace veltran::reports {

namespace format {

// Shared by both directions: bandTypeName looks up a type to write it, and bandType compares
// folded spellings to read it. Each value of Band::Type has one row here. A new type needs its own
// row, or it would be written as an empty word and refused by the reader.
const QList<BandName>& bandNames() {
    static const QList<BandName> names = {
        {Band::Type::PageHeader, "sayfa-başlığı"},   {Band::Type::PageFooter, "sayfa-altlığı"},
        {Band::Type::Title, "rapor-başlığı"},        {Band::Type::ColumnHeader, "sütun-başlığı"},
        {Band::Type::GroupHeader, "grup-başlığı"},   {Band::Type::GroupFooter, "grup-altlığı"},
        {Band::Type::DetailHeader, "detay-başlığı"}, {Band::Type::Detail, "detay"},
        {Band::Type::SubDetail, "alt-detay"},        {Band::Type::DetailFooter, "detay-altlığı"},
        {Band::Type::Summary, "özet"},
    };
    return names;
}

QString bandTypeName(Band::Type type) {
    for (const BandName& name : bandNames()) {
        if (name.type == type) return QString::fromUtf8(name.written);
    }
    return {};
}

// The reader goes from name to measures, and pageLine in the writer goes from measures back to the
// name. Turning the sheet is a separate flag, so a landscape A4 still matches the row 210 x 297.
const QList<PaperName>& paperNames() {
    static const QList<PaperName> names = {
        {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"A6", 105, 148}, {"Letter", 215.9, 279.4},
    };
    return names;
}

// Formats with two fixed decimals and then strips the tail, so digits finer than a hundredth are
// rounded away: 12.5 becomes "12.50" and then "12.5".
QString number(double value) {
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // The fixed decimals guarantee a dot, which stops the loop above before it reaches the whole
    // part: 10 goes through "10.00" and "10." to "10" and keeps its own zero.
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // A small negative value such as -0.001 is rounded to "-0.00" and stripped to "-0"; it is
    // written as a plain zero.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

}  // namespace format

namespace {

// One word of a line: a bare word, key=value, or a quoted text.
struct Word {
    QString key;     // folded; empty for a bare word or a text
    QString value;   // the value, the bare word, or the text
    bool quoted = false;
};

// Carries a mistake without its position. The helpers below throw it while parseLayout works on a
// line; parseLayout knows the line number and turns it into a ReportError, so this type does not
// leave the file.
class LineError {
public:
    explicit LineError(QString text) : message(std::move(text)) {}
    QString message;
};

// Reads from `i` a quoted text ("" stands for one quote) or, when it starts
// with "[", up to the matching "]"; otherwise up to the next blank.
QString readValue(const QString& line, qsizetype& i, bool& quoted) {
    // On entry `i` stands on the first character of the value. On return it stands just after the
    // last one, closing quote or bracket included, so splitWords can go on from there.
    quoted = false;
    QString out;
    if (i < line.size() && line.at(i) == QLatin1Char('"')) {
        quoted = true;
        ++i;
        for (;;) {
            if (i >= line.size()) throw LineError(QStringLiteral("tırnak kapanmamış"));
            const QChar c = line.at(i);
            if (c == QLatin1Char('"')) {
                // A doubled quote adds one quote and reading goes on, while a single one ends the
                // text: "5"" boru" yields 5" boru.
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    out += c;
                    i += 2;
                    continue;
                }
                ++i;
                return out;
            }
            out += c;
            ++i;
        }
    }
    if (i < line.size() && line.at(i) == QLatin1Char('[')) {
        int depth = 0;
        // The quote character that is open inside the brackets, or null outside a quoted part.
        // Brackets within quotes are not counted, so [A = ']'] ends at its last bracket and not at
        // the quoted one.
        QChar quote;
        for (; i < line.size(); ++i) {
            const QChar c = line.at(i);
            out += c;
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                // Nested brackets stay part of one value: for [A + [B]] the depth goes 1, 2, 1, 0,
                // and reading stops at the 0.
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                // The break skips the loop's own increment, so the closing bracket has to be
                // stepped over here.
                ++i;
                break;
            }
        }
        // The first "[" has raised the depth to 1, so a line that ends too early leaves it above
        // zero. A quote left open inside the brackets ends here too, because it hides the closing
        // bracket.
        if (depth != 0) throw LineError(QStringLiteral("köşeli parantez kapanmamış"));
        quoted = true;  // a bracketed expression counts as a text when it stands alone
        return out;
    }
    while (i < line.size() && !line.at(i).isSpace()) out += line.at(i++);
    // A key with nothing after the "=" gets an empty string here; whether that is allowed is up to
    // the code that applies the word.
    return out;
}

// Cuts a trimmed line into words: konum=1,2,30,5 kalın "Ad: [ADI]" gives a pair, a bare word and a
// text. Each pass consumes at least one character, which is what ends the loop.
QList<Word> splitWords(const QString& line) {
    QList<Word> words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        Word word;
        if (line.at(i) == QLatin1Char('"') || line.at(i) == QLatin1Char('[')) {
            word.value = readValue(line, i, word.quoted);
            word.quoted = true;
            words << word;
            continue;
        }
        // The head stops at the first "=", so a later one belongs to the value: ad=a=b gives the
        // key "ad" and the value "a=b".
        qsizetype j = i;
        while (j < line.size() && !line.at(j).isSpace() && line.at(j) != QLatin1Char('=')) ++j;
        const QString head = line.mid(i, j - i);
        if (j < line.size() && line.at(j) == QLatin1Char('=')) {
            word.key = foldKeyword(head);
            i = j + 1;
            // Not stored in the word: `quoted` stays false for a pair, even when its value was in
            // quotes. The callers recognise a pair by its key.
            bool quoted = false;
            word.value = readValue(line, i, quoted);
        } else {
            word.value = head;
            i = j;
        }
        words << word;
    }
    return words;
}

// Also reads point sizes and line widths, so the limits of 0 and 2000 hold for them as well. Zero
// passes; a caller that can't accept it has to check for itself, as applyPage does for the sheet.
double toMillimetres(const QString& text, const char* what) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < 0 || value > 2000)
        throw LineError(QStringLiteral("%1 için sayı bekleniyor (ondalık ayracı nokta): \"%2\"")
                            .arg(QString::fromUtf8(what), text));
    return value;
}

// Needs exactly `count` parts. Empty parts are kept by the split, so "10,,5,5" has the right count
// but fails on its second number. A decimal comma shows up as one part too many: "1,5,2,30,5" has
// five where four are expected.
QList<double> toNumbers(const QString& text, qsizetype count, const char* what) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        throw LineError(QStringLiteral("%1 için %2 sayı bekleniyor: \"%3\"")
                            .arg(QString::fromUtf8(what)).arg(count).arg(text));
    QList<double> numbers;
    for (const QString& part : parts) numbers << toMillimetres(part, what);
    return numbers;
}

QColor toColor(const QString& text) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("siyah"), QStringLiteral("black")},  {QStringLiteral("beyaz"), QStringLiteral("white")},
        {QStringLiteral("gri"), QStringLiteral("gray")},     {QStringLiteral("acik-gri"), QStringLiteral("lightgray")},
        {QStringLiteral("kirmizi"), QStringLiteral("red")},  {QStringLiteral("mavi"), QStringLiteral("blue")},
        {QStringLiteral("yesil"), QStringLiteral("green")},  {QStringLiteral("sari"), QStringLiteral("yellow")},
        {QStringLiteral("lacivert"), QStringLiteral("navy")},
    };
    const QString folded = foldKeyword(text);
    // A word missing from the table is handed to Qt as it was written, so "#ff0000" and Qt's own
    // colour names work too. The table is keyed by the folded form, which lets "açık-gri" find
    // "acik-gri".
    QColor color = QColor::fromString(names.value(folded, text));
    if (!color.isValid()) throw LineError(QStringLiteral("renk anlaşılamadı: \"%1\"").arg(text));
    return color;
}

// Returns the expression without its outer brackets: "[TUTAR > 0]" and "TUTAR > 0" both give TUTAR
// > 0. The writer puts the brackets back. Empty brackets give an empty string, which is not parsed
// and means that no expression is set.
QString expressionOf(const QString& text) {
    QString inner = text.trimmed();
    if (inner.startsWith(QLatin1Char('[')) && inner.endsWith(QLatin1Char(']')))
        inner = inner.mid(1, inner.size() - 2).trimmed();
    if (!inner.isEmpty()) parseExpression(inner);  // reports a mistake on this line
    return inner;
}

// Parses only to find mistakes while the line is still known; the result is dropped and the text
// is kept as written, brackets included.
QString checkedTemplate(const QString& text) {
    parseTemplate(text);
    return text;
}

// Shared by pages and objects. False means that the word is not about fonts and leaves the font
// untouched, so the caller goes on to its own words. Flags can only be switched on; there is no
// word that clears one.
bool applyFont(FontSpec& font, const Word& word) {
    const QString& key = word.key;
    if (key.isEmpty()) {
        const QString flag = foldKeyword(word.value);
        if (flag == QLatin1String("kalin")) font.bold = true;
        else if (flag == QLatin1String("italik")) font.italic = true;
        else if (flag == QLatin1String("alti-cizili")) font.underline = true;
        else return false;
        return true;
    }
    if (key == QLatin1String("yazi")) font.family = word.value;
    else if (key == QLatin1String("punto")) font.size = toMillimetres(word.value, "punto");
    else return false;
    return true;
}

// Changes only what the word names, so settings that are not mentioned keep the defaults of
// PageSetup.
void applyPage(PageSetup& page, const Word& word) {
    if (applyFont(page.font, word)) return;
    const QString value = foldKeyword(word.value);
    if (word.key == QLatin1String("boyut")) {
        for (const format::PaperName& paper : format::paperNames()) {
            if (foldKeyword(QLatin1String(paper.name)) == value) {
                page.size = {paper.width, paper.height};
                return;
            }
        }
        // Works on the folded value, so "100X150" is split like "100x150". The first number is the
        // width and the second the height.
        const QStringList parts = value.split(QLatin1Char('x'));
        if (parts.size() != 2)
            throw LineError(QStringLiteral("sayfa boyutu A4, A5, A3, A6, Letter ya da GENİŞLİKxYÜKSEKLİK olmalı: \"%1\"")
                                .arg(word.value));
        page.size = {toMillimetres(parts.at(0), "boyut"), toMillimetres(parts.at(1), "boyut")};
        // toMillimetres lets zero through, but a sheet needs a real width and height.
        if (page.size.width() <= 0 || page.size.height() <= 0) throw LineError(QStringLiteral("sayfa boyutu sıfır olamaz"));
    } else if (word.key == QLatin1String("yon")) {
        // Sets just the flag and leaves the size alone, because sheetSize does the swap: boyut=A4
        // yön=yatay gives a sheet 297 wide and 210 high, whichever of the two words comes first.
        if (value == QLatin1String("yatay")) page.landscape = true;
        else if (value == QLatin1String("dikey")) page.landscape = false;
        else throw LineError(QStringLiteral("yön \"dikey\" ya da \"yatay\" olmalı: \"%1\"").arg(word.value));
    } else if (word.key == QLatin1String("kenar")) {
        // One number stands for all four sides: kenar=10 is the same as kenar=10,10,10,10. Four
        // numbers go left, top, right, bottom; two or three are refused.
        const QList<double> m = word.value.contains(QLatin1Char(','))
                                    ? toNumbers(word.value, 4, "kenar")
                                    : QList<double>(4, toMillimetres(word.value, "kenar"));
        page.marginLeft = m.at(0);
        page.marginTop = m.at(1);
        page.marginRight = m.at(2);
        page.marginBottom = m.at(3);
    } else if (word.key == QLatin1String("kopya")) {
        bool ok = false;
        const int copies = word.value.toInt(&ok);
        // The lower limit matters to pageSize, which divides the sheet height by this number: A4
        // with kopya=2 gives pages 148.5 high.
        if (!ok || copies < 1 || copies > 10) throw LineError(QStringLiteral("kopya 1 ile 10 arasında olmalı"));
        page.copies = copies;
    } else if (word.key == QLatin1String("kopya-duzeni")) {
        if (value == QLatin1String("tekrar")) page.copyMode = CopyMode::Repeat;
        else if (value == QLatin1String("sira")) page.copyMode = CopyMode::Sequence;
        else throw LineError(QStringLiteral("kopya-düzeni \"tekrar\" ya da \"sıra\" olmalı"));
    } else {
        throw LineError(QStringLiteral("sayfada bilinmeyen özellik \"%1\"").arg(word.key.isEmpty() ? word.value : word.key));
    }
}

void applyBand(Band& band, const Word& word) {
    const QString& key = word.key;
    // A text in quotes or brackets has an empty key too, but it is no flag; it matches no key
    // below and ends as an unknown property.
    if (key.isEmpty() && !word.quoted) {
        const QString flag = foldKeyword(word.value);
        if (flag == QLatin1String("yeni-sayfa")) band.newPage = true;
        else if (flag == QLatin1String("tekrarla")) band.repeat = true;
        else if (flag == QLatin1String("uzar")) band.stretch = true;
        else throw LineError(QStringLiteral("bantta bilinmeyen sözcük \"%1\"").arg(word.value));
    } else if (key == QLatin1String("yukseklik")) {
        band.height = toMillimetres(word.value, "yükseklik");
    } else if (key == QLatin1String("veri")) {
        band.data = word.value;
    } else if (key == QLatin1String("ad")) {
        band.name = word.value;
    } else if (key == QLatin1String("kosul")) {
        band.condition = expressionOf(word.value);
    } else if (key == QLatin1String("grup")) {
        band.group = word.value;
    } else if (key == QLatin1String("gorunur")) {
        band.visible = expressionOf(word.value);
    } else {
        throw LineError(QStringLiteral("bantta bilinmeyen özellik \"%1\"").arg(key.isEmpty() ? word.value : key));
    }
}

// Joins the sides bit by bit: "alt+üst" is 8 | 2 = 10. "yok" adds no bit but is still a valid
// word, while an empty part, as in "sol+", is refused.
unsigned toFrame(const QString& text) {
    unsigned frame = FrameNone;
    for (const QString& part : foldKeyword(text).split(QLatin1Char('+'))) {
        if (part == QLatin1String("tam") || part == QLatin1String("evet")) frame |= FrameAll;
        else if (part == QLatin1String("sol")) frame |= FrameLeft;
        else if (part == QLatin1String("ust")) frame |= FrameTop;
        else if (part == QLatin1String("sag")) frame |= FrameRight;
        else if (part == QLatin1String("alt")) frame |= FrameBottom;
        else if (part == QLatin1String("yok")) frame |= FrameNone;
        else throw LineError(QStringLiteral("çerçeve tam, sol, üst, sağ, alt ya da yok olmalı (birleşik: alt+üst)"));
    }
    return frame;
}

// Relies on item.kind being set already, since some words are valid for one kind only. Words are
// applied from left to right, so a repeated key keeps its last value.
void applyItem(Item& item, const Word& word) {
    if (applyFont(item.font, word)) return;
    const QString& key = word.key;
    // The folded form is for comparing with fixed words. Names, texts, formats and expressions are
    // taken from word.value, because folding would change what the editor wrote.
    const QString value = foldKeyword(word.value);
    if (key.isEmpty()) {
        // Only a text object takes a text that stands alone. A lone [ADI] counts as one as well,
        // since splitWords marks bracketed words as quoted.
        if (word.quoted && item.kind == Item::Kind::Text) item.text = checkedTemplate(word.value);
        else if (!word.quoted && value == QLatin1String("kaydir")) item.wrap = true;
        else throw LineError(QStringLiteral("bilinmeyen sözcük \"%1\"").arg(word.value));
    } else if (key == QLatin1String("konum")) {
        // The order is x, y, width, height: konum=10,2,50,6 reaches from 10 to 60 across and from
        // 2 to 8 down.
        const QList<double> r = toNumbers(word.value, 4, "konum");
        item.rect = QRectF(r.at(0), r.at(1), r.at(2), r.at(3));
    } else if (key == QLatin1String("ad")) {
        item.name = word.value;
    } else if (key == QLatin1String("metin")) {
        item.text = checkedTemplate(word.value);
    } else if (key == QLatin1String("hiza")) {
        static const QHash<QString, HAlign> map = {{QStringLiteral("sol"), HAlign::Left},
                                                   {QStringLiteral("orta"), HAlign::Center},
                                                   {QStringLiteral("sag"), HAlign::Right},
                                                   {QStringLiteral("iki-yana"), HAlign::Justify}};
        // Checked before the lookup, because value() would answer an unknown word with a default
        // HAlign, which is Left, and the mistake would go unnoticed.
        if (!map.contains(value)) throw LineError(QStringLiteral("hiza sol, orta, sağ ya da iki-yana olmalı"));
        item.hAlign = map.value(value);
    } else if (key == QLatin1String("dikey")) {
        static const QHash<QString, VAlign> map = {{QStringLiteral("ust"), VAlign::Top},
                                                   {QStringLiteral("orta"), VAlign::Middle},
                                                   {QStringLiteral("alt"), VAlign::Bottom}};
        if (!map.contains(value)) throw LineError(QStringLiteral("dikey üst, orta ya da alt olmalı"));
        item.vAlign = map.value(value);
    } else if (key == QLatin1String("renk")) {
        item.color = toColor(word.value);
    } else if (key == QLatin1String("zemin")) {
        item.fill = toColor(word.value);
    } else if (key == QLatin1String("cerceve")) {
        item.frame = toFrame(word.value);
    } else if (key == QLatin1String("kalinlik")) {
        item.lineWidth = toMillimetres(word.value, "kalınlık");
    } else if (key == QLatin1String("bicim")) {
        item.format = word.value;
    } else if (key == QLatin1String("gorunur")) {
        item.visible = expressionOf(word.value);
    } else if (key == QLatin1String("veri") && item.kind == Item::Kind::Picture) {
        // The kind is part of the condition, so `veri` on a text, line or box ends as an unknown
        // property.
        item.pictureData = expressionOf(word.value);
    } else if (key == QLatin1String("dosya") && item.kind == Item::Kind::Picture) {
        item.pictureFile = checkedTemplate(word.value);
    } else if (key == QLatin1String("sigdir")) {
        if (value == QLatin1String("oran")) item.fit = PictureFit::Keep;
        else if (value == QLatin1String("uzat")) item.fit = PictureFit::Stretch;
        else if (value == QLatin1String("yok")) item.fit = PictureFit::None;
        else throw LineError(QStringLiteral("sığdır oran, uzat ya da yok olmalı"));
    } else {
        throw LineError(QStringLiteral("bilinmeyen özellik \"%1\"").arg(key));
    }
}

// Folds both sides, so the table can keep the spelling with Turkish letters while editors type
// "sayfa-basligi".
Band::Type bandType(const QString& word) {
    const QString folded = foldKeyword(word);
    for (const format::BandName& name : format::bandNames()) {
        if (foldKeyword(QString::fromUtf8(name.written)) == folded) return name.type;
    }
    // The message lists the canonical spellings, in table order, so the editor can copy one.
    QStringList known;
    for (const format::BandName& name : format::bandNames()) known << QString::fromUtf8(name.written);
    throw LineError(QStringLiteral("bilinmeyen bant türü \"%1\" (bilinenler: %2)").arg(word, known.join(QStringLiteral(", "))));
}

}  // namespace

// Goes through the text once, with `band` as the only state carried between lines besides the
// layout itself. The first mistake ends the reading with an exception, so a half-read layout is
// not returned.
Layout parseLayout(const QString& text) {
    Layout layout;
    const QStringList lines = text.split(QLatin1Char('\n'));
    Band* band = nullptr;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        // The byte order mark is not white space, so trimmed() would leave it in front of the
        // first keyword.
        if (n == 0 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        // Also removes the "\r" that Windows line ends leave after the split at "\n".
        line = line.trimmed();
        // "#" starts a comment only at the beginning of a line; further on it is ordinary text, as
        // in renk=#ff0000.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        try {
            const QList<Word> words = splitWords(line);
            // There is a first word for certain, because empty lines were skipped above.
            const QString keyword = foldKeyword(words.first().value);
            const QList<Word> rest = words.mid(1);
            if (keyword == QLatin1String("rapor")) {
                for (const Word& word : rest) {
                    if (word.key.isEmpty() || word.key == QLatin1String("ad")) layout.title = word.value;
                    else throw LineError(QStringLiteral("raporda bilinmeyen özellik \"%1\"").arg(word.key));
                }
            } else if (keyword == QLatin1String("sayfa")) {
                // Several SAYFA lines add up, since they all change the same page settings.
                for (const Word& word : rest) applyPage(layout.page, word);
            } else if (keyword == QLatin1String("bant")) {
                if (rest.isEmpty() || !rest.first().key.isEmpty()) throw LineError(QStringLiteral("bant türü eksik"));
                Band newBand;
                newBand.type = bandType(rest.first().value);
                for (const Word& word : rest.mid(1)) applyBand(newBand, word);
                layout.bands << newBand;
                // Appending may move the list's elements, so the pointer is taken again after each
                // append. Nothing else may be added to layout.bands without renewing it.
                band = &layout.bands.last();
            } else {
                static const QHash<QString, Item::Kind> kinds = {
                    {QStringLiteral("metin"), Item::Kind::Text}, {QStringLiteral("resim"), Item::Kind::Picture},
                    {QStringLiteral("cizgi"), Item::Kind::Line}, {QStringLiteral("kutu"), Item::Kind::Box}};
                if (!kinds.contains(keyword))
                    throw LineError(QStringLiteral("bilinmeyen komut \"%1\" (RAPOR, SAYFA, BANT, METİN, RESİM, ÇİZGİ, KUTU)")
                                        .arg(words.first().value));
                if (!band) throw LineError(QStringLiteral("nesne bir BANT satırının altında olmalı"));
                Item item;
                // Has to come before the words are applied, because applyItem decides by the kind.
                item.kind = kinds.value(keyword);
                for (const Word& word : rest) applyItem(item, word);
                band->items << item;
            }
        } catch (const LineError& error) {
            throw ReportError(QStringLiteral("Satır %1: %2").arg(n + 1).arg(error.message));
        } catch (const ReportError& error) {
            // Mistakes found by the expression parser get the same line prefix. What the handler
            // above throws does not come here, so the prefix is added once.
            throw ReportError(QStringLiteral("Satır %1: %2").arg(n + 1).arg(error.message()));
        }
    }
    return layout;
}

}  // namespace veltran::reports
