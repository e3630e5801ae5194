// "Saada MCDS kaudu" of the stock-document window on a confirmed sales
// invoice: the checks refuse with their reason, a suitable invoice's journal
// entry goes into the central MCDS queue, and a company that is not
// registered hears how to register.
#include "tests/posting/einvoice/earve_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include <QLabel>
#include <QMenu>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;

// Drives the window's MCDS send command end to end: a test inserts an invoice and, where wanted,
// its journal entry into the company database, opens the invoice in a window and triggers the menu
// action. Outcomes come back on two channels that the tests keep apart: run() returns the text of
// a modal logo box, while refusals land in the fixture's recorded dialog messages. queued() then
// reads the central database to show whether anything was really queued. The data must be in place
// before open().
class LDokWindowMcds : public LDokWindowTest {
protected:
    void SetUp() override {
        LDokWindowTest::SetUp();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, "
                                    "MAAR, KASUTUSEL_ALATES) VALUES (920, '20', 'Käibemaks 20%', 'EE', "
                                    "0, 20, '2009-01-01')")});
    }
    // A confirmed sales invoice that expects a payment, with its posted entry.
    int invoiceWithEntry(bool withEntry = true) {
        // The number is incremented before use, so the first invoice of a test is A-101 and a
        // second one A-102.
        EArveDoc doc;
        doc.number = QStringLiteral("A-%1").arg(++m_docs);
        const int id = insertEArveDoc(sysFirma, doc);
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET TAHAB_LAEKUMIST = 1 WHERE L_DOK_HEAD_ID = :ID")},
                    {{QStringLiteral("ID"), id}});
        // Leaving here skips the entry and the KANDE_HEAD_ID update below, which the missing-entry
        // refusal depends on.
        if (!withEntry)
            return id;
        // Entry and row keys derive from the invoice id, so several invoices in one test cannot
        // collide: id 5 gives entry 398105 with rows 3981050 and 3981051. The two rows balance,
        // 120 debit against 120 credit, and the last statement ties the entry to the invoice.
        const int entry = 398100 + id;
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                 "DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR) VALUES "
                 "(:E, :E, 1, 0, '2021-03-05', '2021-03-05', 'MYA', 1, 'Arve', 'EUR', 'EUR', 'A-100')"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                            "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, KANDE_KUUP) VALUES "
                            "(:E * 10, :E, '1200', 1, 120, 0, 120, 0, 'EUR', 'EUR', '2021-03-05')"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                            "K_SUM_VAL, VAL_KOOD, PVAL_KOOD, KANDE_KUUP) VALUES "
                            "(:E * 10 + 1, :E, '4000', 0, 120, 0, 120, 'EUR', 'EUR', '2021-03-05')"),
             QStringLiteral("UPDATE L_DOK_HEAD SET KANDE_HEAD_ID = :E WHERE L_DOK_HEAD_ID = :ID")},
            {{QStringLiteral("E"), entry}, {QStringLiteral("ID"), id}});
        return id;
    }
    TfmLDokMDI* open(int id) { return show(TfmLDokMDI::OpenDocument(*services, id)); }
    // Runs the command; the text of the logo message box it showed, if any.
    QString run(TfmLDokMDI& w) {
        // Stays empty when no box appears, and also when a box has no lblText label.
        QString shown;
        // Must be armed before trigger(), since a modal box holds up that call until it is closed;
        // closing it in the handler lets run() return.
        whenModal([&](QWidget* modal) {
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lblText")))
                shown = label->text();
            modal->close();
        });
        w.findChild<QAction*>(QStringLiteral("mnuEArveSaadaMCDS"))->trigger();
        return shown;
    }
    int m_docs = 100;
    // Counts status 1 rows of the whole queue, not those of one invoice.
    int queued() {
        return selectAsOwner(sysCentral,
                             QStringLiteral("SELECT COUNT(*) FROM MCDS_QUEUE WHERE MCDS_STATUS = 1"))
            .toInt();
    }
};

TEST_F(LDokWindowMcds, QueuesTheInvoiceEntryOnceAndReportsTheQueueState) {
    const int id = invoiceWithEntry();
    TfmLDokMDI* w = open(id);
    ASSERT_NE(w, nullptr);
    QAction* item = w->findChild<QAction*>(QStringLiteral("mnuEArveSaadaMCDS"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Saada MCDS kaudu"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(run(*w), QStringLiteral("Dokument lisatud MCDS saatmise järjekorda "));
    EXPECT_EQ(queued(), 1);
    // The query needs no filter because the check above has just found a single queued row.
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT SAADA_E_ARVENA FROM MCDS_QUEUE")).toInt(), 1);
    // A second send only reports the state.
    EXPECT_EQ(run(*w), QStringLiteral("Entry already in MCDS Queue, waiting for processing..."));
    EXPECT_EQ(queued(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// Each case spoils one thing in an otherwise suitable invoice, and gets a fresh invoice because
// the database is shared by the whole loop.
TEST_F(LDokWindowMcds, UnsuitableDocumentsAreRefusedWithTheFirstReason) {
    struct Case {
        const char* change; // applied to the invoice before it is opened
        bool withEntry;
        const char* reason;
    } const cases[] = {
        {"UPDATE L_DOK_HEAD SET PART_ID = NULL WHERE L_DOK_HEAD_ID = :ID", true, "Partner määramata"},
        {"UPDATE L_DOK_HEAD SET TAHAB_LAEKUMIST = 0 WHERE L_DOK_HEAD_ID = :ID", true,
         "Sobimatu dokumendiliik (dokument ei tekita võlga)"},
        {"", false, "Ei leia konteeringukannet, konteeri laodokumendid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const int id = invoiceWithEntry(c.withEntry);
        if (*c.change)
            execAsOwner(sysFirma, {QString::fromUtf8(c.change)}, {{QStringLiteral("ID"), id}});
        TfmLDokMDI* w = open(id);
        ASSERT_NE(w, nullptr);
        // Messages pile up over the cases, so each one is measured against the count before it;
        // the size assertion also guards back() against an empty list.
        const qsizetype before = dialogs.Messages().size();
        // An empty result shows that the refusal did not come through the logo box.
        EXPECT_EQ(run(*w), QString());
        ASSERT_EQ(dialogs.Messages().size(), before + 1);
        EXPECT_EQ(dialogs.Messages().back(),
                  QStringLiteral("Ei ole sobiv dokument: ") + QString::fromUtf8(c.reason));
        EXPECT_EQ(queued(), 0);
    }
}

TEST_F(LDokWindowMcds, AnUnregisteredCompanyHearsHowToRegister) {
    // The registration is deleted before the company is closed and opened again, so the window
    // belongs to a company opened without it.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM MCDS_FIRMAD")});
    dm->CloseFirma();
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    TfmLDokMDI* w = open(invoiceWithEntry());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("mnuEArveSaadaMCDS"))->isVisible());
    // The action is triggered directly, so the command answers even though its menu item is
    // hidden.
    EXPECT_EQ(
        run(*w),
        QStringLiteral(
            "MCDS konto ei ole registreeritud. Registreerimiseks võtke ühendust Orvantis kasutajatoega."));
    EXPECT_EQ(queued(), 0);
}

} // namespace
} // namespace zq::test
