// The text format of layout files (".vrl"), described for the club's editors
// in reports/LAYOUTS.md.
//
// One statement per line: a keyword (RAPOR, SAYFA, BANT, METİN, RESİM, ÇİZGİ,
// KUTU), then words, key=value pairs and a quoted text. Objects belong to the
// band above them. Lines starting with "#" are comments. Keywords and keys
// may be written with or without Turkish letters and in any case.
#pragma once

#include <QString>

#include "reports/layout.h"

namespace veltran::reports {

// Reads a layout. Throws ReportError whose message names the line
// ("Satır 12: bilinmeyen özellik \"renkk\"").
Layout parseLayout(const QString& text);

// Writes a layout in the canonical spelling; parseLayout(writeLayout(l)) == l.
QString writeLayout(const Layout& layout);

}  // namespace veltran::reports
