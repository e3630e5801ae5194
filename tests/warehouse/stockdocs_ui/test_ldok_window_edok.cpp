// The stock-document window's e-document command: offered by the type's
// order option (a dispatch order is saved as its file without an EDI
// account, an invoice type without one is not offered), and its outcome
// told: the saved document, or a document that does not qualify.
#include "core/util/inifile.h"
#include "tests/posting/einvoice/earve_fixture.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include <QDir>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;

// Sets the order option of the invoice type, opens an invoice and checks how the window's
// e-document action looks and what triggering it leaves behind. invoiceType changes both the
// database and the loaded types, so the tests call it before they open a document. The outcome is
// read from the recorded dialog messages and from the folder that SetUp enters in the company's
// ini file.
class LDokWindowEDok : public LDokWindowTest {
protected:
    void SetUp() override {
        LDokWindowTest::SetUp();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, "
                                    "MAAR, KASUTUSEL_ALATES) VALUES (920, '20', 'Käibemaks 20%', 'EE', "
                                    "0, 20, '2009-01-01')")});
        documents = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
        QDir().mkpath(documents + QStringLiteral("/e-arved"));
    }
    void invoiceType(int tellOpt) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE TEH_LIIK SET TELL_OPT = :O WHERE TEH_LIIK_KOOD = 'MYA'")},
                    {{QStringLiteral("O"), tellOpt}});
        // The types are held in memory, so the UPDATE alone would not reach them; they are loaded
        // again.
        sets->LoadDokTypes(false);
    }
    QAction* command(TfmLDokMDI& w) { return w.findChild<QAction*>(QStringLiteral("mnuEDok")); }
    QString documents;
};

TEST_F(LDokWindowEDok, aDispatchOrderIsSavedAndAnUnconfirmedOneRefused) {
    invoiceType(22);
    EArveDoc d;
    // The number becomes part of the file name: L-1001 gives DEMO_desorder_L-1001.xml.
    d.number = QStringLiteral("L-1001");
    const int id = insertEArveDoc(sysFirma, d);
    TfmLDokMDI* w = show(TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(w, nullptr);
    QAction* edok = command(*w);
    ASSERT_NE(edok, nullptr);
    EXPECT_TRUE(edok->isVisible());
    EXPECT_EQ(edok->text(), QStringLiteral("Salvesta EDoc xml failina"));
    // The action carries its own number, 20 here, which is not the type's option 22.
    EXPECT_EQ(edok->data().toInt(), 20);
    edok->trigger();
    // Comparing the whole list also proves that no other message was shown.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("E-dokument saadetud")});
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/e-arved/DEMO_desorder_L-1001.xml")));
    w->close();

    EArveDoc open;
    open.number = QStringLiteral("L-1002");
    const int unconfirmed = insertEArveDoc(sysFirma, open);
    // Changed before the window opens; the first document, left as inserted, was accepted.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 1 WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), unconfirmed}});
    TfmLDokMDI* second = show(TfmLDokMDI::OpenDocument(*services, unconfirmed));
    ASSERT_NE(second, nullptr);
    command(*second)->trigger();
    // The first document's message is still in the list, so the last one is read; had the second
    // command said nothing, the old text would fail this check.
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Ei ole sobiv dokument"));
    EXPECT_FALSE(QFile::exists(documents + QStringLiteral("/e-arved/DEMO_desorder_L-1002.xml")));
    EXPECT_TRUE(dialogs.Problems().isEmpty());
}

TEST_F(LDokWindowEDok, anInvoiceTypeWithoutAnEdiClientHasNoCommand) {
    invoiceType(2);
    const int id = insertEArveDoc(sysFirma, EArveDoc{});
    TfmLDokMDI* w = show(TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(w, nullptr);
    // The action exists even when it is not offered, so the test tells a hidden command from a
    // missing one.
    ASSERT_NE(command(*w), nullptr);
    EXPECT_FALSE(command(*w)->isVisible());
}

} // namespace
} // namespace zq::test
