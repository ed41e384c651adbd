// A small club database for the report tests, the data folder beside it,
// and helpers that run prints through the real code path and read the
// exported files back.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <optional>

#include "reports/catalog.h"
#include "reports/layoutstore.h"
#include "reports/rendered.h"
#include "reports/reportjob.h"
#include "tests/support/testdb.h"

namespace veltran::test {

// The print date every report test uses.
inline QDateTime printDate() { return QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0)); }

void insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values);

// A red 40x20 picture as PNG bytes: the club logo of the fixture.
QByteArray logoPng();

// Members, families, payments, statuses and movements (see reportsfixture.cpp).
void fillClubData(const QSqlDatabase& db);

struct ReportsFixture {
    TestDatabase db;
    QTemporaryDir dataDir;
    reports::LayoutStore store{dataDir.path()};

    ReportsFixture() { fillClubData(db.main()); }

    reports::RenderedReport run(const reports::ReportJob& job, const QString& companyKey = {}) const;
    reports::RenderedReport run(const QString& name, std::optional<int> mode = std::nullopt,
                                const QMap<QString, QString>& params = {}) const;
    // Runs the print, exports it to PDF in the data folder and returns pdftotext's text ("" when empty).
    QString pdfText(const reports::ReportJob& job, const QString& companyKey = {}) const;
    QString pdfText(const QString& name, std::optional<int> mode = std::nullopt,
                    const QMap<QString, QString>& params = {}) const;
};

// The text of a PDF file through pdftotext -layout.
QString pdfToText(const QString& file);

// True when every text of `texts` occurs in `haystack`, in this order.
::testing::AssertionResult inOrder(const QString& haystack, const QStringList& texts);

}  // namespace veltran::test
