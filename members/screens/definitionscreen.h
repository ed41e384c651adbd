// The definition screens: one record screen class shows every reference
// definition of members/definitions.h ("Üyelik Tipi Tanım", "Program Tanım",
// "Grup Tipi Tanım", "Ödeme Tür Tanımları", "Hesap Tanım", "Gelir Grup
// Tanım", "Gider Grup Tanım", "Cari Grup Tanım") from its configuration: the
// fields, the list of all rows under them, how it opens and what "Kaydet"
// says. "Ödeme Tür Tanımları" adds the drop-down list of accounts beside
// "Hesap Kodu" and the command "Hesapları Aktar".
#pragma once

#include <QDialog>
#include <QMap>
#include <QSqlDatabase>
#include <QVariant>

#include "members/definitions.h"
#include "ui/recordscreen.h"

class QAction;
class QFrame;
class QLineEdit;
class QToolButton;

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::members {

class DefinitionScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    DefinitionScreen(QSqlDatabase db, DefinitionKind kind, Dialogs& dialogs, QWidget* parent = nullptr);
    ~DefinitionScreen() override;

    const DefinitionSpec& definitionSpec() const { return definition_; }
    // The entry control of a column (a QLineEdit or a QComboBox); nullptr for an unknown column.
    QWidget* field(const QString& column) const { return fields_.value(column.toUpper()); }
    QLineEdit* keyEdit() const { return key_; }
    // The list of all rows; nullptr for a definition without one.
    ui::QueryGrid* list() const { return list_; }

    // --- "Ödeme Tür Tanımları" ------------------------------------------
    // "Hesapları Aktar" (nullptr on the other screens).
    QAction* importAccountsAction() const { return importAction_; }
    // Replaces HESAPTANIM with the program's chart of accounts. False when refused.
    bool importAccounts();
    // The drop-down list of "Hesap Kodu": opens it with the accounts as they are now.
    void showAccountList();
    QFrame* accountPopup() const { return accountPopup_; }
    ui::QueryGrid* accountList() const { return accountList_; }
    // Double-click on an account: copies its code and name into the payment
    // kind (which goes into edit) and closes the list. False for an unknown key.
    bool pickAccount(const QVariant& key);

private:
    void buildFields();
    void buildList();
    void buildAccountList(QToolButton* button);

    DefinitionSpec definition_;
    QMap<QString, QWidget*> fields_;
    QLineEdit* key_ = nullptr;
    ui::QueryGrid* list_ = nullptr;
    QAction* importAction_ = nullptr;
    QFrame* accountPopup_ = nullptr;
    ui::QueryGrid* accountList_ = nullptr;
};

// The screen of a definition, for the main window's commands and for the
// "Ekle" buttons of other screens.
QDialog* createDefinitionScreen(QSqlDatabase db, DefinitionKind kind, Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace veltran::members
