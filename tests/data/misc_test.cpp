/*
 * Covers four small helpers of the data layer: repeated text replacement, parsing of database
 * locations, hashing of secrets and the daily member status. The first two run tables of cases and
 * print the failing input. The status test is the one that needs a database: it stores members,
 * refreshes them for a given day and reads each status back.
 */
#include <gtest/gtest.h>

#include "data/location.h"
#include "data/memberstatus.h"
#include "data/secret.h"
#include "data/sql.h"
#include "data/text.h"
#include "tests/support/testdb.h"

using namespace veltran;

TEST(ReplaceAll, ReplacesUntilNoOccurrenceIsLeft) {
    struct Case { const char* text; const char* search; const char* replacement; const char* expected; };
    // Replacement is repeated while it still finds something: with "ab" to "b", "aab" becomes "ab"
    // and then "b". That would never end when the replacement contains the search text, so such a
    // case gets a single pass.
    const Case cases[] = {
        {"Şule Çağ", "Ş", "S", "Sule Çağ"},
        {"ğğğ", "ğ", "g", "ggg"},
        {"aab", "ab", "b", "b"},          // each replacement can form a new occurrence
        {"ııı", "ı", "ıı", "ıııııı"},     // replacement containing the search text: one pass
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.search), QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected)) << c.text;
}

TEST(DatabaseLocation, ParsesFilesAndServers) {
    struct Case { const char* text; const char* host; int port; const char* path; const char* connect; };
    // A port follows the host after a slash. Without one the port is 0 and connectString leaves it
    // out, so each text comes back as it was given.
    const Case cases[] = {
        {"/home/kulup/Zentira/MAVIKO.GDB", "", 0, "/home/kulup/Zentira/MAVIKO.GDB", "/home/kulup/Zentira/MAVIKO.GDB"},
        {"kasa-pc:/srv/Zentira/MAVIKO.GDB", "kasa-pc", 0, "/srv/Zentira/MAVIKO.GDB", "kasa-pc:/srv/Zentira/MAVIKO.GDB"},
        {"127.0.0.1/3051:/tmp/x.fdb", "127.0.0.1", 3051, "/tmp/x.fdb", "127.0.0.1/3051:/tmp/x.fdb"},
        {"relative/file.gdb", "", 0, "relative/file.gdb", "relative/file.gdb"},
    };
    for (const Case& c : cases) {
        const DatabaseLocation location = DatabaseLocation::parse(c.text);
        EXPECT_EQ(location.host, c.host) << c.text;
        EXPECT_EQ(location.port, c.port) << c.text;
        EXPECT_EQ(location.path, c.path) << c.text;
        EXPECT_EQ(location.connectString(), c.connect) << c.text;
    }
    EXPECT_EQ(DatabaseLocation::onServer("KASA", "/srv/MAVIKO.GDB").connectString(), "KASA:/srv/MAVIKO.GDB");
}

TEST(Secret, HashesAreSaltedShortAndVerifiable) {
    const QString first = hashSecret("Parola1");
    const QString second = hashSecret("Parola1");
    // The salt makes two hashes of one password differ, so stored values cannot be compared with
    // each other; verifySecret has to do the check.
    EXPECT_NE(first, second);
    EXPECT_LE(first.size(), 60);
    EXPECT_TRUE(isHashedSecret(first));
    EXPECT_TRUE(verifySecret("Parola1", first));
    EXPECT_FALSE(verifySecret("parola1", first));
    // Values of older installations are compared as they are.
    EXPECT_TRUE(verifySecret("eski", "eski"));
    EXPECT_FALSE(verifySecret("eski", "yeni"));
    // The marker followed by a malformed rest must give false and must not throw.
    EXPECT_FALSE(verifySecret("x", QString(kSecretMarker) + "bozuk"));
}

TEST(MemberStatus, FollowsTheValidityDatesAndLeavesIncompleteMembersAlone) {
    test::TestDatabase db;
    // A fixed day handed to refreshMemberStatus keeps the result independent of the clock.
    const QDate today(2026, 12, 20);
    struct Member { int key; QDate from; QDate to; const char* status; const char* expected; };
    // Both ends of the period count, so member 2, valid for this one day, becomes Aktif. Member 3
    // ended yesterday and member 4 starts tomorrow, so both become Pasif. Members 5 and 6 lack a
    // date and keep the status they had.
    const Member members[] = {
        {1, today.addDays(-10), today.addDays(10), "Pasif", "Aktif"},
        {2, today, today, "Pasif", "Aktif"},
        {3, today.addDays(-30), today.addDays(-1), "Aktif", "Pasif"},
        {4, today.addDays(1), today.addDays(30), "Aktif", "Pasif"},
        {5, QDate(), today.addDays(30), "Pasif", "Pasif"},
        {6, today.addDays(-3), QDate(), "Aktif", "Aktif"},
    };
    // A missing date is bound as a typed null, so the column holds NULL and not some substitute
    // date.
    for (const Member& m : members)
        exec(db.main(), "INSERT INTO KART (SIRA, KAYIT_TARIHI, IPTALTARIHI, DURUS) VALUES (?, ?, ?, ?)",
             {m.key, m.from.isValid() ? QVariant(m.from) : QVariant(QMetaType(QMetaType::QDate)),
              m.to.isValid() ? QVariant(m.to) : QVariant(QMetaType(QMetaType::QDate)), m.status});
    refreshMemberStatus(db.main(), today);
    for (const Member& m : members)
        EXPECT_EQ(scalar(db.main(), "SELECT DURUS FROM KART WHERE SIRA = ?", {m.key}).toString(), m.expected) << m.key;
}
