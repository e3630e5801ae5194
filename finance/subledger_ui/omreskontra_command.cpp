#include "finance/subledger_ui/omreskontra_command.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/subledger/myyres.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/fmomresfil.h"
#include "finance/subledger_ui/fmomreskontra.h"
#include "finance/subledger_ui/fmomresref.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::subledger {

namespace {

// A typed date as the selection keeps it: completed the way the finance
// program reads dates, then dd.mm.yyyy; empty stays empty.
QString selectionDate(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return zq::util::StrDateToSqlText(
        zq::ledger::normalizeDateTextWithSeparators(text, QStringLiteral(".-/,")));
}

std::unique_ptr<TdmOMResBaas> makeModule(zq::ledger::TdmZQMainData& dm, ReskontraLiik liik,
                                         bool byReference) {
    if (liik == ReskontraLiik::Ostu)
        return byReference ? std::make_unique<TdmOResRef>(dm) : std::make_unique<TdmOMResBaas>(dm);
    return byReference ? std::unique_ptr<TdmOMResBaas>(std::make_unique<TdmMyResRef>(dm))
                       : std::make_unique<TdmMyyRes>(dm);
}

void placeWindow(TReskontraContext& context, TfmOMReskontra& window) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    if (context.area) {
        QMdiSubWindow* frame = context.area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
}

} // namespace

void FillReskontraSelection(TfmOMResFil& f, TdmOMResBaas& m) {
    m.KuupAlg = selectionDate(f.edP_KUUP_ALG->text());
    m.KuupLopp = selectionDate(f.ed_P_KUUP_LOPP->text());
    m.KontoAlg = f.edP_KONTO_ALG->text().trimmed();
    m.KontoLopp = f.edP_KONTO_LOPP->text().trimmed();
    m.AkAlg = f.ed_P_AK_ALG->text().trimmed();
    m.AkLopp = f.ed_P_AK_LOPP->text().trimmed();
    m.ValAlg = f.ed_P_VAL_KOOD->text().trimmed();
    m.ValLopp = f.ed_P_VAL_KUNI->text().trimmed();
    m.ArveAlg = f.ed_P_ARVE_ALG->text().trimmed();
    m.ArveLopp = f.ed_P_ARVE_LOPP->text().trimmed();
    m.Valik = f.Valik();
    m.Sorteeri = f.Sorteeri();
    m.RefEraldi = f.cbArvedEraldi->isChecked();
    m.LepingEraldi = f.cbLepingudEraldi->isChecked() && f.cbArvedEraldi->isChecked();
    m.ValEraldi = true;
    m.SetReadKuupParams(m.KuupAlg, m.KuupLopp);
}

TfmOMReskontra* RunReskontra(TReskontraContext& context, ReskontraLiik liik) {
    if (!context.dm.isFirmaOpen())
        return nullptr;
    const bool ostu = liik == ReskontraLiik::Ostu;
    const QString title = ostu ? _("Ostureskontra") : _("Müügireskontra");
    const QString reportName = ostu ? QStringLiteral("OSTURESKONTRA") : QStringLiteral("MYYGIRESKONTRA");
    TfmOMResFil filter(context.services, context.owner, reportName,
                       ostu ? _("Ostureskontra tingimused") : _("Müügireskontra tingimused"));
    // The ledger's two switches of the report memory.
    const QString prefix = ostu ? QStringLiteral("cbOstureskontra") : QStringLiteral("cbMyygireskontra");
    const auto preference = [&context](const QString& name) {
        return context.preferences ? context.preferences->ReportPreference(name)
                                   : zq::ledger::TZQPreferences::ReportPreferenceDefault(name);
    };
    QCheckBox save, apart;
    save.setChecked(preference(prefix));
    apart.setChecked(preference(prefix + QStringLiteral("Eraldi")));
    filter.SaveCheckBox = &save;
    filter.SeparatelyCheckBox = &apart;
    if (const zq::ledger::TZQPreferences* prefs = context.preferences)
        filter.PerCompanyParams = [prefs] {
            return prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi"));
        };
    filter.LoadParams(nullptr);
    const int answer = context.execFilter ? context.execFilter(filter) : filter.exec();
    if (answer != QDialog::Accepted)
        return nullptr;

    QPointer<TfmOMReskontra> window;
    std::unique_ptr<TdmOMResBaas> data;
    try {
        const bool byReference = filter.cbArvedEraldi->isChecked();
        data = makeModule(context.dm, liik, byReference);
        FillReskontraSelection(filter, *data);
        data->ShowKanne = context.showKanne;
        data->BuildSql();
        if (byReference)
            window = new TfmOMResRef(context.services, nullptr, data.release());
        else
            window = new TfmOMReskontra(context.services, nullptr, data.release());
        window->ShowKanne = context.showKanne;
        window->SeaPealkiri(title);
        window->TSActionId = reportName;
        if (!window->TSParams)
            window->TSParams = std::make_unique<QStringList>();
        window->TSParams->clear();
        filter.SaveParams(window->TSParams.get());
        placeWindow(context, *window);
        window->RefreshData();
    } catch (...) {
        if (window) {
            auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            if (frame)
                delete frame;
            else
                delete window.data();
        }
        zq::util::reportCurrentException();
        return nullptr;
    }
    // An empty result closed the window.
    return window && window->isVisible() ? window.data() : nullptr;
}

} // namespace zq::subledger
