// The main window's open-order lists: "Võlas müügitellimused" and
// "Võlas ostutellimused" under "Aruanded", and the purchase need proposal
// "Vajalikud ostutellimused".

#include "core/db/querydataset.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/ldokprint.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/printing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/orders_ui/fmvajaostutell.h"
#include "warehouse/orders_ui/fmvolastellimused.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

// What an open-orders window asks of the main window. A password typed at
// the mail prompt serves the window's later runs.
class MainLaduVolasHost : public QObject, public zq::orders::TVolasTellimusedHost {
public:
    explicit MainLaduVolasHost(TfmMainLadu& main)
        : m_main(main) {}

    zq::stockdocs::TDokDescSets* DokTypes() override { return m_main.DokTypes(); }

    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        zq::stockdocs::LDokFullDesc* desc = m_main.engineDesc(*engine);
        if (!desc)
            return nullptr;
        return qobject_cast<zq::stockdocs::TfmLDokMDI*>(m_main.showLDokWindow(std::move(engine), *desc));
    }

    void OpenLDok(int headId, int reaNum) override {
        m_main.OpenLDokAtRow(headId, reaNum, TfmMainLadu::LDokRowKey::ReaNum);
    }

    QString DefaultLadu() override {
        zq::shell::TfmEelistused* prefs = m_main.m_services.preferences;
        return prefs ? prefs->Seaded().Value(QStringLiteral("edLadu")).trimmed() : QString();
    }

    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) override {
        m_main.m_otsija->ShowArtLaojaagid(artId, &tr, laduId);
    }

    std::unique_ptr<zq::orders::TArveValjund> MakeValjund() override {
        return m_main.makeArveValjund(m_login);
    }

private:
    TfmMainLadu& m_main;
    zq::net::SmtpLogin m_login;
};

std::unique_ptr<zq::orders::TArveValjund> TfmMainLadu::makeArveValjund(zq::net::SmtpLogin& login) {
    if (!m_dokTypes || !m_dokKirjad)
        return nullptr;
    return std::make_unique<zq::orders::TArveValjund>(
        *m_dokKirjad, *m_dokTypes, login, zq::net::SmtpOptions{},
        [this](zq::printdata::LDokPrintServices& p) {
            p.printCopy = &zq::report::PrintReport;
            p.readyToPrint = &zq::ui::ReadyToPrint;
            p.chooseFolder = [this](const QString& caption, const QString& start, QString& chosen) {
                chosen = QFileDialog::getExistingDirectory(this, caption, start);
                return !chosen.isEmpty();
            };
        });
}

void TfmMainLadu::addTellimusedCommands(QMenu* aruanded) {
    addCommand(aruanded, _("Võlas müügitellimused"), "mnuVolasMyygiTellimused1",
               &TfmMainLadu::mnuVolasMyygiTellimused1Click);
    addCommand(aruanded, _("Võlas ostutellimused"), "mnuVolasOstuTellimused1",
               &TfmMainLadu::mnuVolasOstuTellimused1Click);
    addCommand(aruanded, _("Vajalikud ostutellimused"), "mnuVajaOstuTellimused1",
               &TfmMainLadu::mnuVajaOstuTellimused1Click);
}

void TfmMainLadu::mnuVolasMyygiTellimused1Click() {
    showVolasTellimused(true);
}

void TfmMainLadu::mnuVolasOstuTellimused1Click() {
    showVolasTellimused(false);
}

void TfmMainLadu::mnuVajaOstuTellimused1Click() {
    if (BringMDIChildForward(m_vajaOstuTell))
        return;
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: tellimuste nimekirja ei saa avada"));
    zq::orders::TVolasTellimusedServices s;
    s.dm = m_services.mainData;
    s.otsija = m_otsija;
    s.ladu = m_ladu;
    // The open-orders host serves the proposal's orders as well: the
    // document types, the shown orders' windows and the output.
    auto* host = new MainLaduVolasHost(*this);
    auto* window = new zq::orders::TfmVajaOstuTell(*m_windowServices, std::move(s), *host, nullptr);
    host->setParent(window);
    m_vajaOstuTell = window;
    window->AfterConstruction();
    ShowMDIChild(window);
}

void TfmMainLadu::showVolasTellimused(bool sales) {
    QPointer<QWidget>& kept = sales ? m_volasMyyk : m_volasOst;
    if (BringMDIChildForward(kept))
        return;
    if (!m_windowServices || !m_services.mainData || !m_otsija || !m_services.mainData->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: tellimuste nimekirja ei saa avada"));
    zq::orders::TVolasTellimusedServices s;
    s.dm = m_services.mainData;
    s.otsija = m_otsija;
    s.ladu = m_ladu;
    // The host is the window's child, so it lives as long as the window.
    auto* host = new MainLaduVolasHost(*this);
    auto* window =
        new zq::orders::TfmVolasTellimused(*m_windowServices, std::move(s), *host, nullptr,
                                           sales ? zq::orders::TellSuund::Myyk : zq::orders::TellSuund::Ost);
    host->setParent(window);
    kept = window;
    window->AfterConstruction();
    ShowMDIChild(window);
}

} // namespace zq::warehouse
