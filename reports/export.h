// Writing a filled report to files. An empty report (no pages) writes
// nothing and the functions return false; a file that cannot be written
// throws ReportError with a Turkish message.
#pragma once

#include <QString>
#include <QStringList>

#include "reports/rendered.h"

namespace veltran::reports {

// Every page into one PDF (vector text, DejaVu Sans embedded).
bool exportPdf(const RenderedReport& report, const QString& file);

enum class ImageFormat { Png, Jpeg };

// One picture per page, named after `file` with "_1", "_2", ... before the
// extension ("liste.png" → "liste_1.png"), as mail attachments expect.
// Returns the files written (empty for an empty report).
QStringList exportImages(const RenderedReport& report, const QString& file, ImageFormat format, int dpi = 150);

// The file of page `page` (0-based) for `file`: "liste.jpg", 0 → "liste_1.jpg".
QString pageFileName(const QString& file, qsizetype page);

// One HTML document with every page, the texts as text.
bool exportHtml(const RenderedReport& report, const QString& file);

// The detail rows as a worksheet (captions in the first row, numbers as numbers, dates as dates).
bool exportXlsx(const RenderedReport& report, const QString& file);

}  // namespace veltran::reports
