// The accrued pay summary over the fixture's own cards in a period of 2030:
// unconfirmed cards in or out, a person's main and additional card apart
// with the hours on the main card only, the report groups of mode 3 and the
// parameter lines.

#include "payroll/orders/arvestatudtasudaru.h"
#include "tests/payroll/orders/tuletus_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TArvestatudTasudAru;
using zq::payroll::TPalgaPerArvutParams;

class ArvestatudTasudAruTest : public TuletusTest {
protected:
    TPalgaPerArvutParams params() {
        TPalgaPerArvutParams p;
        p.PPerId = 4461;
        p.PerNimi = QStringLiteral("P4461");
        return p;
    }
    static std::string tekst(const std::vector<QVariantList>& read, const TArvestatudTasudAru& a,
                             std::initializer_list<const char*> veerud) {
        QStringList rows;
        for (const QVariantList& r : read) {
            QStringList c;
            for (const char* v : veerud) {
                const int i = a.Veerg(QString::fromLatin1(v));
                EXPECT_GE(i, 0) << v;
                const QVariant x = r.value(i);
                const auto d = zq::Decimal::fromVariant(x);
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
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET LISAKAART = 1 WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), lisa}});
    exec({QStringLiteral(
        "INSERT INTO TOOAEG_KOKKU (TOOAEG_KOKKU_ID, P_PER_ID, ISIK_ID, I_K_ID, TG_NORM_TUNDE, "
        "TA_KOKKU_TUNDE) SELECT 44601, 4461, ISIK_ID, 1, 160, 152 FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    TPalgaPerArvutParams p = params();
    p.KaardidEraldi = true;
    p.TasuliigidRisttabelina = 1;
    TArvestatudTasudAru a(*palk, p);
    const auto read = a.Isikud(4461, QStringLiteral("EUR"));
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

TEST_F(ArvestatudTasudAruTest, TheParameterLines) {
    TPalgaPerArvutParams p;
    EXPECT_EQ(TArvestatudTasudAru(*palk, p).Parameetrid(), QStringList{QStringLiteral("Periood: kogu")});
    EXPECT_EQ(TArvestatudTasudAru(*palk, params()).Parameetrid().value(0), QStringLiteral("Periood: P4461"));
}

} // namespace
} // namespace zq::test
