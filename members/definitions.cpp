/*
 * Holds the configuration of the definition screens as data and builds the SELECT behind a
 * screen's list from it. The specs are made once, on first use, and then shared read-only; lookup
 * by kind returns a reference into that shared list. Three group-like tables take the common form
 * of named() almost unchanged, two more change how the screen opens, and the tables with other
 * fields or another key column are spelled out in full. A column given here goes into SQL by name,
 * so it has to exist in the table.
 */
#include "members/definitions.h"

#include <stdexcept>
#include <tuple>

#include "data/sql.h"

namespace veltran::members {

namespace {

const QString kDefinitionSaved = QStringLiteral("Bilgileri Kayıt Edildi");
const QString kInformationSaved = QStringLiteral("Bilgiler Kayıt Edildi");

// The common form of the group-like definitions: a name and a note.
DefinitionSpec named(DefinitionKind kind, const QString& title, const QString& table, const QString& nameColumn,
                     const QString& nameCaption, const QString& keyListCaption, const QString& nameListCaption) {
    // The name column and ACIKLAMA serve both the form and the list, but the name has a separate
    // caption for each: membership types show KURAAD as "Adı" in the form and as "Grup Adı" in the
    // list. The key is always SIRA, so a table with another key cannot use this helper.
    // importsAccounts is not set and keeps its default, false.
    return DefinitionSpec{
        .kind = kind,
        .title = title,
        .table = table,
        .keyColumn = QStringLiteral("SIRA"),
        .keyCaption = QStringLiteral("Sıra No"),
        .fields = {{nameCaption, nameColumn}, {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA")}},
        .list = {{keyListCaption, QStringLiteral("SIRA")},
                 {nameListCaption, nameColumn},
                 {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA")}},
        .opening = Opening::LastOrNew,
        .saveMessage = kDefinitionSaved,
    };
}

// Appends the specs in the order of DefinitionKind, which the header promises to callers of
// definitions(). A new kind needs its spec at the matching place; without one, definition() throws
// for it.
QList<DefinitionSpec> build() {
    QList<DefinitionSpec> specs;
    specs << named(DefinitionKind::MembershipTypes, QStringLiteral("Üyelik Tipi Tanım"), QStringLiteral("KURAGRUPTANIM"),
                   QStringLiteral("KURAAD"), QStringLiteral("Adı"), QStringLiteral("Sıra No"), QStringLiteral("Grup Adı"));
    specs << named(DefinitionKind::Programmes, QStringLiteral("Program Tanım"), QStringLiteral("GRUPTANIM"),
                   QStringLiteral("GRUPAD"), QStringLiteral("Program Adı"), QStringLiteral("Sıra no"),
                   QStringLiteral("Program Adı"));

    DefinitionSpec groupTypes =
        named(DefinitionKind::GroupTypes, QStringLiteral("Grup Tipi Tanım"), QStringLiteral("GRUPTIPITANIM"),
              QStringLiteral("GRUPAD"), QStringLiteral("Adı"), QStringLiteral("Sıra no"), QStringLiteral("Grup Adı"));
    // The one departure from the common form: after saving, this screen shows the other of the two
    // messages.
    groupTypes.saveMessage = kInformationSaved;
    specs << groupTypes;

    // The form and the list differ here: RENGI is only listed and FIYATI is only a form field, so
    // listStatement() selects RENGI but not FIYATI. TURAD and ACIKLAMA also carry different
    // captions in the two places. This is the only spec that sets importsAccounts, and saving
    // shows no message.
    specs << DefinitionSpec{
        .kind = DefinitionKind::PaymentTypes,
        .title = QStringLiteral("Ödeme Tür Tanımları"),
        .table = QStringLiteral("TURTANIM"),
        .keyColumn = QStringLiteral("SIRA"),
        .keyCaption = QStringLiteral("Sıra No"),
        .fields = {{QStringLiteral("Ödeme Tür No"), QStringLiteral("TURAD")},
                   {QStringLiteral("Ödeme Tür Adı"), QStringLiteral("ACIKLAMA")},
                   {QStringLiteral("Ödeme Tipi"), QStringLiteral("TIPI"), FieldKind::Choice,
                    {QString(), QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Sayaç")}},
                   {QStringLiteral("Hesap Kodu"), QStringLiteral("HESAPKODU"), FieldKind::AccountCode},
                   {QStringLiteral("Hesap Adı"), QStringLiteral("HESAPADI")},
                   {QStringLiteral("Fiyatı"), QStringLiteral("FIYATI"), FieldKind::Amount}},
        .list = {{QStringLiteral("Sıra No"), QStringLiteral("SIRA")},
                 {QStringLiteral("Ödeme Türü"), QStringLiteral("TURAD")},
                 {QStringLiteral("Ödeme Adı"), QStringLiteral("ACIKLAMA")},
                 {QStringLiteral("Tipi"), QStringLiteral("TIPI")},
                 {QStringLiteral("Rengi"), QStringLiteral("RENGI")},
                 {QStringLiteral("Hesap Kodu"), QStringLiteral("HESAPKODU")},
                 {QStringLiteral("Hesap Adı"), QStringLiteral("HESAPADI")}},
        .opening = Opening::LastOrNew,
        .saveMessage = std::nullopt,
        .importsAccounts = true,
    };

    // These are the rows that importChartOfAccounts() replaces. It deletes the whole table and
    // then writes only SIRA, HESAPKODU and HESAPADI, so notes typed into ACIKLAMA are gone after
    // an import.
    specs << DefinitionSpec{
        .kind = DefinitionKind::Accounts,
        .title = QStringLiteral("Hesap Tanım"),
        .table = QStringLiteral("HESAPTANIM"),
        .keyColumn = QStringLiteral("SIRA"),
        .keyCaption = QStringLiteral("Sıra No"),
        .fields = {{QStringLiteral("Hesap Kodu"), QStringLiteral("HESAPKODU")},
                   {QStringLiteral("Hesap Adı"), QStringLiteral("HESAPADI")},
                   {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA")}},
        .list = {{QStringLiteral("Sıra No"), QStringLiteral("SIRA")},
                 {QStringLiteral("Hesap Kodu"), QStringLiteral("HESAPKODU")},
                 {QStringLiteral("Hesap Adı"), QStringLiteral("HESAPADI")}},
        .opening = Opening::LastOrNew,
        .saveMessage = std::nullopt,
    };

    // Income and expense groups share everything but kind, title and table, so a change made in
    // this loop reaches both screens.
    for (const auto& [kind, title, table] :
         {std::tuple{DefinitionKind::IncomeGroups, QStringLiteral("Gelir Grup Tanım"), QStringLiteral("GELIRGRUPTANIM")},
          std::tuple{DefinitionKind::ExpenseGroups, QStringLiteral("Gider Grup Tanım"), QStringLiteral("GIDERGRUPTANIM")}}) {
        DefinitionSpec groups = named(kind, title, table, QStringLiteral("GRUPAD"), QStringLiteral("Adı"),
                                      QStringLiteral("Sıra No"), QStringLiteral("Grup Adı"));
        // Replaces the LastOrNew that named() has set: these two screens open on the first row,
        // and an empty table does not start a new one.
        groups.opening = Opening::FirstOnly;
        specs << groups;
    }

    // The key column is BLCGKODU instead of SIRA, which rules out named(). The list is empty, so
    // the screen has none, and listStatement() would select the key column alone.
    specs << DefinitionSpec{
        .kind = DefinitionKind::FirmGroups,
        .title = QStringLiteral("Cari Grup Tanım"),
        .table = QStringLiteral("CARIGRUP"),
        .keyColumn = QStringLiteral("BLCGKODU"),
        .keyCaption = QStringLiteral("Sıra"),
        .fields = {{QStringLiteral("Adı"), QStringLiteral("GRUP_ADI")},
                   {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA")}},
        .list = {},
        .opening = Opening::LastOrNew,
        .saveMessage = std::nullopt,
    };
    return specs;
}

}  // namespace

const QList<DefinitionSpec>& definitions() {
    static const QList<DefinitionSpec> specs = build();
    return specs;
}

// Searches by kind and does not rely on the position in the list. The reference stays valid until
// the program ends, because the list is static and is never changed after it is built.
const DefinitionSpec& definition(DefinitionKind kind) {
    for (const DefinitionSpec& definition : definitions()) {
        if (definition.kind == kind) return definition;
    }
    throw std::logic_error("unknown definition kind");
}

// Puts the key first, whether or not the list shows it, and skips a listed field that is already
// there. For membership types the list names SIRA, KURAAD and ACIKLAMA; SIRA is already in as the
// key, so three columns are selected, not four.
QString listStatement(const DefinitionSpec& definition) {
    QStringList fields{quoteIdentifier(definition.keyColumn)};
    for (const ListColumn& column : definition.list) {
        // Both sides of the comparison are quoted by the same function, so equal names match; the
        // test is case-sensitive.
        const QString quoted = quoteIdentifier(column.field);
        if (!fields.contains(quoted)) fields << quoted;
    }
    // The three texts go into a single arg() call, which fills all the marks at once; with chained
    // calls, a "%1" inside an earlier text would be replaced too.
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(fields.join(QStringLiteral(", ")), quoteIdentifier(definition.table), quoteIdentifier(definition.keyColumn));
}

}  // namespace veltran::members
