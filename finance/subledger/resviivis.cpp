// Problem debts and late interest of the open-item ledgers: both are
// ordinary two-row journal entries posted through the journal engine. An
// entry the engine refuses is a failure: it is cancelled, so no half entry
// stays, the failure is remembered in Vead() and the pass asks whether to go
// on with the next row.
#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/module_id.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "finance/subledger/omresbaas.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata.h"

#include <QLocale>

namespace zq::subledger {

namespace {

// The REA_TYYP that the passes act on; they skip rows of any other type.
constexpr int kArveRida = 23;
// These two go into the new head's PARITOLU, which tells a problem transfer (4) from a
// late-interest entry (5).
constexpr int kParitoluProbleem = 4;
constexpr int kParitoluViivis = 5;

QString shortDate(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// EZQError carries its text as a QString; for other exceptions what() is read as UTF-8.
QString errorText(const std::exception& e) {
    if (const auto* z = dynamic_cast<const zq::util::EZQError*>(&e))
        return z->message();
    return QString::fromUtf8(e.what());
}

// The transfer has failed already when its entry is undone: an undoing that
// fails as well goes to the log, beside that failure and not in its place.
void logNotUndone(zq::journal::TdmKanne& kanne, int answer) {
    qWarning("The transfer entry that failed was not undone (%d): %s", answer,
             qUtf8Printable(kanne.FailureText(answer)));
}

} // namespace

// --- problem accounts ------------------------------------------------------------

bool TdmOMResBaas::LeiaProbleemiKonto(const QString& konto) {
    // Fills ProbleemiKonto and ProbleemiLisastr for the account, from the cache when it has been
    // found before. Only found definitions are cached, so an account without one is looked up
    // again on each call.
    if (TProbKontoInfo* hit = m_probKontoCache.FindData(konto)) {
        ProbleemiKonto = hit->ProbleemiKonto;
        ProbleemiLisastr = hit->Lisastr;
        return true;
    }
    zq::db::TransactionScope scope(*m_trBaasAndmed);
    zq::db::Query q(
        *m_trBaasAndmed,
        QStringLiteral("SELECT LISASTR, PROBLEEMI_KONTO FROM PROBLEEMI_KONTOD WHERE ALGNE_KONTO = "
                       ":ALGNE_KONTO AND SUUND = :SUUND AND KPLAAN_ID = :KPLAAN_ID"));
    q.setParam(QStringLiteral("ALGNE_KONTO"), konto);
    q.setParam(QStringLiteral("SUUND"), GetSuund());
    q.setParam(QStringLiteral("KPLAAN_ID"), m_dm.KPLAAN_ID());
    q.open();
    const bool found = q.next();
    if (!found) {
        // Both fields are emptied, so the values of the account looked up before do not pass for
        // this one's.
        ProbleemiKonto.clear();
        ProbleemiLisastr.clear();
    } else {
        ProbleemiKonto = q.value(1).toString().trimmed();
        ProbleemiLisastr = q.value(0).toString().trimmed();
        m_probKontoCache.Add(new TProbKontoInfo{konto, ProbleemiKonto, ProbleemiLisastr});
    }
    q.close();
    // The scope rolls back the read it started.
    return found;
}

// Moves the current row's balance from the partner's account to its problem account. An account
// without a problem account throws, which the mass pass turns into a question; without a current
// row nothing happens.
void TdmOMResBaas::KannaReaProbleemseks(bool ava) {
    const QString konto = GetPaisKonto();
    if (!LeiaProbleemiKonto(konto))
        throw zq::util::EZQError(QStringLiteral("Kontole: ") + konto +
                                 QStringLiteral(" ei ole määratud probleemi kontot"));
    QDate kuup;
    // The entry is dated at the end of the ledger's period, but not later than today: with today
    // 15.06, an end of 31.05 gives 31.05 and an end of 30.06 gives 15.06. An end date that cannot
    // be read counts as today.
    try {
        kuup = kuupLoppDate();
    } catch (const zq::util::EZQError&) {
        kuup = QDate();
    }
    if (!kuup.isValid() || kuup > QDate::currentDate())
        kuup = QDate::currentDate();
    // The period is checked for the final date and before any entry is begun, so there is nothing
    // to undo here.
    m_dm.periodLocks().CheckPeriodOpen(zq::maindata::ModuleId::Finance, kuup);
    const OMResReaRida* r = CurrentRead();
    if (!r)
        return;
    const zq::Decimal summa = RoundBankCents(GetReaSaldo());
    TeeUlekandeKanne(ProbleemiKonto, konto, kParitoluProbleem, summa, ProbleemiLisastr, r->REA_ID, r->HEAD_ID,
                     GetPaisValuuta(), ava, kuup, GetSuund(), GetArveId());
}

// --- the transfer entry ------------------------------------------------------------

bool TdmOMResBaas::TeeUlekandeKanne(const QString& teineKonto, const QString& esimeneKonto, int paritolu,
                                    const zq::Decimal& summa, const QString& tekst, int aluseReaId,
                                    int aluseHeadId, const QString& valuuta, bool ava, const QDate& kuup,
                                    int suund, int grupiViide) {
    // The transfer entries are posted by the plain engine.
    auto make = [this]() { return std::make_unique<zq::journal::TdmKanne>(m_dm); };
    // The transfer has three outcomes: true when the entry is posted, false when no new entry came
    // about or its head or rows were not filled, and an exception for the other failures. In each
    // of them finishTransfer runs before the method is left. Both flags stand outside the try
    // block because the code after it needs them.
    bool success = false;
    int newId = 0;
    try {
        // Both engines are members made on first use, so a pass over many rows reuses them; one
        // dropped after a failure is made anew by the next transfer.
        if (!m_alusKanne)
            m_alusKanne = make();
        const int rc = m_alusKanne->OpenKanne(aluseHeadId);
        if (rc != 0)
            throw zq::util::EZQError(QStringLiteral("Aluseks oleva kande avamine ebaõnnestus (id=") +
                                     QString::number(aluseHeadId) + QStringLiteral(" tulemus=") +
                                     QString::number(rc) + QStringLiteral(" Viga: ") +
                                     m_alusKanne->LastErrorText() + QLatin1Char(')'));
        // This also positions the source rows: AddUlekandeRead copies from whichever row is
        // current, so it has to come before the fill.
        if (!m_alusKanne->quKandeRead().locate(QStringLiteral("REA_ID"), aluseReaId))
            throw zq::util::EZQError(QStringLiteral("Aluseks olevas kandes sobiva rea leidmine ebaõnnestus"));
        if (!m_uusKanne)
            m_uusKanne = make();
        // Only an id above 0 counts as a new entry; otherwise the fill is skipped and there is
        // nothing to cancel.
        newId = m_uusKanne->NewKanne(0);
        if (newId > 0 && FillUlekandeHead(*m_uusKanne, teineKonto, esimeneKonto, grupiViide, suund, kuup, ava,
                                          valuuta, *m_alusKanne, aluseReaId, tekst, summa, paritolu)) {
            if (AddUlekandeRead(*m_uusKanne, teineKonto, esimeneKonto, grupiViide, suund, kuup, ava, valuuta,
                                *m_alusKanne, aluseReaId, tekst, summa)) {
                // The sums are calculated once both rows are in and before posting, so that they
                // cover the finished entry.
                m_uusKanne->Sums().CalcSums();
                const int post = m_uusKanne->PostKanne(true);
                if (post != 0) {
                    // Written is not booked: a refusal is reported as a failure.
                    const QString why = m_uusKanne->GetCheckErrorText(post);
                    // The reason was fetched before this cancel, while the refused entry was still
                    // there to explain.
                    if (const int r = m_uusKanne->CancelKanne(true); !zq::journal::cancelDone(r))
                        logNotUndone(*m_uusKanne, r);
                    // With the engine gone, the catch block below finds nothing to undo and does
                    // not cancel the same entry twice.
                    m_uusKanne.reset();
                    throw zq::util::EZQError(QStringLiteral("Kannet ei kinnitatud (kood ") +
                                             QString::number(post) + QStringLiteral("): ") + why);
                }
                success = true;
                m_tehtudKanded.push_back(newId);
            }
        }
        // Reached without an exception when the id, the head or the rows failed; the started entry
        // is cancelled and its engine dropped.
        if (!success) {
            // The answer false is the report of the transfer that was not made.
            if (newId > 0 && m_uusKanne)
                if (const int r = m_uusKanne->CancelKanne(true); !zq::journal::cancelDone(r))
                    logNotUndone(*m_uusKanne, r);
            m_uusKanne.reset();
        }
    } catch (...) {
        if (m_uusKanne) {
            try {
                // How an entry is undone depends on how far it got: one still new is cancelled,
                // one in any other state from 0 up is deleted, and a negative state leaves nothing
                // to undo. The inner try keeps a second error from replacing the one rethrown at
                // the end.
                const int state = m_uusKanne->GetState();
                if (state == int(zq::journal::KandeState::Uus)) {
                    if (const int r = m_uusKanne->CancelKanne(true); !zq::journal::cancelDone(r))
                        logNotUndone(*m_uusKanne, r);
                } else if (state >= 0) {
                    if (const int r = m_uusKanne->DeleteKanne(); r != 0)
                        logNotUndone(*m_uusKanne, r);
                }
            } catch (const std::exception& e) {
                // The first error is the one the caller needs to see; this
                // one only goes to the log.
                qWarning("The transfer entry that failed was not undone: %s", qUtf8Printable(errorText(e)));
            } catch (...) {
                qWarning("The transfer entry that failed was not undone");
            }
            m_uusKanne.reset();
        }
        // The engines are closed before the rethrow, as the callers that catch the error go on to
        // the next row with the same members.
        finishTransfer(false);
        throw;
    }
    finishTransfer(success);
    // The entry is shown only after finishTransfer has closed it here, and only when the caller
    // asked for it and a viewer was given.
    if (success && ava && m_kandeNaitaja)
        m_kandeNaitaja->naitaKanne(newId);
    return success;
}

// Closes both entries after a transfer and ends what is still open in their transactions. Nothing
// is thrown from here: an engine that fails to close is dropped and made again on next use, so the
// transfer's own result or error reaches the caller.
void TdmOMResBaas::finishTransfer(bool success) {
    if (m_alusKanne) {
        try {
            m_alusKanne->CloseKanne(false);
            if (m_alusKanne->trKanne().isActive()) {
                // The source entry was only read, so it is rolled back in both cases. After a
                // success the transaction context is retained for the next row; after a failure it
                // is ended completely.
                if (success)
                    m_alusKanne->trKanne().rollbackRetaining();
                else
                    m_alusKanne->trKanne().rollback();
            }
        } catch (...) {
            m_alusKanne.reset();
        }
    }
    if (m_uusKanne) {
        try {
            m_uusKanne->CloseKanne(false);
            if (m_uusKanne->trKanne().isActive())
                m_uusKanne->trKanne().rollbackRetaining();
        } catch (...) {
            m_uusKanne.reset();
        }
    }
}

// Builds the new head from the source entry's head, the transfer date, the currency and the text.
// The unnamed parameters play no part here. An answer of false makes TeeUlekandeKanne cancel the
// entry.
bool TdmOMResBaas::FillUlekandeHead(zq::journal::TdmKanne& uus, const QString&, const QString&, int, int,
                                    const QDate& kuup, bool, const QString& valuuta,
                                    zq::journal::TdmKanne& alus, int, const QString& tekst,
                                    const zq::Decimal&, int paritolu) {
    zq::db::QueryDataSet& head = uus.quKandeHead();
    const zq::db::QueryDataSet& src = alus.quKandeHead();
    if (!head.isEditing())
        head.edit();
    // A value below 1 leaves the field as the new entry came with it.
    if (paritolu >= 1)
        head.setValue(QStringLiteral("PARITOLU"), paritolu);
    head.setValue(QStringLiteral("KANDE_KUUP"), kuup);
    // The document date is the source entry's posting date, so the new entry still shows when the
    // debt was booked, while KANDE_KUUP holds the transfer date.
    head.setValue(QStringLiteral("DOK_KUUP"), src.value(QStringLiteral("KANDE_KUUP")));
    const QVariant makse = src.value(QStringLiteral("MAKSE_KUUP"));
    if (!makse.isNull())
        head.setValue(QStringLiteral("MAKSE_KUUP"), makse);
    // The source text stays in front: "Arve 15" with the text "Viivis" becomes "Arve 15 >>>
    // Viivis".
    uus.SetFieldText(head.fieldByName(QStringLiteral("KANDE_SELGITUS")),
                     src.value(QStringLiteral("KANDE_SELGITUS")).toString().trimmed() +
                         QStringLiteral(" >>> ") + tekst);
    head.setValue(QStringLiteral("PROJEKT_ID"), src.value(QStringLiteral("PROJEKT_ID")));
    uus.SetFieldText(head.fieldByName(QStringLiteral("DOK_TYYP")), QStringLiteral("MEM"));
    uus.SetFieldText(head.fieldByName(QStringLiteral("TEH_LIIK")), QString());
    uus.SetFieldText(head.fieldByName(QStringLiteral("VAL_KOOD")), valuuta);
    uus.SetFieldText(head.fieldByName(QStringLiteral("PART_NIMI")),
                     src.value(QStringLiteral("PART_NIMI")).toString().trimmed());
    head.post();
    // A head still in edit mode after post() was not accepted; the edit is dropped before the
    // failure is reported.
    if (head.isEditing()) {
        head.cancel();
        return false;
    }
    return true;
}

// Adds two rows of the same amount on opposite sides, so the entry balances. Their other fields
// are copied from the row of the source entry that TeeUlekandeKanne has located.
bool TdmOMResBaas::AddUlekandeRead(zq::journal::TdmKanne& uus, const QString& teineKonto,
                                   const QString& esimeneKonto, int, int suund, const QDate&, bool,
                                   const QString&, zq::journal::TdmKanne& alus, int, const QString&,
                                   const zq::Decimal& summa) {
    static const char* const kCopied[] = {
        "ALLKONTO_NR", "RVK_ID",   "LEPING_ID",     "PROJEKT_ID", "VAL_KOOD",        "ARVE_ID",    "KM_KOOD",
        "RIIGI_KOOD",  "PVK_KOOD", "OMAKAPIT_KOOD", "OBJKL_KOOD", "TEGEVUSALA_KOOD", "EMTAK_KOOD", "MM_KOOD"};
    static const char* const kRiik[] = {"R_TEH_PART_KOOD", "R_TEGEVUSALA_KOOD", "R_ALLIKAS_KOOD",
                                        "R_RAHAVOO_KOOD"};
    const zq::db::QueryDataSet& src = alus.quKandeRead();
    zq::db::QueryDataSet& rows = uus.quKandeRead();
    auto text = [&src](const char* f) { return src.value(QLatin1String(f)).toString().trimmed(); };
    // Row 1 takes the amount off the first account, row 2 puts it on the
    // second: credit then debit for sales, debit then credit for purchases.
    for (int i = 0; i < 2; ++i) {
        // For SUUND 1 and an amount of 100, the first account gets 100 in credit and the second
        // 100 in debit. For another direction the comparison turns round and the sides swap.
        const bool kreedit = (suund == 1) == (i == 0);
        // The partner's sub-account goes only onto an account that keeps
        // sub-accounts; an income account without a group takes none.
        const QString konto = i == 0 ? esimeneKonto : teineKonto;
        const bool withAllkonto = uus.GetKontoAKGId(konto) > 0;
        const QString allkonto = text("ALLKONTO_NR");
        if (withAllkonto && !allkonto.isEmpty()) {
            // A problem account may not know the partner yet: it gets the
            // sub-account under its name on the debt account, in the entry's
            // transaction, so a failed entry takes it back too.
            const QString nimi = m_dm.GetAllkontoNimi(text("KONTO_NR"), allkonto.toInt(), uus.trKanne());
            // The sub-account is seen to before the row is appended, so the number the row then
            // carries already belongs to the account.
            m_dm.KontrolliSalvestaAllkonto(konto, allkonto.toInt(), nimi, uus.trKanne());
        }
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), uus.HeadId());
        uus.SetFieldText(rows.fieldByName(QStringLiteral("REA_SELGITUS")), text("REA_SELGITUS"));
        uus.SetFieldText(rows.fieldByName(QStringLiteral("KONTO_NR")), konto);
        for (const char* f : kCopied) {
            // The number is left out on an account without a sub-account group, even though the
            // source row has one.
            if (QLatin1String(f) == QLatin1String("ALLKONTO_NR") && !withAllkonto)
                continue;
            if (QLatin1String(f) == QLatin1String("ARVE_ID"))
                uus.SetRowFieldText(QStringLiteral("ARVE_ID"), text(f));
            else
                uus.SetFieldText(rows.fieldByName(QLatin1String(f)), text(f));
        }
        // These four fields are copied only when the main data module has RiigiRmtp on.
        if (m_dm.RiigiRmtp())
            for (const char* f : kRiik)
                uus.SetFieldText(rows.fieldByName(QLatin1String(f)), text(f));
        const QString side = kreedit ? QStringLiteral("K_SUM_VAL") : QStringLiteral("D_SUM_VAL");
        const QString other = kreedit ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL");
        // The opposite side is set to null, not 0, so each row has an amount on one side only.
        rows.setValue(other, QVariant());
        rows.setValue(side, summa.toVariant());
        rows.post();
    }
    return true;
}

// --- problem passes --------------------------------------------------------------------

void TdmOMResBaas::KannaPartnerProbleemseks() {
    // Walks the groups of the current partner and transfers each invoice row in them. FirstGroup
    // and NextGroup bring the rows into m_read, so its size is taken afresh for every group.
    for (bool group = FirstGroup(); group; group = NextGroup()) {
        for (int i = 0; i < int(m_read.size()); ++i) {
            if (m_read[size_t(i)].REA_TYYP != kArveRida)
                continue;
            // The row must be made current first, because KannaReaProbleemseks takes no argument
            // and works on CurrentRead().
            m_readIndex = i;
            try {
                KannaReaProbleemseks(false);
            } catch (const std::exception& e) {
                if (!askContinue(errorText(e)))
                    break;
            }
        }
    }
}

void TdmOMResBaas::KannaKoikProbleemseks(const ProgressLabel& label) {
    for (int i = 0; i < int(m_pais.size()); ++i) {
        // Making the partner current comes before the posting, which walks the groups of that
        // partner.
        SetPaisIndex(i);
        if (label)
            label(m_pais[size_t(i)].ALLKONTO_NIMI.trimmed());
        KannaPartnerProbleemseks();
    }
}

// Runs the problem transfer for every defined account of this direction, one account at a time:
// close the ledger, set the account, rebuild the statement, open it and post all partners.
void TdmOMResBaas::ProbleemseksKandmine(const ProgressLabel& kontoLabel, const ProgressLabel& partnerLabel,
                                        const QString& allkonto, const QDate& kuup) {
    setProblemPassFilter(zq::util::DateToSqlText(kuup), allkonto);
    // The dates passed are the ones setProblemPassFilter has just put into the two fields, so the
    // order of these calls matters.
    SetReadKuupParams(KuupAlg, KuupLopp);

    struct Definition {
        QString algne, probleemi, lisastr;
    };
    // The definitions are read into a list and the query closed before the first posting, so no
    // cursor stays open across the entries.
    std::vector<Definition> defs;
    {
        zq::db::TransactionScope scope(*m_trBaasAndmed);
        zq::db::Query q(
            *m_trBaasAndmed,
            QStringLiteral("SELECT ALGNE_KONTO, LISASTR, PROBLEEMI_KONTO, VIIVISE_TULUKONTO, "
                           "VIIVISE_NOUDEKONTO, VIIVISE_TASAKAALUKONTO, SISSENOUDEKULU_TULUKONTO, "
                           "SISSENOUDEKULU_NOUDEKONTO, SISSENOUDEKULU_TASAKAALUKONTO, VIIVISE_TK_SELGITUS, "
                           "SISSENOUDEKULU_TK_SELGITUS, VIIVISE_TKK_SELGITUS, SISSENOUDEKULU_TKK_SELGITUS "
                           "FROM PROBLEEMI_KONTOD WHERE SUUND = :SUUND AND KPLAAN_ID = :KPLAAN_ID"));
        q.setParam(QStringLiteral("SUUND"), GetSuund());
        q.setParam(QStringLiteral("KPLAAN_ID"), m_dm.KPLAAN_ID());
        q.open();
        // The indexes follow the SELECT, where LISASTR (1) comes before PROBLEEMI_KONTO (2), while
        // Definition takes them the other way round.
        while (q.next())
            defs.push_back({q.value(0).toString().trimmed(), q.value(2).toString().trimmed(),
                            q.value(1).toString().trimmed()});
        q.close();
    }
    for (const Definition& d : defs) {
        if (partnerLabel)
            partnerLabel(QStringLiteral("Värskendan..."));
        CloseData();
        KontoAlg = d.algne;
        // Without a target, or with the account itself as target, there is nothing to move.
        if (d.probleemi.isEmpty() || d.probleemi == KontoAlg)
            continue;
        if (kontoLabel)
            kontoLabel(KontoAlg + QStringLiteral(" >> ") + d.probleemi + QStringLiteral(" - ") + d.lisastr);
        // KontoAlg has to be set before the statement is rebuilt for this account.
        BuildSql();
        if (OpenData(false))
            KannaKoikProbleemseks(partnerLabel);
    }
}

// --- late interest ---------------------------------------------------------------------

bool TdmOMResBaas::ValmistaViivis(bool force) {
    // Reads the interest settings and asks for the date to charge up to. The mass methods and
    // TeeViivisKanne all call this, and the ViivisValmis flag makes the user answer only once;
    // force asks again.
    if (ViivisValmis && !force)
        return true;
    // Cleared first, so a wrong setting or a cancelled dialog leaves the calculation not ready.
    ViivisValmis = false;
    // The faults of all settings are gathered, so the user sees them in one message.
    QString vead;
    auto line = [&vead](const QString& name, const QString& ending) {
        vead += QStringLiteral("\r\n* Parameeter '") + name + ending;
    };
    double maar = 0;
    if (!m_dm.settings().GetSetupParamNum(QStringLiteral("VIIVISE_MAAR"), maar, 0))
        line(QStringLiteral("VIIVISE_MAAR"), QStringLiteral("' määramata"));
    else if (maar <= 0)
        line(QStringLiteral("VIIVISE_MAAR"), QStringLiteral("' ei saa olla negatiivne ega null"));
    ViivisMaar = maar;
    int ylet = 0;
    if (!m_dm.settings().GetSetupParamInt(QStringLiteral("VIIVIS_ALATES_YLET_PAEVI"), ylet, 0))
        line(QStringLiteral("VIIVIS_ALATES_YLET_PAEVI"), QStringLiteral("' määramata"));
    else if (ylet < 0)
        line(QStringLiteral("VIIVIS_ALATES_YLET_PAEVI"), QStringLiteral("' ei saa olla negatiivne"));
    ViivisAlatesYletPaevi = ylet;
    int armu = 0;
    // The grace period is optional: when it is not set, 0 is used and no error is noted.
    m_dm.settings().GetSetupParamInt(QStringLiteral("VIIVIS_ARMUAEG_PAEVI"), armu, 0);
    ViivisArmuaegPaevi = armu;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    if (!vead.isEmpty()) {
        dialogs.Error(QStringLiteral("Tekkisid vead:") + vead);
        return false;
    }
    const QDate today = QDate::currentDate();
    QDate lopp;
    try {
        lopp = kuupLoppDate();
    } catch (const zq::util::EZQError&) {
        lopp = QDate();
    }
    // The last day allowed is the earlier of the period's end and yesterday. With today 10.03, an
    // end of 28.02 gives 28.02, while an end of 10.03 or 31.03 gives 09.03.
    const QDate latest = lopp.isValid() && lopp < today ? lopp : today.addDays(-1);
    // Asks until a date passes every check or the user cancels. Text that is no date brings the
    // question back without a message.
    for (;;) {
        QString answer = shortDate(ViivisKuup.isValid() ? ViivisKuup : latest);
        if (!dialogs.inputQuery({QStringLiteral("Viivisearvutus"),
                                 QStringLiteral("Sisestage kuupäev milleni viivised arvutada")},
                                answer))
            return false;
        const QString cleaned = m_dm.NormalizeDateText(answer.trimmed());
        const QDate d = cleaned.isEmpty() ? QDate() : zq::util::ParseDateWithMonthNames(cleaned);
        if (!d.isValid())
            continue;
        if (d > latest) {
            dialogs.Warning(QStringLiteral("Viiviseid ei saa tulevikku arvutada!"));
            // The limit becomes the suggested answer of the next round.
            ViivisKuup = latest;
            continue;
        }
        // A date in a closed period is not taken, since the interest entries are dated with
        // ViivisKuup.
        if (m_dm.periodLocks().IsPeriodOpen(zq::maindata::ModuleId::Finance, true, d)) {
            ViivisKuup = d;
            ViivisValmis = true;
            return true;
        }
    }
}

// Finds out how far interest has been charged for the current account, sub-account and invoice,
// and sets ViivisAlates from it. True means there are days left to charge. ViivisNoudeKonto must
// be set before the call, as ArvutaViivisedGrupile does.
bool TdmOMResBaas::LaeViivisKuni(bool naitaTeateid) {
    const int g = GetArveId();
    const OMResPaisRida* p = CurrentPais();
    // Emptied before the first return, so SalvestaViivisKuni cannot write with the key of an
    // earlier group.
    m_viivisKuni = {};
    if (ViivisNoudeKonto.trimmed().isEmpty() || !p) {
        if (naitaTeateid)
            zq::util::getUserDialogs().Warning(QStringLiteral("Kontole '") + GetPaisKonto() +
                                               QStringLiteral("' ei ole viivisearvutust kirjeldatud!"));
        return false;
    }
    m_viivisKuni.konto = ViivisNoudeKonto.trimmed();
    m_viivisKuni.allkonto = p->P_ALLKONTO_NR.value_or(0);
    m_viivisKuni.arveId = g;
    m_trAruTrans->ensureStarted();
    // Without an invoice the record has a null ARVE_ID, and in SQL "= NULL" matches no row, hence
    // the second statement. It has no :G, so that parameter is set only for the first.
    zq::db::Query q(
        *m_trAruTrans,
        g >= 1 ? QStringLiteral("SELECT VIIVIS_ARVUTATUD_ID, VIIVIS_ARVUTATUD_KUNI FROM VIIVIS_ARVUTATUD "
                                "WHERE KONTO_NR = :K AND ALLKONTO_NR = :A AND ARVE_ID = :G")
               : QStringLiteral("SELECT VIIVIS_ARVUTATUD_ID, VIIVIS_ARVUTATUD_KUNI FROM VIIVIS_ARVUTATUD "
                                "WHERE KONTO_NR = :K AND ALLKONTO_NR = :A AND ARVE_ID IS NULL"));
    q.setParam(QStringLiteral("K"), m_viivisKuni.konto);
    q.setParam(QStringLiteral("A"), m_viivisKuni.allkonto);
    if (g >= 1)
        q.setParam(QStringLiteral("G"), g);
    q.open();
    QDate k;
    if (q.next()) {
        m_viivisKuni.id = q.value(0).toInt();
        k = q.value(1).toDate();
    }
    q.close();
    // Set even when no record was found: the key is complete then, and the empty id makes the save
    // an insert.
    m_viivisKuni.loaded = true;
    // Charged until 31.01 with ViivisKuup 28.02, the next charge starts on 01.02; charged until
    // 28.02, nothing is left. Without a record ViivisAlates stays invalid and the due date alone
    // decides the start.
    if (!k.isValid() || k < ViivisKuup) {
        ViivisAlates = k.isValid() ? k.addDays(1) : QDate();
        return true;
    }
    if (naitaTeateid)
        zq::util::getUserDialogs().Warning(QStringLiteral("Viivis on juba arvutatud kuni '") + shortDate(k) +
                                           QLatin1Char('\''));
    return false;
}

// Stores ViivisKuup as the day charged up to, under the key LaeViivisKuni left behind: an update
// when it found a record, otherwise an insert.
void TdmOMResBaas::SalvestaViivisKuni() {
    if (!m_viivisKuni.loaded)
        return;
    m_trAruTrans->ensureStarted();
    if (m_viivisKuni.id) {
        zq::db::Query q(*m_trAruTrans,
                        QStringLiteral("UPDATE VIIVIS_ARVUTATUD SET VIIVIS_ARVUTATUD_KUNI = :KUNI "
                                       "WHERE VIIVIS_ARVUTATUD_ID = :ID"));
        q.setParam(QStringLiteral("KUNI"), ViivisKuup);
        q.setParam(QStringLiteral("ID"), *m_viivisKuni.id);
        q.execute();
    } else {
        zq::db::Query q(
            *m_trAruTrans,
            QStringLiteral("INSERT INTO VIIVIS_ARVUTATUD (VIIVIS_ARVUTATUD_ID, KONTO_NR, ALLKONTO_NR, "
                           "ARVE_ID, VIIVIS_ARVUTATUD_KUNI) VALUES (GEN_ID(GEN_VIIVIS_ARVUTATUD_ID, 1), "
                           ":K, :A, :G, :KUNI)"));
        q.setParam(QStringLiteral("K"), m_viivisKuni.konto);
        q.setParam(QStringLiteral("A"), m_viivisKuni.allkonto);
        // An id below 1 is stored as null, which is what the lookup without an invoice searches
        // for.
        q.setParam(QStringLiteral("G"),
                   m_viivisKuni.arveId >= 1 ? QVariant(m_viivisKuni.arveId) : QVariant());
        q.setParam(QStringLiteral("KUNI"), ViivisKuup);
        q.execute();
    }
    // The date is made permanent while the transaction context stays open for further reads.
    m_trAruTrans->commitRetaining();
    // The key is used up, so a second call does nothing instead of inserting the record again.
    m_viivisKuni = {};
}

// Whole days: the due date itself is never charged; the first charged day
// is the one after the due date plus grace, or after the last charged day,
// whichever is later. The threshold compares the days before grace.
zq::Decimal TdmOMResBaas::ArvutaViivis(int& paevi) {
    const zq::Decimal summa = GetReaSaldo();
    const OMResReaRida* r = CurrentRead();
    // A settled or credit balance bears no interest, and without a due date no days can be
    // counted. paevi is left untouched on these returns, so the caller sets it beforehand.
    if (!r || summa <= zq::Decimal() || !r->RES_KUUP.isValid())
        return zq::Decimal();
    const QDate due = r->RES_KUUP;
    qint64 overdue = due.daysTo(ViivisKuup);
    if (overdue < ViivisAlatesYletPaevi)
        return zq::Decimal();
    QDate start = due;
    if (ViivisArmuaegPaevi > 0) {
        // Due 01.03, charged up to 31.03 with 5 days of grace: 30 days overdue become 25, and
        // start moves to 06.03, which makes 07.03 the first charged day.
        overdue -= ViivisArmuaegPaevi;
        start = due.addDays(ViivisArmuaegPaevi);
    }
    qint64 days = 0;
    // ViivisAlates is itself a charged day, hence the + 1: from 16.03 to 31.03 is 15 days apart
    // but 16 days charged.
    if (ViivisAlates.isValid() && ViivisAlates > start)
        days = ViivisAlates.daysTo(ViivisKuup) + 1;
    else
        days = overdue > 0 ? overdue : 0;
    // The rate is multiplied in as a fraction per day, not as a percentage: 1000.00 at 0.0005 for
    // 25 days is 0.50 x 25 = 12.50.
    paevi = int(days);
    if (days <= 0)
        return zq::Decimal();
    // Amount times rate first: it stays exact at 14 places and cannot
    // overflow where amount times days times rate could.
    return (summa * zq::Decimal::fromDouble(ViivisMaar, 10)).rescaled(10) * zq::Decimal::fromInt(days);
}

// Posts the interest of the current row, with VIIVISE_TULUKONTO as the first account and
// VIIVISE_NOUDEKONTO as the second. A missing account throws; false means that no entry was made.
bool TdmOMResBaas::TeeViivisKanne(bool ava) {
    if (!ValmistaViivis(false))
        return false;
    const QString konto = GetPaisKonto();
    const zq::ledger::TProbleemiKontoInfo* info = m_dm.FindProbleemiKonto(konto, 0, GetSuund());
    if (!info || info->VIIVISE_NOUDEKONTO.isEmpty())
        throw zq::util::EZQError(QStringLiteral("Konto ") + konto +
                                 QStringLiteral(": Viivise nõudekonto määramata"));
    if (info->VIIVISE_TULUKONTO.isEmpty())
        throw zq::util::EZQError(QStringLiteral("Konto ") + konto +
                                 QStringLiteral(": Viivise tulukonto määramata"));
    // The texts are copied out of the main data record before the entry is made, so the posting
    // does not depend on that record staying in place.
    const QString noude = info->VIIVISE_NOUDEKONTO;
    const QString tulu = info->VIIVISE_TULUKONTO;
    const QString selgitus = info->VIIVISE_NK_SELGITUS;
    int paevi = 0;
    const zq::Decimal viivis = RoundBankCents(ArvutaViivis(paevi));
    // The test comes after rounding, so interest that rounds to 0.00 makes no entry.
    if (viivis.isZero())
        return false;
    // No null check is needed: ArvutaViivis gives 0 without a current row, and that case has
    // returned above.
    const OMResReaRida* r = CurrentRead();
    return TeeUlekandeKanne(
        noude, tulu, kParitoluViivis, viivis,
        selgitus + QStringLiteral(". ") + QString::number(paevi) + QStringLiteral(" päeva."), r->REA_ID,
        r->HEAD_ID, GetPaisValuuta(), ava, ViivisKuup, GetSuund(), GetArveId());
}

// Charges every invoice row of the current group and then stores the date. The steps depend on
// each other: the account is needed for the look-up, and the look-up gives both the start day and
// the key for the save.
void TdmOMResBaas::ArvutaViivisedGrupile(bool naitaTeateid, bool ava) {
    if (!ValmistaViivis(false))
        return;
    const zq::ledger::TProbleemiKontoInfo* info = m_dm.FindProbleemiKonto(GetPaisKonto(), 0, GetSuund());
    // Without a definition the account is empty, which LaeViivisKuni answers with false.
    ViivisNoudeKonto = info ? info->VIIVISE_NOUDEKONTO : QString();
    if (!LaeViivisKuni(naitaTeateid))
        return;
    bool tehtud = false;
    for (int i = 0; i < int(m_read.size()); ++i) {
        if (m_read[size_t(i)].REA_TYYP != kArveRida)
            continue;
        m_readIndex = i;
        try {
            if (TeeViivisKanne(ava))
                tehtud = true;
        } catch (const std::exception& e) {
            if (!askContinue(errorText(e)))
                break;
        }
    }
    // When no entry came about the date stays as it was, so a later run still covers these days.
    if (tehtud)
        SalvestaViivisKuni();
}

void TdmOMResBaas::ArvutaViivisedPartnerile() {
    // FirstGroup already stands on the first group, hence the loop that tests at its end. A
    // partner without groups is left at once.
    if (!ValmistaViivis(false) || !FirstGroup())
        return;
    do
        ArvutaViivisedGrupile(false, false);
    while (NextGroup());
}

void TdmOMResBaas::ArvutaViivisedKoigile(const ProgressLabel& label) {
    // Asked before the loop, so cancelling the date ends the whole pass and not just one partner.
    if (!ValmistaViivis(false))
        return;
    for (int i = 0; i < int(m_pais.size()); ++i) {
        SetPaisIndex(i);
        if (label)
            label(m_pais[size_t(i)].ALLKONTO_NIMI.trimmed());
        ArvutaViivisedPartnerile();
    }
}

// Charges interest for each account of this direction that has both interest accounts defined,
// reopening the ledger for each one.
void TdmOMResBaas::ArvutaViivisedProbleemikontodele(const ProgressLabel& kontoLabel,
                                                    const ProgressLabel& partnerLabel) {
    if (!ValmistaViivis(false))
        return;
    // ViivisKuup is final only after ValmistaViivis, so the filter cannot be set earlier.
    setProblemPassFilter(zq::util::DateToSqlText(ViivisKuup), QString());
    // The definitions are copied first: a pass may reload nothing, but the
    // main data module's records must not be held across the entries.
    struct Definition {
        QString algne, noude, selgitus;
    };
    std::vector<Definition> defs;
    m_dm.LoadProbleemiKontod();
    for (const zq::ledger::TProbleemiKontoInfo* p : m_dm.ProbleemiKontodList())
        if (p->SUUND == GetSuund() && !p->VIIVISE_NOUDEKONTO.isEmpty() && !p->VIIVISE_TULUKONTO.isEmpty())
            defs.push_back({p->ALGNE_KONTO, p->VIIVISE_NOUDEKONTO, p->VIIVISE_NK_SELGITUS});
    for (const Definition& d : defs) {
        if (partnerLabel)
            partnerLabel(QStringLiteral("Värskendan..."));
        // The ledger is closed before its account changes, then built and opened again; an account
        // whose data does not open is passed over.
        CloseData();
        KontoAlg = d.algne;
        if (kontoLabel)
            kontoLabel(d.algne + QStringLiteral(" >> ") + d.noude + QStringLiteral(" - ") + d.selgitus);
        BuildSql();
        if (OpenData(false))
            ArvutaViivisedKoigile(partnerLabel);
    }
}

// Overwrites the ledger's filter for a mass pass, with the same date as start and end. KontoAlg is
// not set here, since each pass fills it per definition, and the earlier filter is not put back.
void TdmOMResBaas::setProblemPassFilter(const QString& kuup, const QString& allkonto) {
    KuupAlg = kuup;
    KuupLopp = kuup;
    KontoLopp.clear();
    AkAlg = allkonto;
    AkLopp.clear();
    ValAlg.clear();
    ValLopp.clear();
    ArveAlg.clear();
    ArveLopp.clear();
    // This Valik, together with the separated references and currencies below, meets the condition
    // of CanArvutaViivised.
    Valik = 2;
    Sorteeri = 2;
    RefEraldi = true;
    ValEraldi = true;
    LepingEraldi = m_dm.HasLepingIse();
}

bool TdmOMResBaas::CanArvutaViivised() const {
    // Interest is recorded per invoice and posted in one currency, so both must be separated in
    // the ledger before it can be charged.
    return RefEraldi && ValEraldi && (Valik == 0 || Valik == 1 || Valik == 2 || Valik == 4);
}

} // namespace zq::subledger
