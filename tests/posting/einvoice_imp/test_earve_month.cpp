// The demo's received e-invoice of January 2027 posted as Kontiva2's
// "Konteeri" posts it: the expense of its rows, the input VAT at its code
// and the debt on the seller's sub-account as an invoice of its own, seen
// by the month's VAT return; an invoice the rules give no account is
// refused with the row and what it lacks, leaving neither an entry nor an
// entry window.
#include "tests/posting/einvoice_imp/earve_post_fixture.h"

#include "core/db/query.h"
#include "tests/posting/desktop/kanne_test_aknad.h"
#include "tests/posting/einvoice_imp/earve_stated.h"
#include "tests/posting/einvoice_imp/kmd_input_vat.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class EArveMonthTest : public EArvePostTest {
protected:
    bool demoInvoicesAside() const override { return false; }
    int demoRow() {
        return value(QStringLiteral(
                         "SELECT E_ARVE_IMP_ID FROM E_ARVE_IMP WHERE INVOICE_NUMBER = 'KA-2027-0112'"))
            .toInt();
    }
    zq::Decimal stated(int id, const char* tag) { return earveStated(sysFirma, id, tag); }
    zq::Decimal dec(const QString& sql, const QVariantMap& params = {}) {
        // A sum read as the database gives it: an exact decimal, or the
        // text of one.
        const QVariant v = value(sql, params);
        if (v.userType() == qMetaTypeId<zq::Decimal>())
            return v.value<zq::Decimal>();
        return v.isNull() ? zq::Decimal() : zq::Decimal::fromString(v.toString());
    }
    double januaryInputVat() { return kmdInputVat(zq(), 2027, 1); }
};

TEST_F(EArveMonthTest, TheDemosJanuaryInvoiceBooksItsExpenseInputVatAndDebtIntoTheMonthsReturn) {
    const int id = demoRow();
    ASSERT_GT(id, 0) << "the demo has its January invoice to post";
    const zq::Decimal net = stated(id, "ItemSum");
    const zq::Decimal total = stated(id, "TotalSum");
    // The VAT of the rows at 24 %, and the total both together.
    const zq::Decimal vat = (net * zq::Decimal::fromInt(24)).divided(zq::Decimal::fromInt(100), 2);
    ASSERT_EQ(total, net + vat);
    const double before = januaryInputVat();

    postRow(id);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const int head = headOf(id);
    ASSERT_GT(head, 0) << dialogs.Messages().join(u'\n').toStdString();
    const QVariantMap h{{QStringLiteral("H"), head}};
    EXPECT_EQ(value(QStringLiteral("SELECT KANDE_KUUP FROM KANDE_HEAD WHERE HEAD_ID = :H"), h).toDate(),
              QDate(2027, 1, 12));
    // Each row of the invoice to the expense account of Kontoriabi's rule.
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(COALESCE(D_SUM_VAL, 0) - COALESCE(K_SUM_VAL, 0)) FROM "
                                 "KANDE_READ WHERE HEAD_ID = :H AND "
                                 "KONTO_NR = '5000'"),
                  h),
              net);
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(COALESCE(D_SUM_VAL, 0) - COALESCE(K_SUM_VAL, 0)) FROM "
                                 "KANDE_READ WHERE HEAD_ID = :H AND "
                                 "KONTO_NR = '1260'"),
                  h),
              vat);
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(TRIM(KM_KOOD)) FROM KANDE_READ WHERE HEAD_ID = :H AND "
                                   "KONTO_NR = '1260'"),
                    h)
                  .toString(),
              QStringLiteral("24"));
    // The debt on Kontoriabi's own sub-account of the payables, as an
    // invoice reference of its own.
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(COALESCE(K_SUM_VAL, 0) - COALESCE(D_SUM_VAL, 0)) FROM "
                                 "KANDE_READ WHERE HEAD_ID = :H AND "
                                 "KONTO_NR = '2000'"),
                  h),
              total);
    EXPECT_EQ(
        value(QStringLiteral("SELECT A.ALLKONTO_NIMI FROM KANDE_READ R JOIN ALLKONTOD A ON A.KONTO_NR = "
                             "R.KONTO_NR AND A.ALLKONTO_NR = R.ALLKONTO_NR WHERE R.HEAD_ID = :H AND "
                             "R.KONTO_NR = '2000'"),
              h)
            .toString()
            .trimmed(),
        QStringLiteral("Kontoriabi OÜ"));
    EXPECT_FALSE(
        value(QStringLiteral("SELECT ARVE_ID FROM KANDE_READ WHERE HEAD_ID = :H AND KONTO_NR = '2000'"), h)
            .isNull());
    // The return of the month declares the entry's input VAT.
    EXPECT_DOUBLE_EQ(januaryInputVat() - before, vat.toDouble());
}

TEST_F(EArveMonthTest, EverySupplierOfTheDemoHasARuleForItsRows) {
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(TRIM(P.NIMI)) FROM PARTNER P WHERE P.HANKIJA = 1 AND NOT EXISTS "
                             "(SELECT 1 FROM E_ARVE_IMP_VASTED V WHERE V.PART_ID = P.PART_ID AND "
                             "V.REA_SELGITUS_STR IS NULL AND V.PART_ART_ID IS NULL)"))
            .toString(),
        QString());
}

TEST_F(EArveMonthTest, AnInvoiceWithoutAnExpenseAccountIsRefusedAndLeavesNoEntryWindow) {
    // A seller whose rows no rule gives an account.
    execAsOwner(sysFirma,
                {QStringLiteral("DELETE FROM E_ARVE_IMP_VASTED WHERE PART_ID = 4 OR PART_ID IS NULL")});
    TestKanneAknad windows;
    newDesktopWindows = &windows;
    const int id = addRow({});
    const int entriesBefore = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Näitame kandeid ?"));
    imp->KonteeriEArved(list(id), false, false, nullptr);
    EXPECT_TRUE(windows.windows.empty()) << "no entry window is left showing a refused entry";
    EXPECT_EQ(dialogs.Problems(), QStringList());
    const QString problems = dialogs.Messages().join(u'\n');
    EXPECT_TRUE(problems.contains(QStringLiteral("Ei saa dokumenti konteerida:"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("KULU"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("Konto"))) << problems.toStdString();
    EXPECT_EQ(headOf(id), 0);
    EXPECT_EQ(entriesOfOrigin(), 0);
    // Nothing of the refused entry is valid or new in the journal.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE IN (0, 5) AND PARITOLU = 23"))
                  .toInt(),
              0);
    EXPECT_GE(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), entriesBefore);
}

} // namespace
} // namespace zq::test
