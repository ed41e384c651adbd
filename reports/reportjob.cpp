/*
 * Turns the description of a print into a filled report. runReport() collects the names the layout
 * mentions, builds one SELECT per query from them, links detail sets to their masters, appends the
 * caller's own sets and reads the club's row when the layout qualifies a name with that set. The
 * finished sets then go to fillReport() with the named values and texts. Names leave layoutNames()
 * as the layout writes them and are upper-cased before selectStatement() matches them against
 * columns.
 */
#include "reports/reportjob.h"

#include <QSet>

#include "data/schema/inspect.h"
#include "data/sql.h"
#include "reports/engine.h"
#include "reports/error.h"
#include "reports/expression.h"

namespace veltran::reports {

namespace {

void addTemplateNames(const QString& text, QList<QPair<QString, QString>>& names) {
    if (text.isEmpty()) return;
    // A template mixes plain text with expressions; parts without an expression carry no names and
    // are skipped.
    for (const Template::Part& part : parseTemplate(text).parts) {
        if (part.expr) collectNames(*part.expr, names);
    }
}

void addExpressionNames(const QString& text, QList<QPair<QString, QString>>& names) {
    // The blank check comes first because conditions are optional in a band or item, and blank
    // text is not handed to the parser.
    if (!text.trimmed().isEmpty()) collectNames(*parseExpression(text), names);
}

// The names one data set must deliver: unqualified ones and those qualified with its name.
QStringList namesFor(const QString& set, const QList<QPair<QString, QString>>& names) {
    QStringList out;
    for (const auto& [dataset, name] : names) {
        // An unqualified name is offered to each query, since it is not yet known which set has
        // it; selectStatement() drops it where no column fits.
        if (dataset.isEmpty() || dataset.compare(set, Qt::CaseInsensitive) == 0) {
            const QString upper = name.toUpper();
            // Upper-casing before the duplicate test makes "Adi" and "ADI" one entry, kept at its
            // first position.
            if (!out.contains(upper)) out << upper;
        }
    }
    return out;
}

DataSet clubSet(const QSqlDatabase& db, const QString& companyKey, const QStringList& names) {
    DataQuery query;
    query.name = kClubSet;
    query.tables = {QueryTable{QStringLiteral("C"), QStringLiteral("KOOPERATIF"), QString()}};
    query.from = QStringLiteral("KOOPERATIF C");
    query.required = {QStringLiteral("C.BLGLKODU")};
    bool numeric = false;
    const double key = companyKey.trimmed().toDouble(&numeric);
    // An empty or non-numeric key fails the conversion and goes straight to the fallback below.
    if (numeric) {
        // The condition goes on a copy, so the fallback can still use the unfiltered query.
        DataQuery chosen = query;
        chosen.conditions = {QStringLiteral("C.BLGLKODU = ?")};
        chosen.binds = {key};
        DataSet set = DataSet::fromQuery(kClubSet, db, selectStatement(db, chosen, names), chosen.binds);
        if (!set.isEmpty()) return set;
    }
    // No club chosen, or its row is gone: the first club.
    QString sql = selectStatement(db, query, names);
    // Relies on selectStatement() starting with the six letters of "SELECT". The ORDER BY can be
    // appended below because this query sets neither conditions nor an order of its own.
    sql.replace(0, 6, QStringLiteral("SELECT FIRST 1"));
    return DataSet::fromQuery(kClubSet, db, sql + QStringLiteral(" ORDER BY C.BLGLKODU"));
}

}  // namespace

QList<QPair<QString, QString>> layoutNames(const Layout& layout) {
    QList<QPair<QString, QString>> names;
    for (const Band& band : layout.bands) {
        addExpressionNames(band.condition, names);
        addExpressionNames(band.visible, names);
        for (const Item& item : band.items) {
            addTemplateNames(item.text, names);
            addTemplateNames(item.pictureFile, names);
            addExpressionNames(item.pictureData, names);
            addExpressionNames(item.visible, names);
        }
    }
    return names;
}

// Required items come first and unchanged, then each wanted name that one of the tables really
// has. Names are compared case-sensitively here, so they must arrive in upper case.
QString selectStatement(const QSqlDatabase& db, const DataQuery& query, const QStringList& names) {
    QStringList items = query.required;
    QSet<QString> chosen;
    for (const QString& item : query.required) {
        // "K.SIRA" delivers SIRA; "X AS Y" delivers Y.
        const qsizetype as = item.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
        QString delivered = as >= 0 ? item.mid(as + 4) : item.mid(item.lastIndexOf(QLatin1Char('.')) + 1);
        // Quotes and case are dropped so that the entry matches the wanted names: an alias written
        // as "Sira" is stored as SIRA, and SIRA is then not selected twice.
        chosen.insert(delivered.remove(QLatin1Char('"')).trimmed().toUpper());
    }
    // Parallel to query.tables: index t below addresses a table and its columns.
    QList<QMap<QString, schema::ActualColumn>> columns;
    for (const QueryTable& table : query.tables) columns << schema::actualColumns(db, table.table);
    for (const QString& name : names) {
        if (chosen.contains(name)) continue;
        for (qsizetype t = 0; t < query.tables.size(); ++t) {
            const QueryTable& table = query.tables.at(t);
            const QString prefix = table.prefix.toUpper();
            // With the prefix AILE_, the name AILE_ADI leads to the column ADI, selected under the
            // alias AILE_ADI. An empty prefix matches every name and leaves it whole.
            if (!name.startsWith(prefix)) continue;
            const QString column = name.mid(prefix.size());
            if (!columns.at(t).contains(column)) continue;
            QString item = table.alias + QLatin1Char('.') + quoteIdentifier(column);
            if (!prefix.isEmpty()) item += QStringLiteral(" AS ") + quoteIdentifier(name);
            items << item;
            chosen.insert(name);
            // The first table that has the column wins, so the order of query.tables decides
            // between tables sharing a column name.
            break;
        }
    }
    QString sql = QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + query.from;
    if (!query.conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + query.conditions.join(QStringLiteral(" AND "));
    if (!query.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + query.orderBy;
    return sql;
}

RenderedReport runReport(const ReportJob& job, const ReportContext& context) {
    if (!context.store) throw ReportError(QStringLiteral("Rapor düzenlerinin klasörü verilmedi."));
    return runReport(job, context, context.store->load(job.layoutPath, job.defaultLayout));
}

RenderedReport runReport(const ReportJob& job, const ReportContext& context, const Layout& layout) {
    const QList<QPair<QString, QString>> names = layoutNames(layout);
    QList<DataSet> sets;
    for (const DataQuery& query : job.queries) {
        DataSet set = DataSet::fromQuery(query.name, context.db,
                                         selectStatement(context.db, query, namesFor(query.name, names)), query.binds);
        if (!query.master.isEmpty()) set.linkTo(query.master, query.masterColumns, query.detailColumns);
        sets << set;
    }
    // The query sets stay in front, in job order, so the main set remains first when there are
    // queries.
    sets << job.extraSets;
    bool usesClub = false;
    for (const auto& pair : names) usesClub = usesClub || pair.first.compare(kClubSet, Qt::CaseInsensitive) == 0;
    if (usesClub) {
        QStringList clubNames;
        for (const auto& [dataset, name] : names) {
            // Unlike namesFor(), this takes only qualified names; an unqualified name does not
            // cause the club's row to be read.
            if (dataset.compare(kClubSet, Qt::CaseInsensitive) == 0) clubNames << name.toUpper();
        }
        sets << clubSet(context.db, context.companyKey, clubNames);
    }
    RunOptions options;
    options.printedAt = context.printedAt;
    // This overload reads context.store without testing it, so the caller must have set it even
    // though the layout is passed in.
    options.dataFolder = context.store->dataFolder();
    options.values = job.values;
    options.texts = job.texts;
    return fillReport(layout, sets, options);
}

}  // namespace veltran::reports
