#include "finance/shell/main_menu_imports.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop/dmkannedesktop.h"
#include "finance/shell/fmmain.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QInputDialog>

using zq::util::_;

namespace zq::finance {

namespace {

// The company's import descriptions of one kind: names and ids.
QList<QPair<QString, int>> importDefs(zq::ledger::TdmZQMainData& dm, bool staging) {
    QList<QPair<QString, int>> defs;
    zq::db::QueryDataSet& ds = dm.quFirmaImpDefs();
    ds.close();
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        const bool isStaging = ds.value(QStringLiteral("PVV_VAHETABEL")).toInt() == 1;
        if (isStaging == staging)
            defs.append({ds.value(QStringLiteral("IMP_DEF_NIMI")).toString().trimmed(),
                         ds.value(QStringLiteral("IMP_DEF_ID")).toInt()});
    }
    ds.close();
    return defs;
}

void runImport(TfmMain& main, bool staging) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || main.Lugeja == 1)
        return;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(services->dmOtsija);
    if (!broker)
        throw zq::util::EZQError(_("Otsingumoodul puudub: firma ei ole avatud"));
    const QList<QPair<QString, int>> defs = importDefs(*dm, staging);
    if (defs.isEmpty()) {
        zq::util::getUserDialogs().Info(staging ? _("Firmal ei ole pangaväljavõtte impordikirjeldusi.")
                                                : _("Firmal ei ole impordikirjeldusi."));
        return;
    }
    int impDefId = defs.first().second;
    if (defs.size() > 1) {
        QStringList names;
        for (const auto& d : defs)
            names << d.first;
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            &main, staging ? _("Pangaväljavõtte impordi valik") : _("Impordikirjelduse valik"),
            _("Impordikirjeldus:"), names, 0, false, &ok);
        if (!ok)
            return;
        impDefId = defs.at(int(names.indexOf(chosen))).second;
    }
    zq::util::TCursorScope cursor(zq::util::CursorShape::SqlWait);
    TdmKanneDesktop desktop(*dm, *broker);
    desktop.ImportWithDll(impDefId);
}

} // namespace

void RunPvvImportCommand(TfmMain& main) {
    runImport(main, true);
}

void RunDllImportCommand(TfmMain& main) {
    runImport(main, false);
}

} // namespace zq::finance
