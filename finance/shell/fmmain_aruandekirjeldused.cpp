// "Süsteem" → "Aruandekirjeldused": the statement designer on a description
// of the central or the company database, of a file, or on a new one.

#include "core/util/translation.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/aruanne_store.h"
#include "finance/statements_ui/fmdesign.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/storagekeeper.h"

#include <QMdiSubWindow>

#include <memory>

using zq::ledger::TdmZQMainData;
using zq::statements::TAruStore;
using zq::statements::TfmDesignTP;
using zq::util::_;

namespace zq::finance {

namespace {

// The row the user picks from the store's descriptions; 0 when none. A
// user who may not change the descriptions sees the list read-only.
// The central list shows the chart kinds (the company's own table has none)
// and only the descriptions for the company's kind or for every kind.
int pickDescription(TfmMain& main, TAruStore& store, bool readOnly, const QString& chartKind) {
    std::unique_ptr<zq::ui::TfmValiAru> chooser =
        store.central() ? std::make_unique<zq::ui::TfmValiAru>(*main.windowServices(), &main, &store.source(),
                                                               &store.transaction(), false, chartKind)
                        : std::make_unique<zq::ui::TfmValiAru>(*main.windowServices(), &main, &store.source(),
                                                               &store.transaction(), false);
    chooser->AfterConstruction();
    if (readOnly)
        chooser->SetMode(1);
    if (chooser->exec() != QDialog::Accepted)
        return 0;
    return chooser->ChosenId;
}

} // namespace

TfmDesignTP* TfmMain::NewAruandeKirjeldus() {
    if (!m_services.mainData || !m_services.windows)
        return nullptr;
    auto* designer = new TfmDesignTP(*m_services.windows, *m_services.mainData);
    designer->setAttribute(Qt::WA_DeleteOnClose);
    return designer;
}

void TfmMain::ShowAruandeKirjeldus(TfmDesignTP* designer) {
    if (ClientArea()) {
        QMdiSubWindow* frame = ClientArea()->addSubWindow(designer);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    designer->show();
}

void TfmMain::OpenAruandeKirjeldus(const QString& fileName, int aruId, const QString& companyCode) {
    std::unique_ptr<TfmDesignTP> designer(NewAruandeKirjeldus());
    if (!designer || !designer->LaeAruanne(fileName, aruId, 0, companyCode))
        return;
    ShowAruandeKirjeldus(designer.release());
}

void TfmMain::Avakeskbaasist1Click() {
    TdmZQMainData* dm = m_services.mainData;
    if (!dm || !m_services.windows)
        return;
    int aruId = 0;
    {
        TAruStore store(dm->GetKeskbaas(), true);
        aruId = pickDescription(*this, store, !dm->IsAdmin(), dm->KPLAAN_ID());
    }
    if (aruId != 0)
        OpenAruandeKirjeldus(QString(), aruId, QString());
}

void TfmMain::Avafirmabaasist1Click() {
    TdmZQMainData* dm = m_services.mainData;
    if (!dm || !m_services.windows)
        return;
    int aruId = 0;
    {
        TAruStore store(dm->GetFirmaBaas(), false);
        aruId = pickDescription(*this, store, !dm->IsAdmin() && !Roll2, QString());
    }
    if (aruId != 0)
        OpenAruandeKirjeldus(QString(), aruId, dm->GetFirKood().trimmed());
}

void TfmMain::Avafailist1Click() {
    zq::ui::TStorageKeeper ask(QStringLiteral("zqa"), _("Aruande failid (*.zqa);;Kõik failid (*.*)"));
    if (ask.AskOpenFileName(this))
        OpenAruandeKirjeldus(ask.FileName, -1, QString());
}

void TfmMain::mnuUusAruandeKirjeldusClick() {
    if (TfmDesignTP* designer = NewAruandeKirjeldus()) {
        designer->UuendaNupud();
        ShowAruandeKirjeldus(designer);
    }
}

} // namespace zq::finance
