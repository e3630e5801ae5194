/*
 * Runs modal lists over four registers, either opened on their own for maintenance or as the
 * answer to a lookup. A lookup reaches a picker through the broker with a LookupRequest: its
 * trimmed text drives the first search, the user chooses in the list, and the key is returned
 * while the name and any extra value go into the request. A cancel returns an empty key and leaves
 * the request's result fields as they were. In a pick the order is fixed: AfterConstruction, then
 * the search, then exec.
 */
#include "registers/register_pickers_activity.h"

#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfiremtakid.h"
#include "registers/fmfirtegevusalad.h"
#include "registers/fmotsipohivaramod.h"
#include "registers/fmpohivaragrupid.h"
#include "registers/register_list.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

namespace zq::registers {

namespace {

template <class List>
void showForMaintenance(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    // No request is involved here, so the base-data transaction is used outright and the outcome
    // of exec is dropped.
    List list(services, dm, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.exec();
}

zq::db::Transaction* pickTransaction(zq::ui::LookupRequest& request, zq::ledger::TdmZQMainData& dm) {
    return request.transaction ? request.transaction : &dm.trBaasAndmed();
}

// The typed text as a code first; when no row has it, as a part of the name.
void searchCodeThenName(zq::ui::TfmListTransBaas& list, QLineEdit* code, QLineEdit* name,
                        const QString& text) {
    code->setText(text);
    list.RunQuery(false);
    if (text.isEmpty() || list.HasRows())
        return;
    // The code has to be emptied first, or the second query would still be narrowed by the code
    // that found nothing. Typing "metsa" when no code matches ends with an empty code and the name
    // "metsa".
    code->clear();
    name->setText(text);
    list.RunQuery(false);
}

// Serves list types that share the six-argument constructor and both search edits. The asset-group
// list takes one argument fewer and also fills extra1, so it has its own function.
template <class List>
QString pickCodeList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     zq::ui::LookupRequest& request) {
    List list(services, dm, nullptr, pickTransaction(request, dm), false, readOnlyRightMode(dm));
    list.AfterConstruction();
    searchCodeThenName(list, list.searchCodeEdit(), list.searchNameEdit(), request.searchText.trimmed());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

QString pickPohivaraGrupp(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                          zq::ui::LookupRequest& request) {
    TfmPohivaraGrupid list(services, dm, nullptr, pickTransaction(request, dm), readOnlyRightMode(dm));
    list.AfterConstruction();
    searchCodeThenName(list, list.searchCodeEdit(), list.searchNameEdit(), request.searchText.trimmed());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    request.extra1 = list.ResultApKood;
    return list.ResultKey;
}

QString pickPohivara(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     zq::ui::LookupRequest& request) {
    TfmOtsiPohiVaraMod list(services, dm, nullptr, pickTransaction(request, dm), kModeReadOnly);
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    // Whatever toInt accepts goes to the code search: "1204" is a code, while "auto 12" and an
    // empty text go to the name search.
    bool number = false;
    text.toInt(&number);
    if (number)
        list.setSearchCode(text);
    else
        list.setSearchName(text);
    list.RunQuery(false);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    request.extra1 = list.ResultResursiYhik;
    return list.ResultKey;
}

} // namespace

void showFirTegevusalad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showForMaintenance<TfmFirTegevusalad>(services, dm);
}

void showFirEMTAKID(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showForMaintenance<TfmFirEMTAKID>(services, dm);
}

void installActivityPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    // The pickers keep this pointer and a reference to the services, so both objects must outlive
    // the broker's use of them.
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(QStringLiteral("PickTegevusala"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickCodeList<TfmFirTegevusalad>(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickEmtak"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickCodeList<TfmFirEMTAKID>(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickPohivaraGrupp"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickPohivaraGrupp(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickPohivara"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickPohivara(services, *dm, request);
                     });
}

} // namespace zq::registers
