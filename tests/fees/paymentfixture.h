// A club database with one member, two payment types and a club rate, the
// payment screen's parts, and readers of the stored ODEME rows.
#pragma once

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QVariant>
#include <memory>

#include "data/clock.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "fees/screens/paymentscreen.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "ui/grid.h"

namespace veltran::test {

// Prepares what the payment tests share: a stored club, member and two payment types, and the
// state, clock and dialogs handed to the screen. A test adds its payments first and then calls
// open(), because the screen picks its row, or stores a new one, while opening. The edit and key
// helpers work on that screen and need it open, whereas the stored values are read straight from
// the database.
constexpr int kMember = 7;

struct PaymentFixture {
    TestDatabase db;
    ScriptedDialogs dialogs;
    RunState state;
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 0))};
    // Declared last and so destroyed first, while the database, dialogs, state and clock it was
    // opened with still exist.
    std::unique_ptr<fees::PaymentScreen> screen;

    PaymentFixture() {
        exec(main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZORANI) VALUES (?, ?, ?)", {1, "Kulüp", 2.5});
        exec(main(),
             "INSERT INTO KART (SIRA, CARIKODU, NOT1, ADI, SOYADI, GRUBU, EVCEP, KAYIT_TARIHI, IPTALTARIHI) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {kMember, 1007, "K-17", "Ayşe", "Çelik", "Yüzme", "0532 111 22 33", QDate(2026, 1, 1),
              QDate(2026, 12, 31)});
        exec(main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, FIYATI) VALUES (?, ?, ?, ?)", {1, "1", "Aidat", 250.0});
        exec(main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, FIYATI) VALUES (?, ?, ?, ?)",
             {2, "5", "Kayıt Ücreti", 1000.0});
        state.companyKey = "1";
        state.selectedMemberKey = QString::number(kMember);
    }

    QSqlDatabase main() const { return db.main(); }

    fees::PaymentScreen& open() {
        screen = std::make_unique<fees::PaymentScreen>(fees::PaymentScreenParts{main(), state, dialogs, clock});
        screen->show();
        // Handles the events caused by showing the screen before a test looks at the grid.
        QApplication::processEvents();
        return *screen;
    }
    // Edits a cell of the current row as the operator does and lets the grid show what followed.
    bool edit(const QString& field, const QVariant& typed) {
        ui::QueryGrid* grid = screen->grid();
        // The row is found by the current key, not by position, and stays -1 if the grid does not
        // show that key.
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->value(r, "SIRA") == grid->currentKey()) row = r;
        const bool stored = grid->editCell(row, screen->column(field), typed);
        QApplication::processEvents();
        return stored;
    }
    int currentKey() const { return screen->grid()->currentKey().toInt(); }
    QVariant stored(int key, const QString& column) const {
        // A column name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound.
        return scalar(main(), QString("SELECT %1 FROM ODEME WHERE SIRA = ?").arg(column), {key});
    }
    int payments() const { return scalar(main(), "SELECT COUNT(*) FROM ODEME").toInt(); }
    void addPayment(int sira, int member, const QVariant& receipt, const QDate& date = QDate(2026, 2, 1)) {
        exec(main(), "INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETARIHI, MAKBUZNO, PARABIRIMI) VALUES (?, ?, ?, ?, ?, ?)",
             {sira, member, 100.0, date, receipt, "TL"});
    }
};

}  // namespace veltran::test
