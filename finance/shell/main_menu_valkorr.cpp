#include "finance/shell/main_menu_valkorr.h"

#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmpaevakurss.h"
#include "finance/desktop_ui/fmvalkorrparam.h"
#include "finance/desktop_ui/fmvalvsaldogenparams.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_imports.h"
#include "ledger/journal/kanne_valkorr.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <memory>

using zq::util::_;

namespace zq::finance {

void Uusvaluutakorrektsioonkanne1Click(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices())
        return;
    TfmValKorrParam dialog(*dm, &main);
    QStringList messages;
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto desktop = std::make_unique<posting::TdmKanneDesktop>(*dm, MenuBroker(main));
    desktop->PaevaKurssDialog = paevaKurssDialogFactory(&main);
    int result = 0;
    {
        zq::util::TCursorScope cursor(zq::util::CursorShape::SqlWait);
        result = desktop->MakeValKorrFromParams(dialog.Params(), messages);
    }
    if (result != 0) {
        const QString text = zq::journal::valkorr::TKanneValKorr::ValKorrResultText(result);
        if (!messages.isEmpty())
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, messages.join(u'\n'),
                                                   text);
        else
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, text, _("Viga"));
        return;
    }
    TKanneWindows& windows = main.KanneWindows();
    TfmKanne* window = windows.CreateKanneWindow(std::move(desktop), -1, -1);
    windows.ShowMDIForm(window);
    window->UpdateButtons();
    window->UpdateSums();
    window->show();
}

namespace {

// One changeover command: its selection asked under its own section, then
// its service with the fixed pair and date the dialog shows.
void runChangeover(TfmMain& main, const QString& section, const QString& caption, bool balances) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices())
        return;
    TfmValVSaldoGenParams dialog(*dm, main.windowServices()->dmOtsija, section, &main);
    dialog.setWindowTitle(caption);
    dialog.SetOptionsVisible(balances);
    if (dialog.exec() != QDialog::Accepted)
        return;
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    const TValVSaldoGenParams p = dialog.Params();
    const QDate date = zq::util::ParseDateText(p.ValAsendusAlates);
    if (balances)
        dm->MakeChangeoverBalanceEntries(p.AsendatavValuuta, p.AsendavValuuta, p.TeeUued, p.KustutaVanad,
                                         p.Filters, date);
    else
        dm->ConvertFutureEntries(p.AsendatavValuuta, p.AsendavValuuta, p.Filters, date);
}

} // namespace

void mnuTeeEekEurYleminekuKandedClick(TfmMain& main) {
    runChangeover(main, QStringLiteral("VAL_SALDO_KONV"), _("Saldode konversioon"), true);
}

void mnuTulevikuKandedEekToEurClick(TfmMain& main) {
    runChangeover(main, QStringLiteral("VAL_TULEVIK_KONV"), _("Tulevikukannete konversioon"), false);
}

} // namespace zq::finance
