// The fields of the member screen: the record tabs, the member list, the
// photograph panel and the views of the current member.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/schema/schema.h"
#include "members/memberrecord.h"
#include "members/screens/memberscreen.h"
#include "ui/core/columnvalue.h"
#include "ui/datefield.h"
#include "ui/focusnext.h"
#include "ui/grid.h"

namespace veltran::members {

namespace {

// Returns the declared length of a KART text column, found by a linear, case-sensitive search on
// the column name. A missing table, an unknown column and a column that is not text all give 0,
// which callers must read as "no limit" and not as a length of zero.
int textLength(const QString& column) {
    const schema::Table* table = schema::findTable("KART");
    if (!table) return 0;
    for (const schema::Column& c : table->columns) {
        if (column == QLatin1String(c.name)) {
            const ui::ColumnType type = ui::columnTypeFrom(QString::fromLatin1(c.type));
            // The length is passed on only for the text kind, so a number or date column never
            // puts a character limit on its editor.
            return type.kind == ui::ColumnKind::Text ? type.length : 0;
        }
    }
    return 0;
}

// Two editors side by side in one form row.
QWidget* pair(QWidget* first, QWidget* second, QWidget* third = nullptr) {
    // The row is created without a parent and gets one when the caller adds it to a form. The
    // editors added to its layout become its children, so they live and die with the row.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    // The second widget may be null, in which case the third sits directly beside the first. With
    // two editors both have stretch 1 and share the width equally, as the first and last name do.
    if (second) layout->addWidget(second, 1);
    // No stretch here, so a trailing button keeps its natural width while the editors take up the
    // rest.
    if (third) layout->addWidget(third);
    return row;
}

// Sets only the field, caption and format; the other members of the column keep their defaults.
// The hidden() and counted() helpers are wrapped around the result to change one more member each.
ui::GridColumn column(const QString& field, const QString& caption, ui::CellFormat format = ui::CellFormat::Text) {
    ui::GridColumn c;
    c.field = field;
    c.caption = caption;
    c.format = format;
    return c;
}

// Takes the column by value and returns the changed copy, so calls can be nested inside a
// setColumns() list without a named variable.
ui::GridColumn hidden(ui::GridColumn c) {
    c.hidden = true;
    return c;
}

// Asks for a row count in the footer under this column. The member list uses it on the status
// column, and the payment amounts set a sum footer in their own lambda instead.
ui::GridColumn counted(ui::GridColumn c) {
    c.footer = ui::FooterKind::Count;
    return c;
}

QFormLayout* form(QWidget* parent) {
    auto* layout = new QFormLayout(parent);
    // Lets the editors widen with the tab. Without an explicit policy the platform style decides,
    // and on some platforms the fields would stay at their size hint.
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return layout;
}

}  // namespace

// Creates a line edit and registers it under its column name in four places: the object name,
// bind(), captions_ and editors_. The other editor helpers repeat these steps, so a new kind of
// editor needs all of them to be treated like the rest.
QLineEdit* MemberScreen::text(const QString& column, const QString& caption) {
    auto* edit = new QLineEdit;
    edit->setObjectName(column);
    // A length of 0 must be skipped, because setMaxLength(0) would make the editor refuse all
    // input. A caller that needs a different limit sets it after this method returns, as the
    // telephone numbers do.
    if (const int length = textLength(column); length > 0) edit->setMaxLength(length);
    bind(column, edit, caption);
    captions_.insert(column, caption);
    editors_.insert(column, edit);
    return edit;
}

// Builds a combo box that starts with nothing selected. An editable one accepts free text beside
// its items; a fixed one accepts only the items. Several callers pass an empty list, so those
// boxes hold no items when this returns.
QComboBox* MemberScreen::choice(const QString& column, const QString& caption, const QStringList& items, bool editable) {
    auto* combo = new QComboBox;
    combo->setObjectName(column);
    combo->setEditable(editable);
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one. Resetting to -1 keeps the box
    // blank, so a new blood group field does not show "O-" as if someone had chosen it.
    combo->setCurrentIndex(-1);
    // Only an editable combo box has a line edit; for a fixed list lineEdit() is null and there is
    // no typed text to limit.
    if (editable && combo->lineEdit()) {
        if (const int length = textLength(column); length > 0) combo->lineEdit()->setMaxLength(length);
    }
    bind(column, combo, caption);
    captions_.insert(column, caption);
    editors_.insert(column, combo);
    return combo;
}

// The caption is both the text beside the box and the name registered for the column, so callers
// place the box in a form row with an empty label or straight into a grid.
QCheckBox* MemberScreen::check(const QString& column, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(column);
    bind(column, box, caption);
    captions_.insert(column, caption);
    // SUNIZIT is shown by two boxes. The test keeps the first one created as the registered
    // editor, so the second box is bound but does not replace it in editors_.
    if (!editors_.contains(column)) editors_.insert(column, box);
    return box;
}

ui::DateField* MemberScreen::date(const QString& column, const QString& caption) {
    // The field receives a pointer to the screen's dialogs object, not a copy, so that object has
    // to stay alive as long as the field can use it. The time fields are built the same way.
    auto* field = new ui::DateField(&dialogs());
    field->setObjectName(column);
    bind(column, field, caption);
    captions_.insert(column, caption);
    editors_.insert(column, field);
    return field;
}

ui::TimeField* MemberScreen::time(const QString& column, const QString& caption) {
    auto* field = new ui::TimeField(&dialogs());
    field->setObjectName(column);
    bind(column, field, caption);
    captions_.insert(column, caption);
    editors_.insert(column, field);
    return field;
}

// Makes a push button that stands in for a command's action: a click triggers the action, and the
// button follows the action's enabled state. If command() returns null the button is still
// created, but stays enabled and does nothing when clicked.
QPushButton* MemberScreen::button(const QString& caption, MemberCommand id) {
    auto* push = new QPushButton(caption);
    // Inside a QDialog push buttons are auto-default, and pressing Enter in an editor could then
    // click one of them. Switching it off keeps Enter from starting a command.
    push->setAutoDefault(false);
    QAction* action = command(id);
    if (action) {
        push->setEnabled(action->isEnabled());
        // The tooltip is copied once. A later change to the action's text does not reach the
        // button, because the handler below updates only the enabled state.
        push->setToolTip(action->text());
        connect(push, &QPushButton::clicked, action, &QAction::trigger);
        // The button is the context object of this connection, so Qt drops the connection when the
        // button is destroyed and the lambda cannot touch a dead pointer.
        connect(action, &QAction::changed, push, [push, action] { push->setEnabled(action->isEnabled()); });
    }
    return push;
}

// Builds the whole screen and fills fields_ on the way. The tab order here is also a build order:
// the general tab must come before the purpose tab, which connects to the manager box created
// there and relies on that box being the first one registered for SUNIZIT.
void MemberScreen::buildLayout() {
    QWidget* area = fieldsArea();
    auto* outer = new QVBoxLayout(area);
    outer->setContentsMargins(0, 0, 0, 0);

    fields_.heading = new QLabel;
    fields_.heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = fields_.heading->font();
    // Scales the default font rather than fixing a size, so the heading follows the desktop
    // setting: a 10 point default gives 16 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    fields_.heading->setFont(headingFont);
    outer->addWidget(fields_.heading);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(buildListPanel());

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    fields_.recordTabs = new QTabWidget;
    fields_.recordTabs->addTab(buildGeneralTab(), QStringLiteral("Üye Genel Özellikler"));
    fields_.recordTabs->addTab(buildOtherTab(), QStringLiteral("Üye Diğer Bilgiler"));
    fields_.recordTabs->addTab(buildIdentityTab(), QStringLiteral("Üye Kimlik Bilgileri"));
    fields_.recordTabs->addTab(buildPurposeTab(), QStringLiteral("Üyenin Amacı"));
    fields_.recordTabs->addTab(buildPassTab(), QStringLiteral("Üye Geçiş Hakkı"));
    fields_.recordTabs->addTab(buildTerminalTab(), QStringLiteral("Cihazlara Veri Aktar"));
    // Stretch 3 against 2 gives the record tabs about three fifths of the height and the views
    // below them two fifths, as far as their minimum sizes allow.
    rightLayout->addWidget(fields_.recordTabs, 3);
    rightLayout->addWidget(buildViews(), 2);
    splitter->addWidget(right);
    // Index 1 is the right-hand side. Being the only part with a stretch factor, it takes the
    // extra width when the window grows, while the member list keeps its width.
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);
}

// Builds the left side: the status filter, the search box and the member list. The filter and the
// search box are not passed to bind() or entered in editors_, because they choose what is listed
// and are not part of a member's record.
QWidget* MemberScreen::buildListPanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choiceRow = new QFormLayout;
    fields_.statusChoice = new QComboBox;
    fields_.statusChoice->setObjectName(QStringLiteral("uyeDurumu"));
    fields_.statusChoice->addItems(statusChoiceCaptions());
    // The enum value is used directly as the combo index, so the captions must stay in the same
    // order as the StatusChoice values. Reordering one without the other would preselect the wrong
    // filter.
    fields_.statusChoice->setCurrentIndex(static_cast<int>(StatusChoice::Active));
    choiceRow->addRow(QStringLiteral("Üye Durumu"), fields_.statusChoice);
    fields_.search = new QLineEdit;
    fields_.search->setObjectName(QStringLiteral("arama"));
    fields_.search->setPlaceholderText(QStringLiteral("No, Adı, Soyadı ara"));
    choiceRow->addRow(QStringLiteral("Ara"), fields_.search);
    layout->addLayout(choiceRow);
    focusNext()->exempt(fields_.search);

    fields_.list = new ui::QueryGrid(panel);
    fields_.list->setObjectName(QStringLiteral("uyeListesi"));
    // SIRA is part of the column set but hidden, so each row has it without the user seeing it.
    // The status column carries the row count in its footer.
    fields_.list->setColumns({
        hidden(column(QStringLiteral("SIRA"), QStringLiteral("Sıra"), ui::CellFormat::Integer)),
        counted(column(QStringLiteral("DURUS"), QStringLiteral("Drm"))),
        column(QStringLiteral("NOT1"), QStringLiteral("No")),
        column(QStringLiteral("ADI"), QStringLiteral("Adı")),
        column(QStringLiteral("SOYADI"), QStringLiteral("Soyadı")),
    });
    // Called for a cell with its row and column. Only the status cell is coloured, with the tone
    // worked out from its text by statusTone(); the other columns get an empty result and so name
    // no colours of their own.
    fields_.list->setColorCallback([](const ui::GridRow& row, const ui::GridColumn& column) -> ui::CellColors {
        if (column.field != QLatin1String("DURUS")) return {};
        switch (statusTone(row.value(QStringLiteral("DURUS")).toString())) {
            case StatusTone::Green: return {QColor(0, 128, 0), Qt::white};
            case StatusTone::Red: return {QColor(200, 0, 0), Qt::white};
            case StatusTone::Yellow: return {QColor(220, 180, 0), Qt::white};
        }
        // Reached only when the tone is none of the three above. It gives such a status no colours
        // and keeps the function from ending without a return value.
        return {};
    });
    layout->addWidget(fields_.list, 1);
    linkList(fields_.list);
    // Keeps the list readable when the splitter is dragged. The splitter's default still lets the
    // user collapse the panel completely.
    panel->setMinimumWidth(260);
    return panel;
}

// Builds the status band, the photograph and its four buttons. The general tab places this panel
// at its right edge with no stretch, so it keeps its natural width.
QWidget* MemberScreen::buildPhotoPanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    fields_.statusBand = new QLabel(QStringLiteral("-"));
    fields_.statusBand->setObjectName(QStringLiteral("durumBandi"));
    fields_.statusBand->setAlignment(Qt::AlignCenter);
    // A label normally lets its parent's background show through. Filling it from its own palette
    // is what allows a background colour to appear as a band.
    fields_.statusBand->setAutoFillBackground(true);
    QFont bandFont = fields_.statusBand->font();
    bandFont.setBold(true);
    fields_.statusBand->setFont(bandFont);
    layout->addWidget(fields_.statusBand);
    fields_.photo = new QLabel;
    fields_.photo->setObjectName(QStringLiteral("fotograf"));
    // The size is fixed so that pictures of different dimensions cannot move the layout around
    // them.
    fields_.photo->setFixedSize(150, 180);
    fields_.photo->setFrameShape(QFrame::StyledPanel);
    fields_.photo->setAlignment(Qt::AlignCenter);
    // With this policy Qt builds the context menu from the actions added to the label. They are
    // the same actions the buttons below trigger, so menu and buttons are enabled and disabled
    // together.
    fields_.photo->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (MemberCommand id : {MemberCommand::PhotoFromFile, MemberCommand::PhotoFromClipboard,
                             MemberCommand::PhotoFromScanner, MemberCommand::RemovePhoto})
        fields_.photo->addAction(command(id));
    layout->addWidget(fields_.photo, 0, Qt::AlignHCenter);
    auto* buttons = new QGridLayout;
    buttons->addWidget(button(QStringLiteral("Dosyadan"), MemberCommand::PhotoFromFile), 0, 0);
    buttons->addWidget(button(QStringLiteral("Panodan"), MemberCommand::PhotoFromClipboard), 0, 1);
    buttons->addWidget(button(QStringLiteral("Tara"), MemberCommand::PhotoFromScanner), 1, 0);
    buttons->addWidget(button(QStringLiteral("Sil"), MemberCommand::RemovePhoto), 1, 1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return panel;
}

// Builds three columns: general details, contact details and the photograph. Some database columns
// hold something other than their name suggests, such as FAX for the membership right and UNVANI
// for the consultant, so go by the caption when looking for a field.
QWidget* MemberScreen::buildGeneralTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);

    auto* general = new QGroupBox(QStringLiteral("Genel Bilgiler"));
    QFormLayout* g = form(general);
    // Created directly instead of through text(), so the member number is neither passed to bind()
    // nor entered in editors_ here; it is shown read-only.
    fields_.memberNo = new QLineEdit;
    fields_.memberNo->setObjectName(QStringLiteral("CARIKODU"));
    fields_.memberNo->setReadOnly(true);
    // Click focus keeps the read-only field out of the Tab sequence but still lets the user click
    // into it to select and copy the number.
    fields_.memberNo->setFocusPolicy(Qt::ClickFocus);
    fields_.not1 = text(QStringLiteral("NOT1"), QStringLiteral("Par/K. No"));
    // The null second widget puts the button straight after the editor. The rows below with an
    // "Ekle" button use the same form.
    g->addRow(QStringLiteral("Üye No"), pair(fields_.memberNo, nullptr, button(QStringLiteral("Ekle"), MemberCommand::SearchMember)));
    g->addRow(QStringLiteral("Par/K. No"), fields_.not1);
    fields_.firstName = text(QStringLiteral("ADI"), QStringLiteral("Adı"));
    fields_.lastName = text(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
    g->addRow(QStringLiteral("Adı/Soyadı"), pair(fields_.firstName, fields_.lastName));
    fields_.programme = choice(QStringLiteral("GRUBU"), QStringLiteral("Program Adı"), {}, true);
    g->addRow(QStringLiteral("Program Adı"), pair(fields_.programme, nullptr, button(QStringLiteral("Ekle"), MemberCommand::AddProgramme)));
    fields_.membershipType = choice(QStringLiteral("OZEL_KODU3"), QStringLiteral("Üyelik Tipi"), {}, true);
    g->addRow(QStringLiteral("Üyelik Tipi"),
              pair(fields_.membershipType, nullptr, button(QStringLiteral("Ekle"), MemberCommand::AddMembershipType)));
    fields_.groupType = choice(QStringLiteral("RAHDETAY"), QStringLiteral("Grup Tipi"), {}, true);
    g->addRow(QStringLiteral("Grup Tipi"), pair(fields_.groupType, nullptr, button(QStringLiteral("Ekle"), MemberCommand::AddGroupType)));
    fields_.startDate = date(QStringLiteral("KAYIT_TARIHI"), QStringLiteral("Başlangıç Tarihi"));
    fields_.endDate = date(QStringLiteral("IPTALTARIHI"), QStringLiteral("Bitiş Tarihi"));
    g->addRow(QStringLiteral("Baş/Bit.Tarihi"), pair(fields_.startDate, fields_.endDate));
    fields_.rights = text(QStringLiteral("FAX"), QStringLiteral("Üyelik Hakkı"));
    // The used and remaining counts are plain read-only displays with no column behind them,
    // unlike the right beside them, which is a bound editor.
    fields_.used = new QLineEdit;
    fields_.used->setObjectName(QStringLiteral("gelinen"));
    fields_.remaining = new QLineEdit;
    fields_.remaining->setObjectName(QStringLiteral("kalan"));
    for (QLineEdit* shown : {fields_.used, fields_.remaining}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::ClickFocus);
        shown->setMaximumWidth(70);
    }
    // This row holds three editors and two labels, more than pair() can take, so it is laid out by
    // hand with the same zero margins. Only the first editor stretches.
    auto* figures = new QWidget;
    auto* f = new QHBoxLayout(figures);
    f->setContentsMargins(0, 0, 0, 0);
    f->addWidget(fields_.rights, 1);
    f->addWidget(new QLabel(QStringLiteral("Gelinen")));
    f->addWidget(fields_.used);
    f->addWidget(new QLabel(QStringLiteral("Kalan")));
    f->addWidget(fields_.remaining);
    g->addRow(QStringLiteral("Üyelik Hakkı"), figures);
    fields_.consultant = text(QStringLiteral("UNVANI"), QStringLiteral("Danışmanı"));
    g->addRow(QStringLiteral("Danışmanı"), fields_.consultant);
    g->addRow(QStringLiteral("Üyelik Ücreti"), text(QStringLiteral("FIYATI"), QStringLiteral("Üyelik Ücreti")));
    g->addRow(QStringLiteral("İl"), text(QStringLiteral("ISIL"), QStringLiteral("İl")));
    // This box shares the SUNIZIT column with the sinusitis question on the purpose tab, where the
    // two are connected so that they stay equal.
    fields_.manager = check(QStringLiteral("SUNIZIT"), QStringLiteral("Yönetici"));
    g->addRow(QString(), fields_.manager);
    layout->addWidget(general, 3);

    auto* contact = new QGroupBox(QStringLiteral("İletişim Bilgileri"));
    QFormLayout* c = form(contact);
    c->addRow(QStringLiteral("E-Mail"), text(QStringLiteral("E_MAIL"), QStringLiteral("E-Mail")));
    c->addRow(QStringLiteral("İletişim Adresi"), text(QStringLiteral("EVADRESI"), QStringLiteral("İletişim Adresi")));
    c->addRow(QStringLiteral("İlçe / İl"),
              pair(text(QStringLiteral("EVILCE"), QStringLiteral("İlçe")), text(QStringLiteral("EVIL"), QStringLiteral("İl"))));
    // The mobile, home and work numbers first get their limit from the schema in text(); the loop
    // at the end of this method then replaces it with 10 characters.
    fields_.mobile = text(QStringLiteral("EVCEP"), QStringLiteral("Cep Telefonu"));
    c->addRow(QStringLiteral("Cep Telefonu"), fields_.mobile);
    fields_.homePhone = text(QStringLiteral("EVTEL"), QStringLiteral("Ev Telefonu"));
    fields_.workPhone = text(QStringLiteral("ISTEL"), QStringLiteral("İş Telefonu"));
    c->addRow(QStringLiteral("Ev/İşTelefonu"), pair(fields_.homePhone, fields_.workPhone));
    fields_.referralName = text(QStringLiteral("KIRACIADSOYAD"), QStringLiteral("Refer. Üye Ad"));
    c->addRow(QStringLiteral("Refer. Üye Ad"), pair(fields_.referralName, nullptr, button(QStringLiteral("Ekle"), MemberCommand::Referral)));
    fields_.referralPhone = text(QStringLiteral("KIRACIMESLEK"), QStringLiteral("Refer. Üye Tel"));
    c->addRow(QStringLiteral("Refer. Üye Tel"), fields_.referralPhone);
    layout->addWidget(contact, 3);
    layout->addWidget(buildPhotoPanel(), 0);

    // The national number without the leading zero.
    for (QLineEdit* phone : {fields_.mobile, fields_.homePhone, fields_.workPhone}) phone->setMaxLength(10);
    for (QLineEdit* upper : {fields_.firstName, fields_.lastName, fields_.consultant}) capitalise(upper);
    return tab;
}

// Builds the relative's details, the blood group and the body measurements on the left, and the
// free notes on the right. The measurements are ordinary text editors, so nothing set here
// restricts them to digits.
QWidget* MemberScreen::buildOtherTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    auto* left = new QWidget;
    QFormLayout* f = form(left);
    f->addRow(QStringLiteral("Yak. Ad Soyad"), text(QStringLiteral("YAKINIADSOYAD"), QStringLiteral("Yak. Ad Soyad")));
    fields_.relativePhone = text(QStringLiteral("YAKINITEL"), QStringLiteral("Yakını Tel"));
    // Has to follow text(), since the last limit set is the one that counts.
    fields_.relativePhone->setMaxLength(10);
    f->addRow(QStringLiteral("Yakını Tel"), fields_.relativePhone);
    f->addRow(QStringLiteral("Kan Grubu"),
              choice(QStringLiteral("KABULSAYI"), QStringLiteral("Kan Grubu"),
                     {QStringLiteral("O-"), QStringLiteral("O+"), QStringLiteral("A-"), QStringLiteral("A+"),
                      QStringLiteral("B-"), QStringLiteral("B+"), QStringLiteral("AB-"), QStringLiteral("AB+")},
                     false));
    // Pairs of column name and caption. The names are plain ASCII and read as Latin-1, but the
    // captions hold Turkish letters and must be read as UTF-8, or "Yaş" would come out garbled.
    // The tables on the other tabs follow the same rule.
    const std::pair<const char*, const char*> body[] = {
        {"KONUTBUY", "Kolestrol"}, {"YAGYUZDESI", "Yağ Yüzdesi"}, {"KASYUZDESI", "Kas Oranı"},
        {"BOY", "Boy"},            {"KILO", "Kilo"},               {"OLCULER", "Ölçüler"},
        {"YAS", "Yaş"},
    };
    for (const auto& [column, caption] : body)
        f->addRow(QString::fromUtf8(caption), text(QString::fromLatin1(column), QString::fromUtf8(caption)));
    layout->addWidget(left, 1);
    auto* notesBox = new QGroupBox(QStringLiteral("Özel Notlar"));
    auto* n = new QVBoxLayout(notesBox);
    // No helper exists for multi-line editors, so the registration steps of text() are written out
    // here. There is no length limit, as QPlainTextEdit has no such setting.
    fields_.notes = new QPlainTextEdit;
    fields_.notes->setObjectName(QStringLiteral("OZELNOT"));
    bind(QStringLiteral("OZELNOT"), fields_.notes, QStringLiteral("Özel Notlar"));
    captions_.insert(QStringLiteral("OZELNOT"), QStringLiteral("Özel Notlar"));
    editors_.insert(QStringLiteral("OZELNOT"), fields_.notes);
    n->addWidget(fields_.notes);
    layout->addWidget(notesBox, 1);
    return tab;
}

// Builds the identity card details as two forms of equal width. Adding a plain text field only
// takes a new entry in one of the two tables; dates and fixed choices need their own row, which
// also fixes their place among the others.
QWidget* MemberScreen::buildIdentityTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    auto* left = new QWidget;
    auto* right = new QWidget;
    QFormLayout* l = form(left);
    QFormLayout* r = form(right);
    const std::pair<const char*, const char*> leftFields[] = {
        {"ILI", "İl"},           {"ILCESI", "İlçe"},         {"KIMLIKSERI", "Seri"},
        {"KIMLIKNO", "No"},      {"TCKIMLIKNO", "TC Kimlik No"}, {"BABAADI", "Baba Adı"},
        {"ANAADI", "Ana Adı"},   {"DOGUMYERI", "Doğum Yeri"},
    };
    for (const auto& [column, caption] : leftFields)
        l->addRow(QString::fromUtf8(caption), text(QString::fromLatin1(column), QString::fromUtf8(caption)));
    l->addRow(QStringLiteral("Doğum Tarihi"), date(QStringLiteral("DOGUMTARIHI"), QStringLiteral("Doğum Tarihi")));
    r->addRow(QStringLiteral("Medeni Hali"), choice(QStringLiteral("MEDENIHALI"), QStringLiteral("Medeni Hali"),
                                                    {QStringLiteral("EVLİ"), QStringLiteral("BEKAR")}, false));
    const std::pair<const char*, const char*> rightFields[] = {
        {"CILTNO", "Cilt No"}, {"AILESIRANO", "Aile Sıra No"}, {"SIRANO", "Sıra No"},
        {"VERILDIGIYER", "Verildiği Yer"},
    };
    for (const auto& [column, caption] : rightFields)
        r->addRow(QString::fromUtf8(caption), text(QString::fromLatin1(column), QString::fromUtf8(caption)));
    r->addRow(QStringLiteral("Veriliş Tar."), date(QStringLiteral("VERILISTARIHI"), QStringLiteral("Veriliş Tar.")));
    // The list is not editable, so only these five reasons can be picked by hand.
    r->addRow(QStringLiteral("Veriliş Nedeni"),
              choice(QStringLiteral("VERILISNEDENI"), QStringLiteral("Veriliş Nedeni"),
                     {QStringLiteral("Değiştirme"), QStringLiteral("Doğum"), QStringLiteral("Kayıp"),
                      QStringLiteral("Yeniden"), QStringLiteral("Yenileme")},
                     false));
    r->addRow(QStringLiteral("Kayıt No"), text(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")));
    r->addRow(QStringLiteral("Mahalle-Köy"), text(QStringLiteral("MAHALLEKOY"), QStringLiteral("Mahalle-Köy")));
    // The religion entry is stored in the EABONE column; the caption, not the column name, says
    // what the field holds.
    r->addRow(QStringLiteral("Dini"), text(QStringLiteral("EABONE"), QStringLiteral("Dini")));
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return tab;
}

QWidget* MemberScreen::buildPurposeTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* questions = new QGridLayout;
    const std::pair<const char*, const char*> health[] = {
        {"ILACKUL", "İlaç Kullanıyormusunuz?"},
        {"SIGARAKUL", "Sigara Kullanıyormusunuz?"},
        {"ALKOLKUL", "Alkol Kullanıyormusunuz?"},
        {"SAGRAPOR", "Sağlık Raporu Var Mı?"},
        {"GRIP", "Grip - Soğuk Algınlığı Var Mı?"},
        {"KAS", "Kas - Eklem Rahatsızlığı Var Mı?"},
        {"FITIK", "Fıtık ( Bel / Boyun ) Var Mı?"},
        {"SIRT", "Sırt Ağrısı Var Mı?"},
        {"VUCUT", "Vücut Duruş Bozukluğu Var Mı?"},
        {"UYKU", "Uyku Düzensizliği Var Mı?"},
        {"KILOALMA", "Kilo Alma Var Mı?"},
        {"FIZENGEL", "Fiziksel Bir Engeli Var Mı?"},
        {"KILOVERME", "Kilo Verme Var Mı?"},
        {"DOLASIMBOZUKLUGU", "Dolaşım Bozukluğu Var Mı?"},
        {"KALPRAHATSIZLIGI", "Kalp Rahatsızlığı Var Mı?"},
        {"STRES", "Stres Var Mı?"},
    };
    // Counts boxes to place them two to a row: index 5 goes to row 2, column 1. The 16 questions
    // fill rows 0 to 7, which leaves index 16, the sinusitis box, at row 8, column 0.
    int index = 0;
    for (const auto& [column, caption] : health) {
        questions->addWidget(check(QString::fromLatin1(column), QString::fromUtf8(caption)), index / 2, index % 2);
        ++index;
    }
    // Kept out of the table because its pointer is needed for the connections below. check() binds
    // it but leaves the manager box as the registered editor for the column.
    fields_.sinusitis = check(QStringLiteral("SUNIZIT"), QStringLiteral("Sünizit Var Mı?"));
    questions->addWidget(fields_.sinusitis, index / 2, index % 2);
    layout->addLayout(questions);
    // One column behind two boxes: ticking one ticks the other.
    connect(fields_.manager, &QCheckBox::clicked, fields_.sinusitis, &QCheckBox::setChecked);
    // clicked is emitted for user clicks and not for setChecked(), so the two connections cannot
    // call each other in a loop. For the same reason, code that sets one box has to set the other
    // itself.
    connect(fields_.sinusitis, &QCheckBox::clicked, fields_.manager, &QCheckBox::setChecked);

    auto* sport = new QGroupBox(QStringLiteral("Üyenin Spor Geçmişi ve Özel Notlar"));
    auto* s = new QVBoxLayout(sport);
    auto* detail = new QPlainTextEdit;
    detail->setObjectName(QStringLiteral("SPORDETAY"));
    bind(QStringLiteral("SPORDETAY"), detail, QStringLiteral("Üyenin Spor Geçmişi ve Özel Notlar"));
    captions_.insert(QStringLiteral("SPORDETAY"), QStringLiteral("Üyenin Spor Geçmişi ve Özel Notlar"));
    editors_.insert(QStringLiteral("SPORDETAY"), detail);
    s->addWidget(detail);
    layout->addWidget(sport, 1);
    return tab;
}

// Builds the pass rights: the unlimited flag, one general entry and exit time, the pass plan, and
// a flag with start and end times for each weekday.
QWidget* MemberScreen::buildPassTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* top = new QFormLayout;
    fields_.unlimited = check(QStringLiteral("SINIRSIZ"), QStringLiteral("Sınırsız Geçiş"));
    top->addRow(QString(), fields_.unlimited);
    fields_.entryTime = time(QStringLiteral("GIRISSAATI"), QStringLiteral("Giriş Saati"));
    fields_.exitTime = time(QStringLiteral("CIKISSAATI"), QStringLiteral("Çıkış Saati"));
    top->addRow(QStringLiteral("Giriş / Çıkış Saati"), pair(fields_.entryTime, fields_.exitTime));
    // Starts empty and does not accept typed text, so a plan can be picked only after the list has
    // been filled.
    fields_.passPlan = choice(QStringLiteral("DERSPLANIGRUP"), QStringLiteral("Üye Planı Seç"), {}, false);
    fields_.passPlan->setToolTip(QStringLiteral("Üye Grup Adı"));
    top->addRow(QStringLiteral("Üye Planı Seç"), pair(fields_.passPlan, nullptr, button(QStringLiteral("..."), MemberCommand::PassPlans)));
    layout->addLayout(top);

    fields_.weekdayPanel = new QGroupBox(QStringLiteral("Gün ve Saat Geçiş Hakları"));
    auto* grid = new QGridLayout(fields_.weekdayPanel);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bitiş")), 0, 2);
    // Row 0 holds the two headings, so the days start at row 1.
    int row = 1;
    for (const Weekday& day : weekdays()) {
        QCheckBox* flag = check(day.flag, day.caption);
        // The day name is put in front so that the registered caption tells the days apart;
        // "Başlangıç" alone would be the same for every day.
        ui::TimeField* start = time(day.start(), day.caption + QStringLiteral(" Başlangıç"));
        ui::TimeField* end = time(day.end(), day.caption + QStringLiteral(" Bitiş"));
        // The three lists run in parallel: position i in each belongs to the same day, in the
        // order of weekdays(). Always append to all three together.
        fields_.dayFlags << flag;
        fields_.dayStarts << start;
        fields_.dayEnds << end;
        grid->addWidget(flag, row, 0);
        grid->addWidget(start, row, 1);
        grid->addWidget(end, row, 2);
        ++row;
    }
    layout->addWidget(fields_.weekdayPanel);
    layout->addStretch(1);
    // Connected to clicked, so unlimitedClicked() runs when the user changes the box and not when
    // code calls setChecked() on it.
    connect(fields_.unlimited, &QCheckBox::clicked, this, [this](bool checked) { unlimitedClicked(checked); });
    // activated is emitted when the user picks an entry, even the one already selected, but not
    // when code changes the index. Showing a member's stored plan therefore does not apply the
    // plan again, while picking it once more does.
    connect(fields_.passPlan, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) applyPassPlan(fields_.passPlan->itemText(index));
    });
    return tab;
}

// Builds the card assignment row, the list of terminals and the button that copies fingerprints.
// The terminal grid only gets its columns and key field here; no rows are loaded.
QWidget* MemberScreen::buildTerminalTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* card = new QFormLayout;
    fields_.cardNumber = text(QStringLiteral("BELGE7"), QStringLiteral("Kart Tanımla"));
    card->addRow(QStringLiteral("Kart Tanımla"),
                 pair(fields_.cardNumber, button(QStringLiteral("Tanımla"), MemberCommand::DefineCard),
                      button(QStringLiteral("İptal"), MemberCommand::RemoveCard)));
    layout->addLayout(card);
    fields_.terminals = new ui::QueryGrid(tab);
    fields_.terminals->setObjectName(QStringLiteral("cihazListesi"));
    fields_.terminals->setColumns({
        column(QStringLiteral("SIRA"), QStringLiteral("Cihaz No"), ui::CellFormat::Integer),
        column(QStringLiteral("CIHAZADI"), QStringLiteral("Cihaz Adı")),
        column(QStringLiteral("IPADRES"), QStringLiteral("IP Adresi")),
    });
    fields_.terminals->setKeyField(QStringLiteral("SIRA"));
    layout->addWidget(fields_.terminals, 1);
    layout->addWidget(button(QStringLiteral("Parmak İzi Cihaza Aktar"), MemberCommand::CopyFingerprints));
    return tab;
}

// Builds the movement and payment grids for the current member and returns the tab widget that
// holds them. The grids are created without a parent; addTab() hands them to the tab widget, which
// then deletes them with itself.
QWidget* MemberScreen::buildViews() {
    fields_.viewTabs = new QTabWidget;
    fields_.movements = new ui::QueryGrid;
    fields_.movements->setObjectName(QStringLiteral("hareketler"));
    // The captions give the meaning of these columns: GIDISTARIHI and GELISSAAT are shown as the
    // entry date and time, DONUSTARIHI and CIKISSAAT as the exit. Date and time are separate
    // columns, each with its own cell format.
    fields_.movements->setColumns({
        column(QStringLiteral("SIRAKOD"), QStringLiteral("Sıra"), ui::CellFormat::Integer),
        column(QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"), ui::CellFormat::Date),
        column(QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi")),
        column(QStringLiteral("TUR1"), QStringLiteral("Cihaz Adı")),
        column(QStringLiteral("GIDISTARIHI"), QStringLiteral("Giriş Tarihi"), ui::CellFormat::Date),
        column(QStringLiteral("GELISSAAT"), QStringLiteral("Giriş Saati"), ui::CellFormat::Time),
        column(QStringLiteral("DONUSTARIHI"), QStringLiteral("Çıkış Tarihi"), ui::CellFormat::Date),
        column(QStringLiteral("CIKISSAAT"), QStringLiteral("Çıkış Saati"), ui::CellFormat::Time),
        column(QStringLiteral("ACIKLAMA"), QStringLiteral("Durum")),
    });
    fields_.movements->setKeyField(QStringLiteral("SIRAKOD"));
    fields_.viewTabs->addTab(fields_.movements, QStringLiteral("Üye Giriş Çıkış Hareketleri"));

    fields_.payments = new ui::QueryGrid;
    fields_.payments->setObjectName(QStringLiteral("odemeTablosu"));
    // Amount columns differ from the others in having a sum in the footer. Keeping this in one
    // lambda gives debt, paid, interest and remaining the same format and total; a new amount
    // column should go through it too.
    auto amount = [](const char* field, const char* caption) {
        ui::GridColumn c = column(QString::fromLatin1(field), QString::fromUtf8(caption), ui::CellFormat::Amount);
        c.footer = ui::FooterKind::Sum;
        return c;
    };
    fields_.payments->setColumns({
        column(QStringLiteral("SIRAKOD"), QStringLiteral("Sıra"), ui::CellFormat::Integer),
        column(QStringLiteral("CARIKODU"), QStringLiteral("Kart No"), ui::CellFormat::Integer),
        column(QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), ui::CellFormat::Date),
        column(QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü")),
        column(QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü")),
        column(QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı")),
        column(QStringLiteral("ODEMETIPI"), QStringLiteral("Ödeme Tipi")),
        amount("BORC", "Borç"),
        amount("ODENEN", "Ödenen"),
        amount("FAIZ", "Faiz"),
        amount("KALAN", "Kalan"),
        column(QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")),
        column(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")),
    });
    fields_.payments->setKeyField(QStringLiteral("SIRAKOD"));
    fields_.viewTabs->addTab(fields_.payments, QStringLiteral("Üye Ödeme Tablosu"));
    return fields_.viewTabs;
}

}  // namespace veltran::members
