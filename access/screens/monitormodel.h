// The table model of the live monitor's grid: ISLEM newest first, read a page
// of 50 rows at a time; the view asks for the next page (canFetchMore /
// fetchMore) when the operator scrolls to the end. Cells are formatted the
// Turkish way, "İşlem Tipi" and "Durum" carry an icon, rows with an odd
// SIRAKOD are light grey.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

#include "access/monitor.h"

namespace veltran::access {

class MonitorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        KeyColumn,             // "Sıra"
        ProcessDateColumn,     // "İşlem Tarihi"
        DirectionColumn,       // "İşlem Tipi"
        UserNumberColumn,      // "Parm./Kart No"
        NameColumn,            // "Adı Soyadı"
        ProgrammeColumn,       // "Program Adı"
        MembershipTypeColumn,  // "Üyelik Tipi"
        PaymentColumn,         // "Ödeme İşlemi"
        FeeColumn,             // "Ücreti"
        TerminalColumn,        // "Cihaz Adı"
        DateColumn,            // "Tarih"
        EntryTimeColumn,       // "Giriş Saati"
        ExitTimeColumn,        // "Çıkış Saati"
        VerdictColumn,         // "Durum"
        ColumnCount
    };

    static const QStringList& captions();
    static const QColor& oddRowColor();

    // `db` gives the connection at the time of each read (the main
    // connection may be re-pointed after the model was made).
    explicit MonitorModel(std::function<QSqlDatabase()> db, QObject* parent = nullptr);

    // Reads the first page again. Throws DbError (the rows are then empty).
    void reload();
    const MonitorRow& movement(int row) const { return rows_.at(row); }
    // The row with this SIRAKOD among those read; -1 when absent.
    int rowOfKey(int key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Reads the next page; a database error stops further reading and is reported by readFailed.
    void fetchMore(const QModelIndex& parent) override;

    // The icons (generated, no image files).
    QIcon directionIcon(const QString& direction) const { return directionIcons_.value(direction); }
    QIcon verdictIcon(const QString& verdict) const { return verdictIcons_.value(verdict); }

signals:
    void readFailed(const QString& message);

private:
    QVariant display(const MonitorRow& row, int column) const;

    std::function<QSqlDatabase()> db_;
    QList<MonitorRow> rows_;
    bool more_ = false;
    QHash<QString, QIcon> directionIcons_;
    QHash<QString, QIcon> verdictIcons_;
};

}  // namespace veltran::access
