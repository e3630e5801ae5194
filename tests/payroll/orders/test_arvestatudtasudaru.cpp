// The accrued pay summary over the fixture's own cards in a period of 2030:
// unconfirmed cards in or out, a person's main and additional card apart
// with the hours and work units on the main card only, the work-unit report
// groups, the orders that pay each card, the report groups of mode 3 and the
// parameter lines.

#include "payroll/orders/arvestatudtasudaru.h"
#include "tests/payroll/orders/tuletus_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TArvestatudTasudAru;
using zq::payroll::TPalgaPerArvutParams;

// Cards, hours and orders are made in period 4461, the report is built over them with
// TPalgaPerArvutParams, and its rows are compared as one line of text. The cards come from the
// kaart helper of the base fixture, whose return value the tests use both as PALGA_AK_HEAD_ID in
// updates and as the PALGA_AK_NR expected in the report.
class ArvestatudTasudAruTest : public TuletusTest {
protected:
    // Just the period and its name are set; each test switches on the options it is about, so the
    // rest stay at the defaults of TPalgaPerArvutParams.
    TPalgaPerArvutParams params() {
        TPalgaPerArvutParams p;
        p.PPerId = 4461;
        p.PerNimi = QStringLiteral("P4461");
        return p;
    }
    // The named columns of the rows, cells joined by "|" and rows by ";", in the order the report
    // gave them. A null cell becomes "-", so that a missing value differs from a zero, which reads
    // "0.00".
    static std::string tekst(const std::vector<QVariantList>& read, const TArvestatudTasudAru& a,
                             std::initializer_list<const char*> veerud) {
        QStringList rows;
        for (const QVariantList& r : read) {
            QStringList c;
            for (const char* v : veerud) {
                const int i = a.Veerg(QString::fromLatin1(v));
                // The check does not stop the helper: for an unknown column r.value(-1) yields an
                // empty QVariant, so the test fails here by the column's name and the cell reads
                // "-".
                EXPECT_GE(i, 0) << v;
                const QVariant x = r.value(i);
                const auto d = zq::Decimal::fromVariant(x);
                // Whole numbers and texts are left as they are, so person 1 reads "1" and not
                // "1.00"; other values that convert to a decimal get two places, and the rest,
                // such as dates, their own text.
                c << (x.isNull() ? QStringLiteral("-")
                      : d && x.typeId() != QMetaType::Int && x.typeId() != QMetaType::QString
                          ? d->rescaled(2).toString()
                          : x.toString().trimmed());
            }
            rows << c.join(u'|');
        }
        return rows.join(u';').toStdString();
    }
};

// The second card is the unconfirmed one: 1000 + 500 = 1500.00 with both, 1000.00 once
// AinultKinnitatud is set. The period's sum is read by position, as column 4.
TEST_F(ArvestatudTasudAruTest, UnconfirmedCardsCountUnlessAskedNot) {
    kaart(1, 4461, {{"PALK", "1000"}});
    kaart(2, 4461, {{"PALK", "500"}}, false);
    TPalgaPerArvutParams p = params();
    TArvestatudTasudAru koik(*palk, p);
    const auto per = koik.Perioodid();
    ASSERT_EQ(per.size(), 1u);
    EXPECT_EQ(zq::Decimal::fromVariant(per[0].value(4))->rescaled(2).toString(), QStringLiteral("1500.00"));
    p.AinultKinnitatud = true;
    TArvestatudTasudAru kinnitatud(*palk, p);
    EXPECT_EQ(zq::Decimal::fromVariant(kinnitatud.Perioodid()[0].value(4))->rescaled(2).toString(),
              QStringLiteral("1000.00"));
    EXPECT_EQ(tekst(kinnitatud.Isikud(4461, QStringLiteral("EUR")), kinnitatud, {"I_K_ID", "ARVESTATUD_VAL"}),
              "1|1000.00");
}

TEST_F(ArvestatudTasudAruTest, HoursOnTheMainCardOnly) {
    const int pohi = kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "50"}});
    const int lisa = kaart(1, 4461, {{"PALK", "200"}});
    // Both cards are made alike; this flag is what turns the second into the additional card.
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET LISAKAART = 1 WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), lisa}});
    // The hours belong to the person and the period and name no card, so the report itself has to
    // choose the card that shows the 160 and 152.
    exec({QStringLiteral(
        "INSERT INTO TOOAEG_KOKKU (TOOAEG_KOKKU_ID, P_PER_ID, ISIK_ID, I_K_ID, TG_NORM_TUNDE, "
        "TA_KOKKU_TUNDE) SELECT 44601, 4461, ISIK_ID, 1, 160, 152 FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    TPalgaPerArvutParams p = params();
    p.KaardidEraldi = true;
    p.TasuliigidRisttabelina = 1;
    TArvestatudTasudAru a(*palk, p);
    const auto read = a.Isikud(4461, QStringLiteral("EUR"));
    // The main card accrues 1000 + 50 = 1050.00. On the additional card the hours are null, while
    // the pay type it lacks is a zero in its cross-table column.
    EXPECT_EQ(tekst(read, a,
                    {"PALGA_AK_NR", "TG_NORM_TUNDE", "TA_KOKKU_TUNDE", "ARVESTATUD_VAL", "CSUM0", "CSUM1"}),
              QStringLiteral("%1|160.00|152.00|1050.00|1000.00|50.00;%2|-|-|200.00|200.00|0.00")
                  .arg(pohi)
                  .arg(lisa)
                  .toStdString());
    EXPECT_EQ(a.Veerud()[size_t(a.Veerg(QStringLiteral("CSUM1")))].pealkiri, QStringLiteral("TKTASU"));
    // The pay types of the main card alone.
    EXPECT_EQ(a.Read(1, 4461, QStringLiteral("EUR"), pohi).size(), 2u);
}

// Work-unit types with their report-group values, and done work of person
// 1 in the period: code, group value, quantity (no quantity: no work).
struct TooYhik {
    const char* kood;
    // Null is stored as NULL; several groups stand in one value, separated by a semicolon.
    const char* grupp;
    const char* kogus;
};

// Adds work units and saved orders to the cards, the two other sources the report draws on.
class ArvestatudTooyhikudTest : public ArvestatudTasudAruTest {
protected:
    void tooyhikud(std::initializer_list<TooYhik> yhikud) {
        // Raised before use, so the first work row gets 44611. A second call in the same test
        // would start from the same ids again, so all types are given in one call.
        int id = 44610;
        for (const TooYhik& y : yhikud) {
            exec({QStringLiteral("INSERT INTO TOO_YHIKUD (TOO_YHIK_KOOD, TOO_YHIK_NIMI, TOO_YHIK_ARU_GR_ID) "
                                 "VALUES (:K, :K, :G)")},
                 {{QStringLiteral("K"), QString::fromLatin1(y.kood)},
                  {QStringLiteral("G"), y.grupp ? QVariant(QString::fromLatin1(y.grupp)) : QVariant()}});
            // The type stays defined but has no work in the period, which is how TK_E gets its
            // case.
            if (!y.kogus)
                continue;
            exec({QStringLiteral("INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, P_PER_ID, ISIK_ID, I_K_ID, "
                                 "TOO_YHIK_KOOD, TTY_KOGUS) SELECT :T, 4461, ISIK_ID, 1, :K, :Q FROM "
                                 "ISIKUTE_POHI WHERE I_K_ID = 1")},
                 {{QStringLiteral("T"), ++id},
                  {QStringLiteral("K"), QString::fromLatin1(y.kood)},
                  {QStringLiteral("Q"), d(y.kogus).toVariant()}});
        }
    }
    // A saved order of person 1 paying the pay type of the card number.
    int order1(int palgaAkNr, const char* summa) {
        order = std::make_unique<zq::payroll::TdmPalgaOrder>(*palk);
        order->Open(true);
        order->New();
        auto& h = order->Head();
        h.iKId = 1;
        h.pPerId = 4461;
        h.dokKuup = h.makseKuup = h.makstaKuup = QDate(2030, 3, 10);
        h.valKood = QStringLiteral("EUR");
        order->PostHead();
        zq::payroll::TPalgaOrderRida r;
        r.tasuLiik = QStringLiteral("PALK");
        r.summa = d(summa);
        // Ties the row to one card; without it nothing here would say which of the person's cards
        // the order pays.
        r.palgaAkNr = palgaAkNr;
        order->LisaRida(r);
        order->ArvutaYle();
        order->Save();
        // Copied out before the fixture's order is destroyed, which leaves the member free for the
        // next call.
        const int nr = order->Head().palgaorderiNr;
        order.reset();
        return nr;
    }
    // The columns whose names begin with the prefix, as "name=heading" in report order; empty when
    // there are none.
    std::string veerud(const TArvestatudTasudAru& a, const char* eesliide) {
        QStringList out;
        for (const auto& v : a.Veerud())
            if (v.nimi.startsWith(QLatin1String(eesliide)))
                out << v.nimi + u'=' + v.pealkiri;
        return out.join(u' ').toStdString();
    }
};

// A type naming two groups counts in both; groups are numbered as first met;
// a type without a group, or one no work used, makes no column.
TEST_F(ArvestatudTooyhikudTest, WorkUnitGroupsCountTheirCodesOnTheMainCardOnly) {
    // Saeveski gets 10 + 2.5 = 12.50 and Laadimine 2.5 + 4 = 6.50. The 100 of TK_D goes to
    // neither, and Pakkimine has no work to show.
    tooyhikud({{"TK_A", "Saeveski", "10"},
               {"TK_B", "Saeveski; Laadimine", "2.5"},
               {"TK_C", "Laadimine", "4"},
               {"TK_D", nullptr, "100"},
               {"TK_E", "Pakkimine", nullptr}});
    const int pohi = kaart(1, 4461, {{"PALK", "1000"}});
    const int lisa = kaart(1, 4461, {{"PALK", "200"}});
    // Its own start date lets the rows with cards apart show 2030-02-10 here against 2030-02-01 on
    // the main card.
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET LISAKAART = 1, P_PER_ALGUS_ERI = '2030-02-10' WHERE "
                         "PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), lisa}});
    struct Juht {
        const char* name;
        bool eraldi;
        // A std::string, because the expected text of the second case holds card numbers known
        // only at run time.
        std::string oodatud;
    };
    const Juht juhud[] = {
        {"one row a person", false, "1|12.50|6.50|1200.00"},
        {"cards apart", true,
         QStringLiteral("%1|2030-02-01|2030-02-28|12.50|6.50|1000.00;%2|2030-02-10|2030-02-28|-|-|200.00")
             .arg(pohi)
             .arg(lisa)
             .toStdString()},
    };
    for (const Juht& juht : juhud) {
        SCOPED_TRACE(juht.name);
        TPalgaPerArvutParams p = params();
        p.KaardidEraldi = juht.eraldi;
        p.TasuliigidRisttabelina = 1;
        TArvestatudTasudAru a(*palk, p);
        const auto read = a.Isikud(4461, QStringLiteral("EUR"));
        ASSERT_GE(a.Veerg(QStringLiteral("CTTY1")), 0);
        EXPECT_EQ(veerud(a, "CTTY"), "CTTY0=Laadimine CTTY1=Saeveski");
        // The work-unit columns stand before the accrued sum.
        EXPECT_LT(a.Veerg(QStringLiteral("CTTY1")), a.Veerg(QStringLiteral("ARVESTATUD_VAL")));
        if (juht.eraldi)
            EXPECT_EQ(tekst(read, a,
                            {"PALGA_AK_NR", "P_PER_ALGUS_ERI", "P_PER_LOPP_ERI", "CTTY1", "CTTY0",
                             "ARVESTATUD_VAL"}),
                      juht.oodatud);
        else
            EXPECT_EQ(tekst(read, a, {"I_K_ID", "CTTY1", "CTTY0", "ARVESTATUD_VAL"}), juht.oodatud);
    }
    // Without a cross table there are no work-unit columns.
    TArvestatudTasudAru ilma(*palk, params());
    // The rows are dropped; the call is made so that the columns are checked on a report that has
    // been read.
    ilma.Isikud(4461, QStringLiteral("EUR"));
    EXPECT_EQ(veerud(ilma, "CTTY"), "");
}

// With cards apart each card names the current orders that pay it: two
// orders of one card, one of the other, none of an unpaid one.
TEST_F(ArvestatudTooyhikudTest, EachCardNamesTheOrdersThatPayIt) {
    const int esimene = kaart(1, 4461, {{"PALK", "1000"}});
    const int teine = kaart(1, 4461, {{"PALK", "300"}});
    const int kolmas = kaart(1, 4461, {{"PALK", "50"}});
    // 600 + 400 pay the first card's 1000 in two orders, 300 pays the second in one, and the third
    // card's 50 stays unpaid.
    const int o1 = order1(esimene, "600");
    const int o2 = order1(esimene, "400");
    const int o3 = order1(teine, "300");
    TPalgaPerArvutParams p = params();
    p.KaardidEraldi = true;
    TArvestatudTasudAru a(*palk, p);
    const auto read = a.Isikud(4461, QStringLiteral("EUR"));
    EXPECT_EQ(a.Veerud().back().nimi, QStringLiteral("SEOTUD_PALGAORDERI_NR"));
    EXPECT_EQ(a.Veerud().back().pealkiri, QStringLiteral("PalgaOrdNr"));
    // The order numbers within a cell are joined by ";", the same sign that parts the rows in this
    // text, so the first card reads "card|o1;o2" and the next card follows after another ";".
    EXPECT_EQ(tekst(read, a, {"PALGA_AK_NR", "SEOTUD_PALGAORDERI_NR"}),
              QStringLiteral("%1|%2;%3|%4;%5|-")
                  .arg(esimene)
                  .arg(QStringList{QString::number(o1), QString::number(o2)}.join(u';'))
                  .arg(teine)
                  .arg(o3)
                  .arg(kolmas)
                  .toStdString());
}

TEST_F(ArvestatudTasudAruTest, TheParameterLines) {
    TPalgaPerArvutParams p;
    // With no period set the whole list must be this single line; with one set, the line carries
    // the period's name, and value(0) gives an empty text rather than failing on an empty list.
    EXPECT_EQ(TArvestatudTasudAru(*palk, p).Parameetrid(), QStringList{QStringLiteral("Periood: kogu")});
    EXPECT_EQ(TArvestatudTasudAru(*palk, params()).Parameetrid().value(0), QStringLiteral("Periood: P4461"));
}

} // namespace
} // namespace zq::test
