#include "shell/common/role_settings.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"

namespace zq::shell {

TRoleSettings readRoleSettings(const QString& iniFileName) {
    TRoleSettings roles;
    const zq::util::TUTF8IniFile ini(iniFileName);
    const QString main = QString::fromLatin1(zq::maindata::kMainSection);
    roles.adminRole = ini.ReadString(main, QStringLiteral("AdminRoleName"), roles.adminRole).trimmed();
    roles.reducedMenuRole =
        ini.ReadString(main, QStringLiteral("ReducedMenuRoleName"), roles.reducedMenuRole).trimmed();
    return roles;
}

} // namespace zq::shell
