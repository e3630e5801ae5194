// The menu "Otsekorraldused": who holds a direct-debit contract, the
// contract import and check, and the claims export with its question
// whether the contracts are imported first. The direct-debit module is made
// at the first command and kept until the window goes.
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/print/ldokfailinimi.h"
#include "posting/print/ldokprint.h"
#include "shell/common/fmeelistused.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/directdebit/dmotsekorraldused.h"
#include "warehouse/directdebit_ui/otsekorraknad.h"
#include "warehouse/shell/fmmainladu.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using namespace zq::util;

// The module with its windows and, per use, the e-invoice sending over the
// open company's document types.
struct MainLaduOtseKorr {
    std::unique_ptr<zq::directdebit::TOtseKorrAknad> aknad;
    std::unique_ptr<zq::directdebit::TdmOtseKorraldused> module;
    std::unique_ptr<zq::printdata::TLDokFailiNimeSeaded> fileNames;
    std::unique_ptr<zq::printdata::TLDokPrint> print;
    std::unique_ptr<zq::einvoice::EInvoiceSendServices> send;
};

void TfmMainLadu::addOtsekorrCommands(QMenuBar* bar) {
    if (!m_services.mainData || !m_services.mainData->OtsekorrLubatud())
        return;
    QMenu* menu = addMenu(bar, _("&Otsekorraldused"), "miOtsekorraldused");
    menu->setEnabled(ReaderMode == 0);
    addCommand(menu, _("Näita kellel on"), "mnuNaitaKellelOnOk", &TfmMainLadu::mnuNaitaKellelOnOkClick);
    addCommand(menu, _("Impordi / kontrolli lepingud"), "Impordilepingud1",
               &TfmMainLadu::Impordilepingud1Click);
    addCommand(menu, _("Ekspordi maksenõuded"), "Ekspordimaksenuded1",
               &TfmMainLadu::Ekspordimaksenuded1Click);
}

QString TfmMainLadu::GetOtsekorrFolder() {
    QString path;
    // The folder is only named here; the export asks before it makes it.
    if (!m_services.mainData ||
        !m_services.mainData->GetFirmaDokPath(QStringLiteral("Otsekorr"), 1, path, {}, false, false) ||
        path.isEmpty())
        return {};
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    return path;
}

zq::directdebit::TdmOtseKorraldused& TfmMainLadu::OtseKorraldused() {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        throw EZQError(_("Firma pole avatud"));
    if (!m_otseKorr)
        m_otseKorr = std::make_shared<MainLaduOtseKorr>();
    MainLaduOtseKorr& o = *m_otseKorr;
    if (!o.module) {
        if (OtseKorrAknadMaker) {
            o.aknad = OtseKorrAknadMaker();
        } else {
            if (!m_windowServices)
                throw EZQError(_("Firma pole avatud"));
            zq::ledger::TdmZQMainData* dm = m_services.mainData;
            o.aknad =
                std::make_unique<zq::directdebit::TOtseKorrAknadQt>(zq::directdebit::TOtseKorrAknadQt::Setup{
                    *m_windowServices, this,
                    [dm] {
                        return dm->Preferences().ReportPreference(QStringLiteral("cbAruFirmaEraldi"))
                                   ? dm->GetFirmaIniFileName()
                                   : dm->GetMainIniFileName();
                    },
                    [this](const QString& text) {
                        return m_ladu ? m_ladu->NormalizeDateFilter(text) : text;
                    }});
        }
        zq::directdebit::TdmOtseKorraldused::Services s{*m_services.mainData, *o.aknad};
        s.eInvoice = [this]() -> zq::einvoice::EInvoiceSendServices* { return otseKorrEArved(); };
        o.module = std::make_unique<zq::directdebit::TdmOtseKorraldused>(std::move(s));
    }
    return *o.module;
}

// The sending of the claims as e-invoices over the open company's document
// types; none while the warehouse modules or the types are missing.
zq::einvoice::EInvoiceSendServices* TfmMainLadu::otseKorrEArved() {
    MainLaduOtseKorr& o = *m_otseKorr;
    if (!m_ladu || !m_dokTypes || !m_services.mainData)
        return nullptr;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    o.send.reset();
    o.print.reset();
    o.fileNames = std::make_unique<zq::printdata::TLDokFailiNimeSeaded>(dm);
    o.print = std::make_unique<zq::printdata::TLDokPrint>(
        zq::printdata::LDokPrintServices{dm, *m_dokTypes, *o.fileNames});
    QWidget* owner = this;
    zq::ui::TWindowServices* services = m_windowServices;
    o.send.reset(new zq::einvoice::EInvoiceSendServices{
        dm, *m_ladu, *o.print, [owner, services](zq::db::DataSet& accounts) {
            if (!services)
                return 0;
            zq::ui::TfmLihtValikuList list(*services, owner, &accounts,
                                           _("E-arvele oma eelispangakonto (põhikonto) valik"),
                                           QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QString(),
                                           false, QStringLiteral("EArveOmaPangakonto"));
            return list.exec() == QDialog::Accepted ? list.ResultKey.trimmed().toInt() : 0;
        }});
    o.send->useRelay = dm.Preferences().CheckedPreference(QStringLiteral("UseEArveldajaOrvAPI"), false);
    // The operator channels the program set up, as the stock documents'
    // sending uses them; without them only the company's own settings count.
    o.send->channels = m_eInvoiceChannels;
    return o.send.get();
}

void TfmMainLadu::mnuNaitaKellelOnOkClick() {
    zq::directdebit::TdmOtseKorraldused& m = OtseKorraldused();
    m.ShowContractHolders(m_services.mainData->GetFirmaBaas(), m_services.mainData->HasLepingIse());
}

void TfmMainLadu::Impordilepingud1Click() {
    zq::directdebit::TdmOtseKorraldused& m = OtseKorraldused();
    m.ImportContractsDialog(GetOtsekorrFolder(), m_services.mainData->GetFirmaBaas());
}

void TfmMainLadu::Ekspordimaksenuded1Click() {
    zq::directdebit::TdmOtseKorraldused& m = OtseKorraldused();
    DialogQuestion q;
    q.buttons = DialogButtons::YesNoCancel;
    q.icon = MessageKind::Question;
    q.caption = windowTitle();
    q.text = _("Impordime/kontrollime enne otsekorralduslepingud?");
    const DialogAnswer answer = getUserDialogs().Ask(q);
    if (answer == DialogAnswer::Cancel)
        return;
    if (answer == DialogAnswer::Yes &&
        !m.ImportContractsDialog(GetOtsekorrFolder(), m_services.mainData->GetFirmaBaas()))
        return;
    m.ExportClaimsDialog(GetOtsekorrFolder(), m_services.mainData->GetFirmaBaas());
}

} // namespace zq::warehouse
