// The ZK pass: which records become passage rows, the column values of a
// row, and the gate and voice signals by verdict, member and terminal.
#include "tests/access/passfixture.h"

#include "access/admission.h"

using namespace veltran;
using namespace veltran::access;
using namespace veltran::test;

namespace {

using ZkPass = PassFixture;

// The plain case the other tests vary: one valid member, one record, one stored row. It lists the
// columns a passage fills, those it must leave null, and the traces outside the table: the
// listener call, the cleared terminal log and the absence of journal files and warnings.
TEST_F(ZkPass, FirstPassageOfAnEmptyLogIsRowOneWithTheMemberTerminalAndEntryColumns) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    const int member = addMember(4, "25");
    // The arguments are the user number as the terminal sends it, the direction (0 gives "Giriş",
    // 1 gives "Çıkış"), the verification value and the time of the passage.
    turnstile.present("25", 0, 1, kPresented);

    runZk(3);

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    const QVariantMap& row = stored[0];
    EXPECT_EQ(row["SIRAKOD"].toInt(), 1);
    EXPECT_EQ(row["TARIH"].toDate(), kToday);
    EXPECT_EQ(row["ISLEMTIPI"].toString(), "Giriş");
    EXPECT_EQ(row["ISLEMAD"].toString(), "Üye Hareket");
    EXPECT_EQ(row["KURUMAD"].toString(), "Aylık");
    EXPECT_EQ(row["ILGILIKISIKOD"].toString(), "4");
    EXPECT_EQ(row["ACIKLAMA"].toString(), "Giriş Onaylandı Teşekkürler");
    EXPECT_EQ(row["ILGILIKISIAD"].toString(), "AYşE YıLMAZ");
    EXPECT_EQ(row["KARGOAD"].toString(), "Fitness");
    EXPECT_EQ(row["TUR1"].toString(), "Turnike 3");
    EXPECT_EQ(row["TEL"].toString(), "05321234567");
    EXPECT_EQ(row["AVANSODEMETIPI"].toString(), "Öğrenci");
    EXPECT_EQ(row["EVRAKTURU"].toString(), "Geldi");
    EXPECT_EQ(row["GIDISTARIHI"].toDate(), kToday);
    EXPECT_TRUE(row["DONUSTARIHI"].isNull());
    EXPECT_EQ(row["GELISSAAT"].toTime(), QTime(9, 30, 15));
    EXPECT_TRUE(row["CIKISSAAT"].isNull());
    EXPECT_EQ(row["SAAT"].toTime(), QTime(9, 30, 15));
    EXPECT_EQ(row["PARMAKNO"].toString(), "25");
    EXPECT_EQ(row["CIHAZID"].toString(), "30");
    EXPECT_EQ(row["ODEME"].toString(), "Ödeme Yapılmadı");
    for (const char* untouched : {"KURUMKOD", "MAIL", "UCRET", "FAX", "DURUM", "KONU"})
        EXPECT_TRUE(row[untouched].isNull()) << untouched;

    // The listener is told the key of the new row together with the member's key, once per stored
    // passage.
    EXPECT_EQ(listener.stored, (std::vector<std::pair<int, int>>{{1, member}}));
    EXPECT_TRUE(listener.unknown.isEmpty());
    EXPECT_TRUE(turnstile.log().empty());  // cleared on the terminal
    EXPECT_EQ(state.terminalFamily, 1);
    EXPECT_TRUE(journalFiles().isEmpty());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// The mirror of the entry case: DONUSTARIHI and CIKISSAAT are filled, while GIDISTARIHI and
// GELISSAAT must stay null.
TEST_F(ZkPass, AnExitFillsTheExitColumnsAndLeavesTheEntryColumnsEmpty) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    turnstile.present("25", 1, 1, kPresented);

    runZk(3);

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    const QVariantMap& row = stored[0];
    EXPECT_EQ(row["ISLEMTIPI"].toString(), "Çıkış");
    EXPECT_EQ(row["EVRAKTURU"].toString(), "Çıktı");
    EXPECT_EQ(row["TARIH"].toDate(), kToday);
    EXPECT_EQ(row["DONUSTARIHI"].toDate(), kToday);
    EXPECT_EQ(row["CIKISSAAT"].toTime(), QTime(9, 30, 15));
    EXPECT_TRUE(row["GIDISTARIHI"].isNull());
    EXPECT_TRUE(row["GELISSAAT"].isNull());
}

TEST_F(ZkPass, TheLowestSiraOfMembersSharingATerminalNumberIsUsedAndKeysFollowTheHighest) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    // The member with the higher SIRA is inserted first, so taking whichever was inserted first
    // would give 9 and fail; the lookup has to choose 5.
    addMember(9, "25", {{"ADI", "ikinci"}});
    addMember(5, "25", {{"ADI", "birinci"}});
    addMember(6, "abc");  // a terminal number that is no number does not disturb the lookup
    // Passages share their numbering with the other kinds of ISLEM rows. With 41 as the highest
    // key, the two passages become 42 and 43.
    exec(sql(), "INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (41, 'Gelen Telefon Görüşmesi')");
    turnstile.present("25", 0, 1, kPresented);
    // The blank in front of the number must not hide the member: " 25" leads to the same person as
    // "25".
    turnstile.present(" 25", 0, 1, kPresented.addSecs(60));

    runZk(3);

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1]["SIRAKOD"].toInt(), 42);
    EXPECT_EQ(stored[2]["SIRAKOD"].toInt(), 43);
    // Entry 0 is the row inserted by hand, so the passages start at 1.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(stored[i]["ILGILIKISIKOD"].toString(), "5");
        EXPECT_EQ(stored[i]["ILGILIKISIAD"].toString(), "BIRINCI YıLMAZ");
    }
}

// The limit itself is already skipped: 180000 and 250000 are dropped, 179999 is the last value
// accepted. An empty user is dropped too, and none of these is reported as unknown.
TEST_F(ZkPass, EmptyUserAndVerificationFrom180000AreSkippedSilently) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    turnstile.present("", 0, 1, kPresented);
    turnstile.present("25", 0, 180000, kPresented);
    turnstile.present("25", 0, 250000, kPresented);
    turnstile.present("25", 0, 179999, kPresented.addSecs(5));

    runZk(3);

    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // Only the accepted record was presented five seconds later, so 09:30:15 plus 5 identifies it
    // as the one stored.
    EXPECT_EQ(stored[0]["SAAT"].toTime(), QTime(9, 30, 20));
    EXPECT_TRUE(listener.unknown.isEmpty());
    EXPECT_TRUE(turnstile.log().empty());
    // A skipped record is dropped with the clear: nothing on the gate for it.
    EXPECT_EQ(turnstile.receivedSignals(), (QStringList{"voice 0", "gate 3 0", "gate 3 1"}));
}

// Three ways to have no member: 77 belongs to nobody, "25a" must not be read as 25, and
// 99999999999 does not fit into a 32-bit integer. Each is reported with its text unchanged, in the
// order presented, and the valid record behind them is still stored.
TEST_F(ZkPass, UnknownOrNonNumericUserIsReportedWritesNothingAndTheNextRecordIsStored) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    turnstile.present("77", 0, 1, kPresented);
    turnstile.present("25a", 0, 1, kPresented);
    turnstile.present("99999999999", 0, 1, kPresented);
    turnstile.present("25", 0, 1, kPresented);

    runZk(3);

    EXPECT_EQ(listener.unknown, (QStringList{"77", "25a", "99999999999"}));
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["PARMAKNO"].toString(), "25");
    // No signal for an unknown user.
    EXPECT_EQ(turnstile.receivedSignals(), (QStringList{"voice 0", "gate 3 0", "gate 3 1"}));
    EXPECT_TRUE(journalFiles().isEmpty());
}

// Signals by verdict, "Yönetici" and terminal direction.
struct SignalCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    int slot;
    QString direction;
    QVariantMap member;  // KART columns on top of the valid, unlimited member
    // Compared as a whole, so order and repetitions count.
    QStringList signalsSent;
    QString verdict;
    QString movement;
};

const QVariantMap kExpired{{"IPTALTARIHI", QDate(2026, 3, 1)}};

class ZkSignals : public PassFixture, public ::testing::WithParamInterface<SignalCase> {};

// Each case sends the same entry record; only the slot, the terminal's direction and the member's
// columns differ.
TEST_P(ZkSignals, GoByTheVerdictBeforeTheExitOnlyRule) {
    const SignalCase& c = GetParam();
    TerminalState& turnstile = addTerminal(Family::Zk, c.slot, c.direction);
    addMember(4, "25", c.member);
    turnstile.present("25", 0, 1, kPresented);
    QStringList atCommit;
    // The hook copies the signals at the moment of the commit. It has to be in place before the
    // pass runs, or `atCommit` would stay empty.
    makePasses({.afterCommit = [&] { atCommit = turnstile.receivedSignals(); }});

    runZk(c.slot);

    EXPECT_EQ(turnstile.receivedSignals(), c.signalsSent);
    EXPECT_EQ(atCommit, c.signalsSent);  // all sent before the row was stored
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["ACIKLAMA"].toString(), c.verdict);
    EXPECT_EQ(rows()[0]["ISLEMTIPI"].toString(), c.movement);
}

const QString kBoth = QStringLiteral("Giriş / Çıkış");
const QString kOut = QStringLiteral("Çıkış");

// Approval sends "voice 0", then gate 0 and 1; refusal sends "voice 2" and gate 0. On the
// exit-only terminal these come first and the sequence gate 0, 1, 0 is added, so a refused member
// gets "voice 2", 0, then 0, 1, 0. The row there says exit approved and "Çıkış" although the
// record was an entry. With SUNIZIT "True" no voice is sent and the gate gets 0, 1, 0 even for an
// expired member, while the row still keeps the expired verdict.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZkSignals,
    ::testing::Values(
        SignalCase{"Slot3Approved", 3, kBoth, {}, {"voice 0", "gate 3 0", "gate 3 1"}, kVerdictApproved, "Giriş"},
        SignalCase{"Slot3Refused", 3, kBoth, kExpired, {"voice 2", "gate 3 0"}, kVerdictExpired, "Giriş"},
        SignalCase{"Slot7Approved", 7, kBoth, {}, {"voice 0", "gate 7 0", "gate 7 1"}, kVerdictApproved, "Giriş"},
        SignalCase{"Slot7Refused", 7, kBoth, kExpired, {"voice 2", "gate 7 0"}, kVerdictExpired, "Giriş"},
        SignalCase{"Slot1ExitOnlyRefused",
                   1,
                   kOut,
                   kExpired,
                   {"voice 2", "gate 1 0", "gate 1 0", "gate 1 1", "gate 1 0"},
                   kVerdictExitApproved,
                   "Çıkış"},
        SignalCase{"Slot1ExitOnlyApproved",
                   1,
                   kOut,
                   {},
                   {"voice 0", "gate 1 0", "gate 1 1", "gate 1 0", "gate 1 1", "gate 1 0"},
                   kVerdictExitApproved,
                   "Çıkış"},
        SignalCase{"ManagerExpired",
                   3,
                   kBoth,
                   {{"SUNIZIT", "True"}, {"IPTALTARIHI", QDate(2026, 3, 1)}},
                   {"gate 3 0", "gate 3 1", "gate 3 0"},
                   kVerdictExpired,
                   "Giriş"},
        SignalCase{"ManagerFlagFalseIsOrdinary",
                   3,
                   kBoth,
                   {{"SUNIZIT", "False"}},
                   {"voice 0", "gate 3 0", "gate 3 1"},
                   kVerdictApproved,
                   "Giriş"}),
    [](const auto& info) { return std::string(info.param.name); });

// It is the current row that decides here: with a card reader current, even the fingerprint
// terminal with a waiting record is neither read, cleared nor signalled. The family in the run
// state is still set.
TEST_F(ZkPass, CurrentCardReaderRowMeansTheWholePassDoesNothing) {
    TerminalState& fingers = addTerminal(Family::Zk, 3);
    addTerminal(Family::Zk, 4, kBoth, kReaderCard);
    addMember(4, "25");
    fingers.present("25", 0, 1, kPresented);

    runZk(4);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(fingers.log().size(), 1u);
    EXPECT_TRUE(fingers.receivedSignals().isEmpty());
    EXPECT_EQ(state.terminalFamily, 1);

    // No current row has the same effect. The record is still waiting on the terminal, so a pass
    // that read it would have stored a row.
    passes->runZkPass(std::nullopt);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ZkPass, CardReaderRowsAndUnreadableTerminalsArePassedOverTheOthersAreRead) {
    TerminalState& cards = addTerminal(Family::Zk, 2, kBoth, kReaderCard);
    TerminalState& silent = addTerminal(Family::Zk, 4);
    TerminalState& fingers = addTerminal(Family::Zk, 5);
    addMember(4, "25");
    cards.present("25", 0, 1, kPresented);
    silent.present("25", 0, 1, kPresented);
    fingers.present("25", 0, 1, kPresented);
    // Taken off the network after its record was presented. It comes before slot 5, so the pass
    // has to get over the failed connection to reach the terminal that works.
    fake.remove("10.0.0.4", 4370);

    runZk(5);

    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["TUR1"].toString(), "Turnike 5");
    EXPECT_EQ(cards.log().size(), 1u);  // neither read nor cleared
    EXPECT_TRUE(cards.receivedSignals().isEmpty());
    EXPECT_EQ(fingers.receivedSignals(), (QStringList{"voice 0", "gate 5 0", "gate 5 1"}));
}

// The name of 120 characters is stored as its first 80 in TUR1, and the group type of 220 as its
// first 50 in AVANSODEMETIPI.
TEST_F(ZkPass, AnOverlongTerminalNameOrGroupTypeIsCutToItsColumnInsteadOfFailingEveryPass) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    const QString longName(120, QLatin1Char('T'));
    exec(sql(), "UPDATE BAGLANTI SET CIHAZADI = ? WHERE SIRA = 3", {longName});
    addMember(4, "25", {{"RAHDETAY", QString(220, QLatin1Char('g'))}});
    turnstile.present("25", 0, 1, kPresented);

    runZk(3);

    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["TUR1"].toString(), longName.left(80));
    EXPECT_EQ(rows()[0]["AVANSODEMETIPI"].toString(), QString(50, QLatin1Char('g')));
}

}  // namespace
