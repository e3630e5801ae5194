#include "registers/register_menu.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmkmmaaradlist.h"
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

// The picker's transaction: the caller's, else the company base-data one.
zq::db::Transaction* pickTransaction(zq::ui::LookupRequest& request, zq::ledger::TdmZQMainData& dm) {
    return request.transaction ? request.transaction : &dm.trBaasAndmed();
}

QString pickBank(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                 zq::ui::LookupRequest& request) {
    TfmPangad list(services, nullptr, pickTransaction(request, dm), false, kModeReadOnly);
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    (digitsOnly(text) ? list.edKood : list.edNimi)->setText(text);
    list.RunQuery(false);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    request.extra1 = list.ResultRiigiKood;
    return list.ResultKey;
}

QString pickRVKlass(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                    zq::ui::LookupRequest& request) {
    TfmRVKlassListFirma list(services, dm, nullptr, pickTransaction(request, dm), false,
                             readOnlyRightMode(dm));
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    (request.keyIsCode || digitsOnly(text) ? list.edID : list.edNimi)->setText(text);
    list.RunQuery(false);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

// The own accounts on the current one (the typed id); the numbers go to
// the extras: the BBAN, the IBAN and the IBAN without blanks.
QString pickFirPangaKonto(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                          zq::ui::LookupRequest& request) {
    TfmFirPangaKontod list(services);
    list.AfterConstruction();
    list.MainData = &dm;
    zq::db::QueryDataSet& accounts = dm.quFirPangaKontod();
    list.DataSource1->setDataSet(&accounts);
    list.SetTransaction(pickTransaction(request, dm));
    if (!accounts.isActive())
        accounts.open();
    list.SetMode(administratorOrOwnEmployeeMode(dm));
    list.SearchDone();
    if (const QString id = request.searchText.trimmed(); digitsOnly(id))
        accounts.locate(QStringLiteral("PKONTO_ID"), id.toInt());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResPangaNimi;
    request.extra1 = list.ResPKontoNr;
    request.extra2 = list.ResIban;
    request.extra3 = list.ResIbanImp;
    return list.ResultKey;
}

} // namespace

void installRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    installKMMaarPickers(broker, services);
    broker.setPicker(QStringLiteral("PickPank"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickBank(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickRVKlass"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickRVKlass(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickFirPangaKonto"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         return pickFirPangaKonto(services, *dm, request);
                     });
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
