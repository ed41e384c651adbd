/*
 * Edits the passage plans of the table GECISPLANI, one record at a time: a name, an unlimited
 * flag, a default entry and exit time, and a flag with a time window for each day. RecordScreen
 * does the record handling; this class supplies its settings, builds the fields and binds each to
 * its column. Two rules are added on top: ticking a day fills its window from the default times,
 * and unlimited passage clears and closes the day panel. Both hang on the check boxes' clicked
 * signal, so they answer the operator and not the loading of a record.
 */
#include "access/screens/passplanscreen.h"

#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "access/passplan.h"
#include "ui/datefield.h"

namespace veltran::access {

namespace {

// Options not set here keep the defaults of RecordScreenOptions.
ui::RecordScreenOptions planOptions() {
    ui::RecordScreenOptions options;
    options.title = kPassPlanTitle;
    options.captions.first = QStringLiteral("İlk");
    options.captions.previous = QStringLiteral("Önce");
    options.captions.next = QStringLiteral("Sonra");
    options.captions.last = QStringLiteral("Son");
    options.captions.newRecord = QStringLiteral("Yeni");
    options.captions.save = QStringLiteral("Kaydet");
    options.captions.remove = QStringLiteral("Sil");
    options.captions.close = QStringLiteral("Çıkış");
    options.saveMessage = kPassPlanSaved;
    options.openAt = ui::OpenAt::Last;
    options.newWhenEmpty = true;
    return options;
}

// SIRA is the key column; the values a new plan starts with come from newPassPlanDefaults().
ui::RecordSetConfig planConfig() {
    ui::RecordSetConfig config;
    config.table = QStringLiteral("GECISPLANI");
    config.keyColumn = QStringLiteral("SIRA");
    config.defaults = newPassPlanDefaults();
    return config;
}

}  // namespace

// planConfig() and planOptions() are free functions because the base class needs their results
// before this class's own members exist. buildFields() comes first in the body, as the callback
// for a change of record uses the widgets it creates.
PassPlanScreen::PassPlanScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent)
    : ui::RecordScreen(std::move(db), planConfig(), dialogs, planOptions(), parent) {
    buildFields();
    // The name is checked as it stands in the record set, not as text of the line edit.
    setBeforeSave([](ui::RecordSet& records) { return checkPassPlanName(records.value(QStringLiteral("GRUPADI")).toString()); });
    // The day panel follows the plan shown: closed for unlimited passage.
    setCurrentChanged([this](ui::RecordSet&) { fields_.days->setEnabled(!fields_.unlimited->isChecked()); });
    resize(560, 520);
}

// Must happen here, while fields_ still exists: the child widgets are deleted later, in a base
// class destructor, and their handlers use this object.
PassPlanScreen::~PassPlanScreen() { ui::detachChildSignals(*this); }

// Works in two passes: first all widgets are created and laid out, then they are bound to their
// columns and connected. The day rows follow passDays(), and fields_.day must have room for as
// many entries, since both loops use the same index for the two.
void PassPlanScreen::buildFields() {
    QWidget* area = fieldsArea();
    auto* layout = new QVBoxLayout(area);

    fields_.heading = new QLabel(kPassPlanTitle, area);
    QFont font = fields_.heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    fields_.heading->setFont(font);
    fields_.heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(fields_.heading);

    auto* nameForm = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    fields_.name = new QLineEdit(area);
    fields_.name->setObjectName(QStringLiteral("planAdi"));
    fields_.key = new QLineEdit(area);
    fields_.key->setMaximumWidth(70);
    nameRow->addWidget(fields_.name, 1);
    nameRow->addWidget(fields_.key);
    nameForm->addRow(QStringLiteral("Plan Adı"), nameRow);
    layout->addLayout(nameForm);

    auto* general = new QGroupBox(area);
    auto* generalForm = new QFormLayout(general);
    fields_.unlimited = new QCheckBox(kUnlimitedCaption, general);
    fields_.defaultStart = new ui::TimeField(&dialogs(), general);
    fields_.defaultEnd = new ui::TimeField(&dialogs(), general);
    generalForm->addRow(fields_.unlimited);
    generalForm->addRow(QStringLiteral("Giriş Saati"), fields_.defaultStart);
    generalForm->addRow(QStringLiteral("Çıkış Saati"), fields_.defaultEnd);
    layout->addWidget(general);

    fields_.days = new QGroupBox(QStringLiteral("Gün Bazında Geçiş Hakları"), area);
    auto* grid = new QGridLayout(fields_.days);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç"), fields_.days), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bitiş"), fields_.days), 0, 2);
    for (size_t i = 0; i < passDays().size(); ++i) {
        const PassDay& day = passDays()[i];
        // A reference, so the widgets made here are stored in fields_ for the binding below and
        // for the click handlers.
        DayFields& f = fields_.day[i];
        f.allowed = new QCheckBox(day.caption, fields_.days);
        f.start = new ui::TimeField(&dialogs(), fields_.days);
        f.end = new ui::TimeField(&dialogs(), fields_.days);
        // Grid row 0 holds the two column headings, so the first day (i = 0) goes to row 1.
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(f.allowed, row, 0);
        grid->addWidget(f.start, row, 1);
        grid->addWidget(f.end, row, 2);
    }
    layout->addWidget(fields_.days);
    layout->addStretch(1);

    showKey(fields_.key);
    bind(QStringLiteral("GRUPADI"), fields_.name, QStringLiteral("Plan Adı"));
    bind(QStringLiteral("SINIRSIZ"), fields_.unlimited, kUnlimitedCaption);
    bind(QStringLiteral("GIRISSAATI"), fields_.defaultStart, QStringLiteral("Giriş Saati"));
    bind(QStringLiteral("CIKISSAATI"), fields_.defaultEnd, QStringLiteral("Çıkış Saati"));
    for (size_t i = 0; i < passDays().size(); ++i) {
        const PassDay& day = passDays()[i];
        const DayFields& f = fields_.day[i];
        // The three fields of a day share its caption; the added words keep the names of the two
        // times apart.
        bind(day.flagColumn, f.allowed, day.caption);
        bind(day.startColumn, f.start, day.caption + QStringLiteral(" Başlangıç"));
        bind(day.endColumn, f.end, day.caption + QStringLiteral(" Bitiş"));
        // Only the operator's click changes the window; showing a plan does not.
        connect(f.allowed, &QCheckBox::clicked, this, [this, i](bool ticked) { dayClicked(i, ticked); });
    }
    connect(fields_.unlimited, &QCheckBox::clicked, this, [this](bool ticked) { unlimitedClicked(ticked); });
}

// Overwrites both times of the day on every click, also times typed in by hand. The default times
// are read from their fields at that moment, so changing a default later does not alter days
// ticked before.
void PassPlanScreen::dayClicked(size_t day, bool ticked) {
    const DayWindow window = windowForTick(ticked, fields_.defaultStart->time(), fields_.defaultEnd->time());
    fields_.day[day].start->setTime(window.start);
    fields_.day[day].end->setTime(window.end);
}

// Ticking unlimited clears the days one by one before the panel is closed. Unticking it only opens
// the panel again: the days cleared before are not restored and must be ticked anew.
void PassPlanScreen::unlimitedClicked(bool ticked) {
    if (ticked) {
        for (size_t i = 0; i < fields_.day.size(); ++i) {
            // Days that are already off are passed over, so their times stay untouched.
            if (!fields_.day[i].allowed->isChecked()) continue;
            fields_.day[i].allowed->setChecked(false);
            // setChecked() emits no clicked signal, so the times have to be reset by a direct
            // call.
            dayClicked(i, false);
        }
    }
    // The same rule as in the constructor's callback, which covers moving to another plan; a
    // change to one must be made in the other.
    fields_.days->setEnabled(!ticked);
}

// Gives callers the screen as a plain QDialog, so they need not know the class. With a parent, Qt
// deletes the screen together with it; without one, deleting it is left to the caller.
QDialog* createPassPlanScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent) {
    return new PassPlanScreen(std::move(db), dialogs, parent);
}

}  // namespace veltran::access
