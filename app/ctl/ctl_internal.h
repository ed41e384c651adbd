#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "app/ctl/ctl.h"
#include "data/settings.h"

namespace veltran::ctl {

// A command line split into words and --options (an option takes the next word as its value
// unless it is listed as a flag).
struct Arguments {
    QStringList words;
    QMultiMap<QString, QString> options;
    QStringList flags;

    QString option(const QString& name) const { return options.value(name); }
    QStringList all(const QString& name) const { return options.values(name); }
    bool has(const QString& name) const { return flags.contains(name) || options.contains(name); }
};

int runDb(const Arguments& args, Settings& settings, Io io);
int runConfig(const Arguments& args, Settings& settings, Io io);
int runStatement(const Arguments& args, Settings& settings, Io io);
int runReport(const Arguments& args, Settings& settings, Io io);
int runAccess(const Arguments& args, Settings& settings, Io io);

}  // namespace veltran::ctl
