// Price lists and a partner's special prices on paper: their print data and
// the print through the demo's forms to a PDF read back as text.
#include "tests/posting/print/ldok_print_fixture.h"

#include "posting/print/artprnjobprint.h"
#include "posting/print/demo/demo_hkiri_forms.h"
#include "posting/print/fmhkiriprinterdata.h"
#include "posting/print/fmparterihindprinterdata.h"
#include "tests/support/golden.h"
#include "ui/report/pdffilter.h"

#include <QStandardPaths>

namespace zq::test {
namespace {

using zq::posting::print::ArtPrnJobPrintServices;
using zq::posting::print::TfmHKiriPrinterData;
using zq::posting::print::TfmPartEriHindPrinterData;
using zq::util::DialogAnswer;

class HKiriPrintTest : public LDokPrintTest, public zq::posting::print::TArtPrnJobAken {
protected:
    ArtPrnJobPrintServices printServices() {
        ArtPrnJobPrintServices s{*dm};
        s.aken = this;
        return s;
    }
    void printReport(zq::report::Report& report) override {
        ASSERT_TRUE(zq::report::TMyQrPdfExportFilter(pdf).Export(report));
        ++printed;
    }
    void showPreview(std::shared_ptr<zq::report::Report>,
                     std::shared_ptr<zq::printdata::TfmBaasPrinterData>) override {
        ++previewed;
    }
    bool chooseForm(zq::posting::print::TfmVormiValikPrinterData& data,
                    zq::posting::print::LabelFormPick& pick) override {
        ++chosen;
        EXPECT_TRUE(pick.offerHideZeros);
        EXPECT_EQ(data.CountTrykiVormid(), 2);
        pick.choice.central = false;
        pick.choice.formId = zq::posting::print::demo::kDemoHinnakiriFormId;
        pick.choice.hideZeros = true;
        pick.preview = false;
        return true;
    }
    QStringList column(zq::db::DataSet& ds, const char* field) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QString::fromLatin1(field)).toString().trimmed();
        return out;
    }
    QString pdf = folder.file(QStringLiteral("hinnakiri.pdf"));
    int printed = 0, previewed = 0, chosen = 0;
};

TEST_F(HKiriPrintTest, APriceListPrintsThroughItsFormAndOnlyTheChoiceHidesEmptyPrices) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE HK_RIDA SET HIND = NULL WHERE HK_ID = 1 AND ART_ID = 'VIHIK'")});
    // One form: only the preview question is asked, No prints.
    bool peida = false;
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite eelvaadet ka?"));
    ASSERT_TRUE(zq::posting::print::PrintHinnakiri(printServices(), peida, 1));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(chosen, 0);
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Jaehinnad"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Harilik pliiats"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VIHIK"))) << "an empty price prints unless hidden";

    // Two forms: the choice is asked; its "Peida tühjad read" is kept for
    // the next run and leaves out the row without a price.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                "SELECT 3679, 3, 'Teine', VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = 3670")});
    ASSERT_TRUE(zq::posting::print::PrintHinnakiri(printServices(), peida, 1));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(printed, 2);
    EXPECT_TRUE(peida);
    text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Harilik pliiats")));
    EXPECT_FALSE(text.contains(QStringLiteral("VIHIK"))) << text.toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(HKiriPrintTest, ThePriceListsRowsArePricedFromTheListAndAnUnknownListOpensNothing) {
    TfmHKiriPrinterData data(*dm);
    EXPECT_EQ(data.DokKlass, 3);
    ASSERT_TRUE(data.OpenData(1));
    EXPECT_EQ(data.DOKUMENDI_PAIS().value(QStringLiteral("NIMI")).toString(), QStringLiteral("Jaehinnad"));
    data.OpenRead();
    zq::db::DataSet& rows = data.DOKUMENDI_READ();
    ASSERT_TRUE(rows.locate(QStringLiteral("ART_ID"), QStringLiteral("PLIIATS")));
    EXPECT_EQ(rows.value(QStringLiteral("HIND")).toString(),
              rows.value(QStringLiteral("HK_HIND")).toString());
    EXPECT_EQ(column(rows, "ART_ID").count(QStringLiteral("PLIIATS")), 1)
        << "a price list prints each item once";
    // Only the list's items.
    const int inList =
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM HK_RIDA WHERE HK_ID = 1")).toInt();
    EXPECT_EQ(rows.recordCount(), inList);
    data.Done();

    TfmHKiriPrinterData missing(*dm);
    EXPECT_FALSE(missing.OpenData(987654));
    EXPECT_EQ(missing.GetTrykiVormStream(false), std::nullopt);
}

TEST_F(HKiriPrintTest, SpecialPricesPrintTheTermsTheyHoldForAndOnlyThoseValidToday) {
    execAsOwner(
        sysFirma,
        {// The partner's prices are only this test's.
         QStringLiteral("DELETE FROM PART_ART_ERIHIND WHERE PART_ID = 1"),
         QStringLiteral("INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND) "
                        "VALUES (9001, 1, 'PLIIATS', 'EUR', 0.35)"),
         QStringLiteral("INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, SOODUSTUS) "
                        "VALUES (9002, 1, 'VIHIK', 10)"),
         QStringLiteral("INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) VALUES (9002, 1)"),
         QStringLiteral("INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) VALUES (9002, 2)"),
         // Ended yesterday: not printed today.
         QStringLiteral("INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, "
                        "KEHTIV_KUNI) VALUES (9003, 1, 'MARKER', 'EUR', 1, CURRENT_DATE - 1)")});
    TfmPartEriHindPrinterData data(*dm);
    EXPECT_EQ(data.DokKlass, 6);
    ASSERT_TRUE(data.OpenData(1));
    zq::db::DataSet& rows = data.ERI_HINNAD();
    QStringList ids = column(rows, "PA_AR_ER_ID");
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("9001"), QStringLiteral("9002")}));
    ASSERT_TRUE(rows.locate(QStringLiteral("PA_AR_ER_ID"), 9001));
    EXPECT_EQ(rows.value(QStringLiteral("TARNE_TINGIMUSED")).toString(), QStringLiteral("(kõik)"));
    ASSERT_TRUE(rows.locate(QStringLiteral("PA_AR_ER_ID"), 9002));
    QStringList terms = rows.value(QStringLiteral("TARNE_TINGIMUSED")).toString().split(u'\n');
    terms.sort();
    EXPECT_EQ(terms, (QStringList{QStringLiteral("Kohaletoimetamine"), QStringLiteral("Tehasest")}));
    EXPECT_EQ(data.PARTNER().value(QStringLiteral("NIMI")).toString(), QStringLiteral("Põhjala Puit"));
    EXPECT_EQ(data.CountTrykiVormid(), 1);
    data.Done();

    TfmPartEriHindPrinterData nobody(*dm);
    EXPECT_FALSE(nobody.OpenData(987654));
}

TEST_F(HKiriPrintTest, TheCompanyDemoScriptHoldsTheFormsTheCodeBuilds) {
    const struct {
        int id;
        zq::printforms::PrintForm form;
    } cases[] = {
        {zq::posting::print::demo::kDemoHinnakiriFormId, zq::posting::print::demo::demoHinnakiriForm()},
        {zq::posting::print::demo::kDemoEriHinnadFormId, zq::posting::print::demo::demoEriHinnadForm()},
    };
    for (const auto& c : cases) {
        const QByteArray stored =
            selectAsOwner(sysFirma, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                          {{QStringLiteral("ID"), c.id}})
                .toByteArray();
        EXPECT_EQ(stored, zq::printforms::printFormBytes(c.form))
            << "run hkiri_forms_demo_gen --sql "
               "schema/demo/company/data/demo_5111_price_list_forms_layout.sql";
    }
}

} // namespace
} // namespace zq::test
