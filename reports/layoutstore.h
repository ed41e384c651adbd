// The layout files of the installation, under the data folder.
//
// Every print names its layout by a path relative to the data folder
// ("Raporlar/ÜYELERİN LİSTESİ.vrl", "Kimlik Kartları/SPORDIZAYN.frf") and
// the default layout the program ships for it (a Qt resource). The first use
// writes the default to that path; from then on the file is the club's: it is
// read at every print, and the program never writes over it. Deleting the
// file brings the default back at the next print.
#pragma once

#include <QString>

#include "reports/layout.h"

namespace veltran::reports {

class LayoutStore {
public:
    explicit LayoutStore(QString dataFolder);

    const QString& dataFolder() const { return dataFolder_; }
    // The absolute path of a layout file.
    QString filePath(const QString& relativePath) const;

    // Writes the default layout when the file does not exist yet; an existing
    // file is left as it is. Returns true when the default was written.
    // Throws ReportError when the folder or file cannot be written or the
    // default is missing.
    bool ensure(const QString& relativePath, const QString& defaultResource) const;

    // The layout to print with: the file (written from the default first when
    // missing), read and checked. Throws ReportError naming the file and the
    // line of a mistake.
    Layout load(const QString& relativePath, const QString& defaultResource) const;

    // The default layout's text (for tests and for "restore default" commands).
    static QString defaultText(const QString& defaultResource);

private:
    QString dataFolder_;
};

}  // namespace veltran::reports
