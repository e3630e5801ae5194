// The PDF and e-mail commands of the document window base, driven through
// its menu with real mouse and key events: the PDF checked with pdftotext,
// the e-mail handed to a recording xdg-email first on PATH.
#include "tests/support/child_widget.h"
#include "ui/framework/fmmdibaas.h"

#include "core/util/scripted_user_dialogs.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "tests/ui/framework/test_mail_recorder.h"
#include "tests/ui/framework/test_menu_driver.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/hsimplemapi.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ui;
using namespace zq::maindata;

using zq::test::whenModal;

namespace {

// Looked for in the text of the PDF to show that the report's content, and not an empty page, was
// saved or attached.
const QString kCustomer = QString::fromUtf8("Õunapuu Šokolaad OÜ");

class ArveReport : public TfmBaasQReport {
public:
    explicit ArveReport(TWindowServices& services)
        : TfmBaasQReport(services) {
        QuickRep1.setTitle(QString::fromUtf8("Müügiarve"));
        QRBand2->addLabel(kCustomer, QRectF(0, 1, 150, 5));
    }
};

// A sales-invoice window whose e-mail texts and file name the test sets.
class TfmPdfArve : public TfmMDIBaas {
    Q_OBJECT
public:
    explicit TfmPdfArve(TWindowServices& services)
        : TfmMDIBaas(services) {
        setWindowTitle(QString::fromUtf8("Müügiarve 12"));
    }
    bool CanPrint() override { return canPrint; }
    bool CanOutput() override { return canOutput; }
    TfmBaasQReport* CreateReport() override { return new ArveReport(Services()); }
    // Returns an empty name, not a bare ".pdf", when no default is set; the window then falls back
    // to a temporary name. With "Arve 12" and ".pdf" it gives "Arve 12.pdf".
    QString GetDefaultFileName(const QString& extension) override {
        return defaultName.isEmpty() ? QString() : defaultName + extension;
    }
    // The base runs first, so the values assigned after it are the ones that stand when the mail
    // is put together.
    bool PrepareEmail() override {
        TfmMDIBaas::PrepareEmail();
        EmailSubjectTemplate = subjectTemplate;
        EmailBodyTemplate = bodyTemplate;
        EmailRecipients = recipients;
        return true;
    }
    // Called after a successful output. The tests see kind 5 with the path for a saved PDF and
    // kind 2 with the recipients for a mail.
    void AfterOutput(int kind, const QString& text) override { outputs << qMakePair(kind, text); }
    // Goes into the same list as the "after" entry, so a test can check the order of the two hooks
    // as well as the calls.
    void OutputHook(bool savedFile) override { hooks << (savedFile ? "saved" : "temporary"); }
    void AfterEmailHook() override { hooks << "after"; }
    // Puts the test's code into the request, then leaves the decision to the base. The counter
    // shows whether the window was asked at all.
    bool FillServiceData(zq::ui::TRegTeenusData& request) override {
        ++serviceAsks;
        request.TeenuseKood = serviceCode;
        return TfmMDIBaas::FillServiceData(request);
    }

    bool canPrint = true;
    bool canOutput = true;
    QString defaultName;
    QString subjectTemplate, bodyTemplate, recipients;
    QString serviceCode;
    QList<QPair<int, QString>> outputs;
    QStringList hooks;
    int serviceAsks = 0;
};

// The program's answers: PDFs allowed, the information system in use while
// the user is one of the own staff.
class PdfAnswers final : public TWindowProgram {
public:
    // Keeps a reference to the fixture's flag, not a copy, so a test can change ownStaff after the
    // window has been opened and the next question sees the new value.
    explicit PdfAnswers(const bool& ownStaff)
        : m_ownStaff(ownStaff) {}
    std::optional<bool> InfoSystemInUse() override { return m_ownStaff; }
    std::optional<bool> PdfAllowed() override { return true; }

private:
    const bool& m_ownStaff;
};

// Opens one invoice window in SetUp(), so a test just sets its fields and runs commands. Mail goes
// to the recorder, and nothing is sent.
class PdfEmail : public ::testing::Test {
protected:
    void SetUp() override {
        // Program and registration are set before the window is built, because AfterConstruction()
        // runs in this same method, before a test could set them.
        set.services.program = &answers;
        set.services.FirTeenuseReg = &registration;
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        QMdiSubWindow* sub = area->addSubWindow(w = new TfmPdfArve(set.services));
        w->AfterConstruction();
        sub->show();
        // The menu tests send real mouse and key events, which need the window itself to be on
        // screen, not just the main window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override {
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    }

    // Answers the save dialog: checks the offered name, puts the path in
    // the name field (typing it would open the completer, which takes the
    // Return) and presses Return, or Escape for an empty path. A dialog
    // still open after that is closed and fails the test.
    void answerSave(const QString& path, QString* offered = nullptr) {
        // Install this before the command that opens the dialog, since that command blocks until
        // the dialog is closed. One call answers one dialog.
        whenModal([path, offered](QWidget* widget) {
            auto* dlg = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dlg, nullptr);
            // The object name of the name field in Qt's own file dialog, so this depends on the
            // dialog not being the native one.
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // Read before the path is put in, otherwise the offered name would be lost.
            if (offered)
                *offered = edit->text();
            edit->setFocus();
            if (!path.isEmpty()) {
                edit->setText(path);
                QTest::keyClick(edit, Qt::Key_Return);
            } else {
                QTest::keyClick(edit, Qt::Key_Escape);
            }
            // The dialog is normally gone long before the two seconds are over. The guarded
            // pointer turns null then, and with dlg as its context the timer is dropped too.
            QPointer<QFileDialog> open(dlg);
            QTimer::singleShot(2000, dlg, [open] {
                if (open && open->isVisible()) {
                    ADD_FAILURE() << "the save dialog stayed open";
                    open->reject();
                }
            });
        });
    }
    QString attached() const { return recorder.option(QStringLiteral("--attach")); }

    zq::mailtest::MailRecorder recorder;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    // Services point to this object, so it is declared before main, which owns the window and is
    // destroyed first.
    zq::ui::TFirTeenuseRegHolder registration;
    zq::test::TempFolder folder;
    // Must stand before answers, which is built with a reference to it.
    bool ownStaff = false;
    PdfAnswers answers{ownStaff};
    QMainWindow main;
    QMdiArea* area = nullptr;
    // Owned by its subwindow in the MDI area, so the fixture does not delete it.
    TfmPdfArve* w = nullptr;
};

TEST_F(PdfEmail, SavePdfThroughTheMenuWritesTheChosenFile) {
    w->defaultName = QStringLiteral("Arve 12");
    const QString target = folder.file(QStringLiteral("arve-12.pdf"));
    QString offered;
    answerSave(target, &offered);
    zq::menutest::clickPath(zq::test::child<QMenuBar>(*w, QStringLiteral("MainMenu1")),
                            zq::test::child<QMenu>(*w, QStringLiteral("Dokument1")),
                            {zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->menuAction(),
                             zq::test::child<QAction>(*w, QStringLiteral("SalvestaPDF1"))});
    // The offered name is the window's default name with the extension added.
    EXPECT_EQ(offered, QStringLiteral("Arve 12.pdf"));
    ASSERT_TRUE(QFileInfo(target).isFile());
    EXPECT_TRUE(zq::test::pdfText(target).contains(kCustomer));
    EXPECT_EQ(w->outputs, (QList<QPair<int, QString>>{{5, target}}));
    EXPECT_FALSE(recorder.called());
    EXPECT_EQ(w->serviceAsks, 0) << "not own staff: nothing is registered";
}

TEST_F(PdfEmail, SendByKeysHandsTheTemporaryPdfToTheMailProgram) {
    w->bodyTemplate = QStringLiteral("Tere <#DOK_FAILI_NIMI#>");
    // Mixes both separators and repeats one address in capitals. The repeat is dropped regardless
    // of case and the first spelling stays, so two recipients remain.
    w->recipients = QStringLiteral("a@x.ee; B@y.ee, A@X.EE");
    ownStaff = true;
    zq::menutest::keyPath(zq::test::child<QMenuBar>(*w, QStringLiteral("MainMenu1")),
                          zq::test::child<QMenu>(*w, QStringLiteral("Dokument1")),
                          {zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->menuAction(),
                           zq::test::child<QAction>(*w, QStringLiteral("Saadaemailiga1"))});
    ASSERT_TRUE(recorder.called());
    const QString name = QFileInfo(attached()).fileName();
    // No default name is set here, so the attachment keeps the name of its temporary file.
    EXPECT_TRUE(name.startsWith(QStringLiteral("_zq")) && name.endsWith(QStringLiteral(".pdf")))
        << name.toStdString();
    EXPECT_TRUE(zq::test::pdfText(attached()).contains(kCustomer));
    // With an empty subject template the window title becomes the subject.
    EXPECT_EQ(recorder.option(QStringLiteral("--subject")), QString::fromUtf8("Müügiarve 12"));
    EXPECT_EQ(recorder.option(QStringLiteral("--body")), QStringLiteral("Tere ") + name);
    // The mail program gets the recipients in reverse order, whereas AfterOutput() below reports
    // them in the order they were entered.
    EXPECT_EQ(recorder.arguments().last(), QStringLiteral("mailto:B@y.ee,a@x.ee"));
    EXPECT_EQ(w->outputs, (QList<QPair<int, QString>>{{2, QStringLiteral("a@x.ee, B@y.ee")}}));
    EXPECT_EQ(w->hooks, QStringList({QStringLiteral("temporary"), QStringLiteral("after")}));
    // The temporary PDF must be removed once the mail has been handed over.
    EXPECT_TRUE(recorder.leftTempFiles().isEmpty()) << recorder.leftTempFiles().join(u' ').toStdString();
    EXPECT_EQ(w->serviceAsks, 1);
}

// One mail: the first four fields are what the window provides, the others what must arrive at the
// mail program.
struct MailCase {
    const char* recipients;
    const char* defaultName;
    const char* subjectTemplate;
    const char* bodyTemplate;
    // Entries as the mail component lists them, in the form "address=", in the order they were
    // entered.
    QStringList handedTo;
    const char* subject;
    const char* attachment; // empty: the temporary name
    const char* body;       // "-": no body
};

class PdfEmailCases : public PdfEmail, public ::testing::WithParamInterface<MailCase> {};

TEST_P(PdfEmailCases, RecipientsSubjectAttachmentAndBody) {
    const MailCase& c = GetParam();
    w->recipients = QString::fromUtf8(c.recipients);
    w->defaultName = QString::fromUtf8(c.defaultName);
    w->subjectTemplate = QString::fromUtf8(c.subjectTemplate);
    w->bodyTemplate = QString::fromUtf8(c.bodyTemplate);
    // Triggers the action directly. The way through the menu has its own tests, and these cases
    // are about the content of the mail.
    zq::test::child<QAction>(*w, QStringLiteral("Saadaemailiga1"))->trigger();
    ASSERT_TRUE(recorder.called());
    EXPECT_EQ(w->HSimpleMapi1->Recipients(), c.handedTo);
    EXPECT_EQ(recorder.option(QStringLiteral("--subject")), QString::fromUtf8(c.subject));
    const QString name = QFileInfo(attached()).fileName();
    if (*c.attachment)
        EXPECT_EQ(name, QString::fromUtf8(c.attachment));
    else
        EXPECT_TRUE(name.startsWith(QStringLiteral("_zq")) && name.endsWith(QStringLiteral(".pdf")));
    if (QByteArray(c.body) == "-")
        EXPECT_FALSE(recorder.arguments().contains(QStringLiteral("--body")));
    else
        EXPECT_EQ(recorder.option(QStringLiteral("--body")), QString::fromUtf8(c.body));
    EXPECT_TRUE(recorder.leftTempFiles().isEmpty());
}

// The placeholder is filled in the body but left empty in the subject, so "Arve
// <#DOK_FAILI_NIMI#>" becomes "Arve ". In the last case the body would be nothing but the file
// name and is left out, and a mail without recipients is still handed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfEmailCases,
    ::testing::Values(
        // Without a body template the body would be the file name: none.
        MailCase{"a@x.ee", "", "", "", {QStringLiteral("a@x.ee=")}, "Müügiarve 12", "", "-"},
        // Two addresses apart by a blank become two recipients.
        MailCase{"a@x.ee b@y.ee",
                 "Arve 12",
                 "Arve <#DOK_FAILI_NIMI#>",
                 "Arve on lisatud: <#DOK_FAILI_NIMI#>",
                 {QStringLiteral("a@x.ee="), QStringLiteral("b@y.ee=")},
                 "Arve ",
                 "Arve 12.pdf",
                 "Arve on lisatud: Arve 12.pdf"},
        // A default name with a folder in it is attached by its base name.
        MailCase{"", "../../etc/Arve 12", "", "<#DOK_FAILI_NIMI#>", {}, "Müügiarve 12", "Arve 12.pdf", "-"}));

// Exit code 4 becomes the FAILURE text. The mail does not count as output, so AfterOutput() is not
// called, but the hook after the mail still runs and the temporary file is removed.
TEST_F(PdfEmail, AFailingMailProgramShowsItsTextAndLeavesNoTemporaryFile) {
    recorder.setExitCode(4);
    w->recipients = QStringLiteral("a@x.ee");
    zq::test::child<QAction>(*w, QStringLiteral("Saadaemailiga1"))->trigger();
    EXPECT_TRUE(recorder.called());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("MAPI Error: FAILURE")});
    EXPECT_TRUE(recorder.leftTempFiles().isEmpty());
    EXPECT_TRUE(w->outputs.isEmpty());
    EXPECT_EQ(w->hooks, QStringList({QStringLiteral("temporary"), QStringLiteral("after")}));
}

// Saving and sending in one command: the file the user chose is itself attached, so no temporary
// name appears and the file remains afterwards.
TEST_F(PdfEmail, SaveAndSendAttachesTheSavedFileWhichStays) {
    ownStaff = true;
    w->recipients = QStringLiteral("a@x.ee");
    w->bodyTemplate = QStringLiteral("Vt <#DOK_FAILI_NIMI#>");
    const QString target = folder.file(QStringLiteral("arve 12.pdf"));
    answerSave(target);
    zq::menutest::clickPath(zq::test::child<QMenuBar>(*w, QStringLiteral("MainMenu1")),
                            zq::test::child<QMenu>(*w, QStringLiteral("Dokument1")),
                            {zq::test::child<QMenu>(*w, QStringLiteral("mnuPDF"))->menuAction(),
                             zq::test::child<QAction>(*w, QStringLiteral("Salvestajasaadaemailiga1"))});
    ASSERT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(QFileInfo(attached()).fileName(), QStringLiteral("arve 12.pdf"));
    EXPECT_TRUE(zq::test::pdfText(attached()).contains(kCustomer));
    EXPECT_EQ(recorder.option(QStringLiteral("--body")), QStringLiteral("Vt arve 12.pdf"));
    // The save is reported first and the mail second, each with its own kind.
    EXPECT_EQ(w->outputs, (QList<QPair<int, QString>>{{5, target}, {2, QStringLiteral("a@x.ee")}}));
    EXPECT_EQ(w->hooks, QStringList({QStringLiteral("saved"), QStringLiteral("after")}));
    // Own staff, and two outputs, but the service use is asked for once.
    EXPECT_EQ(w->serviceAsks, 1);
}

// The PDF was saved before the mail failed, so the file and its kind 5 entry stay. Unlike a plain
// send that fails, this command does not reach the hook after the mail.
TEST_F(PdfEmail, SaveAndSendWithAFailingMailProgramKeepsThePdf) {
    recorder.setExitCode(3);
    const QString target = folder.file(QStringLiteral("arve.pdf"));
    answerSave(target);
    zq::test::child<QAction>(*w, QStringLiteral("Salvestajasaadaemailiga1"))->trigger();
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("MAPI Error: NOT_SUPPORTED")});
    EXPECT_EQ(w->outputs, (QList<QPair<int, QString>>{{5, target}}));
    EXPECT_EQ(w->hooks, QStringList{QStringLiteral("saved")}) << "the error ends the action";
}

TEST_F(PdfEmail, CancelledSaveDialogOutputsNothing) {
    answerSave(QString());
    zq::test::child<QAction>(*w, QStringLiteral("SalvestaPDF1"))->trigger();
    // Installed again, because the first answer was used up by the first command.
    answerSave(QString());
    zq::test::child<QAction>(*w, QStringLiteral("Salvestajasaadaemailiga1"))->trigger();
    EXPECT_TRUE(w->outputs.isEmpty());
    EXPECT_FALSE(recorder.called());
    // A cancelled dialog must not leave an empty or partial file either.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PdfEmail, NoOutputOrNoPrintIgnoresTheCommands) {
    bool asked = false;
    // Closes a dialog that should not open and remembers it, so a mistake fails the test and does
    // not block it.
    auto noDialog = [&asked](QWidget* dlg) {
        asked = true;
        dlg->close();
    };
    w->canOutput = false;
    for (QAction* a : {zq::test::child<QAction>(*w, QStringLiteral("SalvestaPDF1")),
                       zq::test::child<QAction>(*w, QStringLiteral("Saadaemailiga1")),
                       zq::test::child<QAction>(*w, QStringLiteral("Salvestajasaadaemailiga1"))}) {
        whenModal(noDialog);
        a->trigger();
    }
    w->canOutput = true;
    w->canPrint = false;
    for (QAction* a : {zq::test::child<QAction>(*w, QStringLiteral("SalvestaPDF1")),
                       zq::test::child<QAction>(*w, QStringLiteral("Saadaemailiga1")),
                       zq::test::child<QAction>(*w, QStringLiteral("Salvestajasaadaemailiga1"))}) {
        whenModal(noDialog);
        a->trigger();
    }
    // Gives a handler that is still waiting time to meet a late dialog before the flag is read.
    QTest::qWait(100);
    EXPECT_FALSE(asked) << "no save dialog";
    EXPECT_FALSE(recorder.called());
    EXPECT_TRUE(w->outputs.isEmpty());
    EXPECT_TRUE(recorder.leftTempFiles().isEmpty());
    // Six commands were triggered, three under each missing permission, and together they leave
    // this single hook entry.
    EXPECT_EQ(w->hooks, QStringList{QStringLiteral("after")}) << "the send ended after the empty export";
}

TEST_F(PdfEmail, ServiceUseGoesToTheRegistrationWhichRegistersNothing) {
    EXPECT_FALSE(w->RegisterServiceWork(QStringLiteral("PDF"), {}, {}, 1));
    EXPECT_EQ(w->serviceAsks, 0) << "not own staff";
    // Takes effect at once, since the program's answers read this flag by reference.
    ownStaff = true;
    // The window is asked now, and its FillServiceData() puts the still empty serviceCode into the
    // request, so the result stays false.
    EXPECT_FALSE(w->RegisterServiceWork(QStringLiteral("PDF"), QStringLiteral("x"), QDate(2026, 1, 2), 3));
    EXPECT_EQ(w->serviceAsks, 1);
    w->serviceCode = QStringLiteral("PDF");
    EXPECT_FALSE(w->RegisterServiceWork({}, {}, {}, 1)) << "the registration answers 0";
    zq::ui::TdmFirTeenuseReg& module = registration.GetFirTeenuseReg();
    // Asking twice must give the same module, not a new one each time.
    EXPECT_EQ(&module, &registration.GetFirTeenuseReg());
    EXPECT_EQ(module.Register(zq::ui::TRegTeenusData{QStringLiteral("X"), QStringLiteral("Y"),
                                                     QDate(2026, 1, 1), 5, QStringLiteral("Z")}),
              0);
}

TEST_F(PdfEmail, AttachmentNameFollowsTheDefaultFileName) {
    // Without a default name the temporary path is kept, folder included, and just its extension
    // is changed. An empty path stays empty and does not turn into ".pdf".
    EXPECT_EQ(w->GetAttachmentName(QStringLiteral("/tmp/_zqAB12.tmp"), QStringLiteral(".pdf")),
              QStringLiteral("/tmp/_zqAB12.pdf"));
    EXPECT_EQ(w->GetAttachmentName(QString(), QStringLiteral(".pdf")), QString());
    w->defaultName = QStringLiteral("Arve 12");
    // A default name replaces the temporary path altogether, so the result has no folder.
    EXPECT_EQ(w->GetAttachmentName(QStringLiteral("/tmp/_zqAB12.tmp"), QStringLiteral(".pdf")),
              QStringLiteral("Arve 12.pdf"));
}

} // namespace

#include "test_mdibaas_pdf.moc"
