// The program's stock and cash documents printed where no printer is: the
// window says so and offers the preview (from which the document is saved
// as PDF) instead of failing; declined, nothing is printed.
#include "tests/posting/print/ldok_print_fixture.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"
#include "ui/framework/fmmdibaas.h"
#include "ui/report/prepared.h"
#include "ui/report/preview.h"
#include "warehouse/shell/kassadokument_commands.h"
#include "warehouse/shell/laodokument_commands.h"

#include <QPrinterInfo>

#include <functional>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// Both tests need a machine without a default printer, and the receipt and log helpers save them
// from writing SQL themselves.
class PrintWithoutPrinter : public LDokProgramTest {
protected:
    // The base is set up first, so its teardown finds everything in place even when the test is
    // skipped. A skip in SetUp keeps the test body from running.
    void SetUp() override {
        LDokProgramTest::SetUp();
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "this machine has a default printer";
    }
    // A confirmed receipt of the demo's main cash box.
    int insertReceipt() {
        // The id is fixed at 900 and returned, so the call can stand directly as the argument of
        // OpenRDok.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO R_DOK (R_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, "
                                              "TEH_LIIK_KOOD, VERSIOON, STATE, DOK_KUUP, VAL_KOOD, SUMMA, "
                                              "SIHT_KASSA, PART_ID, SULARAHA) VALUES (900, 41, 'KSO', 'KSO', "
                                              "1, 0, '2026-03-10', 'EUR', 15, 1, 1, 1)")});
        return 900;
    }
    // Counts the document's log rows with TOIMING 3, the ones this test takes as a sign of
    // printing.
    int printLogCount(int headId) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT COUNT(*) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID AND "
                                            "TOIMING = 3"),
                             {{QStringLiteral("ID"), headId}})
            .toInt();
    }
};

// The document is made when open is called, not when the table is built, so nothing is inserted
// before the loop reaches its case. The name goes into failure messages to tell the cases apart.
struct DocumentCase {
    const char* name;
    // The document made and opened in the main window.
    std::function<QWidget*()> open;
};

TEST_F(PrintWithoutPrinter, EveryDocumentPrintOffersThePreviewInstead) {
    zq::warehouse::TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    const DocumentCase documents[] = {
        {"stock document",
         [&] {
             return w.LaodokumentCommands().OpenLDok(insertTestInvoice(sysFirma, QStringLiteral("P-1")));
         }},
        {"cash document", [&] { return w.KassadokumentCommands().OpenRDok(insertReceipt()); }},
    };
    for (const DocumentCase& d : documents) {
        auto* docWindow = qobject_cast<zq::ui::TfmMDIBaas*>(d.open());
        ASSERT_NE(docWindow, nullptr) << d.name;
        // Both answers are tried on the same window, No first, so the second round also shows that
        // a declined print does not stop a later one. Two documents with two answers make four
        // prints.
        for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
            dialogs.Answer(answer, QStringLiteral("Printerit ei leitud"));
            int previews = 0;
            int pages = 0;
            {
                // Closes whatever modal window appears, so an unexpected one cannot hold up the
                // test, but counts just previews. The surrounding block ends the driver before the
                // results are checked.
                ModalDriver driver([&](QWidget* shown) {
                    if (auto* preview = qobject_cast<zq::report::ReportPreview*>(shown)) {
                        ++previews;
                        // Pages are rendered and counted while the preview is still open; it is
                        // closed right after.
                        preview->pages().renderAll();
                        pages = preview->pages().pageCount();
                    }
                    shown->close();
                });
                docWindow->Print(1);
            }
            EXPECT_EQ(previews, answer == DialogAnswer::Yes ? 1 : 0) << d.name;
            if (answer == DialogAnswer::Yes) {
                EXPECT_GE(pages, 1) << d.name;
            }
            // An answer still pending means the question was never asked. After No, zero previews
            // alone would also fit a print that silently did nothing.
            EXPECT_EQ(dialogs.pendingAnswers(), 0) << d.name << ": the print did not ask";
        }
        EXPECT_EQ(dialogs.Messages(), QStringList()) << d.name << ": no printer error";
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Declined, the stock document is not logged as printed.
TEST_F(PrintWithoutPrinter, ADeclinedPreviewLeavesTheStockDocumentUnprinted) {
    zq::warehouse::TfmMainLadu& w = companyOpen();
    const int id = insertTestInvoice(sysFirma, QStringLiteral("P-2"));
    auto* docWindow = qobject_cast<zq::ui::TfmMDIBaas*>(w.LaodokumentCommands().OpenLDok(id));
    ASSERT_NE(docWindow, nullptr);
    // No driver is needed here, since after No there should be no modal window to close.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Printerit ei leitud"));
    docWindow->Print(1);
    EXPECT_EQ(printLogCount(id), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
