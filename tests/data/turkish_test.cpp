/*
 * Checks that Turkish text survives storage, that searches ignore case by Turkish rules and that
 * sorting follows the Turkish alphabet. Names go into KART with rising keys, so a query can return
 * them by insertion order or by name.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStringList>

#include "data/sql.h"
#include "data/text.h"
#include "tests/support/testdb.h"

using namespace veltran;

namespace {

QStringList column(QSqlQuery query) {
    QStringList values;
    while (query.next()) values << query.value(0).toString();
    return values;
}

}  // namespace

TEST(TurkishText, RoundTripIsExact) {
    test::TestDatabase db;
    // Each of these letters is one UTF-16 unit, so size() gives 17 for 12 letters and 5 blanks,
    // the same as the byte count in the column.
    const QString text = "İı Şş Ğğ Üü Öö Çç";
    exec(db.main(), "INSERT INTO KART (SIRA, ADI) VALUES (1, ?)", {text});
    EXPECT_EQ(scalar(db.main(), "SELECT ADI FROM KART WHERE SIRA = 1").toString(), text);
    // Stored as single-byte WIN1254, one byte a letter.
    EXPECT_EQ(scalar(db.main(), "SELECT OCTET_LENGTH(ADI) FROM KART WHERE SIRA = 1").toInt(), text.size());
}

TEST(TurkishText, CaseInsensitiveSearchFollowsTurkishLetters) {
    test::TestDatabase db;
    int key = 0;
    for (const char* name : {"İSMAİL", "ismail", "ISMAIL", "Irmak"})
        exec(db.main(), "INSERT INTO KART (SIRA, ADI) VALUES (?, ?)", {++key, QString::fromUtf8(name)});
    // Upper case of i is İ and of ı is I, so "ism" finds İSMAİL and ismail but not ISMAIL, while
    // "ırm" finds Irmak.
    const QString sql = "SELECT ADI FROM KART WHERE UPPER(ADI) LIKE ? ORDER BY SIRA";
    EXPECT_EQ(column(exec(db.main(), sql, {containsPattern("ism")})), QStringList({"İSMAİL", "ismail"}));
    EXPECT_EQ(column(exec(db.main(), sql, {containsPattern("ırm")})), QStringList({"Irmak"}));
    EXPECT_EQ(turkishUpper("şahin ılık"), "ŞAHİN ILIK");
}

TEST(TurkishText, OrderingFollowsTurkishAlphabet) {
    test::TestDatabase db;
    const QStringList expected = {"Can", "Çiğdem", "ılgaz", "Irmak", "inci", "İsmail", "Oya", "Ömer", "Sena", "Şule", "Uğur", "Ümit"};
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    // The swap makes the input neither sorted nor exactly reversed.
    std::swap(shuffled[1], shuffled[5]);
    int key = 0;
    for (const QString& name : shuffled) exec(db.main(), "INSERT INTO KART (SIRA, ADI) VALUES (?, ?)", {++key, name});
    EXPECT_EQ(column(exec(db.main(), "SELECT ADI FROM KART ORDER BY ADI")), expected);
}
