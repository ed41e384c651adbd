// Running one print: the data sets from queries with bound parameters, the
// club's row for the header, the layout from the layout store, the band
// engine. Report definitions (memberlists.h and later ones) describe a
// print as a ReportJob; screens and veltranctl run it with runReport().
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "reports/dataset.h"
#include "reports/layout.h"
#include "reports/layoutstore.h"
#include "reports/rendered.h"

namespace veltran::reports {

// A table of a data query: its alias in the statement and the prefix its
// columns get in the data set (the family rows' ADI as AILE_ADI).
struct QueryTable {
    QString alias;
    QString table;
    QString prefix;
};

// A data set read from the database. The select list is made of the columns
// of `tables` that the layout uses (so that a layout the club edits may show
// any column of these tables) plus `required`; every value is bound.
struct DataQuery {
    QString name;                  // the layout's name for the set
    QList<QueryTable> tables;      // the first is the main table
    QString from;                  // the FROM clause with its joins, without "FROM"
    QStringList conditions;        // joined with AND; "?" marks the bound values
    QVariantList binds;
    QString orderBy;               // without "ORDER BY"
    QStringList required;          // select items that are always read ("K.SIRA")
    // Master and detail: this set's rows for one row of `master`.
    QString master;
    QStringList masterColumns;
    QStringList detailColumns;
};

struct ReportJob {
    QString title;                 // the print's name in messages
    QString layoutPath;            // relative to the data folder
    QString defaultLayout;         // the shipped default (a Qt resource)
    QList<DataQuery> queries;      // the first is the report's main set
    QList<DataSet> extraSets;      // sets the program built itself
    QVariantMap values;            // named values for the layout
    QMap<QString, QString> texts;  // texts of named layout objects
};

struct ReportContext {
    QSqlDatabase db;
    const LayoutStore* store = nullptr;
    QString companyKey;            // the selected club (RunState::companyKey); empty: the first club
    QDateTime printedAt;           // from the program's clock
};

// Name of the data set with the selected club's KOOPERATIF row ([kulup.UNVANI], [kulup.LOGO]).
inline const QString kClubSet = QStringLiteral("kulup");

// Loads the layout, reads the data sets and fills the report. An empty main
// set gives a report without pages. Throws ReportError (layout) or DbError.
RenderedReport runReport(const ReportJob& job, const ReportContext& context);
// The same with a layout the caller has read (the designer's edited text).
RenderedReport runReport(const ReportJob& job, const ReportContext& context, const Layout& layout);

// The statement of a data query for the columns `names` wants (upper case;
// unknown names are left out), with the columns the database actually has.
QString selectStatement(const QSqlDatabase& db, const DataQuery& query, const QStringList& names);

// The names a layout refers to: (data set, name) pairs, data set empty when unqualified.
QList<QPair<QString, QString>> layoutNames(const Layout& layout);

}  // namespace veltran::reports
