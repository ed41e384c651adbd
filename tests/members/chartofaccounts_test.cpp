/*
 * Checks the chart of accounts on its way from text to table: the parser turns lines of code, tab
 * and name into entries, the built-in list supplies such entries, and the import writes them to
 * HESAPTANIM. The list must be sorted as text, because the checks on parents and duplicates rely
 * on that order and the import numbers the rows by it. The import replaces what the table held, so
 * it can be repeated. Only the import test needs a database.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <QSqlQuery>

#include "members/chartofaccounts.h"
#include "data/sql.h"
#include "tests/support/testdb.h"
#include "ui/core/columnvalue.h"

using namespace veltran;
using members::AccountEntry;

// Text order puts a code directly before the codes that extend it: 1, 10, 100, 101, 102. That "8"
// and "9" are the last two entries therefore also shows that neither of these classes has groups
// under it.
TEST(ChartOfAccounts, ShippedListIsTheUniformChartInTextOrder) {
    const QList<AccountEntry>& list = members::builtInChartOfAccounts();
    ASSERT_GE(list.size(), 300);
    EXPECT_EQ(list.at(0), (AccountEntry{"1", "DÖNEN VARLIKLAR"}));
    EXPECT_EQ(list.at(1), (AccountEntry{"10", "HAZIR DEĞERLER"}));
    EXPECT_EQ(list.at(2), (AccountEntry{"100", "KASA"}));
    EXPECT_EQ(list.at(3), (AccountEntry{"101", "ALINAN ÇEKLER"}));
    EXPECT_EQ(list.at(4), (AccountEntry{"102", "BANKALAR"}));
    EXPECT_EQ(list.at(list.size() - 2), (AccountEntry{"8", "SERBEST"}));
    EXPECT_EQ(list.last(), (AccountEntry{"9", "NAZIM HESAPLAR"}));

    QSet<QString> codes;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const AccountEntry& entry = list.at(i);
        // Strictly less, so an equal neighbour fails as well. The first entry has nothing before
        // it to compare with.
        if (i > 0) EXPECT_LT(list.at(i - 1).code, entry.code) << entry.code.toStdString();
        EXPECT_FALSE(codes.contains(entry.code)) << entry.code.toStdString();
        codes.insert(entry.code);
        // The row must fit HESAPTANIM and the payment kinds that copy it (TURTANIM.HESAPKODU is 40 wide).
        EXPECT_LE(entry.code.size(), 40);
        EXPECT_LE(entry.name.size(), 140);
        EXPECT_TRUE(ui::fitsWindows1254(entry.name)) << entry.name.toStdString();
        // Only lower-case letters are refused; digits, blanks and signs such as "(-)" pass.
        EXPECT_FALSE(std::any_of(entry.name.cbegin(), entry.name.cend(), [](QChar c) { return c.isLower(); }))
            << entry.name.toStdString();
        // Every account stands under its group and every group under its class.
        for (qsizetype digits = 1; digits < entry.code.size(); ++digits)
            EXPECT_TRUE(codes.contains(entry.code.left(digits))) << entry.code.toStdString();
    }
    for (int cls = 1; cls <= 9; ++cls) EXPECT_TRUE(codes.contains(QString::number(cls)));
}

TEST(ChartOfAccounts, KnownAccountsHaveTheirOfficialNames) {
    const QList<AccountEntry> expected = {
        {"103", "VERİLEN ÇEKLER VE ÖDEME EMİRLERİ (-)"},
        {"120", "ALICILAR"},
        {"153", "TİCARİ MALLAR"},
        {"191", "İNDİRİLECEK KDV"},
        {"2", "DURAN VARLIKLAR"},
        {"255", "DEMİRBAŞLAR"},
        {"257", "BİRİKMİŞ AMORTİSMANLAR (-)"},
        {"3", "KISA VADELİ YABANCI KAYNAKLAR"},
        {"320", "SATICILAR"},
        {"360", "ÖDENECEK VERGİ VE FONLAR"},
        {"391", "HESAPLANAN KDV"},
        {"4", "UZUN VADELİ YABANCI KAYNAKLAR"},
        {"5", "ÖZKAYNAKLAR"},
        {"500", "SERMAYE"},
        {"6", "GELİR TABLOSU HESAPLARI"},
        {"600", "YURTİÇİ SATIŞLAR"},
        {"632", "GENEL YÖNETİM GİDERLERİ (-)"},
        {"7", "MALİYET HESAPLARI"},
        {"770", "GENEL YÖNETİM GİDERLERİ"},
    };
    const QList<AccountEntry>& list = members::builtInChartOfAccounts();
    // The comparison takes code and name together, so a right name under a wrong code fails too.
    for (const AccountEntry& entry : expected) EXPECT_TRUE(list.contains(entry)) << entry.code.toStdString();
}

TEST(ChartOfAccounts, ParseNamesTheLineOfAMistake) {
    // Comment lines and blank lines are skipped, a line may end in CR LF or in LF alone, and a
    // code may have parts divided by a dot.
    EXPECT_EQ(members::parseChartOfAccounts("# açıklama\n\n1\tDÖNEN VARLIKLAR\r\n101.01\tPORTFÖYDEKİ ÇEKLER\n"),
              (QList<AccountEntry>{{"1", "DÖNEN VARLIKLAR"}, {"101.01", "PORTFÖYDEKİ ÇEKLER"}}));
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"1\tA\n100 KASA\n", "satır 2: kod ile adın arasında sekme yok."},
        {"1\tA\n\n1A\tB\n", "satır 3: \"1A\" bir hesap kodu değil."},
        {"1\t  \n", "satır 1: hesabın adı boş."},
    };
    for (const auto& c : bad) {
        try {
            members::parseChartOfAccounts(QString::fromUtf8(c.text));
            // Reached only when the parser accepts the bad text; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromStdString(error.what()), "Hesap planı, " + QString::fromUtf8(c.message));
        }
    }
}

TEST(ChartOfAccounts, ImportTwiceLeavesOneRowPerEntryNumberedFromOne) {
    test::TestDatabase db;
    // A row with a foreign number and code, which must be gone after the import. If it stayed, the
    // row count and the numbering checked below would both be wrong.
    exec(db.main(), "INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI, ACIKLAMA) VALUES (7, '999', 'ESKİ', 'x')");
    const QList<AccountEntry>& list = members::builtInChartOfAccounts();
    EXPECT_EQ(members::importChartOfAccounts(db.main(), list), list.size());
    EXPECT_EQ(members::importChartOfAccounts(db.main(), list), list.size());

    QSqlQuery rows = exec(db.main(), "SELECT SIRA, HESAPKODU, HESAPADI, ACIKLAMA FROM HESAPTANIM ORDER BY SIRA");
    int expected = 0;
    while (rows.next()) {
        // Stops before list.at() could run past the end when the table holds too many rows. Too
        // few rows are caught by the count after the loop.
        ASSERT_LT(expected, list.size());
        EXPECT_EQ(rows.value(0).toInt(), expected + 1);
        EXPECT_EQ(rows.value(1).toString(), list.at(expected).code);
        EXPECT_EQ(rows.value(2).toString(), list.at(expected).name);
        EXPECT_TRUE(rows.value(3).isNull());
        ++expected;
    }
    EXPECT_EQ(expected, list.size());
}
