/*
 * Registers six picker callbacks with the broker; no list is opened at installation. When a lookup
 * runs one, the callback builds its list form on the stack, in the request's transaction or else
 * in trBaasAndmed(), and pickFrom carries the typed text in and the chosen key and name out. The
 * callbacks keep a pointer to the main data and a reference to the services, so both must outlive
 * them.
 */
#include "registers/register_pickers_state.h"

#include "ledger/maindata/zqmaindata.h"
#include "registers/fmomakapitklasslist.h"
#include "registers/fmpvklasslist.h"
#include "registers/fmrrmtplists.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

namespace zq::registers {

namespace {

// The typed text goes into the code search when it is asked as a code, else
// into the name search.
template <class List> QString pickFrom(List& list, zq::ui::LookupRequest& request) {
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    if (request.keyIsCode)
        list.setSearchCode(text);
    else
        list.setSearchName(text);
    // The query runs before exec(), so the dialog opens on the result of the search set above.
    list.RunQuery(false);
    // A cancelled dialog gives an empty key and leaves request.name as it was.
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

// For list types whose constructor takes the mode right after the transaction; companyClassList
// serves those with one more bool argument before it.
template <class List>
void stateList(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services, const char* operation) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(
        QString::fromLatin1(operation), [dm, &services](zq::ui::LookupRequest& request, const QString&) {
            List list(services, *dm, nullptr, request.transaction ? request.transaction : &dm->trBaasAndmed(),
                      kModeReadOnly);
            return pickFrom(list, request);
        });
}

template <class List>
void companyClassList(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                      const char* operation) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(
        QString::fromLatin1(operation), [dm, &services](zq::ui::LookupRequest& request, const QString&) {
            // readOnlyRightMode is asked inside the callback, so the mode follows the right at the
            // time of the pick, not at installation.
            List list(services, *dm, nullptr, request.transaction ? request.transaction : &dm->trBaasAndmed(),
                      false, readOnlyRightMode(*dm));
            return pickFrom(list, request);
        });
}

} // namespace

void installStateAccountingPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    stateList<TfmRRmtpAllikad>(broker, services, "PickRAllikas");
    stateList<TfmRRmtpTehPartnerid>(broker, services, "PickRTehPartner");
    stateList<TfmRRmtpTegAlad>(broker, services, "PickRTegevusala");
    stateList<TfmRRmtpRvKoodid>(broker, services, "PickRRahavooKood");
    companyClassList<TfmPVKlassListFirma>(broker, services, "PickPVKlass");
    companyClassList<TfmOmaKapitKlassListFirma>(broker, services, "PickOmaKapitKlass");
}

} // namespace zq::registers
