#include "apps/zqupdater/updater_app.h"

#include "core/util/file_version.h"

#include <QCoreApplication>

// The version the running programs compare before they replace this file from
// the update database: the build's one version.
ZQ_FILE_VERSION(ZQ_VERSION_MAJOR, ZQ_VERSION_MINOR, ZQ_VERSION_PATCH, ZQ_VERSION_BUILD);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zqupdater"));
    return zq::updater::runUpdaterProgram(QCoreApplication::arguments());
}
