// Writing layout files in the canonical spelling.
#include <QStringList>

#include "reports/layoutformat.h"
#include "reports/layoutformat_p.h"

namespace veltran::reports {

namespace {

using format::number;

// The counterpart of the quoted branch in readValue: each quote inside is doubled, so 5" boru is
// written as "5"" boru".
QString quoted(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A value that may stand bare: no blanks, no quotes, not empty.
QString value(const QString& text) {
    // Each case would be read differently when bare: a blank ends the word, and a leading "["
    // makes the reader look for its closing bracket.
    if (text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('"'))
        || text.startsWith(QLatin1Char('[')))
        return quoted(text);
    return text;
}

// The brackets keep blanks inside one word: TUTAR > 0 becomes [TUTAR > 0]. expressionOf takes them
// off again.
QString expression(const QString& text) {
    return QLatin1Char('[') + text + QLatin1Char(']');
}

// Alpha is written only when the colour is not opaque, and then it comes first: half-transparent
// red is #80ff0000. toColor reads both forms through Qt.
QString colorName(const QColor& color) {
    return color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

// An empty family or a size of 0 means that the value is inherited, so no word is written for it.
void writeFont(QStringList& words, const FontSpec& font) {
    if (!font.family.isEmpty()) words << QStringLiteral("yazı=") + value(font.family);
    if (font.size > 0) words << QStringLiteral("punto=") + number(font.size);
    if (font.bold) words << QStringLiteral("kalın");
    if (font.italic) words << QStringLiteral("italik");
    if (font.underline) words << QStringLiteral("altı-çizili");
}

// All four sides become the single word "tam"; otherwise the sides are joined in a fixed order, so
// 10 is written as "üst+alt".
QString frameName(unsigned frame) {
    if ((frame & FrameAll) == FrameAll) return QStringLiteral("tam");
    QStringList parts;
    if (frame & FrameLeft) parts << QStringLiteral("sol");
    if (frame & FrameTop) parts << QStringLiteral("üst");
    if (frame & FrameRight) parts << QStringLiteral("sağ");
    if (frame & FrameBottom) parts << QStringLiteral("alt");
    return parts.join(QLatin1Char('+'));
}

QString pageLine(const PageSetup& page) {
    QStringList words{QStringLiteral("SAYFA")};
    QString size = number(page.size.width()) + QLatin1Char('x') + number(page.size.height());
    for (const format::PaperName& paper : format::paperNames()) {
        // Compared with a tolerance, as the measures are floating point. A match replaces the
        // numbers, so 210 x 297 is written as A4.
        if (qFuzzyCompare(paper.width, page.size.width()) && qFuzzyCompare(paper.height, page.size.height()))
            size = QLatin1String(paper.name);
    }
    words << QStringLiteral("boyut=") + size;
    words << QStringLiteral("yön=") + (page.landscape ? QStringLiteral("yatay") : QStringLiteral("dikey"));
    words << QStringLiteral("kenar=%1,%2,%3,%4")
                 .arg(number(page.marginLeft), number(page.marginTop), number(page.marginRight),
                      number(page.marginBottom));
    if (page.copies != 1) {
        words << QStringLiteral("kopya=%1").arg(page.copies);
        words << QStringLiteral("kopya-düzeni=")
                     + (page.copyMode == CopyMode::Repeat ? QStringLiteral("tekrar") : QStringLiteral("sıra"));
    }
    writeFont(words, page.font);
    return words.join(QLatin1Char(' '));
}

// The type has to come right after BANT, because the reader takes the first word as the type.
// Empty fields and unset flags are left out, and the reader's defaults stand for them.
QString bandLine(const Band& band) {
    QStringList words{QStringLiteral("BANT"), format::bandTypeName(band.type)};
    if (!band.name.isEmpty()) words << QStringLiteral("ad=") + value(band.name);
    if (!band.data.isEmpty()) words << QStringLiteral("veri=") + value(band.data);
    if (!band.condition.isEmpty()) words << QStringLiteral("koşul=") + expression(band.condition);
    if (!band.group.isEmpty()) words << QStringLiteral("grup=") + value(band.group);
    words << QStringLiteral("yükseklik=") + number(band.height);
    if (band.newPage) words << QStringLiteral("yeni-sayfa");
    if (band.repeat) words << QStringLiteral("tekrarla");
    if (band.stretch) words << QStringLiteral("uzar");
    if (!band.visible.isEmpty()) words << QStringLiteral("görünür=") + expression(band.visible);
    return words.join(QLatin1Char(' '));
}

QString itemLine(const Item& item) {
    // Indexed by the value of Item::Kind, so the order has to stay Text, Picture, Line, Box as in
    // the enum.
    static const char* const keywords[] = {"METİN", "RESİM", "ÇİZGİ", "KUTU"};
    QStringList words{QString::fromUtf8(keywords[static_cast<int>(item.kind)])};
    if (!item.name.isEmpty()) words << QStringLiteral("ad=") + value(item.name);
    words << QStringLiteral("konum=%1,%2,%3,%4")
                 .arg(number(item.rect.x()), number(item.rect.y()), number(item.rect.width()),
                      number(item.rect.height()));
    writeFont(words, item.font);
    switch (item.hAlign) {
    // Left is what a new Item starts with, so it needs no word. The same goes for Middle below.
    case HAlign::Left: break;
    case HAlign::Center: words << QStringLiteral("hiza=orta"); break;
    case HAlign::Right: words << QStringLiteral("hiza=sağ"); break;
    case HAlign::Justify: words << QStringLiteral("hiza=iki-yana"); break;
    }
    if (item.vAlign == VAlign::Top) words << QStringLiteral("dikey=üst");
    if (item.vAlign == VAlign::Bottom) words << QStringLiteral("dikey=alt");
    if (item.wrap) words << QStringLiteral("kaydır");
    if (item.color.isValid()) words << QStringLiteral("renk=") + colorName(item.color);
    if (item.fill.isValid()) words << QStringLiteral("zemin=") + colorName(item.fill);
    if (item.frame != FrameNone) words << QStringLiteral("çerçeve=") + frameName(item.frame);
    // 0.2 is the default of Item::lineWidth; if one changes, the other has to follow, or lines
    // without the word would be read with another width.
    if (!qFuzzyCompare(item.lineWidth, 0.2)) words << QStringLiteral("kalınlık=") + number(item.lineWidth);
    if (!item.format.isEmpty()) words << QStringLiteral("biçim=") + quoted(item.format);
    if (!item.visible.isEmpty()) words << QStringLiteral("görünür=") + expression(item.visible);
    if (!item.pictureData.isEmpty()) words << QStringLiteral("veri=") + expression(item.pictureData);
    if (!item.pictureFile.isEmpty()) words << QStringLiteral("dosya=") + quoted(item.pictureFile);
    // The fit is written for pictures only, and Keep is left out as the default.
    if (item.kind == Item::Kind::Picture && item.fit != PictureFit::Keep)
        words << QStringLiteral("sığdır=") + (item.fit == PictureFit::Stretch ? QStringLiteral("uzat") : QStringLiteral("yok"));
    // Written even when empty, as "", so a text object's line always ends with its text.
    if (item.kind == Item::Kind::Text) words << quoted(item.text);
    // The indent only shows which band the object belongs to; the reader trims it away.
    return QStringLiteral("  ") + words.join(QLatin1Char(' '));
}

}  // namespace

// Objects follow their band directly, since the reader attaches each one to the last BANT line
// above it. The heading comment and the blank lines between bands are skipped when reading.
QString writeLayout(const Layout& layout) {
    QStringList lines;
    lines << QStringLiteral("# Veltran rapor düzeni (biçimi: LAYOUTS.md)");
    if (!layout.title.isEmpty()) lines << QStringLiteral("RAPOR ") + quoted(layout.title);
    lines << pageLine(layout.page);
    for (const Band& band : layout.bands) {
        lines << QString();
        lines << bandLine(band);
        for (const Item& item : band.items) lines << itemLine(item);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace veltran::reports
