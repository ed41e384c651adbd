// The query screens of the member lists: captions, fields, choices and
// presets; "Rapor Al" with the typed filter reaching the print; empty
// results, bad input and "Vazgeç" / "Çıkış".
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "data/sql.h"
#include "reports/screens/preview.h"
#include "reports/screens/reportscreens.h"
#include "reports/screens/reportview.h"
#include "tests/reports/screens/screensfixture.h"

using namespace veltran;
using namespace veltran::reports;
using test::DialogKind;
using test::inOrder;

namespace {

using Factory = QueryScreen* (*)(const ReportScreenParts&, QWidget*);

// GoogleTest builds a new fixture object for every TEST_F, so the run state, the scripted dialogs
// and the list of shown reports start fresh in each test. Inside one test they carry over, and a
// loop over several screens has to clear whatever it counts per case.
class ReportQueryScreens : public ::testing::Test, public test::ReportScreensFixture {
protected:
    // The screen gets no Qt parent, so the returned unique_ptr is its only owner. It is opened
    // with show() rather than exec(), which returns at once and leaves the test free to fill
    // fields and click buttons, while isVisible() still tells whether the screen has closed
    // itself.
    std::unique_ptr<QueryScreen> open(Factory create) {
        std::unique_ptr<QueryScreen> screen(create(parts(), nullptr));
        screen->show();
        return screen;
    }
};

// findChildren searches the whole widget tree, so labels on a tab page or inside a group box are
// found as well.
QStringList labelTexts(const QWidget& screen) {
    QStringList texts;
    for (const QLabel* label : screen.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// What one screen must look like. The lists are compared as a whole, so order, spelling and spaces
// count. An empty `orders` means a screen without sort choices, which must then report -1 as its
// order.
struct Shape {
    const char* name;
    Factory create;
    QString caption;
    bool onTab;
    QStringList captions;
    QStringList ranges;      // captions with a "to" field
    QStringList orders;      // the first is preselected
    QString close;
};

TEST_F(ReportQueryScreens, EveryScreenHasItsCaptionsFieldsChoicesAndCommands) {
    // Some texts end in a space, such as "Grubuna Göre Sırala " and the caption "Üye Raporları "
    // of the membership ends. The comparison is exact, so trimming them here or in the screens
    // makes the test fail.
    const Shape shapes[] = {
        {"member lists", createMemberReportScreen, "Üye Raporları", true,
         {"Üye No", "Program Adı", "Üyelik Tipi", "Grup Tipi", "Danışmanı", "Aktif / Pasif"}, {},
         {"Üye No'ya Göre Sırala", "Adına Göre Sırala", "Soyadına Göre Sırala", "Grubuna Göre Sırala "}, "Vazgeç"},
        {"membership starts", createMembershipStartsScreen, "Üye Raporları", false, {"Üye Bitiş Tarihi"},
         {"Üye Bitiş Tarihi"}, {"Üye Başlangıç Tarihine Göre Sırala"}, "Vazgeç"},
        {"membership ends", createMembershipEndsScreen, "Üye Raporları ", false, {"Üye Bitiş Tarihi"},
         {"Üye Bitiş Tarihi"}, {"Üye Bitiş Tarihine Göre Sırala"}, "Vazgeç"},
        {"payments", createPaymentReportScreen, "Aidat Gelirler Raporu", true,
         {"Üye No", "Adı", "Soyadı", "İşlem Tarihi", "Ödeme Türü", "Program Adı", "Üyelik Tipi"},
         {"Üye No", "Adı", "Soyadı", "İşlem Tarihi", "Ödeme Türü"},
         {"Üye Numarasına Göre Sırala", "Ödeme Tarihine Göre Sırala"}, "Çıkış"},
        {"balances", createBalanceReportScreen, "Tahakkuk Raporu", true,
         {"Üye No", "Adı", "Soyadı", "Grup Kodu", "Ödeme Türü", "İşlem Tarihi"}, {"Üye No", "İşlem Tarihi"},
         {"Üyelere Göre Sırala"}, "Çıkış"},
        {"movements", createMovementReportScreen, "Üye Hareket Raporu", true, {"Tarih", "Saat"}, {"Tarih", "Saat"},
         {}, "Vazgeç"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        auto screen = open(shape.create);
        EXPECT_EQ(screen->windowTitle(), shape.caption);
        auto* tabs = screen->findChild<QTabWidget*>();
        // An ASSERT leaves the whole test, so a wrong answer here also skips the shapes that
        // follow. The EXPECT checks let the loop go on.
        ASSERT_EQ(tabs != nullptr, shape.onTab);
        if (tabs) {
            EXPECT_EQ(tabs->count(), 1);
            EXPECT_EQ(tabs->tabText(0), "Sorgu Ekranı");
        }
        EXPECT_EQ(screen->captions(), shape.captions);
        const QStringList labels = labelTexts(*screen);
        for (const QString& caption : shape.captions) {
            EXPECT_TRUE(labels.contains(caption)) << caption.toStdString();
            EXPECT_NE(screen->field(caption), nullptr) << caption.toStdString();
            // A second field must exist for range captions and for "Üye No", and for no other
            // caption. On the member lists `ranges` is empty, yet "Üye No" has a field 1, while
            // "Grup Tipi" must return null for it.
            EXPECT_EQ(screen->field(caption, 1) != nullptr,
                      shape.ranges.contains(caption) || caption == "Üye No" /* the member's name */)
                << caption.toStdString();
        }
        EXPECT_EQ(screen->orderChoices(), shape.orders);
        // The first choice is preselected, so its index 0 is expected. The movement screen has no
        // choices and gives -1.
        EXPECT_EQ(screen->order(), shape.orders.isEmpty() ? -1 : 0);
        if (!shape.orders.isEmpty()) {
            const auto* box = screen->findChild<QGroupBox*>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), "Sıralama Şekli");
        }
        ASSERT_NE(screen->button("Rapor Al"), nullptr);
        ASSERT_NE(screen->button(shape.close), nullptr);

        // "Vazgeç" / "Çıkış" closes without printing.
        screen->button(shape.close)->click();
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(screen->result(), QDialog::Rejected);
        // Neither list is cleared in this loop, so these two lines cover all the screens closed so
        // far, not just the current one.
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

// The presets come from the fixture's fixed clock, 14.02.2026 10:00, so the expected texts do not
// depend on the day the test runs.
TEST_F(ReportQueryScreens, DatesTimesAndChoicesStartWithTheirPresets) {
    for (Factory create : {createMembershipStartsScreen, createMembershipEndsScreen}) {
        auto screen = open(create);
        // The range is the whole month of the clock's date: 14.02.2026 gives 01.02. to 28.02., as
        // 2026 is not a leap year.
        EXPECT_EQ(test::fieldText(*screen, "Üye Bitiş Tarihi", 0), "01.02.2026");
        EXPECT_EQ(test::fieldText(*screen, "Üye Bitiş Tarihi", 1), "28.02.2026");
    }
    auto movements = open(createMovementReportScreen);
    // Here both ends are the clock's own day, and the times span that whole day instead of
    // starting at the clock's 10:00.
    EXPECT_EQ(test::fieldText(*movements, "Tarih", 0), "14.02.2026");
    EXPECT_EQ(test::fieldText(*movements, "Tarih", 1), "14.02.2026");
    EXPECT_EQ(test::fieldText(*movements, "Saat", 0), "00:00:00");
    EXPECT_EQ(test::fieldText(*movements, "Saat", 1), "23:59:59");

    auto members = open(createMemberReportScreen);
    auto* status = qobject_cast<QComboBox*>(members->field("Aktif / Pasif"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isEditable());
    QStringList items;
    for (int i = 0; i < status->count(); ++i) items << status->itemText(i);
    // The blank entry comes last and is the preselected one. It does not restrict the list: the
    // run cases below that leave it alone print the passive Ali Kaya together with other members.
    EXPECT_EQ(items, QStringList({"Aktif", "Pasif", ""}));
    EXPECT_EQ(status->currentText(), "");

    // The balance screen shows three fields that its lists do not use.
    auto balances = open(createBalanceReportScreen);
    for (const char* unused : {"Grup Kodu", "Ödeme Türü", "İşlem Tarihi"}) EXPECT_FALSE(balances->field(unused)->isEnabled());
    EXPECT_TRUE(balances->field("Adı")->isEnabled());
}

TEST_F(ReportQueryScreens, PickListsOfferTheDefinitions) {
    // The local name hides the fixture's member `db`, so `this->` is needed; without it the
    // initializer would refer to the variable being declared.
    const QSqlDatabase db = this->db.main();
    int key = 0;
    // One counter numbers the rows of all three tables. The names go in against the alphabet,
    // Pilates with key 1 and Fitness with key 2, so a pick list sorted by key or by insertion
    // would not match the expected Fitness, Pilates.
    for (const char* program : {"Pilates", "Fitness"}) test::insertRow(db, "GRUPTANIM", {{"SIRA", ++key}, {"GRUPAD", program}});
    for (const char* type : {"Yıllık", "Aylık"}) test::insertRow(db, "KURAGRUPTANIM", {{"SIRA", ++key}, {"KURAAD", type}});
    for (const char* group : {"Sabah", "Akşam"}) test::insertRow(db, "GRUPTIPITANIM", {{"SIRA", ++key}, {"GRUPAD", group}});
    const auto items = [](QWidget* field) {
        QStringList out;
        auto* combo = qobject_cast<QComboBox*>(field);
        // qobject_cast gives null for a missing field as well as for a plain text box. Both then
        // show up as a readable mismatch instead of a crash.
        if (!combo) return QStringList{"<no pick list>"};
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    };
    auto members = open(createMemberReportScreen);
    EXPECT_EQ(items(members->field("Program Adı")), QStringList({"", "Fitness", "Pilates"}));
    EXPECT_EQ(items(members->field("Üyelik Tipi")), QStringList({"", "Aylık", "Yıllık"}));
    EXPECT_EQ(items(members->field("Grup Tipi")), QStringList({"", "Akşam", "Sabah"}));
    auto payments = open(createPaymentReportScreen);
    // Both ends of a range must offer the same entries, with the blank one first.
    for (int end : {0, 1}) {
        EXPECT_EQ(items(payments->field("Üye No", end)), QStringList({"", "1001", "1002", "1003", "1004", "1010"}));
        EXPECT_EQ(items(payments->field("Ödeme Türü", end)), QStringList({"", "01", "02"}));
    }
    EXPECT_EQ(items(payments->field("Program Adı")), QStringList({"", "Fitness", "Pilates"}));
}

// One typed value. Index 0 is the only field of a caption or the start of its range, index 1 the
// end of the range.
struct FieldValue {
    QString caption;
    int index;
    QString text;
};

// One full run: the state handed over, what is typed and chosen, and what the printed pages must
// and must not contain.
struct RunCase {
    const char* name;
    Factory create;
    // Goes into the run state before the screen opens. On the member lists it picks the list to
    // print: 3 phones, 4 addresses, 6 the plain list, 23 families, 28 blood groups.
    int mode;
    QString selectedMember;
    QList<FieldValue> fields;
    int order;               // -1: the preselected order
    QStringList expected;    // in this order on the pages
    QStringList absent;
};

TEST_F(ReportQueryScreens, RaporAlPrintsWithTheTypedFilterAndCloses) {
    // The pattern "100%" keeps 1001 to 1004 and drops 1010, and order 2 then sorts by last name:
    // Demir, Kaya, Yılmaz. The two January payment cases share one date range and differ only in
    // order, which shows that the chosen button reaches the query. The blood group case clicks
    // order 2 too, yet Yılmaz must stay before Demir within A Rh+.
    const RunCase cases[] = {
        {"passive members", createMemberReportScreen, 6, "", {{"Aktif / Pasif", 0, "Pasif"}}, -1,
         {"ÜYELERİN LİSTESİ", "Ali Kaya"}, {"Şule", "Çiğdem", "Burak", "İsmail"}},
        {"yearly members", createMemberReportScreen, 6, "", {{"Üyelik Tipi", 0, "Yıllık"}}, -1, {"Ali Kaya"},
         {"Şule", "Çiğdem", "Burak"}},
        {"phone list of a number pattern by last name", createMemberReportScreen, 3, "", {{"Üye No", 0, "100%"}}, 2,
         {"ÜYELERİN TELEFON LİSTESİ", "Şule Demir", "Ali Kaya", "Çiğdem Yılmaz"}, {"Burak Can"}},
        {"address list of a group type", createMemberReportScreen, 4, "", {{"Grup Tipi", 0, "Sab%"}}, -1,
         {"ÜYELERİN ADRES LİSTESİ", "Çiğdem Yılmaz", "Burak Can"}, {"Ali Kaya", "Şule Demir"}},
        {"blood groups whatever the order", createMemberReportScreen, 28, "", {}, 2,
         {"Kan Grubu : 0 Rh+", "Ali Kaya", "Kan Grubu : A Rh+", "Çiğdem Yılmaz", "Şule Demir"}, {}},
        {"family list of an advisor", createMemberReportScreen, 23, "", {{"Danışmanı", 0, "Ahmet Hoca"}}, -1,
         {"AİLE DETAY FORMU", "Çiğdem", "Mehmet", "Elif", "İsmail", "Zeynep"}, {"Kaya"}},
        {"memberships ending this month", createMembershipEndsScreen, 0, "", {}, -1,
         {"ÜYELİĞİ BİTENLERİN LİSTESİ", "Çiğdem Yılmaz", "Şule Demir", "Burak Can"}, {"Ali Kaya", "İsmail"}},
        {"memberships starting in January", createMembershipStartsScreen, 0, "",
         {{"Üye Bitiş Tarihi", 0, "01.01.2026"}, {"Üye Bitiş Tarihi", 1, "31.01.2026"}}, -1,
         {"ÜYELİĞİ BAŞLAYANLARIN LİSTESİ", "Çiğdem Yılmaz", "Şule Demir"}, {"Burak", "İsmail", "Ali"}},
        {"payments of two members", createPaymentReportScreen, 1, "", {{"Üye No", 0, "1001"}, {"Üye No", 1, "1002"}},
         -1, {"ÜYELERİN ÖDEDİKLERİ AİDAT LİSTESİ", "Ali Kaya", "Şule Demir"}, {"Çiğdem", "777"}},
        {"January payments by date", createPaymentReportScreen, 1, "",
         {{"İşlem Tarihi", 0, "01.01.2026"}, {"İşlem Tarihi", 1, "31.01.2026"}}, 1,
         {"Çiğdem Yılmaz", "Ali Kaya", "Şule Demir"}, {"01.02.2026"}},
        {"January payments by member", createPaymentReportScreen, 1, "",
         {{"İşlem Tarihi", 0, "01.01.2026"}, {"İşlem Tarihi", 1, "31.01.2026"}}, -1,
         {"Ali Kaya", "Şule Demir", "Çiğdem Yılmaz"}, {"01.02.2026"}},
        {"debtors", createBalanceReportScreen, 3, "", {}, -1, {"BORÇLU ÜYE LİSTESİ", "Şule Demir", "Çiğdem Yılmaz"},
         {"Ali Kaya"}},
        {"debtors of a number range", createBalanceReportScreen, 3, "", {{"Üye No", 0, "1003"}, {"Üye No", 1, "1010"}},
         -1, {"Çiğdem Yılmaz"}, {"Şule"}},
        {"status of one first name", createBalanceReportScreen, 2, "", {{"Adı", 0, "Ali"}}, -1,
         {"DURUM LİSTESİ", "Ali Kaya"}, {"Çiğdem", "Şule"}},
        {"movements of the handed-over member", createMovementReportScreen, 0, "1",
         {{"Tarih", 0, "10.02.2026"}, {"Tarih", 1, "11.02.2026"}}, -1, {"ÜYE HAREKET", "RAPORU", "Çiğdem Yılmaz"},
         {"Şule Demir"}},
        {"evening movements of everybody", createMovementReportScreen, 0, "",
         {{"Tarih", 0, "10.02.2026"}, {"Tarih", 1, "10.02.2026"}, {"Saat", 0, "17:00:00"}, {"Saat", 1, "20:00:00"}}, -1,
         {"Şule Demir"}, {"Çiğdem"}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without these two clears the size check below would count the reports of earlier cases,
        // and an old message would fail a later one.
        shown.clear();
        dialogs.clear();
        state.screenMode = c.mode;
        state.selectedMemberKey = c.selectedMember;
        auto screen = open(c.create);
        for (const FieldValue& f : c.fields) test::setField(*screen, f.caption, f.index, f.text);
        // The index follows the order of the choices, so 2 on the member lists is "Soyadına Göre
        // Sırala". With -1 nothing is clicked and the preselected order has to work by itself.
        if (c.order >= 0) screen->findChildren<QRadioButton*>().at(c.order)->click();
        screen->button("Rapor Al")->click();

        // The streamed text is evaluated only when the check fails, so last() is not called on an
        // empty message list.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last().text.toStdString();
        ASSERT_EQ(shown.size(), 1);
        // The texts must follow one another in the given order, so this line checks the sorting as
        // well as the filter.
        EXPECT_TRUE(inOrder(shownText(), c.expected));
        for (const QString& text : c.absent) EXPECT_FALSE(shownText().contains(text)) << text.toStdString();
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(screen->result(), QDialog::Accepted);
    }
}

TEST_F(ReportQueryScreens, TheHeaderShowsTheChosenClubWithItsLogo) {
    state.screenMode = 6;
    state.companyKey = "2";
    auto screen = open(createMemberReportScreen);
    screen->button("Rapor Al")->click();
    // Has to be an ASSERT, because first() below needs a report to be there.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(inOrder(shownText(), {"Mavi Deniz Spor Kulübü", "ÜYELERİN LİSTESİ"}));
    // A header image without a picture in it does not count; only a non-null image on the first
    // page sets the flag.
    bool logo = false;
    for (const PageItem& item : shown.first().pages.first().items)
        logo = logo || (item.kind == PageItem::Kind::Image && !item.image.isNull());
    EXPECT_TRUE(logo);
}

// Number 9999 belongs to no member. The run still counts as done: the screen closes as accepted,
// with neither a report nor a message.
TEST_F(ReportQueryScreens, AnEmptyResultShowsNothingAndStillCloses) {
    state.screenMode = 6;
    auto screen = open(createMemberReportScreen);
    test::setField(*screen, "Üye No", 0, "9999");
    screen->button("Rapor Al")->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
}

// Each case types one bad value. The screen must warn once, naming the field, print nothing, and
// stay open with the text untouched so that the user can correct it.
TEST_F(ReportQueryScreens, BadInputIsToldAndNothingRuns) {
    struct Bad {
        Factory create;
        FieldValue field;
        // Parts the message must contain. For 99999999999, which is beyond the 2147483647 of a
        // 32-bit integer, only the caption is required.
        QStringList told;
    };
    const Bad cases[] = {
        {createMembershipEndsScreen, {"Üye Bitiş Tarihi", 0, "31.02.2026"}, {"Üye Bitiş Tarihi", "31.02.2026"}},
        {createMembershipStartsScreen, {"Üye Bitiş Tarihi", 1, "bugün"}, {"Üye Bitiş Tarihi", "bugün"}},
        {createPaymentReportScreen, {"İşlem Tarihi", 1, "32.01.2026"}, {"İşlem Tarihi", "32.01.2026"}},
        {createPaymentReportScreen, {"Üye No", 0, "abc"}, {"Üye No", "tam sayı"}},
        {createBalanceReportScreen, {"Üye No", 1, "99999999999"}, {"Üye No"}},
        {createMovementReportScreen, {"Saat", 1, "25:00:00"}, {"Saat", "25:00:00"}},
        {createMemberReportScreen, {"Danışmanı", 0, "Ahmet ☃"}, {"Danışmanı", "☃"}},
    };
    // The member list needs a mode it knows. With mode 0 it would warn about the mode, as the next
    // test shows, and the "Danışmanı" case would not be testing the input.
    state.screenMode = 6;
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.field.caption.toStdString() + " = " + c.field.text.toStdString());
        // Only the messages are cleared per case. `shown` is left alone, so it must stay empty
        // through the whole loop.
        dialogs.clear();
        auto screen = open(c.create);
        test::setField(*screen, c.field.caption, c.field.index, c.field.text);
        screen->button("Rapor Al")->click();
        ASSERT_EQ(dialogs.count(DialogKind::Warning), 1);
        for (const QString& text : c.told) EXPECT_TRUE(dialogs.last().text.contains(text)) << dialogs.last().text.toStdString();
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(screen->isVisible()) << "the screen stays open with what was typed";
        EXPECT_EQ(test::fieldText(*screen, c.field.caption, c.field.index), c.field.text);
    }
}

TEST_F(ReportQueryScreens, AModeTheListDoesNotKnowIsToldAndTheScreenStaysOpen) {
    // Mode 0 belongs to none of the member lists. The warning has to name the modes that do work,
    // and the screen stays open.
    state.screenMode = 0;
    auto screen = open(createMemberReportScreen);
    screen->button("Rapor Al")->click();
    ASSERT_EQ(dialogs.count(DialogKind::Warning), 1);
    EXPECT_TRUE(dialogs.last().text.contains("3, 4, 6, 23 ya da 28")) << dialogs.last().text.toStdString();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReportQueryScreens, EkleFillsTheChosenMemberWhenTheSearchExists) {
    {
        // parts() leaves the member search empty, which must disable the button.
        auto screen = open(createMemberReportScreen);
        EXPECT_FALSE(screen->button("Ekle")->isEnabled()) << "no member search yet";
    }
    ReportScreenParts withSearch = parts();
    // Captured by reference in the search below, so it has to be declared before the screen and
    // outlive it.
    int searches = 0;
    withSearch.memberSearch = [&searches](QWidget*) -> std::optional<ChosenMember> {
        ++searches;
        return ChosenMember{"1003", "Çiğdem", "Yılmaz"};
    };
    std::unique_ptr<QueryScreen> screen(createMemberReportScreen(withSearch, nullptr));
    ASSERT_TRUE(screen->button("Ekle")->isEnabled());
    screen->button("Ekle")->click();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(test::fieldText(*screen, "Üye No", 0), "1003");
    EXPECT_EQ(test::fieldText(*screen, "Üye No", 1), "Çiğdem Yılmaz");
    // The name beside the number is only filled in by the search; the user cannot type into it.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(screen->field("Üye No", 1))->isReadOnly());

    // The mode is set after the screen was created and still takes effect, so the screen has to
    // read the run state when "Rapor Al" is clicked.
    state.screenMode = 6;
    screen->button("Rapor Al")->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shownText().contains("Çiğdem Yılmaz"));
    EXPECT_FALSE(shownText().contains("Şule Demir"));
}

TEST_F(ReportQueryScreens, WithoutATestViewerThePreviewOpensAndTheScreenClosesAfterIt) {
    ReportScreenParts real = parts();
    // With no viewer given, the screen has to open the real preview window itself.
    real.viewer = nullptr;
    state.screenMode = 6;
    std::unique_ptr<QueryScreen> screen(createMemberReportScreen(real, nullptr));
    screen->show();
    QString title;
    QString page;
    // Must be set up before the click. The modal preview keeps the click from returning until it
    // is closed, so a timer that polls every 10 ms reads the window and presses "Kapat" from
    // inside that wait.
    test::whenModal<PreviewWindow>([&](PreviewWindow* preview) {
        title = preview->windowTitle();
        page = preview->view()->pageLabel()->text();
        preview->button("Kapat")->click();
    });
    screen->button("Rapor Al")->click();
    // The texts were copied while the preview was open. Had it not opened, both would still be
    // empty here.
    EXPECT_EQ(title, "Baskı Önizleme - ÜYELERİN LİSTESİ");
    EXPECT_EQ(page, "Sayfa 1 / 1");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
}

}  // namespace
