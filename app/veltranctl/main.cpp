#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "app/ctl/ctl.h"
#include "data/location.h"

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltranctl"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return veltran::ctl::run(arguments, {out, err, in});
}
