/*
 * Opens the base-data registers as modal windows and installs the pickers that let a lookup choose
 * from them. Where a list is opened here directly, it lives on the stack, gets AfterConstruction
 * before anything else is done with it, and is then shown with exec. The pickers fill in the
 * search and run the query before exec; on acceptance they put the name into the request and
 * return the key, and on cancel they return an empty key and leave the request's name alone.
 */
#include "registers/register_menu.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/fmpangad.h"
#include "registers/fmriigid.h"
#include "registers/fmrvklass.h"
#include "registers/register_list.h"
#include "ui/lookup/otsija.h"

#include <memory>

namespace zq::registers {

void showPangad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmPangad list(services, nullptr, &dm.trBaasAndmed(), true, administratorOnlyMode(dm));
    list.AfterConstruction();
    list.exec();
}

void showOmaPangakontod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showFirPangaKontod(services, dm);
}

void showRiigid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    // The central list is only read here, whoever opens it.
    TfmRiigid list(services, nullptr, &dm.trMaksustamine(), kModeReadOnly);
    list.AfterConstruction();
    list.BrowseMode = true;
    list.RunQuery(false);
    list.exec();
}

void showRahavooKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showRVKlassFirma(services, dm);
}

namespace {

// The picker's transaction: the caller's, else the company base-data one.
zq::db::Transaction* pickTransaction(zq::ui::LookupRequest& request, zq::ledger::TdmZQMainData& dm) {
    return request.transaction ? request.transaction : &dm.trBaasAndmed();
}

// The typed text goes into one search field only: as an id when the request says it is a code or
// it is all digits, otherwise as a name. An id that finds nothing is not tried again as a name;
// the user sees the list and can search on.
QString pickRVKlass(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                    zq::ui::LookupRequest& request) {
    TfmRVKlassListFirma list(services, dm, nullptr, pickTransaction(request, dm), false,
                             readOnlyRightMode(dm));
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    if (request.keyIsCode || zq::util::isDigitsOnly(text))
        list.setSearchId(text);
    else
        list.setSearchName(text);
    list.RunQuery(false);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

} // namespace

void installRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    // The pickers keep this pointer and a reference to services after this function returns, so
    // both objects must live as long as the broker can call them.
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    installKMMaarPickers(broker, services);
    broker.setPicker(QStringLiteral("PickRVKlass"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickRVKlass(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickRiik"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) -> QString {
                         TfmRiigid list(services, nullptr, &dm->trMaksustamine(), kModeReadOnly);
                         list.AfterConstruction();
                         const QString text = request.searchText.trimmed();
                         // Stays false when the text is neither marked as a code nor all digits,
                         // so such a text goes straight to the name search.
                         bool found = false;
                         if (request.keyIsCode || zq::util::isDigitsOnly(text)) {
                             list.setSearchCode(text);
                             list.RunQuery(false);
                             zq::db::DataSet* ds = list.GetDataSet();
                             // A missing or closed dataset counts as nothing found, just like an
                             // empty one, and leads to the name search.
                             found = ds && ds->isActive() && !ds->isEmpty();
                         }
                         if (!found) {
                             // The code has to be cleared first, or the list would still be
                             // limited by the code that found nothing. The window opens even when
                             // the name finds no row either.
                             list.setSearchCode(QString());
                             list.setSearchName(text);
                             list.RunQuery(false);
                         }
                         if (list.exec() != QDialog::Accepted)
                             return {};
                         request.name = list.ResultName;
                         return list.ResultKey.trimmed();
                     });
}

} // namespace zq::registers
