// The demo's balance-confirmation letter: stored as the code builds it, of
// class 15, with both sides' debts under each partner; and the auditor the
// letters name.
#include "tests/warehouse/print/ldok_print_fixture.h"

#include "ui/report/band.h"
#include "ui/report/report.h"
#include "warehouse/print/demo/demo_saldo_forms.h"

namespace zq::test {
namespace {

// The stored bytes and the built form must match exactly, so a change to the form in code fails
// here until the demo data is generated again.
TEST_F(LDokPrintTest, TheBalanceConfirmationLetterIsStoredAsTheCodeBuildsIt) {
    const QVariantMap id{{QStringLiteral("ID"), zq::printdata::demo::kDemoSaldoTeatisFormId}};
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"), id)
            .toByteArray(),
        zq::printforms::printFormBytes(zq::printdata::demo::demoSaldoTeatisForm()))
        << "run saldo_forms_demo_gen --sql schema/demo/central/data/demo_3770_balance_confirmation_form.sql";
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT DOK_KLASS FROM TRYKIVORMID WHERE VORM_ID = :ID"), id)
            .toInt(),
        15);
    const zq::printforms::PrintForm form = zq::printdata::demo::demoSaldoTeatisForm();
    EXPECT_EQ(form.masterDataSet, QStringLiteral("PARTNERID"));
    // The cast picks the sub-detail bands and passes over others. A band with a footer gets the
    // suffix +vastus, so the comparison covers the order of the two sides and that the footer
    // stands under NENDE_VOLG alone.
    QStringList sides;
    for (const auto& band : form.report->bands())
        if (const auto* sub = dynamic_cast<const zq::report::ReportSubDetail*>(band.get()))
            sides << sub->dataSetName() + (sub->footerBand() ? QStringLiteral("+vastus") : QString());
    EXPECT_EQ(sides, QStringList({QStringLiteral("MEIE_VOLG"), QStringLiteral("NENDE_VOLG+vastus")}));
    // The auditor is found by firm and by post in upper case, so the letter case of AMET in the
    // data does not matter.
    EXPECT_EQ(selectAsOwner(sysCentral,
                            QStringLiteral("SELECT ISIK_NIMI FROM PART_KONT WHERE FIR_KOOD = 'DEMO' AND "
                                           "UPPER(AMET) = 'AUDIITOR'"))
                  .toString(),
              QStringLiteral("Kadri Kask"));
}

} // namespace
} // namespace zq::test
