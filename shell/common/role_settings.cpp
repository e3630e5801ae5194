/*
 * Reads the two role names from the ini file, with the initial values in TRoleSettings as
 * defaults.
 */
#include "shell/common/role_settings.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"

namespace zq::shell {

TRoleSettings readRoleSettings(const QString& iniFileName) {
    TRoleSettings roles;
    // Both names from one reading of the file.
    const auto ini = zq::util::readIniFileOnce(iniFileName);
    const QString main = QString::fromLatin1(zq::maindata::kMainSection);
    // Trimmed because the names are compared exactly: " BOSS " in the file becomes "BOSS".
    roles.adminRole = ini->ReadString(main, QStringLiteral("AdminRoleName"), roles.adminRole).trimmed();
    roles.reducedMenuRole =
        ini->ReadString(main, QStringLiteral("ReducedMenuRoleName"), roles.reducedMenuRole).trimmed();
    return roles;
}

} // namespace zq::shell
