// What the operator screen ("Kullanıcı Kayıt Ekranı") stores: new PERSONEL
// rows with the next key, and the password in its hashed form.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "data/database.h"

namespace veltran::shell {

// The PAROLA value to write on save: the hash of a typed password (a fresh salt
// each time); with nothing typed the stored value stays, and an empty one is null.
QVariant storedPassword(const QString& typed, const QVariant& previousStored);

class OperatorStore {
public:
    explicit OperatorStore(Database& database);

    // The key a new operator gets now: the largest SIRA plus 1, 1 for an empty table.
    int nextKey() const;
    // "Yeni": inserts an operator row with the next key and `values` (column → value,
    // without PAROLA, which starts null). Returns the key. Throws DbError.
    int insertNew(const QVariantMap& values = {});
    // "Bilgileri Kaydet": writes `values` (column → value) into the row `key`, and
    // PAROLA by storedPassword() from `typedPassword`. A PAROLA entry in `values`
    // is ignored. Throws DbError.
    void save(int key, const QVariantMap& values, const QString& typedPassword);

private:
    Database& database_;
};

}  // namespace veltran::shell
