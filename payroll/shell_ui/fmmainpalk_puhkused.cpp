#include "payroll/shell_ui/fmmainpalk_puhkused.h"

#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgisikpuhkusele.h"
#include "payroll/calc_ui/fmpuhkuseseis.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"

#include <QVariant>

using namespace zq::util;

namespace zq::payroll {

namespace {

// The date the status command asked last, for the rest of the run.
const char* const kSeisuKuup = "zqPuhkuseSeisuKuupaev";
const char* const kKeskmiseKuup = "zqKeskmiseTasuKuupaev";

bool valiIsik(TfmMainPalk& main, int& iKId, QString& nimi) {
    TfmMainPalk::Services& s = main.services();
    persons::TdmIsikuKaardid* kaardid = s.isikuKaardid;
    if (!kaardid || !s.windows)
        return false;
    persons::TfmIsikuKaardidList list(*s.windows, &main, *kaardid, main.Lugeja, false,
                                      &kaardid->trIsikuKaardid());
    list.AfterConstruction();
    list.DoSearch();
    if (list.exec() != QDialog::Accepted)
        return false;
    iKId = list.ResultKey.trimmed().toInt();
    nimi = list.ResultName;
    return iKId != 0;
}

// Lends the report window to the module as its way of showing a status for
// one call.
class TSeisuAkenScope final : public TPuhkuseSeisuNaitaja {
public:
    TSeisuAkenScope(TfmMainPalk& main, TdmTooPalkFirma& palk)
        : m_main(main)
        , m_palk(palk)
        , m_laen(palk, *this) {}
    TSeisuAkenScope(const TSeisuAkenScope&) = delete;
    TSeisuAkenScope& operator=(const TSeisuAkenScope&) = delete;

    void naitaPuhkuseSeis(const TPuhkuseSeis& seis) override {
        auto* fm = new TfmPuhkuseSeis(*m_main.services().windows, m_palk);
        fm->NaitaSeis(seis);
        m_main.ShowChild(fm);
    }

private:
    TfmMainPalk& m_main;
    TdmTooPalkFirma& m_palk;
    TTooPalkFirmaLaen<TPuhkuseSeisuNaitaja> m_laen;
};

} // namespace

void IsikuPuhkuseSeis(TfmMainPalk& main, bool keskmineTasu) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    if (!palk || !main.services().windows)
        return;
    int iKId = 0;
    QString nimi;
    if (!valiIsik(main, iKId, nimi))
        return;
    const char* key = keskmineTasu ? kKeskmiseKuup : kSeisuKuup;
    const QDate meeles = main.property(key).toDate();
    QString tekst =
        (meeles.isValid() ? meeles : QDate::currentDate()).toString(getFormatSettings().shortDateFormat);
    InputRequest request;
    request.caption = keskmineTasu ? _("Isiku keskmise töötasu aruanne") : _("Isiku puhkuse seis");
    request.prompt = _("Mis kuupäeva seisuga arvutada?");
    if (!getUserDialogs().inputQuery(request, tekst))
        return;
    TMyHourGlassSQL hourGlass;
    const QDate kuupaev = palk->LoeKuupaev(palk->NormaliseeriKuupaev(tekst));
    if (!kuupaev.isValid())
        throw EZQError(_("'%1' ei ole sobiv kuupäev").arg(tekst));
    main.setProperty(key, kuupaev);
    TSeisuAkenScope scope(main, *palk);
    palk->ArvutaPuhkuseSeis(iKId, palk->GetTransaction(), keskmineTasu, false, false, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, kuupaev);
}

void TfmMainPalk::SaadaPuhkusele(TIsikPuhkuseleParams& params) {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !m_services.windows)
        return;
    TdlgIsikPuhkusele dlg(this, params, *palk, m_services.windows->dmOtsija);
    if (dlg.exec() != QDialog::Accepted)
        return;
    palk->SaadaIsikPuhkusele(params);
}

void IsikPuhkuseleSaatmine(TfmMainPalk& main) {
    TIsikPuhkuseleParams params;
    main.SaadaPuhkusele(params);
}

} // namespace zq::payroll
