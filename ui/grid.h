// A list of query results: captions, Turkish formats per column (amount
// patterns, dates, times, check marks), a footer line with counts and sums,
// colours per cell from the row's values, read-only or edited in place.
//
// The whole result is read at once with a forward-only query and kept as
// plain values; cells are formatted when they are painted, so a few
// thousand rows stay quick.
#pragma once

#include <QColor>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

class QTableView;

namespace veltran {
class Dialogs;
}

namespace veltran::ui {

enum class CellFormat { Text, Integer, Amount, Number, Date, Time, DateTime, Check };
enum class FooterKind { None, Count, Sum };

struct GridColumn {
    QString field;                       // column name in the query result
    QString caption;
    CellFormat format = CellFormat::Text;
    QString pattern;                     // Amount: a pattern of ui/core/format.h; default ",0.00 ;-,0.00 "
    int decimals = 2;                    // Number
    FooterKind footer = FooterKind::None;
    bool editable = false;
    int width = 0;                       // pixels; 0 fits the content
    bool hidden = false;
};

// One result row, by field name, for colour callbacks.
class GridRow {
public:
    GridRow(const QStringList* fields, const QVariantList* values, int index)
        : fields_(fields), values_(values), index_(index) {}
    QVariant value(const QString& field) const;
    int index() const { return index_; }

private:
    const QStringList* fields_;
    const QVariantList* values_;
    int index_;
};

struct CellColors {
    QColor background;  // invalid: the default
    QColor foreground;
};

using GridColorCallback = std::function<CellColors(const GridRow& row, const GridColumn& column)>;
// Stores an edited cell; returns a refusal message, or nothing when stored. May throw DbError.
using GridCommitCallback =
    std::function<std::optional<QString>(const QVariant& key, const QString& field, const QVariant& value)>;

class GridModel;

class QueryGrid : public QWidget {
    Q_OBJECT
public:
    explicit QueryGrid(QWidget* parent = nullptr);
    ~QueryGrid() override;

    // Messages about refused edits and database errors of the commit callback.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const;
    // The field that identifies a row (the key handed to signals and the commit callback).
    void setKeyField(const QString& field);
    void setQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
    // Runs the query again and keeps the current row when it is still there. Throws DbError.
    void refresh();
    void setColorCallback(GridColorCallback callback);
    // Editable columns take edits only with a commit callback.
    void setCommitCallback(GridCommitCallback callback);
    void setMultiSelection(bool multi);

    int rowCount() const;
    QVariant value(int row, const QString& field) const;
    // The cell as shown.
    QString text(int row, int column) const;
    QString footerText(int column) const;
    QVariant currentKey() const;
    QVariantList selectedKeys() const;
    // Makes the row with `key` current without emitting currentKeyChanged. False when absent.
    bool selectKey(const QVariant& key);
    // The current row, -1 without one; selectRow makes a row current (false when out of range).
    int currentRow() const;
    bool selectRow(int row);
    // The column showing `field`, -1 when absent.
    int columnOf(const QString& field) const;
    // Stores the cell being typed in, as leaving it would.
    void finishEditing();
    // Edits a cell as the operator would (checked, committed, refused with a message). False when refused.
    bool editCell(int row, int column, const QVariant& typed);
    QTableView* view() const { return view_; }

signals:
    // The operator made another row current (click, keys).
    void currentKeyChanged(const QVariant& key);
    // Double click on a cell that is not edited in place, or Enter.
    void activated(const QVariant& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridModel;
    void showMessage(const QString& text, bool isError) const;
    int rowOf(const QVariant& key) const;
    void updateFooter();

    Dialogs* dialogs_ = nullptr;
    GridModel* model_;
    QTableView* view_;
    QWidget* footer_;
    QSqlDatabase db_;
    QString sql_;
    QVariantList binds_;
    bool selecting_ = false;
    bool fitted_ = false;
};

}  // namespace veltran::ui
