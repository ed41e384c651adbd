// The member search "Kayıt Arama İşlemleri" without its window: the
// statement of the pick list for a typed text. Members are listed in
// CARIKODU order; a typed text keeps the members whose NOT1, ADI or SOYADI
// contains it, letter case counting (a plain LIKE on the Turkish collation:
// "ah" finds Mahmut and Şahin, not Ahmet). The text is bound, never joined
// into the statement; "%" and "_" in it work as LIKE wildcards.
#pragma once

#include <QString>
#include <QVariantList>

namespace veltran::members {

struct SearchQuery {
    QString sql;
    QVariantList binds;
};

// The columns of the list, in order: NOT1, ADI, SOYADI, GRUBU, OZEL_KODU3, and the key SIRA.
SearchQuery memberSearchQuery(const QString& typed);

// The longest text the search box takes.
inline constexpr int kSearchTextLimit = 100;

}  // namespace veltran::members
