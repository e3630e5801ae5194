#include "finance/statements_ui/reportruns.h"

#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements/reportparams.h"
#include "finance/statements_ui/fmkaibmikval.h"
#include "finance/statements_ui/fmpaevaraamat.h"
#include "finance/statements_ui/fmpeafil.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::statements {

namespace {

using K = TParamKind;

// A range whose only-unset box asks for rows without the code: both bounds 'NULL'.
void setUnsetRange(TReportParamSetter& set, const char* from, const char* to, QLineEdit* fromEdit,
                   QLineEdit* toEdit, QCheckBox* box, const QString& title) {
    if (box && box->isVisible() && box->isChecked()) {
        set.setValue(QString::fromLatin1(from), QStringLiteral("NULL"));
        set.setValue(QString::fromLatin1(to), QStringLiteral("NULL"));
        return;
    }
    set.setText(QString::fromLatin1(from), fromEdit->text(), K::Text, title);
    set.setText(QString::fromLatin1(to), toEdit->text(), K::Text, title);
}

void setCodeOrUnset(TReportParamSetter& set, const char* name, QLineEdit* edit, QCheckBox* box,
                    const QString& title) {
    if (box->isChecked())
        set.setValue(QString::fromLatin1(name), QStringLiteral("NULL"));
    else
        set.setText(QString::fromLatin1(name), edit->text(), K::Text, title);
}

void setStateAccounting(TReportParamSetter& set, TfmBaasFil& f, bool stateAccounting) {
    if (!stateAccounting)
        return;
    set.setText(QStringLiteral("P_R_TEH_PART_KOOD"), f.edP_R_TEH_PART_KOOD->text(), K::Text, _("TP"));
    set.setText(QStringLiteral("P_R_TEGEVUSALA_KOOD"), f.edP_R_TEGEVUSALA_KOOD->text(), K::Text, _("TT"));
    set.setText(QStringLiteral("P_R_ALLIKAS_KOOD"), f.edP_R_ALLIKAS_KOOD->text(), K::Text, _("A"));
    set.setText(QStringLiteral("P_R_RAHAVOO_KOOD"), f.edP_R_RAHAVOO_KOOD->text(), K::Text, _("R"));
}

int execDialog(TReportRunContext& context, QDialog& dialog) {
    return context.execFilter ? context.execFilter(dialog) : dialog.exec();
}

// Shows a report window in the client area (or on its own) and hands it the
// filter's values as its information-system parameters.
void placeWindow(TReportRunContext& context, zq::ui::TfmMDIBaas& window, TfmBaasFil& filter,
                 const QString& reportName) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    if (context.area) {
        QMdiSubWindow* frame = context.area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
    window.TSActionId = reportName;
    if (!window.TSParams)
        window.TSParams = std::make_unique<QStringList>();
    window.TSParams->clear();
    filter.SaveParams(window.TSParams.get());
}

// Runs the filter until its values convert; false when the user cancels.
template <class Fill> bool askConditions(TReportRunContext& context, TfmBaasFil& filter, Fill&& fill) {
    for (;;) {
        if (execDialog(context, filter) != QDialog::Accepted)
            return false;
        try {
            fill();
            return true;
        } catch (const zq::util::EZQError& e) {
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, e.message(), _("Viga"));
        }
    }
}

// A report's two preference boxes: the context's own when it has them, else
// boxes holding the preferences' state for this run.
class TPreferenceBoxes {
public:
    TPreferenceBoxes(TReportRunContext& context, TfmBaasFil& filter, QCheckBox* save, QCheckBox* apart,
                     const char* saveName, const char* apartName) {
        const zq::ledger::TZQPreferences* prefs = context.preferences;
        const auto state = [prefs](const QString& name) {
            return prefs ? prefs->ReportPreference(name)
                         : zq::ledger::TZQPreferences::ReportPreferenceDefault(name);
        };
        m_save.setChecked(state(QString::fromLatin1(saveName)));
        m_apart.setChecked(state(QString::fromLatin1(apartName)));
        filter.SaveCheckBox = save ? save : &m_save;
        filter.SeparatelyCheckBox = apart ? apart : &m_apart;
        if (prefs)
            filter.PerCompanyParams = [prefs] {
                return prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi"));
            };
    }

private:
    QCheckBox m_save, m_apart;
};

bool stateAccounting(TReportRunContext& context) {
    return context.services.dmMainData && context.services.dmMainData->StateAccounting();
}

} // namespace

void FillPaevaraamatParams(TfmPaeFil& f, TdmPaevaraamat& data, bool stateAccountingOn) {
    TReportParamSetter set(
        [&data](const QString& name, const QVariant& value) { data.setParam(name, value); });
    set.setText(QStringLiteral("P_KUUP_ALG"), f.edP_KUUP_ALG->text(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KUUP_LOPP"), f.ed_P_KUUP_LOPP->text(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KNR_ALG"), f.edP_KANDE_NR_ALG->text(), K::Integer, _("kandenumber"));
    set.setText(QStringLiteral("P_KNR_LOPP"), f.edP_KANDE_NR_LOPP->text(), K::Integer, _("kandenumber"));
    set.setText(QStringLiteral("P_DOK_TYYP"), f.ed_P_DOK_TYYP->text(), K::Text, _("dokumenditüüp"));
    set.setText(QStringLiteral("P_DOK_NR_ALG"), f.ed_P_DOK_NR_ALG->text(), K::Integer, _("dokumendinumber"));
    set.setText(QStringLiteral("P_DOK_NR_LOPP"), f.ed_P_DOK_NR_LOPP->text(), K::Integer,
                _("dokumendinumber"));
    set.setText(QStringLiteral("P_PROJ_ALG"), f.ed_P_PROJEKT_ALG->text(), K::Integer, _("projekti number"));
    set.setText(QStringLiteral("P_PROJ_LOPP"), f.ed_P_PROJEKT_LOPP->text(), K::Integer, _("projekti number"));
    set.setValue(QStringLiteral("P_ORDER_CODE"), f.orderIndex());
    set.setText(QStringLiteral("P_MADE_ALG"), f.edKoostAlgus->text(), K::Date,
                _("Koostamise vahemiku algus"));
    set.setText(QStringLiteral("P_MADE_LOPP"), f.edKoostLopp->text(), K::Date, _("Koostamise vahemiku lõpp"));
    set.setText(QStringLiteral("P_MADE_BY"), f.edKoostaja->text(), K::Text, _("Koostaja"));
    set.setText(QStringLiteral("P_LEP_ALG"), f.ed_P_LEP_ALG->text(), K::Integer, _("lepingu number"));
    set.setText(QStringLiteral("P_LEP_LOPP"), f.ed_P_LEP_LOPP->text(), K::Integer, _("lepingu number"));
    set.setValue(QStringLiteral("P_LEP_NULL"), f.cb_P_LEP_NULL->isChecked() ? 1 : 0);
    set.setValue(QStringLiteral("P_PROJ_NULL"), f.cb_P_PROJ_NULL->isChecked() ? 1 : 0);
    setCodeOrUnset(set, "P_KM_KOOD", f.edP_KM_KOOD, f.cbP_KM_KOOD_NULL, _("KM kood"));
    setCodeOrUnset(set, "P_RIIGI_KOOD", f.edP_RIIGI_KOOD, f.cbP_RIIGI_KOOD_NULL, _("Riik"));
    setUnsetRange(set, "P_PVK_ALG", "P_PVK_LOPP", f.edP_PVK_ALG, f.edP_PVK_LOPP, f.cbP_PVK_NULL,
                  _("põhivara kl"));
    setStateAccounting(set, f, stateAccountingOn);
    set.setText(QStringLiteral("P_KONTO_ALG"), f.edP_KONTO_ALG->text(), K::Text, _("kontonumber"));
    set.setText(QStringLiteral("P_KONTO_LOPP"), f.edP_KONTO_LOPP->text(), K::Text, _("kontonumber"));
}

void FillKaibmikParams(TfmPeaFilVal& f, TdmKaibmik& data, bool stateAccountingOn) {
    TReportParamSetter set(
        [&data](const QString& name, const QVariant& value) { data.setParam(name, value); });
    set.setText(QStringLiteral("P_KUUP_ALG"), f.edP_KUUP_ALG->text(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KUUP_LOPP"), f.ed_P_KUUP_LOPP->text(), K::Date, _("kuupäev"));
    set.setText(QStringLiteral("P_KONTO_ALG"), f.edP_KONTO_ALG->text(), K::Text, _("kontonumber"));
    set.setText(QStringLiteral("P_KONTO_LOPP"), f.edP_KONTO_LOPP->text(), K::Text, _("kontonumber"));
    set.setValue(QStringLiteral("P_PEIDA_NULLID"), f.cbPeidaNullid->isChecked() ? 1 : 0);
    set.setText(QStringLiteral("P_AK_ALG"), f.ed_P_AK_ALG->text(), K::Integer, _("allkonto number"));
    set.setText(QStringLiteral("P_AK_LOPP"), f.ed_P_AK_LOPP->text(), K::Integer, _("allkonto number"));
    set.setText(QStringLiteral("P_PROJ_ALG"), f.ed_P_PROJEKT_ALG->text(), K::Integer, _("projekti number"));
    set.setText(QStringLiteral("P_PROJ_LOPP"), f.ed_P_PROJEKT_LOPP->text(), K::Integer, _("projekti number"));
    set.setValue(QStringLiteral("P_PROJ_NULL"), f.cb_P_PROJ_NULL->isChecked() ? 1 : 0);
    set.setText(QStringLiteral("P_LEP_ALG"), f.ed_P_LEP_ALG->text(), K::Integer, _("lepingu number"));
    set.setText(QStringLiteral("P_LEP_LOPP"), f.ed_P_LEP_LOPP->text(), K::Integer, _("lepingu number"));
    set.setValue(QStringLiteral("P_LEP_NULL"), f.cb_P_LEP_NULL->isChecked() ? 1 : 0);
    if (!f.cbValEraldi->isChecked())
        set.setText(QStringLiteral("P_VAL_KOOD"), f.ed_P_VAL_KOOD->text().toUpper(), K::Text, _("valuuta"));
    setCodeOrUnset(set, "P_KM_KOOD", f.edP_KM_KOOD, f.cbP_KM_KOOD_NULL, _("KM kood"));
    setCodeOrUnset(set, "P_RIIGI_KOOD", f.edP_RIIGI_KOOD, f.cbP_RIIGI_KOOD_NULL, _("Riik"));
    setUnsetRange(set, "P_PVK_ALG", "P_PVK_LOPP", f.edP_PVK_ALG, f.edP_PVK_LOPP, f.cbP_PVK_NULL,
                  _("põhivara kl"));
    setUnsetRange(set, "P_OBJKL_ALG", "P_OBJKL_LOPP", f.edP_OBJKL_KOOD_ALG, f.edP_OBJKL_KOOD_LOPP,
                  f.cbP_OBJKL_KOOD_NULL, _("objekti kl"));
    setUnsetRange(set, "P_OMAKAPIT_ALG", "P_OMAKAPIT_LOPP", f.edP_OMAKAPIT_KOOD_ALG, f.edP_OMAKAPIT_KOOD_LOPP,
                  f.cbP_OMAKAPIT_KOOD_NULL, _("omakapitali kl"));
    setUnsetRange(set, "P_TEGEVUSALA_ALG", "P_TEGEVUSALA_LOPP", f.edP_TEGEVUSALA_KOOD_ALG,
                  f.edP_TEGEVUSALA_KOOD_LOPP, f.cbP_TEGEVUSALA_KOOD_NULL, _("tegevusala kl"));
    setUnsetRange(set, "P_EMTAK_ALG", "P_EMTAK_LOPP", f.edP_EMTAK_KOOD_ALG, f.edP_EMTAK_KOOD_LOPP,
                  f.cbP_EMTAK_KOOD_NULL, _("EMTAK kl"));
    setStateAccounting(set, f, stateAccountingOn);
    set.setText(QStringLiteral("P_ESITUS_VAL"), f.GetEsitusValuuta(), K::Text, _("esitusvaluuta"));
}

TfmPaevaraamat* RunPaevaraamat(TReportRunContext& context, const QStringList* params) {
    TfmPaeFil filter(context.services, context.owner, _("Päevaraamatu tingimused"));
    TPreferenceBoxes boxes(context, filter, context.cbPaevaraamat, context.cbPaevaraamatEraldi,
                           "cbPaevaraamat", "cbPaevaraamatEraldi");
    filter.LoadParams(params);
    std::unique_ptr<TdmPaevaraamat> data;
    const bool ok = askConditions(context, filter, [&] {
        if (!data)
            data = std::make_unique<TdmPaevaraamat>(context.company);
        data->SetEsitusValuuta(filter.GetEsitusValuuta());
        FillPaevaraamatParams(filter, *data, stateAccounting(context));
    });
    if (!ok)
        return nullptr;
    auto* window = new TfmPaevaraamat(context.services, context.area ? nullptr : context.owner);
    window->SetDataModule(data.release());
    window->ShowKanne = context.showKanne;
    placeWindow(context, *window, filter, QStringLiteral("PAEVARAAMAT"));
    window->RefreshData();
    return window;
}

TfmKaibmik* RunKaibmik(TReportRunContext& context, const QStringList* params) {
    TfmPeaFilVal filter(context.services, context.owner, QStringLiteral("KAIBEANDMIK"),
                        _("Käibeandmiku tingimused"));
    TPreferenceBoxes boxes(context, filter, context.cbKaibeandmik, context.cbKaibeandmikEraldi,
                           "cbKaibeandmik", "cbKaibeandmikEraldi");
    filter.LoadParams(params);
    std::unique_ptr<TdmKaibmik> data;
    // "Eralda valuutad" splits each account by the rows' currency.
    bool byCurrency = false;
    const bool ok = askConditions(context, filter, [&] {
        byCurrency = filter.cbValEraldi->isChecked();
        if (byCurrency)
            data = std::make_unique<TdmKaibmikVal>(context.company);
        else
            data = std::make_unique<TdmKaibmik>(context.company);
        FillKaibmikParams(filter, *data, stateAccounting(context));
    });
    if (!ok)
        return nullptr;
    QWidget* parent = context.area ? nullptr : context.owner;
    TfmKaibmik* window =
        byCurrency ? new TfmKaibmikVal(context.services, parent) : new TfmKaibmik(context.services, parent);
    window->SetData(data.release());
    window->ShowKanne = context.showKanne;
    placeWindow(context, *window, filter, QStringLiteral("KAIBEANDMIK"));
    QPointer<TfmKaibmik> guard(window);
    window->RefreshData();
    return guard.data();
}

} // namespace zq::statements
