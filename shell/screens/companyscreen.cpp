/*
 * Shows and edits the club rows, building on RecordScreen for loading, moving and saving. The
 * constructor creates the boxes, binds them to columns and then hooks into the base class at three
 * points: after a new row, before a save and when another row becomes current. Some columns are
 * bound to two boxes, and a SharedColumn for each of them keeps the pair equal and settles which
 * value is saved. A new club takes a detour: the base class starts an unsaved row, which is
 * dropped for the one CompanyService inserts.
 */
#include "shell/screens/companyscreen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "data/dialogs.h"
#include "ui/datefield.h"

namespace veltran::shell {

namespace {

// The texts a check box in a SharedColumn stands for; any other text shows as unchecked.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

ui::RecordScreenOptions companyOptions() {
    ui::RecordScreenOptions options;
    options.title = command(kCompanyScreenCommand).screenCaption;
    // The common captions, "Bilgileri Kayıt Edildi" on save, the first club on opening,
    // and a new row (key 1) on an empty table.
    return options;
}

ui::RecordSetConfig companyConfig() {
    ui::RecordSetConfig config;
    config.table = QStringLiteral("KOOPERATIF");
    config.keyColumn = QStringLiteral("BLGLKODU");
    // A club typed into an empty table starts with the interest settings every new club gets.
    config.defaults = {{QStringLiteral("FAIZTIPI"), QStringLiteral("Aylık")},
                       {QStringLiteral("FAIZORANI"), 5.0},
                       {QStringLiteral("OPSIYONGUN"), 0}};
    return config;
}

QLineEdit* lineEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

}  // namespace

// Two boxes bound to one column. What the operator changed last in either box
// is what the row holds; the other box is brought in step at once, so the
// screen never shows two values for one column. Only the operator's own
// changes count (textEdited, activated, clicked), not the screen showing a row.
class SharedColumn : public QObject {
public:
    // The parent owns the object, and the connections made in add() end with it.
    SharedColumn(QString column, QObject* parent) : QObject(parent), column_(std::move(column)) {}

    void add(QLineEdit* edit) {
        // setText() does not emit textEdited, so bringing this box in step cannot call changed()
        // again.
        boxes_.push_back({edit, [edit](const QString& value) { edit->setText(value); }});
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) { changed(edit, text); });
    }
    void add(QComboBox* combo) {
        // A text that is not in the list gives index -1 and leaves the combo without a selection,
        // as "True" does in the Online / Ofline box. setCurrentIndex() does not emit activated, so
        // there is no loop.
        boxes_.push_back({combo, [combo](const QString& value) { combo->setCurrentIndex(combo->findText(value)); }});
        connect(combo, &QComboBox::activated, this, [this, combo](int) { changed(combo, combo->currentText()); });
    }
    // A check box stands for "True" (checked) and "False".
    void add(QCheckBox* box) {
        // setChecked() does not emit clicked, so this too stays silent. "Online" or an empty text
        // clears the check mark.
        boxes_.push_back({box, [box](const QString& value) { box->setChecked(value == kTrue); }});
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) { changed(box, checked ? kTrue : kFalse); });
    }

    // Another row became current: the boxes show what it holds.
    void reset() { last_.reset(); }
    // Before a save: the last change is the column's value, whichever box the
    // record screen read last.
    void apply(ui::RecordSet& records) const {
        // With no change since the row was shown nothing is written here, and the value the record
        // screen has for the column stands.
        if (last_) records.setValue(column_, *last_);
    }

private:
    struct Box {
        // Compared with the source of a change, so the box being typed in is not set again, which
        // would move its cursor.
        QWidget* widget;
        std::function<void(const QString&)> show;
    };

    void changed(QWidget* source, const QString& value) {
        // Runs at each keystroke. Typing "12" into the phone box stores "1", then "12", and the
        // backup folder box follows both times.
        last_ = value;
        for (const Box& box : boxes_) {
            if (box.widget != source) box.show(value);
        }
    }

    QString column_;
    // The widgets here are not owned; the captured pointers rely on the boxes living as long as
    // the screen.
    std::vector<Box> boxes_;
    // No value means no change by the operator; an empty string is a real change, a box that was
    // cleared.
    std::optional<QString> last_;
};

CompanyScreen::CompanyScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                             QWidget* parent)
    : ui::RecordScreen(database.main(), companyConfig(), dialogs, companyOptions(), parent),
      companies_(database, settings, state) {
    // Has to come before bindFields(), which hands the created widgets to the base class.
    buildFields();
    bindFields();
    resize(1060, 460);

    // "Yeni Kayıt" adds the club through CompanyService instead of an unsaved row.
    QAction* newAction = action(ui::RecordCommand::New);
    // Removes the base class's own connection from this action to the screen. If it stayed, one
    // click would run the New command twice, once directly and once through newCompany().
    newAction->disconnect(this);
    connect(newAction, &QAction::triggered, this, [this] { newCompany(); });

    // The creating_ test keeps other new rows, such as the one started on an empty table, as
    // unsaved rows to type into.
    setAfterNew([this](ui::RecordSet& records) {
        if (creating_) addCreatedCompany(records);
    });
    setBeforeSave([this](ui::RecordSet& records) -> std::optional<QString> {
        // Both boxes of a pair are bound, so without this step the order of the bindings would
        // decide which one is saved.
        for (const SharedColumn* column : shared_) column->apply(records);
        return std::nullopt;
    });
    setCurrentChanged([this](ui::RecordSet&) {
        // Forgets the changes of the row just left; otherwise the next save would write them into
        // the club now shown.
        for (SharedColumn* column : shared_) column->reset();
    });
}

// The members of this class are gone before the QWidget destructor deletes the child widgets. A
// signal from a child at that point would run a lambda that reaches into destroyed members.
CompanyScreen::~CompanyScreen() { ui::detachChildSignals(*this); }

void CompanyScreen::buildFields() {
    auto* layout = new QHBoxLayout(fieldsArea());
    fields_.tabs = new QTabWidget(fieldsArea());
    // The pages are made without a parent; addTab() takes ownership of them.
    fields_.tabs->addTab(buildGeneralTab(), QStringLiteral("Kurum / Firma Genel Tanımı"));
    fields_.tabs->addTab(buildManagerTab(), QStringLiteral("Yönetici Bilgileri Tanımı"));
    fields_.tabs->addTab(buildOtherTab(), QStringLiteral("Diğer Tanımlar"));
    fields_.tabs->addTab(buildMailTab(), QStringLiteral("E-Mail Tanımları"));
    fields_.tabs->addTab(buildWebTab(), QStringLiteral("Web Adresi"));
    fields_.tabs->setCurrentIndex(0);
    // As wide as the tab bar wants to be, so that all captions fit without scroll arrows.
    fields_.tabs->setMinimumWidth(fields_.tabs->tabBar()->sizeHint().width());
    layout->addWidget(fields_.tabs, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(buildLogoPanel());
    side->addWidget(buildSwitchPanel());
    side->addStretch(1);
    layout->addLayout(side);
}

// The group and its boxes belong to the page. Nothing is tied to a column yet; bindFields() does
// that for the boxes of all tabs and panels.
QWidget* CompanyScreen::buildGeneralTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("İşletme Bilgileri"), page);
    auto* form = new QFormLayout(group);
    fields_.key = lineEdit(QStringLiteral("sira"), group);
    fields_.name = lineEdit(QStringLiteral("unvani"), group);
    fields_.taxOffice = lineEdit(QStringLiteral("vergiDairesi"), group);
    fields_.taxNumber = lineEdit(QStringLiteral("vergiNo"), group);
    fields_.phone = lineEdit(QStringLiteral("telefon"), group);
    fields_.address = lineEdit(QStringLiteral("adres"), group);
    fields_.active = new QCheckBox(QStringLiteral("Aktif"), group);
    fields_.onlineChoice = new QComboBox(group);
    // The empty entry lets the operator take the choice back, and gives an empty column value
    // something to select.
    fields_.onlineChoice->addItems({QStringLiteral("Online"), QStringLiteral("Ofline"), QString()});
    form->addRow(QStringLiteral("Sıra"), fields_.key);
    form->addRow(QStringLiteral("İşletmenin Adı"), fields_.name);
    form->addRow(QStringLiteral("Vergi Dairesi"), fields_.taxOffice);
    form->addRow(QStringLiteral("Vergi No"), fields_.taxNumber);
    form->addRow(QStringLiteral("Telefon"), fields_.phone);
    form->addRow(QStringLiteral("Adres"), fields_.address);
    form->addRow(QString(), fields_.active);
    form->addRow(QString(), fields_.onlineChoice);
    pageLayout->addWidget(group);
    pageLayout->addStretch(1);
    return page;
}

QWidget* CompanyScreen::buildManagerTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    fields_.managerName = lineEdit(QStringLiteral("yoneticiAdi"), page);
    fields_.managerId = lineEdit(QStringLiteral("yoneticiTc"), page);
    fields_.birthPlace = lineEdit(QStringLiteral("dogumYeri"), page);
    // The date box gets the screen's dialogs object as well as its parent page.
    fields_.birthDate = new ui::DateField(&dialogs(), page);
    form->addRow(QStringLiteral("Yönetici Adı Soyadı"), fields_.managerName);
    form->addRow(QStringLiteral("Yönetici TC Kimlik"), fields_.managerId);
    form->addRow(QStringLiteral("Doğum Yeri"), fields_.birthPlace);
    form->addRow(QStringLiteral("Doğum Tarihi"), fields_.birthDate);
    return page;
}

QWidget* CompanyScreen::buildOtherTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    fields_.databaseFile = lineEdit(QStringLiteral("database"), page);
    fields_.backupFolder = lineEdit(QStringLiteral("yedekAlmaYolu"), page);
    form->addRow(QStringLiteral("Database"), fields_.databaseFile);
    form->addRow(QStringLiteral("Yedek Alma Yolu"), fields_.backupFolder);
    return page;
}

QWidget* CompanyScreen::buildMailTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    fields_.mailUser = lineEdit(QStringLiteral("mailKullanici"), page);
    fields_.mailPassword = lineEdit(QStringLiteral("mailParola"), page);
    // Changes only what is displayed; text() still returns the typed characters.
    fields_.mailPassword->setEchoMode(QLineEdit::Password);
    fields_.mailAddress = lineEdit(QStringLiteral("gonderilecekAdres1"), page);
    // Puts a hint to the right of a box. The returned layout has no parent until addRow() adopts
    // it into the form.
    auto withHint = [page](QLineEdit* edit, const QString& hint) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(new QLabel(hint, page));
        return row;
    };
    form->addRow(QStringLiteral("Kullanıcı"), withHint(fields_.mailUser, QStringLiteral("Örnek: kulup@ornek.com")));
    form->addRow(QStringLiteral("Parola"), withHint(fields_.mailPassword, QStringLiteral("E-posta hesabının parolası")));
    form->addRow(QStringLiteral("Gönderilecek Adres 1"), fields_.mailAddress);
    return page;
}

QWidget* CompanyScreen::buildWebTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    fields_.webAddress = lineEdit(QStringLiteral("webAdresi"), page);
    fields_.webTransfer = new QCheckBox(QStringLiteral("Web e Veriler Aktarılsın"), page);
    form->addRow(QStringLiteral("Web Adresi"), fields_.webAddress);
    form->addRow(QString(), fields_.webTransfer);
    return page;
}

QWidget* CompanyScreen::buildLogoPanel() {
    auto* panel = new QGroupBox(fieldsArea());
    auto* layout = new QVBoxLayout(panel);
    fields_.logo = new QLabel(panel);
    fields_.logo->setObjectName(QStringLiteral("logo"));
    // A fixed size keeps the side panel steady whatever the size of the logo.
    fields_.logo->setFixedSize(200, 150);
    fields_.logo->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(fields_.logo, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    fields_.addLogo = new QPushButton(QStringLiteral("Logo Ekle"), panel);
    fields_.removeLogo = new QPushButton(QStringLiteral("Logo Sil"), panel);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a text box
    // could press one of these and open the file dialog or clear the logo.
    fields_.addLogo->setAutoDefault(false);
    fields_.removeLogo->setAutoDefault(false);
    buttons->addWidget(fields_.addLogo);
    buttons->addWidget(fields_.removeLogo);
    layout->addLayout(buttons);
    connect(fields_.addLogo, &QPushButton::clicked, this, [this] { addLogo(); });
    connect(fields_.removeLogo, &QPushButton::clicked, this, [this] { removeLogo(); });
    return panel;
}

// Creates the switches only. Their columns are set in bindFields(), where the last one shares its
// column with the Online / Ofline box.
QWidget* CompanyScreen::buildSwitchPanel() {
    auto* panel = new QGroupBox(fieldsArea());
    auto* layout = new QVBoxLayout(panel);
    fields_.creditOncePerDay = new QCheckBox(QStringLiteral("Bir Günde Kontör 1 Defa Düş"), panel);
    fields_.oneEntryPerDay = new QCheckBox(QStringLiteral("Bir üye günde yanlızca 1 defa girebilsin"), panel);
    fields_.noGateTrigger = new QCheckBox(QStringLiteral("Cihazı Tetiklemeyi Devre Dışı Bırak"), panel);
    fields_.refuseDebtors = new QCheckBox(QStringLiteral("Borcu Olana Turnikeyi Açma"), panel);
    layout->addWidget(fields_.creditOncePerDay);
    layout->addWidget(fields_.oneEntryPerDay);
    layout->addWidget(fields_.noGateTrigger);
    layout->addWidget(fields_.refuseDebtors);
    return panel;
}

void CompanyScreen::bindFields() {
    // The key box is handed over for display and is not bound as an editable column.
    showKey(fields_.key);
    // The first binding takes the focus on a new club.
    bind(QStringLiteral("UNVANI"), fields_.name, QStringLiteral("İşletmenin Adı"));
    // VERGIDAIRE is a date column; the typed tax office name is kept in a text column.
    bind(QString::fromLatin1(kTaxOfficeColumn), fields_.taxOffice, QStringLiteral("Vergi Dairesi"));
    // From here on the column name often says little about the content, so go by the caption in
    // the third argument when looking for a value.
    bind(QStringLiteral("VERGINO"), fields_.taxNumber, QStringLiteral("Vergi No"));
    bind(QStringLiteral("TEL"), fields_.phone, QStringLiteral("Telefon"));
    bind(QStringLiteral("ADRESI"), fields_.address, QStringLiteral("Adres"));
    bind(QStringLiteral("AKTIF"), fields_.active, QStringLiteral("Aktif"));
    // The first of two bindings of TEL1; the debtor switch is the other.
    bind(QStringLiteral("TEL1"), fields_.onlineChoice, QStringLiteral("Online / Ofline"));
    bind(QStringLiteral("ADI_SOYADI"), fields_.managerName, QStringLiteral("Yönetici Adı Soyadı"));
    bind(QStringLiteral("TCKIMLIK"), fields_.managerId, QStringLiteral("Yönetici TC Kimlik"));
    bind(QStringLiteral("DOGYER"), fields_.birthPlace, QStringLiteral("Doğum Yeri"));
    bind(QStringLiteral("DOGTAR"), fields_.birthDate, QStringLiteral("Doğum Tarihi"));
    bind(QStringLiteral("ODA"), fields_.databaseFile, QStringLiteral("Database"));
    // TEL again, after the phone number: typing a folder here replaces the phone text on the first
    // tab at once.
    bind(QStringLiteral("TEL"), fields_.backupFolder, QStringLiteral("Yedek Alma Yolu"));
    bind(QStringLiteral("EMAIL"), fields_.mailUser, QStringLiteral("Kullanıcı"));
    bind(QStringLiteral("FAX"), fields_.mailPassword, QStringLiteral("Parola"));
    // DOGYER again, after the birth place on the manager tab.
    bind(QStringLiteral("DOGYER"), fields_.mailAddress, QStringLiteral("Gönderilecek Adres 1"));
    bind(QStringLiteral("WEBADRES"), fields_.webAddress, QStringLiteral("Web Adresi"));
    bind(QStringLiteral("WEBEKLE"), fields_.webTransfer, QStringLiteral("Web e Veriler Aktarılsın"));
    bindPicture(QStringLiteral("LOGO"), fields_.logo, QStringLiteral("Logo"));
    bind(QStringLiteral("TEL3"), fields_.creditOncePerDay, QStringLiteral("Bir Günde Kontör 1 Defa Düş"));
    bind(QStringLiteral("TEL2"), fields_.oneEntryPerDay, QStringLiteral("Bir üye günde yanlızca 1 defa girebilsin"));
    bind(QStringLiteral("CEP"), fields_.noGateTrigger, QStringLiteral("Cihazı Tetiklemeyi Devre Dışı Bırak"));
    bind(QStringLiteral("TEL1"), fields_.refuseDebtors, QStringLiteral("Borcu Olana Turnikeyi Açma"));

    // Each column bound twice above needs a SharedColumn holding both of its boxes. A further
    // double binding has to be added here and to shared_, or its boxes drift apart.
    auto* phone = new SharedColumn(QStringLiteral("TEL"), this);
    phone->add(fields_.phone);
    phone->add(fields_.backupFolder);
    auto* birthPlace = new SharedColumn(QStringLiteral("DOGYER"), this);
    birthPlace->add(fields_.birthPlace);
    birthPlace->add(fields_.mailAddress);
    // Ticking the debtor switch stores "True" and leaves the combo without a selection; choosing
    // "Ofline" afterwards stores "Ofline" and unticks the switch.
    auto* debtCheck = new SharedColumn(QStringLiteral("TEL1"), this);
    debtCheck->add(fields_.onlineChoice);
    debtCheck->add(fields_.refuseDebtors);
    // The save and row-change hooks go through this list. It holds plain pointers, as the screen
    // is the parent and deletes the objects.
    shared_ = {phone, birthPlace, debtCheck};
}

bool CompanyScreen::newCompany() {
    // Tells the after-new hook that this run of the New command is to end in addCreatedCompany().
    // It is lowered again right after run(), so later new rows are left alone.
    creating_ = true;
    // Messages of an earlier run must not show up if this one stops before a club is made.
    pendingMessages_.clear();
    const bool done = run(ui::RecordCommand::New);
    creating_ = false;
    // Also after a failure later on: the club and its file were made all the same.
    const QStringList messages = std::exchange(pendingMessages_, {});
    for (const QString& message : messages) dialogs().information(message);
    return done;
}

// Runs inside "Yeni Kayıt", after what was typed on the previous row is saved
// and the screen has started an unsaved row: that row gives way to the club
// CompanyService inserts, which becomes current on the first tab.
void CompanyScreen::addCreatedCompany(ui::RecordSet& records) {
    // The unsaved row has to go first, so that it is neither saved beside the inserted club nor in
    // the way of the reload.
    records.cancel();
    const NewCompanyResult result = companies_.createCompany();
    // Only kept here, since the New command is still running; newCompany() shows them after run()
    // returns.
    pendingMessages_ = result.messages;
    // The service inserted the row outside this record set, so it must be read again before
    // moveTo() can find the new key.
    records.refresh();
    records.moveTo(result.key);
    fields_.tabs->setCurrentIndex(0);
}

bool CompanyScreen::addLogo() {
    // A JPEG becomes a bitmap of the same size, as every logo is stored.
    return loadPicture(QStringLiteral("LOGO"), kLogoFilter, QStringLiteral("Resim Seç"), "BMP");
}

// Empties the picture through the base class, the counterpart of loadPicture() on the same column.
void CompanyScreen::removeLogo() { clearPicture(QStringLiteral("LOGO")); }

// A given parent owns the screen and deletes it; with a null parent that falls to the caller.
QDialog* createCompanyScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                             QWidget* parent) {
    return new CompanyScreen(database, settings, state, dialogs, parent);
}

}  // namespace veltran::shell
