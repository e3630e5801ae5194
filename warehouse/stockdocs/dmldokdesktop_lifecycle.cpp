// The life cycle of a stock document: open, close, create, edit as a new
// version, confirm with its entry, cancel and delete, each state change
// through the company's procedures.

#include "warehouse/stockdocs/dmldokdesktop.h"

#include "core/db/conflict_retry.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne_reskanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/stockdocs/ldokvatlines.h"

using zq::db::Query;
using zq::util::_;
using zq::util::EZQError;

namespace zq::stockdocs {

namespace {

const QString kHeadId = QStringLiteral("L_DOK_HEAD_ID");
const char* const kFlagColumns[5] = {"MUUDAB_LADU", "MUUDAB_BRONNI", "TAHAB_LAEKUMIST", "TAHAB_TASUMIST",
                                     "YMARDA"};

void applyPendingOf(zq::db::DataSet& ds) {
    if (ds.isActive() && ds.isEditing())
        ds.post();
}

void dropPendingOf(zq::db::DataSet& ds) {
    if (ds.isActive() && ds.isEditing())
        ds.cancel();
}

} // namespace

int TdmLDokDesktop::runPostProc() {
    Query& query = *m_quPostLDok;
    query.close();
    query.setParam(QStringLiteral("HEAD_ID"), m_openId);
    query.open();
    if (!query.next()) {
        query.close();
        return -5;
    }
    const int result = query.value(QStringLiteral("RESULT")).toInt();
    if (result != 0) {
        m_lastPostError = GetResultText(result);
        const QString art = query.value(QStringLiteral("PUUDU_ART_ID")).toString().trimmed();
        if (!art.isEmpty()) {
            // A shortage names the item and the store, not the bare result code.
            m_lastPostError = QStringLiteral("Laos ei ole piisavalt kaupa");
            const auto quantity = [&query](const char* column) {
                return zq::db::plainNumberText(
                    zq::Decimal::fromVariant(query.value(QLatin1String(column))).value_or(zq::Decimal()));
            };
            m_lastPostError +=
                QStringLiteral(": artikli %1 \"%2\" laoseis laos \"%3\" on %4, dokument vajab %5")
                    .arg(art, query.value(QStringLiteral("PUUDU_ART_NIMI")).toString().trimmed(),
                         query.value(QStringLiteral("PUUDU_LADU_NIMI")).toString().trimmed(),
                         quantity("PUUDU_LAOSEIS"), quantity("PUUDU_KOGUS"));
        }
    }
    query.close();
    return result;
}

Query& TdmLDokDesktop::prepared(const QString& sql) {
    return preparedQuery(sql);
}

QVariant TdmLDokDesktop::preparedValue(const QString& sql, const QVariantMap& params) {
    Query* query = &prepared(sql);
    query->close();
    for (auto it = params.begin(); it != params.end(); ++it)
        query->setParam(it.key(), it.value());
    query->open();
    const QVariant value = query->next() ? query->value(0) : QVariant();
    query->close();
    return value;
}

void TdmLDokDesktop::applyPending() {
    applyPendingOf(*m_quLDokRead);
    applyPendingOf(*m_quLDokKM);
    applyPendingOf(*m_quLDokLisa);
    applyPendingOf(*m_quLDokHead);
}

void TdmLDokDesktop::dropPending() {
    dropPendingOf(*m_quLDokRead);
    dropPendingOf(*m_quLDokKM);
    dropPendingOf(*m_quLDokLisa);
    dropPendingOf(*m_quLDokHead);
}

int TdmLDokDesktop::OpenDok(int headId) {
    zq::db::Transaction& tr = trKanne();
    tr.ensureStarted();
    closeDatasets();
    EndEdit();
    // Set by CreateDok for the head it has just made, cleared by the opening.
    const bool justCreated = m_justCreated;
    m_justCreated = false;
    m_kmMaksustatav.clear();
    m_sums.clear();
    m_laduRiik.clear();
    m_pvNimi.clear();
    // A document made to be confirmed at once is written by the confirm's
    // commit alone: a row committed before it would leave a half document
    // behind when the confirm fails.
    m_commitEachRow = !(justCreated && m_creatingWithConfirm) && journal().CommitAfterEachRow(2);
    try {
        m_quLDokHead->setParam(kHeadId, headId);
        m_quLDokHead->open();
        if (m_quLDokHead->isEmpty()) {
            m_quLDokHead->close();
            tr.rollback();
            m_openId = 0;
            return int(LDokResult::NotFound);
        }
        const int state = GetState();
        m_openId = headId;
        chooseLineSources();
        // A head the procedure has just made has no rows, stored VAT lines
        // or extra costs yet: they open without reading.
        auto openDetail = [justCreated](zq::db::QueryDataSet& ds) {
            if (justCreated)
                ds.openEmpty();
            else
                ds.open();
        };
        openDetail(*m_quLDokRead);
        if (m_kmStaticInUse)
            m_quKMStatic->open();
        else if (KMSource())
            openDetail(*m_quLDokKM);
        if (m_lisaInUse)
            openDetail(*m_quLDokLisa);
        if (zq::docengine::editableState(state)) {
            if (GetOpenVersioon() > 1 && m_editedFromId == 0)
                m_editedFromId = headId;
            BeginEdit();
            RecalcRows();
        }
        const int kandeId = m_quLDokHead->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
        m_entryDiffers = false;
        if (kandeId != 0) {
            const int opened = openLinkedEntry(kandeId, state);
            if (opened != 0)
                return opened;
        } else if (journal().HeadId() == 0) {
            m_entryOpen = false;
        }
        return 0;
    } catch (...) {
        return openFailed();
    }
}

int TdmLDokDesktop::CreateDok(int perekondId, const QString& viitenumber, LDokCreate when) {
    if (CloseDok() != 0)
        return int(LDokResult::CreateFailed);
    RememberDokTyyp(QString(), -1);
    m_justCreated = true;
    m_editedFromId = 0;
    zq::db::Transaction& tr = trKanne();
    const Created created = createThroughProcedure(*m_quUusLDok, perekondId, false);
    if (!created.ok) {
        m_justCreated = false;
        return int(LDokResult::CreateFailed);
    }
    const int id = created.id;
    const bool own = created.own;
    // The new number is committed with the head's type and switches below,
    // in one commit; a document that cannot be opened is not left behind.
    m_creatingWithConfirm = when == LDokCreate::WithConfirm;
    const int opened = OpenDok(id);
    m_creatingWithConfirm = false;
    if (opened != 0)
        return int(LDokResult::CreateFailed);
    BeginEdit();
    // The entry made at once is linked in the same write of the head.
    int kanne = 0;
    m_entryOpen = false;
    if (m_contDesc && m_konteeriKohe)
        kanne = journal().NewKanne(0);
    zq::db::QueryDataSet& head = *m_quLDokHead;
    head.edit();
    // The head's names do not depend on its type and switches: calculated
    // once when the head is stored.
    struct CalcOff {
        zq::db::DataSet& ds;
        const bool was = ds.autoCalcFields();
        ~CalcOff() { ds.setAutoCalcFields(was); }
    } calcOff{head};
    head.setAutoCalcFields(false);
    head.setValue(QStringLiteral("DOK_TYYP_KOOD"), m_dokTyypKood);
    head.setValue(QStringLiteral("TEH_LIIK_KOOD"), m_tehLiikKood);
    for (int i = 0; i < 5; ++i)
        head.setValue(QLatin1String(kFlagColumns[i]), m_flags[i] ? 1 : 0);
    if (!m_istatKood.isEmpty())
        head.setValue(QStringLiteral("ISTAT_TEH_LIIK_KOOD"), m_istatKood);
    if (!viitenumber.trimmed().isEmpty())
        head.setValue(QStringLiteral("VIITENUMBER"), viitenumber.trimmed());
    if (kanne > 0) {
        head.setValue(QStringLiteral("KANDE_HEAD_ID"), kanne);
        m_entryOpen = true;
    }
    head.setAutoCalcFields(calcOff.was);
    // The form's defaults and formulas of a new document, in the same write.
    calcNewDocFormulas();
    head.post();
    if (own && when == LDokCreate::Commit)
        tr.commitRetaining();
    m_createdId = id;
    m_withConfirmId = when == LDokCreate::WithConfirm ? id : 0;
    return id;
}

void TdmLDokDesktop::ApplyNewDocDefaults() {
    if (m_openId == 0 || m_openId != m_createdId || GetState() != int(LDokState::Uus) ||
        GetOpenVersioon() > 1 || (m_quLDokRead->isActive() && !m_quLDokRead->isEmpty()))
        return;
    calcNewDocFormulas();
}

int TdmLDokDesktop::EditDok(bool refresh, bool force) {
    m_lastPostError.clear();
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (refresh)
        head.refresh();
    const int oldId = m_openId;
    m_editedFromId = oldId;
    rememberAuthor();
    const int found = entryToEdit(head.value(QStringLiteral("KANDE_HEAD_ID")).toInt());
    m_justCreated = false;
    const int newId = editThroughProcedure(oldId, *m_quEditLDok,
                                           {{kHeadId, oldId},
                                            {QStringLiteral("FOR_RECALC"), 0},
                                            {QStringLiteral("FORCED_ALLOW_EDIT"), force ? 1 : 0}});
    if (newId <= 0)
        return newId;
    if (found > 0) {
        const int entryCopy = editLinkedEntry(found);
        // The entry's copy is committed, and the commit closes the
        // document's datasets on the same transaction.
        if (!head.isActive()) {
            trKanne().ensureStarted();
            head.open();
            m_quLDokRead->open();
            if (m_form && m_form->findGrid(QStringLiteral("L_DOK_KM")))
                m_quLDokKM->open();
            RecalcRows();
        }
        if (entryCopy > 0)
            writeEntryLink(entryCopy);
        return newId;
    }
    linkEntryAtOnce();
    return newId;
}

void TdmLDokDesktop::beforeEntryRebuilt() {
    zq::db::QueryDataSet& rows = journal().quKandeRead();
    rows.first();
    while (rows.isActive() && !rows.isEmpty() && updateSqlAttached())
        rows.deleteRecord();
}

int TdmLDokDesktop::PostDok(LDokAfterPost after) {
    m_lastPostError.clear();
    // The items kept since the rows were added go with the confirm.
    struct RunEnds {
        std::unique_ptr<zq::journal::TKanneCaches::TItemRun>& run;
        ~RunEnds() { run.reset(); }
    } runEnds{m_itemRun};
    applyPending();
    zq::db::Transaction& tr = trKanne();
    // The confirm is one unit: the document is posted only with its entry,
    // and a refusal or an error on the way takes all of it back.
    zq::db::SavepointScope confirm(tr);
    // A period that is locked, or whose lock cannot be read, is refused.
    try {
        dmZQMainData().periodLocks().CheckFinPeriodOpen(
            m_quLDokHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate(),
            m_quLDokHead->fieldByName(QStringLiteral("DOK_KUUP")).asDate());
    } catch (const EZQError& e) {
        m_lastPostError = e.message();
        return int(LDokResult::OpenFailed);
    }
    shareExtraCosts();
    costIssues();
    applyPending();
    // A document whose VAT lines are typed by hand, confirmed with none, gets
    // one line per VAT rate and special VAT code of its rows, as its user
    // would have typed them from the rows.
    if (vatLinesWanted(m_form, *m_quLDokKM, m_kmStaticInUse))
        fillVatLinesFromRows(*m_quLDokKM, prepared(vatLinesFromRowsSql()), m_openId);
    CalcDokSaldod(QString());
    if (!linkEntryForConfirm()) {
        confirm.rollback();
        return int(LDokResult::OpenFailed);
    }
    // Other sellers' confirms of the same items commit while this one waits
    // for their stock rows: the procedure is then run again on what they
    // committed, in the same transaction, so the document keeps its number
    // and nothing is committed half.
    int result = 0;
    zq::db::runRetryingConflicts(tr, [&] { result = runPostProc(); });
    if (result != 0) {
        confirm.rollback();
        return result;
    }
    readBackConfirmed(after);
    if (m_entryOpen) {
        if (m_entryDiffers)
            ReportProblem(QStringLiteral("Seotud kande versioon erines"), 0);
        if (!postEntry()) {
            const QString message = m_lastPostError + QStringLiteral(" (dokumendi konteerimisel)");
            m_lastPostError = message;
            confirm.rollback();
            m_quLDokHead->refresh();
            m_quLDokRead->close();
            m_quLDokRead->open();
            // The entry's rows written by the refused posting are gone with
            // it: the entry is shown as stored, so that the next confirm
            // rebuilds it from there.
            reloadEntryAsStored();
            ShowWarning(message);
            ReportProblem(message, 0);
            return int(LDokResult::OpenFailed);
        }
    }
    // The document's debt or receipt goes to the sub-ledger in the confirm's
    // own transaction: a commit that is refused, or an error before it,
    // leaves neither the document posted nor its row filed.
    m_closingAfterPost = after == LDokAfterPost::Close;
    struct ClosingOff {
        bool& flag;
        ~ClosingOff() { flag = false; }
    } closingOff{m_closingAfterPost};
    journal().Resk().WriteResDataWithDocument();
    if (dmZQMainData().KasutaResk())
        runResSaldo();
    EndEdit();
    confirm.release();
    if (after == LDokAfterPost::Close)
        return closeWithCommit();
    tr.commitRetaining();
    return 0;
}

// A document made without its entry (a till day's sales document, made by
// the database) gets it at its confirm when its type posts at once, as one
// made in the window has it from the start: a confirmed document of such a
// type always has its entry.
bool TdmLDokDesktop::linkEntryForConfirm() {
    if (m_entryOpen || !m_contDesc || !m_konteeriKohe)
        return true;
    const int kanne = journal().NewKanne(0);
    if (kanne <= 0) {
        m_lastPostError = _("Dokumendi kannet ei saanud luua");
        return false;
    }
    zq::db::QueryDataSet& head = *m_quLDokHead;
    if (!head.isEditing())
        head.edit();
    head.setValue(QStringLiteral("KANDE_HEAD_ID"), kanne);
    head.post();
    m_entryOpen = true;
    return true;
}

// The confirm procedure changes the head's state and, of every row, the
// state, date, partner, stock switch, warehouses and the stock after the
// document; the row trigger also gives a row its head's document type,
// transaction type and base currency. Only those are read back into the
// open datasets, as stored, without marking anything changed.
void TdmLDokDesktop::readBackConfirmed(LDokAfterPost after) {
    Query& head = prepared(QStringLiteral("SELECT L_DOK_HEAD_ID, STATE FROM L_DOK_HEAD "
                                          "WHERE L_DOK_HEAD_ID = :ID"));
    head.close();
    head.setParam(QStringLiteral("ID"), m_openId);
    head.open();
    m_quLDokHead->applyFetched(kHeadId, head, {QStringLiteral("STATE")});
    head.close();
    // The rows are for the entry and for a document that stays open; a
    // document closed without an entry only closes them.
    if (!m_entryOpen && after == LDokAfterPost::Close)
        return;
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    static const QStringList stored{QStringLiteral("STATE"),         QStringLiteral("DOK_KUUP"),
                                    QStringLiteral("PART_ID"),       QStringLiteral("MUUDAB_LADU"),
                                    QStringLiteral("LAHTE_LADU"),    QStringLiteral("SIHT_LADU"),
                                    QStringLiteral("LAOJAAK"),       QStringLiteral("DOK_TYYP_KOOD"),
                                    QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("PVAL_KOOD")};
    // What rows typed here lack, shown by a document that stays open and
    // not read by the posting rules: two columns the insert leaves to their
    // defaults, and the item's units the select joins.
    static const QStringList defaulted{QStringLiteral("SM_SISSE"), QStringLiteral("SM_VALJA")};
    static const QStringList joined{QStringLiteral("YHIK"), QStringLiteral("HULGI_PAK_KOOD"),
                                    QStringLiteral("KN_YHIK_KOOD"), QStringLiteral("KN_YHIK_KOEF")};
    const bool shown = after != LDokAfterPost::Close;
    const QStringList columns = shown ? stored + defaulted + joined : stored;
    // Rows shown in another order than the select's (inserted between
    // others) are read again whole, so that the entry sees them in the
    // order a reopened document has.
    if (rows.isActive() && rowsInSelectOrder()) {
        QStringList select;
        for (const QString& c : shown ? stored + defaulted : stored)
            select << QStringLiteral("R.") + c;
        if (shown)
            for (const QString& c : joined)
                select << QStringLiteral("A.") + c;
        Query& q = prepared(
            QStringLiteral("SELECT R.L_DOK_READ_ID, %1 FROM L_DOK_READ R%2 "
                           "WHERE R.L_DOK_HEAD_ID = :ID")
                .arg(select.join(QStringLiteral(", ")),
                     shown ? QStringLiteral(" LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID") : QString()));
        q.close();
        q.setParam(QStringLiteral("ID"), m_openId);
        q.open();
        const int written = rows.applyFetched(QStringLiteral("L_DOK_READ_ID"), q, columns);
        q.close();
        if (written == rows.recordCount()) {
            sumSavedWeights(rows);
            return;
        }
    }
    rows.close();
    rows.open();
}

// Whether the open rows stand as the rows' select orders them: by row
// number (none first), then id.
bool TdmLDokDesktop::rowsInSelectOrder() {
    zq::db::QueryDataSet& rows = *m_quLDokRead;
    rows.fetchAll();
    const zq::db::Field& nr = rows.fieldByName(QStringLiteral("REA_NR"));
    const zq::db::Field& id = rows.fieldByName(QStringLiteral("L_DOK_READ_ID"));
    for (int i = 1; i < rows.fetchedCount(); ++i) {
        const QVariant a = rows.rowValue(i - 1, nr), b = rows.rowValue(i, nr);
        if (a.isNull() != b.isNull()) {
            if (!a.isNull())
                return false;
            continue;
        }
        const qint64 na = a.toLongLong(), nb = b.toLongLong();
        if (na > nb ||
            (na == nb && rows.rowValue(i - 1, id).toLongLong() > rows.rowValue(i, id).toLongLong()))
            return false;
    }
    return true;
}

// The partner's open documents of the same sub-ledger kind, up to the
// document's third date, as the balances the document carries.
void TdmLDokDesktop::runResSaldo() {
    Query& q = prepared(QStringLiteral("EXECUTE PROCEDURE RES_GEN_LDOK_SALDO(:ID, :KUNI, :RES_OPT)"));
    q.setParam(QStringLiteral("ID"), m_openId);
    const QDate kuni = m_quLDokHead->value(QStringLiteral("DOK_KUUP_3")).toDate();
    q.setParam(QStringLiteral("KUNI"), kuni.isValid() ? QVariant(kuni) : QVariant());
    // The transaction type's own option, not the one a credit note turns to.
    const int resOpt = journal().GetResOpt(false);
    q.setParam(QStringLiteral("RES_OPT"), resOpt != 0 ? QVariant(resOpt) : QVariant());
    q.execute();
}

// The confirmed document closed by one hard commit of trKanne. A commit
// that fails rolls the transaction back: nothing of the document since
// the last commit stays, and the engine holds no document.
int TdmLDokDesktop::closeWithCommit() {
    zq::db::Transaction& tr = trKanne();
    m_justCreated = false;
    const bool entry = m_entryOpen;
    m_entryOpen = false;
    try {
        closeDatasets();
        tr.commit();
    } catch (const EZQError& e) {
        // The answer and its reason are the report: the confirm's callers
        // show ResultMessage, so nothing is shown here.
        m_lastPostError =
            e.message().isEmpty() ? QStringLiteral("Dokumendi salvestamine ebaõnnestus") : e.message();
        try {
            if (tr.isActive())
                tr.rollback();
        } catch (const EZQError& again) {
            qWarning("The refused commit of a stock document was not rolled back: %s",
                     qUtf8Printable(again.message()));
        }
        m_openId = 0;
        if (entry || journal().HeadId() != 0)
            if (const int closed = journal().CloseKanne(false); closed != 0)
                qWarning("The entry of a stock document whose commit was refused was not closed: %s",
                         qUtf8Printable(journal().FailureText(closed)));
        return int(LDokResult::CloseFailed);
    }
    m_openId = 0;
    // The transaction is committed: the entry's datasets only close.
    if (entry || journal().HeadId() != 0)
        if (const int closed = journal().CloseKanne(true); closed != 0) {
            m_lastPostError = journal().FailureText(closed);
            return int(LDokResult::CloseFailed);
        }
    return 0;
}

// The open version's debt or payment: partner and payer, the payment due
// date and the amount to pay without its sign (a negative amount has turned
// the kind already), filed under this version or the one it replaces.
bool TdmLDokDesktop::ReadResData(TReskDataStruct& data) {
    if (m_openId == 0 || !m_quLDokHead->isActive() || m_quLDokHead->isEmpty())
        return false;
    zq::db::QueryDataSet& h = *m_quLDokHead;
    data.resOpt = journal().GetResOpt(true);
    data.partId = h.value(QStringLiteral("PART_ID")).toInt();
    data.maksjaPartId = h.value(QStringLiteral("MAKSJA_PART_ID")).toInt();
    data.dokKuup = h.value(QStringLiteral("DOK_KUUP")).toDate();
    data.resKuup = h.value(QStringLiteral("MAKSETAHTAEG")).toDate();
    if (!data.resKuup.isValid())
        data.resKuup = data.dokKuup;
    const zq::Decimal tasuda = GetTasumiseleKuuluv();
    data.summa = tasuda.isNegative() ? -tasuda : tasuda;
    data.markPooratud = tasuda.isNegative();
    const zq::Decimal kokku =
        zq::Decimal::fromVariant(h.value(QStringLiteral("KOIK_KOKKU"))).value_or(tasuda);
    data.dokKokkuSumma = kokku.isNegative() ? -kokku : kokku;
    data.valKood = h.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    data.alusdokId = m_openId;
    data.alusdokLiik = 2;
    data.dokTegNr = h.value(QStringLiteral("DOK_NR")).toString();
    data.selgitus = h.value(QStringLiteral("SELGITUS")).toString();
    data.kliendiViide = h.value(QStringLiteral("VIITENUMBER")).toString().trimmed();
    data.lepingId = h.value(QStringLiteral("LEPING_ID")).toInt();
    data.makseTingimusId = h.value(QStringLiteral("MAKSE_T_ID")).toInt();
    data.ladudokMakse = data.resOpt == 3 || data.resOpt == 4;
    data.kandeHeadId = h.value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    // A new version replaces the latest earlier version of the same number
    // and type; until this version has a row of its own, the earlier row is
    // the one to keep or replace.
    const int replaced =
        GetOpenVersioon() <= 1
            ? 0
            : preparedValue(QStringLiteral("SELECT MAX(L_DOK_HEAD_ID) FROM L_DOK_HEAD "
                                           "WHERE DOK_NR = :DOK_NR AND DOK_TYYP_KOOD = :DOK_TYYP_KOOD "
                                           "AND STATE IN (1, 4) AND L_DOK_HEAD_ID < :ID"),
                            {{QStringLiteral("DOK_NR"), h.value(QStringLiteral("DOK_NR"))},
                             {QStringLiteral("DOK_TYYP_KOOD"), h.value(QStringLiteral("DOK_TYYP_KOOD"))},
                             {QStringLiteral("ID"), m_openId}})
                  .toInt();
    data.filedUnderId = journal().Resk().ResFiledUnder(m_openId, replaced, 2);
    return true;
}

int TdmLDokDesktop::CancelEdit() {
    m_lastPostError.clear();
    const Cancelled cancelled = cancelThroughProcedure(*m_quCancelLDok);
    m_justCreated = false;
    if (cancelled.failure != 0)
        return cancelled.failure;
    if (cancelled.prevId < 1)
        return int(LDokResult::NoPrevious);
    // The cancel is committed: an earlier version that cannot be opened has
    // been shown by the opening, and the answer stays that of the cancel.
    OpenDok(cancelled.prevId);
    EndEdit();
    return 0;
}

int TdmLDokDesktop::DeleteDok() {
    m_lastPostError.clear();
    // What is pending (the totals of the last row change) goes with the document.
    dropPending();
    int kandeId = m_quLDokHead->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    if (kandeId == 0) {
        m_quLDokHead->refresh();
        kandeId = m_quLDokHead->value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    }
    return deleteThroughProcedure(*m_quKustutaLDok, kandeId);
}

} // namespace zq::stockdocs
