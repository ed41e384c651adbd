/*
 * Relays a database event as a Qt signal. subscribe() registers the event with one connection's
 * driver and links the driver's notifications to onNotification(), which emits movementLogged().
 * connectionName_ records the connection to release, and unsubscribe() does nothing while it is
 * empty.
 */
#include "data/events.h"

#include <QSqlDriver>

namespace veltran {

MovementEvents::MovementEvents(QObject* parent) : QObject(parent) {}

MovementEvents::~MovementEvents() { unsubscribe(); }

bool MovementEvents::subscribe(const QSqlDatabase& db) {
    unsubscribe();
    QSqlDriver* driver = db.driver();
    if (!driver || !db.isOpen()) return false;
    if (!driver->subscribeToNotification(QLatin1String(kMovementEvent))) return false;
    link_ = connect(driver, &QSqlDriver::notification, this,
                    [this](const QString& name, QSqlDriver::NotificationSource, const QVariant&) {
                        onNotification(name);
                    });
    connectionName_ = db.connectionName();
    return true;
}

void MovementEvents::unsubscribe() {
    if (connectionName_.isEmpty()) return;
    disconnect(link_);
    // Passing false keeps database() from opening a closed connection merely to unsubscribe.
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (db.isValid() && db.isOpen() && db.driver())
        db.driver()->unsubscribeFromNotification(QLatin1String(kMovementEvent));
    connectionName_.clear();
}

void MovementEvents::onNotification(const QString& name) {
    // The driver reports every event subscribed on this connection, so other names are dropped
    // here.
    if (name == QLatin1String(kMovementEvent)) emit movementLogged();
}

}  // namespace veltran
