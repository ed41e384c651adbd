/*
 * Follows an operator's password from a save into PERSONEL.PAROLA and on to a login. The database
 * tests write through OperatorStore, read the raw column back with storedParola and try the
 * credentials through LoginService in logsIn. Each of them builds its own ShellFixture, so the
 * keys it expects depend on its own rows alone.
 */
#include <gtest/gtest.h>

#include "data/secret.h"
#include "shell/login.h"
#include "shell/operators.h"
#include "tests/shell/shellfixture.h"

using namespace veltran;
using shell::OperatorStore;

namespace {

// Both conditions count: a login that is accepted under another name is a failure here.
bool logsIn(test::ShellFixture& f, const QString& user, const QString& password) {
    RunState state;
    shell::LoginService login(f.db.database(), f.settings, state);
    return login.login(user, password).accepted() && state.operatorLogin == user;
}

QVariant storedParola(test::ShellFixture& f, int key) {
    return scalar(f.db.main(), "SELECT PAROLA FROM PERSONEL WHERE SIRA = ?", {key});
}

}  // namespace

TEST(OperatorStore, StoredPasswordOnSave) {
    const QVariant null(QMetaType(QMetaType::QString));
    const QString hashed = hashSecret("eski");

    const QVariant fresh = shell::storedPassword("yeni", null);
    EXPECT_TRUE(isHashedSecret(fresh.toString()));
    EXPECT_TRUE(verifySecret("yeni", fresh.toString()));
    EXPECT_NE(shell::storedPassword("yeni", null), fresh) << "a fresh salt each time";
    EXPECT_TRUE(isHashedSecret(shell::storedPassword("yeni", "duz").toString()));

    // With nothing typed the stored value comes back as it was: NULL stays NULL, clear text stays
    // clear text and a hash is not hashed again.
    EXPECT_TRUE(shell::storedPassword("", null).isNull());
    EXPECT_TRUE(shell::storedPassword("", QString()).isNull());
    EXPECT_EQ(shell::storedPassword("", "duz"), QVariant("duz"));
    EXPECT_EQ(shell::storedPassword("", hashed), QVariant(hashed));
}

TEST(OperatorStore, NewOperatorWithoutPasswordCannotLogIn) {
    test::ShellFixture f;
    OperatorStore store(f.db.database());
    EXPECT_EQ(store.nextKey(), 1);
    // The password given among the values is not stored; it has to come through the last argument
    // of save.
    const int key = store.insertNew({{"AD", "Yeni"}, {"soyad", "Kişi"}, {"KULLANICI", "yeni"}, {"PAROLA", "x"}});
    EXPECT_EQ(key, 1);
    EXPECT_TRUE(storedParola(f, key).isNull());
    store.save(key, {{"AD", "Yeni"}, {"KULLANICI", "yeni"}}, "");
    EXPECT_TRUE(storedParola(f, key).isNull());
    // The save above did not name SOYAD, so this shows that columns left out keep their value.
    EXPECT_EQ(scalar(f.db.main(), "SELECT SOYAD FROM PERSONEL WHERE SIRA = 1").toString(), QString::fromUtf8("Kişi"));
    EXPECT_FALSE(logsIn(f, "yeni", ""));
    EXPECT_FALSE(logsIn(f, "yeni", "x"));

    // An empty value list still saves the password.
    store.save(key, {}, "parola");
    EXPECT_TRUE(logsIn(f, "yeni", "parola"));
}

TEST(OperatorStore, LegacyClearTextIsReplacedByTheHashOnSave) {
    test::ShellFixture f;
    f.addOperator(41, "eski", "duz123");
    OperatorStore store(f.db.database());
    EXPECT_EQ(store.nextKey(), 42);
    EXPECT_TRUE(logsIn(f, "eski", "duz123"));

    store.save(41, {{"EMAIL", "eski@kulup.tr"}}, "");
    EXPECT_EQ(storedParola(f, 41).toString(), "duz123") << "nothing typed keeps the stored value";

    store.save(41, {{"EMAIL", "eski@kulup.tr"}}, "yeni456");
    const QString stored = storedParola(f, 41).toString();
    EXPECT_TRUE(isHashedSecret(stored));
    EXPECT_LE(stored.size(), 60);
    EXPECT_TRUE(logsIn(f, "eski", "yeni456"));
    EXPECT_FALSE(logsIn(f, "eski", "duz123"));

    store.save(41, {}, "");
    EXPECT_EQ(storedParola(f, 41).toString(), stored);
    // Key 41 is taken, so the new row gets 42.
    EXPECT_EQ(store.insertNew({{"KULLANICI", "ikinci"}}), 42);
}
