/*
 * Gives the broker three callbacks that each build a list form for one pick, with the mode asked
 * at that moment, and hand it to the shared pick step together with a function that starts the
 * search. The two registers with codes share one search function, while the transaction terms are
 * searched by name. The callbacks keep the address of services, which must outlive them.
 */
#include "registers/register_pickers_terms.h"

#include "core/maindata/maindata.h"
#include "registers/fmlogistikaringid.h"
#include "registers/fmtehingtlist.h"
#include "registers/register_list.h"
#include "registers/register_picker_steps.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <memory>

namespace zq::registers {

using picker_steps::pick;
using picker_steps::transactionOf;

void installTermsRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                                 std::function<int()> listMode) {
    // The three callbacks are copies that point to this one function object, so state kept inside
    // listMode is common to them.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto* s = &services;
    // An empty listMode is allowed and gives read-only lists.
    const auto modeNow = [mode] { return *mode ? (*mode)() : kModeReadOnly; };
    // The flag is true only when text was typed; an empty text passes false. The auto parameter
    // lets one lambda serve both list types.
    const auto byCode = [](auto& list, const QString& text) { list.searchTyped(text, !text.isEmpty()); };
    broker.setPicker(QStringLiteral("ChooseLogistikaRing"),
                     [s, modeNow, byCode](zq::ui::LookupRequest& request, const QString&) {
                         TfmLogistikaRingid list(*s, nullptr, transactionOf(*s, request), false, modeNow());
                         return pick(list, request, byCode);
                     });
    broker.setPicker(QStringLiteral("ChooseGeoPiirkond"),
                     [s, modeNow, byCode](zq::ui::LookupRequest& request, const QString&) {
                         TfmGeoPiirkonnad list(*s, nullptr, transactionOf(*s, request), false, modeNow());
                         return pick(list, request, byCode);
                     });
    broker.setPicker(QStringLiteral("ChooseTehingT"),
                     [s, modeNow](zq::ui::LookupRequest& request, const QString&) {
                         TfmTehingTList list(*s, nullptr, transactionOf(*s, request), false, modeNow());
                         // This list gets its text through searchName, which is followed here by
                         // an explicit RunQuery.
                         return pick(list, request, [](TfmTehingTList& l, const QString& text) {
                             l.searchName(text);
                             l.RunQuery(false);
                         });
                     });
}

} // namespace zq::registers
