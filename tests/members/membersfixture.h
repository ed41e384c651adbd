// A club database for the members tests, with the dialogs, run state, clock
// and data folder the screens take, and helpers that add members and family rows.
#pragma once

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariantMap>

#include "data/clock.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "reports/layoutstore.h"
#include "reports/screens/queryscreen.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"

namespace veltran::test {

struct MembersFixture {
    TestDatabase db;
    ScriptedDialogs dialogs;
    RunState state;
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0))};
    QTemporaryDir dataDir;

    QSqlDatabase main() const { return db.main(); }

    void addMember(int key, const QString& not1, const QString& first, const QString& last, int memberNo,
                   const QString& programme = {}, const QString& type = {}) {
        exec(main(),
             "INSERT INTO KART (SIRA, NOT1, ADI, SOYADI, CARIKODU, GRUBU, OZEL_KODU3) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {key, not1, first, last, memberNo, programme, type});
    }
    void addFamily(int key, const QString& owner, const QString& first, const QString& last,
                   const QString& relation = {}) {
        exec(main(), "INSERT INTO AILE (SIRA, ORTAKNO, ADI, SOYADI, AILEDURUM) VALUES (?, ?, ?, ?, ?)",
             {key, owner, first, last, relation});
    }
    int count(const QString& table, const QString& where = {}, const QVariantList& binds = {}) const {
        return scalar(main(), "SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where), binds)
            .toInt();
    }
    // The parts of the report screens; `viewer` receives what would be previewed.
    reports::ReportScreenParts parts(reports::ReportViewer viewer = {}) {
        return {main(), reports::LayoutStore(dataDir.path()), state, dialogs, clock, std::move(viewer)};
    }
};

}  // namespace veltran::test
