// The fixed-assets register lists as pickers of the lookup broker.

#include "assets/registers_ui/pv_pickers.h"

#include "assets/data/dmpohivarad.h"
#include "assets/registers_ui/fmamordipohimlist.h"
#include "assets/registers_ui/fmpvresursiyhikud.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

namespace zq::assets {

namespace {

template <class List> void searchTyped(List& list, const zq::ui::LookupRequest& request) {
    const QString text = request.searchText.trimmed();
    zq::registers::searchCodeThenOther(list, list.searchCodeEdit(), list.searchNameEdit(), text,
                                       !text.isEmpty() &&
                                           (request.keyIsCode || zq::util::isDigitsOnly(text)));
}

template <class List> QString runPicker(List& list, zq::ui::LookupRequest& request) {
    list.AfterConstruction();
    searchTyped(list, request);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

int modeOf(const std::function<int()>& lugeja) {
    return lugeja && lugeja() != 0 ? zq::registers::kModeReadOnly : zq::registers::kModeEditable;
}

} // namespace

void installPvRegistriPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                              std::function<TdmPohiVarad*()> pohiVarad, std::function<int()> lugeja) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    zq::ui::TWindowServices* s = &services;
    broker.setPicker(QStringLiteral("PickAmordiPohim"),
                     [dm, s, lugeja](zq::ui::LookupRequest& r, const QString&) {
                         zq::db::Transaction* tr = r.transaction ? r.transaction : &dm->trBaasAndmed();
                         TfmAmordiPohimList list(*s, *dm, nullptr, tr, false, modeOf(lugeja));
                         const QString key = runPicker(list, r);
                         if (!key.isEmpty())
                             r.extra1 = list.ResultExtra;
                         return key;
                     });
    broker.setPicker(QStringLiteral("PickPvResursiYhik"),
                     [s, pohiVarad, lugeja](zq::ui::LookupRequest& r, const QString&) -> QString {
                         TdmPohiVarad* pv = pohiVarad ? pohiVarad() : nullptr;
                         if (!pv)
                             return {};
                         zq::db::Transaction* tr = r.transaction ? r.transaction : &pv->trPohiVarad();
                         TfmPvResursiYhikud list(*s, *pv, nullptr, tr, false, modeOf(lugeja));
                         return runPicker(list, r);
                     });
}

} // namespace zq::assets
