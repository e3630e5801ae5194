#include "registers/register_pickers_central.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/fmomakapitklasslist.h"
#include "registers/fmpvklasslist.h"
#include "registers/fmrvklass.h"
#include "registers/fmvalikonto.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QScopeGuard>

namespace zq::registers {

using zq::ui::LookupRequest;

namespace {

// The typed text as the code; when no code is it, as a part of the name.
// Both searches are set each time, so that what a list restored of an
// earlier search does not narrow this one.
template <class List, class Code, class Name>
void searchCodeThenName(List& list, const QString& typed, Code setCode, Name setName) {
    (list.*setName)(QString());
    (list.*setCode)(typed);
    list.RunQuery(false);
    if (typed.isEmpty() || list.HasRows())
        return;
    (list.*setCode)(QString());
    (list.*setName)(typed);
    list.RunQuery(false);
}

template <class List> QString chosen(List& list, LookupRequest& request) {
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName.trimmed();
    return list.ResultKey.trimmed();
}

// The accounts of the central chart of the kind: a number typed is looked
// for as the number, any other text in the names. The chooser's central
// read ends here unless a caller had it running.
QString pickYldKonto(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, LookupRequest& request,
                     const QString& kind) {
    TfmValiKonto chooser(services, nullptr);
    chooser.AfterConstruction();
    chooser.KplaanId = kind;
    const QString typed = request.searchText.trimmed();
    const bool number = zq::util::IsAllDigits(typed);
    chooser.setSearch(number ? typed : QString(), QString(), number ? QString() : typed);
    zq::db::TransactionScope centralRead(dm.trValiKonto());
    const auto closeChart = qScopeGuard([&dm] {
        if (dm.quValiKonto().isActive())
            dm.quValiKonto().close();
    });
    chooser.DoSearch();
    if (chooser.exec() != QDialog::Accepted)
        return {};
    request.name = chooser.ResultName.trimmed();
    return chooser.ResultKey.trimmed();
}

QString pickYldRVKlass(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                       LookupRequest& request, const QString& kind) {
    TfmRVKlassListYld list(services, dm);
    list.AfterConstruction();
    list.KPlaanId = kind;
    searchCodeThenName(list, request.searchText.trimmed(), &TfmRVKlassListYld::setSearchId,
                       &TfmRVKlassListYld::setSearchName);
    return chosen(list, request);
}

template <class List>
QString pickYldKlass(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, LookupRequest& request,
                     const QString& kind) {
    List list(services, dm, nullptr, &dm.trValiKonto(), false, kModeReadOnly);
    list.AfterConstruction();
    list.KplaanId = kind;
    searchCodeThenName(list, request.searchText.trimmed(), &List::setSearchCode, &List::setSearchName);
    return chosen(list, request);
}

// The central VAT rates; the rate's code is the answer (the rates of a
// company keep the central ids, but a filter names the code).
QString pickLisaKMMaar(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                       LookupRequest& request) {
    zq::db::TransactionScope centralRead(dm.trDefault());
    TfmKMMaaradLisamiseksList list(services, dm);
    list.AfterConstruction();
    searchCodeThenName(list, request.searchText.trimmed(), &TfmKMMaaradLisamiseksList::setSearchCode,
                       &TfmKMMaaradLisamiseksList::setSearchName);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName.trimmed();
    request.extra1 = list.ResultKood.trimmed();
    return list.ResultKood.trimmed();
}

} // namespace

void installCentralChartPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    auto* s = &services;
    broker.setPicker(QStringLiteral("PickYldKonto"), [dm, s](LookupRequest& r, const QString& kind) {
        return pickYldKonto(*s, *dm, r, kind.trimmed());
    });
    broker.setPicker(QStringLiteral("PickYldRVKlass"), [dm, s](LookupRequest& r, const QString& kind) {
        return pickYldRVKlass(*s, *dm, r, kind.trimmed());
    });
    broker.setPicker(QStringLiteral("PickYldPohivaraKl"), [dm, s](LookupRequest& r, const QString& kind) {
        return pickYldKlass<TfmPVKlassListYld>(*s, *dm, r, kind.trimmed());
    });
    broker.setPicker(QStringLiteral("PickYldOmaKapitKl"), [dm, s](LookupRequest& r, const QString& kind) {
        return pickYldKlass<TfmOmaKapitKlassListYld>(*s, *dm, r, kind.trimmed());
    });
    broker.setPicker(QStringLiteral("PickLisaKMMaar"),
                     [dm, s](LookupRequest& r, const QString&) { return pickLisaKMMaar(*s, *dm, r); });
}

} // namespace zq::registers
