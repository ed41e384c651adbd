/*
 * A modal dialog re-runs a bound member query whenever its search text changes and hands back the
 * key of the row the user activates. The text goes through memberSearchQuery to the grid; an
 * activated row goes through choose, which stores the key and accepts the dialog. chooseMember
 * wraps this in one blocking call, and memberSearchForReports builds on that call to read the
 * chosen row's name fields.
 */
#include "members/screens/searchscreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/sql.h"
#include "members/search.h"
#include "ui/grid.h"

namespace veltran::members {

namespace {

ui::GridColumn textColumn(const QString& field, const QString& caption) {
    ui::GridColumn column;
    column.field = field;
    column.caption = caption;
    return column;
}

}  // namespace

SearchScreen::SearchScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), db_(std::move(db)), dialogs_(dialogs), box_(new QLineEdit(this)), list_(new ui::QueryGrid(this)) {
    setWindowTitle(QStringLiteral("Kayıt Arama İşlemleri"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Hızlı Arama"), this));
    box_->setObjectName(QStringLiteral("hizliArama"));
    // The same limit cuts the text in memberSearchQuery, whose CAST is two characters wider to
    // leave room for the surrounding percent signs.
    box_->setMaxLength(kSearchTextLimit);
    row->addWidget(box_, 1);
    layout->addLayout(row);

    list_->setDialogs(&dialogs_);
    list_->setColumns({
        textColumn(QStringLiteral("NOT1"), QStringLiteral("Parmak / Kart No")),
        textColumn(QStringLiteral("ADI"), QStringLiteral("Adı")),
        textColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı")),
        textColumn(QStringLiteral("GRUBU"), QStringLiteral("Program Adı")),
        textColumn(QStringLiteral("OZEL_KODU3"), QStringLiteral("Üyelik Tipi")),
    });
    list_->setKeyField(QStringLiteral("SIRA"));
    layout->addWidget(list_, 1);
    resize(720, 480);

    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    connect(list_, &ui::QueryGrid::activated, this, [this](const QVariant& key) { choose(key); });
}

void SearchScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list is first filled here, not in the constructor, and is read again on a later show
    // with the text still in the box.
    search(box_->text());
    box_->setFocus(Qt::OtherFocusReason);
}

void SearchScreen::search(const QString& typed) {
    const SearchQuery query = memberSearchQuery(typed);
    list_->setQuery(db_, query.sql, query.binds);
    // Reached from Qt event and signal handlers, which an exception must not leave, so a database
    // error ends here as a message.
    try {
        list_->refresh();
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

bool SearchScreen::choose(const QVariant& key) {
    // Without a usable key the dialog stays open and chosen_ keeps its value.
    if (!key.isValid() || key.isNull()) return false;
    chosen_ = key.toInt();
    accept();
    return true;
}

int chooseMember(QSqlDatabase db, Dialogs& dialogs, QWidget* parent, int) {
    SearchScreen screen(std::move(db), dialogs, parent);
    if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
        const QRect area = desktop->availableGeometry();
        // An area of 1920 x 1040 at the origin has its centre at (959, 519), so a 720 x 480 dialog
        // goes to (599, 279).
        screen.move(area.center() - QPoint(screen.width() / 2, screen.height() / 2));
    }
    screen.exec();
    return screen.result() == QDialog::Accepted ? screen.chosenKey() : 0;
}

reports::MemberSearch memberSearchForReports(QSqlDatabase db, Dialogs& dialogs) {
    // The connection handle is copied into the closure, but dialogs is held by reference and must
    // outlive the returned function.
    return [db, &dialogs](QWidget* parent) -> std::optional<reports::ChosenMember> {
        const int key = chooseMember(db, dialogs, parent);
        if (key <= 0) return std::nullopt;
        try {
            QSqlQuery query = exec(db, QStringLiteral("SELECT NOT1, ADI, SOYADI FROM KART WHERE SIRA = ?"), {key});
            // The row may have gone since it was picked; that counts as no choice.
            if (!query.next()) return std::nullopt;
            return reports::ChosenMember{query.value(0).toString(), query.value(1).toString(),
                                         query.value(2).toString()};
        } catch (const DbError& error) {
            dialogs.error(error.message());
            return std::nullopt;
        }
    };
}

}  // namespace veltran::members
