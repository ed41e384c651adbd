// A filled report: its pages as lists of drawing commands in millimetres,
// ready for any QPainter (a preview widget, a printer, PDF, images), plus
// the detail rows as a table for spreadsheet export.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "reports/layout.h"

namespace veltran::reports {

struct PageItem {
    enum class Kind { Text, Image, Line, Box };
    Kind kind = Kind::Text;
    QRectF rect;           // on the sheet, millimetres from its top left corner
    QString text;
    QString objectName;    // the layout object's name, when it has one
    FontSpec font;         // resolved: family and size always set
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    QColor color = Qt::black;
    QColor fill;           // invalid: no background
    unsigned frame = FrameNone;
    double lineWidth = 0.2;
    QImage image;
    PictureFit fit = PictureFit::Keep;
};

struct RenderedPage {
    QList<PageItem> items;
};

// The detail rows of the print, one list of cell values per printed detail
// line (in the order of its objects from left to right), with the column
// captions when the layout has a column header.
struct ReportTable {
    QStringList captions;
    QList<QVariantList> rows;
    QStringList formats;   // display format of each column (may be empty)
};

struct RenderedReport {
    QString title;
    QSizeF pageSize;                // the sheet, millimetres
    QList<RenderedPage> pages;      // empty when the data set had no rows
    ReportTable table;
    QStringList warnings;           // names the layout uses that no data set knows, pictures not found

    bool isEmpty() const { return pages.isEmpty(); }
    qsizetype pageCount() const { return pages.size(); }

    // Draws page `pageIndex` into `target` (device coordinates); an empty
    // target means the painter's whole device. The page is scaled to the
    // target's width, fonts in pixel sizes of the device.
    void render(QPainter& painter, qsizetype pageIndex, const QRectF& target = {}) const;

    // Every text of a page, top to bottom and left to right (for tests and previews' search).
    QStringList pageTexts(qsizetype pageIndex) const;
};

}  // namespace veltran::reports
