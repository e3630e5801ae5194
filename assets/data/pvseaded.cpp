/*
 * Loads and stores the fixed-asset settings of the open company as one TPvSeaded. The two setup
 * parameters travel both ways, while the depreciation period comes from the company record and is
 * not written back. A caller loads, checks for gaps with pvSeadedPuudulikud and then saves.
 */
#include "assets/data/pvseaded.h"

#include "assets/data/dmpohivarad.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"

using zq::util::_;

namespace zq::assets {

namespace {
const QString kAlgus = QStringLiteral("PV_MOODUL_KASUTUSEL_ALATES");
const QString kTehLiik = QStringLiteral("PV_YH_DEFAULT_TEH_LIIK");
} // namespace

TPvSeaded LoePvSeaded(TdmPohiVarad& pohiVarad) {
    zq::maindata::TdmMainData& dm = pohiVarad.mainData();
    TPvSeaded s;
    dm.settings().GetSetupParamStr(kTehLiik, s.yhDefaultTehLiik, QString());
    // Starts invalid, so a parameter that is not found or holds the zero date leaves mooduliAlgus
    // unset.
    QDate algus;
    // A stored 0 (the day before 1900) means no start date.
    if (dm.settings().GetSetupParamDate(kAlgus, algus) && algus.isValid() && algus > QDate(1899, 12, 30))
        s.mooduliAlgus = algus;
    s.amordiPer = dm.Firma().PV_AMORDI_PER;
    return s;
}

QString pvAmordiPerTekst(int amordiPer) {
    switch (amordiPer) {
    case 0:
        return _("Kuu");
    case 1:
        return _("Päev");
    default:
        return _("(määramata)");
    }
}

// A type made only of blanks counts as unset, because saving trims it to an empty text.
bool pvSeadedPuudulikud(const TPvSeaded& seaded) {
    return !seaded.mooduliAlgus.isValid() || seaded.yhDefaultTehLiik.trimmed().isEmpty();
}

void SalvestaPvSeaded(TdmPohiVarad& pohiVarad, const TPvSeaded& seaded) {
    zq::maindata::TdmMainData& dm = pohiVarad.mainData();
    dm.settings().SetSetupParamStr(kTehLiik, seaded.yhDefaultTehLiik.trimmed());
    dm.settings().SetSetupParamDate(kAlgus, seaded.mooduliAlgus);
    // Without a date the module reads the stored none back.
    pohiVarad.LoeMooduliAlgus(seaded.mooduliAlgus);
}

} // namespace zq::assets
