// The member panel above the live monitor's grid: the photograph, the name in
// large type, time and date, the verdict in red, membership type and
// programme of the current movement row; the member's end date; the rights
// figures under " Üyelik Hakkı", the balance under " Kalan Bakiye" and the
// days-left text. It only shows what it is given (LiveMonitor reads it).
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "access/monitor.h"
#include "access/monitorpanel.h"

class QLabel;

namespace veltran::access {

class MonitorPanelView : public QWidget {
    Q_OBJECT
public:
    explicit MonitorPanelView(QWidget* parent = nullptr);

    // The current row: its own columns, its member's end date and photograph
    // (`photoPath` empty = no photograph). No row (empty log) clears it.
    void showRow(const MonitorRow* row, const std::optional<PanelMember>& member, const QString& photoPath);
    void showRights(const RightsFigures& figures);
    void showBalance(double balance);
    // Keeps the text it had when `text` is empty (a member without an end date).
    void showDaysLeft(const std::optional<QString>& text);

    QLabel* photo() const { return photo_; }
    QString photoPath() const { return photoPath_; }
    QLabel* name() const { return name_; }
    QLabel* time() const { return time_; }
    QLabel* date() const { return date_; }
    QLabel* verdict() const { return verdict_; }
    QLabel* membershipType() const { return membershipType_; }
    QLabel* programme() const { return programme_; }
    QLabel* rightsTotal() const { return rightsTotal_; }
    QLabel* rightsUsed() const { return rightsUsed_; }
    QLabel* rightsRemaining() const { return rightsRemaining_; }
    QLabel* endDate() const { return endDate_; }
    QLabel* balance() const { return balance_; }
    QLabel* daysLeft() const { return daysLeft_; }

private:
    void showPhoto(const QString& path);

    QLabel* photo_;
    QString photoPath_;
    QLabel* name_;
    QLabel* time_;
    QLabel* date_;
    QLabel* verdict_;
    QLabel* membershipType_;
    QLabel* programme_;
    QLabel* rightsTotal_;
    QLabel* rightsUsed_;
    QLabel* rightsRemaining_;
    QLabel* endDate_;
    QLabel* balance_;
    QLabel* daysLeft_;
};

}  // namespace veltran::access
