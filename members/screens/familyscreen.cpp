/*
 * Shows and edits the family records of one member and prints two forms about them. The trimmed
 * member key goes into the record configuration, the list query and the report jobs, so all of
 * them concern the same member. Bound controls exchange their values with the current record; the
 * picture passes through a hidden text box, and a callback redraws it when the current record
 * changes. Both print commands end in print(), which runs the job and passes the result to a
 * viewer. The createFamilyScreen() functions refuse a blank member key before a screen is
 * constructed.
 */
#include "members/screens/familyscreen.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"
#include "members/family.h"
#include "reports/error.h"
#include "ui/datefield.h"
#include "ui/grid.h"

namespace veltran::members {

namespace {

const QString kPicture = QStringLiteral("RESIM");

// With newWhenEmpty set, a member who has no family records yet starts on a new one; otherwise the
// first record is shown.
ui::RecordScreenOptions familyOptions() {
    ui::RecordScreenOptions options;
    options.title = QStringLiteral("Aile Bilgileri");
    options.saveMessage = std::nullopt;
    options.openAt = ui::OpenAt::First;
    options.newWhenEmpty = true;
    return options;
}

QLineEdit* lineEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

}  // namespace

// The key is trimmed twice because the base class is initialized before owner_ exists. The
// callback is set after buildFields(), since showStoredPicture() writes to the label created
// there.
FamilyScreen::FamilyScreen(const reports::ReportScreenParts& parts, const QString& ownerMemberKey, QWidget* parent)
    : ui::RecordScreen(parts.db, familyRecordConfig(ownerMemberKey.trimmed()), parts.dialogs, familyOptions(), parent),
      parts_(parts),
      owner_(ownerMemberKey.trimmed()) {
    buildFields();
    buildReportsMenu();
    buildList();
    setCurrentChanged([this](ui::RecordSet&) { showStoredPicture(); });
    resize(900, 620);
}

// Child widgets are deleted only in QWidget's destructor, after fields_, owner_ and parts_ are
// gone. Signals have to be cut off before that, because the handlers use these members.
FamilyScreen::~FamilyScreen() { ui::detachChildSignals(*this); }

void FamilyScreen::buildFields() {
    QWidget* area = fieldsArea();
    auto* layout = new QHBoxLayout(area);
    auto* form = new QFormLayout;

    fields_.key = lineEdit(QStringLiteral("sira"), area);
    fields_.key->setMaximumWidth(70);
    fields_.firstName = lineEdit(QStringLiteral("adi"), area);
    fields_.lastName = lineEdit(QStringLiteral("soyadi"), area);
    fields_.identity = lineEdit(QStringLiteral("tcKimlik"), area);
    fields_.relationship = new QComboBox(area);
    // Editable, so a relationship outside the offered list can be typed. The index -1 set below
    // clears the first entry, which addItems() would otherwise leave selected.
    fields_.relationship->setEditable(true);
    fields_.relationship->addItems(relationships());
    fields_.relationship->setCurrentIndex(-1);
    fields_.plate = lineEdit(QStringLiteral("plaka"), area);
    fields_.birthDate = new ui::DateField(&dialogs(), area);
    fields_.birthPlace = lineEdit(QStringLiteral("dogumYeri"), area);
    fields_.mobile = lineEdit(QStringLiteral("cepTel"), area);
    fields_.workPhone = lineEdit(QStringLiteral("isTel"), area);
    fields_.email = lineEdit(QStringLiteral("email"), area);
    fields_.note = lineEdit(QStringLiteral("aciklama"), area);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fields_.firstName, 1);
    nameRow->addWidget(fields_.key);
    form->addRow(QStringLiteral("Adı"), nameRow);
    form->addRow(QStringLiteral("Soyadı"), fields_.lastName);
    form->addRow(QStringLiteral("TC Kimlik No"), fields_.identity);
    form->addRow(QStringLiteral("Yakınlık"), fields_.relationship);
    form->addRow(QStringLiteral("Araç Plakası"), fields_.plate);
    form->addRow(QStringLiteral("Doğum Tarihi"), fields_.birthDate);
    form->addRow(QStringLiteral("Doğum Yeri"), fields_.birthPlace);
    form->addRow(QStringLiteral("Cep Telefon"), fields_.mobile);
    form->addRow(QStringLiteral("İş Telefon"), fields_.workPhone);
    form->addRow(QStringLiteral("E-Mail"), fields_.email);
    form->addRow(QStringLiteral("Açıklama"), fields_.note);
    layout->addLayout(form, 1);
    layout->addWidget(buildPicturePanel(), 0, Qt::AlignTop);

    showKey(fields_.key);
    bind(QStringLiteral("ADI"), fields_.firstName, QStringLiteral("Adı"));
    bind(QStringLiteral("SOYADI"), fields_.lastName, QStringLiteral("Soyadı"));
    bind(QStringLiteral("TCKIMLIK"), fields_.identity, QStringLiteral("TC Kimlik No"));
    bind(QStringLiteral("AILEDURUM"), fields_.relationship, QStringLiteral("Yakınlık"));
    bind(QStringLiteral("PLAKA"), fields_.plate, QStringLiteral("Araç Plakası"));
    bind(QStringLiteral("DOGTAR"), fields_.birthDate, QStringLiteral("Doğum Tarihi"));
    bind(QStringLiteral("DOGYER"), fields_.birthPlace, QStringLiteral("Doğum Yeri"));
    bind(QStringLiteral("CEPTEL"), fields_.mobile, QStringLiteral("Cep Telefon"));
    bind(QStringLiteral("ISTEL"), fields_.workPhone, QStringLiteral("İş Telefon"));
    bind(QStringLiteral("EMAIL"), fields_.email, QStringLiteral("E-Mail"));
    bind(QStringLiteral("ACIKLAMA"), fields_.note, QStringLiteral("Açıklama"));
    // The stored form of the picture travels through a box that is never shown.
    pictureText_ = new QPlainTextEdit(area);
    // The box belongs to no layout, so without hide() it would appear in the corner of the area,
    // on top of the other controls.
    pictureText_->hide();
    bind(kPicture, pictureText_, QStringLiteral("Resim"));
}

QWidget* FamilyScreen::buildPicturePanel() {
    auto* panel = new QGroupBox(fieldsArea());
    auto* layout = new QVBoxLayout(panel);
    fields_.picture = new QLabel(panel);
    fields_.picture->setObjectName(QStringLiteral("resim"));
    // This fixed size is also the frame into which showStoredPicture() scales, so a large picture
    // cannot stretch the form.
    fields_.picture->setFixedSize(150, 180);
    fields_.picture->setFrameShape(QFrame::StyledPanel);
    fields_.picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(fields_.picture);
    auto* buttons = new QHBoxLayout;
    fields_.addPicture = new QPushButton(QStringLiteral("Logo Ekle"), panel);
    fields_.removePicture = new QPushButton(QStringLiteral("Logo Sil"), panel);
    for (QPushButton* button : {fields_.addPicture, fields_.removePicture}) {
        // Push buttons in a QDialog are auto-default, so Enter in a line edit could press one of
        // them and open the file dialog or remove the picture.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(fields_.addPicture, &QPushButton::clicked, this, [this] { addPicture(); });
    connect(fields_.removePicture, &QPushButton::clicked, this, [this] { removePicture(); });
    layout->addLayout(buttons);
    return panel;
}

void FamilyScreen::buildReportsMenu() {
    fields_.reports = new QToolButton(toolBar());
    fields_.reports->setText(QStringLiteral("Raporlar"));
    // The button has no action of its own, so a click opens the menu at once.
    fields_.reports->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(fields_.reports);
    fields_.infoForm = menu->addAction(QStringLiteral("Aile Bilgi Formu"));
    fields_.detailForm = menu->addAction(QStringLiteral("Aile Detay Formu"));
    fields_.reports->setMenu(menu);
    connect(fields_.infoForm, &QAction::triggered, this, [this] { printInfoForm(); });
    connect(fields_.detailForm, &QAction::triggered, this, [this] { printDetailForm(); });
    QAction* close = action(ui::RecordCommand::Close);
    // insertWidget() wraps the button in a new action without text, so the caption is copied to
    // it. The separator goes in next, also before Close, which puts it between the two.
    toolBar()->insertWidget(close, fields_.reports)->setText(fields_.reports->text());
    toolBar()->insertSeparator(close);
}

void FamilyScreen::buildList() {
    fields_.list = new ui::QueryGrid;
    QList<ui::GridColumn> columns;
    // The order of these rows is the order of the grid's columns. Each one gives the field name,
    // the caption and the cell format, and a new column has to be a field that
    // familyListStatement() returns.
    const std::tuple<const char*, QString, ui::CellFormat> shown[] = {
        {"SIRA", QStringLiteral("Sıra"), ui::CellFormat::Integer},
        {"ORTAKNO", QStringLiteral("Üye No"), ui::CellFormat::Text},
        {"ADI", QStringLiteral("Adı"), ui::CellFormat::Text},
        {"SOYADI", QStringLiteral("Soyadı"), ui::CellFormat::Text},
        {"TCKIMLIK", QStringLiteral("TC Kimlik No"), ui::CellFormat::Text},
        {"AILEDURUM", QStringLiteral("Yakınlık"), ui::CellFormat::Text},
        {"PLAKA", QStringLiteral("Plaka"), ui::CellFormat::Text},
        {"DOGTAR", QStringLiteral("Doğum Tarihi"), ui::CellFormat::Date},
        {"DOGYER", QStringLiteral("Doğum Yeri"), ui::CellFormat::Text},
        {"CEPTEL", QStringLiteral("Cep Telefonu"), ui::CellFormat::Text},
        {"ISTEL", QStringLiteral("İş Telefonu"), ui::CellFormat::Text},
    };
    for (const auto& [field, caption, format] : shown) {
        ui::GridColumn column;
        column.field = QString::fromLatin1(field);
        column.caption = caption;
        column.format = format;
        // SIRA remains a column of the grid but is kept out of the operator's view.
        column.hidden = column.field == QLatin1String("SIRA");
        columns << column;
    }
    fields_.list->setColumns(columns);
    // The member key is passed separately from the statement text, which limits the list to the
    // same owner as the record set.
    fields_.list->setQuery(records().database(), familyListStatement(), {owner_});
    linkList(fields_.list);
}

// Draws from the current record, not from the hidden text box, so a newly chosen picture shows
// only after collect() has moved it there. A missing or undecodable picture clears the label;
// otherwise the previous record's picture would stay visible.
void FamilyScreen::showStoredPicture() {
    const QByteArray bytes = storedPicture(records().value(kPicture));
    QPixmap pixmap;
    if (bytes.isEmpty() || !pixmap.loadFromData(bytes)) {
        fields_.picture->clear();
        return;
    }
    // The picture is fitted inside the label without distortion. At 150 by 180, a 600 by 400
    // picture is scaled by the smaller of 0.25 and 0.45 and becomes 150 by 100; a 75 by 60 one is
    // enlarged to 150 by 120.
    fields_.picture->setPixmap(pixmap.scaled(fields_.picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Returns true only when the record has taken the picture. Cancelling the file dialog returns
// false without a message, while an unreadable file or a refused picture gives a warning and
// leaves the hidden box unchanged.
bool FamilyScreen::addPicture() {
    const QString path = dialogs().openFile(QStringLiteral("Resim Seç"), kFamilyPictureFilter);
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().warning(QStringLiteral("\"%1\" dosyası açılamadı.").arg(path));
        return false;
    }
    const PictureResult picture = pictureForStorage(path, file.readAll());
    // An empty stored form means refusal, and picture.message then holds the text for the
    // operator.
    if (picture.stored.isEmpty()) {
        dialogs().warning(picture.message);
        return false;
    }
    pictureText_->setPlainText(picture.stored);
    // Must come before showStoredPicture(), which reads the record. If it fails, the label keeps
    // the picture it had.
    if (!collect()) return false;
    showStoredPicture();
    return true;
}

// The label is cleared only if collect() succeeds, so the screen does not show an empty frame
// while the record still holds the picture.
void FamilyScreen::removePicture() {
    pictureText_->clear();
    if (collect()) fields_.picture->clear();
}

// Builds a new context for each print, so the company key and the time are those of the moment of
// printing. A report without content gives a message instead of an empty window. Report errors
// appear as warnings and database errors as errors; neither of them leaves this method.
void FamilyScreen::print(const reports::ReportJob& job) {
    try {
        reports::ReportContext context;
        context.db = parts_.db;
        context.store = &parts_.store;
        context.companyKey = parts_.state.companyKey;
        context.printedAt = parts_.clock.now();
        const reports::RenderedReport report = reports::runReport(job, context);
        if (report.isEmpty()) {
            dialogs().information(QStringLiteral("Basılacak aile bilgisi bulunamadı."));
        } else if (parts_.viewer) {
            // A viewer supplied in parts_ takes the place of the program's preview window.
            parts_.viewer(report, this);
        } else {
            reports::showPreview(report, dialogs(), this);
        }
    } catch (const reports::ReportError& error) {
        dialogs().warning(error.message());
    } catch (const DbError& error) {
        dialogs().error(error.message());
    }
}

void FamilyScreen::printInfoForm() {
    // The job is built from the database before print() is entered, so the handlers inside print()
    // cannot catch an error raised while building it. This call needs its own.
    try {
        print(familyInfoFormJob(parts_.db, owner_));
    } catch (const DbError& error) {
        dialogs().error(error.message());
    }
}

// This job is built from the member key alone, without a database handle, and the handlers in
// print() cover running it.
void FamilyScreen::printDetailForm() { print(familyDetailFormJob(owner_)); }

// A key of blanks only counts as missing, because it is trimmed before the test. The warning goes
// through parts.dialogs since there is no screen yet, and callers must be ready for a null result.
QDialog* createFamilyScreen(const reports::ReportScreenParts& parts, const QString& ownerMemberKey, QWidget* parent) {
    if (ownerMemberKey.trimmed().isEmpty()) {
        parts.dialogs.warning(QStringLiteral("Aile bilgileri için önce bir üye seçiniz."));
        return nullptr;
    }
    auto* screen = new FamilyScreen(parts, ownerMemberKey, parent);
    if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
        const QRect area = desktop->availableGeometry();
        // The cast selects QWidget's move(), which a member of the same name in a derived class
        // would hide. On a free area of 1920 by 1040 at the origin, the centre is (959, 519), and
        // a 900 by 620 window is placed at (509, 209).
        static_cast<QWidget*>(screen)->move(area.center() - QPoint(screen->width() / 2, screen->height() / 2));
    }
    return screen;
}

// The member key is read from the run state at the time of the call; a later change there does not
// affect a screen already open, which keeps its own copy.
QDialog* createFamilyScreen(const reports::ReportScreenParts& parts, QWidget* parent) {
    return createFamilyScreen(parts, parts.state.ownerMemberKey, parent);
}

}  // namespace veltran::members
