#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/ctl/ctl.h"
#include "data/location.h"

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    // Prints are drawn with fonts, which need a GUI application; veltranctl
    // never shows a window, so the report command runs without a display.
    const bool drawing = std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "report") == 0; });
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltranctl"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return veltran::ctl::run(arguments, {out, err, in});
}
