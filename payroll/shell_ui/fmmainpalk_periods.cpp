// The payroll-period commands of the main window and the period pick list.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlguuspalgaperiood.h"
#include "payroll/shell_ui/fmmainpalk.h"

#include <QScopeGuard>

using namespace zq::util;

namespace zq::payroll {

void TfmMainPalk::Uuspalgaperiood1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (Lugeja == 1 || !palk)
        return;
    QDate viimaneAlgus, viimaneLopp;
    const int alusId = palk->GetViimanePeriood(viimaneAlgus, viimaneLopp);
    QDate algus, lopp;
    TdmTooPalkFirma::PakuUusPeriood(viimaneLopp, algus, lopp);
    {
        TdlgUusPalgaPeriood dlg(*palk, this, algus, lopp, this);
        if (dlg.exec() != QDialog::Accepted)
            return;
        algus = dlg.PerAlgus;
        lopp = dlg.PerLopp;
    }
    TMyHourGlassSQL hourGlass;
    palk->UusPalgaPeriood(alusId, algus, lopp);
}

TfmMainPalk::TValitudPeriood TfmMainPalk::ValiPalgaPeriood(const QString& otsing, bool kinnitamata,
                                                           bool kinnitatud) {
    TValitudPeriood valitud;
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    TdmOtsijaPalk* otsija = m_services.otsijaPalk;
    if (!palk || !otsija || !otsija->SimplePickList)
        return valitud;
    palk->PerFiltKinnitamata = kinnitamata;
    palk->PerFiltKinnitatud = kinnitatud;
    zq::db::QueryDataSet& per = palk->quPalgaPerioodid();
    // The filter is off again whatever the pick ends with.
    const auto filterOff = qScopeGuard([&per] { per.setFiltered(false); });
    QString caption = _("Palgaperioodid");
    if (kinnitamata != kinnitatud) {
        caption += QStringLiteral(": ") + (kinnitamata ? _("kinnitamata") : _("kinnitatud"));
        per.setFiltered(true);
    }
    if (!per.isActive())
        per.open();
    per.refilter();
    per.first();
    zq::lookup::TSimplePickRequest request;
    request.dataSet = &per;
    request.caption = caption;
    request.keyField = QStringLiteral("P_PER_ID");
    request.nameField = QStringLiteral("P_PER_NIMI");
    request.locateValue = otsing;
    request.doLocate = !otsing.isEmpty();
    QString key, name;
    if (!otsija->SimplePickList(request, key, name) || key.trimmed().isEmpty())
        return valitud;
    valitud.id = key.trimmed();
    valitud.nimi = per.fieldByName(QStringLiteral("P_PER_NIMI")).displayText();
    valitud.algus = per.value(QStringLiteral("P_PER_ALGUS")).toDate();
    valitud.lopp = per.value(QStringLiteral("P_PER_LOPP")).toDate();
    valitud.kinnitatud = per.value(QStringLiteral("P_PER_LOPETATUD")).toInt() > 0;
    return valitud;
}

void TfmMainPalk::kinnitaPerioodiKysides(bool kinnita) {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk)
        return;
    const TValitudPeriood per = ValiPalgaPeriood(QString(), kinnita, !kinnita);
    if (per.id.isEmpty())
        return;
    DialogQuestion q;
    q.buttons = DialogButtons::OkCancel;
    q.defaultAnswer = DialogAnswer::Ok;
    q.caption = windowTitle();
    q.icon = MessageKind::Information;
    q.text = (kinnita ? _("Kinnitame palgaperioodi %s?") : _("Võtame palgaperioodi %s kinnitatuse maha?"))
                 .replace(QStringLiteral("%s"), per.nimi);
    if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
        return;
    TMyHourGlassSQL hourGlass;
    palk->KinnitaPalgaPeriood(per.id.toInt(), kinnita);
}

void TfmMainPalk::Kinnitapalgaperiood1Click() {
    kinnitaPerioodiKysides(true);
}

void TfmMainPalk::Vtapalgaperioodikinnitusmaha1Click() {
    kinnitaPerioodiKysides(false);
}

} // namespace zq::payroll
