// veltranctl: the command-line tool for administrators and scripts.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace veltran::ctl {

struct Io {
    QTextStream& out;
    QTextStream& err;
    QTextStream& in;
};

// Runs one command line (without the program name). Returns the exit code.
int run(const QStringList& arguments, Io io);

}  // namespace veltran::ctl
