// The payroll order as a versioned document: its head and pay rows on the
// document's own transaction, the rules of changing them, the life cycle
// through the order procedures, the payment state and the confirmation
// with the order's journal entry.

#include "payroll/orders/palgaorder.h"

#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/retaining_scope.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/makseseisund.h"
#include "payroll/calc/palgadok_vaartused.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder_arvutus.h"

namespace zq::payroll {

using dokvaartus::dateOrNull;
using dokvaartus::dec;
using dokvaartus::decOpt;
using dokvaartus::decOrNull;
using dokvaartus::idOrNull;
using dokvaartus::textOrNull;
using zq::util::_;
using zq::util::EZQError;

namespace {

// A column of the person card of the version the order was made for, as a
// column of the head's statement.
QString isikuKaardilt(const char* veerg) {
    // FIRST 1 keeps the subquery to a single value, and the trailing comma lets the pieces be
    // joined inside a column list. The outer statement must supply the aliases H and P.
    return QStringLiteral(
               "(SELECT FIRST 1 K.%1 FROM ISIKU_KAARDID K WHERE K.I_K_ID = H.I_K_ID AND K.VERSIOON = "
               "P.I_K_VERSIOON), ")
        .arg(QLatin1String(veerg));
}

// loadHead reads these columns by position, so a column added or moved here shifts every index
// after it there. The person and the period are outer joined, so a head without a match still
// loads, with those values null.
const QString kHeadSql =
    QStringLiteral(
        "SELECT H.PALGAORDERI_HEAD_ID, H.PALGAORDERI_NR, H.I_K_ID, H.P_PER_ID, H.DOK_KUUP, H.MAKSTA_KUUP, "
        "H.MAKSE_KUUP, H.MAKSE_SEISUND, H.MAKSE_YLEK_SULAS, H.OMA_PKONTO_ID, H.VM_DOK_NIMI, H.VM_DOK_NR, "
        "H.VM_DOK_KUUP, H.VAL_KOOD, H.TASUD_KOKKU, H.MAKSUVABA_TULU, H.KINNIPEETUD_MAKSUD, "
        "H.KINNIPIDAMISED_KOKKU, H.VALJA_MAKSTA, H.MAKSUD_MVT_REA_KAUPA, H.KANDE_HEAD_ID, H.VERSIOON, "
        "H.STATE, "
        "H.KINNITATUD, P.ISIK_KOGUNIMI, PP.P_PER_ALGUS, PP.P_PER_LOPP, ") +
    isikuKaardilt("OBJKL_KOOD") + isikuKaardilt("OBJKL_KOOD_2") + isikuKaardilt("OBJKL_KOOD_3") +
    isikuKaardilt("PROJEKT_ID") + isikuKaardilt("LEPING_ID") +
    QStringLiteral(
        "H.TOOPAEVI_PERIOODIS, H.TOOPAEVI_ARVESTATUD, H.POHITASU_MAAR, H.MADE, H.MADE_BY "
        "FROM PALGAORDERI_HEAD H LEFT JOIN ISIKUTE_POHI P ON P.I_K_ID = H.I_K_ID "
        "LEFT JOIN PALGA_PERIOODID PP ON PP.P_PER_ID = H.P_PER_ID WHERE H.PALGAORDERI_HEAD_ID = :H");

// The order's tables a posting description may walk, in the order a
// prefixed name is tried against them: a longer name sharing a prefix
// comes before the shorter one.
const char* const kTabelid[] = {
    "PALGAORDERI_HEAD",       "PALGAORDERI_READ",   "PALGAORDERI_MAKSUD_R", "PALGAORDERI_KINNIPIDAMISED",
    "PALGAORDERI_MAKSUD_TSD", "PALGAORDERI_MAKSUD", "PALGAORDERI_TASUD_TSD"};

} // namespace

TdmPalgaOrder::TdmPalgaOrder(TdmTooPalkFirma& palk, QObject* owner)
    : TdmPalgaDokBaas(palk.MainData(), owner)
    , m_palk(palk)
    , m_arv(std::make_unique<TArvutus>()) {
    DokLiik = 11;
    KandeParitolu = 52;
}

// Defined here and not in the header because m_arv owns a TArvutus, and deleting it needs the
// complete type, which this file includes.
TdmPalgaOrder::~TdmPalgaOrder() = default;

// -1 means no order is open. 15 is not read from the STATE column: it stands for a stored state 0
// that is also confirmed, and SetMakseSeisund relies on it to refuse a confirmed order.
int TdmPalgaOrder::GetState() const {
    if (!m_open)
        return -1;
    return m_head.state == 0 && IsKinnitatud() ? 15 : m_head.state;
}

// m_open is set last, so when loadHead throws for an unknown id the order stays closed. With uus,
// or an id of 0 or less, nothing is read and the order opens with an empty head.
bool TdmPalgaOrder::Open(bool uus) {
    m_open = false;
    m_read.clear();
    if (uus)
        PalgaorderiHeadId = -1;
    m_head = {};
    m_headPosted = false;
    if (PalgaorderiHeadId > 0) {
        loadHead();
        loadRead();
    }
    m_open = true;
    return true;
}

// Prepares a new order in memory only. State 5 is one of the two states kontrolliMuudetav lets
// through, and m_headPosted = false makes the first PostHead insert the head instead of updating
// it.
void TdmPalgaOrder::New() {
    m_head = {};
    m_head.state = 5;
    m_head.valKood = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    m_headPosted = false;
    m_read.clear();
    m_open = true;
}

void TdmPalgaOrder::loadHead() {
    zq::db::Query& q = lause(kHeadSql);
    q.setParam(QStringLiteral("H"), PalgaorderiHeadId);
    q.open();
    if (!q.next()) {
        q.close();
        throw EZQError(_("Palgaorderit ID %1 ei leia!").arg(PalgaorderiHeadId));
    }
    // The values are gathered in a local head and moved into m_head at the end, so a failed read
    // leaves the earlier head whole.
    TPalgaOrderHead h;
    h.palgaorderiHeadId = q.value(0).toInt();
    h.palgaorderiNr = q.value(1).toInt();
    h.iKId = q.value(2).toInt();
    h.pPerId = q.value(3).toInt();
    h.dokKuup = q.value(4).toDate();
    h.makstaKuup = q.value(5).toDate();
    h.makseKuup = q.value(6).toDate();
    h.makseSeisund = q.value(7).toInt();
    // Null is kept apart from 0 here: 0 means transfer, while an empty value means that the
    // payment way has not been chosen, which PostHead refuses once a payment state is set.
    if (!q.isNull(8))
        h.makseYlekSulas = q.value(8).toInt();
    h.omaPkontoId = q.value(9).toInt();
    h.vmDokNimi = q.value(10).toString();
    h.vmDokNr = q.value(11).toString();
    h.vmDokKuup = q.value(12).toDate();
    h.valKood = q.value(13).toString().trimmed();
    h.tasudKokku = dec(q.value(14));
    h.maksuvabaTulu = dec(q.value(15));
    h.kinnipeetudMaksud = dec(q.value(16));
    h.kinnipidamisedKokku = dec(q.value(17));
    h.valjaMaksta = dec(q.value(18));
    h.maksudMvtReaKaupa = q.value(19).toInt();
    h.kandeHeadId = q.value(20).toInt();
    h.versioon = q.value(21).toInt();
    h.state = q.value(22).toInt();
    h.kinnitatud = q.value(23).toDateTime();
    h.isikuNimi = q.value(24).toString();
    h.perAlgus = q.value(25).toDate();
    h.perLopp = q.value(26).toDate();
    h.objKl = q.value(27).toString().trimmed();
    h.objKl2 = q.value(28).toString().trimmed();
    h.objKl3 = q.value(29).toString().trimmed();
    h.projektId = q.value(30).toInt();
    h.lepingId = q.value(31).toInt();
    if (!q.isNull(32))
        h.toopaeviPerioodis = q.value(32).toInt();
    if (!q.isNull(33))
        h.toopaeviArvestatud = q.value(33).toInt();
    if (!q.isNull(34))
        h.pohitasuMaar = dec(q.value(34));
    h.made = q.value(35).toDateTime();
    h.madeBy = q.value(36).toString().trimmed();
    q.close();
    m_head = std::move(h);
    // The head now exists in the database, so the next PostHead updates it.
    m_headPosted = true;
}

// Selects by the id in m_head, so the head must be loaded first. The amounts stay optional,
// because taidaRida treats a missing amount differently from zero.
void TdmPalgaOrder::loadRead() {
    m_read.clear();
    zq::db::Query& q = lause(QStringLiteral(
        "SELECT R.PALGAORDERI_READ_ID, R.TOOTASU_LIIGID_KOOD, R.TOOTASU_LIIK_ALUS, R.SUM_VAL, R.PALGA_AK_NR, "
        "R.SUM_PALGA_AK_VAL, R.PALGA_AK_VAL_KOOD, R.OBJKL_KOOD, R.OBJKL_KOOD_2, R.OBJKL_KOOD_3, "
        "R.PROJEKT_ID, "
        "R.LEPING_ID, R.MAKSUVABA_TULU_R, T.TOOTASU_LIIGID_NIMI FROM PALGAORDERI_READ R LEFT JOIN "
        "TOOTASU_LIIGID_SISE T ON T.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD WHERE R.PALGAORDERI_HEAD_ID "
        "= "
        ":H ORDER BY R.PALGAORDERI_READ_ID"));
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.open();
    while (q.next()) {
        TPalgaOrderRida r;
        r.palgaorderiReadId = q.value(0).toInt();
        r.tasuLiik = q.value(1).toString().trimmed();
        r.alusTasuLiik = q.value(2).toString().trimmed();
        r.summa = decOpt(q.value(3));
        r.palgaAkNr = q.value(4).toInt();
        r.summaAk = decOpt(q.value(5));
        r.akValKood = q.value(6).toString().trimmed();
        r.objKl = q.value(7).toString().trimmed();
        r.objKl2 = q.value(8).toString().trimmed();
        r.objKl3 = q.value(9).toString().trimmed();
        r.projektId = q.value(10).toInt();
        r.lepingId = q.value(11).toInt();
        r.maksuvabaTuluR = decOpt(q.value(12));
        r.tasuLiigiNimi = q.value(13).toString().trimmed();
        m_read.push_back(std::move(r));
    }
    q.close();
}

// States 5 and 3 are the editable ones. PostingMode skips the test altogether, even for an order
// that is not open.
void TdmPalgaOrder::kontrolliMuudetav() {
    if (PostingMode)
        return;
    if (!m_open || (m_head.state != 5 && m_head.state != 3))
        throw EZQError(_("Dokument ei ole muutmise seisus!"));
}

// Writes the whole head from m_head, as an insert the first time and an update after that. The
// rules run before the statement, so a refused head changes nothing in the database. The
// confirmation columns are not among those written; SetKinnitatud sets them with its own
// statement.
void TdmPalgaOrder::PostHead() {
    kontrolliMuudetav();
    TPalgaOrderHead& h = m_head;
    if (h.makseSeisund != 0) {
        if (!h.makseYlekSulas)
            throw EZQError(_("Vajalik määrata ka makseviis!"));
        if (*h.makseYlekSulas == 0 && h.omaPkontoId <= 0)
            throw EZQError(_("Ülekandega maksmisel vajalik määrata oma pangakonto!"));
    }
    // The own account has a meaning for transfers only. It is cleared for cash and for an
    // undecided payment way, so that an account left from an earlier choice is not stored.
    if (!h.makseYlekSulas || *h.makseYlekSulas == 1)
        h.omaPkontoId = 0;
    // An order belongs to a person and a period: without them the head is
    // refused by the caption the user reads, not by the database's key.
    for (const auto& [puudu, silt] :
         {std::pair{h.iKId <= 0, "Isik"}, std::pair{h.pPerId <= 0, "PalgaPeriood"}})
        if (puudu)
            throw EZQError(zq::util::FormatMessage(_("Välja >%s< väärtustamine on kohustuslik"), {_(silt)}));
    // The insert below uses the same parameter names as this list, so one set of bindings serves
    // both statements. A new column has to be added here, in the insert's column list and in its
    // values.
    const QString veerud = QStringLiteral(
        "PALGAORDERI_NR = :NR, I_K_ID = :I, P_PER_ID = :P, DOK_KUUP = :DK, MAKSTA_KUUP = :MK, MAKSE_KUUP = "
        ":M, "
        "MAKSE_SEISUND = :S, MAKSE_YLEK_SULAS = :Y, OMA_PKONTO_ID = :O, VM_DOK_NIMI = :VN, VM_DOK_NR = :VR, "
        "VM_DOK_KUUP = :VK, VAL_KOOD = :V, TASUD_KOKKU = :T1, MAKSUVABA_TULU = :T2, KINNIPEETUD_MAKSUD = "
        ":T3, "
        "KINNIPIDAMISED_KOKKU = :T4, VALJA_MAKSTA = :T5, MAKSUD_MVT_REA_KAUPA = :MR, KANDE_HEAD_ID = :KH, "
        "VERSIOON = :VE, STATE = :ST");
    zq::db::Query& q =
        m_headPosted
            ? lause(QStringLiteral("UPDATE PALGAORDERI_HEAD SET ") + veerud +
                    QStringLiteral(
                        " WHERE PALGAORDERI_HEAD_ID = :H RETURNING PALGAORDERI_HEAD_ID, PALGAORDERI_NR"))
            : lause(QStringLiteral(
                  "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, "
                  "I_K_ID, P_PER_ID, DOK_KUUP, MAKSTA_KUUP, MAKSE_KUUP, MAKSE_SEISUND, "
                  "MAKSE_YLEK_SULAS, OMA_PKONTO_ID, VM_DOK_NIMI, VM_DOK_NR, VM_DOK_KUUP, VAL_KOOD, "
                  "TASUD_KOKKU, MAKSUVABA_TULU, KINNIPEETUD_MAKSUD, KINNIPIDAMISED_KOKKU, "
                  "VALJA_MAKSTA, MAKSUD_MVT_REA_KAUPA, KANDE_HEAD_ID, VERSIOON, STATE) VALUES "
                  "(GEN_ID(PALGAORDERI_HEAD_ID_GEN, 1), :NR, :I, :P, :DK, :MK, :M, "
                  ":S, :Y, :O, :VN, :VR, :VK, :V, :T1, :T2, :T3, :T4, :T5, :MR, :KH, :VE, :ST) "
                  "RETURNING PALGAORDERI_HEAD_ID, PALGAORDERI_NR"));
    // The insert takes its id from the generator and has no :H parameter; only the update needs
    // the key bound.
    if (m_headPosted)
        q.setParam(QStringLiteral("H"), h.palgaorderiHeadId);
    q.setParam(QStringLiteral("NR"), idOrNull(h.palgaorderiNr));
    q.setParam(QStringLiteral("I"), h.iKId);
    q.setParam(QStringLiteral("P"), h.pPerId);
    q.setParam(QStringLiteral("DK"), dateOrNull(h.dokKuup));
    q.setParam(QStringLiteral("MK"), dateOrNull(h.makstaKuup));
    q.setParam(QStringLiteral("M"), dateOrNull(h.makseKuup));
    q.setParam(QStringLiteral("S"), h.makseSeisund);
    q.setParam(QStringLiteral("Y"), h.makseYlekSulas ? QVariant(*h.makseYlekSulas) : QVariant());
    q.setParam(QStringLiteral("O"), idOrNull(h.omaPkontoId));
    q.setParam(QStringLiteral("VN"), textOrNull(h.vmDokNimi));
    q.setParam(QStringLiteral("VR"), textOrNull(h.vmDokNr));
    q.setParam(QStringLiteral("VK"), dateOrNull(h.vmDokKuup));
    q.setParam(QStringLiteral("V"), textOrNull(h.valKood));
    q.setParam(QStringLiteral("T1"), h.tasudKokku.toVariant());
    q.setParam(QStringLiteral("T2"), h.maksuvabaTulu.toVariant());
    q.setParam(QStringLiteral("T3"), h.kinnipeetudMaksud.toVariant());
    q.setParam(QStringLiteral("T4"), h.kinnipidamisedKokku.toVariant());
    q.setParam(QStringLiteral("T5"), h.valjaMaksta.toVariant());
    q.setParam(QStringLiteral("MR"), h.maksudMvtReaKaupa);
    q.setParam(QStringLiteral("KH"), idOrNull(h.kandeHeadId));
    q.setParam(QStringLiteral("VE"), h.versioon);
    q.setParam(QStringLiteral("ST"), h.state);
    q.execute();
    // The id and the number are read back, because on an insert the id comes from the generator
    // and an order number not yet given is sent as null. PalgaorderiHeadId follows, so that a
    // later Open reads this same head.
    h.palgaorderiHeadId = q.value(0).toInt();
    h.palgaorderiNr = q.value(1).toInt();
    m_headPosted = true;
    PalgaorderiHeadId = h.palgaorderiHeadId;
}

// A stored procedure of the order's life cycle; its answer, committed.
int TdmPalgaOrder::protseduur(const QString& sql) {
    return dokProtseduur(sql, {{QStringLiteral("H"), m_head.palgaorderiHeadId}});
}

// The procedure answers with the id of the version to edit. An answer of 1 or less counts as a
// refusal and leaves the present order open; a greater one becomes the current id, and Open loads
// its head and rows.
bool TdmPalgaOrder::StartEdit() {
    if (m_head.palgaorderiHeadId <= 0)
        return false;
    const int uus = protseduur(QStringLiteral("SELECT NEXT_HEAD_ID FROM EDIT_PALGAORDER(:H)"));
    if (uus <= 1)
        return false;
    PalgaorderiHeadId = uus;
    Open();
    return true;
}

// Finishes the editing through the procedure and reads the order again. A head already posted is
// not written here, so changes made in m_head need a PostHead first; otherwise loadHead replaces
// them. SetMakseSeisund works in that order. An answer of 0 still counts as success, a negative
// one does not.
bool TdmPalgaOrder::Save() {
    if (!m_headPosted)
        PostHead();
    if (m_head.palgaorderiHeadId <= 0)
        return false;
    const int eelmine = protseduur(QStringLiteral("SELECT PREV_HEAD_ID FROM POST_PALGAORDER(:H)"));
    zq::db::Transaction& tr = trTrans();
    // Committed before the reload, so that what is read back is the stored order.
    tr.commit();
    PalgaorderiHeadId = m_head.palgaorderiHeadId;
    loadHead();
    loadRead();
    return eelmine >= 0;
}

// Undoes the pending changes first, then lets the procedure drop the edited version. If it names
// an earlier version, that one is opened and the result is true; otherwise the head is emptied and
// the result is false, so the caller learns that no order is left to show.
bool TdmPalgaOrder::Cancel() {
    zq::db::Transaction& tr = trTrans();
    if (tr.isActive())
        tr.rollbackRetaining();
    m_read.clear();
    if (m_head.palgaorderiHeadId <= 0 || !m_headPosted)
        return false;
    const int eelmine = protseduur(QStringLiteral("SELECT PREV_HEAD_ID FROM CANCEL_PALGAORDER(:H)"));
    if (eelmine <= 0) {
        // A new order that never reached the database went with the rollback.
        m_head = {};
        m_headPosted = false;
        return false;
    }
    PalgaorderiHeadId = eelmine;
    Open();
    return true;
}

// One procedure both deletes and restores: :K is 1 to delete and 0 to restore. The head is read
// again in either case, so that m_head shows the state the procedure left.
bool TdmPalgaOrder::Delete(bool taasta) {
    if (m_head.palgaorderiHeadId <= 0)
        return false;
    const int id = dokProtseduur(
        QStringLiteral("SELECT HEAD_ID FROM KUSTUTA_PALGAORDER(:H, :K)"),
        {{QStringLiteral("H"), m_head.palgaorderiHeadId}, {QStringLiteral("K"), taasta ? 0 : 1}});
    loadHead();
    return id > 0;
}

// Confirms a paid order into its journal entry, or takes the confirmation back and deletes the
// entry. Confirming needs payment state 2 or more and a complete pay-out document; both directions
// need stored state 0.
void TdmPalgaOrder::SetKinnitatud(bool kinnita) {
    if (kinnita) {
        if (m_head.makseSeisund < 2)
            throw EZQError(_("Kinnitada saab vaid siis, kui makse on teostatud!"));
        if (m_head.vmDokNimi.trimmed().isEmpty() || m_head.vmDokNr.trimmed().isEmpty() ||
            !m_head.vmDokKuup.isValid())
            throw EZQError(_("Vajalik on sisestada väljamaksedokumendi andmed (nimi, number, kuupäev)"));
    }
    if (m_head.palgaorderiHeadId <= 0 || m_head.state != 0)
        throw EZQError(_("Dokument ei ole muutmise seisus!"));
    // The entry's id and state are fetched before anything is written, since both the confirming
    // step and the deletion below decide by them.
    const TKontKandeInfo kanne = kinnitatavKanne(m_head.kandeHeadId);
    zq::db::Transaction& tr = trTrans();
    // The confirmation's change is kept whole or undone, the refused entry
    // included.
    zq::db::RetainingScope kinnitus(tr);
    const TOmaMuutmine oma(*this);
    // The confirmation columns are written only when they change. Confirming an already confirmed
    // order skips this update but still goes on to the entry step.
    if (kinnita != IsKinnitatud())
        kirjutaKinnitus(
            QStringLiteral("UPDATE PALGAORDERI_HEAD SET KINNITATUD = IIF(:K = 1, CURRENT_TIMESTAMP, NULL), "
                           "KINNITAJA = IIF(:K = 1, CURRENT_USER, NULL) WHERE PALGAORDERI_HEAD_ID = :H AND "
                           "STATE = 0"),
            m_head.palgaorderiHeadId, kinnita);
    if (kinnita) {
        kinnitaKandega(
            kanne,
            QStringLiteral("UPDATE PALGAORDERI_HEAD SET KANDE_HEAD_ID = :K WHERE PALGAORDERI_HEAD_ID = :H"),
            m_head.palgaorderiHeadId, TTagasivott::Hoides);
        // The entry's step kept the confirmation or undid it itself.
        kinnitus.keepPending();
        return;
    }
    // The live entry goes with the confirmation, in the same commit.
    if (kanne.id > 0 && kanne.state == 0) {
        zq::db::Query& q = lause(QStringLiteral("SELECT DELETE_RESULT FROM KUSTUTA_KANNE(:H)"));
        q.setParam(QStringLiteral("H"), kanne.id);
        q.open();
        // A result other than 0 means the entry could not be deleted. The rollback then also
        // brings back the confirmation cleared above, and the head is read again so that memory
        // agrees with the database before the error is raised.
        const bool keeldus = q.next() && q.value(0).toInt() != 0;
        q.close();
        if (keeldus) {
            tr.rollbackRetaining();
            loadHead();
            throw EZQError(_("Palgaorderi kannet ei saa kustutada!"));
        }
    }
    // One commit covers the cleared confirmation and the deleted entry, so neither can be stored
    // without the other.
    kinnitus.commit();
    loadHead();
}

// The order's part in its confirmation: the posting's rows are let go and
// the head is read again.
void TdmPalgaOrder::konteerimineLopetatud() {
    m_konteeritavad.clear();
}

void TdmPalgaOrder::loePaisUuesti() {
    loadHead();
}

// Sets the payment state with its document, stores the order and, if asked, confirms it. False
// means nothing was done: the order is confirmed already or holds these very values.
bool TdmPalgaOrder::SetMakseSeisund(TMakseSeisund seisund, bool sulas, bool kinnitaParast,
                                    const QDate& vmDokKuup, const QString& vmDokNimi, const QString& vmDokNr,
                                    int omaPkontoId) {
    if (GetState() == 15)
        return false;
    TPalgaOrderHead& h = m_head;
    const int s = static_cast<int>(seisund);
    const int viis = sulas ? 1 : 0;
    // An undecided payment way equals neither 0 nor 1, so choosing one counts as a change. For
    // cash the given account is left out of the comparison, because 0 is stored for it anyway.
    const bool sama = h.makseSeisund == s && h.makseYlekSulas == viis &&
                      (sulas || h.omaPkontoId == omaPkontoId) && h.vmDokNr == vmDokNr &&
                      h.vmDokNimi == vmDokNimi && h.vmDokKuup == vmDokKuup;
    if (sama)
        return false;
    {
        // The guard covers the head's change and its posting, and the braces end it before Save
        // runs.
        const TOmaMuutmine oma(*this);
        h.makseSeisund = s;
        h.makseYlekSulas = viis;
        h.omaPkontoId = sulas ? 0 : omaPkontoId;
        h.vmDokNr = vmDokNr;
        h.vmDokNimi = vmDokNimi;
        // An invalid date keeps the document date the order already has, whereas an empty name or
        // number does replace the earlier one.
        if (vmDokKuup.isValid())
            h.vmDokKuup = vmDokKuup;
        PostHead();
    }
    Save();
    if (kinnitaParast && seisund == TMakseSeisund::MakseTeostatud) {
        // The payment state is stored by now, so a refused confirmation is shown to the user and
        // not thrown. The result stays true, because the order did change.
        try {
            SetKinnitatud(true);
        } catch (const EZQError& e) {
            zq::util::getUserDialogs().Error(e.message());
        }
    }
    return true;
}

// --- rows --------------------------------------------------------------------------

void TdmPalgaOrder::enneDetaili() {
    if (!m_headPosted)
        PostHead();
    kontrolliMuudetav();
}

// Stricter than enneDetaili: once the payment is in work or paid (state 1 or more), existing rows
// can no longer be changed or deleted, so the amounts stay as they were when the payment began.
void TdmPalgaOrder::kontrolliReaMuutmine() {
    enneDetaili();
    if (m_head.makseSeisund >= 1)
        throw EZQError(
            _("Makse seisund '%1' ei luba ridu muuta!").arg(GetMakseSeisundNimi(m_head.makseSeisund)));
}

// Changes just the given row in memory; storing it is left to LisaRida or MuudaRida. Two columns
// are accepted, and the text is trimmed and put in upper case. With uus, the lock on rows tied to
// a payroll card is not applied.
void TdmPalgaOrder::SetReaVeerg(TPalgaOrderRida& rida, const QString& veerg, const QString& tekst, bool uus) {
    const QString v = veerg.toUpper();
    const QString t = tekst.trimmed().toUpper();
    const bool tasuLiik = v == QLatin1String("TOOTASU_LIIGID_KOOD");
    if (!tasuLiik && v != QLatin1String("TOOTASU_LIIK_ALUS"))
        throw EZQError(_("Tundmatu veerg '%1'").arg(veerg));
    if (!uus && rida.palgaAkNr > 0)
        throw EZQError(_("Palgaarvestuskaardiga seotud ridadel ei saa tasuliike muuta!"));
    if (tasuLiik) {
        // A base pay type belongs to its pay type, so it is dropped when the type changes.
        // Entering the same type again keeps it.
        if (t != rida.tasuLiik)
            rida.alusTasuLiik.clear();
        rida.tasuLiik = t;
        return;
    }
    if (rida.tasuLiik.isEmpty())
        throw EZQError(_("Tasuliik määramata!"));
    rida.alusTasuLiik = t;
}

// True when the pay type has several possible base types and none is chosen. That is the case
// taidaRida refuses, so a caller can ask the user beforehand.
bool TdmPalgaOrder::AlustasuLiikNoutud(const TPalgaOrderRida& rida) {
    return !rida.tasuLiik.isEmpty() && rida.alusTasuLiik.isEmpty() &&
           m_palk.LeiaAlustasuLiik(rida.tasuLiik, nullptr) > 1;
}

// The rules of a row as it is posted: the base pay type named by exactly
// one pay type, the person's dimensions on a typed row, and the amount of
// a card row converted at the payment date.
void TdmPalgaOrder::taidaRida(TPalgaOrderRida& r) {
    {
        zq::db::Query& q = lause(QStringLiteral(
            "SELECT TOOTASU_LIIGID_NIMI FROM TOOTASU_LIIGID_SISE WHERE TOOTASU_LIIGID_KOOD = :T"));
        q.setParam(QStringLiteral("T"), r.tasuLiik);
        q.open();
        // The name is looked up afresh at each posting, so it follows a changed pay type; a code
        // that is not found gives an empty name.
        r.tasuLiigiNimi = q.next() ? q.value(0).toString().trimmed() : QString();
        q.close();
    }
    if (!r.tasuLiik.isEmpty() && r.alusTasuLiik.isEmpty()) {
        QString alus;
        // A single candidate is filled in without asking, several are an error, and with none the
        // base type stays empty.
        const int arv = m_palk.LeiaAlustasuLiik(r.tasuLiik, &alus);
        if (arv == 1)
            r.alusTasuLiik = alus;
        else if (arv > 1)
            throw EZQError(_("Vajalik määrata alustasuliik!"));
    }
    // A row without a payroll card takes from the person each dimension left empty, and those
    // already given are kept. It has no card amount, so the conversion below is skipped.
    if (r.palgaAkNr <= 0) {
        if (r.objKl.isEmpty())
            r.objKl = m_head.objKl;
        if (r.objKl2.isEmpty())
            r.objKl2 = m_head.objKl2;
        if (r.objKl3.isEmpty())
            r.objKl3 = m_head.objKl3;
        if (r.projektId <= 0)
            r.projektId = m_head.projektId;
        if (r.lepingId <= 0)
            r.lepingId = m_head.lepingId;
        return;
    }
    if (r.akValKood.isEmpty())
        r.akValKood = m_head.valKood;
    // f turns the card's currency into the order's. With f = 0.5, a card amount of 200 and no
    // order amount, the order amount becomes 100. If the order amount is given as 100, the card
    // amount is worked back to 200. The division is skipped when f is 0, and both results keep
    // four decimals.
    const double f = m_palk.Maarad().GetValuutaSuhe(r.akValKood, m_head.valKood, false, m_head.makseKuup);
    if (!r.summa)
        r.summa = zq::Decimal::fromDouble(f * (r.summaAk ? r.summaAk->toDouble() : 0), 4);
    else if (f != 0)
        r.summaAk = zq::Decimal::fromDouble(r.summa->toDouble() / f, 4);
}

// The row is completed by taidaRida before anything is inserted, so a refused pay type leaves no
// row behind. The caller's copy is not touched; the new id is the result.
int TdmPalgaOrder::LisaRida(TPalgaOrderRida rida) {
    enneDetaili();
    taidaRida(rida);
    zq::db::Query& q = lause(QStringLiteral("SELECT GEN_ID(PALGAORDERI_READ_ID_GEN, 1) FROM RDB$DATABASE"));
    q.open();
    q.next();
    rida.palgaorderiReadId = q.value(0).toInt();
    q.close();
    // Inserts the keys, the pay type and a zero amount; kirjutaRida then stores the full row, so
    // the complete column list is kept in one place. The row joins m_read after both statements
    // have succeeded.
    zq::db::Query& ins = lause(QStringLiteral("INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, "
                                              "PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD, SUM_VAL) "
                                              "VALUES (:ID, :H, :T, 0)"));
    ins.setParam(QStringLiteral("ID"), rida.palgaorderiReadId);
    ins.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    ins.setParam(QStringLiteral("T"), rida.tasuLiik);
    ins.execute();
    kirjutaRida(rida);
    m_read.push_back(rida);
    return rida.palgaorderiReadId;
}

// Stores all the editable columns of one row. A missing amount is written as 0, while an empty
// base type, card amount or card currency is written as null. The head's id in the condition keeps
// the update to rows of this order.
void TdmPalgaOrder::kirjutaRida(const TPalgaOrderRida& r) {
    zq::db::Query& q = lause(QStringLiteral(
        "UPDATE PALGAORDERI_READ SET TOOTASU_LIIGID_KOOD = :T, TOOTASU_LIIK_ALUS = :A, SUM_VAL = :S, "
        "PALGA_AK_NR = "
        ":NR, SUM_PALGA_AK_VAL = :SA, PALGA_AK_VAL_KOOD = :VA, OBJKL_KOOD = :O1, OBJKL_KOOD_2 = :O2, "
        "OBJKL_KOOD_3 "
        "= :O3, PROJEKT_ID = :P, LEPING_ID = :L, MAKSUVABA_TULU_R = :MR WHERE PALGAORDERI_READ_ID = :ID AND "
        "PALGAORDERI_HEAD_ID = :H"));
    q.setParam(QStringLiteral("T"), r.tasuLiik);
    q.setParam(QStringLiteral("A"), textOrNull(r.alusTasuLiik));
    q.setParam(QStringLiteral("S"), r.summa.value_or(zq::Decimal(0, 4)).toVariant());
    q.setParam(QStringLiteral("NR"), idOrNull(r.palgaAkNr));
    q.setParam(QStringLiteral("SA"), decOrNull(r.summaAk));
    q.setParam(QStringLiteral("VA"), textOrNull(r.akValKood));
    // The five dimension parameters, :O1 to :O3, :P and :L, are left to this helper.
    dokvaartus::bindDimensions(q, r);
    q.setParam(QStringLiteral("MR"), decOrNull(r.maksuvabaTuluR));
    q.setParam(QStringLiteral("ID"), r.palgaorderiReadId);
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.execute();
}

// An index out of range throws at once. The reference stays valid through the checks, because
// posting the head does not touch m_read.
void TdmPalgaOrder::MuudaRida(size_t index, TPalgaOrderRida rida) {
    TPalgaOrderRida& olemas = m_read.at(index);
    kontrolliReaMuutmine();
    if (olemas.palgaAkNr > 0 &&
        (rida.tasuLiik != olemas.tasuLiik || rida.alusTasuLiik != olemas.alusTasuLiik))
        throw EZQError(_("Palgaarvestuskaardiga seotud ridadel ei saa tasuliike muuta!"));
    // The row's id and card number come from the stored row whatever the caller passed, so a row
    // can be neither moved to another key nor cut loose from its card. Memory is updated after the
    // database, so a failed write leaves the old row showing.
    rida.palgaorderiReadId = olemas.palgaorderiReadId;
    rida.palgaAkNr = olemas.palgaAkNr;
    taidaRida(rida);
    kirjutaRida(rida);
    olemas = std::move(rida);
}

// Rows made from a payroll card cannot be deleted here. After the deletion the later rows move
// down by one, so indexes the caller holds beyond this one are out of date.
void TdmPalgaOrder::KustutaRida(size_t index) {
    const TPalgaOrderRida& rida = m_read.at(index);
    kontrolliReaMuutmine();
    if (rida.palgaAkNr > 0)
        throw EZQError(_("Palgaarvestuskaardiga seotud ridu ei saa kustutada!"));
    zq::db::Query& q = lause(QStringLiteral(
        "DELETE FROM PALGAORDERI_READ WHERE PALGAORDERI_READ_ID = :ID AND PALGAORDERI_HEAD_ID = :H"));
    q.setParam(QStringLiteral("ID"), rida.palgaorderiReadId);
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.execute();
    m_read.erase(m_read.begin() + std::ptrdiff_t(index));
}

// --- the other tables ---------------------------------------------------------------

namespace {

// Describes one computed table for the generic reading and editing below. The column list ends
// with a null pointer, which the search in MuudaTabeliRida stops at, so at most five of the six
// places can hold names.
struct TTabeliKirjeldus {
    const char* tabel;
    const char* votmeVeerg;
    const char* muudetavad[6];
};

// The computed tables of an order, their keys and the columns a hand edit
// may change.
const TTabeliKirjeldus kDetailid[] = {
    {"PALGAORDERI_KINNIPIDAMISED",
     "PO_KINNIPIDAMISE_ID",
     {"KINNIPIDAMISED_ID", "SELGITUS", "SUM_VAL", "KP_SAAJA_I_K_ID", "KP_SAAJA_PART_ID", nullptr}},
    {"PALGAORDERI_MAKSUD",
     "PALGAORDERI_MAKSUD_ID",
     {"ML_KOOD", "SUM_VAL", "ALUS_SUM_VAL", "SOODUST_SUM_VAL", nullptr}},
    {"PALGAORDERI_MAKSUD_TSD",
     "PALGAORDERI_MAKSUD_TSD_ID",
     {"SUM_VAL", "ALUS_SUM_VAL", "SOODUST_SUM_VAL", nullptr}},
    {"PALGAORDERI_TASUD_TSD",
     "PALGAORDERI_TASUD_TSD_ID",
     {"SUM_VAL", "TMV_MIN_ALUS_SUMMA", "MAKSUVABA_TULU", "TAIENDAV_MAKSUVABA_TULU", nullptr}},
    {"PALGAORDERI_MAKSUD_R", "PALGAORDERI_MAKSUD_R_ID", {"MAKSU_SUMMA_R", nullptr}},
};

// Finds the description whatever the letter case and throws for a table not listed. The statements
// below are built with the listed name and not with the caller's text.
const TTabeliKirjeldus& detail(const QString& tabel) {
    for (const TTabeliKirjeldus& k : kDetailid)
        if (tabel.compare(QLatin1String(k.tabel), Qt::CaseInsensitive) == 0)
            return k;
    throw EZQError(_("Tundmatu tabel '%1'").arg(tabel));
}

// The rows of a table of the order: the per-row taxes by their pay rows,
// the deductions with their recipients' names.
QString tabeliSql(const TTabeliKirjeldus& k) {
    const QString t = QLatin1String(k.tabel);
    if (t == QLatin1String("PALGAORDERI_KINNIPIDAMISED"))
        return QStringLiteral(
            "SELECT X.*, I.ISIK_KOGUNIMI AS KP_SAAJA_KOGUNIMI, P.FULL_NAME AS KP_SAAJA_PART_NIMI FROM "
            "PALGAORDERI_KINNIPIDAMISED X LEFT JOIN ISIKUTE_POHI I ON I.I_K_ID = X.KP_SAAJA_I_K_ID LEFT JOIN "
            "PARTNER P ON P.PART_ID = X.KP_SAAJA_PART_ID WHERE X.PALGAORDERI_HEAD_ID = :H ORDER BY "
            "X.PO_KINNIPIDAMISE_ID");
    // The per-row taxes are tied to a pay row and not to the head, so the order is reached through
    // PALGAORDERI_READ.
    if (t == QLatin1String("PALGAORDERI_MAKSUD_R"))
        return QStringLiteral(
            "SELECT X.* FROM PALGAORDERI_MAKSUD_R X JOIN PALGAORDERI_READ R ON "
            "R.PALGAORDERI_READ_ID = X.PALGAORDERI_READ_ID WHERE R.PALGAORDERI_HEAD_ID = :H ORDER "
            "BY X.PALGAORDERI_MAKSUD_R_ID");
    return QStringLiteral("SELECT * FROM %1 WHERE PALGAORDERI_HEAD_ID = :H ORDER BY %2")
        .arg(t, QLatin1String(k.votmeVeerg));
}

} // namespace

// Reads a table of the order as maps from column name to value. PALGAORDERI_READ has no entry in
// kDetailid and is handled before detail() would refuse it; its rows also carry the pay type's
// name, codes and accounts for the posting.
std::vector<QVariantMap> TdmPalgaOrder::TabeliRead(const QString& tabel) {
    std::vector<QVariantMap> out;
    const QString t = tabel.toUpper();
    QString sql;
    if (t == QLatin1String("PALGAORDERI_READ"))
        sql = QStringLiteral(
            "SELECT X.*, T.TOOTASU_LIIGID_NIMI, T.TOOTASU_LIIGID_TSD_KOOD, T.TTLS_KULUKONTO, "
            "T.TTLS_VOLAKONTO FROM PALGAORDERI_READ X LEFT JOIN TOOTASU_LIIGID_SISE T ON "
            "T.TOOTASU_LIIGID_KOOD = X.TOOTASU_LIIGID_KOOD WHERE X.PALGAORDERI_HEAD_ID = :H ORDER "
            "BY X.PALGAORDERI_READ_ID");
    else
        sql = tabeliSql(detail(t));
    zq::db::Query& q = lause(sql);
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.open();
    const int n = q.fieldCount();
    while (q.next()) {
        QVariantMap rida;
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            // Texts are trimmed so that padding from fixed-length columns does not get into
            // comparisons or postings. The keys are put in upper case because the posting lookups
            // search by upper-case names.
            if (v.typeId() == QMetaType::QString)
                v = v.toString().trimmed();
            rida.insert(q.fieldInfo(i).alias.toUpper(), v);
        }
        out.push_back(std::move(rida));
    }
    q.close();
    return out;
}

// Writes one value straight to the database. Nothing is cached here, so the caller sees the change
// by reading the table again. An unknown table is refused before the checks, which may post a new
// head.
void TdmPalgaOrder::MuudaTabeliRida(const QString& tabel, int id, const QString& veerg,
                                    const QVariant& vaartus) {
    const TTabeliKirjeldus& k = detail(tabel);
    kontrolliReaMuutmine();
    const char* leitud = nullptr;
    for (const char* const* c = k.muudetavad; *c; ++c)
        if (veerg.compare(QLatin1String(*c), Qt::CaseInsensitive) == 0)
            leitud = *c;
    if (!leitud)
        throw EZQError(_("Tundmatu veerg '%1'").arg(veerg));
    // PALGAORDERI_MAKSUD_R is limited to this order through its pay rows, the other tables by
    // their own head id.
    const QString alam = QLatin1String(k.tabel) == QLatin1String("PALGAORDERI_MAKSUD_R")
                             ? QStringLiteral("PALGAORDERI_READ_ID IN (SELECT PALGAORDERI_READ_ID FROM "
                                              "PALGAORDERI_READ WHERE PALGAORDERI_HEAD_ID = :H)")
                             : QStringLiteral("PALGAORDERI_HEAD_ID = :H");
    // A table or column name cannot be bound as a parameter, so they are put into the text from
    // the matched description; the value and the ids are bound.
    zq::db::Query& q =
        lause(QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3 = :ID AND %4")
                  .arg(QLatin1String(k.tabel), QLatin1String(leitud), QLatin1String(k.votmeVeerg), alam));
    q.setParam(QStringLiteral("V"), vaartus);
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.execute();
}

// The column list plays no part in deleting: a row of each described table can go. An id that
// belongs to another order matches nothing, and that is not reported as an error.
void TdmPalgaOrder::KustutaTabeliRida(const QString& tabel, int id) {
    const TTabeliKirjeldus& k = detail(tabel);
    kontrolliReaMuutmine();
    const QString alam = QLatin1String(k.tabel) == QLatin1String("PALGAORDERI_MAKSUD_R")
                             ? QStringLiteral("PALGAORDERI_READ_ID IN (SELECT PALGAORDERI_READ_ID FROM "
                                              "PALGAORDERI_READ WHERE PALGAORDERI_HEAD_ID = :H)")
                             : QStringLiteral("PALGAORDERI_HEAD_ID = :H");
    zq::db::Query& q = lause(QStringLiteral("DELETE FROM %1 WHERE %2 = :ID AND %3")
                                 .arg(QLatin1String(k.tabel), QLatin1String(k.votmeVeerg), alam));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.execute();
}

// --- posting variables ------------------------------------------------------------------

std::optional<QString> TdmPalgaOrder::PostingTabel(const QString& name, QString* field) {
    // Three answers are possible: an empty string for the header group, a table's name, or no
    // value for a name that fits no table. PALGAORDERI_MAKSUD_TSD_SUM_VAL gives
    // PALGAORDERI_MAKSUD_TSD with the field SUM_VAL; if PALGAORDERI_MAKSUD were tried first, the
    // field would wrongly be TSD_SUM_VAL.
    const QString n = name.toUpper();
    if (n.isEmpty() || n == QLatin1String("HEADER_GROUP"))
        return QString();
    for (const char* t : kTabelid) {
        const QString tabel = QLatin1String(t);
        if (n == tabel)
            return tabel;
        // Prefixed names are split only when the caller asks for the field. FirstInTable and
        // NextInTable pass null and so accept exact table names alone.
        if (field && n.startsWith(tabel + u'_')) {
            *field = n.mid(tabel.size() + 1);
            return tabel;
        }
    }
    return std::nullopt;
}

// The head as the posting sees it, built anew at each call, so it follows changes in m_head. A
// head column that is missing from this map cannot be found by a posting description.
QVariantMap TdmPalgaOrder::paiseVaartused() {
    const TPalgaOrderHead& h = m_head;
    const auto kuup = [](const QDate& d) {
        // An invalid date becomes a null that still has the date type, so maaraMuutuja gives the
        // variable an empty date and not an empty text.
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    };
    QVariantMap m;
    m.insert(QStringLiteral("PALGAORDERI_HEAD_ID"), h.palgaorderiHeadId);
    m.insert(QStringLiteral("PALGAORDERI_NR"), h.palgaorderiNr);
    m.insert(QStringLiteral("I_K_ID"), h.iKId);
    m.insert(QStringLiteral("P_PER_ID"), h.pPerId);
    m.insert(QStringLiteral("DOK_KUUP"), kuup(h.dokKuup));
    m.insert(QStringLiteral("MAKSTA_KUUP"), kuup(h.makstaKuup));
    m.insert(QStringLiteral("MAKSE_KUUP"), kuup(h.makseKuup));
    m.insert(QStringLiteral("MAKSE_SEISUND"), h.makseSeisund);
    m.insert(QStringLiteral("MAKSE_YLEK_SULAS"), h.makseYlekSulas ? QVariant(*h.makseYlekSulas) : QVariant());
    m.insert(QStringLiteral("OMA_PKONTO_ID"), h.omaPkontoId);
    m.insert(QStringLiteral("VM_DOK_NIMI"), h.vmDokNimi.trimmed());
    m.insert(QStringLiteral("VM_DOK_NR"), h.vmDokNr.trimmed());
    m.insert(QStringLiteral("VM_DOK_KUUP"), kuup(h.vmDokKuup));
    m.insert(QStringLiteral("VAL_KOOD"), h.valKood.trimmed());
    m.insert(QStringLiteral("TASUD_KOKKU"), h.tasudKokku.toVariant());
    m.insert(QStringLiteral("MAKSUVABA_TULU"), h.maksuvabaTulu.toVariant());
    m.insert(QStringLiteral("KINNIPEETUD_MAKSUD"), h.kinnipeetudMaksud.toVariant());
    m.insert(QStringLiteral("KINNIPIDAMISED_KOKKU"), h.kinnipidamisedKokku.toVariant());
    m.insert(QStringLiteral("VALJA_MAKSTA"), h.valjaMaksta.toVariant());
    m.insert(QStringLiteral("MAKSUD_MVT_REA_KAUPA"), h.maksudMvtReaKaupa);
    m.insert(QStringLiteral("KANDE_HEAD_ID"), h.kandeHeadId);
    m.insert(QStringLiteral("VERSIOON"), h.versioon);
    m.insert(QStringLiteral("STATE"), h.state);
    m.insert(QStringLiteral("ISIK_KOGUNIMI"), h.isikuNimi.trimmed());
    m.insert(QStringLiteral("P_PER_ALGUS"), kuup(h.perAlgus));
    m.insert(QStringLiteral("P_PER_LOPP"), kuup(h.perLopp));
    m.insert(QStringLiteral("OBJKL_KOOD"), h.objKl);
    m.insert(QStringLiteral("OBJKL_KOOD_2"), h.objKl2);
    m.insert(QStringLiteral("OBJKL_KOOD_3"), h.objKl3);
    m.insert(QStringLiteral("PROJEKT_ID"), h.projektId);
    m.insert(QStringLiteral("LEPING_ID"), h.lepingId);
    return m;
}

namespace {

// False means there is no number to use: a null, or a text that cannot be read as one. For a null,
// out is left as it was. Decimals are tried first, then the variant's own conversion.
bool numbriks(const QVariant& v, double& out) {
    if (v.isNull() || !v.isValid())
        return false;
    if (const auto d = zq::Decimal::fromVariant(v)) {
        out = d->toDouble();
        return true;
    }
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

// Declared ahead because GetExtVar uses it; the body stands at the end of the file.
void maaraMuutuja(zq::autopost::ContInpVar& var, const QVariant& v);

} // namespace

// Finds a number for a posting formula. A table's name without a field is not a value and gives
// false.
bool TdmPalgaOrder::FindVarInDataSets(const QString& name, double& value) {
    QString field;
    const std::optional<QString> tabel = PostingTabel(name, &field);
    if (tabel && !tabel->isEmpty() && field.isEmpty())
        return false;
    if (tabel && !tabel->isEmpty() && *tabel != QLatin1String("PALGAORDERI_HEAD")) {
        // A column of a row table has a value only while that table is being walked, and then it
        // is the current row's. For other tables the answer is false, with no fallback to the
        // head.
        if (m_konteeritavTabel != *tabel || m_konteeritavPos >= m_konteeritavad.size())
            return false;
        const QVariantMap& rida = m_konteeritavad[m_konteeritavPos];
        return rida.contains(field) && numbriks(rida.value(field), value);
    }
    const QVariantMap paise = paiseVaartused();
    // VALJA_MAKSTA and PALGAORDERI_HEAD_VALJA_MAKSTA lead to the same head value.
    const QString n = tabel && !field.isEmpty() ? field : name.toUpper();
    return paise.contains(n) && numbriks(paise.value(n), value);
}

// The order of search decides which value wins: a prefixed column of a row table, then the walked
// row, then the posting's own variables, then the head. While the pay rows are walked, a bare
// OBJKL_KOOD is therefore the row's, and PALGAORDERI_HEAD_OBJKL_KOOD still reaches the head's.
bool TdmPalgaOrder::GetExtVar(zq::autopost::ContInpVar& var) {
    const QString name = var.name().toUpper();
    QString field;
    const std::optional<QString> tabel = PostingTabel(name, &field);
    const QVariantMap* rida = !m_konteeritavTabel.isEmpty() && m_konteeritavPos < m_konteeritavad.size()
                                  ? &m_konteeritavad[m_konteeritavPos]
                                  : nullptr;
    if (tabel && !tabel->isEmpty() && !field.isEmpty() && *tabel != QLatin1String("PALGAORDERI_HEAD")) {
        if (!rida || m_konteeritavTabel != *tabel || !rida->contains(field))
            return false;
        maaraMuutuja(var, rida->value(field));
        return true;
    }
    if (rida && rida->contains(name)) {
        maaraMuutuja(var, rida->value(name));
        return true;
    }
    // The posting's own variables are asked only for names that point to no table of the order.
    if (!tabel || tabel->isEmpty()) {
        if (const std::optional<QVariant> v = konteeringuMuutuja(name)) {
            maaraMuutuja(var, *v);
            return true;
        }
    }
    const QVariantMap paise = paiseVaartused();
    const QString n = tabel && !field.isEmpty() ? field : name;
    if (!paise.contains(n))
        return false;
    maaraMuutuja(var, paise.value(n));
    return true;
}

// Starts a walk by reading the whole table into memory. The earlier walk is dropped first, even if
// this one fails. The head is a single record and is not walked, so it gives false, as an empty
// table does.
bool TdmPalgaOrder::FirstInTable(const QString& table) {
    m_konteeritavad.clear();
    m_konteeritavPos = 0;
    m_konteeritavTabel.clear();
    const std::optional<QString> tabel = PostingTabel(table, nullptr);
    if (!tabel || tabel->isEmpty() || *tabel == QLatin1String("PALGAORDERI_HEAD"))
        return false;
    m_konteeritavad = TabeliRead(*tabel);
    if (m_konteeritavad.empty())
        return false;
    // Set only when there are rows, so a non-empty name here tells the lookups that a current row
    // exists.
    m_konteeritavTabel = *tabel;
    return true;
}

bool TdmPalgaOrder::NextInTable(const QString& table) {
    const std::optional<QString> tabel = PostingTabel(table, nullptr);
    if (!tabel || *tabel != m_konteeritavTabel)
        return false;
    // With two rows, FirstInTable stands on row 0, the first call moves to row 1 and gives true,
    // and the second gives false and ends the walk. The rows are then released, and the lookups go
    // back to the head.
    if (++m_konteeritavPos >= m_konteeritavad.size()) {
        m_konteeritavTabel.clear();
        m_konteeritavad.clear();
        return false;
    }
    return true;
}

namespace {

// Passes a value on with its own type, so that the posting can tell dates, whole numbers,
// fractions and texts apart.
void maaraMuutuja(zq::autopost::ContInpVar& var, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        if (v.toDate().isValid())
            var.SetAsDateTime(QDateTime(v.toDate(), QTime()));
        else
            var.Assign(zq::util::VarData(zq::util::VarData::Date));
        return;
    case QMetaType::QDateTime:
        var.SetAsDateTime(v.toDateTime());
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        var.SetAsInt(v.toLongLong());
        return;
    default:
        break;
    }
    double d = 0;
    // Texts are kept out of the number test, so a code made of digits, such as "0123", stays a
    // text and keeps its leading zero.
    if (v.typeId() != QMetaType::QString && numbriks(v, d)) {
        var.SetAsDouble(d);
        return;
    }
    if (v.isNull() || v.toString().isEmpty())
        var.Assign(zq::util::VarData(zq::util::VarData::String));
    else
        var.SetAsString(v.toString());
}

} // namespace

} // namespace zq::payroll
