/*
 * Loads the company-wide payroll settings into a plain struct of texts and writes them back after
 * checking them. Reading gets the kind codes through the payroll module and the document settings
 * object, while saving writes directly under the keys named below. All questions and refusals come
 * before the first write, so a run that returns false has changed nothing.
 */
#include "payroll/calc/palksetupparams.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

using zq::util::_;

namespace {
const QString kPeatLiik = QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT");
const QString kAkTehLiik = QStringLiteral("PALGA_AK_TEH_LIIK");
const QString kOrdTehLiik = QStringLiteral("PALGAORD_TEH_LIIK");
const QString kEraldTehLiik = QStringLiteral("PUHK_TASU_ERALD_TEH_LIIK");
const QString kMakseaeg = QStringLiteral("PALGA_MAKSEAEG_PAEVI");
const QString kSelgitus = QStringLiteral("MAKSEKORR_YLD_SELGITUS");
const QString kKasutaSelgitus = QStringLiteral("KASUTA_MAKSEKORR_YLD_SELGITUS");
} // namespace

TPalkSetupParams LoePalkSetupParams(TdmTooPalkFirma& palk, dokseaded::TPalgaDokSeaded& dokSeaded) {
    TPalkSetupParams p;
    palk.GetHaiguslehePeatumiseLiik(p.PeatLiikHaigusleht, false);
    dokSeaded.GetPalgaAkTehLiik(p.PalgaAkTehLiik, false);
    dokSeaded.GetPalgaOrderTehLiik(p.PalgaOrdTehLiik, false);
    dokSeaded.GetPuhkTasuEraldTehLiik(p.PuhkTasuEraldTehLiik, false);
    auto& md = palk.MainData();
    int paev = 0;
    // The read reports whether the setting exists, which keeps a missing pay day (empty text)
    // apart from a stored 0 (text "0").
    if (md.settings().GetSetupParamInt(kMakseaeg, paev, 0))
        p.MakseaegPaevi = QString::number(paev);
    p.YldSelgitus = md.settings().GetSetupParamStr(kSelgitus, QString());
    int kasuta = 0;
    // Ticked only when the setting exists and is not 0.
    p.KasutaYldSelgitus = md.settings().GetSetupParamInt(kKasutaSelgitus, kasuta, 0) && kasuta != 0;
    return p;
}

bool SalvestaPalkSetupParams(TdmTooPalkFirma& palk, const TPalkSetupParams& p) {
    auto& dialogs = zq::util::getUserDialogs();
    // Texts of spaces alone count as empty, matching the trimmed values written below. The
    // explanation is left out of this check because it is optional.
    const bool tyhjaid = p.PeatLiikHaigusleht.trimmed().isEmpty() || p.PalgaAkTehLiik.trimmed().isEmpty() ||
                         p.PalgaOrdTehLiik.trimmed().isEmpty() ||
                         p.PuhkTasuEraldTehLiik.trimmed().isEmpty() || p.MakseaegPaevi.trimmed().isEmpty();
    if (tyhjaid) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::OkCancel;
        q.text = _("Osad parameetrid on väärtustamata, kas ikka soovite jätkata?");
        q.caption = _("Hoiatus");
        q.icon = zq::util::MessageKind::Warning;
        // Cancel is the default, so confirming without reading does not save incomplete settings.
        q.defaultAnswer = zq::util::DialogAnswer::Cancel;
        if (dialogs.Ask(q) != zq::util::DialogAnswer::Ok)
            return false;
    }
    bool ok = false;
    // " 15 " gives 15, while "abc", an empty text and "0" all end as 0 and are refused. Answering
    // OK to the question above therefore does not let an empty pay day through.
    int paev = p.MakseaegPaevi.trimmed().toInt(&ok);
    if (!ok)
        paev = 0;
    if (paev < 1) {
        dialogs.ShowMessage(zq::util::MessageKind::Warning,
                            _("Palga makseaeg (päeva number) peab olema määratud ja suurem nullist"),
                            _("Viga"));
        return false;
    }
    // Each setter adds a missing row and writes only a changed value.
    auto& md = palk.MainData();
    md.settings().SetSetupParamStr(kPeatLiik, p.PeatLiikHaigusleht.trimmed());
    md.settings().SetSetupParamStr(kAkTehLiik, p.PalgaAkTehLiik.trimmed());
    md.settings().SetSetupParamStr(kOrdTehLiik, p.PalgaOrdTehLiik.trimmed());
    md.settings().SetSetupParamStr(kEraldTehLiik, p.PuhkTasuEraldTehLiik.trimmed());
    md.settings().SetSetupParamInt(kMakseaeg, paev);
    const QString selgitus = p.YldSelgitus.trimmed();
    md.settings().SetSetupParamStr(kSelgitus, selgitus);
    // The box is stored as 1 only together with a non-empty explanation: ticked with a text of
    // spaces is saved as 0.
    md.settings().SetSetupParamInt(kKasutaSelgitus, !selgitus.isEmpty() && p.KasutaYldSelgitus ? 1 : 0);
    return true;
}

} // namespace zq::payroll
