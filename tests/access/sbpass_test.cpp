// The SMACKBIO pass: which records become rows, the SMACKBIO order of the
// checks, and the door signals by verdict and the club's CEP switch.
#include "tests/access/passfixture.h"

#include "access/admission.h"

using namespace veltran;
using namespace veltran::access;
using namespace veltran::test;

namespace {

using SbPass = PassFixture;

const QString kBoth = QStringLiteral("Giriş / Çıkış");
const QString kOut = QStringLiteral("Çıkış");

// The second argument of present() is the terminal's in/out value and the third its verification
// value. The expected signals at the end cover both records and both passes, so they also prove
// that neither user 0 nor the empty second pass moved the door.
TEST_F(SbPass, UserZeroIsSkippedAnyVerificationValueIsHandledAndEachRecordIsFetchedOnce) {
    TerminalState& turnstile = addTerminal(Family::Smackbio, 3);
    const int member = addMember(4, "25");
    turnstile.present("0", 0, 1, kPresented);
    // 200000 is far from the 1 used in the other tests; the row must still be an approved entry,
    // so the pass may not filter on this value.
    turnstile.present("25", 0, 200000, kPresented);

    runSb();
    runSb();  // nothing new on the terminal

    ASSERT_EQ(rowCount(), 1);
    const QVariantMap row = rows()[0];
    EXPECT_EQ(row["SIRAKOD"].toInt(), 1);
    EXPECT_EQ(row["ISLEMTIPI"].toString(), "Giriş");
    EXPECT_EQ(row["ACIKLAMA"].toString(), kVerdictApproved);
    EXPECT_EQ(row["CIHAZID"].toString(), "30");
    EXPECT_EQ(row["TUR1"].toString(), "Turnike 3");
    EXPECT_EQ(row["SAAT"].toTime(), QTime(9, 30, 15));
    EXPECT_EQ(listener.stored, (std::vector<std::pair<int, int>>{{1, member}}));
    EXPECT_TRUE(listener.unknown.isEmpty());
    // The pass leaves 2, the SMACKBIO family value, in the run state when it ends.
    EXPECT_EQ(state.terminalFamily, 2);
    EXPECT_EQ(turnstile.receivedSignals(), (QStringList{"door 3 2", "door 3 1", "door 3 2"}));
}

TEST_F(SbPass, TheTerminalsInOutValueIsNotUsed) {
    TerminalState& turnstile = addTerminal(Family::Smackbio, 2);
    addMember(4, "25");
    // The in/out value is 1 here, while the first test sends 0. Both expect an entry, so the
    // direction may not be taken from the record.
    turnstile.present("25", 1, 1, kPresented);
    runSb();
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["ISLEMTIPI"].toString(), "Giriş");
    EXPECT_EQ(rows()[0]["GELISSAAT"].toTime(), QTime(9, 30, 15));
}

TEST_F(SbPass, UnknownNumberIsReportedAndTheNextRecordIsStored) {
    TerminalState& turnstile = addTerminal(Family::Smackbio, 3);
    addMember(4, "25");
    // No member has number 77. It must give a listener report but no row and no signal: the three
    // signals expected below belong to 25 alone. A pass that stopped at the unknown number would
    // leave rowCount() at 0.
    turnstile.present("77", 0, 1, kPresented);
    turnstile.present("25", 0, 1, kPresented);
    runSb();
    EXPECT_EQ(listener.unknown, QStringList{"77"});
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(turnstile.receivedSignals(), (QStringList{"door 3 2", "door 3 1", "door 3 2"}));
}

struct DoorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    QString cep;          // KOOPERATIF.CEP
    QString tel1;         // KOOPERATIF.TEL1, the debt check
    QString direction;    // BAGLANTI.DURUMU
    QVariantMap member;   // KART columns on top of the valid, unlimited member
    bool owes;            // DURUM.TOPLAM 50, latest BORC yesterday
    QString verdict;
    QStringList doorSignals;
};

// Letting someone through takes the values 2, 1, 2 in this order, while a plain refusal sends only
// a single 2. The first number is the machine number, so this list fits only a terminal in slot 3.
const QStringList kRelease{"door 3 2", "door 3 1", "door 3 2"};

class SbDoors : public PassFixture, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(SbDoors, AreSentAfterTheRowIsStoredByVerdictAndCep) {
    const DoorCase& c = GetParam();
    TerminalState& turnstile = addTerminal(Family::Smackbio, 3, c.direction);
    addClub(1, {{"CEP", c.cep}, {"TEL1", c.tel1}});
    const int member = addMember(4, "25", c.member);
    // TEL1 decides whether these rows matter: with "True" the 50 owed gives kVerdictDebt, with
    // "False" the same debt is approved.
    if (c.owes) {
        exec(sql(), "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (1, ?, 50)", {member});
        exec(sql(), "INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR) VALUES (1, ?, 50, ?)",
             {member, kToday.addDays(-1)});
    }
    turnstile.present("25", 0, 1, kPresented);
    // Starts with a marker text, so that the isEmpty() check below fails if the commit hook is
    // never called.
    QStringList atCommit{"not committed"};
    // The hook copies the signals the terminal has received by the time of the commit. The lambda
    // holds references to locals, which is fine because runSb() ends before they go out of scope.
    makePasses({.afterCommit = [&] { atCommit = turnstile.receivedSignals(); }});

    runSb();

    EXPECT_TRUE(atCommit.isEmpty());  // nothing was sent before the row was stored
    EXPECT_EQ(turnstile.receivedSignals(), c.doorSignals);
    // A refused pass is stored too, with its verdict in ACIKLAMA, so one row is expected in each
    // case.
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["ACIKLAMA"].toString(), c.verdict);
}

// This start date does not hold back an exit: on the exit-only terminal the case below expects
// kVerdictExitApproved and a full release.
const QVariantMap kNotStarted{{"KAYIT_TARIHI", QDate(2026, 3, 3)}};
const QVariantMap kExpired{{"IPTALTARIHI", QDate(2026, 3, 1)}};

// The two debt refusals differ only in CEP: with "True" the door is released although the verdict
// stays kVerdictDebt, with "False" only the single 2 is sent. The last case sets SUNIZIT beside an
// expired date and still expects the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SbDoors,
    ::testing::Values(
        DoorCase{"ApprovedCepOff", "False", "", kBoth, {}, false, kVerdictApproved, kRelease},
        DoorCase{"RefusedEntryCepOff", "", "", kBoth, kExpired, false, kVerdictExpired, {"door 3 2"}},
        DoorCase{"DebtRefusalCepOnReleases", "True", "True", kBoth, {}, true, kVerdictDebt, kRelease},
        DoorCase{"DebtRefusalCepOff", "False", "True", kBoth, {}, true, kVerdictDebt, {"door 3 2"}},
        DoorCase{"DebtCheckOff", "False", "False", kBoth, {}, true, kVerdictApproved, kRelease},
        DoorCase{"ExitOnlyNotStartedCepOff", "False", "", kOut, kNotStarted, false, kVerdictExitApproved, kRelease},
        DoorCase{"ManagerFlagIsNoRuleHere", "", "", kBoth,
                 {{"SUNIZIT", "True"}, {"IPTALTARIHI", QDate(2026, 3, 1)}}, false, kVerdictExpired, {"door 3 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SbPass, CardReaderRowsAndOtherSlotsAreHandledByMachineNumber) {
    // A record on a SMACKBIO terminal with a card reader must give neither a row nor a signal in
    // this pass, although 25 is a valid member.
    TerminalState& cards = addTerminal(Family::Smackbio, 2, kBoth, kReaderCard);
    TerminalState& pool = addTerminal(Family::Smackbio, 6);
    addMember(4, "25");
    cards.present("25", 0, 1, kPresented);
    pool.present("25", 0, 1, kPresented);

    runSb();

    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["TUR1"].toString(), "Turnike 6");
    EXPECT_TRUE(cards.receivedSignals().isEmpty());
    // The door is addressed by the number of the terminal that delivered the record, 6 here, not
    // by a fixed one.
    EXPECT_EQ(pool.receivedSignals(), (QStringList{"door 6 2", "door 6 1", "door 6 2"}));
}

}  // namespace
