// The stock-document window's "Eelvaade" and "Salvesta PDF..." through the
// demo's general print form.
#include "tests/posting/print/ldok_print_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"
#include "ui/report/prepared.h"
#include "ui/report/preview.h"

#include <QFileDialog>

namespace zq::test {
namespace {

// Opens a stored invoice in a stock-document window, triggers its preview and PDF actions, and
// checks both what comes out and what is written to L_DOK_LOG. The tests insert their own invoice
// and open it by the id they get back, so log counts taken by that id are not mixed with other
// documents. A dialog's answer is registered with whenModal before the action is triggered, and
// the values it captures are checked once the trigger returns.
class LDokWindowOutputTest : public LDokWindowTest {
protected:
    // Counts the log rows of one document and one kind of action: the tests pass 4 for a preview
    // and 5 for a saved PDF.
    int logCount(int id, int toiming) {
        return value(QStringLiteral(
                         "SELECT COUNT(*) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID AND TOIMING = :T"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("T"), toiming}})
            .toInt();
    }
};

TEST_F(LDokWindowOutputTest, PreviewShowsTheDocumentThroughItsFormAndIsLogged) {
    const int id = insertTestInvoice(sysFirma, QStringLiteral("W-1"));
    zq::stockdocs::TfmLDokMDI* window = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(zq::test::child<QAction>(*window, QStringLiteral("Vaata1"))->isEnabled());
    int pages = 0;
    whenModal([&](QWidget* w) {
        if (auto* preview = qobject_cast<zq::report::ReportPreview*>(w)) {
            preview->pages().renderAll();
            pages = preview->pages().pageCount();
        }
        // Closes whatever window came up, so a wrong one does not hold up the trigger; pages then
        // stays 0 and the page check fails.
        w->close();
    });
    zq::test::child<QAction>(*window, QStringLiteral("Vaata1"))->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(logCount(id, 4), 1);
}

TEST_F(LDokWindowOutputTest, SavePdfOffersTheStandardNameAndWritesTheFormsPdf) {
    const int id = insertTestInvoice(sysFirma, QStringLiteral("W-2"));
    zq::stockdocs::TfmLDokMDI* window = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(window, nullptr);
    const QString target = folder.file(QStringLiteral("aken.pdf"));
    QString offered;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The proposed name has to be read before chooseFile replaces the selection.
        if (!dialog->selectedFiles().isEmpty())
            offered = QFileInfo(dialog->selectedFiles().constFirst()).fileName();
        zq::test::chooseFile(dialog, target);
        // QFileDialog::accept() is protected, so the call goes through the public slot of QDialog.
        static_cast<QDialog*>(dialog)->accept();
    });
    zq::test::child<QAction>(*window, QStringLiteral("SalvestaPDF1"))->trigger();
    EXPECT_EQ(offered, QStringLiteral("Arve-Demo_OÜ-Põhjala_Puit_OÜ-W-2.pdf"));
    ASSERT_TRUE(QFile::exists(target));
    // The amount 1234.50 in words; simplified() joins wrapped lines, so a line break inside the
    // phrase does not spoil the match.
    EXPECT_TRUE(pdfText(target).simplified().contains(
        QStringLiteral("üks tuhat kakssada kolmkümmend neli eurot ja 50 senti")));
    EXPECT_EQ(logCount(id, 5), 1);
}

TEST_F(LDokWindowOutputTest, AnUnconfirmedDocumentHasNoOutput) {
    const int id = insertTestInvoice(sysFirma, QStringLiteral("W-3"), 0, 0, 5);
    zq::stockdocs::TfmLDokMDI* window = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(window, nullptr);
    // No answer is registered, since no preview should open. A disabled QAction ignores trigger(),
    // so the log check holds whether the action is disabled or refuses when run.
    zq::test::child<QAction>(*window, QStringLiteral("Vaata1"))->trigger();
    EXPECT_EQ(logCount(id, 4), 0);
}

// The information-system link names the document as the main window's
// "LDOK" link opens it: by number and type; a window without an engine has
// no parameters.
TEST_F(LDokWindowOutputTest, TheInformationSystemParametersNameTheDocumentsNumberAndType) {
    const int id = insertTestInvoice(sysFirma, QStringLiteral("W-4"));
    zq::stockdocs::TfmLDokMDI* window = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(window, nullptr);
    // The leftover entry shows that FillTSParams replaces the list instead of adding to it.
    QStringList params{QStringLiteral("VANA=1")};
    window->FillTSParams(params);
    // DOK_NR carries the database id of the document, not its printed number W-4.
    EXPECT_EQ(params, QStringList({QStringLiteral("DOK_NR=%1").arg(id), QStringLiteral("DOK_TYYP=MYA")}));
    window->SetDesktop(nullptr);
    window->FillTSParams(params);
    EXPECT_TRUE(params.isEmpty());
}

} // namespace
} // namespace zq::test
