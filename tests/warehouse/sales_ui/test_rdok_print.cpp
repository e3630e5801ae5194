// The cash documents' print data and print on the demo company: the
// document with its partner, cash box, currency and author; the demo's
// receipt form saved as PDF (read back with pdftotext), the copies sent to
// the printer, and the search list's "Trüki kõik" through the cash window.

#include "core/db/querydataset.h"
#include "posting/print/demo/demo_rdok_forms.h"
#include "posting/print/fmrdokprinterdata.h"
#include "posting/print/rdokprint.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "tests/warehouse/sales/rdok_fixture.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/report/report.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/sales_ui/fmrdokmdi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zq::test {
namespace {

using zq::posting::print::demo::DemoRDokForm;

// Cash receipts are made and posted through the engine, closed, and then followed by their id into
// the print data, a PDF, a counting printer and the search list's windows. The printing tests
// replace the real printer with small host objects that note each copy, so what was printed can be
// checked without a device. Document types are looked up in the set held in memory, so the tests
// call LoadDokTypes before printing and again after changing a type in the database.
class RDokPrint : public RDokEngine {
protected:
    // Makes one posted KSO document for the given amount and returns its id. The dataset's post()
    // ends the edit before PostDok() runs, so both texts are in the row when the engine posts it.
    // The document is closed at the end, which lets a test call this several times in a row.
    int receipt(const char* summa) {
        selectType("KSO");
        const int id = newDok(summa);
        engine->quRDok().edit();
        engine->quRDok().setValue(QStringLiteral("SELGITUS"), QStringLiteral("Müügitulu"));
        engine->quRDok().setValue(QStringLiteral("VIITENUMBER"), QStringLiteral("1234561"));
        engine->quRDok().post();
        EXPECT_EQ(engine->PostDok(), 0);
        engine->CloseDok();
        return id;
    }
    // The code serves as both document type and operation kind in the key. It must be in the
    // loaded set, because the result of Find is dereferenced at once. The tests call this anew
    // after a reload instead of keeping the reference.
    zq::posting::RDokFullDesc& type(const char* code) {
        return *sets->cashSet().Find({QLatin1String(code), QLatin1String(code), 1});
    }
    QTemporaryDir folder;
};

TEST_F(RDokPrint, TheCentralDemoScriptHoldsTheCashFormsTheCodeBuilds) {
    for (DemoRDokForm form : {DemoRDokForm::Receipt, DemoRDokForm::Disbursement}) {
        const QByteArray stored =
            selectAsOwner(sysCentral, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                          {{QStringLiteral("ID"), zq::posting::print::demo::demoFormId(form)}})
                .toByteArray();
        // The comparison is byte for byte, so a change in the built form fails here even when the
        // printed page would look the same.
        EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::posting::print::demo::demoRDokForm(form)))
            << "run rdok_forms_demo_gen --sql schema/demo/central/data/demo_5102_cash_print_forms_layout.sql";
    }
}

TEST_F(RDokPrint, ThePrintDataHoldTheDocumentAndWhatItNames) {
    const int id = receipt("125.50");
    zq::posting::print::TfmRDokPrinterData data(*dm);
    // An id well past the new receipt's stands for a document that does not exist. The same object
    // must still open the real one afterwards.
    EXPECT_FALSE(data.Open(id + 1000));
    ASSERT_TRUE(data.Open(id));
    // Rescaling to two places keeps the check independent of the stored scale: 125.5 and 125.5000
    // both read 125.50.
    EXPECT_EQ(
        zq::Decimal::fromVariant(data.DOKUMENT().value(QStringLiteral("SUMMA")))->rescaled(2).toString(),
        QStringLiteral("125.50"));
    EXPECT_EQ(data.DOKUMENT().value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Müügitulu"));
    EXPECT_EQ(data.DOKUMENT().value(QStringLiteral("VIITENUMBER")).toString(), QStringLiteral("1234561"));
    EXPECT_EQ(data.PARTNER().value(QStringLiteral("FULL_NAME")).toString(),
              QStringLiteral("Põhjala Puit OÜ"));
    EXPECT_EQ(data.SIHT_KASSA().value(QStringLiteral("KASSA_NIMI")).toString(), QStringLiteral("Põhikassa"));
    // A receipt names only the cash box the money goes into, so the other cash box set has no row.
    EXPECT_TRUE(data.LAHTE_KASSA().isEmpty());
    EXPECT_EQ(data.VALUUTA().value(QStringLiteral("NIMI")).toString(), QStringLiteral("Euro"));
    // An open dataset can still have no rows, so being active and being non-empty are checked
    // separately.
    EXPECT_TRUE(data.DOKUMENDI_KOOSTAJA().isActive());
    EXPECT_FALSE(data.DOKUMENDI_KOOSTAJA().isEmpty());
    EXPECT_TRUE(data.OMA_FIRMA().isActive());
    data.Done();
}

TEST_F(RDokPrint, TheReceiptFormSavesAPdfAndPrintsItsCopies) {
    const int id = receipt("125.50");
    sets->LoadDokTypes(false);
    zq::posting::print::RDokPrintServices s{*dm};
    // Counts the copies; no preview.
    struct Printer : zq::posting::print::TRDokPrintAken {
        int printed = 0;
        void printCopy(zq::report::Report&) override { ++printed; }
    } printer;
    s.aken = &printer;
    // A reference, not a copy, so it follows the counter as the printer is called.
    const int& printed = printer.printed;
    zq::posting::print::TRDokPrint out(s);
    const QString file = folder.filePath(QStringLiteral("kassa.pdf"));
    ASSERT_TRUE(out.SalvestaRDokPdf(id, type("KSO"), file)) << dialogs.Messages().join(u'\n').toStdString();
    // Line breaks and runs of spaces become single spaces, so the phrases below match however
    // pdftotext lays out the lines.
    const QString text = pdfText(file).simplified();
    // The form shows DOK_NR, which is a different column from the head id, so it is read back from
    // the database.
    const QString nr = value(QStringLiteral("SELECT DOK_NR FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
                           .toString();
    for (const QString& expected :
         {QStringLiteral("KASSA SISSETULEKUORDER"), QString(QStringLiteral("Nr ") + nr),
          QStringLiteral("Kassa: Põhikassa"), QStringLiteral("Vastu võetud: Põhjala Puit OÜ"),
          QStringLiteral("Alus: Müügitulu"), QStringLiteral("Viitenumber: 1234561"), QStringLiteral("125,50"),
          QStringLiteral("Summa sõnadega: ükssada kakskümmend viis eurot ja 50 senti")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The return value is the number of copies printed, and it must agree with the printer's own
    // count.
    EXPECT_EQ(out.TrykiRDok(id, type("KSO"), 2), 2);
    EXPECT_EQ(printed, 2);
    // A type without a form says so and prints nothing.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET TRYKIVORM_ID = NULL, TRYKIVORM_OMA = NULL "
                                          "WHERE TEH_LIIK_KOOD = 'KSO'")});
    sets->LoadDokTypes(false);
    EXPECT_EQ(out.TrykiRDok(id, type("KSO"), 1), 0);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Trükivorm määramata"));
    // Still the two copies from the earlier call, so the refused print added none.
    EXPECT_EQ(printed, 2);
}

// "Trüki kõik" asks the count and prints every found document that many
// times through its window, which is closed again.
TEST_F(RDokPrint, TrykiKoikPrintsEveryFoundDocumentThroughItsWindow) {
    const int first = receipt("10");
    const int second = receipt("20");
    sets->LoadDokTypes(false);
    WindowServicesSet set;
    set.services.dmMainData = dm.get();
    set.services.dmOtsija = otsija.get();
    // The main window: the list opens each found document in a window of
    // its own, whose copies go to the printer noted here.
    struct Host : zq::sales::TRDokWindowHost, zq::sales::TOtsiRDokHost {
        zq::sales::TRDokWindowServices* windows = nullptr;
        zq::posting::TDokDescSets* sets = nullptr;
        // PrintCopy receives only the report, so the document's id is taken from the window opened
        // last.
        zq::sales::TfmRDokMDI* printing = nullptr;
        QList<int> printedIds;
        int windowsOpen = 0;
        void OpenRDok(int) override {}
        void OpenLDok(int) override {}
        void PrintCopy(zq::report::Report&) override { printedIds << printing->GetDokId(); }
        QWidget* OpenRDokWindow(int id, int, const QString& tehLiik, const QString& dokTyyp) override {
            printing = zq::sales::TfmRDokMDI::OpenDocument(*windows,
                                                           *sets->cashSet().Find({dokTyyp, tehLiik, 1}), id);
            if (printing) {
                ++windowsOpen;
                // The signal comes when the window is deleted, not when it is merely hidden, so
                // the count drops only for windows that are really gone.
                QObject::connect(printing, &QObject::destroyed, [this] { --windowsOpen; });
            }
            return printing;
        }
        std::optional<bool> KeepSearches() override { return false; }
    } host;
    zq::sales::TRDokWindowServices windows{set.services, zq(), *otsija, &host};
    zq::sales::TOtsiRDokServices services{set.services, zq(), *otsija, *sets, &host};
    // The host and the window services point at each other, so this link can be set only once both
    // exist, and it must be set before the list opens a document.
    host.windows = &windows;
    host.sets = sets.get();
    const QList<int>& printedIds = host.printedIds;
    const int& windowsOpen = host.windowsOpen;
    zq::sales::TfmOtsiRDokList list(services, nullptr);
    list.AfterConstruction();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btTrykiKoik"))->isEnabled());
    QString question;
    // Registered before the click on btTrykiKoik, because the modal question holds that click
    // until it is answered.
    whenModal([&](QWidget* modal) {
        auto* confirm = qobject_cast<zq::ui::TfmPrintConfirm*>(modal);
        ASSERT_NE(confirm, nullptr);
        question = zq::test::child<QLabel>(*confirm, QStringLiteral("_lblMessage"))->text();
        zq::test::child<QLineEdit>(*confirm, QStringLiteral("Edit1"))->setText(QStringLiteral("2"));
        QTest::mouseClick(zq::test::child<QPushButton>(*confirm, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btTrykiKoik")), Qt::LeftButton);
    // The 2 here counts the documents found; the 2 typed into Edit1 is the number of copies of
    // each.
    EXPECT_EQ(question, QStringLiteral("Kas soovid trükkida 2 dokumenti"));
    // Two documents with two copies each give four entries. The copies of one document come
    // together, and the later receipt comes first.
    EXPECT_EQ(printedIds, (QList<int>{second, second, first, first}));
    EXPECT_EQ(windowsOpen, 0);
}

} // namespace
} // namespace zq::test
