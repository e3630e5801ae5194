// The stock-document window's "E-arve" menu on a confirmed sales invoice:
// "Salvesta faili" writes the company's e-invoice file and tells its name,
// the send command follows the company's sending channel, and an invoice
// that leaves no debt is refused with the reason.
#include "core/util/inifile.h"
#include "tests/posting/einvoice/earve_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;
using zq::util::DialogAnswer;

// Drives the e-invoice commands of an open document window and checks what they leave behind: the
// dialog message, the file in the company's folder and the row in L_DOK_LOG. SetUp enters a
// documents folder in the company's ini file, and each test then inserts an invoice, opens it and
// picks a command from the menu. Settings and invoice go into the database before the window
// opens.
class LDokWindowEArve : public LDokWindowTest {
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
    TfmLDokMDI* open(int id) { return show(TfmLDokMDI::OpenDocument(*services, id)); }
    // Gives null when the window has no action of that name.
    static QAction* action(TfmLDokMDI& w, const char* name) {
        return w.findChild<QAction*>(QLatin1String(name));
    }
    // The command chosen in the window's "E-arve" menu with the keyboard.
    static void choose(TfmLDokMDI& w, QAction* a) {
        QMenu* menu = zq::test::child<QMenu>(w, QStringLiteral("mnuEArve"));
        // popup() returns at once, where exec() would block here until the menu closed and the key
        // press below would never be sent.
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        // Return triggers the highlighted action, so it is set first. A disabled action is not
        // triggered, and the tests then find no message.
        menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString documents;
};

TEST_F(LDokWindowEArve, SaveToFileWritesTheEInvoiceAndTellsItsName) {
    const int id = insertEArveDoc(sysFirma, EArveDoc{});
    TfmLDokMDI* w = open(id);
    ASSERT_NE(w, nullptr);
    QAction* save = action(*w, "mnuEArveSalvesta");
    QAction* send = action(*w, "mnuEArveSaada");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(zq::test::child<QMenu>(w, QStringLiteral("mnuEArve"))->title(), QStringLiteral("E-arve"));
    EXPECT_EQ(save->text(), QStringLiteral("Salvesta faili"));
    EXPECT_TRUE(save->isEnabled());
    // The company has no sending channel: the command is there but off.
    EXPECT_EQ(send->text(), QStringLiteral("Saada e-Arvekeskus ERP kaudu"));
    EXPECT_FALSE(send->isEnabled());

    choose(*w, save);
    // The test does not fix the file's name: it takes the name found in the folder and expects the
    // same one in the message. QDir::Files leaves out subfolders and the dot entries, so a size of
    // 1 means one real file.
    const QStringList files = QDir(documents + QStringLiteral("/e-arved")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString path = documents + QStringLiteral("/e-arved/") + files.front();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().front(), QStringLiteral("E-arve salvestatud faili '") + path + u'\'');
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the error text instead of a flag puts the schema errors into the test's output
    // when it fails.
    EXPECT_EQ(einvoiceSchemaErrors(f.readAll()), QString());
    // Saving also logs the action, and exactly once: a count of 2 would mean the command ran twice
    // for one key press.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID AND TOIMING = 6"),
              {{QStringLiteral("ID"), id}})
            .toInt(),
        1);
    EXPECT_TRUE(dialogs.Problems().isEmpty());
}

TEST_F(LDokWindowEArve, TheSendCommandFollowsTheCompanysChannel) {
    // The parameter is stored before the window opens, so a channel changed under an open window
    // is not covered here.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                          "VALUES ('BILLBERRY_PROVIDER_CODE', 'BB')")});
    const int id = insertEArveDoc(sysFirma, EArveDoc{});
    TfmLDokMDI* w = open(id);
    ASSERT_NE(w, nullptr);
    QAction* send = action(*w, "mnuEArveSaada");
    EXPECT_EQ(send->text(), QStringLiteral("Saada e-arve"));
    EXPECT_EQ(send->data().toInt(), 5);
    // Must hold before choose(), as Return on a disabled action would send nothing.
    ASSERT_TRUE(send->isEnabled());
    // No operator client is installed in this program: the send fails,
    // says why, and the failure is in the document's log.
    choose(*w, send);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral(" ERROR: Tehniline viga"));
    // LIST joins the document's log rows with commas, so the comparison checks the number of rows
    // too: a second row would give "10:-1," and more text.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT LIST(TOIMING || ':' || STAATUS) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("10:-1"));
}

TEST_F(LDokWindowEArve, AnInvoicePaidInCashIsRefused) {
    EArveDoc cash;
    // The one difference from the invoice that the first test saves, so the refusal comes from the
    // payment term.
    cash.paymentTerm = 4;
    const int id = insertEArveDoc(sysFirma, cash);
    TfmLDokMDI* w = open(id);
    ASSERT_NE(w, nullptr);
    choose(*w, action(*w, "mnuEArveSalvesta"));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("Viga: Sobimatu maksetingimus (dokument ei tekita võlga)"));
    // The refused command leaves no file behind, not even a partial one.
    EXPECT_TRUE(QDir(documents + QStringLiteral("/e-arved")).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace zq::test
