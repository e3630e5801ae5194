// The demo monthly package computing December 2026 cards with the taxes in
// force in 2026: income tax 22 % of the pay less the employee's unemployment
// insurance (1.6 %), the funded pension (2, 4 or 6 %) and the monthly
// tax-free income of 700, never below nothing; each row rounded half to
// even. The figures are worked out by hand in each case.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zq::test {
namespace {

using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

struct WageCase {
    const char* name;
    const char* wage;    // the package's monthly wage
    const char* pension; // the funded-pension rate, %
    QStringList rows;    // pay type and amount of each card row
    const char* totals;  // gross / withheld / net
};

// Mari Maasikas, resident, funded pension in force, no overtime.
const WageCase kCases[] = {
    // 600 * 1.6 % = 9.60; 600 * 2 % = 12.00; taxable 600 - 21.60 = 578.40
    // is under the 700 tax-free: no income-tax row, the net is not raised.
    {"low wage",
     "600",
     "2",
     {QStringLiteral("PALK=600.00"), QStringLiteral("TK=-9.60"), QStringLiteral("KP=-12.00")},
     "600.00/21.60/578.40"},
    // 2100 * 1.6 % = 33.60; 2100 * 2 % = 42.00; (2100 * 0.964 - 700) * 22 %
    // = 1324.40 * 0.22 = 291.368, rounded 291.37; net 2100 - 366.97.
    {"average wage, 2 %",
     "2100",
     "2",
     {QStringLiteral("PALK=2100.00"), QStringLiteral("TM=-291.37"), QStringLiteral("TK=-33.60"),
      QStringLiteral("KP=-42.00")},
     "2100.00/366.97/1733.03"},
    // 2100 * 4 % = 84.00; (2100 * 0.944 - 700) * 22 % = 1282.40 * 0.22 =
    // 282.128, rounded 282.13; withheld 33.60 + 84.00 + 282.13 = 399.73.
    {"average wage, 4 %",
     "2100",
     "4",
     {QStringLiteral("PALK=2100.00"), QStringLiteral("TM=-282.13"), QStringLiteral("TK=-33.60"),
      QStringLiteral("KP=-84.00")},
     "2100.00/399.73/1700.27"},
    // 6000 * 1.6 % = 96.00; 6000 * 6 % = 360.00; (6000 * 0.924 - 700) * 22 %
    // = 4844 * 0.22 = 1065.68: the tax-free income does not fall with a high
    // wage any more; withheld 96 + 360 + 1065.68 = 1521.68.
    {"high wage, 6 %",
     "6000",
     "6",
     {QStringLiteral("PALK=6000.00"), QStringLiteral("TM=-1065.68"), QStringLiteral("TK=-96.00"),
      QStringLiteral("KP=-360.00")},
     "6000.00/1521.68/4478.32"},
    // 1687.50 * 1.6 % = 27.00; * 2 % = 33.75; (1687.50 * 0.964 - 700) * 22 %
    // = 926.75 * 0.22 = 203.885 exactly: half to the even cent, 203.88.
    {"half a cent",
     "1687.50",
     "2",
     {QStringLiteral("PALK=1687.50"), QStringLiteral("TM=-203.88"), QStringLiteral("TK=-27.00"),
      QStringLiteral("KP=-33.75")},
     "1687.50/264.63/1422.87"},
};

class PayrollTaxes2026 : public TooPalkFirmaTest, public ::testing::WithParamInterface<WageCase> {
protected:
    QStringList rows(int headId) {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT TRIM(TOOTASU_LIIGID_KOOD), SUMMA FROM PALGA_AK_READ WHERE "
                                           "PALGA_AK_HEAD_ID = :H ORDER BY PALGA_AK_READ_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'=' + zq::Decimal::fromVariant(q.value(1))->toString();
        return out;
    }
    QString totals(int headId) {
        return value(
                   QStringLiteral("SELECT CAST(BRUTO AS NUMERIC(18,2)) || '/' || CAST(KINNI AS "
                                  "NUMERIC(18,2)) || '/' || CAST(NETO AS NUMERIC(18,2)) FROM PALGA_AK_KOKKU "
                                  "WHERE PALGA_AK_HEAD_ID = :H AND VAL_KOOD = 'EUR'"),
                   {{QStringLiteral("H"), headId}})
            .toString();
    }
};

TEST_P(PayrollTaxes2026, CardRowsFollowTheRatesOfTheYear) {
    const WageCase& c = GetParam();
    exec({QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = %1 WHERE KONST_SYSNIMI = 'KUUPALK'")
              .arg(QLatin1String(c.wage)),
          QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = %1 WHERE KONST_SYSNIMI = 'KOGUMISPENSION'")
              .arg(QLatin1String(c.pension))});
    zq::payroll::TdmTooPalkFirma& palk = openPalk();
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
    TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    p.IsikuValik = 1;
    p.IsikId = 1;
    ASSERT_TRUE(palk.ArvutaPerioodiKaardid(p));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    const int head = value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND "
                                          "P_PER_ID = 2 AND STATE = 0"))
                         .toInt();
    ASSERT_GT(head, 0);
    EXPECT_EQ(rows(head), c.rows);
    EXPECT_EQ(totals(head).toStdString(), std::string(c.totals));
}

INSTANTIATE_TEST_SUITE_P(Wages, PayrollTaxes2026, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WageCase>& info) {
                             std::string name;
                             for (const char* ch = info.param.name; *ch != '\0'; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch)))
                                     name += *ch;
                             return name;
                         });

} // namespace
} // namespace zq::test
