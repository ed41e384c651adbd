/*
 * Builds a query dialog row by row, reads its fields back through FieldReader and runs the job
 * made from them. The caption ties these together: rowOf turns it into a grid row, fields_ lists
 * the widgets of that row, and the reader asks for a field by caption and index. Fields must be
 * added before they are read, and a job builder must be set before runReport does anything.
 * FieldReader carries one ok_ flag through a run, so after the first refusal the later reads come
 * back empty without another message.
 */
#include "reports/screens/queryscreen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"
#include "data/schema/inspect.h"
#include "data/schema/schema.h"
#include "data/sql.h"
#include "reports/error.h"
#include "ui/datefield.h"
#include "ui/focusnext.h"

namespace veltran::reports {

namespace {

// A null widget fails both casts and reads as empty text, so a caption or index that does not
// exist is harmless here.
QString textOf(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
    return {};
}

// The blank first entry lets the operator go back to "nothing chosen". The query runs once, while
// the screen is being built, so rows added to the table later appear only on a new screen.
void fillPickList(QComboBox* combo, const QSqlDatabase& db, const QString& sql) {
    combo->addItem(QString());
    QSqlQuery query = exec(db, sql);
    while (query.next()) {
        const QString value = query.value(0).toString();
        // Blank values are left out because they would look like the empty entry. The others are
        // added untrimmed; FieldReader trims when it reads.
        if (!value.trimmed().isEmpty()) combo->addItem(value);
    }
}

// setEditable comes first: the completer and the line edit used below exist only on an editable
// combo. NoInsert keeps Enter from adding the typed text to the list.
QComboBox* pickList(const ui::ColumnType& type) {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The typed text stays as typed (it may be a LIKE pattern); matches are offered in a list.
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // Only text columns with a known length limit the typing; other kinds are checked when the
    // field is read.
    if (type.kind == ui::ColumnKind::Text && type.length > 0) combo->lineEdit()->setMaxLength(type.length);
    combo->setMinimumContentsLength(14);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// Room for "31.12.2026" (or "23:59:59") and a little more.
void fitDateWidth(QLineEdit* field) {
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
}

// The same length rule as in pickList, for a plain box.
QLineEdit* textBox(const ui::ColumnType& type) {
    auto* edit = new QLineEdit;
    if (type.kind == ui::ColumnKind::Text && type.length > 0) edit->setMaxLength(type.length);
    return edit;
}

}  // namespace

// Looks the column up in the schema, comparing the column name with its case: "not1" would not
// find a column declared as "NOT1". An unknown table or column is no error but falls back to a
// general text type, so a misspelt name shows only as a looser check.
ui::ColumnType layoutColumnType(const char* table, const char* column) {
    if (const schema::Table* t = schema::findTable(table)) {
        for (const schema::Column& c : t->columns) {
            if (qstrcmp(c.name, column) == 0) return ui::columnTypeFrom(schema::normalizedType(c.type));
        }
    }
    return ui::columnTypeFrom(QStringLiteral("VARCHAR(250)"));
}

// --- FieldReader ---------------------------------------------------------

FieldReader::FieldReader(QueryScreen& screen) : screen_(screen) {}

// Trimmed, so a field holding only blanks counts as empty in integer().
QString FieldReader::raw(const QString& caption, int index) const {
    return textOf(screen_.field(caption, index)).trimmed();
}

// The flag falls first, then the operator is told, and the focus moves last, so that the cursor
// waits in the refused field once the message is done.
void FieldReader::refuse(const QString& caption, int index, const QString& message) {
    ok_ = false;
    screen_.parts().dialogs.warning(message);
    if (QWidget* w = screen_.field(caption, index)) w->setFocus();
}

// Checks against the type that addField stored for this very widget. An empty result can mean an
// empty field or a refusal; only ok() tells them apart.
QString FieldReader::text(const QString& caption, int index) {
    if (!ok_) return {};
    const QString typed = raw(caption, index);
    const ui::CheckedValue checked = ui::checkValue(screen_.columnType(screen_.field(caption, index)), typed, caption);
    if (!checked.ok()) {
        refuse(caption, index, checked.message);
        return {};
    }
    // The typed text goes back, not the converted value: the check only accepts or refuses it.
    return typed;
}

// Checks against INTEGER whatever the column of the field is, since the filter needs a number even
// where the column holds text. An empty field leaves before the check and keeps ok_ true.
std::optional<int> FieldReader::integer(const QString& caption, int index) {
    if (!ok_) return std::nullopt;
    const QString typed = raw(caption, index);
    if (typed.isEmpty()) return std::nullopt;
    const ui::CheckedValue checked = ui::checkValue(ui::columnTypeFrom(QStringLiteral("INTEGER")), typed, caption);
    if (!checked.ok()) {
        refuse(caption, index, checked.message);
        return std::nullopt;
    }
    return checked.value.toInt();
}

// readForSave has three outcomes: nothing for an impossible date, a null date for an empty field,
// and a real date. The first clears ok_; the second becomes an empty optional, which a filter can
// take as an open end.
std::optional<QDate> FieldReader::date(const QString& caption, int index) {
    if (!ok_) return std::nullopt;
    auto* field = qobject_cast<ui::DateField*>(screen_.field(caption, index));
    if (!field) return std::nullopt;
    const std::optional<QDate> read = field->readForSave();  // tells the operator about an impossible date
    if (!read) {
        // Only the flag is set, without refuse(), because the field has already told the operator
        // and a second message would follow.
        ok_ = false;
        return std::nullopt;
    }
    return read->isNull() ? std::nullopt : read;
}

// Works as date() does, with a null time standing for an empty field.
std::optional<QTime> FieldReader::time(const QString& caption, int index) {
    if (!ok_) return std::nullopt;
    auto* field = qobject_cast<ui::TimeField*>(screen_.field(caption, index));
    if (!field) return std::nullopt;
    const std::optional<QTime> read = field->readForSave();
    if (!read) {
        ok_ = false;
        return std::nullopt;
    }
    return read->isNull() ? std::nullopt : read;
}

// --- QueryScreen ---------------------------------------------------------

QueryScreen::QueryScreen(ReportScreenParts parts, const QString& caption, const QString& closeCaption, bool onTab,
                         QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)), grid_(new QGridLayout), page_(new QVBoxLayout) {
    // page_ has no parent yet; it is placed below, either in the tab or straight in the dialog.
    // The add methods put their rows into grid_ inside it, so they need not know which of the two
    // was chosen.
    setWindowTitle(caption);
    setMinimumWidth(380);
    grid_->setColumnStretch(4, 1);
    page_->addLayout(grid_);

    auto* run = new QPushButton(QStringLiteral("Rapor Al"));
    auto* close = new QPushButton(closeCaption);
    buttons_ << run << close;
    // In a QDialog an auto-default button is pressed by Enter. Switching that off keeps Enter in a
    // field from starting the report or closing the screen.
    for (QPushButton* b : buttons_) b->setAutoDefault(false);
    connect(run, &QPushButton::clicked, this, &QueryScreen::runReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(run);
    commands->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    if (onTab) {
        auto* tabs = new QTabWidget;
        auto* tab = new QWidget;
        tab->setLayout(page_);
        tabs->addTab(tab, QStringLiteral("Sorgu Ekranı"));
        layout->addWidget(tabs, 1);
    } else {
        layout->addLayout(page_, 1);
    }
    layout->addLayout(commands);
    ui::installFocusNextOnEnter(this);
}

// The position in captions_ is the grid row, so captions must never be removed or reordered. A
// known caption gives its existing row; a new one gets its label in column 0 and its first widget
// in column 1.
int QueryScreen::rowOf(const QString& caption) {
    qsizetype row = captions_.indexOf(caption);
    if (row >= 0) return static_cast<int>(row);
    captions_ << caption;
    row = captions_.size() - 1;
    grid_->addWidget(new QLabel(caption), static_cast<int>(row), 0);
    nextColumn_.insert(caption, 1);
    return static_cast<int>(row);
}

// Each widget takes the next free column of its row. With a box, a button and a second box the
// columns are 1, 2 and 3, but only the boxes enter fields_, so the second box has index 1 and not
// 2.
void QueryScreen::addToRow(const QString& caption, QWidget* widget, bool isField) {
    const int row = rowOf(caption);
    const int column = nextColumn_.value(caption, 1);
    grid_->addWidget(widget, row, column);
    nextColumn_.insert(caption, column + 1);
    if (isField) fields_[caption] << widget;
    // Buttons beside a field join buttons_, which lets button() find them by their text, and lose
    // auto-default like the two commands.
    if (auto* b = qobject_cast<QPushButton*>(widget)) {
        b->setAutoDefault(false);
        buttons_ << b;
    }
}

// The way in for fields that get checked: it records the type by widget. A field put in through
// addToRow alone has no entry, and columnType then gives a default-made type.
void QueryScreen::addField(const QString& caption, QWidget* widget, const ui::ColumnType& type) {
    types_.insert(widget, type);
    addToRow(caption, widget, true);
}

QLineEdit* QueryScreen::addText(const QString& caption, const char* table, const char* column) {
    const ui::ColumnType type = layoutColumnType(table, column);
    QLineEdit* edit = textBox(type);
    addField(caption, edit, type);
    return edit;
}

QComboBox* QueryScreen::addPickList(const QString& caption, const QString& valuesSql, const char* table,
                                    const char* column) {
    const ui::ColumnType type = layoutColumnType(table, column);
    QComboBox* combo = pickList(type);
    fillPickList(combo, parts_.db, valuesSql);
    addField(caption, combo, type);
    return combo;
}

// The order of the two calls gives the meaning: the first box is index 0, "from", the second index
// 1, "to".
void QueryScreen::addTextRange(const QString& caption, const char* table, const char* column) {
    addText(caption, table, column);
    addText(caption, table, column);
}

void QueryScreen::addPickRange(const QString& caption, const QString& valuesSql, const char* table,
                               const char* column) {
    const ui::ColumnType type = layoutColumnType(table, column);
    QComboBox* from = pickList(type);
    fillPickList(from, parts_.db, valuesSql);
    QComboBox* to = pickList(type);
    // Copies the entries, the blank one included, instead of running the query twice, so both ends
    // offer the same list.
    for (int i = 0; i < from->count(); ++i) to->addItem(from->itemText(i));
    addField(caption, from, type);
    addField(caption, to, type);
}

void QueryScreen::addDateRange(const QString& caption, const QDate& from, const QDate& to) {
    // Goes through the ends in order, so "from" gets index 0 and "to" index 1. The caption is
    // handed to each field as well, since a field tells the operator about a bad value by itself.
    for (const QDate& date : {from, to}) {
        auto* field = new ui::DateField(&parts_.dialogs);
        field->setCaption(caption);
        field->setDate(date);
        fitDateWidth(field);
        addField(caption, field, ui::columnTypeFrom(QStringLiteral("DATE")));
    }
}

void QueryScreen::addTimeRange(const QString& caption, const QTime& from, const QTime& to) {
    for (const QTime& time : {from, to}) {
        auto* field = new ui::TimeField(&parts_.dialogs);
        field->setCaption(caption);
        field->setTime(time);
        fitDateWidth(field);
        addField(caption, field, ui::columnTypeFrom(QStringLiteral("TIME")));
    }
}

// Not editable, so the text can only be one of `items`; the general text type is there because
// text() checks each field it reads.
QComboBox* QueryScreen::addChoice(const QString& caption, const QStringList& items, int current) {
    auto* combo = new QComboBox;
    combo->addItems(items);
    combo->setCurrentIndex(current);
    addField(caption, combo, ui::columnTypeFrom(QStringLiteral("VARCHAR(250)")));
    return combo;
}

void QueryScreen::addOrder(const QStringList& choices, int preselected) {
    auto* box = new QGroupBox(QStringLiteral("Sıralama Şekli"));
    auto* layout = new QVBoxLayout(box);
    order_ = new QButtonGroup(this);
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices.at(i));
        // The id is the position in `choices`, which is what order() returns. Without an explicit
        // id QButtonGroup would assign negative ones. A `preselected` outside the list leaves no
        // button checked, and order() then gives -1.
        order_->addButton(radio, i);
        layout->addWidget(radio);
        if (i == preselected) radio->setChecked(true);
    }
    page_->addWidget(box);
    page_->addStretch();
}

// An unknown caption or an index past the end gives null, not an error.
QWidget* QueryScreen::field(const QString& caption, int index) const {
    return fields_.value(caption).value(index, nullptr);
}

QStringList QueryScreen::orderChoices() const {
    QStringList choices;
    if (!order_) return choices;
    for (QAbstractButton* b : order_->buttons()) choices << b->text();
    return choices;
}

int QueryScreen::order() const { return order_ ? order_->checkedId() : -1; }

QPushButton* QueryScreen::button(const QString& caption) const {
    for (QPushButton* b : buttons_) {
        if (b->text() == caption) return b;
    }
    return nullptr;
}

// Made anew for each run, so the company and the time are those of the moment the report starts.
// `store` points into this screen's own parts, so the context must not outlive the screen.
ReportContext QueryScreen::context() const {
    ReportContext context;
    context.db = parts_.db;
    context.store = &parts_.store;
    context.companyKey = parts_.state.companyKey;
    context.printedAt = parts_.clock.now();
    return context;
}

void QueryScreen::runReport() {
    if (!builder_) return;
    Dialogs& dialogs = parts_.dialogs;
    try {
        // A new reader for each press: ok_ starts true again after an earlier refusal.
        FieldReader reader(*this);
        const std::optional<ReportJob> job = builder_(reader);
        // Both are tested, so a builder that returns a job in spite of a refused field still runs
        // nothing.
        if (!job || !reader.ok()) return;
        // The namespace is spelled out because the member function of the same name hides the free
        // one.
        const RenderedReport report = reports::runReport(*job, context());
        // An empty result prints nothing; the screen closes all the same.
        if (!report.isEmpty()) {
            if (parts_.viewer) {
                parts_.viewer(report, this);
            } else {
                showPreview(report, dialogs, this);
            }
        }
        // Reached only after the viewer has returned. A refusal or one of the errors caught below
        // skips it, so the screen stays open with the typed values for another try.
        accept();
    } catch (const ReportError& error) {
        dialogs.warning(error.message());
    } catch (const DbError& error) {
        dialogs.error(error.message());
    }
}

}  // namespace veltran::reports
