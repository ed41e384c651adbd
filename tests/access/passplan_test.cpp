/*
 * Checks the pass plans on two levels: through the screen, by typing and clicking as a user would,
 * and through the functions that copy a plan into a member's KART columns. The screen tests share
 * a small harness that owns the database, the scripted dialogs and the screen; they act on the
 * widgets first and then read GECISPLANI back with SQL. The other tests write their rows with SQL
 * and call the functions without a screen. Captions, messages and stored texts are compared
 * literally, so a change of wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <memory>

#include "access/passplan.h"
#include "access/screens/passplanscreen.h"
#include "data/sql.h"
#include "tests/shell/screentyping.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "ui/datefield.h"

using namespace veltran;
using access::PassPlanScreen;
using test::DialogKind;
using ui::RecordCommand;

namespace {

// Positions in the screen's `day` array, which runs from Monday at 0 to Sunday at 6; the first
// test fixes that order through the captions.
constexpr size_t kMonday = 0, kTuesday = 1, kWednesday = 2, kFriday = 4;

// `screen` is declared last and so destroyed first, while the database and dialogs it was given
// still exist.
struct PassPlanTest {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<PassPlanScreen> screen;

    // Separate from construction so that a test can insert plans before the screen first looks at
    // the table.
    void open() {
        screen = std::make_unique<PassPlanScreen>(db.main(), dialogs);
        test::open(*screen);
    }
    // Needs open() first, since `screen` is null until then. Call it afresh after a reopening,
    // because the fields belong to the screen that was shown.
    const PassPlanScreen::Fields& w() const { return screen->fields(); }
    void click(RecordCommand command) { test::click(*screen, command); }
    int plans() const { return scalar(db.main(), "SELECT COUNT(*) FROM GECISPLANI").toInt(); }
    // A column name cannot be bound as a parameter, so it is put into the text; the key is bound.
    QVariant plan(int key, const QString& column) const {
        return scalar(db.main(), QString("SELECT %1 FROM GECISPLANI WHERE SIRA = ?").arg(column), {key});
    }
    QVariant member(int key, const QString& column) const {
        return scalar(db.main(), QString("SELECT %1 FROM KART WHERE SIRA = ?").arg(column), {key});
    }
    QStringList window(size_t day) const { return {w().day[day].start->text(), w().day[day].end->text()}; }
};

}  // namespace

// Starts from an empty GECISPLANI, which is why the screen comes up in the Insert state with key 1
// instead of showing a record.
TEST(PassPlanScreen, FirstUseOpensOnAnUnlimitedPlanWithTheDefaultTimes) {
    PassPlanTest t;
    t.open();
    EXPECT_EQ(t.screen->windowTitle(), "Geçiş Planı Oluştur");
    EXPECT_EQ(t.w().heading->text(), "Geçiş Planı Oluştur");
    EXPECT_EQ(test::commandCaptions(*t.screen),
              (QStringList{"İlk", "Önce", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Çıkış"}));
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(t.w().key->text(), "1");
    EXPECT_TRUE(t.w().key->isReadOnly());
    EXPECT_TRUE(t.w().unlimited->isChecked());
    EXPECT_EQ(t.w().unlimited->text(), "Sınırsız Geçiş Hakkı Var");
    EXPECT_EQ(t.w().defaultStart->text(), "09:00:00");
    EXPECT_EQ(t.w().defaultEnd->text(), "18:00:00");
    // Disabled because the plan is unlimited; the day windows have no meaning then.
    EXPECT_FALSE(t.w().days->isEnabled());
    QStringList days;
    for (const auto& day : t.w().day) days << day.allowed->text();
    EXPECT_EQ(days, (QStringList{"Pazartesi Geçiş Hakkı", "Salı Geçiş Hakkı", "Çarşamba Geçiş Hakkı",
                                 "Perşembe Geçiş Hakkı", "Cuma Geçiş Hakkı", "Cumartesi Geçiş Hakkı",
                                 "Pazar Geçiş Hakkı"}));

    test::typeInto(t.w().name, "Tam Gün");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{"Geçiş Planı Bilgileri Kayıt Edildi"});
    EXPECT_EQ(t.plan(1, "GRUPADI").toString(), "Tam Gün");
    // The flag is stored as the text "True", not as a number or boolean, and the default times are
    // saved even though the plan is unlimited.
    EXPECT_EQ(t.plan(1, "SINIRSIZ").toString(), "True");
    EXPECT_EQ(t.plan(1, "GIRISSAATI").toTime(), QTime(9, 0));
    EXPECT_EQ(t.plan(1, "CIKISSAATI").toTime(), QTime(18, 0));

    // The next opening goes to the last plan; "Yeni" numbers on.
    t.screen.reset();
    t.open();
    EXPECT_EQ(t.w().name->text(), "Tam Gün");
    // Key 1 is taken by the plan saved above, so the new one is offered 2.
    t.click(RecordCommand::New);
    EXPECT_EQ(t.w().key->text(), "2");
}

// One case for each way a save is turned down: a blank name, a name of spaces, a name one
// character over the limit of 100, and an hour that does not exist.
TEST(PassPlanScreen, ValidationMessagesKeepTheRowInEditAndStoreNothing) {
    const struct {
        QString name;
        QString start;
        QString message;
    } cases[] = {
        {"", "09:00", "Lütfen Plan Adı Alanını Boş Geçmeyiniz!"},
        {"   ", "09:00", "Lütfen Plan Adı Alanını Boş Geçmeyiniz!"},
        {QString(101, QLatin1Char('A')), "09:00",
         "\"Plan Adı\" en fazla 100 karakter olabilir (yazılan: 101 karakter); plan üyelere bu adla aktarılır."},
        {"Sabah", "25:00", ui::invalidTimeMessage("Giriş Saati", "25:00")},
    };
    // Each case gets its own database and screen, so dialogs and rows of one case cannot count
    // towards the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        PassPlanTest t;
        t.open();
        test::typeInto(t.w().name, c.name);
        test::typeInto(t.w().defaultStart, c.start);
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.dialogs.texts(DialogKind::Warning), QStringList{c.message});
        EXPECT_EQ(t.dialogs.count(DialogKind::Information), 0);
        EXPECT_EQ(t.plans(), 0);
        EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
        // The typed name is left untouched, even the three spaces, so the user can correct it in
        // place.
        EXPECT_EQ(t.w().name->text(), c.name);
    }
}

// The window is copied from the default times at the moment of the tick, so those are typed in
// first.
TEST(PassPlanScreen, TickingADayGivesItTheDefaultWindowAndUntickingClearsIt) {
    PassPlanTest t;
    t.open();
    // A new plan starts as unlimited, so this click switches it off and opens the day panel.
    t.w().unlimited->click();
    EXPECT_TRUE(t.w().days->isEnabled());
    test::typeInto(t.w().defaultStart, "07:30");
    test::typeInto(t.w().defaultEnd, "12:00");
    t.w().day[kMonday].allowed->click();
    // "07:30" was typed, but the fields show times with seconds.
    EXPECT_EQ(t.window(kMonday), (QStringList{"07:30:00", "12:00:00"}));
    t.w().day[kMonday].allowed->click();
    EXPECT_FALSE(t.w().day[kMonday].allowed->isChecked());
    EXPECT_EQ(t.window(kMonday), (QStringList{"00:00:00", "00:00:00"}));

    t.w().day[kTuesday].allowed->click();
    test::typeInto(t.w().name, "Sabah");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.plan(1, "SINIRSIZ").toString(), "False");
    EXPECT_EQ(t.plan(1, "SALI").toString(), "True");
    EXPECT_EQ(t.plan(1, "SALI1").toTime(), QTime(7, 30));
    EXPECT_EQ(t.plan(1, "SALI2").toTime(), QTime(12, 0));
    // Only "True" counts as allowed; the test leaves open whether the other state is stored as
    // "False", empty or NULL.
    EXPECT_NE(t.plan(1, "PAZARTESI").toString(), "True");
    // Midnight is really stored: a NULL would give an invalid QTime, which differs from 00:00.
    EXPECT_EQ(t.plan(1, "PAZARTESI1").toTime(), QTime(0, 0));

    // Showing a stored plan changes no window.
    t.click(RecordCommand::First);
    EXPECT_EQ(t.window(kTuesday), (QStringList{"07:30:00", "12:00:00"}));
    EXPECT_TRUE(t.w().days->isEnabled());
}

// Ticks three days before going back to unlimited, so the loop over all seven shows that the ticks
// were removed and not merely hidden by the disabled panel.
TEST(PassPlanScreen, UnlimitedUnticksEveryDayAndClosesThePanel) {
    PassPlanTest t;
    t.open();
    t.w().unlimited->click();
    for (size_t day : {kMonday, kWednesday, kFriday}) t.w().day[day].allowed->click();
    t.w().unlimited->click();
    EXPECT_TRUE(t.w().unlimited->isChecked());
    EXPECT_FALSE(t.w().days->isEnabled());
    for (const auto& day : t.w().day) EXPECT_FALSE(day.allowed->isChecked());
    // Wednesday had received the default window 09:00 to 18:00 with its tick, and loses it
    // together with the tick.
    EXPECT_EQ(t.window(kWednesday), (QStringList{"00:00:00", "00:00:00"}));
    test::typeInto(t.w().name, "Serbest");
    t.click(RecordCommand::Save);
    EXPECT_NE(t.plan(1, "CARSAMBA").toString(), "True");
    EXPECT_EQ(t.plan(1, "SINIRSIZ").toString(), "True");
}

// The plan leaves days in different states: Monday and Wednesday allowed, Friday an empty text,
// the others NULL. The member starts with a Sunday right that the plan doesn't have, so a merge
// instead of a replacement would show.
TEST(PassPlans, ApplyingAPlanCopiesItIntoTheMembersColumns) {
    test::TestDatabase db;
    exec(db.main(),
         "INSERT INTO GECISPLANI (SIRA, GRUPADI, SINIRSIZ, GIRISSAATI, CIKISSAATI, PAZARTESI, PAZARTESI1, PAZARTESI2, "
         "CARSAMBA, CARSAMBA1, CARSAMBA2, CUMA) VALUES (3, 'Sabah', 'False', '07:30:00', '12:00:00', 'True', "
         "'07:30:00', '12:00:00', 'True', '08:00:00', '11:15:30', '')");
    exec(db.main(), "INSERT INTO KART (SIRA, ADI, SINIRSIZ, PAZAR, PAZAR1) VALUES (8, 'Ayşe', 'True', 'True', '09:00:00')");

    const QVariantMap values = access::passPlanMemberValues(db.main(), "Sabah");
    EXPECT_EQ(values.value("DERSPLANIGRUP").toString(), "Sabah");
    EXPECT_EQ(values.value("PAZARTESI1").toString(), "07:30:00");
    // An unknown name gives an empty map, which a caller can tell from a plan without any rights.
    EXPECT_TRUE(access::passPlanMemberValues(db.main(), "Yok").isEmpty());

    ASSERT_TRUE(access::applyPassPlan(db.main(), 3, 8));
    // The empty CUMA and the NULL SALI both arrive as "False", and the member's old PAZAR "True"
    // is overwritten.
    const std::pair<const char*, QString> expected[] = {
        {"SINIRSIZ", "False"},      {"PAZARTESI", "True"},      {"PAZARTESI1", "07:30:00"},
        {"PAZARTESI2", "12:00:00"}, {"CARSAMBA", "True"},       {"CARSAMBA1", "08:00:00"},
        {"CARSAMBA2", "11:15:30"},  {"CUMA", "False"},          {"SALI", "False"},
        {"PAZAR", "False"},         {"DERSPLANIGRUP", "Sabah"},
    };
    auto member = [&](const char* column) {
        return scalar(db.main(), QString("SELECT %1 FROM KART WHERE SIRA = 8").arg(column));
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(member(column).toString(), value) << column;
    // The old Sunday start of 09:00 is cleared to NULL, so no window is left behind on a day that
    // is not allowed.
    EXPECT_TRUE(member("PAZAR1").isNull());
    EXPECT_EQ(member("GIRISSAATI").toTime(), QTime(7, 30));
    EXPECT_EQ(member("CIKISSAATI").toTime(), QTime(12, 0));

    // Changing or deleting the plan later leaves the member as it is.
    exec(db.main(), "DELETE FROM GECISPLANI");
    EXPECT_EQ(member("PAZARTESI1").toString(), "07:30:00");
    // With the plan gone, both overloads, by key and by name, return false.
    EXPECT_FALSE(access::applyPassPlan(db.main(), 3, 8));
    EXPECT_FALSE(access::applyPassPlan(db.main(), QString("Sabah"), 8));
}

// Two plans share a name and differ in SINIRSIZ, so the value that reaches the member tells which
// one was taken.
TEST(PassPlans, ByNameTheLowestKeyWinsAndAMissingMemberIsReported) {
    test::TestDatabase db;
    exec(db.main(), "INSERT INTO GECISPLANI (SIRA, GRUPADI, SINIRSIZ) VALUES (2, 'Plan', 'True')");
    exec(db.main(), "INSERT INTO GECISPLANI (SIRA, GRUPADI, SINIRSIZ) VALUES (5, 'Plan', 'False')");
    exec(db.main(), "INSERT INTO GECISPLANI (SIRA, GRUPADI) VALUES (4, 'Diğer')");
    // Ordered by key (2, 4, 5) although 5 was inserted before 4, and the double name is listed
    // twice.
    EXPECT_EQ(access::passPlanNames(db.main()), (QStringList{"Plan", "Diğer", "Plan"}));
    EXPECT_EQ(access::findPassPlan(db.main(), "Plan")->key, 2);
    exec(db.main(), "INSERT INTO KART (SIRA) VALUES (1)");
    EXPECT_TRUE(access::applyPassPlan(db.main(), QString("Plan"), 1));
    // "True" comes from plan 2; plan 5 would have given "False".
    EXPECT_EQ(scalar(db.main(), "SELECT SINIRSIZ FROM KART WHERE SIRA = 1").toString(), "True");
    // Plan 2 exists here, so the false can only come from the missing member 99.
    EXPECT_FALSE(access::applyPassPlan(db.main(), 2, 99));
}

// The plan is inserted before open(), so the screen starts on a stored record that can be deleted.
TEST(PassPlanScreen, DeletingAPlanAsksFirst) {
    PassPlanTest t;
    exec(t.db.main(), "INSERT INTO GECISPLANI (SIRA, GRUPADI, SINIRSIZ) VALUES (1, 'A', 'True')");
    t.open();
    // The refused question must leave the row, and the same click with a yes removes it.
    t.dialogs.answerQuestion(false);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.plans(), 1);
    t.dialogs.answerQuestion(true);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.plans(), 0);
    // The texts pile up over the whole test, hence the same question twice.
    EXPECT_EQ(t.dialogs.texts(DialogKind::Question),
              (QStringList{"Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?",
                           "Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"}));
}
