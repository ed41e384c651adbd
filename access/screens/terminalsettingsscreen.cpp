/*
 * Edits the rows of BAGLANTI one at a time, with a list of all rows beneath, and can try the shown
 * row against its terminal. The constructor builds the bound fields and the list, then installs
 * one hook that sets the port before a save and one that numbers a new row. A test runs in a fixed
 * order: the row is saved, read back from the table as a TerminalEntry, and only then handed to
 * the tester. The tester keeps its connection between clicks, so the same button ends a connection
 * that is still open.
 */
#include "access/screens/terminalsettingsscreen.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "access/terminalentries.h"
#include "access/terminalsettings.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "ui/grid.h"

namespace veltran::access {

namespace {

// In this table PASSWORD holds the family marker, the value chosen or typed under "Cihaz Türü".
// IPPORT has no field on the screen and is derived from that marker.
const QString kMarkerColumn = QStringLiteral("PASSWORD");
const QString kPortColumn = QStringLiteral("IPPORT");

ui::RecordScreenOptions settingsOptions() {
    ui::RecordScreenOptions options;
    options.title = kTerminalSettingsTitle;
    options.saveMessage = ui::kDefinitionSavedMessage;
    options.openAt = ui::OpenAt::Last;
    options.newWhenEmpty = true;
    return options;
}

ui::RecordSetConfig settingsConfig() {
    ui::RecordSetConfig config;
    config.table = QStringLiteral("BAGLANTI");
    config.keyColumn = QStringLiteral("SIRA");
    config.defaults = newTerminalDefaults();
    return config;
}

// With `editable` false the operator can only pick one of `items`; with true, other text can be
// typed as well, which only the marker box uses.
QComboBox* choiceBox(const QStringList& items, bool editable, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setEditable(editable);
    return combo;
}

ui::GridColumn listColumn(const QString& field, const QString& caption, ui::CellFormat format = ui::CellFormat::Text) {
    ui::GridColumn column;
    column.field = field;
    column.caption = caption;
    column.format = format;
    return column;
}

// IPPORT follows the family marker on every save of a shown row.
std::optional<QString> portFromMarker(ui::RecordSet& records) {
    // Browse state without a current key means that no row is shown, so there is nothing to write
    // a port into. A row being edited or newly entered passes this check, even if it has no key
    // yet. Both paths return nullopt.
    if (records.state() == ui::RecordState::Browse && !records.currentKey()) return std::nullopt;
    records.setValue(kPortColumn, portForMarker(records.value(kMarkerColumn).toString()));
    return std::nullopt;
}

}  // namespace

TerminalSettingsScreen::TerminalSettingsScreen(QSqlDatabase db, terminal::TerminalNetwork& network, Dialogs& dialogs,
                                               QWidget* parent)
    : ui::RecordScreen(std::move(db), settingsConfig(), dialogs, settingsOptions(), parent),
      tester_(std::make_unique<TerminalTester>(network)) {
    buildFields();
    buildList();
    // The port is computed at save time and not when the marker box changes, so a marker that was
    // typed, picked or left at its default is treated alike.
    setBeforeSave(portFromMarker);
    // A new row's device numbers are its SIRA.
    setAfterNew([](ui::RecordSet& records) {
        // A new row shown with key 5, for example, starts with 5 in both columns. CIHAZNO has no
        // field on this screen, while MAKINENO is bound to "Cihaz No" and can be changed before
        // saving.
        records.setValue(QStringLiteral("CIHAZNO"), records.shownKey());
        records.setValue(QStringLiteral("MAKINENO"), records.shownKey());
    });
    resize(720, 560);
}

// Defined here and not in the header, because the header only forward-declares TerminalTester and
// the unique_ptr needs the complete type to delete it.
TerminalSettingsScreen::~TerminalSettingsScreen() = default;

void TerminalSettingsScreen::buildFields() {
    QWidget* area = fieldsArea();
    auto* layout = new QHBoxLayout(area);
    auto* form = new QFormLayout;
    layout->addLayout(form, 1);

    // Created in the order Enter moves through them.
    fields_.machineNo = new QLineEdit(area);
    fields_.name = new QLineEdit(area);
    fields_.linkKind = choiceBox(linkKinds(), false, area);
    fields_.reader = choiceBox(readerTypes(), false, area);
    fields_.address = new QLineEdit(area);
    fields_.direction = choiceBox(directions(), false, area);
    // The only editable choice box, so a marker outside the offered ones can be entered.
    fields_.marker = choiceBox(offeredMarkers(), true, area);
    fields_.key = new QLineEdit(area);
    fields_.key->setMaximumWidth(80);

    form->addRow(QStringLiteral("Cihaz No"), fields_.machineNo);
    form->addRow(QStringLiteral("Cihaz Adı"), fields_.name);
    form->addRow(QStringLiteral("Bağlantı Tipi"), fields_.linkKind);
    form->addRow(QStringLiteral("Okuyucu"), fields_.reader);
    form->addRow(QStringLiteral("İp Adresi"), fields_.address);
    form->addRow(QStringLiteral("İşlem Durumu"), fields_.direction);
    form->addRow(QStringLiteral("Cihaz Türü"), fields_.marker);
    form->addRow(QStringLiteral("Sıra"), fields_.key);

    auto* side = new QVBoxLayout;
    fields_.test = new QPushButton(kTestCaption, area);
    fields_.messages = new QPlainTextEdit(area);
    fields_.messages->setReadOnly(true);
    // Keeps the keyboard focus out of the result text, so moving through the fields does not stop
    // there.
    fields_.messages->setFocusPolicy(Qt::NoFocus);
    side->addWidget(fields_.test);
    side->addWidget(fields_.messages, 1);
    layout->addLayout(side);
    connect(fields_.test, &QPushButton::clicked, this, &TerminalSettingsScreen::testConnection);

    // "Cihaz Adı" first: a new row puts the focus there.
    bind(QStringLiteral("CIHAZADI"), fields_.name, QStringLiteral("Cihaz Adı"));
    bind(QStringLiteral("MAKINENO"), fields_.machineNo, QStringLiteral("Cihaz No"));
    bind(QStringLiteral("BAGTIP"), fields_.linkKind, QStringLiteral("Bağlantı Tipi"));
    bind(QStringLiteral("PORTNO"), fields_.reader, QStringLiteral("Okuyucu"));
    bind(QStringLiteral("IPADRES"), fields_.address, QStringLiteral("İp Adresi"));
    bind(QStringLiteral("DURUMU"), fields_.direction, QStringLiteral("İşlem Durumu"));
    bind(kMarkerColumn, fields_.marker, QStringLiteral("Cihaz Türü"));
    showKey(fields_.key);

    // Removing the administrators of a terminal belongs to the terminal
    // maintenance commands; shown, not yet available.
    QAction* close = action(ui::RecordCommand::Close);
    fields_.removeAdmin = new QAction(kRemoveAdminCaption, this);
    fields_.removeAdmin->setEnabled(false);
    // Both insertions go directly before Close, so the order on the tool bar becomes this action,
    // the separator, then Close.
    toolBar()->insertAction(close, fields_.removeAdmin);
    toolBar()->insertSeparator(close);
}

void TerminalSettingsScreen::buildList() {
    fields_.list = new ui::QueryGrid;
    fields_.list->setColumns({
        listColumn(QStringLiteral("SIRA"), QStringLiteral("Sıra"), ui::CellFormat::Integer),
        listColumn(QStringLiteral("MAKINENO"), QStringLiteral("Cihaz No"), ui::CellFormat::Integer),
        listColumn(QStringLiteral("CIHAZADI"), QStringLiteral("Cihaz Adı")),
        listColumn(QStringLiteral("PORTNO"), QStringLiteral("Okuyucu")),
        listColumn(QStringLiteral("BAGTIP"), QStringLiteral("Bağlantı Tipi")),
        listColumn(QStringLiteral("IPADRES"), QStringLiteral("İp Adres")),
    });
    // The select returns the same six columns that the grid columns name by field; a column added
    // to one has to be added to the other. Sorting by SIRA keeps the list in key order.
    fields_.list->setQuery(records().database(),
                           QStringLiteral("SELECT SIRA, MAKINENO, CIHAZADI, PORTNO, BAGTIP, IPADRES "
                                          "FROM BAGLANTI ORDER BY SIRA"));
    linkList(fields_.list);
}

// Saves the shown row as "Kaydet" does, without its message. False when there
// is no row or the save was refused (already told).
bool TerminalSettingsScreen::saveForTest() {
    try {
        // Runs before the row check and the save, so a refusal here ends the test with nothing
        // written.
        if (!collect()) return false;
        ui::RecordSet& rows = records();
        if (rows.state() == ui::RecordState::Browse && !rows.currentKey()) return false;
        // Sets IPPORT before save(), so the row that testConnection reads back carries the port of
        // the marker now on the screen.
        portFromMarker(rows);
        const ui::SaveResult result = rows.save();
        if (!result) {
            dialogs().warning(result.message);
            return false;
        }
        // The list is read again first, because a row that was new until this save is not in it
        // yet and could not be selected. display() then shows the record as it stands after the
        // save.
        fields_.list->refresh();
        if (const std::optional<int> key = rows.currentKey()) fields_.list->selectKey(*key);
        display();
        return true;
    } catch (const DbError& error) {
        dialogs().error(error.message());
    }
    return false;
}

void TerminalSettingsScreen::testConnection() {
    // An open test connection turns the click into a disconnect: nothing is saved or tested, and
    // the message text stays as it was. The next click finds no connection and starts a new test.
    if (tester_->connected()) {
        tester_->disconnect();
        fields_.test->setText(kTestDisconnectedCaption);
        return;
    }
    if (!saveForTest()) return;
    // Cleared before the table is read, so an earlier result does not remain on screen if that
    // read fails.
    fields_.messages->clear();
    TerminalEntry entry;
    try {
        // The entry comes from the stored table and not from the input fields, so the test uses
        // the values that were really saved. The row is matched by its slot against the current
        // key.
        const std::optional<int> key = records().currentKey();
        for (const TerminalEntry& row : readTerminalEntries(records().database())) {
            if (key && row.slot == *key) entry = row;
        }
    } catch (const DbError& error) {
        dialogs().error(error.message());
        return;
    }
    if (tester_->test(entry)) {
        fields_.messages->setPlainText(kTestConnectedText);
        fields_.test->setText(kTestConnectedCaption);
    } else {
        // Only the text reports the failure. The button keeps its caption, and since the tester is
        // not left connected by a success, a further click can try again.
        fields_.messages->setPlainText(kTestFailedText);
    }
}

QDialog* createTerminalSettingsScreen(QSqlDatabase db, terminal::TerminalNetwork& network, Dialogs& dialogs,
                                      QWidget* parent) {
    return new TerminalSettingsScreen(std::move(db), network, dialogs, parent);
}

}  // namespace veltran::access
