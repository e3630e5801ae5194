#include "registers/register_menu.h"

#include "core/db/dataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmpangad.h"
#include "registers/fmriigid.h"
#include "registers/fmrvklass.h"
#include "registers/register_list.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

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

bool digitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

void installRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(QStringLiteral("PickRiik"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) -> QString {
                         TfmRiigid list(services, nullptr, &dm->trMaksustamine(), kModeReadOnly);
                         list.AfterConstruction();
                         const QString text = request.searchText.trimmed();
                         bool found = false;
                         if (request.keyIsCode || digitsOnly(text)) {
                             list.edKood->setText(text);
                             list.RunQuery(false);
                             zq::db::DataSet* ds = list.GetDataSet();
                             found = ds && ds->isActive() && !ds->isEmpty();
                         }
                         if (!found) {
                             list.edKood->clear();
                             list.edNimi->setText(text);
                             list.RunQuery(false);
                         }
                         if (list.exec() != QDialog::Accepted)
                             return {};
                         request.name = list.ResultName;
                         return list.ResultKey.trimmed();
                     });
}

} // namespace zq::registers
