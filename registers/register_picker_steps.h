#pragma once

#include "core/maindata/maindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"

#include <QDialog>
#include <QString>

// The steps the register pickers share: the transaction a list runs on and
// the list shown on the typed text.

namespace zq::registers::picker_steps {

// The request's transaction, else the main data's base-data transaction.
inline zq::db::Transaction* transactionOf(zq::ui::TWindowServices& services, zq::ui::LookupRequest& request) {
    if (request.transaction)
        return request.transaction;
    return services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr;
}

// The list on the request's typed text, its key and name on OK.
template <class List, class Search> QString pick(List& list, zq::ui::LookupRequest& request, Search search) {
    list.AfterConstruction();
    search(list, request.searchText.trimmed());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

} // namespace zq::registers::picker_steps
