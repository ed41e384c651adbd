// The band engine: fills a layout from data sets into pages.
//
// Pages are filled from top to bottom: the page header, on the first page the
// title, the column header, then the detail bands with their group headers
// and footers, and at the end the summary; the page footer closes every page.
// A band that does not fit above the page footer starts a new page, where the
// page header, the column header and the group and detail headers marked
// "tekrarla" are printed again. Several pages per sheet ("kopya") are
// composed at the end.
//
// A report whose detail data sets are all empty has no pages: it prints nothing.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "reports/dataset.h"
#include "reports/layout.h"
#include "reports/rendered.h"

namespace veltran::reports {

struct RunOptions {
    QDateTime printedAt;              // [Tarih] and [Saat]
    QString dataFolder;               // picture files are found relative to it
    QVariantMap values;               // values the layout reaches by name ([Ay])
    QMap<QString, QString> texts;     // object name → the text that replaces the object's text ("Memo14")
};

// Fills `layout`. The first data set is the report's main set: detail bands
// without "veri=" print it. Data sets linked with DataSet::linkTo print as the
// detail of their master. Throws ReportError for a layout expression that
// cannot be read.
RenderedReport fillReport(const Layout& layout, const QList<DataSet>& sets, const RunOptions& options);

}  // namespace veltran::reports
