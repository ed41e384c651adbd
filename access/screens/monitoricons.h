// The small pictures of the live monitor's grid, drawn by the program: an
// arrow into a door for "Giriş" and out of it for "Çıkış"; a green tick for
// the two approving verdicts and a red cross for every refusal.
#pragma once

#include <QIcon>

namespace veltran::access {

QIcon entryIcon();
QIcon exitIcon();
QIcon approvalIcon();
QIcon refusalIcon();

}  // namespace veltran::access
