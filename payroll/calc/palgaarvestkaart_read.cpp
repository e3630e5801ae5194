// The calculation card as the card window edits it: the head's rules on
// post, the person's dimensions, the rows typed by hand with their guards,
// and the card's attachments.

#include "payroll/calc/palgaarvestkaart.h"

#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadok_vaartused.h"

namespace zq::payroll {

using dokvaartus::textOrNull;
using zq::util::_;
using zq::util::EZQError;

namespace {

// A typed amount: digits with a comma or a point, or arithmetic of them.
zq::Decimal typedAmount(const QString& text, int scale) {
    // The grid shows amounts with their thousands grouped ("1 850,00"): the
    // group blanks are no part of the number typed back.
    QString t = text.trimmed();
    // Plain, no-break and narrow no-break blanks all go, so "1 850,00" becomes "1850,00".
    t.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    // An empty cell is a zero amount, not an error.
    if (t.isEmpty())
        return zq::Decimal(0, scale);
    zq::util::EvalCallbacks none;
    try {
        // Points become commas before evaluation, so "12.5" and "12,5" both give 12.5. The change
        // is made on a copy, which keeps the user's own points in the error text below.
        return zq::Decimal::fromDouble(zq::util::EvalExpression(QString(t).replace(u'.', u','), none), scale);
    } catch (const zq::util::TEvalExpError&) {
        throw EZQError(_("'%1' ei ole arv").arg(t));
    }
}

// Yes is "1", "TRUE" or a text that begins with J or Y, in upper or lower case. Other texts, an
// empty one included, mean no.
bool typedYes(const QString& text) {
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("1") || t.startsWith(u'J') || t.startsWith(u'Y') || t == QLatin1String("TRUE");
}

} // namespace

// The gate for edits by hand: the card must be open and its head in state 5 or 3. PostingMode
// passes without a check.
void TdmPalgaArvestKaart::kontrolliMuudetav() {
    if (PostingMode)
        return;
    if (!m_open || (m_head.state != 5 && m_head.state != 3))
        throw EZQError(_("Dokument ei ole muutmise seisus!"));
}

// The card's state is checked first, so a computed row on a card that is not being edited gives
// the state error, not the row error.
void TdmPalgaArvestKaart::kontrolliReaMuutmine(const TPalgaAkRida& rida) {
    kontrolliMuudetav();
    if (!PostingMode && rida.masinaTehtud)
        throw EZQError(_("Arvutuslik rida: ei saa käsitsi muuta!"));
}

// Another main card of the person in the period (new, edited or saved) is
// the one to work on: the user may open it, and this head is not posted.
void TdmPalgaArvestKaart::kontrolliPohiKaart() {
    // Only a main card with both its person and its pay period set can clash with another one.
    if (m_head.lisakaart != 0 || m_head.iKId <= 0 || m_head.pPerId <= 0)
        return;
    // The card's own number is left out, so its other versions do not count as a clash. IS
    // DISTINCT FROM also compares nulls: a card without a number is still found, which a plain <>
    // would miss. Of several cards the one with the highest id is offered.
    zq::db::Query& q = lause(QStringLiteral(
        "SELECT FIRST 1 PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND P_PER_ID = :P AND STATE IN "
        "(0, 3, 5) AND COALESCE(LISAKAART, 0) = 0 AND PALGA_AK_NR IS DISTINCT FROM :NR ORDER BY "
        "PALGA_AK_HEAD_ID DESC"));
    q.setParam(QStringLiteral("I"), m_head.iKId);
    q.setParam(QStringLiteral("P"), m_head.pPerId);
    q.setParam(QStringLiteral("NR"), m_head.palgaAkNr);
    q.open();
    const int teine = q.next() ? q.value(0).toInt() : 0;
    // Closed before the question, so that no cursor stays open while the user thinks.
    q.close();
    if (teine <= 0)
        return;
    zq::util::DialogQuestion k;
    k.caption = _("Viga");
    k.icon = zq::util::MessageKind::Error;
    k.text = _("Isikul on juba selle palgaperioodi põhiarvestuskaart olemas!") + QStringLiteral("\r\n") +
             _("Avame kaardi?");
    if (zq::util::getUserDialogs().Ask(k) == zq::util::DialogAnswer::Yes && m_aken)
        m_aken->avaTeineKaart(teine);
    // Reached on either answer: a Yes only opens the other card first.
    zq::db::abortAction();
}

// Sets the person on the head in memory and takes the object classes, project, contract and name
// from the person's latest card version. Nothing is written to the database here.
void TdmPalgaArvestKaart::SetIsik(int iKId) {
    kontrolliMuudetav();
    m_head.iKId = iKId;
    zq::db::Query& q =
        lause(QStringLiteral("SELECT FIRST 1 OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, PROJEKT_ID, LEPING_ID, "
                             "ISIK_KOGUNIMI FROM ISIKU_KAARDID WHERE I_K_ID = :I ORDER BY VERSIOON DESC"));
    q.setParam(QStringLiteral("I"), iKId);
    q.open();
    if (q.next()) {
        m_head.objKl = q.value(0).toString().trimmed();
        m_head.objKl2 = q.value(1).toString().trimmed();
        m_head.objKl3 = q.value(2).toString().trimmed();
        // A null gives 0 through toInt, and a negative id is raised to 0 too.
        m_head.projektId = std::max(0, q.value(3).toInt());
        m_head.lepingId = std::max(0, q.value(4).toInt());
        m_head.isikuNimi = q.value(5).toString();
    }
    q.close();
}

// Gives a row with the defaults for typing by hand: not computed, amount 0.00, base currency of
// the date from GetKonstKuupaev. The row is not on the card until LisaKasitsiRida gets it.
TPalgaAkRida TdmPalgaArvestKaart::UusRida() {
    TPalgaAkRida r;
    r.masinaTehtud = false;
    r.summa = zq::Decimal(0, 2);
    r.valKood = zq::maindata::TCurrency::GetBaasValuuta(GetKonstKuupaev(QString()));
    return r;
}

// Puts one typed cell into the row passed in, with the column named in any letter case. Only that
// row object changes: the caller hands it to LisaKasitsiRida or MuudaRida to store it. A refused
// value throws before its field is set.
void TdmPalgaArvestKaart::SetReaVeerg(TPalgaAkRida& rida, const QString& veerg, const QString& tekst) {
    const QString v = veerg.toUpper();
    // These two columns are refused in PostingMode as well, since the mode is not asked here.
    if (v == QLatin1String("MASINA_TEHTUD") || v == QLatin1String("PALGA_VALEMID_ID"))
        throw EZQError(_("Arvutuslik veerg: ei saa käsitsi muuta!"));
    const QString t = tekst.trimmed();
    if (v == QLatin1String("TOOTASU_LIIGID_KOOD")) {
        // The base pay kind was chosen for the former pay kind, so it is dropped when the kind
        // changes.
        if (t != rida.tasuLiik)
            rida.alusTasuLiik.clear();
        rida.tasuLiik = t.toUpper();
    } else if (v == QLatin1String("TOOTASU_LIIK_ALUS")) {
        // A base has meaning only beside a pay kind, so the kind must be filled first. An empty
        // base is accepted and clears the field; a filled one must exist among the pay kinds.
        if (rida.tasuLiik.isEmpty())
            throw EZQError(_("Tasuliik määramata!"));
        if (!t.isEmpty()) {
            zq::db::Query& q = lause(QStringLiteral(
                "SELECT TOOTASU_LIIGID_KOOD FROM TOOTASU_LIIGID_SISE WHERE TOOTASU_LIIGID_KOOD = :T"));
            q.setParam(QStringLiteral("T"), t.toUpper());
            q.open();
            const bool on = q.next();
            // Closed before the possible throw, so that the error leaves no open cursor.
            q.close();
            if (!on)
                throw EZQError(_("Ei leia tasuliiki '%1'").arg(t));
        }
        rida.alusTasuLiik = t.toUpper();
    } else if (v == QLatin1String("SUMMA") || v == QLatin1String("SUM_VAL")) {
        rida.summa = typedAmount(t, 2);
    } else if (v == QLatin1String("KOGUS") || v == QLatin1String("TTY_KOGUS")) {
        // An empty quantity means no quantity, unlike an empty amount, which becomes 0.00.
        // Quantities keep four decimals, amounts two.
        rida.kogus = t.isEmpty() ? std::optional<zq::Decimal>() : typedAmount(t, 4);
    } else if (v == QLatin1String("SELGITUS")) {
        // The explanation is free text and keeps its outer blanks, so the untrimmed text is used.
        rida.selgitus = tekst;
    } else if (v == QLatin1String("KORDUB_PERIOODIDES")) {
        rida.kordub = typedYes(t);
    } else if (v == QLatin1String("VAL_KOOD")) {
        if (t.isEmpty())
            throw EZQError(_("Valuuta määramata!"));
        rida.valKood = t.toUpper();
    } else if (v == QLatin1String("OBJKL_KOOD")) {
        rida.objKl = t;
    } else if (v == QLatin1String("OBJKL_KOOD_2")) {
        rida.objKl2 = t;
    } else if (v == QLatin1String("OBJKL_KOOD_3")) {
        rida.objKl3 = t;
    } else if (v == QLatin1String("PROJEKT_ID")) {
        // Text that is not a whole number gives 0 through toInt, and a negative number is raised
        // to 0.
        rida.projektId = std::max(0, t.toInt());
    } else if (v == QLatin1String("LEPING_ID")) {
        rida.lepingId = std::max(0, t.toInt());
    } else if (v == QLatin1String("TOO_YHIK_KOOD")) {
        rida.tooYhik = t.toUpper();
    } else {
        throw EZQError(_("Tundmatu veerg '%1'").arg(veerg));
    }
}

// The row is taken by value, so the corrections below do not reach the caller's copy.
void TdmPalgaArvestKaart::LisaKasitsiRida(TPalgaAkRida rida) {
    kontrolliMuudetav();
    // Rows are stored under the head's id, so the head goes to the database before them.
    if (!m_headPosted)
        PostHead();
    if (!PostingMode) {
        // Outside PostingMode an added row counts as typed by hand, whatever the caller set;
        // otherwise kontrolliReaMuutmine would later refuse to change it.
        rida.masinaTehtud = false;
        rida.valemId = 0;
    }
    if (rida.valKood.isEmpty())
        rida.valKood = UusRida().valKood;
    lisaRida(std::move(rida));
}

// The guard looks at the row the card holds, not at the one passed in, so clearing masinaTehtud in
// the new values does not open a computed row for editing. An index out of range throws from at().
void TdmPalgaArvestKaart::MuudaRida(size_t index, const TPalgaAkRida& rida) {
    TPalgaAkRida& olemas = m_read.at(index);
    kontrolliReaMuutmine(olemas);
    if (!m_headPosted)
        PostHead();
    TPalgaAkRida uus = rida;
    // The id comes from the held row, so the update hits the same record whatever id the caller's
    // row carries.
    uus.palgaAkReadId = olemas.palgaAkReadId;
    // What the computation made stays as it made it.
    if (!PostingMode) {
        uus.masinaTehtud = olemas.masinaTehtud;
        uus.valemId = olemas.valemId;
    }
    taidaAlustasuLiik(uus);
    kirjutaRida(uus);
    // The row in memory is replaced only after the update, so a failed statement leaves it as it
    // was.
    olemas = std::move(uus);
}

// The head id stands in the condition beside the row id, so a row of another card cannot be
// changed by mistake.
void TdmPalgaArvestKaart::kirjutaRida(const TPalgaAkRida& rida) {
    zq::db::Query& q = lause(QStringLiteral(
        "UPDATE PALGA_AK_READ SET TOOTASU_LIIGID_KOOD = :T, PALGA_VALEMID_ID = :V, SELGITUS = :S, KOGUS = "
        ":K, "
        "SUMMA = :SU, VAL_KOOD = :VK, MASINA_TEHTUD = :M, KORDUB_PERIOODIDES = :KP, TOOTASU_LIIK_ALUS = :A, "
        "OBJKL_KOOD = :O1, OBJKL_KOOD_2 = :O2, OBJKL_KOOD_3 = :O3, PROJEKT_ID = :P, LEPING_ID = :L, "
        "TOO_YHIK_KOOD = :Y WHERE PALGA_AK_READ_ID = :ID AND PALGA_AK_HEAD_ID = :H"));
    bindReaVaartused(q, rida, &textOrNull);
    q.setParam(QStringLiteral("ID"), rida.palgaAkReadId);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
}

// Binds the row's values under the short names the SQL uses; a statement passed here must have all
// of them. The caller's tekst function decides how the codes are bound, while the explanation goes
// in as it is. A formula id of 0 and a missing quantity become null.
void TdmPalgaArvestKaart::bindReaVaartused(zq::db::Query& q, const TPalgaAkRida& rida,
                                           QVariant (*tekst)(const QString&)) {
    q.setParam(QStringLiteral("T"), tekst(rida.tasuLiik));
    q.setParam(QStringLiteral("V"), rida.valemId != 0 ? QVariant(rida.valemId) : QVariant());
    q.setParam(QStringLiteral("S"), rida.selgitus);
    q.setParam(QStringLiteral("K"), rida.kogus ? rida.kogus->toVariant() : QVariant());
    q.setParam(QStringLiteral("SU"), rida.summa.toVariant());
    q.setParam(QStringLiteral("VK"), tekst(rida.valKood));
    q.setParam(QStringLiteral("M"), rida.masinaTehtud ? 1 : 0);
    q.setParam(QStringLiteral("KP"), rida.kordub ? 1 : 0);
    q.setParam(QStringLiteral("A"), tekst(rida.alusTasuLiik));
    q.setParam(QStringLiteral("O1"), tekst(rida.objKl));
    q.setParam(QStringLiteral("O2"), tekst(rida.objKl2));
    q.setParam(QStringLiteral("O3"), tekst(rida.objKl3));
    q.setParam(QStringLiteral("P"), dokvaartus::idOrNull(rida.projektId));
    q.setParam(QStringLiteral("L"), dokvaartus::idOrNull(rida.lepingId));
    q.setParam(QStringLiteral("Y"), tekst(rida.tooYhik));
}

// Follows the same guards as MuudaRida, so computed rows can be deleted only in PostingMode.
void TdmPalgaArvestKaart::KustutaRida(size_t index) {
    const TPalgaAkRida& rida = m_read.at(index);
    kontrolliReaMuutmine(rida);
    if (!m_headPosted)
        PostHead();
    zq::db::Query& q = lause(
        QStringLiteral("DELETE FROM PALGA_AK_READ WHERE PALGA_AK_READ_ID = :ID AND PALGA_AK_HEAD_ID = :H"));
    q.setParam(QStringLiteral("ID"), rida.palgaAkReadId);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
    // Erased last: rida refers to this element and is used up to here, and a failed delete leaves
    // the list unchanged.
    m_read.erase(m_read.begin() + std::ptrdiff_t(index));
}

// A card without an id gives an empty list. The left join keeps a link whose document record is
// absent, and its name is then empty.
std::vector<TPalgaAkManus> TdmPalgaArvestKaart::Manused() {
    std::vector<TPalgaAkManus> out;
    if (m_head.palgaAkHeadId <= 0)
        return out;
    zq::db::Query& q = lause(QStringLiteral(
        "select ATTD_PALGA_AK_HEAD.ATTD_PALGA_AK_HEAD_ID, ATTD_PALGA_AK_HEAD.ATTD_DOKUMENT_ID, "
        "ATTD_DOCUMENT.DOCUMENT_NAME from ATTD_PALGA_AK_HEAD left join ATTD_DOCUMENT on "
        "ATTD_DOCUMENT.ATTD_DOCUMENT_ID = ATTD_PALGA_AK_HEAD.ATTD_DOKUMENT_ID where PALGA_AK_HEAD_ID = :H "
        "order by ATTD_PALGA_AK_HEAD.ATTD_PALGA_AK_HEAD_ID"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.open();
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    q.close();
    return out;
}

// A link of a card still being typed needs the head in the database first.
int TdmPalgaArvestKaart::LisaManus(int attdDokumentId) {
    if (!m_headPosted)
        PostHead();
    zq::db::Query& q = lause(QStringLiteral(
        "INSERT INTO ATTD_PALGA_AK_HEAD (ATTD_PALGA_AK_HEAD_ID, ATTD_DOKUMENT_ID, PALGA_AK_HEAD_ID) "
        "VALUES (GEN_ID(GEN_ATTD_PALGA_AK_HEAD_ID, 1), :D, :H) RETURNING ATTD_PALGA_AK_HEAD_ID"));
    q.setParam(QStringLiteral("D"), attdDokumentId);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
    const int id = q.value(0).toInt();
    // Committed at once, so the link does not wait for the card to be saved. The retaining form
    // keeps the transaction usable for further edits.
    trTrans().commitRetaining();
    return id;
}

// Removes only the link between card and document; the document record stays. A link id of another
// card deletes nothing.
void TdmPalgaArvestKaart::KustutaManus(int attdPalgaAkHeadId) {
    zq::db::Transaction& tr = trTrans();
    zq::db::Query& q = lause(QStringLiteral(
        "DELETE FROM ATTD_PALGA_AK_HEAD WHERE ATTD_PALGA_AK_HEAD_ID = :ID AND PALGA_AK_HEAD_ID = :H"));
    q.setParam(QStringLiteral("ID"), attdPalgaAkHeadId);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
    tr.commitRetaining();
}

// Links the card's documents to its ledger entry, and does nothing until both have ids. Documents
// the entry already has are skipped, so a second call adds no duplicates. The commit is left to
// the caller.
void TdmPalgaArvestKaart::CopyAttachmentsToEntry() {
    if (m_head.palgaAkHeadId <= 0 || m_head.kandeHeadId <= 0)
        return;
    zq::db::Query& q = lause(
        QStringLiteral("insert into ATTD_KANNE (ATTD_KANNE_ID, ATTD_DOCUMENT_ID, HEAD_ID) select "
                       "GEN_ID(GEN_ATTD_KANNE_ID, 1), "
                       "ATTD_DOKUMENT_ID, :HEAD_ID from "
                       "ATTD_PALGA_AK_HEAD where PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID and not exists(select "
                       "ATTD_DOCUMENT_ID from ATTD_KANNE kanne_kntr where kanne_kntr.HEAD_ID = :HEAD_ID and "
                       "kanne_kntr.attd_document_id = ATTD_PALGA_AK_HEAD.attd_dokument_id)"));
    q.setParam(QStringLiteral("HEAD_ID"), m_head.kandeHeadId);
    q.setParam(QStringLiteral("PALGA_AK_HEAD_ID"), m_head.palgaAkHeadId);
    q.execute();
}

} // namespace zq::payroll
