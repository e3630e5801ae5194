/*
 * Reads and writes three text parameters through the settings of the main data the caller passes
 * in. The functions keep no state of their own, and each getter shares one key constant with its
 * setter, so a value is read back under the name it was stored with.
 */
#include "warehouse/shell/kasiskanner_seaded.h"

#include "core/maindata/maindata.h"

namespace zq::warehouse {

namespace {

const QString kValjastus = QStringLiteral("INV_API_KAUBA_VALJASTUSE_TEH_LIIK");
const QString kVastuvott = QStringLiteral("INV_API_KAUBA_VASTUVOTU_TEH_LIIK");
const QString kUrl = QStringLiteral("INV_API_URL");

} // namespace

QString GetInvApiValjastuseTehLiik(zq::maindata::TdmMainData& dm) {
    return dm.settings().GetSetupParamStr(kValjastus, QString());
}

void SetInvApiValjastuseTehLiik(zq::maindata::TdmMainData& dm, const QString& value) {
    dm.settings().SetSetupParamStr(kValjastus, value, QString());
}

QString GetInvApiVastuvotuTehLiik(zq::maindata::TdmMainData& dm) {
    return dm.settings().GetSetupParamStr(kVastuvott, QString());
}

void SetInvApiVastuvotuTehLiik(zq::maindata::TdmMainData& dm, const QString& value) {
    dm.settings().SetSetupParamStr(kVastuvott, value, QString());
}

QString GetInvApiUrl(zq::maindata::TdmMainData& dm, bool fallback) {
    const QString url = dm.settings().GetSetupParamStr(kUrl, QString());
    // With fallback false an empty address comes back as it is, so a caller can see that the
    // company has none of its own.
    if (url.isEmpty() && fallback)
        return dm.settings().GetYldParamStr(kUrl, dm.KPLAAN_ID());
    return url;
}

void SetInvApiUrl(zq::maindata::TdmMainData& dm, const QString& value) {
    dm.settings().SetSetupParamStr(kUrl, value, QString());
}

} // namespace zq::warehouse
