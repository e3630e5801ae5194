// The main window's open-order lists: "Võlas müügitellimused" and
// "Võlas ostutellimused" under "Aruanded".

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/printing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders_ui/fmvolastellimused.h"
#include "warehouse/print/ldokprint.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

void TfmMainLadu::addTellimusedCommands(QMenu* aruanded) {
    addCommand(aruanded, _("Võlas müügitellimused"), "mnuVolasMyygiTellimused1",
               &TfmMainLadu::mnuVolasMyygiTellimused1Click);
    addCommand(aruanded, _("Võlas ostutellimused"), "mnuVolasOstuTellimused1",
               &TfmMainLadu::mnuVolasOstuTellimused1Click);
}

void TfmMainLadu::mnuVolasMyygiTellimused1Click() {
    showVolasTellimused(true);
}

void TfmMainLadu::mnuVolasOstuTellimused1Click() {
    showVolasTellimused(false);
}

void TfmMainLadu::showVolasTellimused(bool sales) {
    QPointer<QWidget>& kept = sales ? m_volasMyyk : m_volasOst;
    if (kept) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(kept->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            ClientArea()->setActiveSubWindow(sub);
        }
        return;
    }
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: tellimuste nimekirja ei saa avada"));
    zq::orders::TVolasTellimusedServices s;
    s.dm = m_services.mainData;
    s.otsija = m_otsija;
    s.dokTypes = [this] { return DokTypes(); };
    s.showLDok = [this](std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) -> zq::stockdocs::TfmLDokMDI* {
        const zq::db::DataSet& head = engine->quLDokHead();
        zq::stockdocs::LDokFullDesc* desc =
            m_dokTypes
                ? m_dokTypes->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
                                        head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed())
                : nullptr;
        if (!desc)
            return nullptr;
        return qobject_cast<zq::stockdocs::TfmLDokMDI*>(showLDokWindow(std::move(engine), *desc));
    };
    s.openLDok = [this](int headId, int reaNum) { OpenLDokAtRow(headId, reaNum, LDokRowKey::ReaNum); };
    zq::shell::TfmEelistused* prefs = m_services.preferences;
    s.defaultLadu = [prefs] {
        return prefs ? prefs->Seaded().Value(QStringLiteral("edLadu")).trimmed() : QString();
    };
    TdmOtsijaLadu* otsija = m_otsija;
    s.showArtLaojaagid = [otsija](const QString& artId, zq::db::Transaction& tr, int laduId) {
        otsija->ShowArtLaojaagid(artId, &tr, laduId);
    };
    // A password typed at the mail prompt serves the window's later runs.
    auto login = std::make_shared<zq::net::SmtpLogin>();
    zq::maindata::TdmMainData* mainData = m_services.mainData;
    s.makeValjund = [this, mainData, login]() -> std::unique_ptr<zq::orders::TArveValjund> {
        if (!m_dokTypes)
            return nullptr;
        return std::make_unique<zq::orders::TArveValjund>(
            *mainData, *m_dokTypes, *login, zq::net::SmtpOptions{},
            [this](zq::printdata::LDokPrintServices& p) {
                p.printCopy = &zq::report::PrintReport;
                p.readyToPrint = &zq::ui::ReadyToPrint;
                p.chooseFolder = [this](const QString& caption, const QString& start, QString& chosen) {
                    chosen = QFileDialog::getExistingDirectory(this, caption, start);
                    return !chosen.isEmpty();
                };
            });
    };
    auto* window =
        new zq::orders::TfmVolasTellimused(*m_windowServices, std::move(s), nullptr,
                                           sales ? zq::orders::TellSuund::Myyk : zq::orders::TellSuund::Ost);
    kept = window;
    window->AfterConstruction();
    ShowMDIChild(window);
}

} // namespace zq::warehouse
