/*
 * Builds a grid of read-only fields and fills them from one KART row. captions() decides which
 * fields exist and in which order, the constructor creates them and remembers each one's column,
 * and show() uses that to copy the values. Name and dates have no column of their own and are put
 * together from two values each.
 */
#include "fees/screens/memberheader.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <utility>
#include <vector>

#include "data/sql.h"
#include "ui/core/format.h"

namespace veltran::fees {

namespace {

// These two captions are also the keys by which show() finds the composed fields, so list and
// lookup share the constants.
const QString kName = QStringLiteral("Adı/Soyadı");
const QString kDates = QStringLiteral("Baş/Bit.Tarihi");

// Captions and the KART columns they show; name and dates are composed.
std::vector<std::pair<QString, QString>> captions(MemberHeader::Phones phones) {
    std::vector<std::pair<QString, QString>> result = {
        {QStringLiteral("Üye No"), QStringLiteral("CARIKODU")},
        {QStringLiteral("Par/Kart No"), QStringLiteral("NOT1")},
        {kName, {}},
        {QStringLiteral("Program Adı"), QStringLiteral("GRUBU")},
        {QStringLiteral("Üyelik Tipi"), QStringLiteral("OZEL_KODU3")},
        {QStringLiteral("Grup Tipi"), QStringLiteral("RAHDETAY")},
        {kDates, {}},
    };
    if (phones == MemberHeader::Phones::Shown) {
        result.emplace_back(QStringLiteral("Ev Telefonu"), QStringLiteral("EVTEL"));
        result.emplace_back(QStringLiteral("Cep Telefonu"), QStringLiteral("EVCEP"));
        result.emplace_back(QStringLiteral("İş Telefonu"), QStringLiteral("ISTEL"));
    }
    return result;
}

}  // namespace

MemberHeader::MemberHeader(Phones phones, QWidget* parent) : QGroupBox(QStringLiteral("Üye Bilgileri"), parent) {
    auto* grid = new QGridLayout(this);
    int index = 0;
    for (const auto& [caption, column] : captions(phones)) {
        // Two fields share a grid row, each taking a label column and an edit column. Index 5,
        // "Grup Tipi", lands in row 2 with its label in column 2 and its edit in column 3.
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        // The map is sorted by caption and not by grid order, so the column name travels with the
        // widget itself.
        edit->setProperty("column", column);
        fields_.insert(caption, edit);
        grid->addWidget(new QLabel(caption, this), index / 2, (index % 2) * 2);
        grid->addWidget(edit, index / 2, (index % 2) * 2 + 1);
        ++index;
    }
}

bool MemberHeader::show(const QSqlDatabase& db, int member) {
    // Cleared before the query, so a missing row or an exception cannot leave the previous
    // member's data on show.
    for (QLineEdit* edit : std::as_const(fields_)) edit->clear();
    QSqlQuery row = exec(db,
                         QStringLiteral("SELECT CARIKODU, NOT1, ADI, SOYADI, GRUBU, OZEL_KODU3, RAHDETAY, KAYIT_TARIHI, "
                                        "IPTALTARIHI, EVTEL, EVCEP, ISTEL FROM KART WHERE SIRA = ?"),
                         {member});
    if (!row.next()) return false;
    for (QLineEdit* edit : std::as_const(fields_)) {
        const QString column = edit->property("column").toString();
        // A column named in captions() must also be in the SELECT above. The composed fields have
        // an empty name and are skipped.
        if (!column.isEmpty()) edit->setText(row.value(column).toString());
    }
    // Read by position: 2 and 3 are ADI and SOYADI, 7 and 8 below are the two dates. Reordering
    // the SELECT breaks this. Trimming removes the blank left when one name is empty.
    fields_.value(kName)->setText(
        QStringLiteral("%1 %2").arg(row.value(2).toString(), row.value(3).toString()).trimmed());
    const QString from = ui::formatDate(row.value(7).toDate());
    const QString to = ui::formatDate(row.value(8).toDate());
    // The dash appears as soon as one of the dates has text, so a missing end date leaves the
    // start date followed by the dash.
    fields_.value(kDates)->setText(from.isEmpty() && to.isEmpty() ? QString()
                                                                  : QStringLiteral("%1 - %2").arg(from, to));
    return true;
}

QString MemberHeader::text(const QString& caption) const {
    const QLineEdit* edit = fields_.value(caption);
    return edit ? edit->text() : QString();
}

}  // namespace veltran::fees
