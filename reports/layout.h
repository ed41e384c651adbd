// The model of a report layout: page settings, banded sections and the
// objects on them. Layouts are read from and written to the text format of
// layoutformat.h; every length is in millimetres, font sizes are in points.
//
// Texts hold expressions in square brackets ("[ADI] [SOYADI]",
// "Sayfa : [Sayfa]"); expression.h describes them. The band engine
// (engine.h) fills the bands from data sets.
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace veltran::reports {

struct FontSpec {
    QString family;        // empty: the page's font
    double size = 0;       // points; 0: the page's size
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom };
enum class PictureFit { Keep, Stretch, None };  // keep aspect ratio / fill the box / natural size, clipped

// Sides of a text object's frame.
enum FrameSide : unsigned { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8,
                            FrameAll = 15 };

struct Item {
    enum class Kind { Text, Picture, Line, Box };
    Kind kind = Kind::Text;
    QString name;          // named objects can get their text from the program ("Memo14")
    QRectF rect;           // relative to the band's top left corner
    QString text;          // Text: a template with [expressions]
    QString format;        // display format of the values in the text (",0.00 TL", "dd.mm.yyyy")
    QString visible;       // expression; the object is printed only when it is true (empty: always)
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;     // break long text into lines (otherwise one line, cut at the box)
    QColor color;          // text or line colour; invalid: black
    QColor fill;           // background; invalid: none
    unsigned frame = FrameNone;
    double lineWidth = 0.2;
    QString pictureData;   // Picture: expression giving the picture bytes (a database blob)
    QString pictureFile;   // Picture: template of a file path, relative to the data folder
    PictureFit fit = PictureFit::Keep;

    bool operator==(const Item&) const = default;
};

struct Band {
    enum class Type {
        PageHeader,     // top of every page
        PageFooter,     // bottom of every page
        Title,          // once, at the top of the first page
        ColumnHeader,   // under the page header on every page
        GroupHeader,    // when the value of `condition` changes
        GroupFooter,    // after the rows of a group
        DetailHeader,   // before the rows of a detail band
        Detail,         // once per row of `data`
        SubDetail,      // once per row of `data` that belongs to the current row of the band above
        DetailFooter,   // after the rows of a detail band
        Summary,        // once, after all rows
    };
    Type type = Type::Detail;
    QString name;          // group headers: the name a group footer refers to
    QString data;          // data set of detail bands (empty: the report's first data set)
    QString condition;     // group headers: expression whose change starts a new group
    QString group;         // group footers: the name of their group header
    QString visible;       // expression; the band is printed only when it is true
    double height = 5;
    bool newPage = false;  // group header / detail: every group or row starts a new page
    bool repeat = false;   // group header / detail header: printed again at the top of a new page
    bool stretch = false;  // grows with wrapped texts
    QList<Item> items;

    bool operator==(const Band&) const = default;
};

enum class CopyMode { Repeat, Sequence };  // the same page N times on a sheet / N pages on a sheet

struct PageSetup {
    QSizeF size{210, 297};   // the sheet, portrait measures
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    int copies = 1;          // pages per sheet, stacked from top to bottom
    CopyMode copyMode = CopyMode::Repeat;
    FontSpec font{QStringLiteral("DejaVu Sans"), 9};

    // The sheet as printed (landscape swaps the measures).
    QSizeF sheetSize() const { return landscape ? size.transposed() : size; }
    // One page on the sheet: the sheet divided by `copies`.
    QSizeF pageSize() const {
        const QSizeF s = sheetSize();
        return {s.width(), s.height() / (copies > 0 ? copies : 1)};
    }
    bool operator==(const PageSetup&) const = default;
};

struct Layout {
    QString title;           // name of the print (document title of exports, sheet name)
    PageSetup page;
    QList<Band> bands;

    bool operator==(const Layout&) const = default;
};

}  // namespace veltran::reports
