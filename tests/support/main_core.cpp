// Test main for programs without screens: a Qt application object for the
// event loop and the database driver.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "data/location.h"

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
