// The actions of the second-kind act window: row confirmations and their
// bulk runs, unit costs, stock acts, finishing, cancelling, counting rounds
// and scanner counts. Each shows the user the rows it concerns through the
// show modes and leaves the rules to the act module.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invreatoimingud.h"
#include "warehouse/stocktaking_ui/fminvaktmditeine.h"
#include "warehouse/stocktaking_ui/fminvsuhtsailivkoef.h"

using namespace zq::util;

namespace zq::stocktaking {

namespace {

// The reason given when a bulk confirmation leaves rows behind; it names the grid column to fill
// in, so the user knows what to correct before trying again.
const QString kSoetusPuudub =
    QStringLiteral("Loetud koguse ühikusoetus väärtustamata (veerg 'Hinnatud ühe soetus') !");

// Whatever answer is not Yes counts as refusal, a dialog closed by other means included. The
// caller picks the default so that plain Enter takes the harmless way: Yes where Yes stops the
// action, No where Yes would finish the act despite warnings.
bool askWarning(const QString& text, const QString& caption, DialogAnswer defaultAnswer) {
    DialogQuestion q;
    q.buttons = DialogButtons::YesNo;
    q.text = text;
    q.caption = caption;
    q.icon = MessageKind::Warning;
    q.defaultAnswer = defaultAnswer;
    return getUserDialogs().Ask(q) == DialogAnswer::Yes;
}

} // namespace

// --- rows ------------------------------------------------------------------------

bool TfmInvAktMDITeine::KinnitaRida(bool ask) {
    // The pending edit is posted before the row is judged, so that the rule sees what was just
    // typed and not the row's earlier values. The other row operations and most bulk runs keep the
    // same order.
    PostRowEdit();
    const bool changed = invKinnitaRida(dmInvAktData(), ask);
    // Refreshed even when nothing changed. Confirming can alter whether the current row may be
    // deleted, since CanDeleteRow refuses confirmed rows.
    UpdateRemoveButton();
    return changed;
}

bool TfmInvAktMDITeine::TyhistaRida(bool ask) {
    PostRowEdit();
    const bool changed = invTyhistaRida(dmInvAktData(), ask);
    UpdateRemoveButton();
    return changed;
}

bool TfmInvAktMDITeine::ArvutaRidaYle(bool ask) {
    PostRowEdit();
    const bool changed = invArvutaRidaYle(dmInvAktData(), ask);
    UpdateRemoveButton();
    return changed;
}

void TfmInvAktMDITeine::btKinnitaKoikReadClick() {
    PostRowEdit();
    // The rows are put on view before the question, so the user answers with them in sight. After
    // Cancel the list stays in this mode.
    SetShowMode(int(InvReaStaatus::Kinnitamata));
    if (!kysi(_("Kinnitame kõik kinnitamata read?")))
        return;
    InvReadTulemus t;
    {
        // The inner block ends the cursor object's life as soon as the run is over, before a
        // message box can open below.
        TMyHourGlassSQL cursor;
        // The run is handed the same function that KinnitaRida calls for the current row, so
        // single and bulk confirmation follow one rule. The result counts changed and refused rows
        // separately.
        t = invKoigilRidadel(dmInvAktData(), &invKinnitaRida);
    }
    // With 5 rows changed and 0 refused, the list moves on to the newly confirmed rows. With 3
    // changed and 2 refused, the warning comes first and the unconfirmed mode is then set anew,
    // leaving the 2 to be corrected. With 0 changed and 4 refused, only the warning appears, as
    // the list on view still holds.
    if (t.muudetud > 0 && t.keeldutud == 0)
        SetShowMode(int(InvReaStaatus::KinnitatudAkteerimata));
    if (t.keeldutud > 0) {
        getUserDialogs().Warning(_("Osasid ridu ei saanud kinnitada: ") + kSoetusPuudub, windowTitle());
        if (t.muudetud > 0)
            SetShowMode(int(InvReaStaatus::Kinnitamata));
    }
}

void TfmInvAktMDITeine::btArvutaKoikReadYleClick() {
    PostRowEdit();
    SetShowMode(int(InvReaStaatus::Kinnitamata));
    if (!kysi(_("Arvutame kõik kinnitamata read üle?")))
        return;
    InvReadTulemus t;
    {
        TMyHourGlassSQL cursor;
        t = invKoigilRidadel(dmInvAktData(), &invArvutaRidaYle);
    }
    // Set again only after a change; with nothing recalculated the list is already right.
    if (t.muudetud > 0)
        SetShowMode(int(InvReaStaatus::Kinnitamata));
}

void TfmInvAktMDITeine::mnuKinnitusMahaKoikReadClick() {
    PostRowEdit();
    if (!kysi(_("Võtame kõigilt kinnitatud ridadelt kinnitatuse maha?")))
        return;
    // Yes means stop here and look at the acted rows; No carries on with the rest. The default Yes
    // therefore changes no row.
    if (dmInvAktData().OnAkteeritudRidu() &&
        askWarning(_("Osad read on juba akteeritud, need jäetakse vahele.\r\nKatkestame tegevuse ja näitame "
                     "akteeritud ridu?"),
                   windowTitle(), DialogAnswer::Yes)) {
        naitaAinult(int(InvReaStaatus::Akteeritud));
        return;
    }
    // The list is narrowed before hasRows is asked, so the message below speaks of confirmed rows
    // without stock documents and not of the whole act.
    naitaAinult(int(InvReaStaatus::KinnitatudAkteerimata));
    if (!hasRows()) {
        getUserDialogs().Info(_("Ei leidnud ühtegi sobivat rida"), windowTitle());
        return;
    }
    InvReadTulemus t;
    {
        TMyHourGlassSQL cursor;
        t = invKoigilRidadel(dmInvAktData(), &invTyhistaRida);
    }
    // Rows that lost their confirmation no longer belong to the mode set above, so the view
    // follows them to the unconfirmed ones.
    if (t.muudetud > 0)
        naitaAinult(int(InvReaStaatus::Kinnitamata));
}

void TfmInvAktMDITeine::mnuNullArvutKogusToNullLoetKogusClick() {
    PostRowEdit();
    if (!kysi(_("Paneme ilma loetud koguseta ja nullise arvutatud kogusega ridadele nullise loetud koguse?")))
        return;
    // The filter is emptied only once the user agrees, so Cancel leaves the view as it was.
    naitaAinult(int(InvReaStaatus::Koik));
    TMyHourGlassSQL cursor;
    invNullArvutKogusToNullLoetKogus(dmInvAktData());
}

// --- unit costs ----------------------------------------------------------------------

void TfmInvAktMDITeine::MaaraRidadeleSoetus(InvSoetusAlus alus) {
    PostRowEdit();
    // Narrows the list to rows without a unit cost, whatever their state; these are the rows the
    // question below speaks of.
    naitaAinult(int(InvReaStaatus::Koik), true);
    if (!hasRows()) {
        getUserDialogs().Info(_("Ei leidnud ühtegi sobivat rida"), windowTitle());
        return;
    }
    // For the coefficient basis the coefficient dialog stands in for the OK/Cancel question:
    // leaving it without acceptance ends the action before a cost is written.
    if (alus == InvSoetusAlus::ViimaneOstKoef) {
        if (!KysiSailivusKoefitsiendid())
            return;
    } else if (!kysi(_("Paneme ilma määratud ühikuhinnata ridadele ühikuhinnaks ") +
                     (alus == InvSoetusAlus::Arvutatud ? _("arvutusliku soetushinna")
                                                       : _("viimase ostuhinna")) +
                     QStringLiteral("?"))) {
        return;
    }
    int written = 0;
    {
        TMyHourGlassSQL cursor;
        written = invMaaraRidadeleSoetus(dmInvAktData(), alus);
    }
    // Applying the same filter again lets the rows that now have a cost drop out, so what remains
    // still needs one.
    if (written > 0)
        naitaAinult(int(InvReaStaatus::Koik), true);
}

bool TfmInvAktMDITeine::KysiSailivusKoefitsiendid() {
    // The dialog is run through the window's services by the function passed in, so the
    // coefficient code need not know how this window shows modal dialogs.
    return kysiSailivusKoefitsiendid(dmInvAktData(), this,
                                     [this](QDialog& dialog) { return m_services.runModal(dialog); });
}

void TfmInvAktMDITeine::mnuMaaraRidadeleArvutatudSoetusClick() {
    MaaraRidadeleSoetus(InvSoetusAlus::Arvutatud);
}

void TfmInvAktMDITeine::mnuMaaraRidadeleViimaneOstuSoetusClick() {
    MaaraRidadeleSoetus(InvSoetusAlus::ViimaneOst);
}

void TfmInvAktMDITeine::mnuRidadeleViimaneSoetusSuhtSailivusKoefClick() {
    MaaraRidadeleSoetus(InvSoetusAlus::ViimaneOstKoef);
}

// --- stock acts ------------------------------------------------------------------------

void TfmInvAktMDITeine::MakeStockActs() {
    try {
        int peale = 0, maha = 0;
        {
            TMyHourGlassSQL cursor;
            // Comes before the edit is posted and the view changed, so an exception from the
            // period check leaves both alone and is shown by the handler at the end.
            dmInvAktData().KontrolliLaoPerioodi();
            PostRowEdit();
            SetShowMode(int(InvReaStaatus::KinnitatudAkteerimata));
            if (!kysi(_("Teeme kinnitatud ridade kohta laokanded?")))
                return;
            // Both pointers are dereferenced in the next call, so a missing one becomes an error
            // message through the catch below.
            if (!m_services.dokDescSets || !m_services.dmOtsija)
                throw EZQError(_("Firma laodokumentide tüübid ei ole avatud"));
            // Both ids start at 0, which afterwards means that no such document was made. On false
            // the method ends without refreshing the window.
            if (!dmInvAktData().TeeLaoAktid(*m_services.dokDescSets, *m_services.dmOtsija, peale, maha))
                return;
        }
        // The refresh comes before the question, so the window is up to date even if the user does
        // not want to see the documents.
        UpdateState();
        if (!kysi(_("Näitame koostatud laokandeid?")) || !m_services.host)
            return;
        // One document may serve both directions and is then opened once: ids 120 and 120 open one
        // window, 120 and 121 open two, 0 and 121 open only the second.
        if (peale != 0)
            m_services.host->OpenLDok(peale, 0);
        if (maha != 0 && maha != peale)
            m_services.host->OpenLDok(maha, 0);
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

void TfmInvAktMDITeine::ShowStockDocs() {
    // The fields below are read from the current row, so an empty list has to stop here.
    if (!hasRows() || !m_services.host)
        return;
    zq::db::QueryDataSet& rows = dmInvAktData().quInvRead();
    const int peale = rows.value(QStringLiteral("PEALEKANDMISE_DOK_ID")).toInt();
    const int maha = rows.value(QStringLiteral("MAHAKANDMISE_DOK_ID")).toInt();
    const int pealeRida = rows.value(QStringLiteral("PEALEKANDMISE_REA_ID")).toInt();
    const int mahaRida = rows.value(QStringLiteral("MAHAKANDMISE_REA_ID")).toInt();
    // Each document opens at the line linked to this row. If both ids are equal, it opens once, at
    // the line of the first link.
    if (peale > 0)
        m_services.host->OpenLDok(peale, pealeRida);
    if (maha > 0 && maha != peale)
        m_services.host->OpenLDok(maha, mahaRida);
}

void TfmInvAktMDITeine::btKustutaLaoDokClick() {
    try {
        dmInvAktData().KontrolliLaoPerioodi();
        if (!hasRows())
            return;
        zq::db::QueryDataSet& rows = dmInvAktData().quInvRead();
        int peale = rows.value(QStringLiteral("PEALEKANDMISE_DOK_ID")).toInt();
        int maha = rows.value(QStringLiteral("MAHAKANDMISE_DOK_ID")).toInt();
        int pealeNr = rows.value(QStringLiteral("PEALEKANDMISE_DOK_NR")).toInt();
        int mahaNr = rows.value(QStringLiteral("MAHAKANDMISE_DOK_NR")).toInt();
        if (peale <= 0 && maha <= 0)
            return;
        // A row may link to just one of the documents, yet they are deleted as a pair, so the
        // module is asked for the act's documents before the question names them.
        if (peale <= 0 || maha <= 0) {
            TMyHourGlassSQL cursor;
            dmInvAktData().LeiaAktiDokumendid(peale, pealeNr, maha, mahaNr);
        }
        QString text = _("Kustutame inventuuri laodokumendi(d) nr ");
        if (peale > 0)
            text += QString::number(pealeNr);
        // Sameness is judged by id and not by number. Two documents numbered 12 and 13 read "12 ja
        // 13"; a single document used for both is named once.
        if (peale > 0 && maha > 0 && maha != peale)
            text += _(" ja ");
        if (maha > 0 && maha != peale)
            text += QString::number(mahaNr);
        if (!getUserDialogs().askOkCancel(text + QStringLiteral("?"), windowTitle(), DialogAnswer::Cancel))
            return;
        if (!m_services.dokDescSets || !m_services.dmOtsija)
            throw EZQError(_("Firma laodokumentide tüübid ei ole avatud"));
        if (dmInvAktData().KustutaLaoAktid(*m_services.dokDescSets, *m_services.dmOtsija, peale, maha) > 0) {
            // The rows' links are read again.
            rows.close();
            rows.open();
        }
        UpdateState();
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

// --- finishing, reopening, cancelling ---------------------------------------------------

void TfmInvAktMDITeine::btAktValmisClick() {
    PostRowEdit();
    TdmInvAktData& akt = dmInvAktData();
    QString hoiatused;
    bool filterSet = false;
    // Unfinished rows do not forbid finishing. Each finding adds its own line to one warning, and
    // the user decides once.
    if (akt.OnAkteerimataKinnitatudRidu()) {
        naitaAinult(int(InvReaStaatus::KinnitatudAkteerimata));
        filterSet = true;
        hoiatused += _("\r\n* Osad kinnitatud read on akteerimata!");
    }
    if (akt.OnKinnitamataLoetudRidu()) {
        hoiatused += _("\r\n* Osad loetud read on kinnitamata!");
        // The first finding keeps the view. If both apply, the warning lists both while the list
        // shows the confirmed rows still without stock documents.
        if (!filterSet)
            naitaAinult(int(InvReaStaatus::Kinnitamata));
    }
    const bool yes =
        hoiatused.isEmpty()
            ? getUserDialogs().askYesNo(_("Märgime inventuuri lõpetatuks?"), windowTitle())
            : askWarning(_("HOIATUS:") + hoiatused + _("\r\n\r\nKas ikka soovite inventuuri lõpetada?"),
                         windowTitle(), DialogAnswer::No);
    // The act is marked finished only after Yes, and the window is refreshed only if the module
    // reports success.
    if (yes && akt.MargiValmis())
        UpdateState();
}

void TfmInvAktMDITeine::mnuAktKinnitatusMahaClick() {
    try {
        // The module decides whether the act may be reopened: false leaves the window as it is,
        // and an exception is shown to the user.
        if (dmInvAktData().AktUuestiMuutmisele())
            UpdateState();
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

bool TfmInvAktMDITeine::CancelAct(bool ask) {
    TMyHourGlassSQL cursor;
    TdmInvAktData& akt = dmInvAktData();
    // Rows with stock documents block cancelling whatever ask says; ask only decides whether the
    // user is shown the rows and told why.
    if (akt.OnAkteeritudRidu()) {
        if (ask) {
            naitaAinult(int(InvReaStaatus::Akteeritud));
            getUserDialogs().Warning(_("Osad read on juba akteeritud, ei saa tühistada!"), windowTitle());
        }
        return false;
    }
    // Without ask, confirmed or counted rows are no obstacle. This method only answers whether
    // cancelling may go ahead.
    if (!ask)
        return true;
    const bool kinnitatud = akt.OnAkteerimataKinnitatudRidu();
    if (!kinnitatud && !akt.OnKinnitamataLoetudRidu())
        return true;
    // Confirmed rows take precedence over merely counted ones, both in the view and in the wording
    // of the question.
    naitaAinult(int(kinnitatud ? InvReaStaatus::KinnitatudAkteerimata : InvReaStaatus::Kinnitamata));
    return getUserDialogs().askYesNo(_("Osad read on juba ") + (kinnitatud ? _("kinnitatud") : _("loetud")) +
                                         _("! Kas ikka soovite inventuuri tühistada?"),
                                     windowTitle(), DialogAnswer::No);
}

bool TfmInvAktMDITeine::CanDeleteRow(bool ask) {
    if (!hasRows())
        return true;
    const InvReaOlek o = invReaOlek(dmInvAktData().quInvRead());
    // Both flags must hold for a refusal; an empty list was already answered with true above.
    if (o.elav && o.kinnitatud) {
        if (ask)
            getUserDialogs().Warning(_("Kinntatud ridu ei saa kustutada!"), windowTitle());
        return false;
    }
    return true;
}

// --- counting rounds and scanners ---------------------------------------------------------

void TfmInvAktMDITeine::mnuApiAlustaLugemistClick() {
    PostRowEdit();
    // The flag tells the first count (false) from a recount (true); the refresh then fits the
    // window to the new round.
    dmInvAktData().AlustaLugemist(false);
    UpdateState();
}

void TfmInvAktMDITeine::mnuApiAlustakorduslugemistClick() {
    PostRowEdit();
    dmInvAktData().AlustaLugemist(true);
    UpdateState();
}

void TfmInvAktMDITeine::mnuKordusesseKikkoguseerinevusegaread1Click() {
    PostRowEdit();
    if (!kysi(_("Saadame kõik koguse erinevusega kinnitamata read korduslugemisse?")))
        return;
    TMyHourGlassSQL cursor;
    // True marks all unconfirmed rows with a quantity difference, hence the question first; the
    // single-row handler passes false and asks nothing.
    dmInvAktData().MaaraKorduslugemine(true);
}

void TfmInvAktMDITeine::mnuKordusesseAktiivneridaClick() {
    PostRowEdit();
    TMyHourGlassSQL cursor;
    dmInvAktData().MaaraKorduslugemine(false);
}

void TfmInvAktMDITeine::mnuKordusMahaKikreadClick() {
    PostRowEdit();
    if (!kysi(_("Võtame kõigilt ridadelt korduslugemise nõude maha?")))
        return;
    TMyHourGlassSQL cursor;
    dmInvAktData().EemaldaKorduslugemine(true);
}

void TfmInvAktMDITeine::mnuKordusMahaAktiivneridaClick() {
    PostRowEdit();
    TMyHourGlassSQL cursor;
    dmInvAktData().EemaldaKorduslugemine(false);
}

void TfmInvAktMDITeine::mnuApiLoetlevahetabeliskanneridClick() {
    dmInvAktData().LoetleSkannerid(true);
}

void TfmInvAktMDITeine::mnuApiKannakogusedvahetabelistinvridadeleClick() {
    PostRowEdit();
    TMyHourGlassSQL cursor;
    const int n = dmInvAktData().MitmeSkanneriArtiklid();
    // No article was counted by several scanners, so there is nothing to add up and the counts are
    // moved without a question.
    if (n < 1) {
        dmInvAktData().KannaSkanneriKogused(false);
        return;
    }
    DialogQuestion q;
    q.buttons = DialogButtons::YesNoCancel;
    q.icon = MessageKind::Warning;
    q.defaultAnswer = DialogAnswer::Cancel;
    q.caption = windowTitle();
    q.text =
        _("Sama artiklit on loetud mitme skänneriga (kokku ") + QString::number(n) +
        _(" sellist artiklit)!\r\nKas liidame skännerite tulemused kokku ?\r\n\r\nKokkuliitmise valimisel "
          "pead olema veendunud, et samu asju ei ole skaneeritud topelt eri skänneritega.");
    const DialogAnswer a = getUserDialogs().Ask(q);
    // Yes adds the scanners' counts together: 5 and 5 of one article give 10, which is wrong if
    // both scanned the same 5 pieces. No moves the counts without adding, and Cancel, the default,
    // moves nothing.
    if (a == DialogAnswer::Yes)
        dmInvAktData().KannaSkanneriKogused(true);
    else if (a == DialogAnswer::No)
        dmInvAktData().KannaSkanneriKogused(false);
}

void TfmInvAktMDITeine::mnuApiLopetaLugemineClick() {
    PostRowEdit();
    dmInvAktData().LopetaLugemine(true);
    UpdateState();
}

} // namespace zq::stocktaking
