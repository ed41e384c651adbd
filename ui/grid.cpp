/*
 * Runs a stored query, copies its rows into a table model and shows them in a QTableView with a
 * painted footer line below. setQuery just stores the text and binds; refresh executes them,
 * replaces the model's rows and finds the current row again by its key. An in-place edit goes
 * through setData into GridModel::store, which checks the value, hands it to the commit callback
 * and changes the kept row once that accepts. Result field names are held in upper case for
 * lookup, and selecting_ tells row changes made by code from those made by the operator.
 */
#include "ui/grid.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/sql.h"
#include "ui/core/columnvalue.h"
#include "ui/core/format.h"

namespace veltran::ui {

namespace {

// Decides by the stored type, not the content: the text "12" is not numeric, so displayText shows
// it as it came.
bool isNumeric(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
    }
}

// Null matches nothing, so rowOf cannot find a row whose key is null. Numbers compare by value
// across types, so an int 5 equals a double 5.0; other values compare as text, case included.
bool sameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return false;
    if (isNumeric(a) && isNumeric(b)) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

bool isNumberFormat(CellFormat format) {
    return format == CellFormat::Integer || format == CellFormat::Amount || format == CellFormat::Number;
}

// Gives checkValue the type to hold typed input against. It follows from the column's format, not
// from the database's own column type. Check cells do not come through here, because store skips
// the check for them.
ColumnType typeForFormat(CellFormat format) {
    switch (format) {
        case CellFormat::Integer: return columnTypeFrom(QStringLiteral("BIGINT"));
        case CellFormat::Amount:
        case CellFormat::Number: return columnTypeFrom(QStringLiteral("DOUBLE PRECISION"));
        case CellFormat::Date: return columnTypeFrom(QStringLiteral("DATE"));
        case CellFormat::Time: return columnTypeFrom(QStringLiteral("TIME"));
        case CellFormat::DateTime: return columnTypeFrom(QStringLiteral("TIMESTAMP"));
        case CellFormat::Text:
        case CellFormat::Check: break;
    }
    return ColumnType{ColumnKind::LongText};
}

// Shared by cells and footer sums. The default branch serves the sum of a column that is neither
// Amount nor Number, which is shown without decimals.
QString numberText(const GridColumn& column, double value) {
    switch (column.format) {
        case CellFormat::Amount: return formatAmount(value, column.pattern.isEmpty() ? kAmountPattern : column.pattern);
        case CellFormat::Number: return formatNumber(value, column.decimals);
        default: return formatNumber(value, 0);
    }
}

// A value whose type does not suit the column's format is shown as plain text instead of being
// dropped, so a mismatch stays visible. Null gives an empty cell, not a zero.
QString displayText(const GridColumn& column, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (column.format) {
        case CellFormat::Text: return value.toString();
        case CellFormat::Integer: return isNumeric(value) ? QString::number(value.toLongLong()) : value.toString();
        case CellFormat::Amount:
        case CellFormat::Number: return isNumeric(value) ? numberText(column, value.toDouble()) : value.toString();
        case CellFormat::Date:
            if (value.metaType().id() == QMetaType::QDate) return formatDate(value.toDate());
            // A timestamp in a Date column shows its date part; the Time case below does the same
            // with the time part.
            if (value.metaType().id() == QMetaType::QDateTime) return formatDate(value.toDateTime().date());
            return value.toString();
        case CellFormat::Time:
            if (value.metaType().id() == QMetaType::QTime) return formatTime(value.toTime());
            if (value.metaType().id() == QMetaType::QDateTime) return formatTime(value.toDateTime().time());
            return value.toString();
        case CellFormat::DateTime:
            if (value.metaType().id() == QMetaType::QDateTime) return formatDateTime(value.toDateTime());
            return value.toString();
        // Check cells have no text; the model's CheckStateRole supplies the box.
        case CellFormat::Check: return QString();
    }
    return value.toString();
}

// What an editor starts with: numbers without grouping, so they read back unchanged.
QString editText(const GridColumn& column, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    if ((column.format == CellFormat::Amount || column.format == CellFormat::Number) && isNumeric(value)) {
        // Amount does not consult its pattern here: the editor gets two decimals whatever the
        // pattern shows.
        const int decimals = column.format == CellFormat::Number ? column.decimals : 2;
        return formatNumber(value.toDouble(), decimals, false);
    }
    return displayText(column, value);
}

}  // namespace

// A name the result lacks gives an invalid QVariant, so a colour callback may ask for a field that
// some queries leave out.
QVariant GridRow::value(const QString& field) const {
    const qsizetype index = fields_->indexOf(field.toUpper());
    return index < 0 ? QVariant() : values_->value(index);
}

// Holds the result as plain values and maps grid columns onto it. Columns and fields are separate
// lists: a column may show any field in any order, and fieldOf links the two, so it must be
// rebuilt whenever either changes.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QueryGrid* owner) : QAbstractTableModel(owner), owner_(owner) {}

    // Kept apart from columns so that remap can derive the shown ones afresh for each result; when
    // this is empty they follow the query's fields.
    QList<GridColumn> configured;
    QList<GridColumn> columns;  // what is shown
    // Upper-cased names from the last result, in the same order as the values in each entry of
    // rows.
    QStringList fields;
    QList<QVariantList> rows;
    QList<qsizetype> fieldOf;  // per grid column, index into fields or -1
    QString keyField;
    GridColorCallback color;
    GridCommitCallback commit;

    // The configured columns, or one text column per field when none are configured.
    void remap() {
        // With fields ID, NAME and columns configured as name, id, fieldOf becomes 1, 0. A column
        // whose field is not in the result gets -1 and shows empty cells. Before the first refresh
        // there are no fields, so every configured column maps to -1.
        columns = configured;
        if (columns.isEmpty()) {
            for (const QString& field : std::as_const(fields)) {
                GridColumn column;
                column.field = field;
                column.caption = field;
                columns << column;
            }
        }
        fieldOf.clear();
        for (const GridColumn& column : std::as_const(columns)) fieldOf << fields.indexOf(column.field.toUpper());
    }

    // The reset signals must enclose the change, because the view asks again for column count,
    // headers and cells when the reset ends.
    void configure(const QList<GridColumn>& newColumns) {
        beginResetModel();
        configured = newColumns;
        remap();
        endResetModel();
    }

    // The range checks let callers pass any row and column; an unmapped column reads as an invalid
    // value.
    QVariant cell(int row, int column) const {
        if (row < 0 || row >= rows.size() || column < 0 || column >= fieldOf.size()) return {};
        const qsizetype field = fieldOf.at(column);
        return field < 0 ? QVariant() : rows.at(row).value(field);
    }

    // Invalid when the key field is unset or absent from the result, or the row is out of range.
    // That covers row -1 of an invalid index, so the signal handlers can pass it on unchecked.
    QVariant key(int row) const {
        const qsizetype field = fields.indexOf(keyField.toUpper());
        if (field < 0 || row < 0 || row >= rows.size()) return {};
        return rows.at(row).value(field);
    }

    // Rows and fields are swapped inside one reset, so the view does not see new rows with an old
    // column mapping. The reset drops the view's current index, which is why refresh saves the key
    // first.
    void reset(QStringList newFields, QList<QVariantList> newRows) {
        beginResetModel();
        fields = std::move(newFields);
        rows = std::move(newRows);
        remap();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no child rows, so a valid parent must report 0.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns.size())
            return columns.at(section).caption;
        return {};
    }

    // Both the column's editable flag and a commit callback are needed; without the callback the
    // whole grid is read-only.
    bool canEdit(int column) const {
        return commit && column >= 0 && column < columns.size() && columns.at(column).editable;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (!index.isValid() || !canEdit(index.column())) return flags;
        // Check cells toggle through their box and open no editor. As they lack ItemIsEditable, a
        // double click on one still emits activated.
        if (columns.at(index.column()).format == CellFormat::Check) return flags | Qt::ItemIsUserCheckable;
        return flags | Qt::ItemIsEditable;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const GridColumn& column = columns.at(index.column());
        switch (role) {
            case Qt::DisplayRole: return displayText(column, cell(index.row(), index.column()));
            case Qt::EditRole: return editText(column, cell(index.row(), index.column()));
            case Qt::CheckStateRole:
                if (column.format != CellFormat::Check) return {};
                // The exact text "True" ticks the box, the same text setData stores; null and
                // other texts leave it clear.
                return cell(index.row(), index.column()).toString() == QLatin1String("True") ? Qt::Checked : Qt::Unchecked;
            case Qt::TextAlignmentRole:
                if (isNumberFormat(column.format)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
                if (column.format == CellFormat::Check) return QVariant(Qt::AlignCenter);
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            case Qt::BackgroundRole:
            case Qt::ForegroundRole: {
                if (!color) return {};
                // GridRow points into the model's own lists, so a callback must not keep it after
                // returning. It runs separately for the background and foreground of each painted
                // cell, so it should be quick.
                const CellColors colors =
                    color(GridRow(&fields, &rows.at(index.row()), index.row()), column);
                const QColor& chosen = role == Qt::BackgroundRole ? colors.background : colors.foreground;
                // An invalid colour becomes an empty QVariant, which makes the view fall back to
                // its default.
                return chosen.isValid() ? QVariant(chosen) : QVariant();
            }
            default: return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid()) return false;
        const GridColumn& column = columns.at(index.column());
        if (column.format == CellFormat::Check) {
            // Each kind of cell accepts just its own role: the box for Check, the editor's text
            // for the rest.
            if (role != Qt::CheckStateRole) return false;
            const bool checked = value.toInt() == Qt::Checked;
            return store(index.row(), index.column(), checked ? QStringLiteral("True") : QStringLiteral("False"));
        }
        if (role != Qt::EditRole) return false;
        return store(index.row(), index.column(), value);
    }

    // The one place where a kept value changes after loading. The order matters: check, commit,
    // then update, so a refusal at any stage returns false with the old value still in the cell.
    bool store(int row, int columnIndex, const QVariant& typed) {
        if (!canEdit(columnIndex) || row < 0 || row >= rows.size()) return false;
        const GridColumn& column = columns.at(columnIndex);
        const qsizetype field = fieldOf.at(columnIndex);
        if (field < 0) return false;
        QVariant value = typed;
        if (column.format != CellFormat::Check) {
            const CheckedValue checked = checkValue(typeForFormat(column.format), typed, column.caption);
            if (!checked.ok()) {
                owner_->showMessage(checked.message, false);
                return false;
            }
            // The checked value replaces the typed one, so the callback and the kept row get the
            // same converted value.
            value = checked.value;
        }
        try {
            // The callback receives the row's key and the upper-case field name, not the caption.
            // It must leave the grid's rows and columns in place, as row and field are used again
            // afterwards.
            if (const std::optional<QString> refusal = commit(key(row), fields.at(field), value)) {
                owner_->showMessage(*refusal, false);
                return false;
            }
        } catch (const DbError& error) {
            // A DbError is shown as an error, a refusal as a warning. Other exceptions pass
            // through to the caller.
            owner_->showMessage(error.message(), true);
            return false;
        }
        rows[row][field] = value;
        // The whole row is announced, not just the edited cell, because the colours of its other
        // cells may depend on this value.
        emit dataChanged(index(row, 0), index(row, static_cast<int>(columns.size()) - 1));
        owner_->updateFooter();
        return true;
    }

    QString footer(int columnIndex) const {
        if (columnIndex < 0 || columnIndex >= columns.size()) return {};
        const GridColumn& column = columns.at(columnIndex);
        // Counts rows, not filled cells: three rows with one null in this column still give 3.
        if (column.footer == FooterKind::Count) return formatNumber(static_cast<double>(rows.size()), 0);
        if (column.footer != FooterKind::Sum) return {};
        const qsizetype field = fieldOf.at(columnIndex);
        double sum = 0;
        if (field >= 0) {
            for (const QVariantList& row : rows) {
                const QVariant& v = row.at(field);
                // Nulls are skipped: 10, null and 2.5 sum to 12.5. A sum column without a matching
                // field shows 0.
                if (!v.isNull()) sum += v.toDouble();
            }
        }
        return numberText(column, sum);
    }

private:
    QueryGrid* owner_;
};

namespace {

// The footer line under the list, its cells under the list's columns.
class FooterBar : public QWidget {
public:
    FooterBar(QTableView* view, GridModel* model, QWidget* parent) : QWidget(parent), view_(view), model_(model) {
        // The fixed vertical policy keeps the line at the height from sizeHint and leaves the
        // remaining space to the list.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(100, fontMetrics().height() + 8); }

protected:
    // Texts are computed on each paint, so a sum walks all rows every time; in return nothing is
    // cached that an edit could leave stale.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().alternateBase());
        painter.setPen(palette().mid().color());
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().text().color());
        const QHeaderView* header = view_->horizontalHeader();
        const QRect viewport = view_->viewport()->geometry();
        // Clipping to the viewport's width keeps a partly scrolled column's text from running
        // under the vertical scroll bar.
        painter.setClipRect(QRect(viewport.left(), 0, viewport.width(), height()));
        for (int column = 0; column < model_->columnCount(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QString text = model_->footer(column);
            if (text.isEmpty()) continue;
            // sectionViewportPosition already accounts for scrolling. With the viewport at 1, a
            // section at 100 and 80 wide, the text starts at 104 and has 74 pixels, a margin of 3
            // on each side.
            const QRect cell(viewport.left() + header->sectionViewportPosition(column) + 3, 0,
                             header->sectionSize(column) - 6, height());
            // A count is right-aligned even under a text column; a sum follows the format of its
            // column.
            const Qt::Alignment align = isNumberFormat(model_->columns.at(column).format) ||
                                                model_->columns.at(column).footer == FooterKind::Count
                                            ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter;
            painter.drawText(cell, static_cast<int>(align), text);
        }
    }

private:
    QTableView* view_;
    GridModel* model_;
};

}  // namespace

QueryGrid::QueryGrid(QWidget* parent) : QWidget(parent), model_(new GridModel(this)), view_(new QTableView(this)) {
    // setModel creates the selection model, so it must come before the currentRowChanged
    // connection below; setting another model later would leave that connection behind.
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->installEventFilter(this);
    footer_ = new FooterBar(view_, model_, this);
    footer_->hide();

    auto* layout = new QVBoxLayout(this);
    // No margins or spacing: the footer shares the list's left edge, and FooterBar relies on that
    // when it uses the viewport's x position as its own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Stays silent while code moves the selection, so a screen that calls selectKey
                // from its own handler does not trigger itself.
                if (!selecting_) emit currentKeyChanged(model_->key(current.row()));
            });
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // On an editable cell the double click opens the editor, so it must not activate the row
        // as well.
        if (model_->flags(index) & Qt::ItemIsEditable) return;
        emit activated(model_->key(index.row()));
    });
    QHeaderView* header = view_->horizontalHeader();
    // The footer draws at the header's positions, so it must repaint whenever a column is resized
    // or moved or the list scrolls sideways.
    connect(header, &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, footer_, qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
}

QueryGrid::~QueryGrid() = default;

// Clearing fitted_ makes the next refresh size the columns without a fixed width, once there is
// content to measure. The footer is visible when at least one column asks for it.
void QueryGrid::setColumns(const QList<GridColumn>& columns) {
    model_->configure(columns);
    fitted_ = false;
    bool anyFooter = false;
    for (int i = 0; i < columns.size(); ++i) {
        view_->setColumnHidden(i, columns.at(i).hidden);
        if (columns.at(i).width > 0) view_->setColumnWidth(i, columns.at(i).width);
        anyFooter = anyFooter || columns.at(i).footer != FooterKind::None;
    }
    footer_->setVisible(anyFooter);
}

const QList<GridColumn>& QueryGrid::columns() const { return model_->columns; }

// Upper-cased to match the names refresh stores.
void QueryGrid::setKeyField(const QString& field) { model_->keyField = field.toUpper(); }

// Runs nothing and leaves the rows on screen; they change at the next refresh.
void QueryGrid::setQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) {
    db_ = db;
    sql_ = sql;
    binds_ = binds;
}

// The query is run and read completely before the model is touched, so if it throws, the old rows
// and the current row remain.
void QueryGrid::refresh() {
    // Must be read before the reset, which clears the current index.
    const QVariant key = currentKey();
    QSqlQuery query = exec(db_, sql_, binds_);
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i).toUpper();
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) row << query.value(i);
        rows << std::move(row);
    }
    selecting_ = true;
    model_->reset(std::move(fields), std::move(rows));
    selecting_ = false;
    // Runs on the first refresh after construction or setColumns. Later ones skip it, so widths
    // the operator has dragged survive.
    if (!fitted_) {
        for (int i = 0; i < model_->columns.size(); ++i) {
            view_->setColumnHidden(i, model_->columns.at(i).hidden);
            if (model_->columns.at(i).width <= 0) view_->resizeColumnToContents(i);
        }
        fitted_ = true;
    }
    // If the row is gone, selectKey finds nothing and the list is left without a current row.
    if (key.isValid()) selectKey(key);
    updateFooter();
}

void QueryGrid::setColorCallback(GridColorCallback callback) {
    model_->color = std::move(callback);
    // The model emits no change signal for a new callback, so the repaint is requested here.
    view_->viewport()->update();
}

void QueryGrid::setCommitCallback(GridCommitCallback callback) { model_->commit = std::move(callback); }

void QueryGrid::setMultiSelection(bool multi) {
    view_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int QueryGrid::rowCount() const { return model_->rowCount(); }

QVariant QueryGrid::value(int row, const QString& field) const {
    const qsizetype index = model_->fields.indexOf(field.toUpper());
    if (index < 0 || row < 0 || row >= model_->rows.size()) return {};
    return model_->rows.at(row).value(index);
}

QString QueryGrid::text(int row, int column) const {
    // An index out of range is invalid, and data then returns nothing, so the text is empty.
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QString QueryGrid::footerText(int column) const { return model_->footer(column); }

QVariant QueryGrid::currentKey() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->key(current.row()) : QVariant();
}

// Follows the selection's order, which need not be the order on screen.
QVariantList QueryGrid::selectedKeys() const {
    QVariantList keys;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) keys << model_->key(index.row());
    return keys;
}

// A linear search that returns the first match, so keys need to be unique for rows to be told
// apart.
int QueryGrid::rowOf(const QVariant& key) const {
    for (int row = 0; row < model_->rows.size(); ++row) {
        if (sameKey(model_->key(row), key)) return row;
    }
    return -1;
}

// Uses the first visible column, because the view does not scroll to a hidden cell: with columns 0
// and 1 hidden, the current cell lands in column 2.
bool QueryGrid::selectKey(const QVariant& key) {
    const int row = rowOf(key);
    if (row < 0) return false;
    int column = 0;
    while (column < model_->columnCount() && view_->isColumnHidden(column)) ++column;
    selecting_ = true;
    view_->setCurrentIndex(model_->index(row, column));
    view_->scrollTo(model_->index(row, column));
    selecting_ = false;
    return true;
}

// Goes through the key rather than the view's index, so without a usable key field it returns -1
// even when a row is highlighted.
int QueryGrid::currentRow() const {
    const QVariant key = currentKey();
    return key.isValid() ? rowOf(key) : -1;
}

// Also selects by key, so currentKeyChanged is not emitted, and a row with a null key cannot be
// selected.
bool QueryGrid::selectRow(int row) {
    if (row < 0 || row >= rowCount()) return false;
    return selectKey(model_->key(row));
}

// Compares the name as configured, case included, unlike value(), which ignores case.
int QueryGrid::columnOf(const QString& field) const {
    for (int i = 0; i < model_->columns.size(); ++i)
        if (model_->columns.at(i).field == field) return i;
    return -1;
}

// The two slots are protected in QAbstractItemView, so they are called by name. Committing comes
// first, as closing discards the editor and its text. A refused value shows its message and the
// editor closes anyway. Without an open editor nothing happens.
void QueryGrid::finishEditing() {
    if (QWidget* editor = view_->indexWidget(view_->currentIndex())) {
        QMetaObject::invokeMethod(view_, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(view_, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

bool QueryGrid::editCell(int row, int column, const QVariant& typed) {
    if (column >= 0 && column < model_->columns.size() && model_->columns.at(column).format == CellFormat::Check) {
        // Accepts the stored text "True" or the Qt::Checked value, then goes through the same role
        // a click on the box uses.
        const bool checked = typed.toString() == QLatin1String("True") || typed.toInt() == Qt::Checked;
        return model_->setData(model_->index(row, column), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    return model_->setData(model_->index(row, column), typed, Qt::EditRole);
}

bool QueryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && view_->currentIndex().isValid()) {
            // Returning true consumes the key, so the view does not handle Enter as well. Without
            // a current row the key passes on.
            emit activated(currentKey());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QueryGrid::showMessage(const QString& text, bool isError) const {
    // Without dialogs a refused edit is silent; the false result from store is then the only sign.
    if (!dialogs_) return;
    if (isError) dialogs_->error(text);
    else dialogs_->warning(text);
}

void QueryGrid::updateFooter() { footer_->update(); }

}  // namespace veltran::ui
