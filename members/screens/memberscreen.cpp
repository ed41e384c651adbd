/*
 * Keeps the current member row, the filtered member list and the panels around them in step. A
 * filter change first saves the typed row through settleRow, then builds a new record set and list
 * query from the same filter_, so both cover the same members. Saving passes through beforeSave,
 * which leaves a new member's number in pendingNumber_ for currentChanged to settle. After a move
 * in the record set, display() has to fill the editors before currentChanged runs, because
 * heading, photograph and figures are read from the editors and not from the row.
 */
#include "members/screens/memberscreen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/sql.h"
#include "data/text.h"
#include "members/memberrecord.h"
#include "members/memberrights.h"
#include "members/memberviews.h"
#include "ui/datefield.h"
#include "ui/grid.h"

namespace veltran::members {

namespace {

// A free function, because its result goes to the base constructor, which runs before the members
// of MemberScreen exist.
ui::RecordScreenOptions memberOptions() {
    ui::RecordScreenOptions options;
    options.title = QStringLiteral("Üye Kayıt Ekranı");
    options.toolbarTitle = QStringLiteral("İşlem Çubuğu");
    options.captions.first = QStringLiteral("İlk Kayıt");
    options.captions.previous = QStringLiteral("Önceki kayıt");
    options.captions.next = QStringLiteral("Sonraki Kayıt");
    options.captions.last = QStringLiteral("Son Kayıt");
    options.captions.newRecord = QStringLiteral("Yeni");
    options.captions.save = QStringLiteral("Bilgileri Kaydet");
    options.captions.remove = QStringLiteral("Üye Kaydını Sil");
    options.captions.close = QStringLiteral("Kapat");
    options.saveMessage = kMemberSavedMessage;
    options.openAt = ui::OpenAt::First;
    options.newWhenEmpty = true;  // no (active) member: a new one
    return options;
}

// Takes a plain date or a date with time, dropping the time of day. A value of another type, text
// included, becomes an invalid QDate, which is how beforeSave passes on a missing date.
QDate dateOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    return {};
}

void paintBand(QLabel* label, StatusTone tone) {
    QColor background;
    switch (tone) {
        case StatusTone::Green: background = QColor(0, 128, 0); break;
        case StatusTone::Red: background = QColor(200, 0, 0); break;
        case StatusTone::Yellow: background = QColor(220, 180, 0); break;
    }
    // name() gives the colour as #rrggbb, so the yellow tone (220, 180, 0) enters the style sheet
    // as #dcb400.
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: %1; padding: 4px; }")
                             .arg(background.name()));
}

}  // namespace

// Built from filter_ and state_ as they are at the call, so a changed filter takes effect only
// through a new record set. The where text and its binds come from one condition and have to stay
// together.
ui::RecordSetConfig MemberScreen::memberConfig() const {
    ui::RecordSetConfig config;
    config.table = kMemberTable;
    config.keyColumn = QStringLiteral("SIRA");
    const SqlCondition condition = memberCondition(filter_);
    config.where = condition.where;
    config.whereBinds = condition.binds;
    config.defaults = newMemberDefaults(state_.companyKey);
    return config;
}

// The base receives an empty set configuration because memberConfig() reads filter_ and state_,
// which are not yet initialised at that point. The real set is assigned first thing in the body.
MemberScreen::MemberScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                           const Clock& clock, MemberLinks links, QWidget* parent)
    : ui::RecordScreen(database.main(), ui::RecordSetConfig{}, dialogs, memberOptions(), parent),
      database_(database),
      settings_(settings),
      state_(state),
      clock_(clock),
      links_(std::move(links)),
      photos_(settings.dataDir()) {
    // The set the screen starts with: "Aktif Üyeler".
    records() = ui::RecordSet(database_.main(), memberConfig());
    // The editor pointers in fields_ start as null, so the building has to be finished before the
    // connections below use them.
    buildCommands();
    buildLayout();
    resize(1250, 820);

    setBeforeSave([this](ui::RecordSet& records) { return beforeSave(records); });
    setCurrentChanged([this](ui::RecordSet&) { currentChanged(); });

    // activated comes only from the operator's choice, not from setCurrentIndex. The index is cast
    // straight to StatusChoice, so the combo's entries have to keep the order of that enum.
    connect(fields_.statusChoice, &QComboBox::activated, this,
            [this](int index) { chooseStatus(static_cast<StatusChoice>(index)); });
    // textEdited is not emitted by setText() or clear(), so the code can change the search box
    // without starting another search.
    connect(fields_.search, &QLineEdit::textEdited, this, [this](const QString& typed) { searchFor(typed); });
    connect(fields_.recordTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) {
            showStatusBand();
            showFigures();
        }
    });
    connect(fields_.firstName, &QLineEdit::textEdited, this, [this] { showHeading(); });
    connect(fields_.lastName, &QLineEdit::textEdited, this, [this] { showHeading(); });
    connect(fields_.not1, &QLineEdit::textEdited, this, [this] { showPhoto(); });
    for (QLineEdit* figure : {fields_.rights}) connect(figure, &QLineEdit::editingFinished, this, [this] { showFigures(); });
    for (ui::DateField* day : {fields_.startDate, fields_.endDate})
        connect(day, &QLineEdit::editingFinished, this, [this] { showFigures(); });
    connect(fields_.membershipType, &QComboBox::currentTextChanged, this, [this] { showFigures(); });

    // "Bilgileri Kaydet" also brings a new member that the chosen status hides into view.
    QAction* saveAction = action(ui::RecordCommand::Save);
    // Removes the handlers connected to the action earlier, so that one click runs save() alone
    // and does not store the row twice.
    disconnect(saveAction, &QAction::triggered, nullptr, nullptr);
    connect(saveAction, &QAction::triggered, this, [this] { save(); });

    fields_.list->setQuery(database_.main(), memberListStatement(memberCondition(filter_)),
                           memberCondition(filter_).binds);
}

// Child widgets are deleted by the base destructor, when fields_ and the other members are already
// gone. A signal sent by a child at that stage must not reach the lambdas connected in the
// constructor.
MemberScreen::~MemberScreen() { ui::detachChildSignals(*this); }

QDialog* createMemberScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                            const Clock& clock, const MemberLinks& links, QWidget* parent) {
    return new MemberScreen(database, settings, state, dialogs, clock, links, parent);
}

// Lookups, start tabs and focus are handled at the first showing only; opened_ is set before the
// work, so a failed lookup is reported once and the screen still opens.
void MemberScreen::showEvent(QShowEvent* event) {
    const bool first = !opened_;
    opened_ = true;
    if (first) {
        try {
            loadLookups();
            fields_.terminals->setQuery(database_.main(), terminalList());
            fields_.terminals->refresh();
        } catch (const DbError& error) {
            dialogs().error(error.message());
        }
    }
    ui::RecordScreen::showEvent(event);
    if (!first) return;
    fields_.recordTabs->setCurrentIndex(0);
    fields_.viewTabs->setCurrentIndex(0);
    fields_.firstName->setFocus(Qt::OtherFocusReason);
    if (links_.screenOpened) links_.screenOpened();
}

// Refills the list while keeping the text shown. Signals are blocked because clearing and
// refilling would otherwise send currentTextChanged, which recalculates the figures for the
// membership type. The SQL has to return the name in its first column.
void MemberScreen::loadLookup(QComboBox* combo, const QString& sql) {
    const QString current = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    QSqlQuery query = veltran::exec(database_.main(), sql);
    while (query.next()) combo->addItem(query.value(0).toString());
    // findText gives -1 for a text that is not in the list, which leaves no entry selected; an
    // editable combo gets its text back in the next step.
    combo->setCurrentIndex(combo->findText(current));
    if (combo->isEditable()) combo->setEditText(current);
}

void MemberScreen::loadLookups() {
    loadLookup(fields_.programme, programmeNames());
    loadLookup(fields_.membershipType, membershipTypeNames());
    loadLookup(fields_.groupType, groupTypeNames());
    loadLookup(fields_.passPlan, passPlanNames());
}

void MemberScreen::capitalise(QLineEdit* edit) {
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
        const QString upper = turkishUpper(typed);
        if (upper == typed) return;
        const int cursor = edit->cursorPosition();
        // setText moves the cursor to the end, so it is put back. Typing x between A and B gives
        // "AxB" with the cursor at 2; the text becomes "AXB" and the cursor returns to 2 instead
        // of 3. The cut to maxLength covers an upper-case form longer than the typed one.
        edit->setText(upper.left(edit->maxLength()));
        edit->setCursorPosition(std::min(cursor, static_cast<int>(edit->text().size())));
    });
}

// Returns the reason for a refusal, or nothing when the row may be saved. The check comes first,
// so a refused row gets neither a status nor a member number.
std::optional<QString> MemberScreen::beforeSave(ui::RecordSet& records) {
    if (const std::optional<QString> refusal = checkMemberForSave(records.values())) return refusal;
    // The status follows the dates at once, as the refresh before opening would set it.
    const QString status = statusFor(dateOf(records.value(QStringLiteral("KAYIT_TARIHI"))),
                                     dateOf(records.value(QStringLiteral("IPTALTARIHI"))), clock_.today());
    if (records.value(QStringLiteral("DURUS")).toString() != status) records.setValue(QStringLiteral("DURUS"), status);
    if (records.state() == ui::RecordState::Insert) {
        // The number is kept in pendingNumber_ until currentChanged finds the set back in Browse
        // and settles it there.
        pendingNumber_ = memberNumberForNewRow(database_.main());
        records.setValue(QStringLiteral("CARIKODU"), *pendingNumber_);
        records.setValue(QStringLiteral("KOOPID"), state_.companyKey);
    }
    return std::nullopt;
}

bool MemberScreen::save() {
    savedNewMember_.reset();
    if (!run(ui::RecordCommand::Save)) return false;
    // savedNewMember_ was filled by currentChanged from the CARIKODU, yet it is compared with the
    // SIRA key: for a new member the code relies on both being the same number. If 57 was saved
    // and the current key is another or none, the filter hides 57, and the screen switches to all
    // members and moves to it.
    if (savedNewMember_ && records().currentKey() != savedNewMember_) {
        // Saved, but the chosen status does not show it: the list of all members does.
        const int key = *savedNewMember_;
        {
            const QSignalBlocker blocker(fields_.statusChoice);
            fields_.statusChoice->setCurrentIndex(static_cast<int>(StatusChoice::All));
        }
        fields_.search->clear();
        applyFilter(MemberFilter{StatusChoice::All, {}});
        try {
            if (records().moveTo(key)) {
                display();
                fields_.list->selectKey(key);
                currentChanged();
            }
        } catch (const DbError& error) {
            dialogs().error(error.message());
        }
    }
    return true;
}

// Saves what was typed, as moving to another row does; false when the row was refused.
bool MemberScreen::settleRow() {
    if (!collect()) return false;
    ui::RecordSet& r = records();
    if (r.state() == ui::RecordState::Browse) return true;
    // A new row in which nothing was typed is dropped, so leaving it neither stores an empty
    // member nor raises a refusal.
    if (r.state() == ui::RecordState::Insert && !r.hasChanges()) {
        r.cancel();
        return true;
    }
    // The set is saved directly here and not through run(), so the check and the new number have
    // to be asked for explicitly. Settling that number is left to the currentChanged call that the
    // callers make afterwards.
    if (const std::optional<QString> refusal = beforeSave(r)) {
        dialogs().warning(*refusal);
        return false;
    }
    const ui::SaveResult result = r.save();
    if (!result) {
        dialogs().warning(result.message);
        return false;
    }
    return true;
}

void MemberScreen::applyFilter(const MemberFilter& filter) {
    try {
        if (!settleRow()) return;
        // Read after settleRow, so that a member saved just now is the one looked for in the new
        // list.
        const std::optional<int> key = records().currentKey();
        filter_ = filter;
        // The new set is loaded completely before it replaces the old one, so a database error
        // while loading leaves the present rows on the screen. Captions belong to the set and have
        // to be copied over each time.
        ui::RecordSet fresh(database_.main(), memberConfig());
        for (auto it = captions_.cbegin(); it != captions_.cend(); ++it) fresh.setCaption(it.key(), it.value());
        fresh.load();
        if (key) fresh.moveTo(*key);
        records() = fresh;
        const SqlCondition condition = memberCondition(filter_);
        fields_.list->setQuery(database_.main(), memberListStatement(condition), condition.binds);
        fields_.list->refresh();
        display();
        if (const std::optional<int> current = records().currentKey()) fields_.list->selectKey(*current);
        currentChanged();
    } catch (const DbError& error) {
        dialogs().error(error.message());
    }
}

void MemberScreen::chooseStatus(StatusChoice choice) {
    {
        const QSignalBlocker blocker(fields_.statusChoice);
        fields_.statusChoice->setCurrentIndex(static_cast<int>(choice));
    }
    fields_.search->clear();
    applyFilter(MemberFilter{choice, {}});
}

void MemberScreen::searchFor(const QString& text) {
    // Needed for callers in code. When the operator types, the box already holds this text, and
    // leaving it alone keeps the cursor in place.
    if (fields_.search->text() != text) fields_.search->setText(text);
    // Emptying the box leaves the list as it is.
    if (text.trimmed().isEmpty()) return;
    applyFilter(MemberFilter{filter_.status, text});
}

void MemberScreen::currentChanged() {
    try {
        if (pendingNumber_ && records().state() == ui::RecordState::Browse) {
            settleMemberNumber(database_.main(), *pendingNumber_);
            savedNewMember_ = pendingNumber_;
            pendingNumber_.reset();
        }
        showMemberNumber();
        updateWeekdayPanel();
        // The flag spares a query on every row change while the payment grid is already empty.
        if (paymentsShown_) {
            // The statement lines belong to the member they were read for.
            const Statement none = paymentTable(-1);
            fields_.payments->setQuery(database_.main(), none.sql, none.binds);
            fields_.payments->refresh();
            paymentsShown_ = false;
        }
        // Everything below is looked up or shown for a key, so without one it is skipped.
        const QVariant key = records().shownKey();
        if (!key.isValid() || key.isNull()) return;
        showHeading();
        showPhoto();
        reloadMovements();
        if (fields_.recordTabs->currentIndex() == 0) {
            showStatusBand();
            showFigures();
        }
    } catch (const DbError& error) {
        dialogs().error(error.message());
    }
}

void MemberScreen::showMemberNumber() {
    const ui::RecordSet& r = records();
    // A new row gets its CARIKODU only in beforeSave; until then the key shown for the row stands
    // in its place.
    const QVariant number = r.state() == ui::RecordState::Insert ? r.shownKey() : r.value(QStringLiteral("CARIKODU"));
    fields_.memberNo->setText(number.isNull() || !number.isValid() ? QString() : QString::number(number.toLongLong()));
}

void MemberScreen::showHeading() {
    fields_.heading->setText(fields_.firstName->text() + QLatin1Char(' ') + fields_.lastName->text());
}

void MemberScreen::showPhoto() {
    // Looked up by the text in the field, so the picture follows the typing and does not wait for
    // a save.
    const PhotoLookup found = photos_.lookup(fields_.not1->text());
    switch (found.state) {
        case PhotoLookup::State::FolderMissing: return;  // the picture stays as it is
        case PhotoLookup::State::None: fields_.photo->clear(); return;
        case PhotoLookup::State::Found: {
            QPixmap picture(found.path);
            if (picture.isNull()) {
                fields_.photo->clear();
                return;
            }
            // Fits the picture into the label without distorting it: 1200 x 1200 in a label of 300
            // x 400 becomes 300 x 300.
            fields_.photo->setPixmap(
                picture.scaled(fields_.photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            fields_.photo->setProperty("photoPath", found.path);
            return;
        }
    }
}

void MemberScreen::showStatusBand() {
    const StatusBand band = statusBand(records().value(QStringLiteral("DURUS")).toString());
    fields_.statusBand->setText(band.text);
    paintBand(fields_.statusBand, band.tone);
}

void MemberScreen::showFigures() {
    // The edit handlers call this whichever tab is open. Figures skipped here are caught up when
    // the first tab is selected again.
    if (fields_.recordTabs->currentIndex() != 0) return;
    const QVariant key = records().shownKey();
    if (!key.isValid() || key.isNull()) return;
    MemberRightsInput input;
    input.memberKey = key.toInt();
    // Dates, rights and type come from the editors, so the figures already reflect changes that
    // are not saved.
    input.from = fields_.startDate->date();
    input.to = fields_.endDate->date();
    input.rights = fields_.rights->text();
    input.membershipType = fields_.membershipType->currentText();
    try {
        const MemberRights rights = memberRights(database_.main(), input);
        // A figure that could not be determined leaves its field empty, which keeps it apart from
        // a real 0.
        fields_.used->setText(rights.used ? QString::number(*rights.used) : QString());
        fields_.remaining->setText(rights.remaining ? QString::number(*rights.remaining) : QString());
        if (!rights.problem.isEmpty()) {
            // Told once per text; the screen goes on without the figure.
            const QString told = QString::number(input.memberKey) + QLatin1Char('|') + input.rights;
            if (complainedRights_ != told) {
                complainedRights_ = told;
                dialogs().error(rights.problem);
            }
        } else {
            complainedRights_.clear();
        }
    } catch (const DbError& error) {
        dialogs().error(error.message());
    }
}

void MemberScreen::reloadMovements() {
    const QVariant key = records().shownKey();
    // A null key would turn into 0 here, so the caller has to check it first, as currentChanged
    // does.
    const Statement view = movementView(key.toInt(), clock_.today());
    fields_.movements->setQuery(database_.main(), view.sql, view.binds);
    fields_.movements->refresh();
}

void MemberScreen::reloadPayments() {
    const std::optional<int> key = records().currentKey();
    if (!key) return;
    const Statement table = paymentTable(*key);
    fields_.payments->setQuery(database_.main(), table.sql, table.binds);
    fields_.payments->refresh();
    // Marks the lines as belonging to this member, so that the next currentChanged empties the
    // grid.
    paymentsShown_ = true;
}

void MemberScreen::updateWeekdayPanel() {
    fields_.weekdayPanel->setEnabled(!fields_.unlimited->isChecked());
    // Choosing a plan copies it; without the pass plans there is nothing to choose.
    fields_.passPlan->setEnabled(static_cast<bool>(links_.passPlan));
}

void MemberScreen::unlimitedClicked(bool checked) {
    if (checked) {
        // The ticks are cleared for good: switching unlimited passage off again enables the panel
        // but does not bring the days back.
        for (QCheckBox* flag : std::as_const(fields_.dayFlags)) flag->setChecked(false);
    }
    updateWeekdayPanel();
}

bool MemberScreen::applyPassPlan(const QString& plan) {
    if (!links_.passPlan) return false;
    try {
        const QVariantMap values = links_.passPlan(database_.main(), plan);
        if (values.isEmpty()) return false;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // editors_ is searched with the column name in upper case. A column without an editor
            // gives a null pointer, fails every cast below and is passed over.
            QWidget* editor = editors_.value(it.key().toUpper());
            if (auto* box = qobject_cast<QCheckBox*>(editor)) {
                box->setChecked(isTicked(it.value()));
            } else if (auto* timeField = qobject_cast<ui::TimeField*>(editor)) {
                if (it.value().metaType().id() == QMetaType::QTime) timeField->setTime(it.value().toTime());
                else timeField->setText(it.value().toString());
            } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                const int index = combo->findText(it.value().toString());
                // A value missing from the list is added first, because only an existing entry can
                // be selected.
                if (index < 0) combo->addItem(it.value().toString());
                combo->setCurrentIndex(combo->findText(it.value().toString()));
            } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
                edit->setText(it.value().toString());
            }
        }
        collect();  // the row goes into edit; stored by the next save
        // setChecked() does not emit clicked(), so the panel is brought in line with the copied
        // values here.
        updateWeekdayPanel();
        fields_.entryTime->setFocus(Qt::OtherFocusReason);
        return true;
    } catch (const DbError& error) {
        dialogs().error(error.message());
        return false;
    }
}

}  // namespace veltran::members
