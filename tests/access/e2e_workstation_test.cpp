// The road of a passage on one workstation, end to end: a finger presented
// at a terminal simulator process, the poll timer's tick, the real TCP
// adapters, admission, the ISLEM row, the backup file, the web post to a
// local HTTP server, the signals the terminal received and the monitor.
#include "tests/access/e2eworkstation.h"

#include <QLabel>

#include "access/screens/monitorpanelview.h"
#include "access/terminalentries.h"
#include "data/sql.h"

using namespace veltran;
using namespace veltran::test;
using namespace veltran::test::e2e;

namespace {

const QString kApproved = QStringLiteral("Giriş Onaylandı Teşekkürler");

TEST_F(WorkstationTest, PassagesOfBothFamiliesTravelTheWholeRoad) {
    auto zk = startZk();
    auto sb = startSmackBio();
    ASSERT_TRUE(zk && sb);
    addClub(sql(), {{"WEBEKLE", "True"}, {"WEBADRES", web.url()}});
    const int member = addMember(sql(), 4, "25");
    addTerminalRow(sql(), 3, "ZKSOFTWARE", *zk);
    addTerminalRow(sql(), 5, "SMACKBIO", *sb);
    startWorkstation();
    ASSERT_EQ(connected.connectedCount(), 2);
    EXPECT_EQ(scalar(sql(), "SELECT COUNT(*) FROM BAGLANTI WHERE ACIKLAMA = 'Bağlandı'").toInt(), 2);
    EXPECT_EQ(state.terminalFamily, 1) << "the first row, a ZK terminal, decides at start";

    ASSERT_TRUE(presentFinger(*zk, "25"));
    ASSERT_TRUE(presentFinger(*zk, "999"));
    SimulatorLink zkLink(*zk);
    const auto presented = zkLink.records();
    ASSERT_EQ(presented.size(), 2u);
    const QDateTime at = presented[0].second;

    tick();

    // One row, with the member's, the terminal's and the record's values.
    auto rows = islemRows(sql());
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& row = rows[0];
    EXPECT_EQ(row["SIRAKOD"].toInt(), 1);
    EXPECT_EQ(row["TARIH"].toDate(), at.date());
    EXPECT_EQ(row["SAAT"].toTime(), at.time());
    EXPECT_EQ(row["GIDISTARIHI"].toDate(), at.date());
    EXPECT_EQ(row["GELISSAAT"].toTime(), at.time());
    EXPECT_TRUE(row["DONUSTARIHI"].isNull());
    EXPECT_TRUE(row["CIKISSAAT"].isNull());
    EXPECT_EQ(row["ISLEMTIPI"].toString(), "Giriş");
    EXPECT_EQ(row["ISLEMAD"].toString(), "Üye Hareket");
    EXPECT_EQ(row["EVRAKTURU"].toString(), "Geldi");
    EXPECT_EQ(row["ACIKLAMA"].toString(), kApproved);
    EXPECT_EQ(row["ILGILIKISIKOD"].toString(), "4");
    EXPECT_EQ(row["ILGILIKISIAD"].toString(), "AYşE YıLMAZ");
    EXPECT_EQ(row["PARMAKNO"].toString(), "25");
    EXPECT_EQ(row["TUR1"].toString(), "Turnike 3");
    EXPECT_EQ(row["CIHAZID"].toString(), "30");
    EXPECT_EQ(row["KURUMAD"].toString(), "Aylık");
    EXPECT_EQ(row["KARGOAD"].toString(), "Fitness");
    EXPECT_EQ(row["AVANSODEMETIPI"].toString(), "Öğrenci");
    EXPECT_EQ(row["TEL"].toString(), "05321234567");
    EXPECT_EQ(row["ODEME"].toString(), "Ödeme Yapılmadı");

    // The unknown number was told and wrote nothing.
    EXPECT_EQ(dialogs.texts(DialogKind::Information),
              QStringList{QStringLiteral("999 Numaralı Parmak Yazılımda Tanımlı Değil!")});
    EXPECT_EQ(dialogs.messages().size(), 1) << "no error box";

    // The terminal forgot the records and was told to open the gate.
    EXPECT_EQ(zkLink.heldRecords(), 0);
    EXPECT_EQ(terminalSignals(*zk), (QStringList{"voice 0", "gate 3 0", "gate 3 1"}));

    // The backup line, in Windows-1254 with CR LF.
    const QString date = at.date().toString("dd.MM.yyyy");
    const QString time = at.time().toString("HH:mm:ss");
    const QByteArray firstLine =
        windows1254(QStringLiteral("PCihazID: 30 PCihazAd: Turnike 3 PKartID: 25 PTipi: Giriş PTarih: %1 PSaat: %2 "
                                   "PAdSoyad: AYşE YıLMAZ")
                        .arg(date, time)) +
        "\r\n";
    EXPECT_EQ(backupFile(), firstLine);

    // The web post: a multipart form with the eight fields in order.
    ASSERT_TRUE(waitFor([&] { return web.count() == 1; }, 5000));
    const HttpRequest post = web.requests()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/kayit.php");
    EXPECT_TRUE(post.headers.value("content-type").startsWith("multipart/form-data"));
    using Fields = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(formFields(post), (Fields{{"Pcihazid", "30"},
                                        {"PcihazAd", "Turnike 3"},
                                        {"Pkartid", "25"},
                                        {"Psira", "1"},
                                        {"Ptarih", date},
                                        {"Psaat", time},
                                        {"Pgiris", "Giriş"},
                                        {"Padsoyad", "AYşE YıLMAZ"}}));

    // The monitor shows the new row on top, current, in the member panel.
    ASSERT_GE(monitor->model()->rowCount(), 1);
    EXPECT_EQ(monitor->model()->movement(0).key, 1);
    EXPECT_EQ(newestKey(), 1);
    EXPECT_EQ(monitor->currentMemberKey(), member);
    EXPECT_EQ(monitor->panel()->name()->text(), "AYşE YıLMAZ");

    // The last row, a SMACKBIO terminal, decides the family of the next tick.
    EXPECT_EQ(state.terminalFamily, 2);
    ASSERT_TRUE(presentFinger(*sb, "25"));
    tick();

    rows = islemRows(sql());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["SIRAKOD"].toInt(), 2);
    EXPECT_EQ(rows[1]["TUR1"].toString(), "Turnike 5");
    EXPECT_EQ(rows[1]["CIHAZID"].toString(), "50");
    EXPECT_EQ(rows[1]["ISLEMTIPI"].toString(), "Giriş");
    EXPECT_EQ(rows[1]["ACIKLAMA"].toString(), kApproved);
    EXPECT_EQ(terminalSignals(*sb), (QStringList{"door 5 2", "door 5 1", "door 5 2"}));
    EXPECT_EQ(terminalSignals(*zk), (QStringList{"voice 0", "gate 3 0", "gate 3 1"})) << "ZK was not polled";
    ASSERT_TRUE(waitFor([&] { return web.count() == 2; }, 5000));
    const Fields second = formFields(web.requests()[1]);
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second[0], (std::pair<QString, QString>{"Pcihazid", "50"}));
    EXPECT_EQ(second[3], (std::pair<QString, QString>{"Psira", "2"}));
    EXPECT_TRUE(backupFile().startsWith(firstLine));
    EXPECT_EQ(backupFile().count("\r\n"), 2);
    EXPECT_EQ(newestKey(), 2);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// One terminal, one finger of one member, one tick.
struct RoadCase {
    const char* name;
    bool smackBio;
    int slot;
    QString direction;     // BAGLANTI.DURUMU
    QString reader;        // BAGLANTI.PORTNO
    QVariantMap member;    // KART columns over the valid, unlimited member
    QVariantMap club;      // KOOPERATIF switches
    bool owes;             // DURUM.TOPLAM 50, latest BORC yesterday
    QString verdict;       // empty: no row at all
    QString stored;        // ISLEMTIPI
    QStringList received;  // what the terminal was sent
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

const QString kBoth = QStringLiteral("Giriş / Çıkış");
const QString kOut = QStringLiteral("Çıkış");
const QString kFinger = QStringLiteral("Parmak İzi Okuyucu");
const QString kCard = QStringLiteral("Kart Okuyucu");
const QString kExpired = QStringLiteral("Giriş Reddedildi Üyelik Bitiş Tarihi Geçmiştir");
const QString kDebt = QStringLiteral("Giriş Reddedildi Üyenin Borcu Bulunmaktadır");
const QString kExitApproved = QStringLiteral("Çıkış Onaylandı Teşekkürler");
const QVariantMap kEnded{{"IPTALTARIHI", QDate(2020, 1, 31)}};
const QVariantMap kNotStarted{{"KAYIT_TARIHI", QDate(2099, 1, 1)}};
const QVariantMap kManagerEnded{{"SUNIZIT", "True"}, {"IPTALTARIHI", QDate(2020, 1, 31)}};
const QStringList kDoorOpen{"door 3 2", "door 3 1", "door 3 2"};

class RoadCases : public WorkstationTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadCases, RowAndSignalsOverTcp) {
    const RoadCase& c = GetParam();
    auto terminal = c.smackBio ? startSmackBio() : startZk();
    ASSERT_TRUE(terminal);
    addClub(sql(), c.club);
    const int member = addMember(sql(), 4, "25", c.member);
    if (c.owes) {
        insertRow(sql(), "DURUM", {{"SIRA", 1}, {"KARTID", member}, {"TOPLAM", 50.0}});
        insertRow(sql(), "BORC",
                  {{"SIRA", 1}, {"KARTID", member}, {"TUTAR", 50.0}, {"ISLEMTAR", QDate::currentDate().addDays(-1)}});
    }
    addTerminalRow(sql(), c.slot, c.smackBio ? "SMACKBIO" : "ZKSOFTWARE", *terminal, c.direction, c.reader);
    startWorkstation();
    ASSERT_EQ(connected.connectedCount(), 1);
    ASSERT_TRUE(presentFinger(*terminal, "25"));

    tick();

    const auto rows = islemRows(sql());
    if (c.verdict.isEmpty()) {
        EXPECT_TRUE(rows.empty());
    } else {
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["ACIKLAMA"].toString(), c.verdict);
        EXPECT_EQ(rows[0]["ISLEMTIPI"].toString(), c.stored);
        EXPECT_EQ(rows[0]["TUR1"].toString(), QStringLiteral("Turnike %1").arg(c.slot));
        EXPECT_EQ(rows[0]["CIHAZID"].toString(), QString::number(c.slot * 10));
        EXPECT_EQ(newestKey(), 1);
    }
    EXPECT_EQ(terminalSignals(*terminal), c.received);
    if (!c.smackBio) {
        // Read records are cleared; a card reader's are left on the terminal.
        EXPECT_EQ(SimulatorLink(*terminal).heldRecords(), c.verdict.isEmpty() ? 1 : 0);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadCases,
    ::testing::Values(
        RoadCase{"ZkSlot3Approved", false, 3, kBoth, kFinger, {}, {}, false, kApproved, "Giriş",
                 {"voice 0", "gate 3 0", "gate 3 1"}},
        RoadCase{"ZkSlot7Approved", false, 7, kBoth, kFinger, {}, {}, false, kApproved, "Giriş",
                 {"voice 0", "gate 7 0", "gate 7 1"}},
        RoadCase{"ZkRefusedOrdinaryMember", false, 3, kBoth, kFinger, kEnded, {}, false, kExpired, "Giriş",
                 {"voice 2", "gate 3 0"}},
        RoadCase{"ZkCardReaderCurrentRowReadsNothing", false, 3, kBoth, kCard, {}, {}, false, {}, {}, {}},
        RoadCase{"ZkManagerExpiredRefusedYetReleased", false, 3, kBoth, kFinger, kManagerEnded, {}, false, kExpired,
                 "Giriş", {"gate 3 0", "gate 3 1", "gate 3 0"}},
        RoadCase{"ZkExitOnlyExpiredMemberLeaves", false, 3, kOut, kFinger, kEnded, {}, false, kExitApproved, "Çıkış",
                 {"voice 2", "gate 3 0", "gate 3 0", "gate 3 1", "gate 3 0"}},
        RoadCase{"SbCepOnDebtRefusalReleases", true, 3, kBoth, kFinger, {}, {{"CEP", "True"}, {"TEL1", "True"}}, true,
                 kDebt, "Giriş", kDoorOpen},
        RoadCase{"SbCepOffDebtRefusalKeepsTheDoor", true, 3, kBoth, kFinger, {}, {{"TEL1", "True"}}, true, kDebt,
                 "Giriş", {"door 3 2"}},
        RoadCase{"SbExitOnlyNotStartedLeaves", true, 3, kOut, kFinger, kNotStarted, {}, false, kExitApproved, "Çıkış",
                 kDoorOpen}),
    [](const auto& info) { return std::string(info.param.name); });

// The machine number the ZK pass hands the SDK for a slot never reaches the
// wire (the protocol's log requests carry none), so the rule is checked here:
// slots 1 to 4 use 4370, slots 5 to 8 their own number.
TEST(ZkSlotRule, MachineNumberOfEverySlot) {
    const std::vector<int> expected{4370, 4370, 4370, 4370, 5, 6, 7, 8};
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(access::zkMachineNumber(slot), expected[slot - 1]) << slot;
}

}  // namespace
