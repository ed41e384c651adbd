/*
 * Edits PERSONEL rows through the generic record screen: operatorConfig() and operatorOptions()
 * set up the base class, bindFields() ties widgets to columns, and a linked grid lists the
 * operators. The password takes its own path: its box is not bound, the stored value is remembered
 * in storedPassword_ when the current row changes, and the before-save hook writes a new one only
 * when something was typed. Pictures go through the base class, with kPicture as their column.
 */
#include "shell/screens/operatorscreen.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "data/dialogs.h"
#include "shell/operators.h"
#include "ui/grid.h"

namespace veltran::shell {

namespace {

const QString kPassword = QStringLiteral("PAROLA");
const QString kPicture = QStringLiteral("RESIM");

ui::RecordScreenOptions operatorOptions() {
    ui::RecordScreenOptions options;
    options.title = command(kOperatorScreenCommand).screenCaption;
    options.toolbarTitle = QStringLiteral("İşlem Çubuğu");
    options.captions.first = QStringLiteral("İlk Kayıt");
    options.captions.previous = QStringLiteral("Önceki kayıt");
    options.captions.next = QStringLiteral("Sonraki Kayıt");
    options.captions.last = QStringLiteral("Son Kayıt");
    options.captions.newRecord = QStringLiteral("Yeni");
    options.captions.save = QStringLiteral("Bilgileri Kaydet");
    options.captions.remove = QStringLiteral("Üye Kaydını Sil");
    options.captions.close = QStringLiteral("Kapat");
    options.saveMessage = ui::kInformationSavedMessage;
    options.openAt = ui::OpenAt::Last;  // an empty table starts a new row (SIRA 1)
    return options;
}

ui::RecordSetConfig operatorConfig() {
    ui::RecordSetConfig config;
    config.table = QStringLiteral("PERSONEL");
    config.keyColumn = QStringLiteral("SIRA");
    return config;
}

QLineEdit* lineEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

QComboBox* choice(const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    // addItems() on an empty box selects the first item; without the -1 a box not yet filled would
    // look as if "İlköğretim" or "TC" had been chosen.
    combo->setCurrentIndex(-1);
    return combo;
}

// Two boxes side by side in one form row.
QHBoxLayout* pair(QWidget* first, QWidget* second, QWidget* third = nullptr) {
    auto* row = new QHBoxLayout;
    // The first box gets stretch 0 and the others 1: after the key box, which is at most 60 wide,
    // the two name boxes share the rest of the row equally.
    row->addWidget(first);
    row->addWidget(second, 1);
    if (third) row->addWidget(third, 1);
    return row;
}

}  // namespace

OperatorScreen::OperatorScreen(Database& database, Dialogs& dialogs, QWidget* parent)
    : ui::RecordScreen(database.main(), operatorConfig(), dialogs, operatorOptions(), parent) {
    // The order matters: bindFields() passes on the widget pointers that buildFields() creates.
    buildFields();
    bindFields();
    buildList();
    resize(900, 650);

    setBeforeSave([this](ui::RecordSet& records) -> std::optional<QString> {
        const QString typed = fields_.password->text();
        // storedPassword() works out the value to store from the typed text and the earlier stored
        // value. An empty box writes nothing, so saving a change to other fields keeps the present
        // password.
        if (!typed.isEmpty()) records.setValue(kPassword, storedPassword(typed, storedPassword_));
        return std::nullopt;
    });
    setCurrentChanged([this](ui::RecordSet& records) {
        // Keeps storedPassword_ in step with the operator on the screen; a value left from the
        // previous row would otherwise be used when this operator's password is saved.
        storedPassword_ = records.value(kPassword);
        // The stored value is not put into the box, so text in it means a newly typed password.
        // clear() does not emit textEdited, so passwordTyped() is not called and merely moving to
        // another row does not put it into edit.
        fields_.password->clear();
    });
}

// The base class destructors delete the child widgets after fields_ and storedPassword_ are gone.
// A signal sent by a child at that time could still reach the lambdas that use these members.
OperatorScreen::~OperatorScreen() { ui::detachChildSignals(*this); }

void OperatorScreen::buildFields() {
    QWidget* area = fieldsArea();
    auto* layout = new QHBoxLayout(area);
    auto* form = new QFormLayout;

    fields_.key = lineEdit(QStringLiteral("sira"), area);
    fields_.key->setMaximumWidth(60);
    fields_.firstName = lineEdit(QStringLiteral("ad"), area);
    fields_.lastName = lineEdit(QStringLiteral("soyad"), area);
    fields_.identity = lineEdit(QStringLiteral("tcKimlik"), area);
    fields_.fatherName = lineEdit(QStringLiteral("babaAdi"), area);
    fields_.address = lineEdit(QStringLiteral("adres"), area);
    fields_.phone = lineEdit(QStringLiteral("tel"), area);
    fields_.fax = lineEdit(QStringLiteral("fax"), area);
    fields_.email = lineEdit(QStringLiteral("email"), area);
    fields_.login = lineEdit(QStringLiteral("kullaniciAdi"), area);
    fields_.password = lineEdit(QStringLiteral("parola"), area);
    fields_.password->setEchoMode(QLineEdit::Password);
    fields_.bankName = lineEdit(QStringLiteral("bankaAdi"), area);
    fields_.accountNumber = lineEdit(QStringLiteral("hesapNo"), area);
    fields_.education = choice({QStringLiteral("İlköğretim"), QStringLiteral("Ortaöğretim"), QStringLiteral("Lise"),
                                QStringLiteral("Ön Lisans"), QStringLiteral("Lisans"), QStringLiteral("Yüksek Lisans"),
                                QStringLiteral("Master")},
                               area);
    fields_.nationality = choice({QStringLiteral("TC"), QStringLiteral("Diğer")}, area);
    fields_.employment = choice({QStringLiteral("Çalışıyor"), QStringLiteral("Çalışmıyor")}, area);

    form->addRow(QStringLiteral("Adı Soyadı"), pair(fields_.key, fields_.firstName, fields_.lastName));
    form->addRow(QStringLiteral("T.C. Kimlik No"), fields_.identity);
    form->addRow(QStringLiteral("Baba Adı"), fields_.fatherName);
    form->addRow(QStringLiteral("Adres"), fields_.address);
    form->addRow(QStringLiteral("Tel - Fax"), pair(fields_.phone, fields_.fax));
    form->addRow(QStringLiteral("E-Mail"), fields_.email);
    form->addRow(QStringLiteral("Kullanıcı Adı"), fields_.login);
    form->addRow(QStringLiteral("Parola"), fields_.password);
    form->addRow(QStringLiteral("Banka Adı"), pair(fields_.bankName, fields_.accountNumber));
    form->addRow(QStringLiteral("Öğrenim Durumu"), fields_.education);
    form->addRow(QStringLiteral("Uyruğu"), fields_.nationality);
    form->addRow(QStringLiteral("İstihtam Durumu"), fields_.employment);

    layout->addLayout(form, 1);
    layout->addWidget(buildPicturePanel(), 0, Qt::AlignTop);

    // A typed password is a change of the row: moving to another operator saves it too.
    connect(fields_.password, &QLineEdit::textEdited, this, [this] { passwordTyped(); });
}

// Offers the same two operations twice, by button and by the context menu of the picture.
// fields_.addPicture and fields_.removePicture are the buttons; the methods they call have the
// same names.
QWidget* OperatorScreen::buildPicturePanel() {
    auto* panel = new QGroupBox(fieldsArea());
    auto* layout = new QVBoxLayout(panel);
    fields_.picture = new QLabel(panel);
    fields_.picture->setObjectName(QStringLiteral("resim"));
    fields_.picture->setFixedSize(150, 180);
    fields_.picture->setFrameShape(QFrame::StyledPanel);
    fields_.pictureFromFile = new QAction(QStringLiteral("Dosyadan Resim Al"), fields_.picture);
    fields_.clearPictureAction = new QAction(QStringLiteral("Resmi Sil"), fields_.picture);
    fields_.picture->addAction(fields_.pictureFromFile);
    fields_.picture->addAction(fields_.clearPictureAction);
    fields_.picture->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(fields_.pictureFromFile, &QAction::triggered, this, [this] { addPicture(); });
    connect(fields_.clearPictureAction, &QAction::triggered, this, [this] { removePicture(); });
    layout->addWidget(fields_.picture);

    auto* buttons = new QHBoxLayout;
    fields_.addPicture = new QPushButton(QStringLiteral("Resim Ekle"), panel);
    fields_.removePicture = new QPushButton(QStringLiteral("Resim Sil"), panel);
    // Push buttons in a QDialog are auto-default; without this, Enter in a text box could press
    // "Resim Ekle".
    fields_.addPicture->setAutoDefault(false);
    fields_.removePicture->setAutoDefault(false);
    connect(fields_.addPicture, &QPushButton::clicked, this, [this] { addPicture(); });
    connect(fields_.removePicture, &QPushButton::clicked, this, [this] { removePicture(); });
    buttons->addWidget(fields_.addPicture);
    buttons->addWidget(fields_.removePicture);
    layout->addLayout(buttons);
    return panel;
}

void OperatorScreen::bindFields() {
    // SIRA goes through showKey() and not bind(), because it is the key column of the record set
    // and not an ordinary field.
    showKey(fields_.key);
    bind(QStringLiteral("AD"), fields_.firstName, QStringLiteral("Adı"));
    bind(QStringLiteral("SOYAD"), fields_.lastName, QStringLiteral("Soyadı"));
    bind(QStringLiteral("TCKIMLIK"), fields_.identity, QStringLiteral("T.C. Kimlik No"));
    bind(QStringLiteral("BABAAD"), fields_.fatherName, QStringLiteral("Baba Adı"));
    bind(QStringLiteral("ADRES1"), fields_.address, QStringLiteral("Adres"));
    bind(QStringLiteral("TEL1"), fields_.phone, QStringLiteral("Tel"));
    bind(QStringLiteral("FAX"), fields_.fax, QStringLiteral("Fax"));
    bind(QStringLiteral("EMAIL"), fields_.email, QStringLiteral("E-Mail"));
    bind(QStringLiteral("KULLANICI"), fields_.login, QStringLiteral("Kullanıcı Adı"));
    bind(QStringLiteral("BANKAAD"), fields_.bankName, QStringLiteral("Banka Adı"));
    bind(QStringLiteral("HESAPNO"), fields_.accountNumber, QStringLiteral("Hesap No"));
    // The choices are stored in the columns the list shows.
    bind(QStringLiteral("OGDURUMU"), fields_.education, QStringLiteral("Öğrenim Durumu"));
    bind(QStringLiteral("UYRUGU"), fields_.nationality, QStringLiteral("Uyruğu"));
    bind(QStringLiteral("ISTIHDAM"), fields_.employment, QStringLiteral("İstihtam Durumu"));
    bindPicture(kPicture, fields_.picture, QStringLiteral("Resim"));
    // The password has no bind() call: its stored value must not appear in the box, and typed text
    // must pass through storedPassword() first. Here it gets just its caption.
    records().setCaption(kPassword, QStringLiteral("Parola"));
}

void OperatorScreen::buildList() {
    fields_.list = new ui::QueryGrid;
    QList<ui::GridColumn> columns;
    // A field added here must be added to the SELECT below as well, or its column has no data.
    // SIRA is the reverse case: it is queried as the row key but has no column.
    const std::pair<const char*, QString> shown[] = {
        {"AD", QStringLiteral("Adı")},
        {"TCKIMLIK", QStringLiteral("T.C Kimlik No")},
        {"BABAAD", QStringLiteral("Baba Adı")},
        {"CEPTEL", QStringLiteral("Cep Tel")},
        {"EMAIL", QStringLiteral("E-Mail")},
        {"OGDURUMU", QStringLiteral("Öğrenim Durumu")},
        {"UYRUGU", QStringLiteral("Uyruğu")},
        {"ISTIHDAM", QStringLiteral("İstihdam")},
    };
    for (const auto& [field, caption] : shown) {
        ui::GridColumn column;
        column.field = QString::fromLatin1(field);
        column.caption = caption;
        columns << column;
    }
    fields_.list->setColumns(columns);
    // The password is not read for the list.
    fields_.list->setQuery(records().database(),
                           QStringLiteral("SELECT SIRA, AD, TCKIMLIK, BABAAD, CEPTEL, EMAIL, OGDURUMU, UYRUGU, ISTIHDAM "
                                          "FROM PERSONEL ORDER BY SIRA"));
    linkList(fields_.list);
}

// Typing a password puts a browsed operator into edit, so that moving to
// another operator saves it as well; the hash is made when the row is saved.
void OperatorScreen::passwordTyped() {
    // Writing back the unchanged stored value is enough to leave Browse; the typed text stays in
    // the box until the before-save hook reads it. Typing "abc" calls this three times, but after
    // the first letter the row is no longer in Browse and nothing more is written. A row already
    // in edit or new needs no push, and without a current key there is no stored row to change.
    ui::RecordSet& set = records();
    if (set.state() == ui::RecordState::Browse && set.currentKey()) set.setValue(kPassword, storedPassword_);
}

bool OperatorScreen::addPicture() { return loadPicture(kPicture, kOperatorPictureFilter, QStringLiteral("Resim Seç"), "BMP"); }

void OperatorScreen::removePicture() { clearPicture(kPicture); }

// Takes the settings and run state in its signature but passes on only the database and dialogs.
// The screen belongs to `parent`; without a parent the caller must delete it.
QDialog* createOperatorScreen(Database& database, const Settings&, RunState&, Dialogs& dialogs, QWidget* parent) {
    return new OperatorScreen(database, dialogs, parent);
}

}  // namespace veltran::shell
