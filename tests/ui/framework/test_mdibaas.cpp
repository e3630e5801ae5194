// The document and report window base driven inside a main window whose
// client is an MDI area: the "Dokument" menu, printing through the report
// engine into a PDF, the copy-count question, the preview, the text export,
// the linked windows, closing and the saved window position.
#include "tests/support/child_widget.h"
#include "ui/framework/fmmdibaas.h"

#include "core/db/datasetmodel.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/framework/test_export_modal.h"
#include "tests/ui/framework/test_qrbaas_util.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/txtexport.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zq::util;
using namespace zq::ui;

using zq::exporttest::whenModal;

namespace {

// Each invoice carries this text once, so copiesInPdf() can count copies by counting it. Its
// Estonian letters must come back unchanged from the PDF, or the count would be zero.
const QString kCustomer = QString::fromUtf8("Õunapuu Šokolaad Žürii OÜ, Äärelinna tänav");

// What the printouts did: the copies each print carried and the copy count
// the report form held when it was freed.
struct PrintLog {
    // One entry per call of TfmTestArve::printReportForm(), taken just before the pages go to the
    // printer.
    QList<int> printedCopies;
    // Filled by the InvoiceReport destructor, so its size also tells how many report forms were
    // made and freed, and an empty list means that none was.
    QList<int> copiesWhenFreed;
    int previews = 0;
};

// A report with one label whose destructor reports on it. That makes visible two things a test
// could not see from the window: that the report was freed and which copy count it held at that
// moment.
class InvoiceReport : public TfmBaasQReport {
public:
    InvoiceReport(TWindowServices& services, PrintLog& log)
        : TfmBaasQReport(services)
        , m_log(log) {
        QuickRep1.setTitle(QString::fromUtf8("Müügiarve"));
        // The report's own count. The print path may replace it for one printing, but it has to be
        // 2 again when the destructor logs it.
        QuickRep1.setCopies(2);
        QRBand2->addLabel(kCustomer, QRectF(0, 1, 150, 5));
    }
    // QuickRep1 belongs to the base class, so it is still alive while this destructor body runs.
    ~InvoiceReport() override { m_log.copiesWhenFreed << QuickRep1.copies(); }

private:
    // Held by reference, so the log must outlive the report forms. In the fixtures it is a member
    // declared ahead of the main window, or the windows are deleted inside the test.
    PrintLog& m_log;
};

// A stock-document window as the programs make them: it names its document
// type, prints an invoice and sends the pages to a PDF printer.
class TfmTestArve : public TfmMDIBaas {
    Q_OBJECT
public:
    // The PDF path may be empty when the test never prints, as in the export tests.
    TfmTestArve(TWindowServices& services, PrintLog& log, QString pdfFile)
        : TfmMDIBaas(services)
        , m_log(log)
        , m_pdf(std::move(pdfFile)) {
        setWindowTitle(QString::fromUtf8("Müügiarve 12"));
        // The grid is a child of the window and dies with it. The next line relies on the base
        // constructor having given the window a layout.
        grid = new QTableView(this);
        layout()->addWidget(grid);
    }
    // The type decides where the copy count is kept: "ARVE" leads to the ini section PRINT_ARVE,
    // which saveCount() writes.
    QString GetDokTyyp() override { return QStringLiteral("ARVE"); }
    QString GetTehLiik() override { return QStringLiteral("MYYK"); }
    bool CanPrint() override { return canPrint; }
    bool CanOutput() override { return canOutput; }
    // Hands out a new report on each call and keeps no pointer. The caller frees it, which the
    // tests confirm through copiesWhenFreed.
    TfmBaasQReport* CreateReport() override { return new InvoiceReport(Services(), m_log); }
    // Joined to the company documents folder to give the export's default folder, such as
    // firmadok/Arved.
    QString GetDocSubfolder() override { return QStringLiteral("Arved"); }
    QString GetExportFileName() const override { return exportName; }
    // Counts the call before looking at exportAllowed, so a refused export is counted as well.
    // Returning false ends the export before its dialog opens.
    bool AddExportData(TdmBaasTxtExport& module) override {
        ++addExportCalls;
        if (!exportAllowed)
            return false;
        module.AddGrid(grid, windowTitle(), true, true, true, true);
        return true;
    }
    void LinkedFormChanged(QObject* sender, int event) override { events << qMakePair(sender, event); }
    // The question is put only for a modified window, because the || stops at an unmodified one.
    // The user's Yes is what lets a modified window close.
    bool FormCloseQuery() override {
        return !modified ||
               getUserDialogs().askYesNo(QString::fromUtf8("Dokument on muudetud. Kas sulgeda?"));
    }

    bool canPrint = true;
    bool canOutput = true;
    bool exportAllowed = true;
    bool modified = false;
    // Empty means that the window proposes no file name for the export.
    QString exportName;
    int addExportCalls = 0;
    QTableView* grid = nullptr;
    QList<QPair<QObject*, int>> events;

protected:
    // Takes the place of the base's printing. The count is logged as the base has set it on the
    // report, then the same report goes to a PDF file, so both the requested and the actual number
    // of copies can be checked.
    void printReportForm(TfmBaasQReport& report) override {
        m_log.printedCopies << report.QuickRep1.copies();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        zq::report::PrintReport(report.QuickRep1, &printer);
    }
    // Counts, then lets the base show its real preview. That preview is modal, so a test must
    // install a whenModal() handler before it triggers this.
    void previewReportForm(TfmBaasQReport& report) override {
        ++m_log.previews;
        TfmMDIBaas::previewReportForm(report);
    }

private:
    PrintLog& m_log;
    QString m_pdf;
};

// A window printing through the base on a printer that is not there; its
// preview only counts.
class TfmGonePrinter : public TfmMDIBaas {
    Q_OBJECT
public:
    TfmGonePrinter(TWindowServices& services, PrintLog& log)
        : TfmMDIBaas(services)
        , m_log(log) {}
    bool AskCopiesOnPrint() override { return false; }
    TfmBaasQReport* CreateReport() override {
        auto* report = new InvoiceReport(Services(), m_log);
        // This class leaves printReportForm() to the base, so the name set here is what the base's
        // own printer lookup meets.
        report->QuickRep1.setPrinterName(QStringLiteral("zq-printer-that-is-gone"));
        return report;
    }

protected:
    // Opens no window, so accepting the offered preview needs no modal handler in the test.
    void previewReportForm(TfmBaasQReport&) override { ++m_log.previews; }

private:
    PrintLog& m_log;
};

// A window that does not name its document type.
class TfmNoType : public TfmMDIBaas {
    Q_OBJECT
public:
    using TfmMDIBaas::TfmMDIBaas;
};

// A second window class, so that linking is tried with a list window and not just between document
// windows.
class TfmTestList : public TfmListBaas {
    Q_OBJECT
public:
    using TfmListBaas::TfmListBaas;
    void LinkedFormChanged(QObject* sender, int event) override { events << qMakePair(sender, event); }
    QList<QPair<QObject*, int>> events;
};

// Shows a main window with an MDI area and points the program's ini file into a temporary folder.
// Tests open windows with open(), script the answers to questions in dialogs beforehand and read
// the outcome from log, the PDF and the ini file. The order of the members matters, since they are
// destroyed from last to first.
class MdiWindows : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedIni = qgetenv("ZQ_INI");
        // Has to happen before a window opens, because window positions and copy counts are kept
        // in this ini file.
        qputenv("ZQ_INI", iniPath.toUtf8());
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a main
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override {
        // Runs while the main window and its subwindows are still alive, so trouble that arises
        // only in their destruction is not caught here.
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        qputenv("ZQ_INI", m_savedIni);
    }

    // Puts the window into a subwindow first, then runs AfterConstruction(), then shows it. From
    // here on the window's parentWidget() is the QMdiSubWindow, which owns it: deleting the parent
    // deletes the window too.
    template <class W> W* open(W* window) {
        QMdiSubWindow* sub = area->addSubWindow(window);
        window->AfterConstruction();
        sub->show();
        return window;
    }
    TfmTestArve* openArve() { return open(new TfmTestArve(set.services, log, pdfFile)); }

    // Writes the count the way the window itself stores it, under PRINT_ plus the document type,
    // so a test can start as if the user had chosen it earlier.
    void saveCount(int count) {
        TUTF8IniFile(iniPath).WriteInteger(QStringLiteral("PRINT_ARVE"), QStringLiteral("COPY_COUNT"), count);
    }
    // How many copies of the invoice the PDF holds.
    int copiesInPdf() {
        const QString text = zq::qrtest::pdfText(pdfFile);
        // A PDF with three copies yields the customer text three times and so gives 3.
        return int(text.count(kCustomer));
    }

    // Declared ahead of scope, which is built from it and must be gone before it.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    // Comes before iniPath and pdfFile, whose initialisers call folder.file().
    zq::test::TempFolder folder;
    QString iniPath = folder.file(QStringLiteral("zqini.ini"));
    QString pdfFile = folder.file(QStringLiteral("arve.pdf"));
    // The windows and their reports write here up to their destruction, so it stands before main.
    PrintLog log;
    // The program's answers a test installs; they outlive the windows.
    zq::test::WindowAnswers answers;
    // Owns the MDI area and through it the open windows. Being declared after the services, the
    // log and the answers, it is destroyed before them.
    QMainWindow main;
    QMdiArea* area = nullptr;

private:
    // The value found in SetUp(), put back in TearDown() so that later tests in the same process
    // do not use this test's folder.
    QByteArray m_savedIni;
};

// Answers the copy-count dialog once it is up: a count typed and OK, or
// Cancel for an empty text. The count it showed first is kept.
void answerCopies(const QString& typed, QString* shown = nullptr) {
    // Must be installed before the call that asks, since that call does not return until the
    // dialog is closed. For the same reason shown may point to a local of the test.
    whenModal([typed, shown](QWidget* w) {
        auto* dlg = qobject_cast<TfmPrintConfirmQR*>(w);
        ASSERT_NE(dlg, nullptr);
        // Read before a new count is typed, otherwise it would give back the typed text and not
        // the proposal.
        if (shown)
            *shown = zq::test::child<QLineEdit>(*dlg, QStringLiteral("Edit1"))->text();
        if (typed.isEmpty()) {
            // BitBtn2 is the Cancel button of this dialog and BitBtn1 further down is OK.
            QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn2")), Qt::LeftButton);
            return;
        }
        zq::test::child<QLineEdit>(*dlg, QStringLiteral("Edit1"))->setText(typed);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
}

// Checks captions, order, shortcuts and the entries hidden by default in a window opened with the
// plain set of services.
TEST_F(MdiWindows, DokumentMenuHoldsTheOutputEntries) {
    TfmTestArve* w = openArve();
    EXPECT_EQ(zq::test::child<QMenu>(*w, QStringLiteral("Dokument1"))->title(), QStringLiteral("&Dokument"));
    QStringList captions;
    // Separators become "-", so one comparison of the joined text covers the entries, their order
    // and the place of the separator.
    for (QAction* a : zq::test::child<QMenu>(*w, QStringLiteral("Dokument1"))->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions.join(u'|').toStdString(),
              QString::fromUtf8("Trüki|Eelvaade|Värskenda|Ekspordi|PDF|-|Teabesüsteem").toStdString());
    QStringList pdf;
    for (QAction* a : zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->actions())
        pdf << a->text();
    EXPECT_EQ(pdf, QStringList({QStringLiteral("Salvesta PDF..."), QStringLiteral("Saada e-postiga..."),
                                QStringLiteral("Salvesta ja saada e-postiga...")}));
    EXPECT_EQ(zq::test::child<QAction>(*w, QStringLiteral("Trki1"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(zq::test::child<QAction>(*w, QStringLiteral("Vrskenda1"))->shortcut(),
              QKeySequence(Qt::Key_F5));
    // Without the PDF and information-system services nothing of them shows.
    EXPECT_FALSE(zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->menuAction()->isVisible());
    EXPECT_FALSE(zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction()->isVisible());
    EXPECT_FALSE(zq::test::child<QAction>(*w, QStringLiteral("mnuSepTsLingidBefore"))->isVisible());
    EXPECT_TRUE(w->TSActionId.isEmpty());
    EXPECT_TRUE(w->EmailRecipients.isEmpty());
    EXPECT_FALSE(w->TSPrimaryOnly);
}

// An answer the program leaves to its default is the module's own: without
// a main data module no PDF, without the information-system links no
// information system.
TEST_F(MdiWindows, AnswersLeftToTheDefaultFollowTheModules) {
    // Only this answer is given; pdfAllowed stays without a value, and the PDF menu therefore has
    // to follow the default, which is hidden here.
    answers.infoSystemInUse = true;
    set.services.program = &answers;
    TfmTestArve* w = openArve();
    EXPECT_FALSE(zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->menuAction()->isVisible());
    EXPECT_TRUE(zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction()->isVisible());

    // reset() makes this "no answer" again, which is different from answering false. A second
    // window is opened because the entries are checked as they stand after opening.
    answers.infoSystemInUse.reset();
    answers.pdfAllowed = true;
    TfmTestArve* second = openArve();
    EXPECT_TRUE(zq::test::child<QMenu>(*second, QStringLiteral("mnuPDF"))->menuAction()->isVisible());
    EXPECT_FALSE(
        zq::test::child<QMenu>(*second, QStringLiteral("mnuTeabeSysteem"))->menuAction()->isVisible());
}

TEST_F(MdiWindows, PdfAndInformationSystemEntriesFollowTheServices) {
    answers.infoSystemInUse = true;
    answers.pdfAllowed = true;
    set.services.program = &answers;
    TfmTestArve* w = openArve();
    EXPECT_TRUE(zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->menuAction()->isVisible());
    EXPECT_TRUE(zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction()->isVisible());
    // The separator shows together with the information system menu. In the window without these
    // services it is hidden as well, so the menu does not end in a bare line.
    EXPECT_TRUE(zq::test::child<QAction>(*w, QStringLiteral("mnuSepTsLingidBefore"))->isVisible());
}

TEST_F(MdiWindows, MenuPrintGivesOneCopyWithoutAskingAndPutsTheCountBack) {
    // Three different counts are in play, so a mix-up shows: 3 is saved in the ini file, 2 is the
    // report's own and 1 is what the menu command must print.
    saveCount(3);
    TfmTestArve* w = openArve();
    zq::test::child<QAction>(*w, QStringLiteral("Trki1"))->trigger();
    EXPECT_EQ(log.printedCopies, QList<int>{1});
    EXPECT_EQ(log.copiesWhenFreed, QList<int>{2}) << "the report's own count is restored before it is freed";
    EXPECT_EQ(copiesInPdf(), 1);
    EXPECT_TRUE(zq::qrtest::pdfText(pdfFile).contains(QString::fromUtf8("Müügiarve")));
}

// One run of the copy-count question: what was saved before, what the user does, and what comes
// out.
struct AskCase {
    int savedCount; // 0: none saved
    QString typed;  // empty: Cancel
    int printed;    // copies printed, 0 for nothing
};

class PrintAsking : public MdiWindows, public ::testing::WithParamInterface<AskCase> {};

// Print(0) means "ask". The dialog opens with the saved count, or with 1 if there is none, and its
// answer decides what is printed.
TEST_P(PrintAsking, PrintZeroAsksWithTheSavedCount) {
    const AskCase& c = GetParam();
    // For 0 nothing is written, so the ini file has no count at all, which is not the same as a
    // saved zero.
    if (c.savedCount > 0)
        saveCount(c.savedCount);
    TfmTestArve* w = openArve();
    QString shown;
    answerCopies(c.typed, &shown);
    w->Print(0);
    EXPECT_EQ(shown, QString::number(c.savedCount > 0 ? c.savedCount : 1));
    // Holds for Cancel too: the report form exists before the question is put and has to be freed
    // on both ways out.
    EXPECT_EQ(log.copiesWhenFreed, QList<int>{2});
    if (c.printed == 0) {
        EXPECT_TRUE(log.printedCopies.isEmpty());
        // The path was never written to, so a cancelled question must not leave even an empty PDF
        // behind.
        EXPECT_FALSE(QFile::exists(pdfFile));
    } else {
        EXPECT_EQ(log.printedCopies, QList<int>{c.printed});
        EXPECT_EQ(copiesInPdf(), c.printed);
    }
}

// Saved 3 and typed 3 shows "3" and prints three. Saved 3 with Cancel shows "3" and prints
// nothing. With nothing saved and 2 typed, the dialog shows "1" and two copies come out.
INSTANTIATE_TEST_SUITE_P(Counts, PrintAsking,
                         ::testing::Values(AskCase{3, QStringLiteral("3"), 3}, AskCase{3, QString(), 0},
                                           AskCase{0, QStringLiteral("2"), 2}));

// Without the printer "Trüki" says so and offers the preview, from which the
// document is saved as PDF; declined, nothing happens and nothing fails.
TEST_F(MdiWindows, PrintWithoutAPrinterOffersThePreviewInstead) {
    auto* w = open(new TfmGonePrinter(set.services, log));
    struct Case {
        DialogAnswer answer;
        int previews;
    } cases[] = {{DialogAnswer::Yes, 1}, {DialogAnswer::No, 0}};
    // Both answers go to the same window, which also shows that a failed print leaves it able to
    // print, or to offer the preview, again.
    for (const Case& c : cases) {
        log.previews = 0;
        // Scripted before the trigger, because the question is asked and answered while trigger()
        // runs.
        dialogs.Answer(c.answer, QStringLiteral("Printerit ei leitud"));
        zq::test::child<QAction>(*w, QStringLiteral("Trki1"))->trigger();
        EXPECT_EQ(log.previews, c.previews);
        EXPECT_TRUE(dialogs.Questions().last().contains(QStringLiteral("PDF")));
    }
    // Questions and messages are recorded apart. The missing printer has to come up as a question,
    // not additionally as an error message.
    EXPECT_EQ(dialogs.Messages(), QStringList()) << "no printer error";
}

TEST_F(MdiWindows, NegativeCountAsksOnlyWithoutASavedCount) {
    TfmTestArve* w = openArve();
    // Lives on the stack, so AskCopies() must leave it to the caller and not free it.
    InvoiceReport report(set.services, log);

    // Cancel gives 0 and saves nothing, which is why the next call with -1 asks again. That time 4
    // is typed, returned and also written to the ini file.
    answerCopies(QString());
    EXPECT_EQ(w->AskCopies(-1, &report), 0) << "nothing saved: the dialog asks; Cancel";
    answerCopies(QStringLiteral("4"));
    EXPECT_EQ(w->AskCopies(-1, &report), 4) << "still nothing saved: the chosen count";
    EXPECT_EQ(
        TUTF8IniFile(iniPath).ReadString(QStringLiteral("PRINT_ARVE"), QStringLiteral("COPY_COUNT"), {}),
        QStringLiteral("4"));

    // From here on a count is saved, so -1 comes back as it is, without a dialog and without being
    // replaced by the saved 2. A positive count such as 5 is passed through too.
    saveCount(2);
    bool shown = false;
    // Closes a dialog that should not be there, so a wrong question fails the test through the
    // flag and does not block it for good.
    whenModal([&shown](QWidget* dlg) {
        shown = true;
        dlg->close();
    });
    EXPECT_EQ(w->AskCopies(-1, &report), -1);
    EXPECT_EQ(w->AskCopies(5, &report), 5);
    // Lets the event loop run for a moment, so that a handler still waiting for a dialog gets its
    // chance before the flag is read.
    QTest::qWait(50);
    EXPECT_FALSE(shown);
    w->Print(-1);
    EXPECT_TRUE(log.printedCopies.isEmpty()) << "a negative answer prints nothing";
}

// The type is needed to find the saved copy count, so Print(0) reaches the base's GetDokTyyp(),
// which throws when a window has not overridden it.
TEST_F(MdiWindows, AskingWithoutADocumentTypeFailsAndFreesTheReport) {
    auto* w = open(new TfmNoType(set.services));
    // Written out instead of using EXPECT_THROW so that the message can be compared. ADD_FAILURE()
    // covers the case where Print() simply returns.
    try {
        w->Print(0);
        ADD_FAILURE() << "no exception";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TfmMDIBaas::GetDokTyyp(void) direct call"));
    }
    EXPECT_THROW(w->GetTehLiik(), EZQError);
    EXPECT_EQ(w->AskCopies(2, nullptr), 2) << "a given count needs no type";
}

// Each flag is switched off by itself, so either one alone must stop both printing and preview.
// The first round goes through the menu and the second calls the methods directly.
TEST_F(MdiWindows, PrintAndPreviewNeedCanPrintAndCanOutput) {
    TfmTestArve* w = openArve();
    w->canOutput = false;
    zq::test::child<QAction>(*w, QStringLiteral("Trki1"))->trigger();
    zq::test::child<QAction>(*w, QStringLiteral("Vaata1"))->trigger();
    w->canOutput = true;
    w->canPrint = false;
    w->Print(1);
    w->Preview();
    EXPECT_TRUE(log.printedCopies.isEmpty());
    EXPECT_EQ(log.previews, 0);
    EXPECT_TRUE(log.copiesWhenFreed.isEmpty()) << "no report form was made";
}

TEST_F(MdiWindows, PreviewShowsTheReportModallyAndFreesIt) {
    TfmTestArve* w = openArve();
    // Stays -1 if the handler never got as far as counting, which then fails the comparison with
    // 1.
    int pages = -1;
    // Runs inside trigger() below, while the preview is modal. Closing the preview at the end is
    // what lets trigger() return.
    whenModal([&pages](QWidget* dlg) {
        auto* preview = qobject_cast<zq::report::ReportPreview*>(dlg);
        ASSERT_NE(preview, nullptr);
        // All pages are rendered first, so that the count covers the whole report.
        preview->renderAll();
        pages = preview->pageCount();
        preview->close();
    });
    zq::test::child<QAction>(*w, QStringLiteral("Vaata1"))->trigger();
    EXPECT_EQ(log.previews, 1);
    EXPECT_EQ(pages, 1);
    // By the time the command returns, the one report made for the preview has been freed.
    EXPECT_EQ(log.copiesWhenFreed.size(), 1);
}

// Follows a window's list of linked windows from filling it, through removal by deletion and by
// request, to the notice sent when the window itself is destroyed.
TEST_F(MdiWindows, LinkedWindowsAreToldOnceAndForgottenWhenFreed) {
    TfmTestArve* w = openArve();
    TfmTestArve* other = openArve();
    // Never added to the MDI area and without a parent, so the test itself deletes it further
    // down.
    auto* list = new TfmTestList(set.services);
    QWidget plain;
    w->LinkForm(other);
    w->LinkForm(other);
    w->LinkForm(list);
    w->LinkForm(w);
    w->LinkForm(&plain);
    // Five calls leave two links: the repeated window, the window itself and the plain widget are
    // not taken.
    EXPECT_EQ(w->linkedFormCount(), 2);
    w->NotifyLinkedForms(TfmMDIBaas::EvSaved);
    // EvSaved has the value 2, and each linked window gets it once, with the notifying window as
    // the sender.
    EXPECT_EQ(other->events, (QList<QPair<QObject*, int>>{{w, 2}}));
    EXPECT_EQ(list->events, (QList<QPair<QObject*, int>>{{w, 2}}));

    // Deleting a linked window has to take it out of the list, or the next notice would go to a
    // dead pointer.
    delete list;
    EXPECT_EQ(w->linkedFormCount(), 1);
    w->UpdateLinkedForm(other, TfmMDIBaas::LinkRemove);
    EXPECT_EQ(w->linkedFormCount(), 0);
    EXPECT_FALSE(w->LinkedForms) << "an empty list is freed";
    // With no list left this must do nothing, so the other window stays at its single event.
    w->NotifyLinkedForms(TfmMDIBaas::EvDeleted);
    EXPECT_EQ(other->events.size(), 1);

    // Destroying the window tells the windows it links.
    w->LinkForm(other);
    // Deletes the subwindow and with it w. Afterwards w dangles, so the checks look at the other
    // window and compare only the event number, not the sender.
    delete w->parentWidget();
    ASSERT_EQ(other->events.size(), 2);
    EXPECT_EQ(other->events.last().second, TfmMDIBaas::EvDestroyed);
}

// Goes the full way: set a geometry, close, look into the ini file, open another window of the
// same class and compare.
TEST_F(MdiWindows, ClosingSavesThePositionAndTheNextWindowGetsIt) {
    TfmTestArve* w = openArve();
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // The subwindow's geometry is set and compared, not that of the form inside it.
    sub->setGeometry(40, 30, 500, 320);
    EXPECT_TRUE(sub->close());
    // Read through a new ini object right after closing, so the position must already have been
    // written by then.
    const TUTF8IniFile ini(iniPath);
    EXPECT_EQ(ini.ReadString(QStringLiteral("TfmTestArve"), QStringLiteral("FORMPOSWIDTH"), {}),
              QStringLiteral("500"));
    // Closing leaves the subwindow object in place for now. Deleting it removes the old window
    // before the next one is opened.
    delete sub;

    TfmTestArve* again = openArve();
    EXPECT_EQ(again->parentWidget()->geometry(), QRect(40, 30, 500, 320));
    EXPECT_TRUE(dialogs.Questions().isEmpty()) << "the base closes without asking";
}

// A window of a library that keeps its classes in a namespace.
namespace windows {
// Q_OBJECT gives the class its own meta-object, whose className() includes the namespace. That is
// the name the save section is derived from.
class TfmInNamespace : public TfmMDIBaas {
    Q_OBJECT
public:
    using TfmMDIBaas::TfmMDIBaas;
};
} // namespace windows

TEST_F(MdiWindows, SavedStateIsKeptUnderTheClassNameWithoutItsNamespace) {
    windows::TfmInNamespace w(set.services);
    // A precondition for the test: if the class name had no "::" in it, the next check would pass
    // without proving that anything is cut off.
    ASSERT_TRUE(QString::fromLatin1(w.metaObject()->className()).contains(QStringLiteral("::")));
    EXPECT_EQ(w.GetSaveSection(), QStringLiteral("TfmInNamespace"));
}

// A window whose refresh and close query fail as a data module's call can.
class TfmFailing : public TfmMDIBaas {
public:
    using TfmMDIBaas::TfmMDIBaas;
    // Empty until a test sets it. RefreshData() checks for that, since calling an empty
    // std::function throws std::bad_function_call.
    std::function<void()> refresh;
    bool closeFails = false;
    void RefreshData() override {
        if (refresh)
            refresh();
    }
    // Can fail with an exception, which is a third outcome besides allowing and refusing the
    // close.
    bool FormCloseQuery() override {
        if (closeFails)
            throw EZQError(QStringLiteral("Muudatusi ei saa salvestada"));
        return true;
    }
};

// The window's menu commands and its closing run through the guard: the
// user sees the message, the window stays usable, and a failed question
// keeps it open.
TEST_F(MdiWindows, FailingMenuCommandAndCloseQueryAreShownAndTheWindowStays) {
    auto* w = open(new TfmFailing(set.services));
    // An EZQError carries a text meant for the user, which is shown as it is.
    w->refresh = [] { throw EZQError(QStringLiteral("Arvet ei leitud")); };
    zq::test::child<QAction>(*w, QStringLiteral("Vrskenda1"))->trigger();
    // Any other exception is shown as the general text from unexpectedErrorText(), so "QList::at"
    // must not appear among the messages.
    w->refresh = [] { throw std::out_of_range("QList::at"); };
    zq::test::child<QAction>(*w, QStringLiteral("Vrskenda1"))->trigger();
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Arvet ei leitud"), zq::util::unexpectedErrorText()}));
    w->closeFails = true;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // A close query that throws counts as a refusal. Once closeFails is off again, the same window
    // closes normally.
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Muudatusi ei saa salvestada"));
    w->closeFails = false;
    EXPECT_TRUE(sub->close());
    delete sub;
}

struct CloseCase {
    bool modified;
    DialogAnswer answer; // used only when modified
    bool closes;
};

class ClosingWindow : public MdiWindows, public ::testing::WithParamInterface<CloseCase> {};

// Checks the three things that must agree after a close request: the result of close(), whether
// the window is still visible, and whether its position was saved.
TEST_P(ClosingWindow, UnsavedChangesAskBeforeClosing) {
    const CloseCase& c = GetParam();
    TfmTestArve* w = openArve();
    w->modified = c.modified;
    // An answer is scripted only if the question will come; an unmodified window closes without
    // one.
    if (c.modified)
        dialogs.Answer(c.answer, QStringLiteral("muudetud"));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    EXPECT_EQ(sub->close(), c.closes);
    // The subwindow may still be used here after a successful close, because Qt puts off deletion
    // on close until the event loop runs.
    EXPECT_EQ(sub->isVisible(), !c.closes);
    // The section bears the class name, and the test starts with an empty folder, so finding it
    // means that this close wrote it.
    const bool saved = TUTF8IniFile(iniPath).sectionExists(QStringLiteral("TfmTestArve"));
    EXPECT_EQ(saved, c.closes) << "the position is saved only when the window closes";
}

// The first case closes without a question, so its answer is never used. The others differ in the
// user's answer alone: Yes closes the window and saves the position, No does neither.
INSTANTIATE_TEST_SUITE_P(Answers, ClosingWindow,
                         ::testing::Values(CloseCase{false, DialogAnswer::Yes, true},
                                           CloseCase{true, DialogAnswer::Yes, true},
                                           CloseCase{true, DialogAnswer::No, false}));

// A column with a layout width is scaled from 96 to the given screen value: 100 at 120 is 100 *
// 120 / 96 = 125. For 101 at 144 the result is 151.5, which becomes 151.
TEST_F(MdiWindows, LayoutColumnWidthsFollowTheScreen) {
    TfmTestArve* w = openArve();
    auto model = zq::exporttest::makeDataSet(
        QStringLiteral("qu"), {{"A", zq::db::FieldType::Integer}, {"B", zq::db::FieldType::Integer}},
        {{1, 2}});
    w->grid->setModel(new zq::db::DataSetModel(model.get(), w->grid));
    // Column 1 gets a width of its own but none in the layout, so scaling must leave the 77 alone.
    w->grid->horizontalHeader()->resizeSection(1, 77);
    TfmMDIBaas::setLayoutColumnWidth(w->grid, 0, 100);
    w->scaleGridColumns(120);
    EXPECT_EQ(w->grid->horizontalHeader()->sectionSize(0), 125);
    EXPECT_EQ(w->grid->horizontalHeader()->sectionSize(1), 77) << "no width in the layout: left to the grid";
    EXPECT_EQ(TfmMDIBaas::scaledColumnWidth(101, 144), 151) << "the fraction is dropped";
}

// Each dimension is raised on its own and never lowered: a limit of 300 x 900 against a maximised
// size of 800 x 600 becomes 800 x 900.
TEST_F(MdiWindows, SizeLimitsAreRaisedToTheMaximisedSize) {
    TfmTestArve* w = openArve();
    w->setMaximumSize(300, 900);
    w->applySizeLimits(QSize(800, 600));
    EXPECT_EQ(w->maximumSize(), QSize(800, 900));
    // The MDI area's size is the maximised size.
    w->setMaximumSize(100, 100);
    // A real change of size, so that the window has to pick up the new size through the area's
    // events; the wait after it lets them be handled.
    area->resize(area->width() - 10, area->height());
    QTest::qWait(20);
    EXPECT_GE(w->maximumWidth(), area->viewport()->width());
}

// The print subsystem's text-print module as the window sees it.
class RecordingTxtPrint : public TTxtPrintModule {
public:
    TdmBaasTxtExport& ExportModule() override { return module; }
    // Notes the title as it stands at the moment of the run, so a title that is set too late or
    // lost on binding shows up as missing.
    void Preview() override { runs << QStringLiteral("preview ") + module.ReportTitle; }
    void Print() override { runs << QStringLiteral("print ") + module.ReportTitle; }
    TdmBaasTxtExport module;
    QStringList runs;
};

// The first print binds the window to the print module and fills the list. The second finds the
// binding in place and must reuse it, with the title still set.
TEST_F(MdiWindows, TextPrintTitlesTheTableAndBindsOnce) {
    RecordingTxtPrint print;
    // The set's export module, and the recording print module for the prints.
    class Outputs : public zq::ui::TTxtOutputs {
    public:
        Outputs(zq::ui::TTxtOutputModules& modules, zq::ui::TTxtPrintModule& print)
            : m_modules(modules)
            , m_print(print) {}
        zq::ui::TdmTxtExport* TxtExport(bool create) override { return m_modules.TxtExport(create); }
        // Ignores the create flag, since the recording module exists from the start.
        zq::ui::TTxtPrintModule* TxtPrint(bool) override { return &m_print; }

    private:
        zq::ui::TTxtOutputModules& m_modules;
        zq::ui::TTxtPrintModule& m_print;
    } outputs(set.output, print);
    set.services.txtOutputs = &outputs;
    {
        TfmTestArve* w = openArve();
        // Left over from an imagined earlier user of the module. Binding the window has to clear
        // it, or it would appear under the wrong document.
        print.module.ReportSubTitle = QStringLiteral("vana");
        w->PrintText(true);
        w->PrintText(false);
        // The first print binds the window anew, which must not leave it untitled.
        EXPECT_EQ(print.runs, (QStringList{QString::fromUtf8("preview Müügiarve 12"),
                                           QString::fromUtf8("print Müügiarve 12")}));
        EXPECT_EQ(print.module.ReportTitle, QString::fromUtf8("Müügiarve 12"));
        EXPECT_TRUE(print.module.ReportSubTitle.isEmpty());
        EXPECT_EQ(w->addExportCalls, 1) << "the list is filled when the binding is new";
        // Without permission to print, no third run may be recorded.
        w->canPrint = false;
        w->PrintText(true);
        EXPECT_EQ(print.runs.size(), 2);
        // The print module and outputs are locals of this test, while the fixture would keep the
        // window until later. So the window is deleted here, and the module must let go of it.
        delete w->parentWidget();
    }
    EXPECT_EQ(print.module.boundForm(), nullptr) << "a freed window leaves the module";
}

// The export through the program's module, with the company documents folder.
class MdiExport : public zq::test::MainDataTest {
protected:
    // Checks the dialogs first and then calls the base, which has its own clean-up to do.
    void TearDown() override {
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        MainDataTest::TearDown();
    }
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    PrintLog log;
};

TEST_F(MdiExport, ExportUsesTheCompanyFolderAndTheWindowsGrid) {
    openDemo();
    const QString docs = folder.file(QStringLiteral("firmadok"));
    // The folder is configured but deliberately not created, so the test can tell whether the
    // export creates it.
    TUTF8IniFile(dm->GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), docs);
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    // Gives the window the main data module, through which it finds the company's documents
    // folder.
    set.services.dmMainData = dm.get();
    auto* w = new TfmTestArve(set.services, log, QString());
    auto rows = zq::exporttest::makeDataSet(QStringLiteral("quRead"),
                                            {{"ART", zq::db::FieldType::VarChar, "Artikkel"}},
                                            {{QString::fromUtf8("õun")}, {QString::fromUtf8("šokolaad")}});
    w->grid->setModel(new zq::db::DataSetModel(rows.get(), w->grid));
    area->addSubWindow(w)->show();
    w->AfterConstruction();

    const QString target = folder.file(QStringLiteral("read.txt"));
    whenModal([target](QWidget* dlg) {
        auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edDestFileName"));
        ASSERT_NE(edit, nullptr);
        // The typed path lies outside the default folder, so the export succeeds although that
        // folder does not exist.
        edit->setText(target);
        auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("btOk"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    zq::test::child<QAction>(*w, QStringLiteral("Ekspordi1"))->trigger();
    TdmTxtExport* dmTxtExport = set.output.dmTxtExport.data();
    ASSERT_NE(dmTxtExport, nullptr);
    // The company folder and the window's GetDocSubfolder() together. Both sides are cleaned, so
    // differences in separators do not matter.
    EXPECT_EQ(QDir::cleanPath(dmTxtExport->DefaultFolder()),
              QDir::cleanPath(docs + QStringLiteral("/Arved")));
    EXPECT_FALSE(QDir(docs).exists()) << "the folder is neither asked for nor created";
    const QString text = zq::exporttest::readUtf8WithBom(target);
    EXPECT_TRUE(text.contains(QString::fromUtf8("šokolaad"))) << text.toStdString();
    EXPECT_EQ(w->addExportCalls, 1);

    // A window that refuses its data ends the export before the dialog.
    w->exportAllowed = false;
    // Makes the next export ask the window for its data again, which the count of 2 confirms. No
    // handler is installed for it, as no dialog may open.
    dmTxtExport->ResetList();
    w->ExportText();
    EXPECT_EQ(w->addExportCalls, 2);
    // Frees the window and its grid before rows goes out of scope, and makes the export module
    // drop its binding.
    delete w->parentWidget();
    EXPECT_EQ(dmTxtExport->boundForm(), nullptr);
}

// A window that names its export file has it proposed in its folder; a name
// the user chose stays, and a window naming none gets no earlier proposal.
TEST_F(MdiExport, ExportProposesTheWindowsFileNameWhereTheUserChoseNone) {
    openDemo();
    const QString docs = folder.file(QStringLiteral("firmadok"));
    TUTF8IniFile(dm->GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), docs);
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    set.services.dmMainData = dm.get();
    auto* w = new TfmTestArve(set.services, log, QString());
    auto rows = zq::exporttest::makeDataSet(QStringLiteral("quRead"),
                                            {{"ART", zq::db::FieldType::VarChar, "Artikkel"}},
                                            {{QString::fromUtf8("õun")}});
    w->grid->setModel(new zq::db::DataSetModel(rows.get(), w->grid));
    area->addSubWindow(w)->show();
    w->AfterConstruction();

    // The export adds the folder and the .csv ending itself; the window supplies just
    // "Maksuteated".
    const QString proposed = QDir::toNativeSeparators(
        QDir(docs + QStringLiteral("/Arved")).filePath(QStringLiteral("Maksuteated.csv")));
    const QString target = folder.file(QStringLiteral("teated.txt"));
    struct Run {
        QString windowName; // what the window proposes
        QString expected;   // the destination the dialog opens with
        QString typed;      // empty: cancel, else written there with OK
    };
    // The runs build on each other, as the chosen destination is kept between them. A cancelled
    // proposal is forgotten, so run 2 opens empty. Run 3 accepts a typed path, and after that runs
    // 4 and 5 open with that path whether or not the window proposes a name.
    const Run runs[] = {
        {QStringLiteral("Maksuteated"), proposed, QString()}, {QString(), QString(), QString()},
        {QStringLiteral("Maksuteated"), proposed, target},    {QString(), target, QString()},
        {QStringLiteral("Maksuteated"), target, QString()},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.windowName.toStdString() + " -> " + run.expected.toStdString());
        w->exportName = run.windowName;
        QString seen;
        // Capturing by reference works because ExportText() returns only after the dialog is
        // closed, within the same round of the loop.
        whenModal([&seen, &run](QWidget* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edDestFileName"));
            ASSERT_NE(edit, nullptr);
            seen = edit->text();
            if (!run.typed.isEmpty())
                edit->setText(run.typed);
            QTest::mouseClick(dlg->findChild<QPushButton*>(run.typed.isEmpty() ? QStringLiteral("btCancel")
                                                                               : QStringLiteral("btOk")),
                              Qt::LeftButton);
        });
        w->ExportText();
        EXPECT_EQ(seen, run.expected);
    }
    // Run 3 is the one that ends with OK, so it is the one that wrote this file.
    EXPECT_TRUE(QFileInfo::exists(target));
    delete w->parentWidget();
}

} // namespace

#include "test_mdibaas.moc"
