#pragma once

#include "core/db/query.h"
#include "tests/payroll/calc/puhkus_fixture.h"

namespace zq::test {

// The vacation fixture's person with no provisions and no orders, and the
// helpers of the provisions run: June 2025 as the run's period, cards whose
// rows are pay on a base pay type, orders and the stored rows as text.
class EraldisedTest : public PuhkusTest {
protected:
    using TPalgaPerArvutParams = zq::payroll::TPalgaPerArvutParams;
    void SetUp() override {
        PuhkusTest::SetUp();
        pohipuhkus(d(1, 3, 2019), 28);
        exec({QStringLiteral("DELETE FROM PUHK_TASU_ERALD WHERE I_K_ID = 6"),
              QStringLiteral("DELETE FROM PALGAORDERI_HEAD WHERE I_K_ID = 6")});
    }

    // June of the year (2025 is inside the demo's locked financial year,
    // 2027 after it).
    TPalgaPerArvutParams juuni(int aasta = 2025) {
        TPalgaPerArvutParams p;
        p.PPerId = periood(d(1, 6, aasta));
        p.PerAlgus = d(1, 6, aasta);
        p.PerLopp = d(30, 6, aasta);
        p.IsikuValik = int(zq::payroll::TIsikuValik::Isik);
        p.IsikId = isik;
        return p;
    }

    // A confirmed card whose summed row is accrued pay of a pay type on the
    // base pay type.
    int kaartAlusega(const QDate& perPaev, const char* tasuLiik, const char* alus, double summa,
                     const QDate& eriAlgus = {}, const QDate& eriLopp = {}) {
        const int id = kaart(perPaev, {}, eriAlgus, eriLopp);
        exec({QStringLiteral("INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, "
                             "TOOTASU_LIIGID_KOOD, TOOTASU_LIIK_ALUS, VAL_KOOD, ARVESTATUD_VAL) VALUES "
                             "(GEN_ID(PALGA_AK_KOOND_ID_GEN, 1), :H, :T, :A, 'EUR', :S)")},
             {{QStringLiteral("H"), id},
              {QStringLiteral("T"), QString::fromLatin1(tasuLiik)},
              {QStringLiteral("A"), QString::fromLatin1(alus)},
              {QStringLiteral("S"), summa}});
        return id;
    }
    // A payroll order paying the pay type on the base pay type.
    void order(const QDate& makseKuup, const char* tasuLiik, const char* alus, double summa,
               bool kinnitatud = true) {
        const int id = ++m_next;
        exec({QStringLiteral("INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, "
                             "I_K_ID, MAKSE_KUUP, VAL_KOOD, STATE, KINNITATUD) VALUES (:I, :I, :P, 6, :M, "
                             "'EUR', 0, :K)"),
              QStringLiteral("INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, "
                             "TOOTASU_LIIGID_KOOD, TOOTASU_LIIK_ALUS, SUM_VAL) VALUES "
                             "(GEN_ID(PALGAORDERI_READ_ID_GEN, 1), :I, :T, :A, :S)")},
             {{QStringLiteral("I"), id},
              {QStringLiteral("P"), periood(makseKuup)},
              {QStringLiteral("M"), makseKuup},
              {QStringLiteral("K"), kinnitatud ? QVariant(QDateTime(makseKuup, QTime(9, 0))) : QVariant()},
              {QStringLiteral("T"), QString::fromLatin1(tasuLiik)},
              {QStringLiteral("A"), QString::fromLatin1(alus)},
              {QStringLiteral("S"), summa}});
    }

    // Each row as "pay type: provision, paid pay/compensation, accrued
    // pay/compensation".
    QStringList read() {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(
            tr, QStringLiteral("SELECT R.TOOTASU_LIIGID_KOOD, R.PUHK_KOMP_SUMMA, R.PUHK_TASU_MAKSTUD, "
                               "R.PUHK_KOMP_MAKSTUD, R.PUHK_TASU_ARVEST, R.PUHK_KOMP_ARVEST FROM "
                               "PUHK_TASU_ERALD_R R JOIN PUHK_TASU_ERALD E ON E.PUHK_TASU_ERALD_ID = "
                               "R.PUHK_TASU_ERALD_ID WHERE E.I_K_ID = 6 ORDER BY 1"));
        q.open();
        QStringList out;
        while (q.next()) {
            QStringList s;
            for (int i = 1; i <= 5; ++i)
                s << zq::Decimal::fromVariant(q.value(i))->toString();
            out << q.value(0).toString().trimmed() + QStringLiteral(": ") + s.join(u' ');
        }
        return out;
    }
    double paevi() {
        return zq::Decimal::fromVariant(
                   value(QStringLiteral("SELECT PUHK_KOMP_PAEVI FROM PUHK_TASU_ERALD WHERE I_K_ID = 6")))
            .value_or(zq::Decimal())
            .toDouble();
    }
    int eraldisi() { return count(QStringLiteral("SELECT COUNT(*) FROM PUHK_TASU_ERALD WHERE I_K_ID = 6")); }
};

} // namespace zq::test
