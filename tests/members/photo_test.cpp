// Member photographs: the file name rule, storing as JPEG, removing, and a
// picture from SANE's test scanner.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "members/photo.h"
#include "members/photoscanner.h"
#include "tests/members/memberfixture.h"

namespace veltran::test {
namespace {

using namespace veltran::members;

// A number made only of blanks must give an empty name rather than ".jpg", because an empty name
// is how the rule says there is no file to speak of.
TEST(Photo, FileNameIsNot1WithoutBlanks) {
    EXPECT_EQ(photoFileName("12 34"), "1234.jpg");
    EXPECT_EQ(photoFileName(" 7 "), "7.jpg");
    EXPECT_EQ(photoFileName("5"), "5.jpg");
    EXPECT_EQ(photoFileName("   "), "");
    EXPECT_EQ(photoFileName(""), "");
}

TEST(Photo, LookupFollowsTheFolder) {
    MemberFixture f;
    const PhotoStore store(f.dataDir());
    // A missing folder is told apart from a missing picture. The store is built before the folder
    // exists, so its later answers must come from the disk at the time of each call.
    EXPECT_EQ(store.lookup("12 34").state, PhotoLookup::State::FolderMissing);
    QDir().mkpath(f.photoFolder());
    EXPECT_EQ(store.lookup("12 34").state, PhotoLookup::State::None);
    EXPECT_EQ(store.lookup("").state, PhotoLookup::State::None);
    // Saved under the stripped name but asked for as "12 34", so it is found only if lookup
    // applies the same file name rule.
    QImage(10, 10, QImage::Format_RGB32).save(QDir(f.photoFolder()).filePath("1234.jpg"), "JPG");
    const PhotoLookup found = store.lookup("12 34");
    EXPECT_EQ(found.state, PhotoLookup::State::Found);
    EXPECT_EQ(QFileInfo(found.path).fileName(), "1234.jpg");
}

TEST(Photo, StoredFromAFileAsJpeg) {
    MemberFixture f;
    const PhotoStore store(f.dataDir());
    const QString png = f.writePicture("secilen.png", QColor(200, 30, 30));
    // An empty optional means success and a filled one carries the reason for refusal, so
    // EXPECT_FALSE here asserts that the picture was stored.
    EXPECT_FALSE(store.storeFile("12 34", png));
    const QString stored = QDir(f.photoFolder()).filePath("1234.jpg");
    ASSERT_TRUE(QFileInfo::exists(stored));
    QImageReader reader(stored);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(40, 50));
    // JPEG is lossy, so the red of 200 is checked at the centre pixel with a lower bound instead
    // of an exact value.
    EXPECT_GT(qRed(image.pixel(20, 25)), 150);

    // Replaced by the next one; removed on request.
    EXPECT_FALSE(store.store("12 34", QImage(QSize(8, 8), QImage::Format_ARGB32)));
    // The 8 x 8 image was never filled with a colour, so its size is what shows that it replaced
    // the 40 x 50 one.
    EXPECT_EQ(QImage(stored).size(), QSize(8, 8));
    EXPECT_FALSE(store.remove("12 34"));
    EXPECT_FALSE(QFileInfo::exists(stored));
    EXPECT_TRUE(store.remove("12 34"));  // nothing left to remove: told so
}

TEST(Photo, RefusedWithAReason) {
    MemberFixture f;
    const PhotoStore store(f.dataDir());
    const QString png = f.writePicture("secilen.png");
    const std::optional<QString> empty = store.storeFile("  ", png);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->contains("Par/K. No")) << empty->toStdString();
    // The number becomes part of a file name, so one holding path parts is refused.
    EXPECT_TRUE(store.storeFile("../x", png));
    EXPECT_TRUE(store.storeFile("5", QDir(f.dataDir()).filePath("yok.png")));
    // The name ends in .jpg but the content is text, so the refusal has to come from decoding the
    // file and not from its suffix.
    QFile notPicture(QDir(f.dataDir()).filePath("metin.jpg"));
    notPicture.open(QIODevice::WriteOnly);
    notPicture.write("bu bir resim değil");
    notPicture.close();
    const std::optional<QString> unreadable = store.storeFile("5", notPicture.fileName());
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->contains("resim olarak okunamadı"));
    EXPECT_FALSE(QFileInfo::exists(QDir(f.photoFolder()).filePath("5.jpg")));
}

TEST(Photo, ScannedWithTheSaneTestDevice) {
    QTemporaryDir config;
    // Set up before the device list is asked for. The folder is declared first and so outlives the
    // scanner below.
    useSaneTestBackend(config);
    const QStringList devices = SaneScanner::devices();
    ASSERT_FALSE(devices.isEmpty());
    EXPECT_TRUE(devices.first().startsWith("test:")) << devices.first().toStdString();
    SaneScanner scanner(devices.first(), 50);
    const ScanResult result = scanner.scan();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The test device's page is 80 x 100 mm: about 157 x 196 pixels at 50 dpi.
    EXPECT_NEAR(result.image.width(), 157, 3);
    // 80 / 25.4 x 50 is 157.5 and 100 / 25.4 x 50 is 196.9; the tolerance of 3 leaves room for
    // rounding to whole pixels.
    EXPECT_NEAR(result.image.height(), 196, 3);

    MemberFixture f;
    EXPECT_FALSE(PhotoStore(f.dataDir()).store("77", result.image));
    EXPECT_EQ(QImageReader(QDir(f.photoFolder()).filePath("77.jpg")).format(), "jpeg");
}

TEST(Photo, ScannerMissingIsToldNotThrown) {
    QTemporaryDir config;
    useSaneTestBackend(config);
    // A device that cannot be opened must come back as a result with an error text; an exception
    // from the constructor or from scan() would fail the test.
    const ScanResult result = SaneScanner("test:99").scan();
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
}

}  // namespace
}  // namespace veltran::test
