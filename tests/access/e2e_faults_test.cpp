// Faults on the road of a passage, on a workstation in this process with
// terminal simulator processes: the database connection lost in the middle
// of a fetch the terminal already forgot, and an unreachable terminal, a
// refusing web address and a backup folder that cannot be made, each of
// which must leave the other terminal and the stored rows working.
#include "tests/access/e2eworkstation.h"

#include <QDir>
#include <set>

#include "data/sql.h"

using namespace veltran;
using namespace veltran::test;
using namespace veltran::test::e2e;

namespace {

// (PARMAKNO, TARIH + SAAT) of every ISLEM row.
std::multiset<std::pair<QString, QDateTime>> storedRecords(const QSqlDatabase& db) {
    std::multiset<std::pair<QString, QDateTime>> out;
    for (const QVariantMap& row : islemRows(db))
        out.emplace(row["PARMAKNO"].toString(), QDateTime(row["TARIH"].toDate(), row["SAAT"].toTime()));
    return out;
}

TEST_F(WorkstationTest, ConnectionLostAfterTheTerminalForgotItsRecordsStoresEachRecordOnceAfterARestart) {
    auto zk = startZk();
    ASSERT_TRUE(zk);
    addClub(sql());
    for (int user = 21; user <= 25; ++user) addMember(sql(), user, QString::number(user));
    addTerminalRow(sql(), 3, "ZKSOFTWARE", *zk);
    SimulatorLink link(*zk);
    for (int user = 21; user <= 25; ++user) ASSERT_TRUE(link.present(QString::number(user)));
    std::multiset<std::pair<QString, QDateTime>> presented;
    for (const auto& record : link.records()) presented.insert(record);
    ASSERT_EQ(presented.size(), 5u);

    // The connection goes away right after the second row was committed.
    int commits = 0;
    startWorkstation({.afterCommit = [&] {
        if (++commits == 2) db.database().close();
    }});
    tick();

    EXPECT_EQ(link.heldRecords(), 0) << "the terminal was cleared before the records were stored";
    EXPECT_GE(dialogs.count(DialogKind::Error), 1) << "the failed pass is told";
    EXPECT_EQ(state.terminalFamily, 1) << "polling goes on at the next tick";

    // The program starts again on a reopened connection.
    db.database().open(db.location(), testCredentials());
    ASSERT_EQ(islemCount(sql()), 2);
    makePasses({});
    tick();

    EXPECT_EQ(storedRecords(sql()), presented);
    EXPECT_EQ(scalar(sql(), "SELECT COUNT(DISTINCT PARMAKNO) FROM ISLEM").toInt(), 5);
    // Only the two members who stood at the gate were let through.
    EXPECT_EQ(terminalSignals(*zk).size(), 6);
    EXPECT_EQ(newestKey(), 5);

    tick();  // nothing is stored twice later either
    EXPECT_EQ(islemCount(sql()), 5);
    EXPECT_TRUE(QDir(data.filePath("Gunluk")).entryList({"*.gunluk"}, QDir::Files).isEmpty());
}

enum class Fault { UnreachableTerminal, RefusingWebAddress, BackupFolderIsAFile };

std::string faultName(Fault fault) {
    switch (fault) {
    case Fault::UnreachableTerminal: return "UnreachableTerminal";
    case Fault::RefusingWebAddress: return "RefusingWebAddress";
    case Fault::BackupFolderIsAFile: return "BackupFolderIsAFile";
    }
    return {};
}
void PrintTo(Fault fault, std::ostream* out) { *out << faultName(fault); }

class FaultCases : public WorkstationTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultCases, TheOtherTerminalAndTheStoredRowsKeepWorking) {
    const Fault fault = GetParam();
    auto first = startZk();
    auto second = startZk();
    ASSERT_TRUE(first && second);
    const QString address = fault == Fault::RefusingWebAddress
                                ? QStringLiteral("http://127.0.0.1:%1/kayit.php").arg(refusedPort())
                                : web.url();
    addClub(sql(), {{"WEBEKLE", "True"}, {"WEBADRES", address}});
    addMember(sql(), 25, "25");
    addMember(sql(), 26, "26");
    if (fault == Fault::UnreachableTerminal) addTerminalRow(sql(), 2, "ZKSOFTWARE", "127.0.0.1", refusedPort());
    addTerminalRow(sql(), 3, "ZKSOFTWARE", *first);
    addTerminalRow(sql(), 4, "ZKSOFTWARE", *second);
    if (fault == Fault::BackupFolderIsAFile) {
        // Root may write anywhere; a file where the folder should be stops it too.
        QFile blocker(data.filePath("Yedek"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("kilit");
    }
    startWorkstation();
    ASSERT_EQ(connected.connectedCount(), 2);
    if (fault == Fault::UnreachableTerminal) {
        ASSERT_EQ(connected.rows.size(), 3u);
        EXPECT_EQ(connected.rows[0].outcome, access::ConnectOutcome::NotConnected);
    }

    ASSERT_TRUE(presentFinger(*first, "25"));
    ASSERT_TRUE(presentFinger(*second, "26"));
    tick();
    ASSERT_TRUE(presentFinger(*first, "26"));
    tick();

    const auto rows = islemRows(sql());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["PARMAKNO"].toString(), "25");
    EXPECT_EQ(rows[0]["TUR1"].toString(), "Turnike 3");
    EXPECT_EQ(rows[1]["PARMAKNO"].toString(), "26");
    EXPECT_EQ(rows[1]["TUR1"].toString(), "Turnike 4");
    EXPECT_EQ(rows[2]["TUR1"].toString(), "Turnike 3");
    for (const QVariantMap& row : rows) EXPECT_EQ(row["ACIKLAMA"].toString(), "Giriş Onaylandı Teşekkürler");
    const QStringList open{"voice 0", "gate 3 0", "gate 3 1"};
    EXPECT_EQ(terminalSignals(*first), open + open);
    EXPECT_EQ(terminalSignals(*second), (QStringList{"voice 0", "gate 4 0", "gate 4 1"}));
    EXPECT_EQ(newestKey(), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    switch (fault) {
    case Fault::UnreachableTerminal:
        EXPECT_EQ(backupFile().count("\r\n"), 3);
        EXPECT_TRUE(waitFor([&] { return web.count() == 3; }, 5000));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        break;
    case Fault::RefusingWebAddress:
        EXPECT_EQ(backupFile().count("\r\n"), 3);
        EXPECT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
        break;
    case Fault::BackupFolderIsAFile:
        EXPECT_TRUE(QFileInfo(data.filePath("Yedek")).isFile());
        EXPECT_TRUE(waitFor([&] { return web.count() == 3; }, 5000));
        EXPECT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultCases,
                         ::testing::Values(Fault::UnreachableTerminal, Fault::RefusingWebAddress,
                                           Fault::BackupFolderIsAFile),
                         [](const auto& info) { return faultName(info.param); });

}  // namespace
