// The stock-document window's e-invoice commands: "Salvesta faili" writes
// the confirmed sales invoice into the company's dated e-invoice file, the
// send command hands it to the company's sending channel (the caption and
// the mode come from the company's settings).
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/einvoice/dmxbrl_iot_exp.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/dlgmsgboxwithlogoeu.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>
#include <QMenu>

namespace zq::stockdocs {

namespace {

using zq::einvoice::EInvoiceSendMode;

// Runs the sending over the saved document; the result of SaadaEArved.
int sendSaved(TLDokWindowServices& s, QWidget* window, int headId, EInvoiceSendMode mode, QString& fileName) {
    // Checked first because the pointer is dereferenced for the services below. The exception
    // leaves before the cursor is changed or any dialog can open.
    if (!s.dmLaduMainData)
        throw zq::util::EZQError(zq::util::_("Lao andmemoodul puudub: e-arvet ei saa koostada"));
    // The file names, the print object and the services build on one another in this order, and as
    // locals they all live until the sending has returned.
    zq::posting::print::TLDokFailiNimeSeaded fileNames(s.dmZQMainData);
    zq::posting::print::TLDokPrint print({s.dmZQMainData, s.dokDescSets, fileNames});
    zq::einvoice::EInvoiceSendServices services{
        s.dmZQMainData, *s.dmLaduMainData, print, [&s, window](zq::db::DataSet& accounts) {
            // Lets the user choose one of the accounts the sending offers. The chosen PKONTO_ID is
            // returned as a number; 0 stands for a cancelled list or a key that is not a number.
            zq::ui::TfmLihtValikuList list(s.window, window, &accounts,
                                           zq::util::_("E-arvele oma eelispangakonto (põhikonto) valik"),
                                           QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QString(),
                                           false, QStringLiteral("EArveOmaPangakonto"));
            return list.exec() == QDialog::Accepted ? list.ResultKey.trimmed().toInt() : 0;
        }};
    services.channels = s.eInvoiceChannels;
    // Read anew for each sending, so a changed preference applies without reopening the window.
    services.useRelay =
        s.dmZQMainData.Preferences().CheckedPreference(QStringLiteral("UseEArveldajaOrvAPI"), false);
    services.relayCaFile = s.eInvoiceRelayCaFile;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the wait cursor off on every way out, including an exception from the
    // sending; otherwise the whole application would keep it.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The callers read the result by its sign: above 0 is success, 0 means the document does not
    // qualify. fileName is filled for the caller through the reference.
    return zq::einvoice::SaadaEArveDokument(services, headId, mode, fileName);
}

} // namespace

// Called from buildMenu, it decides what is offered from the company's settings; updateEArveMenu
// then only switches items on and off by the document's state.
void TfmLDokMDI::buildEArveMenu() {
    using zq::util::_;
    mnuEArve = new QMenu(_("E-arve"), this);
    mnuEArve->setObjectName(QStringLiteral("mnuEArve"));
    Dokument1->addMenu(mnuEArve);
    mnuEArveSalvesta = mnuEArve->addAction(_("Salvesta faili"));
    mnuEArveSalvesta->setObjectName(QStringLiteral("mnuEArveSalvesta"));
    zq::ui::connectGuarded(mnuEArveSalvesta, &QAction::triggered, this, [this] { mnuEArveSalvestaClick(); });
    // The call returns the mode and writes the caption through the reference, so it has to come
    // before the item is created with that caption.
    QString caption;
    const int mode = zq::einvoice::GetEArveSaatmisViis(m_services.dmZQMainData, caption, false,
                                                       m_services.eInvoiceChannels);
    mnuEArveSaada = mnuEArve->addAction(caption);
    mnuEArveSaada->setObjectName(QStringLiteral("mnuEArveSaada"));
    // The mode travels with the item: updateEArveMenu and mnuEArveSaadaClick read it back from
    // here. A channel changed in the settings therefore shows only in a window whose menu is built
    // afterwards.
    mnuEArveSaada->setData(mode);
    // Without a channel the item shows its caption disabled; without even a
    // caption it is not offered.
    mnuEArveSaada->setVisible(mode > 0 || !caption.isEmpty());
    zq::ui::connectGuarded(mnuEArveSaada, &QAction::triggered, this, [this] { mnuEArveSaadaClick(); });
    // Offered only to the companies registered for the MCDS channel.
    mnuEArveSaadaMCDS = mnuEArve->addAction(_("Saada MCDS kaudu"));
    mnuEArveSaadaMCDS->setObjectName(QStringLiteral("mnuEArveSaadaMCDS"));
    // Visibility is set once here; the click handler tests the same flag again.
    mnuEArveSaadaMCDS->setVisible(m_services.dmZQMainData.Flags().SaadaMcdsKaudu);
    zq::ui::connectGuarded(mnuEArveSaadaMCDS, &QAction::triggered, this,
                           [this] { mnuEArveSaadaMCDSClick(); });
}

void TfmLDokMDI::updateEArveMenu() {
    // Allows a call before the menu is built. One test is enough for both items, since
    // buildEArveMenu creates them together.
    if (!mnuEArveSalvesta)
        return;
    // The document must be in the state Kehtiv and have a head id above 0, because sendSaved works
    // by that id and not on what is on screen.
    const bool confirmed = GetState() == int(zq::stockdocs::LDokState::Kehtiv) && GetHeadId() > 0;
    mnuEArveSalvesta->setEnabled(confirmed);
    // Needs a channel as well: with mode 0 and a caption the item stays visible but disabled, even
    // for a confirmed document.
    mnuEArveSaada->setEnabled(confirmed && mnuEArveSaada->data().toInt() > 0);
}

void TfmLDokMDI::mnuEArveSalvestaClick() {
    QString fileName;
    // Saving is a sending with the mode File, independent of the company's channel, so it works
    // when no channel is set. A result below 0 gets no message here.
    const int result = sendSaved(m_services, this, GetHeadId(), EInvoiceSendMode::File, fileName);
    if (result > 0)
        zq::util::getUserDialogs().Info(zq::util::_("E-arve salvestatud faili '") + fileName + u'\'',
                                        windowTitle());
    else if (result == 0)
        zq::util::getUserDialogs().Info(zq::util::_("Ei ole sobiv dokument"), windowTitle());
}

void TfmLDokMDI::mnuEArveSaadaClick() {
    const int mode = mnuEArveSaada->data().toInt();
    // Repeats the condition of updateEArveMenu, so without a channel no number that is not a real
    // mode is turned into EInvoiceSendMode.
    if (mode <= 0)
        return;
    QString fileName;
    const int result = sendSaved(m_services, this, GetHeadId(), EInvoiceSendMode(mode), fileName);
    // Mode 44 is reported as put into the sending queue, any other mode as already handed over. As
    // with saving to a file, 0 tells that the document does not qualify and a negative result
    // shows nothing.
    if (result > 0)
        zq::util::getUserDialogs().Info(
            mode == 44
                ? zq::util::_("E-arve lisatud saatmise järjekorda")
                : zq::util::_(
                      "E-arve on edukalt saatmiseks edastatud ja jõuab mõne hetke möödudes sinu kliendini"),
            windowTitle());
    else if (result == 0)
        zq::util::getUserDialogs().Info(zq::util::_("Ei ole sobiv dokument"), windowTitle());
}

// Goes its own way instead of through sendSaved: it collects facts about the open document, lets
// McdsDocumentReason judge them, and then queues the document's ledger entry, not the document
// itself.
void TfmLDokMDI::mnuEArveSaadaMCDSClick() {
    using zq::util::_;
    auto& md = m_services.dmZQMainData;
    if (!md.Flags().SaadaMcdsKaudu) {
        zq::ui::ShowMessageWithLogo(
            _("MCDS konto ei ole registreeritud. Registreerimiseks võtke ühendust Orvantis kasutajatoega."),
            QString(), this);
        return;
    }
    // Without an engine there is no document to read, and the command ends without a message.
    TdmLDokDesktop* engine = Desktop();
    if (!engine)
        return;
    zq::db::DataSet& head = engine->quLDokHead();
    zq::db::DataSet& entryRows = engine->journal().quKandeRead();
    zq::einvoice::McdsDocumentFacts facts;
    // With no open head row the state is -1 and the fields below are not read; the remaining facts
    // keep their initial values and the judgement is left to McdsDocumentReason.
    facts.state = head.isActive() && !head.isEmpty() ? GetState() : -1;
    if (head.isActive() && !head.isEmpty()) {
        facts.hasPartner = !head.fieldByName(QStringLiteral("PART_ID")).isNull();
        facts.dokTyypKood = head.fieldByName(QStringLiteral("DOK_TYYP_KOOD")).asString();
        // Unlike sendSaved, a missing stock data module is no error here; makseViis just keeps its
        // initial value.
        if (m_services.dmLaduMainData)
            facts.makseViis = m_services.dmLaduMainData->GetMakseViis(
                head.fieldByName(QStringLiteral("MAKSE_T_ID")).asInteger());
        facts.tahabLaekumist = head.fieldByName(QStringLiteral("TAHAB_LAEKUMIST")).asInteger();
    }
    // Open but empty entry rows count as not open, so at least one row is needed.
    facts.entryRowsOpen = entryRows.isActive() && !entryRows.isEmpty();
    // An empty reason means the document qualifies; any text is shown to the user and ends the
    // command.
    if (const QString reason = zq::einvoice::McdsDocumentReason(facts); !reason.isEmpty()) {
        zq::util::getUserDialogs().Info(_("Ei ole sobiv dokument: ") + reason, windowTitle());
        return;
    }
    // This is the HEAD_ID of the ledger entry in the journal, a different number from GetHeadId(),
    // which is the stock document's. It is read only after the facts have been accepted.
    const int entryId = engine->journal().quKandeHead().fieldByName(QStringLiteral("HEAD_ID")).asInteger();
    QString message;
    bool queued = false;
    {
        // The braces end the wait cursor before the message window opens, so the user does not
        // answer it under an hourglass. queued and message are declared outside because they are
        // needed after the block.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        queued = zq::einvoice::SendEntryToMcds(entryId, true, &message, md.GetKasKood(), md.KPLAAN_ID(),
                                               md.GetFirKood(), md.GetFirmaBaas(), md.GetKeskbaas());
    }
    // When queued, the message is appended to the confirmation; otherwise it is shown alone and is
    // all the user learns about why nothing was queued.
    zq::ui::ShowMessageWithLogo(queued ? _("Dokument lisatud MCDS saatmise järjekorda ") + message : message,
                                QString(), this);
}

} // namespace zq::stockdocs
