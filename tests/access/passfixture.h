// A club database, terminals on the in-process fake network and the
// turnstile passes over them, for the tests of the passage rows, the ZK and
// SMACKBIO passes and the pass journal.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "access/passage.h"
#include "access/terminal/fakenetwork.h"
#include "access/terminal/terminalstate.h"
#include "access/terminalbank.h"
#include "access/turnstile.h"
#include "data/clock.h"
#include "data/http.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "tests/support/testdb.h"

namespace veltran::test {

using access::terminal::Family;
using access::terminal::TerminalState;

// 2026-03-02 is a Monday.
inline const QDate kToday(2026, 3, 2);
// Lies 29 minutes 45 seconds before the 10:00:00 at which the fixture's clock stands, so a record
// presented at this time is already in the past when a pass reads it.
inline const QDateTime kPresented(kToday, QTime(9, 30, 15));

// Keeps what a pass reports, in call order, so a test can compare it with the ISLEM rows.
struct RecordingListener final : access::PassListener {
    QStringList unknown;
    std::vector<std::pair<int, int>> stored;  // SIRAKOD, member key
    // Runs after the pair has been appended to `stored`, so a hook that throws still leaves that
    // row recorded; an empty function is skipped.
    std::function<void()> onStored;
    void unknownUser(const QString& userNumber) override { unknown << userNumber; }
    void passageStored(int rowKey, int memberKey) override {
        stored.emplace_back(rowKey, memberKey);
        if (onStored) onStored();
    }
};

// Answers with status 200 without touching a network. It keeps the number of posts and drops URL
// and body, so a test can assert how many were sent but not what they held.
struct RecordingHttp final : HttpClient {
    int calls = 0;
    HttpResponse post(const QUrl&, const QByteArray&, const QByteArray&, int) override {
        ++calls;
        HttpResponse response;
        response.status = 200;
        return response;
    }
};

// Passes every request through, except LOG.CLEAR while `refuseClear` is set.
class ClearRefusingNetwork final : public access::terminal::TerminalNetwork {
public:
    // Keeps a reference to `inner`, which therefore has to outlive this object.
    explicit ClearRefusingNetwork(access::terminal::TerminalNetwork& inner) : inner_(inner) {}
    bool refuseClear = false;

    // A failed open is passed on as null instead of being wrapped, because Link::call would
    // otherwise dereference an empty inner link.
    std::unique_ptr<access::terminal::TerminalLink> open(const QString& address, int port) override {
        auto link = inner_.open(address, port);
        if (!link) return nullptr;
        return std::make_unique<Link>(std::move(link), refuseClear);
    }

private:
    struct Link final : access::terminal::TerminalLink {
        // Takes the flag by reference, so setting `refuseClear` also changes links that are
        // already open. In return a link must not be used after its network is gone.
        Link(std::unique_ptr<access::terminal::TerminalLink> inner, bool& refuse)
            : inner_(std::move(inner)), refuse_(refuse) {}
        std::optional<access::terminal::Reply> call(const QStringList& request) override {
            // value(0) yields an empty string for an empty request, so such a request goes on to
            // the inner link instead of reading out of range.
            if (refuse_ && request.value(0) == QLatin1String("LOG.CLEAR"))
                return access::terminal::Reply::failure(QStringLiteral("silinemedi"));
            return inner_->call(request);
        }
        std::unique_ptr<access::terminal::TerminalLink> inner_;
        bool& refuse_;
    };
    access::terminal::TerminalNetwork& inner_;
};

// Members are destroyed in reverse order of declaration, so `passes` goes first and the network
// layers outlive the bank built on them. Keep a new member above those that are constructed from
// it.
class PassFixture : public ::testing::Test {
protected:
    TestDatabase db;
    FixedClock clock{QDateTime(kToday, QTime(10, 0, 0))};
    access::terminal::FakeTerminalNetwork fake{clock};
    ClearRefusingNetwork network{fake};
    access::TerminalBank bank{network};
    RunState state;
    RecordingListener listener;
    RecordingHttp http;
    QTemporaryDir dataDir;
    QStringList warnings;
    std::map<int, std::unique_ptr<TerminalState>> terminals;
    std::unique_ptr<access::TurnstilePasses> passes;

    QSqlDatabase sql() const { return db.main(); }

    // Every test starts with default passes; one that needs hooks or its own HTTP client calls
    // makePasses again.
    void SetUp() override {
        ASSERT_TRUE(dataDir.isValid());
        makePasses();
    }

    // May be called in the middle of a test to act out a restart: the pass object is replaced
    // while database, bank, terminals and `dataDir` stay. The new object is constructed before the
    // old one is destroyed.
    void makePasses(access::TurnstileOptions options = {}, HttpClient* client = nullptr) {
        // A warn function supplied by the caller is kept, and `warnings` then stays empty.
        if (!options.warn) options.warn = [this](const QString& text) { warnings << text; };
        passes = std::make_unique<access::TurnstilePasses>(db.database(), bank, state, listener, clock,
                                                           client ? *client : http, dataDir.path(), options);
    }

    // A BAGLANTI row and its terminal, connected through the bank.
    TerminalState& addTerminal(Family family, int slot, const QString& direction = QStringLiteral("Giriş / Çıkış"),
                               const QString& reader = access::kReaderFinger) {
        const bool zk = family == Family::Zk;
        const QString address = QStringLiteral("10.0.%1.%2").arg(zk ? 0 : 1).arg(slot);
        const int port = zk ? 4370 : 5005;
        // The columns don't hold what their names suggest: PORTNO takes the reader, DURUMU the
        // direction and PASSWORD the marker of the family. MAKINENO is ten times the slot (30 for
        // slot 3), so code that mixes up the two numbers shows.
        exec(sql(),
             "INSERT INTO BAGLANTI (SIRA, CIHAZNO, CIHAZADI, BAGTIP, IPADRES, IPPORT, MAKINENO, PORTNO, BAUDRATE, "
             "DURUMU, PASSWORD) VALUES (?, ?, ?, 'Ethernet', ?, ?, ?, ?, 115200, ?, ?)",
             {slot, slot, QStringLiteral("Turnike %1").arg(slot), address, QString::number(port), slot * 10, reader,
              direction, zk ? access::kMarkerZk : access::kMarkerSmackBio});
        // Adding the same slot again destroys the earlier state, and references returned for it
        // dangle.
        auto& terminal = terminals[slot];
        terminal = std::make_unique<TerminalState>(family, QStringLiteral("Turnike %1").arg(slot), slot);
        // Has to come before the connect below, which reaches this fake through `network`.
        fake.add(address, port, *terminal);
        // A ZK terminal has a bank object of its own per slot, while the SMACKBIO ones share
        // number 1 and pass the slot as an argument. EXPECT is used because ASSERT cannot return
        // from a function with a result.
        if (zk) {
            EXPECT_TRUE(bank.zk(slot).zkConnectNetwork(address, port));
        } else {
            EXPECT_TRUE(bank.sb(1).sbConnectNetwork(slot, address, port, 0));
        }
        return *terminal;
    }

    // Reads the table anew on each call. A missing slot marks the test failed but still returns a
    // default entry, so the test runs on.
    access::TerminalEntry entry(int slot) const {
        for (const access::TerminalEntry& e : access::readTerminalEntries(sql())) {
            if (e.slot == slot) return e;
        }
        ADD_FAILURE() << "no BAGLANTI row " << slot;
        return {};
    }

    // A member valid all of 2026 with unlimited passage; `extra` adds or
    // replaces KART columns.
    int addMember(int key, const QString& not1, QVariantMap extra = {}) {
        QVariantMap values{{"SIRA", key},
                           {"NOT1", not1},
                           {"ADI", QStringLiteral("ayşe")},
                           {"SOYADI", QStringLiteral("yılmaz")},
                           {"SINIRSIZ", QStringLiteral("True")},
                           {"KAYIT_TARIHI", QDate(2026, 1, 1)},
                           {"IPTALTARIHI", QDate(2026, 12, 31)},
                           {"GRUBU", QStringLiteral("Fitness")},
                           {"OZEL_KODU3", QStringLiteral("Aylık")},
                           {"RAHDETAY", QStringLiteral("Öğrenci")},
                           {"EVCEP", QStringLiteral("05321234567")}};
        // insert replaces an existing key: `extra` with SINIRSIZ "False" overrides the "True"
        // above, and a null value stores NULL.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) values.insert(it.key(), it.value());
        QStringList columns, marks;
        QVariantList binds;
        // Columns, marks and binds grow in the same loop, which keeps each value at the position
        // of its column.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            binds << it.value();
        }
        exec(sql(), QStringLiteral("INSERT INTO KART (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")),
             binds);
        return key;
    }

    void addClub(double key, QVariantMap values = {}) {
        // Set after the caller's values, so `key` wins over a BLGLKODU among them.
        values.insert("BLGLKODU", key);
        QStringList columns, marks;
        QVariantList binds;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            binds << it.value();
        }
        exec(sql(),
             QStringLiteral("INSERT INTO KOOPERATIF (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")),
             binds);
    }

    // Goes through entry(), so a change a test made to the BAGLANTI row takes effect at the next
    // run.
    void runZk(int currentSlot) { passes->runZkPass(entry(currentSlot)); }
    void runSb() { passes->runSbPass(); }

    int rowCount() const { return scalar(sql(), "SELECT COUNT(*) FROM ISLEM").toInt(); }

    // Every ISLEM row, by SIRAKOD, as column -> value.
    std::vector<QVariantMap> rows() const {
        std::vector<QVariantMap> out;
        QSqlQuery query = exec(sql(), "SELECT * FROM ISLEM ORDER BY SIRAKOD");
        while (query.next()) {
            QVariantMap row;
            const QSqlRecord record = query.record();
            // Takes the names from the result itself, so a column added to ISLEM appears here
            // without a change.
            for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), query.value(i));
            out.push_back(row);
        }
        return out;
    }

    // Gives bare file names, to be joined with the folder before opening. The list is empty both
    // when the folder is missing and when it holds no journal.
    QStringList journalFiles() const {
        return QDir(access::PassJournal::folderFor(dataDir.path())).entryList({"*.gunluk"}, QDir::Files);
    }
};

}  // namespace veltran::test
