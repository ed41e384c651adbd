// Test main for programs with screens: a QApplication, on the offscreen
// platform unless the environment chooses another one (the test listing at
// build time runs without the test environment).
#include <gtest/gtest.h>

#include <QApplication>

#include "data/location.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    veltran::prepareEmbeddedEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
