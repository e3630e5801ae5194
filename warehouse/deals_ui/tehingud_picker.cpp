/*
 * Registers a chooser that runs the deals list as a modal dialog and returns the chosen deal's id.
 * Each pick builds a new list, finishes it with AfterConstruction, fills in partner and deal id,
 * and only then searches. An empty return means nothing was chosen, and the request is then left
 * unchanged.
 */
#include "warehouse/deals_ui/tehingud_picker.h"

#include "core/maindata/maindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include "warehouse/deals_ui/fmtehingudlist.h"

#include <memory>

namespace zq::deals {

void installTehingudPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                           std::function<int()> listMode) {
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    // Only the address is captured, so services must live as long as the broker can call this
    // chooser.
    auto* s = &services;
    broker.setPicker(
        QStringLiteral("ChooseTehing"), [s, mode](zq::ui::LookupRequest& request, const QString&) {
            zq::db::Transaction* tr = request.transaction;
            if (!tr && s->dmMainData)
                tr = &s->dmMainData->trBaasAndmed();
            // An empty listMode gives mode 1.
            TfmTehingudList list(*s, nullptr, tr, *mode ? (*mode)() : 1);
            list.AfterConstruction();
            const QString partner = request.contextText ? request.contextText->trimmed() : QString();
            list.SetPartner(partner);
            list.SetTehingId(request.searchText);
            if (!request.searchText.trimmed().isEmpty() || !partner.isEmpty())
                list.RunQuery(false);
            if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
                return QString();
            request.name = list.ResultName;
            request.contextText = list.ResultName;
            return list.ResultKey;
        });
}

} // namespace zq::deals
