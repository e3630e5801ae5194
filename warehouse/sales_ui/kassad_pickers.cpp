/*
 * Registers two modal list dialogs under names the lookup broker can call later. The callbacks
 * keep a reference to the window services, which must therefore outlive them, and a copy of the
 * mode function, so the mode is asked anew at each opening. An empty returned id means nothing was
 * chosen, and the request's name is written only with a real choice.
 */
#include "warehouse/sales_ui/kassad_pickers.h"

#include "core/maindata/maindata.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales_ui/fmagendid.h"
#include "warehouse/sales_ui/fmomakassad.h"

namespace zq::sales {

void installKassadAgendidPickers(zq::warehouse::TdmOtsijaLadu& otsija, zq::ui::TWindowServices& windows,
                                 std::function<int()> mode) {
    otsija.setPicker(QStringLiteral("ChooseOmaKassa"),
                     [&windows, mode](zq::ui::LookupRequest& request, const QString&) -> QString {
                         if (!windows.dmLaduMainData)
                             return {};
                         // Without a mode function the list opens in mode 1.
                         TfmOmaKassadList list(windows, *windows.dmLaduMainData, nullptr, request.transaction,
                                               false, mode ? mode() : 1);
                         list.AfterConstruction();
                         list.SetSearchText(request.searchText);
                         // Accepting the dialog without a key counts as cancelling it.
                         if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
                             return {};
                         request.name = list.ResultName;
                         return list.ResultKey;
                     });
    otsija.setPicker(QStringLiteral("ChooseAgent"),
                     [&windows, mode](zq::ui::LookupRequest& request, const QString&) -> QString {
                         if (!windows.dmMainData)
                             return {};
                         // The list works in the caller's transaction when the request brings one,
                         // otherwise in the shared base data transaction.
                         zq::db::Transaction& base = windows.dmMainData->trBaasAndmed();
                         TfmAgendidList list(windows, base, nullptr, mode ? mode() : 1, false,
                                             request.transaction ? request.transaction : &base);
                         list.AfterConstruction();
                         list.SetSearchText(request.searchText);
                         if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
                             return {};
                         request.name = list.ResultName;
                         return list.ResultKey;
                     });
}

} // namespace zq::sales
