/*
 * Checks the settings file: the default folders and database path, how secrets are displayed and
 * stored, and which values are refused. Each test works on a file in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/settings.h"

using namespace veltran;

TEST(Settings, DefaultsFollowTheXdgFolders) {
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    Settings settings(dir.filePath("veltran.conf"));
    EXPECT_EQ(settings.dataDir(), dir.filePath("data/Zentira"));
    EXPECT_EQ(settings.databaseLocation(), dir.filePath("data/Zentira/MAVIKO.GDB"));
    EXPECT_EQ(settings.databaseUser(), "SYSDBA");
    EXPECT_FALSE(settings.operationsCodeSet());
    EXPECT_FALSE(settings.verifyOperationsCode(""));
    settings.setValue("data-dir", dir.filePath("club"));
    // A second object on the same path sees the change, and the database path follows the new
    // data-dir.
    EXPECT_EQ(Settings(dir.filePath("veltran.conf")).databaseLocation(), dir.filePath("club/MAVIKO.GDB"));
    // The variable belongs to the whole process and would otherwise point later tests to a deleted
    // folder.
    qunsetenv("XDG_DATA_HOME");
}

TEST(Settings, SecretsAreNeverShownAndTheOperationsCodeIsStoredHashed) {
    QTemporaryDir dir;
    const QString file = dir.filePath("veltran.conf");
    Settings settings(file);
    settings.setValue("database-password", "gizli-parola");
    settings.setValue("operations-code", "12345678");
    EXPECT_EQ(settings.describe("database-password"), "(ayarlı)");
    EXPECT_EQ(settings.describe("operations-code"), "(ayarlı)");
    // The password has to come back in clear text, whereas the operations code is just checked
    // against its hash.
    EXPECT_EQ(settings.databasePassword(), "gizli-parola");
    EXPECT_TRUE(settings.verifyOperationsCode("12345678"));
    EXPECT_FALSE(settings.verifyOperationsCode("12345679"));

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("12345678"));
    // The mask leaves an empty set when neither the group nor others may read the file.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // Too short, too long, and the right length but no digits.
    for (const char* bad : {"1234567", "123456789", "abcdefgh"})
        EXPECT_THROW(settings.setValue("operations-code", bad), std::invalid_argument) << bad;
    EXPECT_THROW(settings.setValue("no-such-key", "x"), std::invalid_argument);
}
