/*
 * Lists the unpaid card amounts with their totals, takes the amounts to pay now and turns them
 * into payroll orders. Laadi fills m_read, SetMaksame changes amounts in it and lets jaota carry
 * the change to the related rows, and Genereeri walks the same rows to build the orders. Laadi has
 * to run first, and without an amount set Genereeri makes nothing. The row order set by the
 * statement (currency, person, period) carries the whole scheme: the totals, the spreading and the
 * grouping into orders rely on rows of one currency and person standing together.
 */
#include "payroll/orders/palgaorderituletus.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder.h"

#include <algorithm>

namespace zq::payroll {

using zq::Decimal;
using zq::util::_;

namespace {

// The unpaid summary rows of the current versions of confirmed cards, in
// the staging order; the filters are bound, never spliced.
const char* const kPalgaAkdSql =
    "SELECT K.VAL_KOOD, H.I_K_ID, I.ISIK_KOGUNIMI, I.I_K_VERSIOON, K.TOOTASU_LIIGID_KOOD, "
    "TTLS.TOOTASU_LIIGID_NIMI, K.TOOTASU_LIIK_ALUS, TTLSA.TOOTASU_LIIGID_NIMI AS TOOTASU_LIIK_ALUS_NIMI, "
    "H.P_PER_ID, COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS), COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP), "
    "K.ARVESTATUD_VAL, K.MAKSTUD_VAL, H.PALGA_AK_NR, H.PALGA_AK_HEAD_ID, H.VERSIOON, K.PALGA_AK_KOOND_ID, "
    "K.OBJKL_KOOD, K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, K.LEPING_ID "
    "FROM PALGA_AK_KOOND K JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID "
    "LEFT JOIN ISIKUTE_POHI I ON I.I_K_ID = H.I_K_ID "
    "LEFT JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID "
    "LEFT JOIN TOOTASU_LIIGID_SISE TTLS ON TTLS.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIGID_KOOD "
    "LEFT JOIN TOOTASU_LIIGID_SISE TTLSA ON TTLSA.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIK_ALUS "
    "WHERE H.STATE = 0 AND H.KINNITATUD IS NOT NULL AND K.ARVESTATUD_VAL <> K.MAKSTUD_VAL "
    "AND TTLS.POTENTSIAALNE = 0 "
    "AND (CAST(:V AS VARCHAR(3)) IS NULL OR K.VAL_KOOD = :V) "
    "AND (CAST(:I AS INTEGER) IS NULL OR H.I_K_ID = :I) "
    "AND (CAST(:P AS INTEGER) IS NULL OR H.P_PER_ID = :P) "
    "ORDER BY K.VAL_KOOD, H.I_K_ID, H.P_PER_ID, K.TOOTASU_LIIGID_KOOD, K.TOOTASU_LIIK_ALUS";

// A null or unreadable value counts as 0.00. Two decimals from the start keep the sums and
// comparisons below in whole cents.
Decimal raha(const QVariant& v) {
    const auto d = Decimal::fromVariant(v);
    return d ? d->rescaled(2) : Decimal(0, 2);
}

// Null becomes an empty string, and padding blanks go, so that currency codes can be compared
// directly.
QString tekst(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

TPalgaOrderiteTuletus::TPalgaOrderiteTuletus(TdmTooPalkFirma& palk)
    : m_palk(palk) {}

// The word is translated, and SetMaksame compares the typed text with it exactly, so it must be
// typed as the current language shows it.
QString TPalgaOrderiteTuletus::KoikSona() {
    return _("kõik");
}

QString TPalgaOrderiteTuletus::EiMaksaSona() {
    return _("ei maksa");
}

// Replaces all rows: amounts set before are lost and row indexes held by a caller no longer fit.
// If the query fails, the list stays empty.
void TPalgaOrderiteTuletus::Laadi() {
    m_read.clear();
    zq::db::Transaction tr(m_palk.MainData().GetFirmaBaas(),
                           zq::db::TransactionOptions::readCommittedNoWait());
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, QString::fromLatin1(kPalgaAkdSql));
    // An unset filter is bound as null, which makes its "IS NULL OR" condition true for all rows.
    // IsikId 0 thus lists everybody, while IsikId 7 lists person 7.
    q.setParam(QStringLiteral("V"), ValKood.trimmed().isEmpty() ? QVariant() : QVariant(ValKood.trimmed()));
    q.setParam(QStringLiteral("I"), IsikId > 0 ? QVariant(IsikId) : QVariant());
    q.setParam(QStringLiteral("P"), PerId > 0 ? QVariant(PerId) : QVariant());
    q.open();
    // Card rows are collected apart from m_read because finding the end of a group needs a look at
    // the next card row, with no totals in between.
    std::vector<TTuletusRida> kaardiRead;
    while (q.next()) {
        TTuletusRida r;
        // The fields are read by position, so a column added to or moved in kPalgaAkdSql must be
        // followed through all the numbers below.
        r.valKood = tekst(q.value(0));
        r.iKId = q.value(1).toInt();
        r.isikuNimi = tekst(q.value(2));
        r.iKVersioon = q.value(3).toInt();
        r.tasuLiik = tekst(q.value(4));
        r.tasuLiigiNimi = tekst(q.value(5));
        r.alusTasuLiik = tekst(q.value(6));
        r.alusTasuLiigiNimi = tekst(q.value(7));
        r.pPerId = q.value(8).toInt();
        // Start and end are the card's own dates where it has them, otherwise those of its period
        // (the COALESCE in the statement).
        r.perAlgus = q.value(9).toDate();
        r.perLopp = q.value(10).toDate();
        r.arvestatud = raha(q.value(11));
        r.makstud = raha(q.value(12));
        r.palgaAkNr = q.value(13).toInt();
        r.palgaAkHeadId = q.value(14).toInt();
        r.palgaAkVersioon = q.value(15).toInt();
        r.palgaAkKoondId = q.value(16).toInt();
        r.objKl = tekst(q.value(17));
        r.objKl2 = tekst(q.value(18));
        r.objKl3 = tekst(q.value(19));
        r.projektId = q.value(20).toInt();
        r.lepingId = q.value(21).toInt();
        kaardiRead.push_back(std::move(r));
    }
    q.close();
    // The transaction ends here, before the totals are built, so none stays open while the user
    // enters amounts.
    scope.commit();

    // After each person's rows in a currency its total, after each
    // currency its total.
    TTuletusRida isik, valuuta;
    // Takes the person's data from the group's last row, adds the sums to the currency's and then
    // clears the collector. Without the clearing the next person's total would start from this
    // one's amounts.
    auto lopetaIsik = [&](const TTuletusRida& viimane) {
        isik.valKood = viimane.valKood;
        isik.iKId = viimane.iKId;
        isik.iKVersioon = viimane.iKVersioon;
        isik.isikuNimi = viimane.isikuNimi;
        isik.tasuLiigiNimi = _("KOKKU:");
        isik.reaTyyp = TTuletusRida::IsikuKokku;
        valuuta.arvestatud += isik.arvestatud;
        valuuta.makstud += isik.makstud;
        m_read.push_back(isik);
        isik = {};
    };
    // The person id stays 0 on a currency total; the row is recognised by reaTyyp and valKood.
    auto lopetaValuuta = [&](const QString& val) {
        valuuta.valKood = val;
        valuuta.isikuNimi = _("KOKKU:");
        valuuta.reaTyyp = TTuletusRida::ValuutaKokku;
        m_read.push_back(valuuta);
        valuuta = {};
    };
    // For one currency with person 7 owed 100 and 50 and person 9 owed 30, the rows become 100,
    // 50, total 150, 30, total 30, currency total 180.
    for (size_t i = 0; i < kaardiRead.size(); ++i) {
        const TTuletusRida& r = kaardiRead[i];
        m_read.push_back(r);
        isik.arvestatud += r.arvestatud;
        isik.makstud += r.makstud;
        const bool viimane = i + 1 == kaardiRead.size();
        // The last row counts as a change of currency. That closes both groups at the end and also
        // keeps the reads of i + 1, here and below, inside the vector.
        const bool uusValuuta = viimane || kaardiRead[i + 1].valKood != r.valKood;
        // A new currency ends the person too, even when the same person comes next, so somebody
        // paid in two currencies has a total in each. The person must be closed before the
        // currency, as lopetaIsik feeds the currency's sum.
        if (uusValuuta || kaardiRead[i + 1].iKId != r.iKId)
            lopetaIsik(r);
        if (uusValuuta)
            lopetaValuuta(r.valKood);
    }
}

// False means that the index or the text was refused and nothing has changed. True also covers an
// amount equal to the present one.
bool TPalgaOrderiteTuletus::SetMaksame(size_t index, const QString& sisend) {
    if (index >= m_read.size())
        return false;
    TTuletusRida& r = m_read[index];
    const QString t = sisend.trimmed();
    Decimal p(0, 2);
    if (t == KoikSona()) {
        p = r.tasumata();
    } else if (!t.isEmpty() && t != EiMaksaSona()) {
        // The user's decimal separator is turned into a point before parsing: with a comma as
        // separator, "12,5" is parsed as 12.5.
        QString s = zq::maindata::TdmMainData::NormalizeNumberText(t);
        s.replace(zq::util::getFormatSettings().decimalSeparator, u'.');
        const std::optional<Decimal> arv = Decimal::parse(s);
        if (!arv || arv->isNegative())
            return false;
        // Brought to cents first and limited afterwards: on a row with 120.50 unpaid, "200" gives
        // 120.50 and "20" gives 20.00.
        p = arv->rescaled(2);
        if (p > r.tasumata())
            p = r.tasumata();
    }
    // No amount compares as zero, so "none" on an untouched row leaves it without an amount and
    // nothing is spread.
    if (p == r.maksame.value_or(Decimal()))
        return true;
    // Has to be stored before jaota, which reads the new amount from the row itself.
    r.maksame = p;
    jaota(index);
    return true;
}

// Spreads a changed amount to pay within the row's currency: a card row
// gives its person total and the currency total their sums; a total hands
// its share (of the unpaid amount, to the cent) to the rows it covers.
void TPalgaOrderiteTuletus::jaota(size_t index) {
    const TTuletusRida muudetud = m_read[index];
    // The part of the paid amount that falls to a row. With 150 unpaid in the total and 75 to pay,
    // a row of 100 gets 100 * 75 / 150 = 50.00 and a row of 50 gets 25.00. Multiplying first
    // leaves a single rounding at the end. A zero total or amount gives 0.00 and avoids a division
    // by zero.
    auto suhe = [&](const Decimal& tasumata) {
        const Decimal p = muudetud.maksame.value_or(Decimal());
        const Decimal kogu = muudetud.tasumata();
        if (p.isZero() || kogu.isZero())
            return Decimal(0, 2);
        return (tasumata * p).divided(kogu, 2);
    };
    Decimal isikuSumma(0, 2);
    Decimal valuutaSumma(0, 2);
    // One pass is enough because Laadi puts card rows before their person's total and those totals
    // before the currency's. Each sum is complete when the row that shows it is reached.
    for (TTuletusRida& r : m_read) {
        if (r.valKood != muudetud.valKood)
            continue;
        switch (muudetud.reaTyyp) {
        // A changed card leaves the person's other cards alone. If one card now pays 40 and
        // another 10, the person's total becomes 50.
        case TTuletusRida::Kaart:
            if (r.iKId == muudetud.iKId && r.reaTyyp == TTuletusRida::Kaart)
                isikuSumma += r.maksame.value_or(Decimal());
            else if (r.iKId == muudetud.iKId && r.reaTyyp == TTuletusRida::IsikuKokku)
                r.maksame = isikuSumma;
            break;
        case TTuletusRida::IsikuKokku:
            if (r.iKId == muudetud.iKId && r.reaTyyp == TTuletusRida::Kaart)
                r.maksame = suhe(r.tasumata());
            break;
        // A currency total reaches cards and person totals alike; each takes the share that
        // matches its own unpaid amount.
        default:
            if (r.reaTyyp != TTuletusRida::ValuutaKokku)
                r.maksame = suhe(r.tasumata());
            break;
        }
        // Stands after the switch so that it adds the person total just rewritten there. A typed
        // currency total is kept as typed.
        if (r.reaTyyp == TTuletusRida::IsikuKokku)
            valuutaSumma += r.maksame.value_or(Decimal());
        else if (r.reaTyyp == TTuletusRida::ValuutaKokku && muudetud.reaTyyp != TTuletusRida::ValuutaKokku)
            r.maksame = valuutaSumma;
    }
}

TPalgaOrderiteTuletus::TTulemus
TPalgaOrderiteTuletus::Genereeri(const TPalgaOrdGenParams& p,
                                 const std::function<void(const std::vector<int>&)>& onOrderValmis) {
    TTulemus tulemus;
    // A target order counts only together with a person filter; without one its id is ignored and
    // new orders are made.
    const bool lisamine = SihtOrderId > 0 && IsikId > 0;
    std::unique_ptr<TdmPalgaOrder> order;
    // True while an order is begun but not saved. It tells the loop whether there is an order to
    // finish and the handler below whether there is one to undo.
    bool pooleli = false;
    QDate perAlgus;
    std::vector<int> kaardid;

    auto perioodiAlgus = [this](int perId) {
        zq::db::Transaction& tr = m_palk.GetTransaction();
        return zq::db::selectValue(
                   tr, QStringLiteral("SELECT P_PER_ALGUS FROM PALGA_PERIOODID WHERE P_PER_ID = :P"),
                   {{QStringLiteral("P"), perId}})
            .toDate();
    };
    // Finishes the order in hand. The flag falls directly after Save, so an exception from
    // onOrderValmis does not try to undo a saved order.
    auto lopeta = [&] {
        order->ArvutaYle();
        order->Save();
        pooleli = false;
        const int id = order->Head().palgaorderiHeadId;
        // The first order sets its id and a second one replaces it with -1, so an id remains just
        // when a single order was made; with none it stays 0.
        tulemus.ainusId = tulemus.orderid == 0 ? id : -1;
        ++tulemus.orderid;
        if (onOrderValmis)
            onOrderValmis(kaardid);
        // Duplicate cards are removed within an order, not across orders: a card paid in two
        // orders appears twice in the result.
        tulemus.kaardid.insert(tulemus.kaardid.end(), kaardid.begin(), kaardid.end());
        kaardid.clear();
    };
    try {
        for (const TTuletusRida& r : m_read) {
            // Totals serve the entry of amounts alone; their money is already on the card rows,
            // and using both would pay it twice.
            if (r.reaTyyp != TTuletusRida::Kaart || !r.maksame || r.maksame->isZero())
                continue;
            TPalgaOrderHead* h = pooleli ? &order->Head() : nullptr;
            if (!h || r.iKId != h->iKId || r.valKood != h->valKood.trimmed()) {
                // The currency test compares the card's currency; an order in
                // the currency replacing it belongs to the same rows.
                const bool samaOrder = h && r.iKId == h->iKId &&
                                       zq::maindata::TCurrency::GetKehtivValuuta(r.valKood, h->makseKuup) ==
                                           h->valKood.trimmed();
                if (!samaOrder) {
                    if (pooleli)
                        lopeta();
                    // One order module serves the whole run and is opened anew for each order;
                    // with nothing to pay it is not even created.
                    if (!order)
                        order = std::make_unique<TdmPalgaOrder>(m_palk);
                    order->PalgaorderiHeadId = lisamine ? SihtOrderId : -1;
                    order->Open(!lisamine);
                    if (lisamine) {
                        // A confirmed order or one in another's edit takes no rows.
                        if (!order->StartEdit())
                            throw zq::util::EZQError(
                                _("Palgaorderit nr %1 ei saa muuta!").arg(order->Head().palgaorderiNr));
                        // Set after StartEdit has succeeded, so a refused order is not cancelled.
                        // For a new order the flag is set before New, so a failure inside New is
                        // rolled back as well.
                        pooleli = true;
                    } else {
                        pooleli = true;
                        order->New();
                        TPalgaOrderHead& uus = order->Head();
                        uus.iKId = r.iKId;
                        uus.pPerId = r.pPerId;
                        // The card's currency is kept if it is valid on the payment date,
                        // otherwise its valid replacement is used. The rows still carry the card's
                        // currency in akValKood.
                        uus.valKood = zq::maindata::TCurrency::IsValuutaKehtiv(r.valKood, p.makseKuup)
                                          ? r.valKood
                                          : zq::maindata::TCurrency::GetKehtivValuuta(r.valKood, p.makseKuup);
                        uus.dokKuup = p.dokKuup;
                        // A date left empty in the dialog does not overwrite what the new order
                        // already holds.
                        if (p.makstaKuup.isValid())
                            uus.makstaKuup = p.makstaKuup;
                        if (p.makseKuup.isValid())
                            uus.makseKuup = p.makseKuup;
                        order->PostHead();
                    }
                    // Read from the order's head and not from the row, because a target order
                    // brings its own period.
                    perAlgus = perioodiAlgus(order->Head().pPerId);
                    h = &order->Head();
                }
            }
            // The order ends on the period with the latest start among its
            // rows.
            if (r.pPerId != h->pPerId && perAlgus.isValid() && perAlgus <= r.perAlgus) {
                // An order begun for January moves to February when a February row comes, and a
                // later January row leaves it there. Without a known start for the order's period
                // it is not moved.
                h->pPerId = r.pPerId;
                order->PostHead();
                // Later rows must be compared with the period just taken over, so its start is
                // read again.
                perAlgus = perioodiAlgus(r.pPerId);
            }
            TPalgaOrderRida rida;
            rida.tasuLiik = r.tasuLiik;
            rida.alusTasuLiik = r.alusTasuLiik;
            rida.akValKood = r.valKood;
            // The amount is in the card's currency, not necessarily the order's.
            rida.summaAk = *r.maksame;
            rida.palgaAkNr = r.palgaAkNr;
            rida.objKl = r.objKl;
            rida.objKl2 = r.objKl2;
            rida.objKl3 = r.objKl3;
            rida.projektId = r.projektId;
            rida.lepingId = r.lepingId;
            order->LisaRida(rida);
            // A card with several summary rows in the order is reported once.
            if (std::find(kaardid.begin(), kaardid.end(), r.palgaAkHeadId) == kaardid.end())
                kaardid.push_back(r.palgaAkHeadId);
        }
        // Orders are otherwise finished when a row for the next one turns up; the last has no such
        // row.
        if (pooleli)
            lopeta();
    } catch (...) {
        // The order being built goes; the finished ones are committed.
        if (order && pooleli) {
            // An extended order is cancelled and a new one rolled back. An error during this is
            // swallowed, so that the caller receives the original failure through the throw below.
            try {
                if (lisamine)
                    order->Cancel();
                else if (order->trTrans().isActive())
                    order->trTrans().rollback();
            } catch (...) {
            }
        }
        throw;
    }
    return tulemus;
}

} // namespace zq::payroll
