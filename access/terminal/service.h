// Answers one protocol request against a terminal's state; the simulator's
// server and the in-process fake both answer through here.
#pragma once

#include <QDateTime>
#include <QStringList>

#include "access/terminal/protocol.h"
#include "access/terminal/terminalstate.h"

namespace veltran::access::terminal {

// `now` stamps the records that SIM.PRESENT appends.
Reply handleRequest(TerminalState& state, const QStringList& request, const QDateTime& now);

// The row of a user as USERS and SIM.USERS send it.
QStringList userRow(const TerminalUser& user);
// The row of a log record as LOG.FETCH sends it.
QStringList recordRow(const LogRecord& record);

}  // namespace veltran::access::terminal
