// A sales document of the warehouse program paid by card in its window: the
// program's one terminal, set up in the preferences, a scripted terminal on
// loopback, the receipts on the till's printer (a file), the payment stored
// with the document and reversed again.

#include "core/util/inifile.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "tests/support/grid_headers.h"
#include "tests/warehouse/cardterminal_ui/card_flow_fixture.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"
#include "warehouse/cardterminal_ui/fdlgkaardimakse.h"
#include "warehouse/cardterminal_ui/ladukaarditerminal.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>

using namespace zq::test;
using zq::cardterminal::TfdlgKaardiMakse;

namespace {

// The terminal's data of one payment, used in the answer to the payment and again in the answer to
// its reversal. Amount 1234 is the 12.34 that makePayable sets, written without the decimal point,
// and STAN 111 is expected in the stored row.
const QByteArray kPaid = "<DateTime>05.03.2026 14:07:09</DateTime><Stan>111</Stan><Amount>1234</Amount>"
                         "<CurrencyName>EUR</CurrencyName>";
// The two receipts have different words, so each can be found in the printer's file.
const QByteArray kReceipts = "<CustReceipt>KLIENT</CustReceipt><MerchReceipt>KAUPMEES</MerchReceipt>";

// Pays and reverses through the document window itself. A test opens the company, switches the
// terminal on or off, opens a new invoice and only then makes it payable. The clicks on the
// window's buttons drive the conversation with the scripted peer, and the outcome is read from the
// database, the receipt file and the dialogs.
class LDokCardPaymentTest : public LDokProgramTest {
protected:
    // Writes only data and settings; the terminal object is made later by terminalOn. The address
    // and the printer's settings are therefore in their files before anything here reads them.
    void SetUp() override {
        LDokProgramTest::SetUp();
        // A payment term paid by card.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO MAKSE_T (MAKSE_T_ID, NIMI, AEG, MAKSE_VIIS) "
                                              "VALUES (5, 'Kaardimakse', 0, 2)")});
        receiptFile = folder.file(QStringLiteral("tshekid.txt"));
        zq::util::TUTF8IniFile ini(iniPath);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("PosXML_URL"), peer.address());
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("PosXML_KviitungRullPrinteriga"),
                        QStringLiteral("1"));
        // The receipt printer's own settings beside the program ini; its
        // port is a file that exists (a port is never created).
        QFile(receiptFile).open(QIODevice::WriteOnly);
        // This ini file lies in the same folder as the program's.
        zq::util::TUTF8IniFile printers(QFileInfo(iniPath).dir().filePath(QStringLiteral("txtprn.ini")));
        printers.WriteString(QStringLiteral("fmKassaMainTXPrinter1"), QStringLiteral("DirToPort"),
                             QStringLiteral("true"));
        printers.WriteString(QStringLiteral("fmKassaMainTXPrinter1"), QStringLiteral("PortName"),
                             receiptFile);
    }
    // The windows hold a plain pointer to the terminal, so it is taken from them before the
    // terminal is destroyed. The company is released next, then the terminal goes before the
    // preferences it was built on. The checks cover a test that ended before the windows were
    // made.
    void TearDown() override {
        if (windows)
            windows->setKaardiTerminal(nullptr);
        if (window)
            window->ReleaseCompany();
        terminal.reset();
        prefs.reset();
        LDokProgramTest::TearDown();
    }
    // The program's terminal as the start-up makes it, switched on for the company.
    void terminalOn(bool on) {
        // Written before the preferences are made, so that they find the switch already set. With
        // "0" the terminal object is still made and handed to the windows; only the setting
        // differs.
        zq::util::TUTF8IniFile(zq->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("PosXML"),
                         on ? QStringLiteral("1") : QStringLiteral("0"));
        prefs = std::make_unique<zq::shell::TfmEelistused>(*zq, zq::ledger::TZQProgram::Warehouse, nullptr,
                                                           QStringLiteral("varuna"));
        terminal = std::make_unique<zq::cardterminal::TLaduKaardiTerminal>(*prefs, window.get());
        windows->setKaardiTerminal(terminal.get());
    }
    // Picks the menu entry by its text and takes the last window in the client area as the new
    // document. The result is null when there is no window or when the last one is of another
    // kind, so callers check it before use.
    zq::stockdocs::TfmLDokMDI* newSalesInvoice() {
        for (QAction* a : window->LaodokumentCommands().NewLDokMenu()->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Müügiarve")) {
                a->trigger();
                break;
            }
        const QList<QMdiSubWindow*> subs = window->ClientArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<zq::stockdocs::TfmLDokMDI*>(subs.last()->widget());
    }
    // What the card is to pay: the document's total, for a customer with
    // the card payment term, from the main warehouse.
    void makePayable(zq::stockdocs::TfmLDokMDI& w) {
        zq::db::QueryDataSet& head = w.Desktop()->quLDokHead();
        // A new document may already be in editing, and edit is called only when it is not. The
        // post at the end finishes the editing in both cases.
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("PART_ID"), 1);
        // Payment term 5 is the row that SetUp inserted, the one paid by card.
        head.setValue(QStringLiteral("MAKSE_T_ID"), 5);
        head.setValue(QStringLiteral("TAHAB_LAEKUMIST"), 1);
        head.setValue(QStringLiteral("LAHTE_LADU"), 1);
        head.setValue(QStringLiteral("KOIK_KOKKU_VAL"), zq::Decimal::fromString(u"12.34").toVariant());
        head.post();
    }
    // The document's card payments as another connection sees them.
    QString payments(int dokNr) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT LIST(SUMMA || '/' || TRANSACTION_STAN || '/' || "
                                  "COALESCE(TYHIST_SUMMA, ''), ' ') FROM (SELECT * FROM L_MYYK_KAART "
                                  "WHERE DOK_NR = :N AND DOK_TYYP_KOOD = 'MYA' ORDER BY L_MYYK_KAART_ID)"),
                   {{QStringLiteral("N"), dokNr}})
            .toString();
    }
    // A file that cannot be opened gives an empty text, so the checks for the receipts fail and do
    // not pass by mistake.
    QString receipts() const {
        QFile f(receiptFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<zq::shell::TfmEelistused> prefs;
    std::unique_ptr<zq::cardterminal::TLaduKaardiTerminal> terminal;
    QString receiptFile;
    TerminalScript script;
    // Declared after the script that its replies are read from, so answers can still be added in
    // the middle of a test, as is done for the reversal.
    ScriptedTerminal peer{[this](const QByteArray& body) { return script.reply(body); }};
};

} // namespace

TEST_F(LDokCardPaymentTest, ASalesDocumentIsPaidByCardAndReversed) {
    companyOpen();
    terminalOn(true);
    zq::stockdocs::TfmLDokMDI* w = newSalesInvoice();
    ASSERT_NE(w, nullptr);
    auto* pay = w->findChild<QPushButton*>(QStringLiteral("btKaardimakse"));
    auto* reverse = w->findChild<QPushButton*>(QStringLiteral("btTyhistaKaardimakse"));
    // Both buttons must be there before the first click; they depend on the terminal having been
    // switched on before the window was opened.
    ASSERT_NE(pay, nullptr);
    ASSERT_NE(reverse, nullptr);
    makePayable(*w);
    const int dokNr = w->Desktop()->quLDokHead().fieldByName(QStringLiteral("DOK_NR")).asInteger();

    // Answers for the three steps of a payment: asking for the parameters, reading the card and
    // the transaction itself.
    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    script.answer("ReadCardRequest", "ReadCardResponse",
                  "<ReturnCode>0</ReturnCode><Card><CardSource>1</CardSource></Card>");
    script.on(
        "TransactionRequest",
        TerminalReply{{terminalFrame(transactionAnswer("TransactionResponse", 0, kPaid, {}, kReceipts))}});
    QTest::mouseClick(pay, Qt::LeftButton);
    // Read without waiting and over another connection, so the payment must be committed by the
    // time the click returns.
    EXPECT_EQ(payments(dokNr), QStringLiteral("12.34/111/"));
    QStringList names;
    for (const QByteArray& r : peer.requests())
        names.append(requestName(r));
    EXPECT_EQ(names, (QStringList{"GetParametersRequest", "ReadCardRequest", "TransactionRequest"}));
    // The reference is the document type, the document's number and the number of the payment.
    // This document has no payment rows yet, so it ends in _1.
    EXPECT_TRUE(peer.requests()[2].contains(
        QStringLiteral("<TransactionID>MYA%1_1</TransactionID>").arg(dokNr).toUtf8()));
    EXPECT_TRUE(receipts().contains(QStringLiteral("KAUPMEES")));
    EXPECT_TRUE(receipts().contains(QStringLiteral("KLIENT")));

    // The cashier takes the payment back: the terminal reverses it.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovite tasumise tühistada?"));
    // The answer repeats the data of the payment and adds the time and STAN of the reversal.
    script.on("ReverseTransactionRequest",
              TerminalReply{{terminalFrame(transactionAnswer(
                  "ReverseTransactionResponse", 0,
                  kPaid + "<DateTimeRev>05.03.2026 15:00:00</DateTimeRev><StanRev>333</StanRev>"))}});
    QTest::mouseClick(reverse, Qt::LeftButton);
    // The same row now has its cancelled amount filled. It keeps STAN 111; the reversal's 333 does
    // not replace it, and no second row is added.
    EXPECT_EQ(payments(dokNr), QStringLiteral("12.34/111/12.34"));
    // Three requests for the payment and one for the reversal: neither the parameters nor the card
    // are asked for again.
    EXPECT_EQ(peer.requests().size(), 4);

    // Nothing is left to take back.
    QTest::mouseClick(reverse, Qt::LeftButton);
    // The row is still in the table, but a cancelled payment no longer counts as one.
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Dokumendil pole kaardimakseid")))
        << dialogs.Messages().join(u'\n').toStdString();
}

// The "?" beside the payment term: hidden until the document has a card
// payment; then its hint tells the sum, and its click asks and shows the
// payments in a list titled by the window; after the reversal it says the
// payment was cancelled.
TEST_F(LDokCardPaymentTest, TheQuestionMarkTellsAndShowsTheDocumentsCardPayments) {
    companyOpen();
    terminalOn(true);
    zq::stockdocs::TfmLDokMDI* w = newSalesInvoice();
    ASSERT_NE(w, nullptr);
    QPushButton* info = w->btKaardiMakseInfo();
    ASSERT_NE(info, nullptr);
    makePayable(*w);
    w->UpdateControls();
    // isVisibleTo asks whether the button would be seen if the window were shown, so the result
    // does not depend on the window being on screen.
    EXPECT_FALSE(info->isVisibleTo(w)) << "no card payment yet";

    script.answer("GetParametersRequest", "GetParametersResponse", kEcrOk);
    script.answer("ReadCardRequest", "ReadCardResponse",
                  "<ReturnCode>0</ReturnCode><Card><CardSource>1</CardSource></Card>");
    script.on(
        "TransactionRequest",
        TerminalReply{{terminalFrame(transactionAnswer("TransactionResponse", 0, kPaid, {}, kReceipts))}});
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btKaardimakse")), Qt::LeftButton);
    // UpdateControls is not called by the test this time; the window must bring the button up to
    // date itself after the payment.
    ASSERT_TRUE(info->isVisibleTo(w));
    EXPECT_EQ(info->text(), QStringLiteral("?"));
    EXPECT_EQ(info->toolTip(), QStringLiteral("Kaardimakse summa 12,34"));
    // Bold stands for a payment in force; after the reversal below the button is no longer bold.
    EXPECT_TRUE(info->font().bold());

    // Cancel: no list; OK: the payments in the simple list.
    dialogs.Answer(zq::util::DialogAnswer::Cancel, QStringLiteral("Kas soovite vaatada detailset infot?"));
    EXPECT_TRUE(gridWindowsOpenedBy([&] { QTest::mouseClick(info, Qt::LeftButton); }).empty());
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Kaardimakse summa 12,34"));
    // Stays -1 when the list has no table, so a missing grid cannot be taken for an empty one.
    int rows = -1;
    QString title;
    QStringList headers;
    {
        // The list is modal and keeps the click from returning, so the driver must exist before
        // the click. It notes what the list shows and then closes it, which lets the test go on.
        ModalDriver driver([&](QWidget* list) {
            title = list->windowTitle();
            headers = gridHeaderProblems(list);
            if (auto* grid = list->findChild<QTableView*>())
                rows = grid->model()->rowCount();
            list->close();
        });
        QTest::mouseClick(info, Qt::LeftButton);
    }
    EXPECT_EQ(title, QStringLiteral("Kaardimakse info: ") + w->windowTitle());
    EXPECT_EQ(rows, 1);
    // The header check returns the problems it found, so an empty list is the good result.
    EXPECT_EQ(headers, QStringList());

    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovite tasumise tühistada?"));
    script.on("ReverseTransactionRequest",
              TerminalReply{{terminalFrame(transactionAnswer(
                  "ReverseTransactionResponse", 0,
                  kPaid + "<DateTimeRev>05.03.2026 15:00:00</DateTimeRev><StanRev>333</StanRev>"))}});
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btTyhistaKaardimakse")), Qt::LeftButton);
    // The button stays after the reversal, because the document still has the cancelled row to
    // tell about; only its hint and font change.
    EXPECT_TRUE(info->isVisibleTo(w));
    EXPECT_EQ(info->toolTip(), QStringLiteral("Kaardimakse on tühistatud"));
    EXPECT_FALSE(info->font().bold());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Here the terminal object exists but is switched off for the company. The pay button is then not
// made at all, while the "?" button exists and stays hidden, even though the document is otherwise
// ready to be paid by card.
TEST_F(LDokCardPaymentTest, WithoutATerminalTheWindowHasNoCardButtons) {
    companyOpen();
    terminalOn(false);
    zq::stockdocs::TfmLDokMDI* w = newSalesInvoice();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("btKaardimakse")), nullptr);
    makePayable(*w);
    w->UpdateControls();
    ASSERT_NE(w->btKaardiMakseInfo(), nullptr);
    EXPECT_FALSE(w->btKaardiMakseInfo()->isVisibleTo(w));
    // Neither opening the document nor making it payable may contact a terminal that is switched
    // off.
    EXPECT_TRUE(peer.requests().isEmpty());
}
