// Member photographs: one JPEG file per member in the folder "FOTOGRAFLAR"
// under the data folder, named after the member's terminal number NOT1
// with every blank removed: NOT1 "12 34" → "FOTOGRAFLAR/1234.jpg". The
// member screen, the live monitor and the ID cards read it; the member
// screen's photograph commands store and remove it.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace veltran::members {

inline const QString kPhotoFolder = QStringLiteral("FOTOGRAFLAR");

// "1234.jpg" for "12 34"; empty when NOT1 is empty after removing the blanks.
QString photoFileName(const QString& not1);

// What the screen shows for a member.
struct PhotoLookup {
    enum class State {
        FolderMissing,  // no photo folder: the screen leaves its picture as it is
        None,           // folder there, no file for this member (or no NOT1)
        Found,
    };
    State state = State::FolderMissing;
    QString path;       // the file, when found
};

class PhotoStore {
public:
    explicit PhotoStore(QString dataFolder);

    QString folder() const;
    // The file a member's photograph is kept in; empty when NOT1 gives no name.
    QString pathFor(const QString& not1) const;
    PhotoLookup lookup(const QString& not1) const;

    // The reason a member cannot have a photograph stored (no NOT1, or one
    // that cannot be a file name); empty when it can.
    std::optional<QString> refusal(const QString& not1) const;

    // Stores `image` as the member's photograph (JPEG), replacing the one
    // there; the folder is made when missing. Returns a Turkish message when
    // it could not be stored, nothing when stored.
    std::optional<QString> store(const QString& not1, const QImage& image) const;
    // Reads a picture file (any format Qt reads) and stores it.
    std::optional<QString> storeFile(const QString& not1, const QString& path) const;
    // Deletes the member's photograph; a member without one is told so.
    std::optional<QString> remove(const QString& not1) const;

private:
    QString dataFolder_;
};

// The JPEG quality photographs are written with.
inline constexpr int kPhotoQuality = 90;
// Pictures larger than this (in either direction) are scaled down before storing.
inline constexpr int kPhotoMaxSide = 1200;

}  // namespace veltran::members
