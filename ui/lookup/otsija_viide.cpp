// The reference pick of journal-entry rows: the references list and the
// open-items list of the row's sub-account, between which the user moves
// until a row is accepted or the pick is cancelled.

#include "ledger/journal/kanne.h"
#include "ui/lookup/otsija.h"

namespace zq::lookup {

using zq::journal::TViideOtsing;

namespace {

// The open-items list's answer in the request.
void takeChoice(TViideOtsing& r, const TAutoRefChoice& c) {
    r.kontoNr = c.kontoNr;
    r.volg = c.volg;
    r.volgVal = c.valKood;
    r.dims = c.dims;
    r.tegevusalaKood = c.tegevusalaKood;
    r.emtakKood = c.emtakKood;
}

} // namespace

QString TdmOtsija::PickViideForEntry(TViideOtsing& r) {
    r.arveId.clear();
    r.valitudMidagi = false;
    r.volg = {};
    zq::db::Transaction& tr = *r.transaction;
    const bool autoAllowed =
        AutoRefList && !r.kontoNr.trimmed().isEmpty() && r.allkontoNr != 0 && !r.reaVal.trimmed().isEmpty();
    int mode = r.pool;
    if (!autoAllowed && mode > 0)
        mode = 0;
    std::unique_ptr<TViitedListWindow> viited;
    std::unique_ptr<TAutoRefListWindow> autoList;
    QString result;
    while (mode >= -1 && mode <= 2) {
        if (mode <= 0) {
            if (!viited && ViitedList)
                viited = ViitedList(tr);
            if (!viited) {
                mode = -1;
                break;
            }
            TViitedListArgs args;
            args.typed = r.startText.trimmed();
            if (!r.searchText.isEmpty()) {
                args.proposedName = r.searchText;
                args.allkontoNr = r.allkontoNr;
                if (args.typed.isEmpty())
                    args.typed = r.searchText.trimmed();
            }
            args.debtButtons = autoAllowed;
            QString key;
            const int closed = viited->Show(args, key);
            if (closed == kViideListOk) {
                result = key.trimmed();
                mode = 0;
                r.valitudMidagi = true;
                break;
            }
            if (closed == kViideListKrVolg && autoAllowed) {
                mode = 1;
            } else if (closed == kViideListTeineVool && autoAllowed) {
                mode = 2;
            } else {
                mode = -1;
                break;
            }
            continue;
        }
        if (!autoList)
            autoList = AutoRefList(tr);
        TAutoRefListArgs args;
        args.typed = r.startText.trimmed();
        args.kontoNr = r.kontoNr.trimmed();
        args.allkontoNr = r.allkontoNr;
        args.reaVal = r.reaVal;
        args.summa = mode == 1 ? -r.summa : r.summa;
        args.kandeVal = r.kandeVal;
        args.mode = mode;
        args.headId = r.headId;
        args.reaId = r.reaId;
        args.valitud = r.valitud;
        args.showKoguVolaSaldo = r.valikLubatud;
        args.koguVolaSaldo = KoguVolaSaldo;
        args.kuupaev = r.kuupaev;
        args.makseSelgitus = r.selgitusFilter;
        TAutoRefChoice choice;
        const int closed = autoList->Show(args, choice);
        if (closed == kViideListOk) {
            result = choice.arveId.trimmed();
            takeChoice(r, choice);
            if (r.valikLubatud)
                KoguVolaSaldo = choice.koguVolaSaldo;
            r.valitudMidagi = true;
            break;
        }
        if (closed == kViideListLoetelu) {
            mode = 0;
        } else if (closed == kViideListTeineVool) {
            mode = mode == 1 ? 2 : 1;
        } else {
            mode = -1;
            break;
        }
    }
    if (mode == -1)
        result.clear();
    r.pool = mode;
    r.arveId = result;
    r.koguVolaSaldo = r.valikLubatud && KoguVolaSaldo;
    return result;
}

void connectViideOtsing(zq::journal::TdmKanne& kanne, TdmOtsija& broker) {
    kanne.OnPickViideForEntry = [&broker](TViideOtsing& r) { return broker.PickViideForEntry(r); };
}

} // namespace zq::lookup
