// The reference pick of journal-entry rows: the references list and the
// open-items list of the row's sub-account, between which the user moves
// until a row is accepted or the pick is cancelled.

#include "ui/lookup/otsija.h"

namespace zq::lookup {

using zq::ledger::TViideOtsing;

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

// One showing of the references list; the mode to go on with (0 when a
// row was taken, -1 after a cancel).
int showViited(TViitedListWindow& list, TViideOtsing& r, bool autoAllowed, QString& result) {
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
    const int closed = list.Show(args, key);
    if (closed == kViideListOk) {
        result = key.trimmed();
        r.valitudMidagi = true;
        return 0;
    }
    if (closed == kViideListKrVolg && autoAllowed)
        return 1;
    if (closed == kViideListTeineVool && autoAllowed)
        return 2;
    return -1;
}

// One showing of the open items of the mode's side; the mode to go on with
// (the same mode when a row was taken, -1 after a cancel).
int showAutoRef(TAutoRefListWindow& list, TViideOtsing& r, int mode, bool& koguVolaSaldo, QString& result) {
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
    args.koguVolaSaldo = koguVolaSaldo;
    args.kuupaev = r.kuupaev;
    args.makseSelgitus = r.selgitusFilter;
    TAutoRefChoice choice;
    const int closed = list.Show(args, choice);
    if (closed == kViideListOk) {
        result = choice.arveId.trimmed();
        takeChoice(r, choice);
        if (r.valikLubatud)
            koguVolaSaldo = choice.koguVolaSaldo;
        r.valitudMidagi = true;
        return mode;
    }
    if (closed == kViideListLoetelu)
        return 0;
    if (closed == kViideListTeineVool)
        return mode == 1 ? 2 : 1;
    return -1;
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
    while (mode >= -1 && mode <= 2 && !r.valitudMidagi) {
        if (mode <= 0) {
            if (!viited && ViitedList)
                viited = ViitedList(tr);
            mode = viited ? showViited(*viited, r, autoAllowed, result) : -1;
        } else {
            if (!autoList)
                autoList = AutoRefList(tr);
            mode = showAutoRef(*autoList, r, mode, KoguVolaSaldo, result);
        }
        if (mode == -1)
            break;
    }
    if (mode == -1)
        result.clear();
    r.pool = mode;
    r.arveId = result;
    r.koguVolaSaldo = r.valikLubatud && KoguVolaSaldo;
    return result;
}

} // namespace zq::lookup
