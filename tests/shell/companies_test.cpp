/*
 * Checks how a workstation decides its role, how clubs are listed and chosen, and how a new club
 * gets its row and its own database file. The service tests hand the fixture's database, settings
 * and state to a CompanyService, then read the outcome from the returned result, the shared state,
 * SQL queries and the folder listing. The service writes to the fixture's state, so the fixture is
 * declared first and outlives it. Creating a club combines a KOOPERATIF row with a file copy, and
 * the two can succeed separately, so the tests check them separately.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "data/schema/schema.h"
#include "shell/companies.h"
#include "tests/shell/shellfixture.h"

using namespace veltran;
using shell::CompanyService;

// The role is Server when the server name is blank or contains the computer name, otherwise
// Client. The direction matters: "kasa-pc" contains KASA, but "KASA" does not contain KASA2. Case
// is ignored, including the Turkish pairs ı/I and i/İ, which a plain ASCII comparison would miss.
// The 15-character cut turns MUHASEBEBILGISAYARI into MUHASEBEBILGISA, which is found in
// "MUHASEBEBILGISA-PC" but not in the shorter "MUHASEBE".
TEST(StationRole, ComputerNameInTheServerName) {
    struct Case {
        const char* server;
        const char* computer;
        const char* role;
    };
    const Case cases[] = {
        {"kasa-pc", "KASA", "Server"},
        {"KASA", "KASA2", "Client"},
        {"", "KASA", "Server"},
        {"   ", "KASA", "Server"},
        {"KASA-PC", "kasa-pc", "Server"},
        {"ışık-pc", "IŞIK", "Server"},  // Turkish upper case: ı → I
        {"resepsiyon", "RESEPSİYON", "Server"},  // i → İ
        // Only the first 15 characters of the computer name count.
        {"MUHASEBEBILGISA-PC", "MUHASEBEBILGISAYARI", "Server"},
        {"MUHASEBE", "MUHASEBEBILGISAYARI", "Client"},
        {"192.168.1.5", "KASA", "Client"},
    };
    for (const Case& c : cases) {
        // The pair is added to the failure text because the rows share this one check and would
        // otherwise look alike.
        EXPECT_EQ(shell::stationRole(QString::fromUtf8(c.server), QString::fromUtf8(c.computer)), c.role)
            << c.server << " / " << c.computer;
    }
}

// Loopback names and addresses count as this computer, and so does its own name in another case or
// followed by a domain. A different host name or a foreign address does not.
TEST(CompanyService, ThisComputer) {
    EXPECT_TRUE(shell::isThisComputer("127.0.0.1", "kasa-pc"));
    EXPECT_TRUE(shell::isThisComputer("127.0.0.2", "kasa-pc"));
    EXPECT_TRUE(shell::isThisComputer("localhost", "kasa-pc"));
    EXPECT_TRUE(shell::isThisComputer("::1", "kasa-pc"));
    EXPECT_TRUE(shell::isThisComputer("KASA-PC", "kasa-pc"));
    EXPECT_TRUE(shell::isThisComputer("kasa-pc.kulup.local", "kasa-pc"));
    EXPECT_FALSE(shell::isThisComputer("sunucu", "kasa-pc"));
    EXPECT_FALSE(shell::isThisComputer("192.0.2.44", "kasa-pc"));
}

TEST(CompanyService, ListAndChoiceFromTheLocalFile) {
    test::ShellFixture f;
    // Club 2 goes in before club 1, so the order checked below has to come from the key and not
    // from the order of insertion.
    f.addClub(2, "İkinci Kulüp", "KASA", "ikinci@kulup.tr");
    f.addClub(1, "Birinci Kulüp", "", "birinci@kulup.tr");
    CompanyService companies(f.db.database(), f.settings, f.state, "KASA2");

    const std::vector<shell::CompanyRow> rows = companies.companies();
    // The row count has to be asserted, because the next checks index into the vector.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, 1);
    EXPECT_EQ(rows[0].title, "Birinci Kulüp");
    EXPECT_EQ(rows[1].key, 2);

    EXPECT_EQ(shell::selectionCloseRefusal(f.state), QString::fromUtf8("Lütfen Spor Klubu Seçimi Yapınız"));
    // An unknown key is reported by the return value and leaves the state without a company, so
    // the screen still may not close.
    EXPECT_FALSE(companies.chooseCompany(9));
    EXPECT_TRUE(f.state.companyKey.isEmpty());

    ASSERT_TRUE(companies.chooseCompany(2));
    EXPECT_EQ(f.state.companyKey, "2");
    EXPECT_EQ(f.state.companyEmail, "ikinci@kulup.tr");
    // Club 2 names the server "KASA" while this computer is KASA2; the server name does not
    // contain it, hence Client.
    EXPECT_EQ(f.state.stationRole, "Client");
    EXPECT_TRUE(shell::selectionCloseRefusal(f.state).isEmpty());

    // A second choice replaces the first one completely: club 1 has no server name, so the role
    // goes back to Server.
    ASSERT_TRUE(companies.chooseCompany(1));
    EXPECT_EQ(f.state.companyKey, "1");
    EXPECT_EQ(f.state.stationRole, "Server");
    // Keys arrive as floating-point numbers; the text form must not carry decimals such as "3.0".
    EXPECT_EQ(shell::companyKeyText(3.0), "3");
    EXPECT_EQ(shell::reselectedCaption("Mavi"), QString::fromUtf8("Veltran Spor Klup Yönetim Programı - Mavi"));
}

TEST(CompanyService, FirstClubOnAnEmptyTable) {
    test::ShellFixture f;
    CompanyService companies(f.db.database(), f.settings, f.state, "KASA");
    ASSERT_TRUE(companies.needsFirstClub());
    // A name of blanks and one of 81 characters both throw, and the check after them shows that
    // neither attempt left a row behind.
    EXPECT_THROW(companies.createFirstClub("   "), std::invalid_argument);
    EXPECT_THROW(companies.createFirstClub(QString(81, 'x')), std::invalid_argument);
    EXPECT_TRUE(companies.needsFirstClub());

    // The blanks around the name are trimmed before it is stored, as the UNVANI check below shows.
    EXPECT_EQ(companies.createFirstClub(" Mavi Spor Kulübü "), 1);
    EXPECT_FALSE(companies.needsFirstClub());
    QSqlQuery row = exec(f.db.main(), "SELECT UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN, ODA FROM KOOPERATIF");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QString::fromUtf8("Mavi Spor Kulübü"));
    EXPECT_EQ(row.value(1).toString(), QString::fromUtf8("Aylık"));
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 5.0);
    EXPECT_EQ(row.value(3).toInt(), 0);
    EXPECT_EQ(row.value(4).toString(), f.db.folder() + "/Maviko1.GDB");
    // The first club's row names a database file, but no file is made for it.
    EXPECT_FALSE(QFileInfo::exists(f.db.folder() + "/Maviko1.GDB"));
}

namespace {

// Puts rows into tables that a new club's copy must empty and into KURAGRUPTANIM, which it must
// keep. Without these rows an emptied table could not be told from one that was empty from the
// start.
void fillClubData(const QSqlDatabase& db) {
    exec(db, "INSERT INTO KART (SIRA, ADI) VALUES (1, ?)", {"Ali"});
    exec(db, "INSERT INTO KART (SIRA, ADI) VALUES (2, ?)", {"Ayşe"});
    exec(db, "INSERT INTO BORC (SIRA, TUTAR) VALUES (1, 100)");
    exec(db, "INSERT INTO ODEME (SIRA, TUTAR) VALUES (1, 50)");
    exec(db, "INSERT INTO BANKAHAREKET (SIRA) VALUES (1)");
    exec(db, "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, ?)", {"Sabah"});
    exec(db, "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, ?)", {"Akşam"});
}

// Hidden files are listed too, so a leftover work file with a leading dot would be noticed;
// sorting by name makes the list comparable.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(CompanyService, NewClubGetsTheNextKeyAndAnEmptiedCopy) {
    test::ShellFixture f;
    f.addClub(1, "Birinci");
    f.addClub(2, "İkinci");
    fillClubData(f.db.main());
    CompanyService companies(f.db.database(), f.settings, f.state, "KASA");

    const shell::NewCompanyResult result = companies.createCompany();
    EXPECT_EQ(result.key, 3);
    const QString file = f.db.folder() + "/Maviko3.GDB";
    EXPECT_EQ(result.databaseFile, file);
    // The rest of the test opens the copy, so it stops here if none was made and prints the
    // service's messages as the reason.
    ASSERT_TRUE(result.copyMade) << result.messages.join("\n").toStdString();
    EXPECT_EQ(result.messages, QStringList{QString::fromUtf8("Yeni Database Yaratıldı.")});

    QSqlQuery row = exec(f.db.main(), "SELECT FAIZTIPI, FAIZORANI, OPSIYONGUN, ODA FROM KOOPERATIF WHERE BLGLKODU = 3");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QString::fromUtf8("Aylık"));
    EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 5.0);
    EXPECT_EQ(row.value(2).toInt(), 0);
    EXPECT_EQ(row.value(3).toString(), file);

    // No work file is left beside the club database and the new file.
    EXPECT_EQ(folderEntries(f.db.folder()), (QStringList{"MAVIKO.GDB", "Maviko3.GDB"}));

    {
        Database copy;
        copy.open(DatabaseLocation::parse(file), test::testCredentials());
        for (const char* table : {"KART", "BORC", "ODEME", "BANKAHAREKET"}) {
            EXPECT_EQ(test::countRows(copy.main(), table), 0) << table;
        }
        // The group definitions survive the emptying, and KOOPERATIF has three rows because the
        // new club's own row is in the copy as well.
        EXPECT_EQ(test::countRows(copy.main(), "KURAGRUPTANIM"), 2);
        EXPECT_EQ(test::countRows(copy.main(), "KOOPERATIF"), 3);
    }
    // The club database itself keeps everything.
    EXPECT_EQ(test::countRows(f.db.main(), "KART"), 2);
    EXPECT_EQ(test::countRows(f.db.main(), "BORC"), 1);
}

TEST(CompanyService, AnExistingFileIsNeverOverwrittenOrEmptied) {
    test::ShellFixture f;
    f.addClub(1, "Birinci");
    f.addClub(2, "İkinci");
    fillClubData(f.db.main());
    CompanyService companies(f.db.database(), f.settings, f.state, "KASA");
    const shell::NewCompanyResult first = companies.createCompany();
    ASSERT_TRUE(first.copyMade);

    // The old copy gets a member; then club 3 is deleted and added again.
    const QString file = f.db.folder() + "/Maviko3.GDB";
    {
        // The extra KART row marks the file: if the second creation overwrote or emptied it, row 5
        // would be gone. The block ends this Database before the service meets the file again.
        Database copy;
        copy.open(DatabaseLocation::parse(file), test::testCredentials());
        exec(copy.main(), "INSERT INTO KART (SIRA, ADI) VALUES (5, ?)", {"Kalan Üye"});
    }
    // Removing the row frees key 3, so the next creation arrives at the same file name.
    exec(f.db.main(), "DELETE FROM KOOPERATIF WHERE BLGLKODU = 3");

    const shell::NewCompanyResult again = companies.createCompany();
    EXPECT_EQ(again.key, 3);
    EXPECT_EQ(again.databaseFile, file);
    EXPECT_FALSE(again.copyMade);
    ASSERT_EQ(again.messages.size(), 1);
    EXPECT_TRUE(again.messages[0].contains("zaten var")) << again.messages[0].toStdString();
    EXPECT_FALSE(again.messages.contains(QString::fromUtf8("Yeni Database Yaratıldı.")));

    Database copy;
    copy.open(DatabaseLocation::parse(file), test::testCredentials());
    EXPECT_EQ(scalar(copy.main(), "SELECT ADI FROM KART WHERE SIRA = 5").toString(), QString::fromUtf8("Kalan Üye"));
    EXPECT_EQ(test::countRows(copy.main(), "KURAGRUPTANIM"), 2);
    EXPECT_EQ(folderEntries(f.db.folder()), (QStringList{"MAVIKO.GDB", "Maviko3.GDB"}));
}

TEST(CompanyService, TooLongFilePathKeepsTheClubButMakesNoFile) {
    test::ShellFixture f;
    // The folder name alone has 260 characters, which puts the file path beyond the 255 that the
    // message mentions.
    const QString longFolder = f.db.folder() + "/" + QString(260, 'k');
    f.settings.overrideDataDir(longFolder);
    CompanyService companies(f.db.database(), f.settings, f.state, "KASA");
    const shell::NewCompanyResult result = companies.createCompany();
    // The club's row is still created; the refusal shows as an empty file name, a null ODA and one
    // message.
    EXPECT_EQ(result.key, 1);
    EXPECT_TRUE(result.databaseFile.isEmpty());
    EXPECT_FALSE(result.copyMade);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].contains("255 karakter")) << result.messages[0].toStdString();
    EXPECT_TRUE(scalar(f.db.main(), "SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = 1").isNull());
    EXPECT_FALSE(QFileInfo::exists(longFolder));
}

TEST(CompanyService, TaxOfficeNameHasATextColumn) {
    const schema::Table* table = schema::findTable("KOOPERATIF");
    ASSERT_NE(table, nullptr);
    bool found = false;
    for (const schema::Column& c : table->columns) {
        if (QLatin1String(c.name) == QLatin1String(shell::kTaxOfficeColumn)) {
            found = true;
            // Ties the length constant to the column's declared type, so changing one without the
            // other fails here.
            EXPECT_EQ(QString(c.type), QString("VARCHAR(%1)").arg(shell::kTaxOfficeMaxLength));
        }
    }
    EXPECT_TRUE(found);
}
