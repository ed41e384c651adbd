// The member record without a window: defaults, the save check, the status
// on save, the member number, the list filter and the entry-day figures.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "members/memberlist.h"
#include "members/memberrecord.h"
#include "members/memberrights.h"
#include "tests/members/memberfixture.h"

namespace veltran::test {
namespace {

using namespace veltran::members;

TEST(MemberRecord, NewMemberDefaults) {
    // The argument is the company key, which comes back in KOOPID.
    const QVariantMap values = newMemberDefaults(QStringLiteral("7"));
    EXPECT_EQ(values.value("ISLEM").toString(), "NORMAL");
    EXPECT_EQ(values.value("YAPIALANI").toString(), "100");
    EXPECT_EQ(values.value("SINIRSIZ").toString(), "True");
    EXPECT_EQ(values.value("KOOPID").toString(), "7");
    EXPECT_EQ(values.value("GIRISSAATI").toTime(), QTime(9, 0));
    EXPECT_EQ(values.value("CIKISSAATI").toTime(), QTime(23, 0));
    // Each weekday has three columns: the bare name is the flag, the suffix 1 the start and the
    // suffix 2 the end. Start and end are compared as text with seconds, unlike GIRISSAATI and
    // CIKISSAATI, which are read as times.
    for (const QString day : {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"}) {
        EXPECT_EQ(values.value(day + "1").toString(), "09:00:00") << day.toStdString();
        EXPECT_EQ(values.value(day + "2").toString(), "23:00:00") << day.toStdString();
        EXPECT_FALSE(values.contains(day)) << "day flags stay empty";
    }
}

TEST(MemberRecord, SaveNeedsNamesAndBothDates) {
    const QVariantMap full{{"ADI", "ALİ"}, {"SOYADI", "KAYA"}, {"KAYIT_TARIHI", QDate(2026, 1, 1)},
                           {"IPTALTARIHI", QDate(2026, 6, 30)}};
    // An empty result means the record may be saved; otherwise it holds the text for the operator.
    EXPECT_FALSE(checkMemberForSave(full));
    for (const QString missing : {"ADI", "SOYADI", "KAYIT_TARIHI", "IPTALTARIHI"}) {
        QVariantMap values = full;
        // Dates are replaced by a null date and names by two blanks, so a name made of blanks has
        // to count as missing. Both date columns have "TARIH" in their names, which is what picks
        // the kind of value.
        values.insert(missing, missing.contains("TARIH") ? QVariant(QDate()) : QVariant(QStringLiteral("  ")));
        // value_or() turns a wrongly accepted record into an empty string, so the comparison fails
        // normally and no empty optional is dereferenced.
        EXPECT_EQ(checkMemberForSave(values).value_or(QString()),
                  "Lütfen  Adı, Soyadı, Başlangıç ve Bitiş Tarihi Alanını Boş Geçmeyiniz!")
            << missing.toStdString();
    }
}

TEST(MemberRecord, StatusFollowsTheDates) {
    const QDate today(2026, 3, 15);
    // Both ends belong to the period: a membership that starts and ends today is active. The next
    // two lines miss it by one day on either side.
    EXPECT_EQ(statusFor(QDate(2026, 3, 15), QDate(2026, 3, 15), today), "Aktif");
    EXPECT_EQ(statusFor(QDate(2026, 3, 16), QDate(2026, 4, 1), today), "Pasif");
    EXPECT_EQ(statusFor(QDate(2025, 1, 1), QDate(2026, 3, 14), today), "Pasif");
    // Without a start date the status is left empty rather than set to "Pasif".
    EXPECT_EQ(statusFor(QDate(), QDate(2026, 4, 1), today), "");
}

TEST(MemberRecord, MemberNumberOfARowThatGotAnotherKey) {
    MemberFixture f;
    f.addMember(1, "A", "B", "Aktif");
    // Key 1 is the only one in the table, so the number offered is 2.
    const int number = memberNumberForNewRow(f.db.main());
    EXPECT_EQ(number, 2);
    // Another workstation took key 2 meanwhile; this member came out as 3.
    f.addMember(2, "C", "D", "Aktif", {{"CARIKODU", 2}});
    // Rows 2 and 3 now both carry number 2. Settling must leave row 2 alone, since its number
    // equals its key, and give row 3 its own key instead.
    f.addMember(3, "E", "F", "Aktif", {{"CARIKODU", number}});
    settleMemberNumber(f.db.main(), number);
    EXPECT_EQ(f.column(2, "CARIKODU").toInt(), 2);
    EXPECT_EQ(f.column(3, "CARIKODU").toInt(), 3);
    EXPECT_EQ(f.column(1, "CARIKODU").toInt(), 1);
}

// Runs the list statement with the binds of the same condition; the two belong together, as the
// placeholders are in the statement text. Fields 3 and 4 are taken as first name and surname, so a
// change in the statement's column order has to be followed here.
QStringList listed(const MemberFixture& f, const MemberFilter& filter) {
    const SqlCondition condition = memberCondition(filter);
    QSqlQuery query = exec(f.db.main(), memberListStatement(condition), condition.binds);
    QStringList names;
    while (query.next()) names << query.value(3).toString() + " " + query.value(4).toString();
    return names;
}

TEST(MemberList, StatusAndTypedTextTogether) {
    MemberFixture f;
    f.addMember(1, "AYŞE", "IŞIK", "Aktif", {{"NOT1", "100"}});
    f.addMember(2, "MEHMET", "IŞIK", "Pasif", {{"NOT1", "200"}});
    f.addMember(3, "İLKER", "ŞAHİN", "Aktif", {{"NOT1", "300"}});
    f.addMember(4, "CAN", "DEMİR", "", {{"NOT1", "4100"}});
    EXPECT_EQ(listed(f, {StatusChoice::Active, "ışık"}), QStringList({"AYŞE IŞIK"}));
    EXPECT_EQ(listed(f, {StatusChoice::Passive, "Işık"}), QStringList({"MEHMET IŞIK"}));
    EXPECT_EQ(listed(f, {StatusChoice::All, "ışık"}), QStringList({"AYŞE IŞIK", "MEHMET IŞIK"}));
    EXPECT_EQ(listed(f, {StatusChoice::All, "ilker"}), QStringList({"İLKER ŞAHİN"}));
    // The typed text may stand anywhere in NOT1: "100" finds both 100 and 4100.
    EXPECT_EQ(listed(f, {StatusChoice::All, "100"}), QStringList({"AYŞE IŞIK", "CAN DEMİR"}));
    EXPECT_EQ(listed(f, {StatusChoice::Active, ""}), QStringList({"AYŞE IŞIK", "İLKER ŞAHİN"}));
    // Member 4 has an empty status and appears in neither the active nor the passive list, so
    // "all" has to mean no status condition.
    EXPECT_EQ(listed(f, {StatusChoice::All, ""}).size(), 4);
}

TEST(MemberList, ColoursAndStatusBand) {
    EXPECT_EQ(statusTone("Aktif"), StatusTone::Green);
    EXPECT_EQ(statusTone("Pasif"), StatusTone::Red);
    // The list colour and the band deliberately differ for this status: yellow in the list, but a
    // red band reading "PASİF ÜYE". One cannot be derived from the other.
    EXPECT_EQ(statusTone("Dondurulmuş"), StatusTone::Yellow);
    EXPECT_EQ(statusTone(""), StatusTone::Yellow);
    EXPECT_EQ(statusBand("Aktif").text, "AKTİF ÜYE");
    EXPECT_EQ(statusBand("Dondurulmuş").text, "PASİF ÜYE");
    EXPECT_EQ(statusBand("Dondurulmuş").tone, StatusTone::Red);
    EXPECT_EQ(statusBand("").text, "-");
    EXPECT_EQ(statusBand("").tone, StatusTone::Yellow);
}

// One value of the rights and type columns with the outcome it should give. An empty remaining
// means no figure can be given, which is different from 0; problem says whether a message is
// expected.
struct RightsCase {
    const char* name;
    const char* rights;
    const char* type;
    std::optional<int> remaining;
    bool problem;
};

class MemberRightsTest : public ::testing::TestWithParam<RightsCase> {};

TEST_P(MemberRightsTest, UsedAndRemaining) {
    const RightsCase& c = GetParam();
    MemberFixture f;
    f.addMember(5, "A", "B", "Aktif");
    int key = 1;
    // Twelve approved days inside the dates, the third day twice.
    for (int day = 1; day <= 12; ++day) f.addMovement(key++, 5, QDate(2026, 2, day));
    f.addMovement(key++, 5, QDate(2026, 2, 3));
    // Not counted: refused, an exit, outside the dates, another member.
    f.addMovement(key++, 5, QDate(2026, 2, 20), "Giriş", "Giriş Reddedildi Üyelik Bitiş Tarihi Geçmiştir");
    f.addMovement(key++, 5, QDate(2026, 2, 21), "Çıkış", "Çıkış Onaylandı Teşekkürler");
    f.addMovement(key++, 5, QDate(2025, 12, 31));
    f.addMovement(key++, 6, QDate(2026, 2, 22));
    const MemberRights rights =
        memberRights(f.db.main(), {5, QDate(2026, 1, 1), QDate(2026, 12, 31), c.rights, c.type});
    // Thirteen approved entries fall within the dates, but 3 February occurs twice, so 12 distinct
    // days are used.
    EXPECT_EQ(rights.used, 12);
    EXPECT_EQ(rights.remaining, c.remaining);
    EXPECT_EQ(!rights.problem.isEmpty(), c.problem) << rights.problem.toStdString();
}

// With 12 days used, "10" leaves 10 - 12 = -2, which is not raised to zero, and " 20 " leaves 8
// once its blanks are dropped. "Aylık" gives no remainder even with a number present. The case
// names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberRightsTest,
    ::testing::Values(RightsCase{"TenDays", "10", "Standart", -2, false},
                      RightsCase{"Monthly", "10", "Aylık", std::nullopt, false},
                      RightsCase{"NoLimit", "", "Standart", std::nullopt, false},
                      RightsCase{"Blanks", " 20 ", "", 8, false},
                      RightsCase{"NotAWholeNumber", "10 gün", "Standart", std::nullopt, true},
                      RightsCase{"Fraction", "7,5", "Standart", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemberRights, NothingWithoutBothDates) {
    MemberFixture f;
    f.addMovement(1, 5, QDate(2026, 2, 1));
    const MemberRights rights = memberRights(f.db.main(), {5, QDate(), QDate(2026, 12, 31), "10", ""});
    // Without a start date there is no period to count in, so used is empty too, although a
    // movement exists.
    EXPECT_FALSE(rights.used);
    EXPECT_FALSE(rights.remaining);
}

}  // namespace
}  // namespace veltran::test
