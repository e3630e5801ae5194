#include "apps/zqupdater/updater_app.h"

#include "core/util/misc.h"

#include <QCoreApplication>

// The version the running programs compare before they replace this file from
// the update database; the build states it (ZQ_UPDATER_VERSION_*).
ZQ_FILE_VERSION(ZQ_UPDATER_VERSION_MAJOR, ZQ_UPDATER_VERSION_MINOR, ZQ_UPDATER_VERSION_PATCH,
                ZQ_UPDATER_VERSION_TWEAK);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zqupdater"));
    return RunUpdaterProgram(QCoreApplication::arguments());
}
