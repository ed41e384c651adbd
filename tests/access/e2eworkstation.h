// One workstation in this process as the main window puts it together:
// the live monitor (offscreen) as the passes' listener, the ZK and SMACKBIO
// passes over real TCP adapters, the poll timer ticked by the test, and the
// web post going to a recording server on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "access/connections.h"
#include "access/polltimer.h"
#include "access/screens/livemonitor.h"
#include "access/screens/monitormodel.h"
#include "access/terminal/protocol.h"
#include "access/terminalbank.h"
#include "access/turnstile.h"
#include "data/clock.h"
#include "data/http.h"
#include "data/runstate.h"
#include "tests/access/e2efixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"

namespace veltran::test {

class WorkstationTest : public ::testing::Test {
protected:
    WorkstationTest() {
        state.companyKey = QStringLiteral("1");
        state.stationRole = QStringLiteral("Server");
    }

    QSqlDatabase sql() const { return db.main(); }

    // The main window's start: monitor, passes and timer made, every
    // terminal of BAGLANTI connected, the first row current.
    void startWorkstation(access::TurnstileOptions options = {}) {
        monitor = std::make_unique<access::LiveMonitor>(db.database(), state, dialogs, clock, data.path(), nullptr);
        monitor->resize(1400, 800);
        makePasses(std::move(options));
        monitor->windowStarted();
    }

    // New passes and timer over the same monitor, terminals and data folder
    // (the program started again): terminals connected, first row current.
    void makePasses(access::TurnstileOptions options) {
        if (!options.warn) options.warn = [this](const QString& text) { warnings << text; };
        scheduler.reset();
        passes = std::make_unique<access::TurnstilePasses>(db.database(), bank, state, *monitor, clock, http,
                                                           data.path(), std::move(options));
        scheduler = std::make_unique<access::PollScheduler>(db.database(), state, *passes, dialogs);
        connected = scheduler->connectAll(instances);
        scheduler->startAtFirstRow();
    }

    void tick() { scheduler->tick(); }

    int newestKey() const {
        const QModelIndex current = monitor->grid()->currentIndex();
        return current.isValid() ? monitor->model()->movement(current.row()).key : 0;
    }

    QByteArray backupFile() const {
        QFile file(data.filePath("Yedek/yedek.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestDatabase db;
    QTemporaryDir data;
    e2e::HttpRecorder web;
    RunState state;
    ScriptedDialogs dialogs;
    SystemClock clock;
    NetworkHttpClient http;
    access::terminal::TcpTerminalNetwork network;
    access::TerminalBank bank{network};
    access::BankInstances instances{bank};
    QStringList warnings;
    std::unique_ptr<access::LiveMonitor> monitor;
    std::unique_ptr<access::TurnstilePasses> passes;
    std::unique_ptr<access::PollScheduler> scheduler;
    access::ConnectReport connected;
};

}  // namespace veltran::test
