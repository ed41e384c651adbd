// The reference definitions that members, fees and accounts refer to by
// name: membership types, programmes, group types, payment kinds, accounts,
// income groups, expense groups and firm groups. Each is a small record
// screen over one table; they differ only in what is configured here (table,
// key, fields, list columns, how the screen opens and what saving says), so
// one screen class (members/screens/definitionscreen.h) shows all of them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace veltran::members {

enum class DefinitionKind {
    MembershipTypes,  // "Üyelik Tipi Tanım", KURAGRUPTANIM
    Programmes,       // "Program Tanım", GRUPTANIM
    GroupTypes,       // "Grup Tipi Tanım", GRUPTIPITANIM
    PaymentTypes,     // "Ödeme Tür Tanımları", TURTANIM
    Accounts,         // "Hesap Tanım", HESAPTANIM
    IncomeGroups,     // "Gelir Grup Tanım", GELIRGRUPTANIM
    ExpenseGroups,    // "Gider Grup Tanım", GIDERGRUPTANIM
    FirmGroups,       // "Cari Grup Tanım", CARIGRUP
};

enum class FieldKind {
    Text,
    Amount,       // a number shown and typed as an amount ("1.234,50")
    Choice,       // a fixed list of texts, `choices`; the first may be empty
    AccountCode,  // a text with the drop-down list of HESAPTANIM beside it
};

struct DefinitionField {
    QString caption;
    QString column;
    FieldKind kind = FieldKind::Text;
    QStringList choices = {};
};

struct ListColumn {
    QString caption;
    QString field;
};

enum class Opening {
    LastOrNew,  // the last row; an empty table starts a new row at once
    FirstOnly,  // the first row; an empty table stays empty
};

struct DefinitionSpec {
    DefinitionKind kind;
    QString title;                       // the screen's caption
    QString table;
    QString keyColumn;                   // shown, never typed
    QString keyCaption;
    QList<DefinitionField> fields;
    QList<ListColumn> list;              // empty: the screen has no list
    Opening opening = Opening::LastOrNew;
    std::optional<QString> saveMessage;  // shown after "Kaydet"; empty: no message
    bool importsAccounts = false;        // has "Hesapları Aktar"
};

// Every definition, in the order of DefinitionKind.
const QList<DefinitionSpec>& definitions();
const DefinitionSpec& definition(DefinitionKind kind);

// The statement of a definition's list: the key and the listed fields, in key order.
QString listStatement(const DefinitionSpec& definition);

// The captions of the shared command bar of the definition screens.
inline const QString kFirstCaption = QStringLiteral("İlk");
inline const QString kPreviousCaption = QStringLiteral("Önce");
inline const QString kNextCaption = QStringLiteral("Sonra");
inline const QString kLastCaption = QStringLiteral("Son");
inline const QString kNewCaption = QStringLiteral("Yeni");
inline const QString kSaveCaption = QStringLiteral("Kaydet");
inline const QString kDeleteCaption = QStringLiteral("Sil");
inline const QString kCloseCaption = QStringLiteral("Çıkış");
inline const QString kImportAccountsCaption = QStringLiteral("Hesapları Aktar");

}  // namespace veltran::members
