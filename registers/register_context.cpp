/*
 * Finds the finance data module for the registers and reads yes/no preferences from the main ini
 * file.
 */
#include "registers/register_context.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"

namespace zq::registers {

zq::ledger::TdmZQMainData& zqMainData(const zq::ui::TWindowServices& services) {
    // The cast also gives null when dmMainData itself is null, so both cases raise.
    auto* dm = dynamic_cast<zq::ledger::TdmZQMainData*>(services.dmMainData);
    if (!dm)
        throw zq::util::EZQError(QStringLiteral("Finantsi põhiandmete moodul puudub"));
    return *dm;
}

bool preferenceChecked(const QString& key) {
    const QString text = zq::util::TUTF8IniFile(zq::maindata::GetMainIniFileName())
                             .ReadString(QStringLiteral("PREFERENCES"), key, QStringLiteral("false"))
                             .trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    // Text that is not a whole number within int range counts as unchecked: "2" and "-1" give
    // true, "0" and "yes" false.
    const int value = text.toInt(&number);
    return number && value != 0;
}

} // namespace zq::registers
