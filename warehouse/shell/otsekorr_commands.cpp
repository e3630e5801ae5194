// The menu "Otsekorraldused": who holds a direct-debit contract, the
// contract import and check, and the claims export with its question
// whether the contracts are imported first. The direct-debit module is made
// at the first command and kept until the window goes.
#include "warehouse/shell/otsekorr_commands.h"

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
#include "warehouse/shell/main_ladu_window.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse::shell {

using namespace zq::util;

// The module with its windows and, per use, the e-invoice sending over the
// open company's document types.
struct TOtsekorrCommands::Kept {
    std::unique_ptr<zq::directdebit::TOtseKorrAknad> aknad;
    std::unique_ptr<zq::directdebit::TdmOtseKorraldused> module;
    std::unique_ptr<zq::posting::print::TLDokFailiNimeSeaded> fileNames;
    std::unique_ptr<zq::posting::print::TLDokPrint> print;
    std::unique_ptr<zq::einvoice::EInvoiceSendServices> send;
};

TOtsekorrCommands::TOtsekorrCommands(TMainLaduWindow& main)
    : m_main(main) {}

TOtsekorrCommands::~TOtsekorrCommands() = default;

QString TOtsekorrCommands::GetOtsekorrFolder() {
    QString path;
    // The folder is only named here; the export asks before it makes it.
    if (!m_main.mainData() ||
        !m_main.mainData()->GetFirmaDokPath(QStringLiteral("Otsekorr"), 1, path, {}, false, false) ||
        path.isEmpty())
        return {};
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    return path;
}

QString TOtsekorrCommands::ExportIniFileName() const {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    return dm->Preferences().ReportPreference(QStringLiteral("cbAruFirmaEraldi")) ? dm->GetFirmaIniFileName()
                                                                                  : dm->GetMainIniFileName();
}

QString TOtsekorrCommands::NormalizeDate(const QString& text) const {
    return m_main.ladu() ? m_main.ladu()->NormalizeDateFilter(text) : text;
}

zq::directdebit::TdmOtseKorraldused& TOtsekorrCommands::OtseKorraldused() {
    if (!m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw EZQError(_("Firma pole avatud"));
    if (!m_otseKorr)
        m_otseKorr = std::make_unique<Kept>();
    Kept& o = *m_otseKorr;
    if (!o.module) {
        if (m_aknadMaker) {
            o.aknad = m_aknadMaker();
        } else {
            if (!m_main.windowServices())
                throw EZQError(_("Firma pole avatud"));
            o.aknad =
                std::make_unique<zq::directdebit::TOtseKorrAknadQt>(zq::directdebit::TOtseKorrAknadQt::Setup{
                    *m_main.windowServices(), m_main.dialogOwner(), this});
        }
        zq::directdebit::TdmOtseKorraldused::Services s{*m_main.mainData(), *o.aknad};
        s.teenused = this;
        o.module = std::make_unique<zq::directdebit::TdmOtseKorraldused>(std::move(s));
    }
    return *o.module;
}

// The sending of the claims as e-invoices over the open company's document
// types; none while the warehouse modules or the types are missing.
zq::einvoice::EInvoiceSendServices* TOtsekorrCommands::eInvoice() {
    Kept& o = *m_otseKorr;
    if (!m_main.ladu() || !m_main.dokTypes() || !m_main.mainData())
        return nullptr;
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    o.send.reset();
    o.print.reset();
    o.fileNames = std::make_unique<zq::posting::print::TLDokFailiNimeSeaded>(dm);
    o.print = std::make_unique<zq::posting::print::TLDokPrint>(
        zq::posting::print::LDokPrintServices{dm, *m_main.dokTypes(), *o.fileNames});
    QWidget* owner = m_main.dialogOwner();
    zq::ui::TWindowServices* services = m_main.windowServices();
    o.send.reset(new zq::einvoice::EInvoiceSendServices{
        dm, *m_main.ladu(), *o.print, [owner, services](zq::db::DataSet& accounts) {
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
    o.send->channels = m_main.eInvoiceChannels();
    return o.send.get();
}

void TOtsekorrCommands::mnuNaitaKellelOnOkClick() {
    zq::directdebit::TdmOtseKorraldused& m = OtseKorraldused();
    m.ShowContractHolders(m_main.mainData()->GetFirmaBaas(), m_main.mainData()->HasLepingIse());
}

void TOtsekorrCommands::Impordilepingud1Click() {
    zq::directdebit::TdmOtseKorraldused& m = OtseKorraldused();
    m.ImportContractsDialog(GetOtsekorrFolder(), m_main.mainData()->GetFirmaBaas());
}

void TOtsekorrCommands::Ekspordimaksenuded1Click() {
    zq::directdebit::TdmOtseKorraldused& m = OtseKorraldused();
    DialogQuestion q;
    q.buttons = DialogButtons::YesNoCancel;
    q.icon = MessageKind::Question;
    q.caption = m_main.dialogOwner()->windowTitle();
    q.text = _("Impordime/kontrollime enne otsekorralduslepingud?");
    const DialogAnswer answer = getUserDialogs().Ask(q);
    if (answer == DialogAnswer::Cancel)
        return;
    if (answer == DialogAnswer::Yes &&
        !m.ImportContractsDialog(GetOtsekorrFolder(), m_main.mainData()->GetFirmaBaas()))
        return;
    m.ExportClaimsDialog(GetOtsekorrFolder(), m_main.mainData()->GetFirmaBaas());
}

} // namespace zq::warehouse::shell
