/*
 * Holds the pages of the movement log read so far and serves them to the view as formatted cells.
 * reload() throws all rows away and reads the first page; fetchMore() appends further pages as
 * long as more_ is set. Both take the connection from db_ at the moment of reading. They report a
 * database error differently: reload() throws it to its caller, while fetchMore(), which the view
 * calls, emits readFailed.
 */
#include "access/screens/monitormodel.h"

#include "access/admission.h"
#include "access/screens/monitoricons.h"
#include "data/dberror.h"
#include "ui/core/format.h"

namespace veltran::access {

// The order must match the Column enum, because headerData uses the section number as index into
// this list. A new column needs an entry at the same place in both, and a case in display().
const QStringList& MonitorModel::captions() {
    static const QStringList list = {
        QStringLiteral("Sıra"),         QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem Tipi"),
        QStringLiteral("Parm./Kart No"), QStringLiteral("Adı Soyadı"),   QStringLiteral("Program Adı"),
        QStringLiteral("Üyelik Tipi"),  QStringLiteral("Ödeme İşlemi"), QStringLiteral("Ücreti"),
        QStringLiteral("Cihaz Adı"),    QStringLiteral("Tarih"),        QStringLiteral("Giriş Saati"),
        QStringLiteral("Çıkış Saati"),  QStringLiteral("Durum"),
    };
    return list;
}

const QColor& MonitorModel::oddRowColor() {
    static const QColor color(0xE4, 0xE4, 0xE4);
    return color;
}

MonitorModel::MonitorModel(std::function<QSqlDatabase()> db, QObject* parent)
    : QAbstractTableModel(parent), db_(std::move(db)) {
    directionIcons_.insert(kDirectionIn, entryIcon());
    directionIcons_.insert(kDirectionOut, exitIcon());
    const QIcon approval = approvalIcon();
    const QIcon refusal = refusalIcon();
    // Every known verdict gets one of two shared icons. A verdict text outside this list finds a
    // null icon in the hash, and data() then returns no decoration for it.
    for (const QString& verdict : verdictTexts()) verdictIcons_.insert(verdict, isApproval(verdict) ? approval : refusal);
}

void MonitorModel::reload() {
    // The reset has to be closed on the error path too, or the attached views would stay in the
    // middle of it. Rows and more_ are cleared before the read, so after a failure the model is
    // empty and asks for no further page.
    beginResetModel();
    rows_.clear();
    more_ = false;
    try {
        MonitorPage page = readMonitorPage(db_());
        rows_ = std::move(page.rows);
        more_ = page.more;
    } catch (const DbError&) {
        endResetModel();
        throw;
    }
    endResetModel();
}

// Searches from the top, where the newest movements are, so a row just stored is found after few
// steps. A row that lies beyond the pages read is not looked up in the database.
int MonitorModel::rowOfKey(int key) const {
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row).key == key) return row;
    return -1;
}

int MonitorModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows: for a valid parent the count must be 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MonitorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MonitorModel::display(const MonitorRow& row, int column) const {
    switch (column) {
        case KeyColumn: return row.key;
        // Both date columns show the same field of the row.
        case ProcessDateColumn:
        case DateColumn: return ui::formatDate(row.date);
        case DirectionColumn: return row.direction;
        case UserNumberColumn: return row.userNumber;
        case NameColumn: return row.name;
        case ProgrammeColumn: return row.programme;
        case MembershipTypeColumn: return row.membershipType;
        case PaymentColumn: return row.payment;
        // A row without a fee gives an empty cell, whereas a fee of 0 is still written as an
        // amount.
        case FeeColumn: return row.fee ? ui::formatAmount(*row.fee, ui::kAmountTlPattern) : QString();
        case TerminalColumn: return row.terminal;
        case EntryTimeColumn: return ui::formatTime(row.entryTime);
        case ExitTimeColumn: return ui::formatTime(row.exitTime);
        case VerdictColumn: return row.verdict;
        default: return {};
    }
}

QVariant MonitorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const MonitorRow& row = rows_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return display(row, index.column());
        case Qt::ToolTipRole:
            // The long texts may not fit their column.
            if (index.column() == VerdictColumn || index.column() == NameColumn) return display(row, index.column());
            return {};
        case Qt::DecorationRole:
            if (index.column() == DirectionColumn) {
                const QIcon icon = directionIcon(row.direction);
                return icon.isNull() ? QVariant() : QVariant(icon);
            }
            if (index.column() == VerdictColumn) {
                const QIcon icon = verdictIcon(row.verdict);
                return icon.isNull() ? QVariant() : QVariant(icon);
            }
            return {};
        case Qt::BackgroundRole:
            // % of a negative key is negative: an odd key is one whose remainder is not 0.
            return row.key % 2 != 0 ? oddRowColor() : QColor(Qt::white);
        case Qt::TextAlignmentRole:
            if (index.column() == KeyColumn || index.column() == FeeColumn)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant MonitorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return captions().at(section);
}

bool MonitorModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && more_; }

void MonitorModel::fetchMore(const QModelIndex& parent) {
    // The check for rows also protects last() below, which needs at least one.
    if (parent.isValid() || !more_ || rows_.isEmpty()) return;
    MonitorPage page;
    try {
        // The key of the last row held tells the reader where to go on; no page number or offset
        // is kept.
        page = readMonitorPage(db_(), rows_.last().key);
    } catch (const DbError& error) {
        // A failing read would fail again at every scroll: stop until the next reload.
        more_ = false;
        emit readFailed(error.message());
        return;
    }
    more_ = page.more;
    // An empty page must not reach beginInsertRows, as its last row would lie before its first.
    // more_ has been taken over by then.
    if (page.rows.isEmpty()) return;
    const int first = static_cast<int>(rows_.size());
    // The range includes its last row and must be announced before rows_ grows: with 50 rows held
    // and 50 read it is 50 to 99.
    beginInsertRows({}, first, first + static_cast<int>(page.rows.size()) - 1);
    rows_.append(page.rows);
    endInsertRows();
}

}  // namespace veltran::access
