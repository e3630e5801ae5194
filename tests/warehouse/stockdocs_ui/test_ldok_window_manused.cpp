// The attachments' tab of a stock-document window: the demo order's
// attachment listed once the tab is shown; "Eemalda" takes the link away and
// leaves the attached document in the store; dropped files and "Ava manus".
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include "core/db/querydataset.h"
#include "tests/support/child_widget.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace zq::test {
namespace {

TEST_F(LDokWindowTest, TheAttachmentsTabListsAndRemovesLinksOnly) {
    zq::stockdocs::TfmLDokMDI* w = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, 3));
    ASSERT_NE(w, nullptr);
    auto* tabs = zq::test::child<QTabWidget>(w, QStringLiteral("pgVaheLehed"));
    tabs->setCurrentWidget(zq::test::child<QWidget>(w, QStringLiteral("tabManusDok")));
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("dbgManused"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    zq::db::QueryDataSet& links = w->Desktop()->quAttdDok();
    EXPECT_EQ(links.value(QStringLiteral("DOCUMENT_NAME")).toString(), QStringLiteral("Arve 2024-001.pdf"));
    zq::test::child<QPushButton>(w, QStringLiteral("btEemaldaManus"))->click();
    w->Desktop()->trKanne().commitRetaining();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ATTD_L_DOK WHERE L_DOK_HEAD_ID = 3"))
            .toInt(),
        0);
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT WHERE ATTD_DOCUMENT_ID = 1"))
                  .toInt(),
              1);
}

// Files dropped on the window become the document's attachments on the
// attachments' tab (a program file is not taken); "Ava manus" opens the
// current one in its own window.
TEST_F(LDokWindowTest, DroppedFilesBecomeAttachmentsAndAvaManusOpensOne) {
    zq::stockdocs::TfmLDokMDI* w = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, 3));
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Saateleht 17.pdf"));
    const QString program = dir.filePath(QStringLiteral("paigalda.exe"));
    for (const QString& path : {pdf, program}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    const auto stored = [this] {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT")).toInt();
    };
    const int before = stored();
    w->tdtDropManusDropFiles({pdf, program});
    w->Desktop()->trKanne().commitRetaining();
    auto* tabs = zq::test::child<QTabWidget>(w, QStringLiteral("pgVaheLehed"));
    EXPECT_EQ(tabs->currentWidget(), zq::test::child<QWidget>(w, QStringLiteral("tabManusDok")));
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("dbgManused"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    zq::db::QueryDataSet& links = w->Desktop()->quAttdDok();
    EXPECT_EQ(links.value(QStringLiteral("DOCUMENT_NAME")).toString(), QStringLiteral("Saateleht 17.pdf"));
    EXPECT_EQ(stored(), before + 1);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ATTD_L_DOK WHERE L_DOK_HEAD_ID = 3"))
            .toInt(),
        2);

    zq::test::child<QPushButton>(w, QStringLiteral("btAvaAttd"))->click();
    QWidget* opened = w->ManusDokWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), QStringLiteral("fmManusDok"));
    EXPECT_TRUE(opened->isVisible());
    opened->close();
}

// The follow-up commands by state and order option: a new sales invoice has
// no history yet, derives nothing until confirmed, links its rows to sales
// orders and has no label job; without an e-invoice channel the send item
// shows its caption disabled.
TEST_F(LDokWindowTest, FollowUpCommandsByStateAndOrderOption) {
    zq::stockdocs::TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    const auto action = [w](const char* name) { return zq::test::child<QAction>(w, QLatin1String(name)); };
    const auto menu = [w](const char* name) { return zq::test::child<QMenu>(w, QLatin1String(name)); };
    EXPECT_FALSE(action("Ajalugu1")->isEnabled());
    EXPECT_FALSE(action("Toimingutelogi1")->isEnabled());
    EXPECT_FALSE(menu("mnuDokAjalood1")->isEnabled());
    EXPECT_FALSE(menu("mnuTuletaDok")->isEnabled());
    EXPECT_TRUE(menu("mnuReaAlusTellimus")->menuAction()->isVisible());
    EXPECT_TRUE(action("mnuSeostaRidaTellimuseReaga")->isEnabled());
    EXPECT_FALSE(action("mnuArtPrnJob")->isVisible());
    EXPECT_FALSE(action("Avaalusdokument1")->isVisible());
    QAction* saada = action("mnuEArveSaada");
    EXPECT_EQ(saada->isVisible(), !saada->text().isEmpty());
    EXPECT_FALSE(saada->isEnabled());

    // Ctrl+J on a service row: the item keeps no stock.
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    rows.append();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("TRANSPORT"));
    rows.post();
    w->ShowRowLaojaagid();
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Artikkel 'TRANSPORT' ei ole ladustatav"));
}

// The next document of a transaction process on a document whose amount is
// not covered asks first; No makes nothing.
TEST_F(LDokWindowTest, NextProcessDocumentOfAnUncoveredDocumentAsksFirst) {
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET MAKSE_T_ETTEM_TEHING = 1 WHERE FIR_KOOD = 'DEMO'")});
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, DOK_SUMMA, "
                                "ALUSDOK_ID, ALUSDOK_LIIK) VALUES (9501, 1, 2, '2026-01-10', 5, 2, 2)")});
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    ASSERT_TRUE(zq().MakseTEttemTehing());
    zq::stockdocs::TfmLDokMDI* w = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, 2));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btTehingTNextDok"))->isEnabled());
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("summa on katmata"));
    w->mnuTehingTNextDokClick();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(
        dialogs.Questions().value(0),
        QStringLiteral(
            "Käesoleva dokumendi summa on katmata. Kas soovite sellegipoolest järgmist dokumenti teha?"));
    EXPECT_EQ(area->subWindowList().size(), 1);
}

} // namespace
} // namespace zq::test
