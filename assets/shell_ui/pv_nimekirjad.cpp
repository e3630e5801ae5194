#include "assets/shell_ui/pv_nimekirjad.h"

#include "assets/data/dmpohivarad.h"
#include "assets/lists_ui/dlgpvsetupparams.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

namespace zq::assets {

namespace {

template <class List, class Make> void showOne(TfmMainPV& main, Make&& make) {
    List* list = main.findChild<List*>();
    if (!list) {
        list = make();
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
    }
    main.ShowChild(list);
}

} // namespace

void AvaPohiVaradList(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.windows)
        return;
    showOne<TfmPohiVaradList>(main, [&] { return new TfmPohiVaradList(*s.windows, *s.pohiVarad, {}); });
}

void AvaPvAktidList(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.windows || !s.mainData)
        return;
    showOne<TfmPvAktidList>(main,
                            [&] { return new TfmPvAktidList(*s.windows, *s.pohiVarad, *s.mainData, {}); });
}

void AvaPvSeaded(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad || !s.mainData)
        return;
    const bool admin =
        s.mainData->RoleName().trimmed().compare(s.mainData->AdminRoleName, Qt::CaseInsensitive) == 0;
    TdlgPvSetupParams dlg(&main, !admin, *s.pohiVarad, s.otsija,
                          [&main](QLineEdit& edit) { return main.PickDate(edit); });
    dlg.exec();
}

} // namespace zq::assets
