// The computation of a payroll order from its pay rows: gross, the
// deductions before tax, the tax-free income by the yearly or the monthly
// rule, the taxes (palgaorder_maksud.cpp), net, the deductions after tax
// and what is paid out; and the variables the order's formulas read while
// it runs, with the person's history on other orders.

#include "payroll/orders/palgaorder_arvutus.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/isikukaardidata.h"
#include "payroll/calc/makseseisund.h"
#include "payroll/calc/toopalkfirma.h"

#include <cmath>

namespace zq::payroll {

using zq::util::_;
using zq::util::EZQError;
using zq::util::RoundBank;

namespace {

QDate kuuAlgus(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}
QDate kuuLopp(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The working value ends when the computation does, however it ends.
class TArvutusKaib {
public:
    // While the flag is set, GetVariable answers from the working values; otherwise it goes
    // straight to the base class. Clearing it in the destructor covers an exception from a formula
    // as well as a normal return.
    explicit TArvutusKaib(bool& kaib)
        : m_kaib(kaib) {
        m_kaib = true;
    }
    ~TArvutusKaib() { m_kaib = false; }
    // A copy would clear the shared flag when it was destroyed, while the computation was still
    // running.
    TArvutusKaib(const TArvutusKaib&) = delete;
    TArvutusKaib& operator=(const TArvutusKaib&) = delete;

private:
    bool& m_kaib;
};

} // namespace

// Runs the stages in a fixed order, each leaving in *m_arv the values that formulas of the later
// stages read. For example, gross 1000 with 50 deducted before tax gives 950; taxes of 150 leave
// net 800; 100 deducted after tax leaves 700 to pay out, and the head gets 150 as total
// deductions.
void TdmPalgaOrder::ArvutaYle() {
    enneDetaili();
    // Checked before any row is deleted, so an order refused for its payment status keeps its
    // earlier results.
    if (m_head.makseSeisund >= 1)
        throw EZQError(
            _("Makse seisund '%1' ei luba ridu muuta!").arg(GetMakseSeisundNimi(m_head.makseSeisund)));
    *m_arv = TArvutus{};
    TArvutus& a = *m_arv;
    // Taken after the working values are reset, because a fresh TArvutus has the flag off and
    // would undo it.
    const TArvutusKaib kaib(a.kaib);
    // Results of an earlier run go first. Otherwise a second run would add to them, and the tax
    // variables, which read this order's own PALGAORDERI_MAKSUD rows, would pick up old amounts.
    for (const char* t : {"PALGAORDERI_MAKSUD", "PALGAORDERI_KINNIPIDAMISED", "PALGAORDERI_MAKSUD_TSD",
                          "PALGAORDERI_TASUD_TSD"}) {
        zq::db::Query& q =
            lause(QStringLiteral("DELETE FROM %1 WHERE PALGAORDERI_HEAD_ID = :H").arg(QLatin1String(t)));
        q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
        q.execute();
    }
    // The rows are added as decimals, a row without a sum counting as zero; the total becomes a
    // double and is rounded once.
    zq::Decimal summa(0, 4);
    for (const TPalgaOrderRida& r : m_read)
        summa += r.summa.value_or(zq::Decimal(0, 4));
    a.bruto = RoundBank(summa.toDouble());
    // BAAS_SUMMA and BAAS_SUMMA_JAAK start equal at each stage. ArvutaKinnipidamised lowers the
    // second one as it goes, so both have to be set again before the next stage.
    a.baas = a.baasJaak = a.bruto;

    a.kinnipEnne = ArvutaKinnipidamised(true, a.bruto);
    a.brutoEnne = a.bruto - a.kinnipEnne;
    a.baas = a.baasJaak = a.brutoEnne;

    double teised = 0;
    // Has to precede the taxes: this call decides kuuSkeem, which selects the scheme passed to
    // maksuSkeem, and fills in the tax-free limits kept in *m_arv.
    a.maksuvabaTulu = ArvutaMaksuvabaTulu(teised);

    double kinnipeetud = 0;
    double tooandja = 0;
    maksuSkeem(a.kuuSkeem, kinnipeetud, tooandja);
    a.kinnipeetud = kinnipeetud;

    // Only the withheld taxes lower the net; the tooandja amount is not taken from the person's
    // pay.
    a.neto = a.brutoEnne - a.kinnipeetud;
    a.baas = a.baasJaak = a.neto;
    a.kinnipParast = ArvutaKinnipidamised(false, a.neto);
    a.valjaMaksta = a.neto - a.kinnipParast;
    a.baas = a.baasJaak = a.valjaMaksta;

    TPalgaOrderHead& h = m_head;
    h.tasudKokku = zq::Decimal::fromDouble(a.bruto, 4);
    h.maksuvabaTulu = zq::Decimal::fromDouble(a.maksuvabaTulu, 4);
    h.kinnipeetudMaksud = zq::Decimal::fromDouble(a.kinnipeetud, 4);
    h.kinnipidamisedKokku = zq::Decimal::fromDouble(a.kinnipEnne + a.kinnipParast, 4);
    h.valjaMaksta = zq::Decimal::fromDouble(a.valjaMaksta, 4);
    h.maksudMvtReaKaupa = a.kuuSkeem ? 1 : 0;
    PostHead();
    loadRead();
}

// Computes the deductions of one round, before or after income tax, stores a row for each non-zero
// one and returns their sum. The caller must have set baasJaak to the same base beforehand, as
// only baas is set here.
double TdmPalgaOrder::ArvutaKinnipidamised(bool enneMakse, double baas) {
    TArvutus& a = *m_arv;
    a.baas = baas;
    struct TKinnip {
        int id;
        QString kirjeldus;
        QString valem;
        QString valKood;
        QVariant saajaIKId, saajaPartId;
    };
    std::vector<TKinnip> kinnipidamised;
    // Both ends of the validity period are inclusive and an empty end date leaves it open. The
    // order by id matters: a deduction's formula can read what the earlier ones left in
    // BAAS_SUMMA_JAAK.
    zq::db::Query& q = lause(QStringLiteral(
        "SELECT KINNIPIDAMISED_ID, KP_KIRJELDUS, KP_VALEM, VAL_KOOD, KP_SAAJA_I_K_ID, KP_SAAJA_PART_ID FROM "
        "KINNIPIDAMISED WHERE I_K_ID = :I "
        "AND "
        "KP_ENNE_TULUMAKSU = :E AND KP_ALATES <= :D AND (KP_KUNI >= :D OR KP_KUNI IS NULL) ORDER BY "
        "KINNIPIDAMISED_ID"));
    q.setParam(QStringLiteral("I"), m_head.iKId);
    q.setParam(QStringLiteral("E"), enneMakse ? 1 : 0);
    q.setParam(QStringLiteral("D"), m_head.makseKuup);
    q.open();
    // The list is read out and the query closed before any formula runs, since formulas come back
    // through GetVariable and may run queries of their own.
    while (q.next())
        kinnipidamised.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString().trimmed(),
                                  q.value(3).toString().trimmed(), q.value(4), q.value(5)});
    q.close();
    double kokku = 0;
    for (const TKinnip& k : kinnipidamised) {
        // A deduction without a currency is taken to be in the order's currency. Another currency
        // stops the whole computation, because nothing is converted here.
        if (!k.valKood.isEmpty() && k.valKood != m_head.valKood.trimmed())
            throw EZQError(_("Kinnipidamise valuuta ei saa olla erinev palgaorderi valuutast"));
        // The KINNIP_ variables answer for the deduction named here, so its id is set and the sums
        // kept for the previous one are dropped before the formula is evaluated.
        a.kinnipId = k.id;
        for (auto& v : a.kinnip)
            v.reset();
        const double summa = RoundBank(ArvutaValem(k.valem));
        // A deduction that rounds to zero leaves no row and does not change the remaining base.
        if (summa == 0)
            continue;
        zq::db::Query& ins = lause(QStringLiteral(
            "INSERT INTO PALGAORDERI_KINNIPIDAMISED (PO_KINNIPIDAMISE_ID, PALGAORDERI_HEAD_ID, "
            "KINNIPIDAMISED_ID, "
            "SELGITUS, SUM_VAL, KP_SAAJA_I_K_ID, KP_SAAJA_PART_ID) VALUES (GEN_ID(PO_KINNIPIDAMISED_ID_GEN, "
            "1), "
            ":H, :K, :S, :V, :SI, :SP)"));
        ins.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
        ins.setParam(QStringLiteral("K"), k.id);
        ins.setParam(QStringLiteral("S"), k.kirjeldus);
        ins.setParam(QStringLiteral("V"), zq::Decimal::fromDouble(summa, 4).toVariant());
        // The recipient goes with the deduction to its order.
        ins.setParam(QStringLiteral("SI"), k.saajaIKId);
        ins.setParam(QStringLiteral("SP"), k.saajaPartId);
        ins.execute();
        // With a base of 800 and a first deduction of 100, a following formula of 10% gives 70 on
        // BAAS_SUMMA_JAAK but 80 on BAAS_SUMMA.
        a.baasJaak -= summa;
        kokku += summa;
    }
    // With no deduction current, the KINNIP_ variables report no value to the formulas evaluated
    // after this round, instead of the last deduction's history.
    a.kinnipId = -1;
    for (auto& v : a.kinnip)
        v.reset();
    return kokku;
}

// The person's tax-free income application valid in the month of the
// date: its monthly amount, -1 when it names none; none without one. The
// payroll module's lookup is the one reading of the applications.
std::optional<double> TdmPalgaOrder::taotlus(const QDate& kuu) {
    double maksimum = -1;
    if (!m_palk.LeiaMaksuvabaTuluAvaldus(m_head.iKId, &maksimum, kuu))
        return std::nullopt;
    return maksimum;
}

// The months with an application, from the payment's month back to the
// first month counted: the company's first payroll month or the counting
// start, whichever is later.
int TdmPalgaOrder::taotlusteKuud() {
    // Relies on ArvutaMaksuvabaTulu having set loendusAlgus. For a payment in May, a counting
    // start of 1 January and a first payroll month of March, the months tried are May, April and
    // March, so the result is at most 3.
    const QDate algus = m_arv->loendusAlgus;
    const QVariant esimene =
        zq::db::selectValue(trTrans(), QStringLiteral("SELECT MIN(P_PER_ALGUS) FROM PALGA_PERIOODID"));
    QDate esimeneKuu = esimene.toDate().isValid() ? kuuAlgus(esimene.toDate()) : QDate();
    // Without any payroll period the minimum is null and the counting start decides alone. A start
    // in the middle of a month counts that whole month.
    if (!esimeneKuu.isValid() || algus > esimeneKuu)
        esimeneKuu = kuuAlgus(algus);
    int kuud = 0;
    // Both ends are first days of months, so stepping by a month never lands on a shortened date
    // and the first month is included.
    for (QDate k = kuuAlgus(m_head.makseKuup); k >= esimeneKuu; k = k.addMonths(-1))
        if (taotlus(k))
            ++kuud;
    return kuud;
}

// Under the monthly scheme the result is the amount applied for, capped by the monthly limit.
// Under the yearly rule it is the limit accumulated over the months with an application, less what
// earlier orders used. The settings found on the way stay in *m_arv.
double TdmPalgaOrder::ArvutaMaksuvabaTulu(double& teisteKasutatud) {
    TArvutus& a = *m_arv;
    const QDate d = m_head.makseKuup;
    teisteKasutatud = 0;
    a.loendusAlgus = QDate();
    a.kuuSkeem = m_palk.JurKood() == 0 && d.year() >= 2018;
    const std::optional<double> t = taotlus(d);
    // Without a valid application nothing is tax-free, and the counting start stays empty and the
    // limits zero. An application for zero ends here only under the monthly scheme; the yearly
    // rule never uses the amount, just the fact that there is an application.
    if (!t || (a.kuuSkeem && *t == 0)) {
        a.taotletud = 0;
        return 0;
    }
    double summa = *t;
    bool leitud = false;
    // The rate is kept per year and used per month: 6000 a year gives a limit of 500.
    const double m = GetMaksumaarVar(QStringLiteral("MAKSU_MAAR_AASTA_TMV_MIN"), d, leitud) / 12;
    a.kuuMax = m;
    if (a.kuuSkeem) {
        // With a limit of 500, an application for 300 stays 300, one for 700 becomes 500, and one
        // that names no amount (-1) also gets 500.
        if (summa <= -1 || summa > m)
            summa = m;
        a.vahAlgus = GetMaksumaarVar(QStringLiteral("MAKSU_MAAR_AASTA_TMV_VAH"), d, leitud) / 12;
        a.nullPunkt = GetMaksumaarVar(QStringLiteral("MAKSU_MAAR_AASTA_TMV_NULL"), d, leitud) / 12;
    }
    // The opening balance of tax-free income used before the company's
    // payroll began here.
    QDate algDatum;
    double algSumma = 0;
    QString algVal;
    {
        zq::db::Query& q = lause(QStringLiteral("SELECT FIRST 1 MVT_VALJAM_ALATES, MVT_ALGSUMMA, VAL_KOOD "
                                                "FROM ISIKU_ALGSALDOD WHERE I_K_ID = :I"));
        q.setParam(QStringLiteral("I"), m_head.iKId);
        q.open();
        if (q.next()) {
            algDatum = q.value(0).toDate();
            algSumma = q.isNull(1) ? 0 : zq::Decimal::fromVariant(q.value(1))->toDouble();
            algVal = q.value(2).toString().trimmed();
        }
        q.close();
    }
    const QDate perAlgus = a.kuuSkeem ? kuuAlgus(d) : QDate(d.year(), 1, 1);
    // An opening balance matters only when it is dated after the period began; counting then
    // starts from its date. With a yearly period and a balance dated 1 April, orders of January to
    // March are left out. An older balance is ignored and the period's own start is used.
    if (algDatum.isValid() && algDatum > perAlgus) {
        a.loendusAlgus = algDatum;
        if (algSumma != 0) {
            if (a.kuuSkeem)
                algSumma = 0;
            else
                algSumma *= m_palk.Maarad().GetValuutaSuhe(algVal.isEmpty() ? m_head.valKood : algVal,
                                                           m_head.valKood, false, algDatum);
        }
    } else {
        a.loendusAlgus = perAlgus;
        algSumma = 0;
    }
    // The monthly scheme does not subtract here what other orders of the month have used, so the
    // amount used by others is recorded as zero.
    if (a.kuuSkeem) {
        teisteKasutatud = 0;
        a.teisteKasutatud = 0;
        a.taotletud = summa;
        return summa;
    }
    // Orders of the same day are ranked by number so that they do not count each other. If orders
    // 12 and 15 are both paid on 10 May, 15 counts the amount of 12, but 12 does not count that of
    // 15.
    double u = teisendatudSummad(
        QStringLiteral(
            "SELECT VAL_KOOD, MAKSE_KUUP, SUM(MAKSUVABA_TULU) FROM PALGAORDERI_HEAD WHERE "
            "PALGAORDERI_NR <> :NR AND STATE IN (0, 4) AND I_K_ID = :I AND MAKSE_KUUP BETWEEN :A AND :D "
            "AND (MAKSE_KUUP < :D OR PALGAORDERI_NR < :NR) GROUP BY VAL_KOOD, MAKSE_KUUP"),
        {{QStringLiteral("NR"), m_head.palgaorderiNr},
         {QStringLiteral("I"), m_head.iKId},
         {QStringLiteral("A"), a.loendusAlgus},
         {QStringLiteral("D"), d}},
        1)[0];
    const int kuud = taotlusteKuud();
    u -= algSumma;
    // Without an opening balance, 5 months at 500 with 1800 already used leave 700. If more was
    // used than has accumulated, the result is zero, not a negative amount.
    double g = kuud * m - u;
    if (g < 0)
        g = 0;
    teisteKasutatud = u < 0 ? 0 : u;
    a.teisteKasutatud = teisteKasutatud;
    a.taotletud = RoundBank(g);
    return a.taotletud;
}

// Runs a history query and adds up its groups in the order's currency. The statement must return
// the currency, the payment date and then n sums, grouped by the first two, because each group is
// converted at the rate of its own date. The result has n elements even when no row is found, so
// callers can index it directly.
std::vector<double> TdmPalgaOrder::teisendatudSummad(const QString& sql, const QVariantMap& params, int n) {
    std::vector<double> out(size_t(n), 0.0);
    struct TGrupp {
        QString val;
        QDate kuup;
        std::vector<double> s;
    };
    std::vector<TGrupp> grupid;
    zq::db::Query& q = lause(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    while (q.next()) {
        TGrupp g{q.value(0).toString().trimmed(), q.value(1).toDate(), {}};
        for (int i = 0; i < n; ++i)
            g.s.push_back(q.isNull(2 + i) ? 0 : zq::Decimal::fromVariant(q.value(2 + i))->toDouble());
        grupid.push_back(std::move(g));
    }
    q.close();
    for (const TGrupp& g : grupid) {
        double f = 1;
        try {
            // A group without a currency is taken to be in the order's own currency.
            f = m_palk.Maarad().GetValuutaSuhe(g.val.isEmpty() ? m_head.valKood : g.val, m_head.valKood, true,
                                               g.kuup);
        } catch (const EZQError& e) {
            // A group whose rate cannot be had is reported to the user and left out of the sums;
            // the computation itself goes on.
            zq::util::getUserDialogs().Error(e.message());
            continue;
        }
        for (int i = 0; i < n; ++i)
            out[size_t(i)] += g.s[size_t(i)] * f;
    }
    return out;
}

// A deduction's amounts on other orders: 0 in the month, 1 up to the
// payment date, 2 all of them.
double TdmPalgaOrder::kinnipSumma(int liik) {
    // The value of liik is the position of the variable's name in the kKinnip list of
    // ajaluguMuutuja, so the two must stay in step.
    const QDate d = m_head.makseKuup;
    QString sql = QStringLiteral("SELECT H.VAL_KOOD, H.MAKSE_KUUP, SUM(K.SUM_VAL) FROM PALGAORDERI_HEAD H "
                                 "JOIN PALGAORDERI_KINNIPIDAMISED K "
                                 "ON K.PALGAORDERI_HEAD_ID = H.PALGAORDERI_HEAD_ID WHERE H.PALGAORDERI_NR <> "
                                 ":NR AND H.STATE IN (0, 4) AND "
                                 "K.KINNIPIDAMISED_ID = :K AND H.I_K_ID = :I");
    QVariantMap p{{QStringLiteral("NR"), m_head.palgaorderiNr},
                  {QStringLiteral("K"), m_arv->kinnipId},
                  {QStringLiteral("I"), m_head.iKId}};
    // The month runs to its last day, so orders paid later in the month than this one count too.
    // Here and up to the payment date, orders of the same day count whatever their number.
    if (liik == 0) {
        sql += QStringLiteral(" AND H.MAKSE_KUUP BETWEEN :A AND :L");
        p.insert(QStringLiteral("A"), kuuAlgus(d));
        p.insert(QStringLiteral("L"), kuuLopp(d));
    } else if (liik == 1) {
        sql += QStringLiteral(" AND H.MAKSE_KUUP <= :D");
        p.insert(QStringLiteral("D"), d);
    }
    sql += QStringLiteral(" GROUP BY H.VAL_KOOD, H.MAKSE_KUUP");
    return RoundBank(teisendatudSummad(sql, p, 1)[0]);
}

// The gross subject to the tax code on the person's orders from the start
// to the payment date (the month's end with the monthly scheme), this
// order included or not.
double TdmPalgaOrder::mlBruto(const QString& mlKood, const QDate& algus, bool kaasaArvatud) {
    const TArvutus& a = *m_arv;
    const QDate d = m_head.makseKuup;
    // A pay row belongs to the tax code through its pay type's TSD code. The joins are inner, so
    // rows whose type is not linked to the code drop out of the sum.
    QString sql = QStringLiteral(
        "SELECT H.VAL_KOOD, H.MAKSE_KUUP, SUM(R.SUM_VAL) FROM PALGAORDERI_HEAD H JOIN PALGAORDERI_READ R ON "
        "R.PALGAORDERI_HEAD_ID = H.PALGAORDERI_HEAD_ID JOIN TOOTASU_LIIGID_SISE T ON T.TOOTASU_LIIGID_KOOD = "
        "R.TOOTASU_LIIGID_KOOD JOIN TTL_TSD_ML M ON M.TOOTASU_LIIGID_TSD_KOOD = T.TOOTASU_LIIGID_TSD_KOOD "
        "AND "
        "M.ML_KOOD = :ML WHERE H.I_K_ID = :I");
    QVariantMap p{{QStringLiteral("ML"), mlKood},
                  {QStringLiteral("I"), m_head.iKId},
                  {QStringLiteral("NR"), m_head.palgaorderiNr},
                  {QStringLiteral("A"), algus},
                  {QStringLiteral("L"), a.kuuSkeem ? kuuLopp(d) : d}};
    if (!kaasaArvatud)
        sql += QStringLiteral(" AND H.PALGAORDERI_NR <> :NR");
    sql += QStringLiteral(" AND H.MAKSE_KUUP BETWEEN :A AND :L");
    // Under the yearly rule orders of the same day count by number, and "<=" lets this order
    // itself through when it is included. The monthly scheme takes the whole month and needs no
    // such ranking.
    if (!a.kuuSkeem) {
        sql += kaasaArvatud ? QStringLiteral(" AND (H.MAKSE_KUUP < :D OR H.PALGAORDERI_NR <= :NR)")
                            : QStringLiteral(" AND (H.MAKSE_KUUP < :D OR H.PALGAORDERI_NR < :NR)");
        p.insert(QStringLiteral("D"), d);
    }
    // This order is accepted in other states than the rest of the person's orders. AND binds
    // tighter than OR in SQL, so each list of states applies to its own side, and the outer
    // brackets keep the OR from loosening the conditions before it.
    sql += kaasaArvatud
               ? QStringLiteral(" AND (H.PALGAORDERI_NR = :NR AND H.STATE IN (3, 5) OR H.PALGAORDERI_NR <> "
                                ":NR AND H.STATE IN (0, 4))")
               : QStringLiteral(" AND H.STATE IN (0, 4)");
    sql += QStringLiteral(" GROUP BY H.VAL_KOOD, H.MAKSE_KUUP");
    return RoundBank(teisendatudSummad(sql, p, 1)[0]);
}

// The base, relief and tax of the current tax code on other orders before
// this one: 0 in the month, 1 in the payroll period, 2 in the person's
// income-tax-rate period.
void TdmPalgaOrder::maksuPere(int pere) {
    TArvutus& a = *m_arv;
    const QDate d = m_head.makseKuup;
    QString sql = QStringLiteral(
        "SELECT H.VAL_KOOD, H.MAKSE_KUUP, SUM(M.ALUS_SUM_VAL), SUM(M.SOODUST_SUM_VAL), SUM(M.SUM_VAL) FROM "
        "PALGAORDERI_HEAD H JOIN PALGAORDERI_MAKSUD M ON M.PALGAORDERI_HEAD_ID = H.PALGAORDERI_HEAD_ID WHERE "
        "H.I_K_ID = :I AND M.ML_KOOD = :ML AND H.PALGAORDERI_NR <> :NR");
    QVariantMap p{{QStringLiteral("I"), m_head.iKId},
                  {QStringLiteral("ML"), a.mlKood},
                  {QStringLiteral("NR"), m_head.palgaorderiNr},
                  {QStringLiteral("D"), d}};
    if (pere == 0) {
        sql += QStringLiteral(" AND H.MAKSE_KUUP BETWEEN :A AND :D");
        p.insert(QStringLiteral("A"), kuuAlgus(d));
    } else if (pere == 1) {
        sql += QStringLiteral(" AND H.P_PER_ID = :P");
        p.insert(QStringLiteral("P"), m_head.pPerId);
    } else {
        TIsikuKaardiData data;
        const QDate algus = m_palk.IsikuAndmed().GetTmPiiriAlgus(m_head.iKId, data, d);
        // Without a start of the rate period, all earlier orders of the person are counted.
        if (algus.isValid()) {
            sql += QStringLiteral(" AND H.MAKSE_KUUP BETWEEN :A AND :D");
            p.insert(QStringLiteral("A"), algus);
        } else {
            sql += QStringLiteral(" AND H.MAKSE_KUUP <= :D");
        }
    }
    // Appended for each of the three periods, so an order of the same payroll period that is paid
    // later, or on the same day with a higher number, is not counted.
    sql += QStringLiteral(" AND (H.MAKSE_KUUP < :D OR H.PALGAORDERI_NR < :NR) AND H.STATE IN (0, 4) GROUP BY "
                          "H.VAL_KOOD, H.MAKSE_KUUP");
    // The sums come in the order base, relief, tax; ajaluguMuutuja indexes them by the same order
    // in its kOsad list.
    const std::vector<double> s = teisendatudSummad(sql, p, 3);
    for (int i = 0; i < 3; ++i)
        a.pere[pere][i] = s[size_t(i)];
    a.pereLaetud[pere] = true;
}

// Has to be called when the current tax code changes; otherwise the next code's formulas would
// read the previous code's history. The rate, base and relief of the code are not touched here,
// nor is the paid-out sum of the month, which does not depend on the code.
void TdmPalgaOrder::tyhjendaMaksuKood() {
    TArvutus& a = *m_arv;
    a.mlBrutoKuus.reset();
    for (bool& l : a.pereLaetud)
        l = false;
}

// The order variables that sum the person's other orders: computed on first
// use and kept while what they depend on stays. False for another name.
bool TdmPalgaOrder::ajaluguMuutuja(const QString& name, bool& found, double& v) {
    TArvutus& a = *m_arv;
    // The return value says that the name belongs here, while found says whether it has a value. A
    // known name without a current deduction or tax code thus gives true with found false, and
    // GetVariable does not pass it on to the base class.
    const auto vastus = [&v](double x) {
        v = x;
        return true;
    };
    static const QStringList kKinnip = {QStringLiteral("KINNIP_SAMAS_KUUS"),
                                        QStringLiteral("KINNIP_EELM_SALDO"), QStringLiteral("KINNIP_SALDO")};
    if (const int i = int(kKinnip.indexOf(name)); i >= 0) {
        found = a.kinnipId > 0;
        if (!found)
            return vastus(0);
        if (!a.kinnip[i])
            a.kinnip[i] = kinnipSumma(i);
        return vastus(*a.kinnip[i]);
    }
    if (name == QLatin1String("VALJA_MAKSTA_SAMAS_KUUS")) {
        // Depends on neither the deduction nor the tax code, so one reading serves the whole
        // computation.
        if (!a.valjaKuus) {
            const QDate d = m_head.makseKuup;
            a.valjaKuus = RoundBank(teisendatudSummad(
                QStringLiteral(
                    "SELECT VAL_KOOD, MAKSE_KUUP, SUM(VALJA_MAKSTA) FROM PALGAORDERI_HEAD WHERE "
                    "PALGAORDERI_NR <> :NR AND STATE IN (0, 4) AND I_K_ID = :I AND MAKSE_KUUP BETWEEN "
                    ":A AND :L GROUP BY VAL_KOOD, MAKSE_KUUP"),
                {{QStringLiteral("NR"), m_head.palgaorderiNr},
                 {QStringLiteral("I"), m_head.iKId},
                 {QStringLiteral("A"), kuuAlgus(d)},
                 {QStringLiteral("L"), kuuLopp(d)}},
                1)[0]);
        }
        found = true;
        return vastus(*a.valjaKuus);
    }
    if (name == QLatin1String("ML_BRUTO_SAMAS_KUUS")) {
        found = !a.mlKood.isEmpty();
        if (!found)
            return vastus(0);
        if (!a.mlBrutoKuus)
            a.mlBrutoKuus = mlBruto(a.mlKood, kuuAlgus(m_head.makseKuup), false);
        return vastus(*a.mlBrutoKuus);
    }
    static const QStringList kOsad = {QStringLiteral("MAKSU_ALUS_SUM_"), QStringLiteral("MAKSU_SOODUST_SUM_"),
                                      QStringLiteral("MAKSU_SUM_")};
    static const QStringList kPered = {QStringLiteral("SAMAS_KUUS"), QStringLiteral("P_PER"),
                                       QStringLiteral("TM_PER")};
    // The names are built from a part and a period: MAKSU_SUM_ with TM_PER gives o = 2 and p = 2,
    // which is the tax of the rate period. One load by maksuPere fills all three parts of its
    // period.
    for (int o = 0; o < 3; ++o) {
        for (int p = 0; p < 3; ++p) {
            if (name != kOsad[o] + kPered[p])
                continue;
            found = !a.mlKood.isEmpty();
            if (!found)
                return vastus(0);
            if (!a.pereLaetud[p])
                maksuPere(p);
            static const char* const kVeerud[] = {"ALUS_SUM_VAL", "SOODUST_SUM_VAL", "SUM_VAL"};
            // The kept sums exclude this order, so its own row for the code is added here. It is
            // read at every use rather than kept, because the row appears only in the course of
            // the computation; until then it counts as zero.
            const QVariant oma = zq::db::selectValue(
                trTrans(),
                QStringLiteral(
                    "SELECT %1 FROM PALGAORDERI_MAKSUD WHERE PALGAORDERI_HEAD_ID = :H AND ML_KOOD = :ML")
                    .arg(QLatin1String(kVeerud[o])),
                {{QStringLiteral("H"), m_head.palgaorderiHeadId}, {QStringLiteral("ML"), a.mlKood}});
            const double omaSumma = oma.isNull() ? 0 : zq::Decimal::fromVariant(oma)->toDouble();
            return vastus(a.pere[p][o] + std::round(omaSumma * 10000) / 10000);
        }
    }
    return false;
}

double TdmPalgaOrder::GetVariable(const QString& name, bool& found) {
    TArvutus& a = *m_arv;
    if (!a.kaib)
        return TdmPalgaDokBaas::GetVariable(name, found);
    // A stage that has not run yet still holds -1, so a formula of a deduction before tax that
    // asks for NETO_SUMMA is told there is no value.
    const auto tootav = [&found](double v) {
        found = v != -1;
        return found ? v : 0.0;
    };
    static const QStringList kTootavad = {
        QStringLiteral("BRUTO_SUMMA"),         QStringLiteral("KINNIP_ENNE_MAKSE"),
        QStringLiteral("BRUTO_ENNE_MAKSE"),    QStringLiteral("MAKSUVABA_TULU"),
        QStringLiteral("KINNIPEETUD_MAKSUD"),  QStringLiteral("NETO_SUMMA"),
        QStringLiteral("KINNIP_PARAST_MAKSE"), QStringLiteral("VALJA_MAKSTA"),
        QStringLiteral("TMV_MIN_ALUS_SUMMA")};
    // Paired with kTootavad by position, so a new name needs its pointer at the same place. The
    // array is built on each call because it points into this order's working values.
    const double* const kVaartused[] = {&a.bruto,         &a.kinnipEnne,  &a.brutoEnne,
                                        &a.maksuvabaTulu, &a.kinnipeetud, &a.neto,
                                        &a.kinnipParast,  &a.valjaMaksta, &a.tmvMinAlus};
    if (const int i = int(kTootavad.indexOf(name)); i >= 0)
        return tootav(*kVaartused[i]);
    if (name == QLatin1String("BAAS_SUMMA")) {
        found = true;
        return a.baas;
    }
    if (name == QLatin1String("BAAS_SUMMA_JAAK")) {
        found = true;
        return a.baasJaak;
    }
    if (name == QLatin1String("ML_MAKSU_MAAR")) {
        // The rate formula is evaluated when a formula first asks for the rate, and the result is
        // kept. Without a rate and without a formula the name has no value.
        if (!a.mlMaar && !a.maarValem.isEmpty())
            a.mlMaar = ArvutaValem(a.maarValem);
        found = a.mlMaar.has_value();
        return a.mlMaar.value_or(0);
    }
    if (name == QLatin1String("MAKSU_ALUS_SUM")) {
        found = a.alusSum.has_value();
        return a.alusSum.value_or(0);
    }
    if (name == QLatin1String("MAKSU_SOODUST_SUM")) {
        found = a.soodustSum.has_value();
        return a.soodustSum.value_or(0);
    }
    if (name == QLatin1String("MAKSUST_SUM")) {
        // The taxable remainder exists only once both base and relief are known: a base of 900 and
        // a relief of 500 give 400.
        found = a.alusSum && a.soodustSum;
        return found ? *a.alusSum - *a.soodustSum : 0;
    }
    double v = 0;
    // The history variables come after the working values because they may need queries; names
    // unknown to both go to the base class.
    if (ajaluguMuutuja(name, found, v))
        return v;
    return TdmPalgaDokBaas::GetVariable(name, found);
}

} // namespace zq::payroll
