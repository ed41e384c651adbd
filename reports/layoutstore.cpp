/*
 * Gives each print its layout from a file under the data folder, creating that file from a
 * built-in default when it is missing. load calls ensure first, then reads the file and hands its
 * text to parseLayout. The store holds nothing but the folder path, so an edited file counts from
 * the next load. Failures leave as ReportError with a message for the user.
 */
#include "reports/layoutstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "reports/error.h"
#include "reports/layoutformat.h"

namespace veltran::reports {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

LayoutStore::LayoutStore(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

QString LayoutStore::filePath(const QString& relativePath) const {
    return QDir::cleanPath(QDir(dataFolder_).filePath(relativePath));
}

QString LayoutStore::defaultText(const QString& defaultResource) {
    QFile file(defaultResource);
    if (defaultResource.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Programın varsayılan rapor düzeni bulunamadı: %1").arg(defaultResource));
    return QString::fromUtf8(file.readAll());
}

bool LayoutStore::ensure(const QString& relativePath, const QString& defaultResource) const {
    const QString path = filePath(relativePath);
    // An existing file ends the work here, so its default resource is not even looked at.
    if (QFileInfo::exists(path)) return false;
    if (defaultResource.isEmpty())
        throw ReportError(QStringLiteral("Rapor düzeni dosyası bulunamadı: %1").arg(native(path)));
    const QByteArray content = defaultText(defaultResource).toUtf8();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw ReportError(QStringLiteral("Rapor düzeni klasörü oluşturulamadı: %1").arg(native(folder)));
    // Written beside the target and renamed: a rename never replaces a file
    // that appeared meanwhile, and nobody sees a half-written layout.
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral(".duzen-XXXXXX")));
    if (!temp.open() || temp.write(content) != content.size() || !temp.flush())
        throw ReportError(QStringLiteral("Rapor düzeni yazılamadı: %1").arg(native(path)));
    // Closed before the rename, because Windows does not let an open file be renamed.
    temp.close();
    if (!QFile::rename(temp.fileName(), path)) {
        // Another process may have created the file since the first check; its version is kept.
        if (QFileInfo::exists(path)) return false;
        throw ReportError(QStringLiteral("Rapor düzeni yazılamadı: %1").arg(native(path)));
    }
    // Until here the temporary file removes itself on each failure; now its content lives on under
    // the final name.
    temp.setAutoRemove(false);
    // Temporary files are created for the owner alone, so reading is opened to other accounts.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

Layout LayoutStore::load(const QString& relativePath, const QString& defaultResource) const {
    ensure(relativePath, defaultResource);
    const QString path = filePath(relativePath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Rapor düzeni okunamadı: %1").arg(native(path)));
    try {
        return parseLayout(QString::fromUtf8(file.readAll()));
    } catch (const ReportError& error) {
        // Puts the file's path before the line number that parseLayout has already added.
        throw ReportError(QStringLiteral("Rapor düzeni %1 hatalı. %2").arg(native(path), error.message()));
    }
}

}  // namespace veltran::reports
