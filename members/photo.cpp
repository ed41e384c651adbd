#include "members/photo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace veltran::members {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString photoFileName(const QString& not1) {
    QString name = not1;
    name.remove(QLatin1Char(' '));
    if (name.isEmpty()) return QString();
    return name + QStringLiteral(".jpg");
}

PhotoStore::PhotoStore(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

QString PhotoStore::folder() const { return QDir(dataFolder_).filePath(kPhotoFolder); }

QString PhotoStore::pathFor(const QString& not1) const {
    const QString name = photoFileName(not1);
    // A NOT1 with a path separator would name a file outside the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return QString();
    return QDir(folder()).filePath(name);
}

PhotoLookup PhotoStore::lookup(const QString& not1) const {
    if (!QFileInfo(folder()).isDir()) return {PhotoLookup::State::FolderMissing, {}};
    const QString path = pathFor(not1);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {PhotoLookup::State::None, {}};
    return {PhotoLookup::State::Found, path};
}

std::optional<QString> PhotoStore::refusal(const QString& not1) const {
    if (photoFileName(not1).isEmpty())
        return QStringLiteral("Fotoğraf üyenin \"Par/K. No\" numarasıyla saklanır. Bu üyenin \"Par/K. No\" alanı boş; "
                              "önce numarayı yazıp kaydedin.");
    if (pathFor(not1).isEmpty())
        return QStringLiteral("\"Par/K. No\" alanında \"/\" ya da \"\\\" işareti olduğu için fotoğraf saklanamaz: %1")
            .arg(not1);
    return std::nullopt;
}

std::optional<QString> PhotoStore::store(const QString& not1, const QImage& image) const {
    if (const std::optional<QString> refused = refusal(not1)) return refused;
    if (image.isNull()) return QStringLiteral("Saklanacak bir resim yok.");
    if (!QDir().mkpath(folder()))
        return QStringLiteral("Fotoğraf klasörü oluşturulamadı: %1").arg(native(folder()));
    QImage picture = image;
    if (picture.width() > kPhotoMaxSide || picture.height() > kPhotoMaxSide)
        picture = picture.scaled(kPhotoMaxSide, kPhotoMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: a transparent picture is put on white.
    if (picture.hasAlphaChannel()) {
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = flat;
    }
    const QString path = pathFor(not1);
    // Written beside the file and renamed at the end: a failed write keeps the old photograph.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "JPG", kPhotoQuality) || !file.commit())
        return QStringLiteral("Fotoğraf yazılamadı: %1").arg(native(path));
    return std::nullopt;
}

std::optional<QString> PhotoStore::storeFile(const QString& not1, const QString& path) const {
    if (const std::optional<QString> refused = refusal(not1)) return refused;
    if (!QFileInfo(path).isFile()) return QStringLiteral("Dosya bulunamadı: %1").arg(native(path));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return QStringLiteral("\"%1\" dosyası resim olarak okunamadı.").arg(native(path));
    return store(not1, image);
}

std::optional<QString> PhotoStore::remove(const QString& not1) const {
    if (const std::optional<QString> refused = refusal(not1)) return refused;
    const QString path = pathFor(not1);
    if (!QFileInfo::exists(path)) return QStringLiteral("Bu üyenin saklanmış bir fotoğrafı yok.");
    if (!QFile::remove(path)) return QStringLiteral("Fotoğraf silinemedi: %1").arg(native(path));
    return std::nullopt;
}

}  // namespace veltran::members
