// Small text helpers shared by the subsystems.
#pragma once

#include <QString>

namespace veltran {

// Repeatedly replaces the first occurrence of `search` in `text` by
// `replacement` until none is left. A replacement that itself contains the
// search text would never finish; it is replaced in a single pass instead.
QString replaceAll(QString text, const QString& search, const QString& replacement);

// Turkish upper case: i → İ, ı → I, and the other letters as usual.
QString turkishUpper(const QString& text);

// The bound value for a case-insensitive name filter "UPPER(column) LIKE ?":
// the typed text upper-cased the Turkish way and surrounded by %. The engine's
// UPPER() of a parameter is not Turkish, so the value is prepared here.
QString containsPattern(const QString& typed);

}  // namespace veltran
