// The commands of the member screen: the member's other screens, the ID
// cards and printouts, the photograph, the lookups' definitions, the member
// search and the referral. Terminal commands come with the terminal adapters.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QToolBar>
#include <memory>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/sql.h"
#include "members/idcard.h"
#include "members/memberprints.h"
#include "members/memberviews.h"
#include "members/photoscanner.h"
#include "members/screens/memberscreen.h"
#include "reports/error.h"
#include "reports/screens/designer.h"
#include "ui/grid.h"

namespace veltran::members {

namespace {

// Qt's file dialog format: two semicolons separate the entries, and the patterns of each stand in
// brackets.
const QString kPhotoFilter = QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;Tüm Dosyalar (*)");

// Callers use the result without checking it, so they may pass only commands listed here. A new
// command that opens a linked screen needs its case in this switch before buildCommands can ask
// whether the screen is available.
std::optional<MemberLink> linkOf(MemberCommand id) {
    switch (id) {
        case MemberCommand::MovementReport: return MemberLink::MovementReport;
        case MemberCommand::SingleSms: return MemberLink::SingleSms;
        case MemberCommand::Family: return MemberLink::Family;
        case MemberCommand::Guests: return MemberLink::Guests;
        case MemberCommand::Payments: return MemberLink::Payments;
        case MemberCommand::Debts: return MemberLink::Debts;
        case MemberCommand::Nutrition: return MemberLink::Nutrition;
        case MemberCommand::Accrual: return MemberLink::Accrual;
        case MemberCommand::AddProgramme: return MemberLink::Programmes;
        case MemberCommand::AddMembershipType: return MemberLink::MembershipTypes;
        case MemberCommand::AddGroupType: return MemberLink::GroupTypes;
        case MemberCommand::PassPlans: return MemberLink::PassPlans;
        default: return std::nullopt;
    }
}

}  // namespace

// The screen owns the action as its parent. A triggered action goes through runCommand, so menu
// entry, toolbar button and a direct call share the same checks and error handling. The
// availability is set once, from what the links offer at construction.
QAction* MemberScreen::addCommand(MemberCommand id, const QString& caption, bool available) {
    auto* action = new QAction(caption, this);
    action->setEnabled(available);
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    commands_.insert(id, action);
    return action;
}

void MemberScreen::buildCommands() {
    using C = MemberCommand;
    auto linked = [this](C id) { return links_.has(*linkOf(id)); };
    // searchMember and referral call links_.memberSearch without testing it. Disabling their
    // commands when it is missing is what keeps runCommand from reaching that call.
    const bool search = static_cast<bool>(links_.memberSearch);
    addCommand(C::MovementReport, QStringLiteral("Üye Hareket Raporu"), linked(C::MovementReport));
    addCommand(C::SingleSms, QStringLiteral("Üyeye Sms Gönder"), linked(C::SingleSms));
    addCommand(C::Family, QStringLiteral("Aile Kayıt İşlemi"), linked(C::Family));
    addCommand(C::Guests, QStringLiteral("Misafir Kayıt İşlemi"), linked(C::Guests));
    addCommand(C::Payments, QStringLiteral("Üye Ödeme Giriş İşlemi"), linked(C::Payments));
    addCommand(C::Debts, QStringLiteral("Üye Borç Giriş İşlemi"), linked(C::Debts));
    addCommand(C::Nutrition, QStringLiteral("Üye Beslenme Takip İşlemi"), linked(C::Nutrition));
    addCommand(C::Accrual, QStringLiteral("Muhasebe Tahakkuk İşlemi (Gecikme Faiz Hesabı)"), linked(C::Accrual));
    addCommand(C::FilledForm, QStringLiteral("Üye Bilgi Formu {Dolu}"), true);
    addCommand(C::BlankForm, QStringLiteral("Üye Bilgi Formu {Boş}"), true);
    addCommand(C::WarningLetter, QStringLiteral("İhtar İkaz Yazısı"), true);
    addCommand(C::Contract, QStringLiteral("Üyelik Sözleşmesi"), true);
    addCommand(C::MemberCard, QStringLiteral("Üye Kimlik Kartı Bas"), true);
    addCommand(C::VisitorCard, QStringLiteral("Ziyaretçi Kimlik Kartı Bas"), true);
    addCommand(C::DesignMemberCard, QStringLiteral("Üye Kimlik Kartı Dizayn Et"), true);
    addCommand(C::DesignVisitorCard, QStringLiteral("Ziyaretçi Kimlik Kartı Dizayn Et"), true);
    addCommand(C::PhotoFromFile, QStringLiteral("Fotoğrafı Dosyadan Al"), true);
    addCommand(C::PhotoFromClipboard, QStringLiteral("Fotoğrafı Panodan Yapıştır"), true);
    addCommand(C::PhotoFromScanner, QStringLiteral("Fotoğrafı Tarayıcıdan Al"), true);
    addCommand(C::RemovePhoto, QStringLiteral("Fotoğrafı Sil"), true);
    addCommand(C::SearchMember, QStringLiteral("Üye Ara"), search);
    addCommand(C::AddProgramme, QStringLiteral("Program Tanımı"), linked(C::AddProgramme));
    addCommand(C::AddMembershipType, QStringLiteral("Üyelik Tipi Tanımı"), linked(C::AddMembershipType));
    addCommand(C::AddGroupType, QStringLiteral("Grup Tipi Tanımı"), linked(C::AddGroupType));
    addCommand(C::PassPlans, QStringLiteral("Geçiş Planı Oluştur"), linked(C::PassPlans));
    addCommand(C::Referral, QStringLiteral("Referans Üye Seç"), search);
    // Card and fingerprint commands reach the terminals; they come with the terminal adapters.
    addCommand(C::DefineCard, QStringLiteral("Tanımla"), false);
    addCommand(C::RemoveCard, QStringLiteral("İptal"), false);
    addCommand(C::CopyFingerprints, QStringLiteral("Parmak İzi Cihaza Aktar"), false);

    fields_.menuBar = new QMenuBar(this);
    QMenu* menu = fields_.menuBar->addMenu(QStringLiteral("Ana Menü"));
    // These are the base screen's own actions, not copies, so a menu entry has the same enabled
    // state and the same handler as the action elsewhere. That includes the Save handler, which
    // the constructor replaces after this point.
    for (ui::RecordCommand record : {ui::RecordCommand::First, ui::RecordCommand::Previous, ui::RecordCommand::Next,
                                     ui::RecordCommand::Last, ui::RecordCommand::New, ui::RecordCommand::Save,
                                     ui::RecordCommand::Remove})
        menu->addAction(action(record));
    menu->addSeparator();
    // command() returns null for an id that was not added, so the menus and the toolbar can be
    // filled only after the addCommand calls above.
    for (C id : {C::MovementReport, C::SingleSms, C::Family, C::Guests, C::Payments, C::Debts, C::Nutrition, C::Accrual})
        menu->addAction(command(id));
    menu->addSeparator();
    QMenu* prints = menu->addMenu(QStringLiteral("Yazdır"));
    for (C id : {C::FilledForm, C::BlankForm, C::WarningLetter, C::Contract, C::MemberCard, C::VisitorCard})
        prints->addAction(command(id));
    prints->addSeparator();
    for (C id : {C::DesignMemberCard, C::DesignVisitorCard}) prints->addAction(command(id));
    QMenu* photo = menu->addMenu(QStringLiteral("Fotoğraf"));
    for (C id : {C::PhotoFromFile, C::PhotoFromClipboard, C::PhotoFromScanner, C::RemovePhoto})
        photo->addAction(command(id));
    menu->addSeparator();
    menu->addAction(action(ui::RecordCommand::Close));
    // A dialog has no menu bar area of its own; its layout reserves the space above the contents.
    // The layout therefore has to exist already when this runs.
    layout()->setMenuBar(fields_.menuBar);

    fields_.memberBar = new QToolBar(QStringLiteral("Custom 1"), this);
    fields_.memberBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fields_.memberBar->setMovable(false);
    for (C id : {C::Payments, C::Debts, C::Accrual, C::Family, C::Guests, C::Nutrition, C::MovementReport, C::SingleSms,
                 C::MemberCard, C::VisitorCard})
        fields_.memberBar->addAction(command(id));
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(1, fields_.memberBar);
}

// The return value tells whether the command did something: an unknown or disabled command, a
// refusal and a reported error all give false. Database and report errors thrown by the command
// methods are turned into a dialog here, so those methods can let them pass. Other exceptions are
// not caught.
bool MemberScreen::runCommand(MemberCommand id) {
    QAction* action = command(id);
    if (!action || !action->isEnabled()) return false;
    using C = MemberCommand;
    try {
        switch (id) {
            case C::MovementReport:
            case C::SingleSms:
            case C::Family:
            case C::Guests:
            case C::Payments:
            case C::Debts:
            case C::Nutrition:
            case C::Accrual: return openChild(id);
            case C::FilledForm: return print(MemberPrint::FilledForm);
            case C::BlankForm: return print(MemberPrint::BlankForm);
            case C::WarningLetter: return print(MemberPrint::Warning);
            case C::Contract: return print(MemberPrint::Contract);
            case C::MemberCard: return printCard(IdCard::Member, false);
            case C::VisitorCard: return printCard(IdCard::Visitor, false);
            case C::DesignMemberCard: return printCard(IdCard::Member, true);
            case C::DesignVisitorCard: return printCard(IdCard::Visitor, true);
            case C::PhotoFromFile:
            case C::PhotoFromClipboard:
            case C::PhotoFromScanner: return storePhoto(id);
            case C::RemovePhoto: return removePhoto();
            case C::SearchMember: return searchMember();
            case C::AddProgramme: return openDefinitions(MemberLink::Programmes, fields_.programme, programmeNames());
            case C::AddMembershipType:
                return openDefinitions(MemberLink::MembershipTypes, fields_.membershipType, membershipTypeNames());
            case C::AddGroupType: return openDefinitions(MemberLink::GroupTypes, fields_.groupType, groupTypeNames());
            case C::PassPlans: return openDefinitions(MemberLink::PassPlans, fields_.passPlan, passPlanNames());
            case C::Referral: return referral();
            case C::DefineCard:
            case C::RemoveCard:
            case C::CopyFingerprints: return false;
        }
    } catch (const DbError& error) {
        dialogs().error(error.message());
    } catch (const reports::ReportError& error) {
        dialogs().error(error.message());
    }
    return false;
}

// The member a command works on: what was typed is saved first; a new
// member that is not saved yet has no key for the other screens.
std::optional<int> MemberScreen::memberForCommand() {
    // Brings the typed text into the row first; without it hasChanges() could miss the last edits.
    if (!collect()) return std::nullopt;
    const ui::RecordSet& r = records();
    if (r.state() != ui::RecordState::Browse && r.hasChanges()) {
        // Has to be read before settleRow, because a successful save takes the row out of Insert.
        const bool wasNew = r.state() == ui::RecordState::Insert;
        if (!settleRow()) return std::nullopt;
        // settleRow stores the row but refreshes nothing. display() fills the editors, then
        // currentChanged settles a new member's number and sets savedNewMember_, which the next
        // test needs.
        display();
        currentChanged();
        // wasNew is tested too, because savedNewMember_ may still hold a member from an earlier
        // save. When the filter hides the new member, the list of all members is chosen, so that
        // the command works on this member and not on the row that happens to be current.
        if (wasNew && savedNewMember_ && records().currentKey() != savedNewMember_) {
            const int key = *savedNewMember_;
            chooseStatus(StatusChoice::All);
            if (records().moveTo(key)) {
                display();
                fields_.list->selectKey(key);
                currentChanged();
            }
        }
    }
    // An untouched new row skips the saving above and has no key, so it ends in the warning.
    if (const std::optional<int> key = records().currentKey()) return key;
    dialogs().warning(QStringLiteral("Bu işlem için önce üyenin bilgilerini kaydedin."));
    return std::nullopt;
}

// Runs the screen modally and returns true once it was shown, whatever the operator did in it.
// False means that there is no entry for the link, its function is empty or it returned no dialog.
bool MemberScreen::openLinked(MemberLink link, bool centred) {
    const auto it = links_.screens.find(link);
    if (it == links_.screens.end() || !it->second) return false;
    // The pointer deletes the dialog on return. If the dialog was given this screen as its parent,
    // its destructor also takes it off the parent's list, so it is not deleted a second time.
    const std::unique_ptr<QDialog> screen(it->second(this));
    if (!screen) return false;
    if (centred) {
        // The size has to be settled before the position is worked out. With this screen centred
        // at (800, 500) and a dialog of 400 x 300, whose own centre is (199, 149), the dialog
        // moves to (601, 351).
        screen->adjustSize();
        screen->move(geometry().center() - screen->rect().center());
    }
    screen->exec();
    return true;
}

// The linked screen is created with nothing but its parent, so the member is handed over through
// the shared run state. The values have to be set before openLinked, which creates and runs the
// screen in one go.
bool MemberScreen::openChild(MemberCommand id) {
    const std::optional<int> key = memberForCommand();
    if (!key) return false;
    const QString member = QString::number(*key);
    const ui::RecordSet& r = records();
    // Takes phone and names from the row; memberForCommand has already saved the typed text into
    // it.
    auto handSms = [&] {
        state_.smsPhone = r.value(QStringLiteral("EVCEP")).toString();
        state_.smsFirstName = r.value(QStringLiteral("ADI")).toString();
        state_.smsLastName = r.value(QStringLiteral("SOYADI")).toString();
    };
    const MemberLink link = *linkOf(id);
    bool centred = false;
    switch (id) {
        case MemberCommand::SingleSms: handSms(); break;
        case MemberCommand::Family:
        // These two screens get the member as owner; selectedMemberKey keeps its earlier value.
        case MemberCommand::Guests: state_.ownerMemberKey = member; break;
        case MemberCommand::Accrual:
            // Accrual is given both the message details and the member key.
            handSms();
            state_.selectedMemberKey = member;
            break;
        case MemberCommand::Payments:
        case MemberCommand::Debts:
        case MemberCommand::Nutrition:
            centred = true;
            state_.selectedMemberKey = member;
            break;
        // Of the commands that runCommand sends here, only the movement report reaches this case.
        default: state_.selectedMemberKey = member; break;
    }
    const bool opened = openLinked(link, centred);
    // Reads the statement again after the accrual screen has closed, and shows it even if the grid
    // was empty before.
    if (id == MemberCommand::Accrual) reloadPayments();
    return opened;
}

// Needs a saved member for every printout, the blank form included, since the key is part of the
// job. A viewer supplied in the links is used in place of the preview.
bool MemberScreen::print(MemberPrint print) {
    const std::optional<int> key = memberForCommand();
    if (!key) return false;
    // The context keeps a pointer to this store, so the store has to live as long as the context
    // is in use.
    const reports::LayoutStore store(settings_.dataDir());
    const reports::ReportContext context{database_.main(), &store, state_.companyKey, clock_.now()};
    const reports::RenderedReport report = reports::runReport(memberPrintJob(print, *key), context);
    // Done before the test for an empty report, so the payment grid is read again even when there
    // is nothing to print.
    if (print == MemberPrint::Warning) reloadPayments();
    if (report.isEmpty()) {
        dialogs().information(QStringLiteral("Yazdırılacak kayıt yok."));
        return false;
    }
    (links_.viewer ? links_.viewer : reports::previewViewer(dialogs()))(report, this);
    return true;
}

bool MemberScreen::printCard(IdCard card, bool design) {
    const reports::LayoutStore store(settings_.dataDir());
    const reports::ReportContext context{database_.main(), &store, state_.companyKey, clock_.now()};
    // Designing needs no saved member and does not check the number; the job takes the field as it
    // stands, even when it is empty.
    if (design) {
        const reports::ReportJob job = idCardJob(card, fields_.not1->text());
        if (links_.designer) links_.designer(job, context, this);
        else reports::openDesigner(job, context, dialogs(), this);
        return true;
    }
    if (!memberForCommand()) return false;
    // Read after memberForCommand, which may have saved the row and filled the editors anew. The
    // card is looked up by this number and not by the member key.
    const QString not1 = fields_.not1->text();
    if (not1.trimmed().isEmpty()) {
        dialogs().warning(QStringLiteral("Kimlik kartı üyenin \"Par/K. No\" numarasıyla basılır; bu alan boş."));
        return false;
    }
    const reports::RenderedReport report = reports::runReport(idCardJob(card, not1), context);
    if (report.isEmpty()) {
        dialogs().information(QStringLiteral("Yazdırılacak kayıt yok."));
        return false;
    }
    (links_.viewer ? links_.viewer : reports::previewViewer(dialogs()))(report, this);
    return true;
}

bool MemberScreen::storePhoto(MemberCommand id) {
    const QString not1 = fields_.not1->text();
    // Asked before a file dialog or the scanner starts, so the operator does not pick a picture
    // that cannot be stored under this number. No saved member is needed, because the photograph
    // goes by the number in the field.
    if (const std::optional<QString> refused = photos_.refusal(not1)) {
        dialogs().warning(*refused);
        return false;
    }
    // Only one of these two gets filled: sourceFile for a picture from disk, image for clipboard
    // and scanner. An empty sourceFile later selects store() instead of storeFile().
    QImage image;
    QString sourceFile;
    switch (id) {
        case MemberCommand::PhotoFromFile:
            sourceFile = dialogs().openFile(QStringLiteral("Fotoğraf Seç"), kPhotoFilter);
            // A cancelled dialog ends the command without a message.
            if (sourceFile.isEmpty()) return false;
            break;
        case MemberCommand::PhotoFromClipboard:
            image = QGuiApplication::clipboard()->image();
            if (image.isNull()) {
                dialogs().warning(QStringLiteral("Panoda bir resim yok. Resmi kopyalayıp yeniden deneyin."));
                return false;
            }
            break;
        default: {
            // A scanner supplied in the links comes first; SaneScanner is created only when there
            // is none.
            const std::unique_ptr<PhotoScanner> scanner =
                links_.scanner ? links_.scanner() : std::make_unique<SaneScanner>();
            const ScanResult scanned = scanner->scan();
            if (!scanned.ok()) {
                dialogs().warning(scanned.error.isEmpty() ? QStringLiteral("Tarayıcıdan resim alınamadı.")
                                                          : scanned.error);
                return false;
            }
            image = scanned.image;
            break;
        }
    }
    // The question comes only when a picture exists, and only after the new one is at hand, so a
    // failed scan or an empty clipboard never asks about replacing.
    if (photos_.lookup(not1).state == PhotoLookup::State::Found &&
        !dialogs().question(QStringLiteral("Üyenin kayıtlı fotoğrafı yenisiyle değiştirilecek. Devam etmek istiyor musunuz ?")))
        return false;
    const std::optional<QString> problem =
        sourceFile.isEmpty() ? photos_.store(not1, image) : photos_.storeFile(not1, sourceFile);
    if (problem) {
        dialogs().warning(*problem);
        return false;
    }
    // Looks the picture up again, so the screen shows what was stored and not the image held in
    // memory.
    showPhoto();
    return true;
}

bool MemberScreen::removePhoto() {
    const QString not1 = fields_.not1->text();
    if (const std::optional<QString> refused = photos_.refusal(not1)) {
        dialogs().warning(*refused);
        return false;
    }
    // A missing photo folder is also not Found, so it leads to the same message.
    if (photos_.lookup(not1).state != PhotoLookup::State::Found) {
        dialogs().information(QStringLiteral("Bu üyenin saklanmış bir fotoğrafı yok."));
        return false;
    }
    if (!dialogs().question(QStringLiteral("Üyenin fotoğrafı silinecektir.\rDevam Etmek İsiyor musunuz ?"))) return false;
    if (const std::optional<QString> problem = photos_.remove(not1)) {
        dialogs().warning(*problem);
        return false;
    }
    // Cleared by hand because showPhoto leaves the old picture standing when the photo folder is
    // missing.
    fields_.photo->clear();
    showPhoto();
    return true;
}

bool MemberScreen::searchMember() {
    const int key = links_.memberSearch(this);
    if (key <= 0) return false;
    // The typed row is saved before leaving it. If it is refused, the screen stays there and the
    // member found is not shown.
    if (!settleRow()) return false;
    // The search can return a member that the present filter hides. Choosing all members also
    // empties the search box, and the move is then tried once more; a key missing there as well
    // gives false.
    if (!records().moveTo(key)) {
        chooseStatus(StatusChoice::All);
        if (!records().moveTo(key)) return false;
    }
    // moveTo changes only the record set. The editors are filled next, then the list follows, and
    // currentChanged comes last because it reads the editors.
    display();
    fields_.list->selectKey(key);
    currentChanged();
    fields_.memberNo->setFocus(Qt::OtherFocusReason);
    return true;
}

bool MemberScreen::referral() {
    const int key = links_.memberSearch(this);
    if (key <= 0) return false;
    // Read from the table and not from records(), because the referring member may lie outside the
    // filtered list and the current row must not move.
    QSqlQuery query = veltran::exec(database_.main(), QStringLiteral("SELECT ADI, SOYADI, EVCEP FROM KART WHERE SIRA = ?"), {key});
    if (!query.next()) return false;
    // Replaces whatever name and phone were entered before. They are copied as text, so later
    // changes to the referring member do not reach this row.
    fields_.referralName->setText(query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString());
    fields_.referralPhone->setText(query.value(2).toString());
    collect();  // the row goes into edit
    fields_.notes->setFocus(Qt::OtherFocusReason);
    return true;
}

bool MemberScreen::openDefinitions(MemberLink link, QComboBox* lookup, const QString& sql) {
    const bool opened = openLinked(link, false);
    // Reloaded whether or not something was changed, since openLinked does not tell. loadLookup
    // keeps the current choice as long as its name is still in the list.
    loadLookup(lookup, sql);
    return opened;
}

}  // namespace veltran::members
