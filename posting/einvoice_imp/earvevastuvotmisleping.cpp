// Which channel the company receives its e-invoices through, and the
// dialogue that starts a receiving contract with an operator.
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/echannels/dmearveldajabase.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/einvoice_imp/dmearveimp.h"

namespace zq::einvoice_imp {

using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace {

// The kind to import through once a contract of the kind is in force.
int contractTarget(int kind) {
    // So 7, 8 and 9 become 4, 5 and 6. Any other kind gives 0, which StartReceivingContract
    // refuses before it selects a channel, unless a pending contract's channel has taken its
    // place.
    return kind >= 7 && kind <= 9 ? kind - 3 : 0;
}

// Kinds 7 to 9 have no contract in force yet, so they fall to the default and the import item
// itself offers to start one.
QString importCaptionOf(int kind) {
    switch (kind) {
    case 3:
        return CaptionImportEakErp;
    case 4:
        return CaptionEArveldaja;
    case 5:
    case 6:
        return CaptionBillberry;
    default:
        return CaptionStartContract;
    }
}

// Any answer but Yes counts as a refusal, and No is preselected, so a hasty Enter starts nothing.
bool confirm(const QString& text) {
    zq::util::DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    q.text = text;
    q.caption = QStringLiteral("Kinnita");
    q.icon = MessageKind::Question;
    q.defaultAnswer = DialogAnswer::No;
    return getUserDialogs().Ask(q) == DialogAnswer::Yes;
}

// The caption is left empty.
void report(const QString& text) {
    getUserDialogs().ShowMessage(MessageKind::Information, text, QString());
}

} // namespace

// Returns the kind the import item will run with: 3 with the company's own ERP key, 4 to 6 for a
// channel with an active contract, 7 to 9 for the same channels while a contract is still to be
// started. The menu gets the matching captions and visibility, and separately the contract that
// may be offered beside the import.
int GetReceivingChannel(zq::maindata::TdmMainData& mainData, const TEArveImpServices& services,
                        TReceivingChannelMenu& menu) {
    QString key, url;
    bool operatorKey = false;
    int kind = 0;
    // A key that belongs to the operator does not count as the company's own, so such a company
    // goes on to the channel registry.
    const bool ownErpKey = zq::einvoice::GetEakErpSeaded(mainData, key, url, operatorKey) && !operatorKey;
    // The finance program's administrator may still start an operator
    // contract beside the e-invoice centre.
    const bool financeAdmin = services.financeProgram && menu.wantContract && ownErpKey &&
                              !mainData.AdminUserCode.isEmpty() &&
                              mainData.GetKasKood() == mainData.AdminUserCode;
    if (ownErpKey)
        kind = 3;
    // With an own key the registry is not even requested, unless the finance administrator may be
    // offered a contract as well.
    zq::echannels::TdmEArveldajaBase* channels = !ownErpKey || financeAdmin ? services.channels() : nullptr;
    if (channels) {
        zq::echannels::TdmEArveldajaBase& registry = *channels;
        bool active = false;
        int channel = registry.FindReceiverChannel(QString(), active, true);
        // With no channel found, the configured one is taken, and failing that 7, so the user is
        // led to starting a contract.
        if (channel == 0) {
            channel = zq::einvoice::GetConfiguredChannel(mainData);
            if (channel == 0)
                channel = 7;
        }
        // An inactive channel becomes its contract kind: 5 turns into 8, which contractTarget
        // later turns back into 5. An active 5 stays 5, and a 7 set just above is left alone.
        if (!active && channel >= 4 && channel <= 6)
            channel += 3;
        // Here kind stays 3, since the import goes on through the centre. The contract is offered
        // only while no channel from 4 to 6 is active.
        if (financeAdmin) {
            if (channel >= 7) {
                menu.contractKind = channel;
                menu.contractCaption = CaptionStartContract;
            }
        } else {
            kind = channel;
            if (menu.wantContract && mainData.IsAdmin()) {
                // An administrator with an active channel may move to the other one if it is
                // configured: from 4 the offer is 8, the contract for 5, and from 5 it is 7, the
                // contract for 4. Channel 6 gets no offer.
                int offer = 0;
                if (kind == 4 && registry.IsChannelConfigured(5))
                    offer = 8;
                else if (kind == 5 && registry.IsChannelConfigured(4))
                    offer = 7;
                if (offer) {
                    menu.contractKind = offer;
                    menu.contractCaption = CaptionStartContract;
                }
            }
        }
    } else if (!ownErpKey) {
        // Without a registry the kind is still above 0, so the import item stays visible with the
        // caption for starting a contract.
        kind = 7;
    }
    menu.importCaption = importCaptionOf(kind);
    menu.showRegisterNumber = kind == 3;
    menu.showRejectConfirmation = kind == 3;
    menu.showDocumentLink = kind == 3;
    // For other kinds these two captions are not touched, so the caller must fill them in
    // beforehand.
    if (kind == 3) {
        menu.registerNumberCaption =
            zq::util::_(QStringLiteral("Registreeri meie dokumendinumber e-Arvekeskuses"));
        menu.documentLinkCaption = zq::util::_(QStringLiteral("Ava e-Arvekeskuse dokumendilink"));
    }
    return kind;
}

// Gives the kind to import through, or 0 when nothing can be imported yet: the user refused, a
// step failed, or the new contract still awaits confirmation. With change set, an active contract
// on another channel may be replaced; without it an active contract is simply returned.
int TdmEArveImp::StartReceivingContract(int kind, bool change) {
    zq::echannels::TdmEArveldajaBase* channels = m_services.channels();
    if (!channels)
        return 0;
    zq::echannels::TdmEArveldajaBase& registry = *channels;
    const QString portal = m_services.portalAddress;
    int target = contractTarget(kind);
    bool active = false;
    int current = registry.FindReceiverChannel(QString(), active, false);
    if (current > 0 && active) {
        if (!change || target == current)
            return current;
        // Cleared so that the question for a new contract is asked below, not the one for a
        // pending contract.
        current = 0;
    }
    // A contract was started but is not active: the user may repeat it or, with change set and
    // another target, start a different one.
    if (current > 0) {
        QString text =
            QStringLiteral("Meie andmetel on teie ettevõttel ") + registry.GetChannelName(current) +
            QStringLiteral(" leping juba algatatud ning ootab ettevõtjaportaalis ") + portal +
            QStringLiteral(" e-arvete vastusvõtmise teenusepakkuja kinnitamist.\r\nKinnitatud leping "
                           "muutub aktiivseks alates kinnitamisele järgnevast päevast.\r\n");
        if (change && target != current)
            text += QStringLiteral("Kas soovite sellegipoolest algatada ") + registry.GetChannelName(target) +
                    QStringLiteral(" lepingu?");
        else
            text += QStringLiteral("Kas soovite sellegipoolest lepingu algatamist korrata?");
        if (!confirm(text))
            return 0;
        // Without change the pending channel is repeated, whatever kind was asked for. With 4
        // pending and kind 8, the target becomes 4 and not 5.
        if (!change)
            target = current;
    } else {
        const QString name = registry.GetChannelName(target);
        QString real, destination;
        registry.GetReceiverProviders(m_mainData.GetFirRegNr(), real, destination);
        QString text;
        // An empty destination gets the longer text, which warns about invoices that now go to the
        // bank. Otherwise the present provider is named, so the user sees whom the contract would
        // replace.
        if (destination.isEmpty())
            text =
                QStringLiteral("Kas soovite hakata e-arveid vastu võtma ") + name +
                QStringLiteral(" ja Orvantis tarkvara kaudu?\r\n\r\nNB! Kui Teil on tarnijaid, kes edastavad "
                               "Teile arveid panka, siis peale e-arvete Orvantissse / ") +
                name +
                QStringLiteral(
                    "sse suunamist, e-arved enam panka ei liigu ja püsimakselepingu alusel "
                    "tehinguid ei toimu.\r\nKui soovite, et e-arved tuleksid lisaks Orvantisle / ") +
                name +
                QStringLiteral("le edaspidi ka panka, siis peaksite tellima soovitud tarnijatelt pangast "
                               "piiratud e-arved.\r\n\r\nAlgatame ") +
                name + QStringLiteral(" kaudu e-arvete vastuvõtmise lepingu?");
        else
            text =
                QStringLiteral("Teie ettevõtte e-arvete vastusvõtmise teenuse pakkuja on meie andmetel '") +
                QString(destination).replace(u'\'', QStringLiteral("''")) +
                QStringLiteral("'.\r\n\r\nKas soovite hakata e-arveid vastu võtma ") + name +
                QStringLiteral(" ja Orvantis tarkvara kaudu?");
        if (!confirm(text))
            return 0;
    }
    // The channel must be selected before the contract calls below, which do not name it
    // themselves. A target of 0 stops here without a selection.
    if (target == 0 || !registry.SelectChannel(target)) {
        report(QStringLiteral("Tehniline viga"));
        return 0;
    }
    const QString regNr = m_mainData.GetFirRegNr();
    const QString noService = QStringLiteral("Ei saa teenusega ühendust. Proovige hiljem uuesti");
    // Only channel 4 looks for an earlier contract that stands in the way. One for sending only,
    // or an older receiving one, is ended first, and if that fails no new contract is created.
    if (target == 4) {
        bool sendingOnly = false;
        QDateTime created, terminated;
        const auto state = registry.GetContractState(regNr, sendingOnly, created, terminated, -1, QString());
        const bool replace = (state == zq::echannels::TEArveContractState::SendingOnly && sendingOnly) ||
                             state == zq::echannels::TEArveContractState::OlderReceiving;
        if (replace && !registry.TerminateContract(regNr)) {
            report(noService);
            return 0;
        }
    }
    bool inForce = false;
    if (!registry.CreateContract(regNr, true, true, inForce)) {
        report(noService);
        return 0;
    }
    // Only a contract in force at once gives a kind to import through. One that waits for
    // confirmation is reported as started too, but returns 0.
    if (inForce) {
        report(QStringLiteral("Lepingu algatamine õnnestus."));
        return target;
    }
    report(QStringLiteral(
               "Lepingu algatamine õnnestus.\r\n\r\nLepingu jõustamiseks on teil vaja ettevõtjaportaalis ") +
           portal +
           QStringLiteral(" e-arvete vastusvõtmise teenusepakkuja kinnitada.\r\nKinnitatud leping muutub "
                          "aktiivseks alates kinnitamisele järgnevast päevast."));
    return 0;
}

} // namespace zq::einvoice_imp
