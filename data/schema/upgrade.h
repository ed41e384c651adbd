// The schema upgrade that brings an older club database up to the current
// layout: new columns, the invoice tables, the movement-log trigger and a
// few work tables. Steps run in a fixed order, each committed; the first
// statement the database refuses stops the upgrade with its error.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace veltran::schema {

// Receives the message of every guarded column addition, in order.
using UpgradeMessage = std::function<void(const QString&)>;

// Runs the upgrade. Throws DbError at the step the database refuses; the
// steps before it stay committed.
void runUpgrade(const QSqlDatabase& db, const UpgradeMessage& onMessage);

// What the upgrade adds, so that tests can build a database of the older layout.
bool isAddedByUpgrade(const char* table, const char* column);
bool isCreatedByUpgrade(const char* table);

}  // namespace veltran::schema
