// The paid-out pay summary over saved orders of 2030 (the fixture's own,
// beside none of the demo's): its rows per payment state, month and order,
// the card numbers of an order, the cross tables' columns and the lines of
// its parameters.

#include "payroll/calc/makseseisund.h"
#include "payroll/orders/makstudtasudaru.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TMakstudTasudAru;
using zq::payroll::TPalgaPerArvutParams;

// The tests share one path: order1 saves real orders through TdmPalgaOrder, params2030 bounds the
// payment dates to 2030, and a TMakstudTasudAru built on those parameters is filled by Arvuta. Its
// rows are then compared as one string made by read, which finds columns by name.
class MakstudTasudAruTest : public PalgaOrderTest {
protected:
    // A saved order of person 1 with one row per pay type and amount (and
    // card number when given), in the payment state.
    int order1(const QDate& makse, std::vector<std::tuple<const char*, const char*, int>> read,
               int seisund = 0) {
        order = std::make_unique<zq::payroll::TdmPalgaOrder>(*palk);
        order->Open(true);
        order->New();
        auto& h = order->Head();
        h.iKId = 1;
        h.pPerId = 2;
        // All three dates get the same value, so an order falls into the same month whichever of
        // them the summary goes by.
        h.dokKuup = h.makseKuup = h.makstaKuup = makse;
        h.valKood = QStringLiteral("EUR");
        order->PostHead();
        // A card number of 0 stands for a row that belongs to no card.
        for (const auto& [tl, summa, nr] : read) {
            zq::payroll::TPalgaOrderRida r;
            r.tasuLiik = QString::fromLatin1(tl);
            r.summa = d(summa);
            r.palgaAkNr = nr;
            order->LisaRida(r);
        }
        // Callers give only gross amounts, yet later read totals and taxes. These have to be
        // worked out before Save stores the order.
        order->ArvutaYle();
        order->Save();
        // The id is read while the order object still exists, since the next line destroys it.
        const int id = order->Head().palgaorderiHeadId;
        order.reset();
        // A new order is saved in state 0, so only another state needs writing. It goes straight
        // into the table, without the steps that a real change of payment state takes.
        if (seisund)
            exec({QStringLiteral(
                     "UPDATE PALGAORDERI_HEAD SET MAKSE_SEISUND = :S WHERE PALGAORDERI_HEAD_ID = :H")},
                 {{QStringLiteral("S"), seisund}, {QStringLiteral("H"), id}});
        return id;
    }
    TPalgaPerArvutParams params2030() {
        TPalgaPerArvutParams p;
        p.MakseAlates = QDate(2030, 1, 1);
        p.MakseKuni = QDate(2030, 12, 31);
        return p;
    }
    // The named columns of each row, "|"-joined, the rows ";"-joined.
    std::string read(const TMakstudTasudAru& a, std::initializer_list<const char*> veerud) {
        QStringList rows;
        for (const QVariantList& r : a.Read()) {
            QStringList c;
            for (const char* v : veerud) {
                // A missing column fails the test by name but does not stop it: value() gives an
                // empty variant for an index out of range.
                const int i = a.Veerg(QString::fromLatin1(v));
                EXPECT_GE(i, 0) << v;
                QVariant x = r.value(i);
                // Whole numbers and texts are kept out of the two-decimal form, so person 1 in
                // state 0 reads "1|0|1300.00" and not "1.00|0.00|1300.00".
                if (auto dd = zq::Decimal::fromVariant(x); dd && x.typeId() != QMetaType::Int &&
                                                           x.typeId() != QMetaType::LongLong &&
                                                           x.typeId() != QMetaType::QString)
                    c << dd->rescaled(2).toString();
                else
                    c << x.toString().trimmed();
            }
            rows << c.join(u'|');
        }
        return rows.join(u';').toStdString();
    }
};

TEST_F(MakstudTasudAruTest, SumsPerPaymentStateAndMonth) {
    order1(QDate(2030, 1, 10), {{"PALK", "1000", 0}});
    order1(QDate(2030, 1, 20), {{"PALK", "500", 0}}, 1);
    order1(QDate(2030, 2, 10), {{"PALK", "300", 0}});
    TPalgaPerArvutParams p = params2030();
    TMakstudTasudAru a(*palk, p);
    a.Arvuta();
    // Ungrouped, the months flow together and only the state divides the rows: 1000 + 300 = 1300
    // in state 0, and 500 in state 1.
    EXPECT_EQ(read(a, {"I_K_ID", "MAKSE_SEISUND", "TASUD_KOKKU"}), "1|0|1300.00;1|1|500.00");
    EXPECT_EQ(zq::payroll::GetMakseSeisundNimi(
                  a.Read()[0].value(a.Veerg(QStringLiteral("MAKSE_SEISUND"))).toInt()) +
                  QStringLiteral(" + ") +
                  zq::payroll::GetMakseSeisundNimi(
                      a.Read()[1].value(a.Veerg(QStringLiteral("MAKSE_SEISUND"))).toInt()),
              QStringLiteral("Pole makstud + Makse töös"));

    // Grouping 1 adds year and month to the key. January now has a row for each of its two states
    // and February one, which makes February row 2 below.
    p.Grupeeri = 1;
    TMakstudTasudAru kuu(*palk, p);
    kuu.Arvuta();
    EXPECT_EQ(read(kuu, {"AASTA", "KUU", "MAKSE_SEISUND", "TASUD_KOKKU"}),
              "2030|1|0|1000.00;2030|1|1|500.00;2030|2|0|300.00");
    // The month's taxes behind the February row: its social tax 33 % of 300.
    bool leitud = false;
    // Maksud takes the index of a summary row. Column 0 holds the tax code and column 4 the
    // amount, here 300 * 0.33 = 99.00.
    for (const QVariantList& m : kuu.Maksud(2))
        if (m.value(0).toString().trimmed() == QLatin1String("SM")) {
            leitud = true;
            EXPECT_EQ(zq::Decimal::fromVariant(m.value(4))->rescaled(2).toString(), QStringLiteral("99.00"));
        }
    // Without this flag a missing SM row would skip the check in the loop and the test would still
    // pass.
    EXPECT_TRUE(leitud);
    // A month's row can gather several orders, so it has no single order id and gives 0.
    EXPECT_EQ(kuu.OrderiId(0), 0);
}

TEST_F(MakstudTasudAruTest, AnOrderApartShowsItsCardNumbers) {
    // The third row pays 0 for card 13, and that number must stay out of the list of cards.
    const int id =
        order1(QDate(2030, 3, 10), {{"PALK", "1000", 11}, {"TKTASU", "100", 12}, {"PALK", "0", 13}});
    TPalgaPerArvutParams p = params2030();
    p.Grupeeri = 3;
    TMakstudTasudAru a(*palk, p);
    a.Arvuta();
    ASSERT_EQ(a.Read().size(), 1u);
    EXPECT_EQ(read(a, {"SEOTUD_PALGA_AK_NR"}), "11;12");
    EXPECT_EQ(a.Veerud().back().nimi, QStringLiteral("SEOTUD_PALGA_AK_NR"));
    // With grouping 3 a row stands for exactly one order, so its id can be given, unlike for a
    // month's row.
    EXPECT_EQ(a.OrderiId(0), id);
}

TEST_F(MakstudTasudAruTest, CrossTablesGetAColumnPerKey) {
    const int id = order1(QDate(2030, 3, 10), {{"PALK", "1000", 0}, {"TKTASU", "100", 0}});
    order1(QDate(2030, 4, 10), {{"PALK", "200", 0}});
    // Both deduction rows are written directly behind the first saved order. Their texts differ
    // only in case and a trailing blank, so they must share one column: 10 + 5 = 15.00.
    exec({QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, "
                         "KP_VALEM, KP_ENNE_TULUMAKSU) VALUES (4460, 1, 'Alimendid', '2031-01-01', '0', 0)"),
          QStringLiteral("INSERT INTO PALGAORDERI_KINNIPIDAMISED (PO_KINNIPIDAMISE_ID, PALGAORDERI_HEAD_ID, "
                         "KINNIPIDAMISED_ID, SELGITUS, SUM_VAL) VALUES (44601, :H, 4460, 'Alimendid', 10)"),
          QStringLiteral("INSERT INTO PALGAORDERI_KINNIPIDAMISED (PO_KINNIPIDAMISE_ID, PALGAORDERI_HEAD_ID, "
                         "KINNIPIDAMISED_ID, SELGITUS, SUM_VAL) VALUES (44602, :H, 4460, 'ALIMENDID ', 5)")},
         {{QStringLiteral("H"), id}});
    TPalgaPerArvutParams p = params2030();
    p.TasuliigidRisttabelina = 1;
    p.KinnipidamisedRisttabelina = 1;
    p.MaksudRisttabelina = 1;
    TMakstudTasudAru a(*palk, p);
    a.Arvuta();
    // The pay types right after the currency, the taxes and deductions
    // after the sums.
    EXPECT_EQ(a.Veerud()[4].pealkiri, QStringLiteral("PALK"));
    EXPECT_EQ(a.Veerud()[5].pealkiri, QStringLiteral("TKTASU"));
    // Both orders meet in one row: PALK 1000 + 200 = 1200, TKTASU 100, together 1300. The
    // deductions of 15 do not lessen TASUD_KOKKU.
    EXPECT_EQ(read(a, {"CSUM_TL0", "CSUM_TL1", "CSUM_KP0", "TASUD_KOKKU"}), "1200.00|100.00|15.00|1300.00");
    int kp = 0;
    for (const auto& v : a.Veerud())
        if (v.nimi.startsWith(QLatin1String("CSUM_KP")))
            ++kp;
    EXPECT_EQ(kp, 1);
    // The tax column is looked up by its heading because its position depends on how many other
    // columns there are. The -1 for "not found" is caught by the ASSERT before it could serve as
    // an index.
    const int sm = [&] {
        for (size_t i = 0; i < a.Veerud().size(); ++i)
            if (a.Veerud()[i].pealkiri == QLatin1String("SM"))
                return int(i);
        return -1;
    }();
    ASSERT_GE(sm, 0);
    // Social tax on both orders together: 33 % of 1300 = 429.00.
    EXPECT_EQ(zq::Decimal::fromVariant(a.Read()[0].value(sm))->rescaled(2).toString(),
              QStringLiteral("429.00"));
}

TEST_F(MakstudTasudAruTest, TheParameterLines) {
    TPalgaPerArvutParams p;
    // The lines come from the parameters alone, so no Arvuta is needed before them.
    EXPECT_EQ(TMakstudTasudAru(*palk, p).Parameetrid(), QStringList{QStringLiteral("Makseperiood: kogu")});
    p.MakseAlates = QDate(2030, 1, 1);
    p.PerFiltrina = true;
    p.PerFilter = QStringLiteral("1;2");
    const QStringList l = TMakstudTasudAru(*palk, p).Parameetrid();
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[0], QStringLiteral("Palgaperiood: 1;2"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Maksekuup alates: ")));
    // A typed period that is no id is refused before any statement runs.
    p.PerFilter = QStringLiteral("1' OR 1=1 --");
    TMakstudTasudAru vigane(*palk, p);
    // The object is built outside the macro, so it is Arvuta that has to throw, not the
    // constructor.
    EXPECT_ANY_THROW(vigane.Arvuta());
}

} // namespace
} // namespace zq::test
