#include "finance/tax_ui/kmd_command.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/kmdinf.h"
#include "finance/tax_ui/fmkmd_inf.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace zq::tax {

using zq::util::_;

namespace {

// Opens the entry of a line through the menu's hook: the entry number
// becomes the head id in the window's return. The window becomes its
// parent, so it lives exactly as long as the window.
class TKmdCommandKanneOpener : public QObject, public TKmdKanneOpener {
public:
    TKmdCommandKanneOpener(zq::lookup::TdmOtsija* otsija, std::function<void(int headId)> show)
        : m_otsija(otsija)
        , m_show(std::move(show)) {}
    void attach(TfmKMD_INF* window) {
        m_window = window;
        setParent(window);
    }
    void ShowKanneByNr(int kandeNr) override {
        const int headId = m_otsija ? m_otsija->FindKandeHeadByNr(kandeNr, {}, true) : 0;
        if (headId > 0 && m_show)
            m_show(headId);
    }

private:
    zq::lookup::TdmOtsija* m_otsija;
    std::function<void(int)> m_show;
    TfmKMD_INF* m_window = nullptr;
};

} // namespace

TfmKMD_INF* RunKmdCommand(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                          QMdiArea* area, std::function<void(int headId)> showKanne) {
    if (!dm.isFirmaOpen())
        return nullptr;
    // The EU sales list's dialog, borrowed: its preview box becomes the
    // annex threshold switch and the presentation currency keeps its default.
    TfmVDAruPar par(dm, owner);
    par.setWindowTitle(_("KMD"));
    const QString valuuta = par.GetEsitusValuuta();
    par.SetNaitaCaption(_("INF: alates ") + TdmKmdInf::GetInfThreshold().toString() + QStringLiteral(" ") +
                        valuuta);
    par.HideEsitusValuuta();
    if (par.exec() != QDialog::Accepted)
        return nullptr;
    zq::util::TMyHourGlassSQL wait;
    auto opener = std::make_unique<TKmdCommandKanneOpener>(
        dynamic_cast<zq::lookup::TdmOtsija*>(services.dmOtsija), std::move(showKanne));
    auto owned = std::make_unique<TfmKMD_INF>(services, dm, area ? nullptr : owner, opener.get());
    TfmKMD_INF* window = owned.get();
    opener.release()->attach(window);
    window->AruAasta = par.GetAasta();
    window->AruKuu = par.GetKuu();
    window->InfPiirSees = par.NaitaEelvaadet();
    window->EsitusValuuta = valuuta;
    window->data().AruAasta = window->AruAasta;
    window->data().AruKuu = window->AruKuu;
    window->AruTyyp = window->data().LeiaAruTyyp();
    // Without a return type in force at the month's end there is no return
    // to compute: an empty one would look like a month without turnover.
    if (window->AruTyyp == 0)
        throw zq::util::EZQError(_("Aruandeperioodi lõpul kehtiv KMD aruandetüüp puudub"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->RunReport();
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    owned.release();
    window->AfterConstruction();
    window->show();
    return window;
}

} // namespace zq::tax
