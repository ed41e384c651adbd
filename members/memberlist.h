// The member list of the member screen: the status choice "Üye Durumu", the
// search box, the statement behind the list and the colours of its "Drm"
// cells and of the status band.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace veltran::members {

enum class StatusChoice { All, Active, Passive };

// "Tüm Üyeler", "Aktif Üyeler", "Pasif Üyeler", in the order of StatusChoice.
const QStringList& statusChoiceCaptions();

struct MemberFilter {
    StatusChoice status = StatusChoice::Active;
    QString search;  // NOT1, ADI or SOYADI contains it, letter case ignored; empty: no search
};

// A condition on KART for the filter, with ? marks and its values (empty
// text: every row).
struct SqlCondition {
    QString where;
    QVariantList binds;
};
SqlCondition memberCondition(const MemberFilter& filter);

// The statement of the list (SIRA, DURUS, NOT1, ADI, SOYADI), ordered by SIRA.
QString memberListStatement(const SqlCondition& condition);

// Colour of a status: "Aktif" green, "Pasif" red, anything else yellow (white text on all).
enum class StatusTone { Green, Red, Yellow };
StatusTone statusTone(const QString& durus);

// The status band of the current member: "AKTİF ÜYE" (green), "PASİF ÜYE"
// (red) for any other non-empty value, "-" (yellow) when empty.
struct StatusBand {
    QString text;
    StatusTone tone;
};
StatusBand statusBand(const QString& durus);

}  // namespace veltran::members
