// Names shared by the reader and the writer of the layout format.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "reports/layout.h"

namespace veltran::reports::format {

// Band types: canonical spelling (written) and the folded form (read).
struct BandName {
    Band::Type type;
    const char* written;   // UTF-8
};
const QList<BandName>& bandNames();
QString bandTypeName(Band::Type type);

// Named page sizes in millimetres (portrait).
struct PaperName {
    const char* name;
    double width;
    double height;
};
const QList<PaperName>& paperNames();

// "12.5" with a dot, without needless zeros.
QString number(double value);

}  // namespace veltran::reports::format
