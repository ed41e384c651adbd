// The text format of layout files: reading, writing, mistakes, and the
// default layouts the program ships.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "reports/error.h"
#include "reports/layoutformat.h"
#include "reports/layoutstore.h"

using namespace veltran::reports;

namespace {

// Mixes the spellings the reader has to accept: commands in capitals and small letters, and
// keywords with and without Turkish letters (yükseklik, yukseklik, yon, ozet). Inside a quoted
// text a doubled quote mark stands for one. The tests below check bands and items by position, so
// anything inserted here shifts their indexes.
const char* const kSample = R"(# Bir makbuz: iki kopya bir sayfada
RAPOR "ÖDEME MAKBUZU"
sayfa boyut=A5 yon=yatay kenar=8 kopya=2 kopya-düzeni=sıra yazı="DejaVu Sans" punto=10

BANT sayfa-başlığı yükseklik=20
  RESİM konum=0,0,25,18 veri=[kulup.LOGO] sığdır=uzat
  METİN ad=Memo14 konum=30,0,150,8 punto=12 kalın italik altı-çizili hiza=orta dikey=üst "[kulup.UNVANI]"
  ÇİZGİ konum=0,19,194,0 kalınlık=0.5 renk=kırmızı

BANT grup-başlığı ad=tur koşul=[ODEMETURU] yükseklik=6 yeni-sayfa tekrarla
  KUTU konum=0,0,194,6 zemin=#eeeeee
  METİN konum=0,0,100,6 çerçeve=alt+üst "Tür : [ODEMETURU] ""tırnaklı"""

BANT detay veri=odeme yükseklik=5 uzar görünür=[TUTAR > 0]
  METİN konum=0,0,100,5 kaydır "[ACIKLAMA]"
  METİN konum=100,0,40,5 hiza=sağ biçim=",0.00 TL" görünür=[TUTAR <> 0] "[TUTAR]"
  RESİM konum=150,0,20,25 dosya="FOTOGRAFLAR/[DEGISTIR(NOT1, ' ', '')].jpg" sığdır=yok

BANT grup-altlığı grup=tur yükseklik=6
  METİN konum=100,0,40,6 hiza=sağ biçim="#.###,##" metin="[TOPLA(TUTAR)]"

BANT ozet yukseklik=6
  METİN konum=0,0,80,6 "[SAY()] Adet İşlem"
)";

TEST(LayoutFormat, ReadsEverySetting) {
    const Layout layout = parseLayout(QString::fromUtf8(kSample));
    EXPECT_EQ(layout.title, "ÖDEME MAKBUZU");
    // The size stays as the paper's portrait size. Landscape turns it in sheetSize() to 210 by
    // 148, and pageSize() then divides the height among the two copies: 148 / 2 = 74.
    EXPECT_EQ(layout.page.size, QSizeF(148, 210));
    EXPECT_TRUE(layout.page.landscape);
    EXPECT_EQ(layout.page.marginLeft, 8);
    EXPECT_EQ(layout.page.marginBottom, 8);
    EXPECT_EQ(layout.page.copies, 2);
    EXPECT_EQ(layout.page.copyMode, CopyMode::Sequence);
    EXPECT_EQ(layout.page.sheetSize(), QSizeF(210, 148));
    EXPECT_EQ(layout.page.pageSize(), QSizeF(210, 74));
    // An assertion that stops the test, since the lookups below would run past the end of a
    // shorter list.
    ASSERT_EQ(layout.bands.size(), 5);

    const Band& header = layout.bands.at(0);
    EXPECT_EQ(header.type, Band::Type::PageHeader);
    ASSERT_EQ(header.items.size(), 3);
    EXPECT_EQ(header.items.at(0).kind, Item::Kind::Picture);
    // Settings that hold a single expression (veri, koşul, görünür) are stored without their
    // brackets. Texts and picture files are templates and keep them, as the checks on text and
    // pictureFile show.
    EXPECT_EQ(header.items.at(0).pictureData, "kulup.LOGO");
    EXPECT_EQ(header.items.at(0).fit, PictureFit::Stretch);
    const Item& memo = header.items.at(1);
    EXPECT_EQ(memo.name, "Memo14");
    EXPECT_EQ(memo.rect, QRectF(30, 0, 150, 8));
    EXPECT_TRUE(memo.font.bold && memo.font.italic && memo.font.underline);
    EXPECT_EQ(memo.font.size, 12);
    EXPECT_EQ(memo.hAlign, HAlign::Center);
    EXPECT_EQ(memo.vAlign, VAlign::Top);
    EXPECT_EQ(header.items.at(2).color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(header.items.at(2).lineWidth, 0.5);

    const Band& group = layout.bands.at(1);
    EXPECT_EQ(group.type, Band::Type::GroupHeader);
    EXPECT_EQ(group.condition, "ODEMETURU");
    EXPECT_TRUE(group.newPage && group.repeat);
    EXPECT_EQ(group.items.at(0).fill, QColor("#eeeeee"));
    // Sides joined with + become flags combined into one value.
    EXPECT_EQ(group.items.at(1).frame, FrameTop | FrameBottom);
    EXPECT_EQ(group.items.at(1).text, "Tür : [ODEMETURU] \"tırnaklı\"");

    const Band& detail = layout.bands.at(2);
    EXPECT_EQ(detail.data, "odeme");
    EXPECT_TRUE(detail.stretch);
    EXPECT_EQ(detail.visible, "TUTAR > 0");
    EXPECT_TRUE(detail.items.at(0).wrap);
    EXPECT_EQ(detail.items.at(1).format, ",0.00 TL");
    EXPECT_EQ(detail.items.at(1).visible, "TUTAR <> 0");
    EXPECT_EQ(detail.items.at(2).pictureFile, "FOTOGRAFLAR/[DEGISTIR(NOT1, ' ', '')].jpg");
    EXPECT_EQ(detail.items.at(2).fit, PictureFit::None);
    // A group footer finds its header by name: grup=tur here belongs to the header with ad=tur.
    EXPECT_EQ(layout.bands.at(3).group, "tur");
    // The text given as metin="..." ends in the same field as a text standing alone at the end of
    // the line.
    EXPECT_EQ(layout.bands.at(3).items.at(0).text, "[TOPLA(TUTAR)]");
    EXPECT_EQ(layout.bands.at(4).type, Band::Type::Summary);
}

TEST(LayoutFormat, WritingAndReadingAgainGivesTheSameLayout) {
    const Layout layout = parseLayout(QString::fromUtf8(kSample));
    const QString written = writeLayout(layout);
    EXPECT_EQ(parseLayout(written), layout) << written.toStdString();
    // Writing must also settle at once: reading the written text and writing it again may not
    // change a character. Together with the comparison above, this shows a loss on either the
    // reading or the writing side.
    EXPECT_EQ(writeLayout(parseLayout(written)), written);
}

TEST(LayoutFormat, MistakesNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines are counted from one, and the message carries the line of the mistake itself: three
    // numbers in konum on the third line give "Satır 3". Broken expressions inside a text are
    // reported the same way, so they come up when the layout is read and not first when it is
    // printed.
    const Case cases[] = {
        {"SAYFA boyut=B9", "Satır 1: sayfa boyutu"},
        {"SAYFA\nBANT detay\n  METİN konum=0,0,10 \"x\"", "Satır 3: konum için 4 sayı"},
        {"BANT detay\n  METİN konum=0,0,10,5 renkk=mavi \"x\"", "Satır 2: bilinmeyen özellik \"renkk\""},
        {"BANT bant-yok", "Satır 1: bilinmeyen bant türü \"bant-yok\""},
        {"METİN konum=0,0,1,1 \"x\"", "Satır 1: nesne bir BANT satırının altında olmalı"},
        {"BANT detay\n  METİN konum=0,0,1,1 \"[ADI\"", "Satır 2: Köşeli parantez"},
        {"BANT detay\n  METİN konum=0,0,1,1 \"[TOPLA(]\"", "Satır 2: İfade anlaşılamadı"},
        {"BANT detay\n  METİN konum=0,0,1,1 \"açık", "Satır 2: tırnak kapanmamış"},
        {"SAYFA kopya=0", "kopya 1 ile 10"},
        {"BANT detay yükseklik=beş", "yükseklik için sayı"},
        {"YAZI \"x\"", "bilinmeyen komut"},
        {"BANT detay\n  KUTU konum=0,0,1,1 \"metin\"", "bilinmeyen sözcük"},
    };
    for (const Case& c : cases) {
        try {
            parseLayout(QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ReportError& error) {
            // Only a part of the message is compared, so wording around it may change; the line
            // number and the named word may not.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
    }
}

TEST(LayoutFormat, EveryShippedDefaultReadsAndWritesBack) {
    // Lists the layouts compiled into the program as Qt resources, so a newly shipped one is
    // tested without being named here.
    QDirIterator it(":/veltran/raporlar");
    int count = 0;
    while (it.hasNext()) {
        const QString resource = it.next();
        SCOPED_TRACE(resource.toStdString());
        const Layout layout = parseLayout(LayoutStore::defaultText(resource));
        EXPECT_FALSE(layout.title.isEmpty());
        EXPECT_FALSE(layout.bands.isEmpty());
        EXPECT_EQ(parseLayout(writeLayout(layout)), layout);
        ++count;
    }
    // Without this count the test would pass with an empty resource folder, because the loop would
    // never run. Raise it when a default layout is added.
    EXPECT_EQ(count, 11);
}

}  // namespace

namespace {

// The examples of the editors' guide are layouts that read.
TEST(LayoutFormat, TheExamplesOfTheGuideRead) {
    QFile guide(QStringLiteral(VELTRAN_SOURCE_DIR) + "/reports/LAYOUTS.md");
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // Cutting at the fences leaves prose at the even indexes and fenced blocks at the odd ones,
    // hence the start at 1 and the step of 2. An unclosed fence in the guide would swap the two
    // from there on.
    const QStringList blocks = QString::fromUtf8(guide.readAll()).split("```");
    int examples = 0;
    for (qsizetype i = 1; i < blocks.size(); i += 2) {
        // The language tag directly after the fence is the start of the block, so a block opened
        // with the tag "text" is recognised by its first word.
        if (blocks.at(i).startsWith("text")) continue;  // a schema, not a layout
        SCOPED_TRACE(blocks.at(i).toStdString());
        EXPECT_NO_THROW(parseLayout(blocks.at(i)));
        ++examples;
    }
    // A lower limit, so the guide can gain examples freely but the test can't pass without having
    // read any.
    EXPECT_GE(examples, 5);
}

}  // namespace
