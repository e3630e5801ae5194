// The payables report's drag payload: what goes in comes out, and anything
// that is not a whole payload of ours is refused.

#include "finance/statements/dmdebkreddrag.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::finance;

namespace {

// Fills one row with values that are easily damaged on the way and leaves a second at its
// defaults, then sends both through real mime data, so that storing and finding the payload are
// covered along with its encoding.
TEST(DebtsDrag, RowsComeBackAsTheyWent) {
    DebtsDragData data;
    data.wholePartners = true;
    data.lepingudEraldi = true;
    DebtsDragRow r;
    r.lepingId = 7;
    DebtsDragKonto k;
    k.kontoNr = QStringLiteral("2110");
    k.kmKood = QStringLiteral("22");
    k.lepingId = 3;
    k.objkl2 = QStringLiteral("Õ");
    k.dokVolg = Decimal::fromString(u"12.3400");
    r.kontod << k;
    r.allkontoNr = 11;
    r.partId = 3;
    r.valKood = QStringLiteral("EUR");
    r.arveId = 42;
    // Both kinds of quote are included because the payload is JSON, where an unescaped double
    // quote would end the string early.
    r.dokTegNr = QStringLiteral("A-'1\"");
    r.resKuup = QDate(2026, 3, 12);
    r.dokVolg = Decimal::fromString(u"1234.5600");
    // Amounts travel as decimal text, so a small negative one like this must come back exactly,
    // without passing through a rounded number.
    r.maksmisel = Decimal::fromString(u"-0.0004");
    r.selgitus = QStringLiteral("Õun ja äke");
    // The default row shows that missing values stay missing: no invoice id, no accounts and
    // contract 0.
    data.rows << r << DebtsDragRow{};
    QMimeData mime;
    putDebtsDrag(mime, data);
    const auto back = takeDebtsDrag(mime);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->wholePartners);
    EXPECT_TRUE(back->lepingudEraldi);
    EXPECT_EQ(back->rows[0].lepingId, 7);
    EXPECT_EQ(back->rows[1].lepingId, 0);
    ASSERT_EQ(back->rows[0].kontod.size(), 1);
    EXPECT_EQ(back->rows[0].kontod[0].kontoNr, k.kontoNr);
    EXPECT_EQ(back->rows[0].kontod[0].kmKood, k.kmKood);
    EXPECT_EQ(back->rows[0].kontod[0].lepingId, 3);
    EXPECT_EQ(back->rows[0].kontod[0].objkl2, k.objkl2);
    EXPECT_EQ(back->rows[0].kontod[0].dokVolg, k.dokVolg);
    EXPECT_TRUE(back->rows[1].kontod.isEmpty());
    ASSERT_EQ(back->rows.size(), 2);
    EXPECT_EQ(back->rows[0].arveId, 42);
    EXPECT_EQ(back->rows[0].dokTegNr, r.dokTegNr);
    EXPECT_EQ(back->rows[0].resKuup, r.resKuup);
    // The document date was never set, and it must come back invalid, not as some default day.
    EXPECT_FALSE(back->rows[0].dokKuup.isValid());
    EXPECT_EQ(back->rows[0].dokVolg, r.dokVolg);
    EXPECT_EQ(back->rows[0].maksmisel, r.maksmisel);
    EXPECT_EQ(back->rows[0].selgitus, r.selgitus);
    EXPECT_FALSE(back->rows[1].arveId.has_value());
}

TEST(DebtsDrag, ForeignOrBrokenPayloadsAreRefused) {
    QMimeData other;
    other.setText(QStringLiteral("{}"));
    EXPECT_FALSE(takeDebtsDrag(other).has_value());
    // Most entries differ from an acceptable payload in one point: another version, a text or
    // number in place of a flag, a decimal comma, a fractional sub-account, an impossible date, a
    // row that is no object, accounts that are no list, or a contract id given as text. One bad
    // field, even deep inside an account entry, refuses the whole payload; no rows are kept from
    // it.
    const char* broken[] = {
        "",
        "[]",
        R"({"version":2,"wholePartners":false,"rows":[]})",
        R"({"version":1,"wholePartners":"no","rows":[]})",
        R"({"version":1,"wholePartners":false,"rows":[{"allkontoNr":1,"partId":1,"dokVolg":"1,5","maksmisel":"0"}]})",
        R"({"version":1,"wholePartners":false,"rows":[{"allkontoNr":1.5,"partId":1,"dokVolg":"1","maksmisel":"0"}]})",
        R"({"version":1,"wholePartners":false,"rows":[{"allkontoNr":1,"partId":1,"dokVolg":"1","maksmisel":"0","resKuup":"31.02.2026"}]})",
        R"({"version":1,"wholePartners":false,"rows":[1]})",
        R"({"version":1,"wholePartners":false,"lepingudEraldi":1,"rows":[]})",
        R"({"version":1,"wholePartners":false,"rows":[{"allkontoNr":1,"partId":1,"dokVolg":"1","maksmisel":"0","kontod":{}}]})",
        R"({"version":1,"wholePartners":false,"rows":[{"allkontoNr":1,"partId":1,"dokVolg":"1","maksmisel":"0","kontod":[{"lepingId":0,"projektId":0,"dokVolg":"1,5"}]}]})",
        R"({"version":1,"wholePartners":false,"rows":[{"allkontoNr":1,"partId":1,"dokVolg":"1","maksmisel":"0","lepingId":"7"}]})",
    };
    // A refusal is an empty result, not an exception, so a drop handler can simply ignore the
    // data.
    for (const char* b : broken)
        EXPECT_FALSE(decodeDebtsDrag(QByteArray(b)).has_value()) << b;
}

} // namespace
