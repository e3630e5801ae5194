#include "assets/shell_ui/pv_nimekirjad.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pohivaradimp.h"
#include "assets/lists_ui/dlgpvsetupparams.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/shell_ui/fmmainpv.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/ehtextimpsetupdlg.h"
#include "ui/framework/fmtekstivaataja.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QFileDialog>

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
    showOne<TfmPohiVaradList>(main, [&] {
        TPvListiTeenused teenused;
        teenused.avaPohivaraKaart = [&main](int pvId) { main.OpenPohiVaraKaart(pvId); };
        return new TfmPohiVaradList(*s.windows, *s.pohiVarad, std::move(teenused));
    });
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

void ImpordiPohivarad(TfmMainPV& main) {
    TfmMainPV::Services& s = main.services();
    if (!s.pohiVarad)
        return;
    TdmPohivaradImp1 imp(*s.pohiVarad);
    imp.selectFile = [&main](zq::ui::TEHTextFileImp& reader, const QString& dir) {
        QFileDialog dialog(&main);
        dialog.setObjectName(QStringLiteral("odImportTxt"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters({QStringLiteral("*.txt *.csv"), QStringLiteral("*.*")});
        if (!dir.isEmpty())
            dialog.setDirectory(dir);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        reader.SetFileName(dialog.selectedFiles().constFirst());
        return zq::ui::ExecuteSetupDialog(reader, QString(), false, &main);
    };
    imp.pickTehLiik = [&s] {
        if (!s.otsija)
            return QString();
        zq::ui::LookupRequest request;
        request.kind = 56;     // transaction types
        request.contextId = 1; // of acquisition acts
        request.transaction = &s.pohiVarad->trPohiVarad();
        return s.otsija->LookupByKind(request);
    };
    QStringList errors;
    imp.Import(&errors);
    if (!errors.isEmpty())
        zq::ui::ShowListInViewer(errors, TdmPohivaradImpBase::Caption(), false, true);
}

} // namespace zq::assets
