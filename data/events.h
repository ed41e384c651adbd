// Notification of new movement-log rows. The trigger on ISLEM posts
// "KAYIT_DEGISTI" when an inserting transaction commits; a client
// workstation subscribes on its main connection and re-reads its monitor.
#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace veltran {

inline constexpr char kMovementEvent[] = "KAYIT_DEGISTI";

class MovementEvents : public QObject {
    Q_OBJECT
public:
    explicit MovementEvents(QObject* parent = nullptr);
    ~MovementEvents() override;

    // Unsubscribes from any earlier connection, then subscribes on `db`
    // (the registration follows a re-pointed connection). Returns false when
    // the driver refuses the subscription.
    bool subscribe(const QSqlDatabase& db);
    void unsubscribe();
    bool isSubscribed() const { return !connectionName_.isEmpty(); }

signals:
    void movementLogged();

private:
    void onNotification(const QString& name);
    QString connectionName_;
    QMetaObject::Connection link_;
};

}  // namespace veltran
