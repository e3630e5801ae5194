#include "warehouse/shell/varuna_itemcard.h"

#include "core/db/decimal.h"
#include "core/maindata/maindata.h"
#include "registers/fmartladukogused.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QApplication>
#include <QWidget>

namespace zq::warehouse {

int defaultLaduIdOf(const QString& text) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok ? id : -1;
}

zq::registers::TArtikkelCardHooks makeItemCardHooks(zq::ui::TWindowServices& windows, TdmOtsijaLadu& otsija,
                                                    std::function<QString()> defaultLadu,
                                                    std::function<int()> registerMode) {
    auto ladu = std::make_shared<std::function<QString()>>(std::move(defaultLadu));
    const auto laduText = [ladu] { return *ladu ? (*ladu)().trimmed() : QString(); };
    zq::registers::TArtikkelCardHooks hooks;
    hooks.DefaultLadu = laduText;
    hooks.DefaultLaduId = [laduText] { return defaultLaduIdOf(laduText()); };
    hooks.ShowArtLaojaagid = [&otsija](const QString& artId, zq::db::Transaction* tr, int laduId) {
        otsija.ShowArtLaojaagid(artId, tr, laduId);
    };
    hooks.ArtLaduKogusedOpen = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<zq::registers::TfmArtLaduKogused*>(w) && w->isVisible())
                return true;
        return false;
    };
    hooks.EditArtLaduKogused = [&windows, laduText, registerMode](const QString& artId, const QString& nimi,
                                                                  const QString& yhik,
                                                                  zq::Decimal& totalMin) {
        zq::registers::TfmArtLaduKogused list(windows, QApplication::activeWindow(),
                                              windows.dmMainData ? &windows.dmMainData->trBaasAndmed()
                                                                 : nullptr,
                                              false, registerMode ? registerMode() : 0);
        list.DefaultOmaLaduId = std::max(0, defaultLaduIdOf(laduText()));
        list.AfterConstruction();
        list.SetArtikkel(artId, nimi, yhik);
        // The item's warehouses at once: OK takes the rows shown.
        list.RunQuery(false);
        if (list.exec() != QDialog::Accepted)
            return false;
        totalMin = list.ResultMinKogusTotal.value_or(zq::Decimal());
        return true;
    };
    return hooks;
}

} // namespace zq::warehouse
