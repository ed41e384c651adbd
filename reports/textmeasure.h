// Measures of text in millimetres, for bands that grow with their text.
#pragma once

#include <QString>

#include "reports/layout.h"

namespace veltran::reports {

// The height that `text`, broken into lines at `width` millimetres, takes in `font`.
double textHeight(const FontSpec& font, double width, const QString& text);

}  // namespace veltran::reports
