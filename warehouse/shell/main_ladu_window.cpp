/*
 * Brings stock-document windows forward and builds the engine and window for a document made
 * outside the main window. A caller gets an engine from newLDokEngine, fills its head, and hands
 * it to showNewLDokWindow, which picks the window by the type codes in that head.
 */
#include "warehouse/shell/main_ladu_window.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/fmmdibaas.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zq::warehouse::shell {

void raiseSubWindow(QMdiSubWindow& sub) {
    if (sub.isMinimized())
        sub.showNormal();
    // A minimised window has to be restored first, since show() alone leaves it minimised.
    sub.show();
    if (QMdiArea* area = sub.mdiArea())
        area->setActiveSubWindow(&sub);
}

std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newLDokEngine(TMainLaduWindow& main) {
    if (!main.dokTypes() || !main.otsija() || !main.mainData())
        throw zq::util::EZQError(zq::util::_("Firma pole avatud: laodokumenti ei saa koostada"));
    auto engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(*main.mainData(), *main.otsija());
    engine->SetLaduMainData(main.ladu());
    engine->SetDokDescSets(main.dokTypes());
    return engine;
}

zq::ui::TfmMDIBaas* showNewLDokWindow(TMainLaduWindow& main,
                                      std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) {
    zq::db::QueryDataSet& head = engine->quLDokHead();
    zq::posting::TDokDescSets* types = main.dokTypes();
    zq::posting::LDokFullDesc* desc =
        types ? types->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
                                 head.value(QStringLiteral("TEH_LIIK_KOOD")).toString())
              : nullptr;
    // The engine is still owned by this function here, so an unknown type destroys it together
    // with its document on return.
    if (!desc)
        return nullptr;
    return qobject_cast<zq::ui::TfmMDIBaas*>(main.showLDokWindow(std::move(engine), *desc));
}

} // namespace zq::warehouse::shell
