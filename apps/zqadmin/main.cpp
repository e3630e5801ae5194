/*
 * Passes the command line to runAdminProgram and returns its result as the exit code.
 */
#include "apps/zqadmin/admin_app.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zqadmin"));
    return zq::admin::runAdminProgram(QCoreApplication::arguments());
}
