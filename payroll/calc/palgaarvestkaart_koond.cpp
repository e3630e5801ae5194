// The card's totals by pay type as the totals grid edits them, and the
// payroll orders that pay the card.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "payroll/calc/makseseisund.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgadok_vaartused.h"

namespace zq::payroll {

using dokvaartus::dec;
using dokvaartus::textOrNull;

// Reads the totals from the database at each call and keeps no copy in the module. A card without
// an id has no totals yet and gets an empty list without a query.
std::vector<TPalgaAkKoond> TdmPalgaArvestKaart::Koond() {
    std::vector<TPalgaAkKoond> out;
    if (m_head.palgaAkHeadId <= 0)
        return out;
    // The LEFT JOIN keeps a total whose pay type is empty or not found in TOOTASU_LIIGID_SISE;
    // only its name is then missing. The fields below are read by position, so a change to the
    // column order must be carried into the value() indexes.
    zq::db::Query& q = lause(QStringLiteral("SELECT K.PALGA_AK_KOOND_ID, K.TOOTASU_LIIGID_KOOD, "
                                            "T.TOOTASU_LIIGID_NIMI, K.VAL_KOOD, K.ARVESTATUD_VAL, "
                                            "K.MAKSTUD_VAL, K.TOOTASU_LIIK_ALUS, K.OBJKL_KOOD, "
                                            "K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, K.LEPING_ID "
                                            "FROM PALGA_AK_KOOND K LEFT JOIN TOOTASU_LIIGID_SISE T ON "
                                            "T.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIGID_KOOD "
                                            "WHERE K.PALGA_AK_HEAD_ID = :H ORDER BY K.PALGA_AK_KOOND_ID"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.open();
    while (q.next()) {
        TPalgaAkKoond k;
        k.palgaAkKoondId = q.value(0).toInt();
        k.tasuLiik = q.value(1).toString().trimmed();
        k.tasuLiigiNimi = q.value(2).toString().trimmed();
        k.valKood = q.value(3).toString().trimmed();
        k.arvestatud = dec(q.value(4));
        k.makstud = dec(q.value(5));
        k.alusTasuLiik = q.value(6).toString().trimmed();
        k.objKl = q.value(7).toString().trimmed();
        k.objKl2 = q.value(8).toString().trimmed();
        k.objKl3 = q.value(9).toString().trimmed();
        k.projektId = q.value(10).toInt();
        k.lepingId = q.value(11).toInt();
        out.push_back(std::move(k));
    }
    // The statement is only a reference obtained from lause(), so leaving the function does not
    // destroy it and the cursor is closed explicitly.
    q.close();
    return out;
}

// A total changes only with its card: a head being typed is written
// first, then the card must be new or edited.
void TdmPalgaArvestKaart::enneKoondiMuutmist() {
    // The state is checked before the head is posted, so a card that refuses the change does not
    // get its head written by the attempt. Adding, changing and deleting a total all pass through
    // here first.
    kontrolliMuudetav();
    if (!m_headPosted)
        PostHead();
}

// Works in two steps: the insert creates a row with just its keys, the currency and a zero amount,
// then kirjutaKoond fills in the rest, so that the full column list and its conversions stand in
// one place. The total is taken by value; the currency and id filled in here do not reach the
// caller's copy, which is why the id is returned.
int TdmPalgaArvestKaart::LisaKoond(TPalgaAkKoond koond) {
    enneKoondiMuutmist();
    // UusRida is called only for its currency, so a total typed without one gets the same currency
    // as a new row of the card.
    if (koond.valKood.isEmpty())
        koond.valKood = UusRida().valKood;
    zq::db::Query& q = lause(QStringLiteral(
        "INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, VAL_KOOD, ARVESTATUD_VAL) VALUES "
        "(GEN_ID(PALGA_AK_KOOND_ID_GEN, 1), :H, :V, 0) RETURNING PALGA_AK_KOOND_ID"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.setParam(QStringLiteral("V"), koond.valKood);
    q.execute();
    // The generated id must be in the total before kirjutaKoond runs, because its WHERE finds the
    // row by that id.
    koond.palgaAkKoondId = q.value(0).toInt();
    kirjutaKoond(koond);
    return koond.palgaAkKoondId;
}

void TdmPalgaArvestKaart::MuudaKoond(const TPalgaAkKoond& koond) {
    enneKoondiMuutmist();
    kirjutaKoond(koond);
}

// Writes every editable column from the given total, so a caller changing one field must pass the
// others with their present values. The row is matched by both its id and the card's, so an id
// that belongs to another card changes nothing.
void TdmPalgaArvestKaart::kirjutaKoond(const TPalgaAkKoond& k) {
    zq::db::Query& q = lause(QStringLiteral(
        "UPDATE PALGA_AK_KOOND SET TOOTASU_LIIGID_KOOD = :T, VAL_KOOD = :V, ARVESTATUD_VAL = :A, MAKSTUD_VAL "
        "= :M, "
        "TOOTASU_LIIK_ALUS = :B, OBJKL_KOOD = :O1, OBJKL_KOOD_2 = :O2, OBJKL_KOOD_3 = :O3, PROJEKT_ID = :P, "
        "LEPING_ID = :L WHERE PALGA_AK_KOOND_ID = :ID AND PALGA_AK_HEAD_ID = :H"));
    q.setParam(QStringLiteral("T"), textOrNull(k.tasuLiik));
    q.setParam(QStringLiteral("V"), k.valKood);
    // The accrued amount is brought to two decimals, so 100.5 is bound as 100.50, while the paid
    // amount keeps the scale it came with.
    q.setParam(QStringLiteral("A"), k.arvestatud.rescaled(2).toVariant());
    q.setParam(QStringLiteral("M"), k.makstud.toVariant());
    q.setParam(QStringLiteral("B"), textOrNull(k.alusTasuLiik));
    // Supplies the parameters not bound by name here: :O1, :O2, :O3, :P and :L.
    dokvaartus::bindDimensions(q, k);
    q.setParam(QStringLiteral("ID"), k.palgaAkKoondId);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
}

void TdmPalgaArvestKaart::KustutaKoond(int palgaAkKoondId) {
    // The head id used in the DELETE is read after this call, since posting a new head can be what
    // sets it.
    enneKoondiMuutmist();
    zq::db::Query& q = lause(
        QStringLiteral("DELETE FROM PALGA_AK_KOOND WHERE PALGA_AK_KOOND_ID = :ID AND PALGA_AK_HEAD_ID = :H"));
    q.setParam(QStringLiteral("ID"), palgaAkKoondId);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
}

// Order rows refer to the card by its number and not by its head id, so the search uses palgaAkNr.
// A card that has no number yet returns an empty list without a query.
std::vector<TSeotudPalgaOrder> TdmPalgaArvestKaart::SeotudPalgaOrderid() {
    std::vector<TSeotudPalgaOrder> out;
    if (m_head.palgaAkNr <= 0)
        return out;
    // Grouping by the order's head gives one entry per order. An order with two rows of 300 and
    // 200 for this card is listed once with 500; its rows for other cards are filtered out before
    // the sum. The list runs by payment date, then by order number.
    zq::db::Query& q = lause(QStringLiteral(
        "SELECT PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID, PALGAORDERI_HEAD.PALGAORDERI_NR, "
        "PALGAORDERI_HEAD.MAKSE_KUUP, "
        "PALGAORDERI_HEAD.MAKSE_SEISUND, PALGAORDERI_HEAD.VAL_KOOD, SUM(PALGAORDERI_READ.SUM_VAL) AS SUM_VAL "
        "FROM "
        "PALGAORDERI_READ JOIN PALGAORDERI_HEAD ON PALGAORDERI_READ.PALGAORDERI_HEAD_ID = "
        "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID WHERE PALGAORDERI_HEAD.STATE IN (0, 4) AND "
        "PALGAORDERI_READ.PALGA_AK_NR "
        "= :PALGA_AK_NR GROUP BY PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID, PALGAORDERI_HEAD.PALGAORDERI_NR, "
        "PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.MAKSE_SEISUND, PALGAORDERI_HEAD.VAL_KOOD ORDER BY "
        "PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.PALGAORDERI_NR"));
    q.setParam(QStringLiteral("PALGA_AK_NR"), m_head.palgaAkNr);
    q.open();
    while (q.next()) {
        TSeotudPalgaOrder o;
        o.palgaorderiHeadId = q.value(0).toInt();
        o.palgaorderiNr = q.value(1).toInt();
        o.makseKuup = q.value(2).toDate();
        o.makseSeisund = q.value(3).toInt();
        // The name is worked out from the state number just read; the query itself returns no text
        // for it.
        o.makseSeisundNimi = GetMakseSeisundNimi(o.makseSeisund);
        o.valKood = q.value(4).toString().trimmed();
        o.summa = dec(q.value(5));
        out.push_back(std::move(o));
    }
    q.close();
    return out;
}

} // namespace zq::payroll
