/*
 * Fills the lookup broker with modal list pickers for the item classification registers. A pick
 * builds its list on the stack, resolves the transaction through transactionOf, asks modeNow for
 * the list mode and hands the list to pick together with a small search function. What sets the
 * lists apart is that search function and the values copied back into the request afterwards. The
 * installed functions keep a pointer to the window services, so those must outlive the broker's
 * pickers.
 */
#include "registers/register_pickers_itemgroups.h"

#include "core/maindata/maindata.h"
#include "registers/fmartgrup.h"
#include "registers/fmcn8.h"
#include "registers/fmhulgipakendid.h"
#include "registers/fmomalaod.h"
#include "registers/fmsailitustemp.h"
#include "registers/register_list.h"
#include "registers/register_picker_steps.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <memory>

namespace zq::registers {

using picker_steps::pick;
using picker_steps::transactionOf;

// listMode is moved in, so the caller's copy is not consulted again; the pickers run long after
// this call has returned.
void installItemGroupPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                             std::function<int()> listMode) {
    // One shared function object serves the pickers, so copying a picker does not copy listMode or
    // state it holds.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto* s = &services;
    // Asked at pick time, not at installation, so a mode change takes effect at the next pick. An
    // empty listMode means read-only instead of a call on an empty std::function, which would
    // throw.
    const auto modeNow = [mode] { return *mode ? (*mode)() : kModeReadOnly; };
    const auto byName = [](auto& list, const QString& text) { list.searchName(text); };
    const auto byCode = [](auto& list, const QString& text) { list.searchTyped(text, !text.isEmpty()); };
    broker.setPicker(QStringLiteral("ChooseArtGrupp"),
                     [s, modeNow, byName](zq::ui::LookupRequest& r, const QString&) {
                         TfmArtGrupList list(*s, nullptr, transactionOf(*s, r), false, modeNow());
                         return pick(list, r, byName);
                     });
    broker.setPicker(QStringLiteral("ChooseArtAlamGrupp"),
                     [s, modeNow, byName](zq::ui::LookupRequest& r, const QString&) {
                         // Zero and negative groups become -1: contextId 7 passes 7, contextId 0
                         // passes -1.
                         TfmArtAllGrupList list(*s, nullptr, transactionOf(*s, r), false, modeNow(),
                                                r.contextId > 0 ? r.contextId : -1);
                         const QString key = pick(list, r, byName);
                         // Without a key the caller's contextId stays as it was. The group is read
                         // here, while the list still exists.
                         if (!key.isEmpty())
                             r.contextId = list.ResultGrupp.toInt();
                         return key;
                     });
    broker.setPicker(QStringLiteral("ChooseArtGrupp2"),
                     [s, modeNow, byCode](zq::ui::LookupRequest& r, const QString&) {
                         TfmArtGrup2List list(*s, nullptr, transactionOf(*s, r), false, modeNow());
                         return pick(list, r, byCode);
                     });
    broker.setPicker(QStringLiteral("ChooseArtGrupp3"),
                     [s, modeNow, byCode](zq::ui::LookupRequest& r, const QString&) {
                         TfmArtGrup3List list(*s, nullptr, transactionOf(*s, r), false, modeNow());
                         return pick(list, r, byCode);
                     });
    broker.setPicker(QStringLiteral("ChooseSailitusTemp"),
                     [s, modeNow, byName](zq::ui::LookupRequest& r, const QString&) {
                         TfmSailitusTempList list(*s, nullptr, transactionOf(*s, r), false, modeNow());
                         return pick(list, r, byName);
                     });
    broker.setPicker(QStringLiteral("ChooseHulgiPakend"),
                     [s, modeNow, byCode](zq::ui::LookupRequest& r, const QString&) {
                         TfmHulgiPakendid list(*s, nullptr, transactionOf(*s, r), false, modeNow());
                         return pick(list, r, byCode);
                     });
    broker.setPicker(QStringLiteral("ChooseOmaLadu"),
                     [s, modeNow, byName](zq::ui::LookupRequest& r, const QString&) {
                         TfmOmaLaodList list(*s, nullptr, transactionOf(*s, r), false, modeNow());
                         return pick(list, r, byName);
                     });
    broker.setPicker(QStringLiteral("ChooseCN8"), [s, modeNow](zq::ui::LookupRequest& r, const QString&) {
        TfmCN8List list(*s, nullptr, transactionOf(*s, r), false, modeNow());
        // Calls searchTyped with the text alone, so byCode, which adds a flag for non-empty text,
        // does not fit here.
        const QString key = pick(list, r, [](TfmCN8List& l, const QString& text) { l.searchTyped(text); });
        // The two years belong to the chosen code; an empty key leaves extra1 and extra2
        // untouched.
        if (!key.isEmpty()) {
            r.extra1 = list.ResultAlatesAasta.toString();
            r.extra2 = list.ResultKuniAasta.toString();
        }
        return key;
    });
}

} // namespace zq::registers
