#pragma once

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorderituletus.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace zq::test {

// The taxes by code of a new order of the person paying one pay row of
// `bruto` on the date, computed by the order computation and cancelled
// again.
inline std::map<QString, zq::Decimal> arvutatudOrderiMaksud(zq::payroll::TdmTooPalkFirma& palk, int iKId,
                                                            int pPerId, const zq::Decimal& bruto,
                                                            const QDate& makse) {
    auto o = std::make_unique<zq::payroll::TdmPalgaOrder>(palk);
    o->Open(true);
    o->New();
    auto& head = o->Head();
    head.iKId = iKId;
    head.pPerId = pPerId;
    head.dokKuup = head.makseKuup = head.makstaKuup = makse;
    head.valKood = QStringLiteral("EUR");
    o->PostHead();
    zq::payroll::TPalgaOrderRida r;
    r.tasuLiik = QStringLiteral("PALK");
    r.summa = bruto;
    o->LisaRida(r);
    o->ArvutaYle();
    std::map<QString, zq::Decimal> out;
    zq::db::Query q(o->trTrans(),
                    QStringLiteral("SELECT TRIM(ML_KOOD), SUM_VAL FROM PALGAORDERI_MAKSUD WHERE "
                                   "PALGAORDERI_HEAD_ID = :H"));
    q.setParam(QStringLiteral("H"), head.palgaorderiHeadId);
    q.open();
    while (q.next())
        out[q.value(0).toString()] = zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal());
    q.close();
    o->Cancel();
    return out;
}

// The confirmed cards of the period paid in full by orders the derivation
// makes with the dates given; how many it made (0 when there was nothing to
// pay).
inline int koikKaardidOrderiteks(zq::payroll::TdmTooPalkFirma& palk, int perId,
                                 const zq::payroll::TPalgaOrdGenParams& kuupaevad) {
    zq::payroll::TPalgaOrderiteTuletus tuletus(palk);
    tuletus.PerId = perId;
    tuletus.Laadi();
    const auto& read = tuletus.Read();
    size_t kokku = read.size();
    for (size_t i = 0; i < read.size(); ++i)
        if (read[i].reaTyyp == zq::payroll::TTuletusRida::ValuutaKokku)
            kokku = i;
    EXPECT_LT(kokku, read.size()) << "the currency's total";
    if (kokku == read.size())
        return 0;
    EXPECT_TRUE(tuletus.SetMaksame(kokku, zq::payroll::TPalgaOrderiteTuletus::KoikSona()));
    return tuletus.Genereeri(kuupaevad).orderid;
}

// The orders paid by bank on the day and confirmed into their entries, as
// a clerk does after the statement.
inline void maksaJaKinnita(zq::payroll::TdmTooPalkFirma& palk, const QStringList& orderid,
                           const QDate& paev) {
    for (const QString& id : orderid) {
        zq::payroll::TdmPalgaOrder o(palk);
        o.PalgaorderiHeadId = id.toInt();
        o.Open();
        EXPECT_TRUE(o.SetMakseSeisund(zq::payroll::TMakseSeisund::MakseTeostatud, false, true, paev,
                                      QStringLiteral("Pangaväljavõte"),
                                      paev.toString(QStringLiteral("yyyy-MM")), 1));
        EXPECT_TRUE(o.IsKinnitatud()) << id.toStdString();
    }
}

// The demo's December orders as they were on the morning of their pay day,
// before the clerk paid and confirmed them: the first employee's paid in
// cash, the fourth's not paid, the fifth's payment under way in cash, none
// confirmed. Each is let go of its entry by the program's own step, so that
// a test of the paying out has orders to pay.
inline void demoDetsembriOrderidMaksmata(zq::payroll::TdmTooPalkFirma& palk,
                                         const std::function<void(const QStringList&)>& exec) {
    for (int id : {2701, 2702, 2703}) {
        zq::payroll::TdmPalgaOrder o(palk);
        o.PalgaorderiHeadId = id;
        o.Open();
        if (o.IsKinnitatud())
            o.SetKinnitatud(false);
    }
    exec({QStringLiteral(
              "UPDATE PALGAORDERI_HEAD SET MAKSE_SEISUND = 0, MAKSE_YLEK_SULAS = NULL, OMA_PKONTO_ID = "
              "NULL, VM_DOK_NIMI = NULL, VM_DOK_NR = NULL, VM_DOK_KUUP = NULL WHERE "
              "PALGAORDERI_HEAD_ID = 2702"),
          QStringLiteral(
              "UPDATE PALGAORDERI_HEAD SET MAKSE_SEISUND = 1, MAKSE_YLEK_SULAS = 1, OMA_PKONTO_ID = "
              "NULL, VM_DOK_NIMI = NULL, VM_DOK_NR = NULL, VM_DOK_KUUP = NULL WHERE "
              "PALGAORDERI_HEAD_ID = 2703")});
}

// The demo company with the company payroll module and a new order of
// person 1 made, computed and read back as the order window does.
class PalgaOrderBaseTest : public TooPalkFirmaTest {
protected:
    void TearDown() override {
        order.reset();
        TooPalkFirmaTest::TearDown();
    }
    static zq::Decimal d(const char* s) { return zq::Decimal::fromString(QString::fromLatin1(s)); }

    // A new order of person 1 paid on the date, with one pay row per amount
    // of the pay type; computed when asked.
    zq::payroll::TdmPalgaOrder& uusOrder(const QDate& makse, std::initializer_list<const char*> summad,
                                         const char* tasuLiik = "PALK", const char* valuuta = "EUR") {
        order = std::make_unique<zq::payroll::TdmPalgaOrder>(*palk);
        order->Open(true);
        order->New();
        auto& h = order->Head();
        h.iKId = 1;
        h.pPerId = 2;
        h.dokKuup = makse;
        h.makseKuup = makse;
        h.makstaKuup = makse;
        h.valKood = QString::fromLatin1(valuuta);
        order->PostHead();
        for (const char* s : summad) {
            zq::payroll::TPalgaOrderRida r;
            r.tasuLiik = QString::fromLatin1(tasuLiik);
            r.summa = d(s);
            order->LisaRida(r);
        }
        return *order;
    }
    // What the order's own transaction reads: its rows are not committed
    // until the order is saved.
    QVariant oma(const QString& sql, const QVariantMap& params = {}) {
        return zq::db::selectValue(order->trTrans(), sql, params);
    }
    // A column of the order's head as text.
    std::string paise(const char* veerg) {
        return oma(QStringLiteral("SELECT CAST(%1 AS VARCHAR(40)) FROM PALGAORDERI_HEAD WHERE "
                                  "PALGAORDERI_HEAD_ID = :H")
                       .arg(QLatin1String(veerg)),
                   {{QStringLiteral("H"), order->Head().palgaorderiHeadId}})
            .toString()
            .trimmed()
            .toStdString();
    }
    // "CODE:amount" of a table of the order, by code.
    std::string tabel(const char* tabel, const char* kood, const char* veerg = "SUM_VAL") {
        return oma(QStringLiteral(
                       "SELECT LIST(X, ' ') FROM (SELECT TRIM(%2) || ':' || CAST(%3 AS VARCHAR(30)) "
                       "AS X FROM %1 WHERE PALGAORDERI_HEAD_ID = :H ORDER BY %2)")
                       .arg(QLatin1String(tabel), QLatin1String(kood), QLatin1String(veerg)),
                   {{QStringLiteral("H"), order->Head().palgaorderiHeadId}})
            .toString()
            .toStdString();
    }

    void demoDetsembriOrderidMaksmata() {
        zq::test::demoDetsembriOrderidMaksmata(*palk, [this](const QStringList& sql) { exec(sql); });
    }

    std::unique_ptr<zq::payroll::TdmPalgaOrder> order;
};

// The demo company with the Estonian payroll taxes of the order
// computation: unemployment insurance and funded pension before the
// tax-free income, income tax after it, social tax on the employer; the
// demo's salary pay types under declaration code 10 and the yearly
// tax-free income constants (6000, reduced from 14400 to nothing at
// 25200). Person 1 has applied for the tax-free income since 2017.
class PalgaOrderTest : public PalgaOrderBaseTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        execAsOwner(sysCentral,
                    {QStringLiteral(
                         "UPDATE OR INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, ML_GR_KOOD, ML_GR_NIMI) VALUES "
                         "('EE', 'PALK', 'Palgamaksud') MATCHING (RIIGI_KOOD, ML_GR_KOOD)"),
                     maksuLiik("TK", 1, 1, 1, 0, "BAAS_SUMMA * 0,016"),
                     maksuLiik("KP", 2, 1, 1, 0, "BAAS_SUMMA * 0,02"),
                     maksuLiik("TM", 3, 1, 0, 1, "BAAS_SUMMA * 0,2"),
                     maksuLiik("SM", 4, 0, 1, 0, "BRUTO_SUMMA * 0,33"),
                     konstant(9101, "AASTA_TMV_MIN", "2017-01-01", "2160"),
                     konstant(9102, "AASTA_TMV_MIN", "2018-01-01", "6000"),
                     konstant(9103, "AASTA_TMV_VAH", "2018-01-01", "14400"),
                     konstant(9104, "AASTA_TMV_NULL", "2018-01-01", "25200"),
                     // The reduction is what these cases show: the later years' limits
                     // (no reduction from 2026) are not theirs.
                     QStringLiteral("DELETE FROM MAKSU_KONSTANDID WHERE MAKSU_KONST_KOOD STARTING WITH "
                                    "'AASTA_TMV_' AND KEHTIV_ALATES > '2018-01-01'")});
        exec(
            {QStringLiteral(
                 "UPDATE OR INSERT INTO TOOTASU_LIIGID_TSD (TOOTASU_LIIGID_TSD_KOOD, "
                 "TOOTASU_LIIGID_TSD_NIMI, TMV_MIN_VALEM) VALUES ('10', 'Töötasu', 'TMV_MIN_ALUS_SUMMA') "
                 "MATCHING (TOOTASU_LIIGID_TSD_KOOD)"),
             QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET TOOTASU_LIIGID_TSD_KOOD = '10' WHERE "
                            "TOOTASU_LIIGID_KOOD IN ('PALK', 'TKTASU', 'PUHK')"),
             QStringLiteral(
                 "INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) SELECT '10', X.ML FROM "
                 "(SELECT 'TK' AS ML FROM RDB$DATABASE UNION ALL SELECT 'KP' FROM RDB$DATABASE UNION "
                 "ALL SELECT 'TM' FROM RDB$DATABASE UNION ALL SELECT 'SM' FROM RDB$DATABASE) X WHERE NOT "
                 "EXISTS (SELECT 1 FROM TTL_TSD_ML T WHERE T.TOOTASU_LIIGID_TSD_KOOD = '10' AND "
                 "T.ML_KOOD = X.ML)"),
             // The employer's unemployment insurance is not among the taxes these
             // cases were worked out with.
             QStringLiteral("DELETE FROM TTL_TSD_ML WHERE ML_KOOD = 'TKA'"),
             QStringLiteral("INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, MAX_MV_TULU) VALUES (1, "
                            "'2017-01-01', NULL)"),
             // A period of 2017, so that the yearly rule counts its months.
             QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                            "P_PER_LOPETATUD) VALUES (100, '2017-01-01', '2017-01-31', 'Jaanuar 2017', 0)")});
        openPalk();
    }
    static QString maksuLiik(const char* kood, int jrk, int kinni, int enne, int ymarda, const char* valem) {
        return QStringLiteral(
                   "UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, "
                   "ON_PALGAORDERI_MAKS, ARVUTUSE_JRK, PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA, "
                   "MAKSU_VALEM) VALUES ('EE', 'PALK', '%1', '%1', 1, %2, %3, %4, %5, '%6') MATCHING "
                   "(RIIGI_KOOD, ML_KOOD)")
            .arg(QLatin1String(kood))
            .arg(jrk)
            .arg(kinni)
            .arg(enne)
            .arg(ymarda)
            .arg(QLatin1String(valem));
    }
    static QString konstant(int id, const char* kood, const char* alates, const char* vaartus) {
        return QStringLiteral(
                   "UPDATE OR INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, "
                   "KEHTIV_ALATES, VAARTUS, RIIGI_KOOD) VALUES (%1, '%2', '%3', %4, 'EE') MATCHING "
                   "(RIIGI_KOOD, MAKSU_KONST_KOOD, KEHTIV_ALATES)")
            .arg(id)
            .arg(QLatin1String(kood), QLatin1String(alates), QLatin1String(vaartus));
    }
};

} // namespace zq::test
