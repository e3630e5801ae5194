#include "apps/zqupdater/updater_app.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zqupdater"));
    return RunUpdaterProgram(QCoreApplication::arguments());
}
