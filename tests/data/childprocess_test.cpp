// A child started with keepOwnFilesFromChild sees none of our descriptors
// beyond the standard three, also those opened without close-on-exec (as the
// embedded engine opens the database file).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryFile>
#include <fcntl.h>
#include <unistd.h>

#include "data/childprocess.h"

namespace {

QString childDescriptors(bool keepOwn) {
    QProcess child;
    if (keepOwn) veltran::keepOwnFilesFromChild(child);
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ls /proc/self/fd")});
    EXPECT_TRUE(child.waitForFinished(10000));
    return QString::fromUtf8(child.readAllStandardOutput());
}

TEST(ChildProcess, DoesNotInheritOpenFiles) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const int fd = ::open(file.fileName().toLocal8Bit().constData(), O_RDONLY);  // no O_CLOEXEC
    ASSERT_GE(fd, 3);
    const QString number = QString::number(fd);
    EXPECT_TRUE(childDescriptors(false).split(u'\n').contains(number));
    EXPECT_FALSE(childDescriptors(true).split(u'\n').contains(number));
    ::close(fd);
}

}  // namespace
