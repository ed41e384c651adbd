/*
 * Replaces text until no match is left and builds upper-case LIKE patterns by Turkish rules.
 */
#include "data/text.h"

#include <QLocale>

namespace veltran {

QString replaceAll(QString text, const QString& search, const QString& replacement) {
    if (search.isEmpty()) return text;
    if (replacement.contains(search)) return text.replace(search, replacement);
    // Restarts from the beginning because a replacement can form a new match: "ab" → "b" turns
    // "aab" into "ab", then "b".
    for (qsizetype at = text.indexOf(search); at >= 0; at = text.indexOf(search)) {
        text.replace(at, search.size(), replacement);
    }
    return text;
}

QString turkishUpper(const QString& text) {
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}

QString containsPattern(const QString& typed) {
    return QLatin1Char('%') + turkishUpper(typed) + QLatin1Char('%');
}

}  // namespace veltran
