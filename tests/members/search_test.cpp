/*
 * Drives the member search window on a small club database and checks which rows it lists and
 * which key its caller gets back. Each test builds its own SearchTest, whose four members have a
 * number order that differs from their key order. Two tests open the window directly, type into
 * its box and read the list back as full names. The last one goes through chooseMember, which
 * blocks while the window is open, so the user's action is queued on a timer before the call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "members/screens/searchscreen.h"
#include "members/search.h"
#include "tests/members/membersfixture.h"
#include "tests/shell/screentyping.h"
#include "ui/grid.h"

using namespace veltran;
using members::SearchScreen;

namespace {

struct SearchTest {
    test::MembersFixture f;
    SearchTest() {
        // CARIKODU order differs from the key order.
        f.addMember(1, "1001", "Ahmet", "Kaya", 30, "Fitness", "Aylık");
        f.addMember(2, "1002", "Mahmut", "Demir", 10, "Pilates", "Yıllık");
        f.addMember(3, "1003", "Ayşe", "Şahin", 20, "Fitness", "Aylık");
        // The letters in this number let "ah" find a member through the number alone; neither of
        // her names contains it. Programme and type stay empty.
        f.addMember(4, "77ah", "Zeynep", "Yıldız", 40);
    }
    // Keeps the order of the list, so comparing the result checks sorting as well as matching.
    QStringList names(const SearchScreen& screen) const {
        QStringList out;
        for (int row = 0; row < screen.list()->rowCount(); ++row)
            out << screen.list()->value(row, "ADI").toString() + " " + screen.list()->value(row, "SOYADI").toString();
        return out;
    }
};

}  // namespace

TEST(MemberSearch, EmptyBoxListsEveryMemberInMemberNumberOrder) {
    SearchTest t;
    // Declared after t and therefore destroyed before it, while the database and dialogs it was
    // given still exist.
    SearchScreen screen(t.f.main(), t.f.dialogs);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(screen.windowTitle(), "Kayıt Arama İşlemleri");
    EXPECT_EQ(QApplication::focusWidget(), screen.searchBox());
    // Member numbers 10, 20, 30, 40 belong to keys 2, 3, 1, 4; sorting by key would put Ahmet
    // first.
    EXPECT_EQ(t.names(screen), (QStringList{"Mahmut Demir", "Ayşe Şahin", "Ahmet Kaya", "Zeynep Yıldız"}));
    QStringList captions;
    for (const ui::GridColumn& c : screen.list()->columns()) captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"Parmak / Kart No", "Adı", "Soyadı", "Program Adı", "Üyelik Tipi"}));
    EXPECT_EQ(screen.list()->text(0, 3), "Pilates");
    EXPECT_EQ(screen.list()->text(0, 4), "Yıllık");
}

TEST(MemberSearch, TypedTextMatchesNumberFirstOrLastNameWithItsCase) {
    SearchTest t;
    SearchScreen screen(t.f.main(), t.f.dialogs);
    screen.show();
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        // Ahmet starts with a capital A: "ah" does not find him.
        {"ah", {"Mahmut Demir", "Ayşe Şahin", "Zeynep Yıldız"}},
        {"Ah", {"Ahmet Kaya"}},
        {"Şa", {"Ayşe Şahin"}},
        {"şa", {}},
        {"100", {"Mahmut Demir", "Ayşe Şahin", "Ahmet Kaya"}},
        {"Kaya", {"Ahmet Kaya"}},
        {"Ж", {}},  // a letter the club database cannot hold finds nobody
        {"", {"Mahmut Demir", "Ayşe Şahin", "Ahmet Kaya", "Zeynep Yıldız"}},
    };
    // One window serves all the cases, so each typed text has to replace the one before it.
    // Matches may lie inside a word: "ah" is found in Mahmut, in Şahin and in 77ah. The last case
    // shows that clearing the box brings everyone back.
    for (const auto& c : cases) {
        test::typeInto(screen.searchBox(), QString::fromUtf8(c.typed));
        EXPECT_EQ(t.names(screen), c.found) << c.typed;
    }
    EXPECT_TRUE(t.f.dialogs.messages().isEmpty()) << t.f.dialogs.last().text.toStdString();
    // Longer than the box accepts: the text is cut at the limit, and the search still runs without
    // a message.
    test::typeInto(screen.searchBox(), QString(150, QLatin1Char('x')));
    EXPECT_EQ(screen.searchBox()->text().size(), members::kSearchTextLimit);
    EXPECT_EQ(screen.list()->rowCount(), 0);
    EXPECT_TRUE(t.f.dialogs.messages().isEmpty()) << t.f.dialogs.last().text.toStdString();
}

TEST(MemberSearch, DoubleClickReturnsTheKeyAndClosingReturnsZero) {
    SearchTest t;
    // Double click on Ayşe Şahin (SIRA 3).
    QTimer::singleShot(0, [] {
        // Runs inside the event loop of chooseMember, where the window can only be reached as the
        // active modal widget.
        auto* screen = qobject_cast<SearchScreen*>(QApplication::activeModalWidget());
        ASSERT_NE(screen, nullptr);
        test::typeInto(screen->searchBox(), "Şah");
        ASSERT_EQ(screen->list()->rowCount(), 1);
        // Stands in for the double click by sending the list's signal with the row's key.
        emit screen->list()->activated(screen->list()->value(0, "SIRA"));
    });
    // The result is the key 3, not Ayşe's member number 20.
    EXPECT_EQ(members::chooseMember(t.f.main(), t.f.dialogs, nullptr, 123), 3);

    // Closed with the window's close button.
    QTimer::singleShot(0, [] {
        QWidget* screen = QApplication::activeModalWidget();
        ASSERT_NE(screen, nullptr);
        screen->close();
    });
    // Zero means that nobody was chosen; the keys in this database start at 1.
    EXPECT_EQ(members::chooseMember(t.f.main(), t.f.dialogs), 0);
}
