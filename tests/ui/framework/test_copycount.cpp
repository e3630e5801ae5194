// The copy-count dialogs driven as the user would: the count asked,
// validated and remembered per document type (and per transaction type or
// company when the preferences say so), and the printer button.
#include "tests/support/child_widget.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/framework/window_services.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace zq::util;
using namespace zq::ui;

namespace {

// Runs the steps once the modal dialog is up.
void whenShown(std::function<void()> steps) {
    // The steps act on a dialog the caller already holds, so the modal widget passed in is dropped
    // here. Call this before the call that shows the dialog: that one blocks until the steps have
    // closed it.
    zq::test::whenModal([steps = std::move(steps)](QWidget*) { steps(); });
}

// Empties the field, then sends the text as single key presses, so the dialog reacts to each
// partial text: "2a" passes through "2". An empty text sends no keys and leaves the field cleared.
void typeCount(TfmPrintConfirm& dlg, const QString& text) {
    zq::test::child<QLineEdit>(dlg, QStringLiteral("Edit1"))->selectAll();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("Edit1"))->clear();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("Edit1")), text);
}

// Each test works on its own ini file in a temporary folder, with ZQ_INI pointing there while it
// runs. The dialogs find the file through that variable, so a preference or count written in one
// test does not reach the next.
class CopyCountDialog : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedIni = qgetenv("ZQ_INI");
        qputenv("ZQ_INI", iniPath.toUtf8());
    }
    void TearDown() override { qputenv("ZQ_INI", m_savedIni); }

    TWindowServices services;

    void setPreference(const char* key, bool on) {
        TUTF8IniFile ini(iniPath);
        ini.WriteString(QStringLiteral("PREFERENCES"), QString::fromLatin1(key),
                        on ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QString saved(const QString& section, const QString& file = {}) const {
        TUTF8IniFile ini(file.isEmpty() ? iniPath : file);
        return ini.ReadString(section, QStringLiteral("COPY_COUNT"), QStringLiteral("<none>"));
    }
    // Asks once for the type, choosing the count by typing it.
    int ask(const QString& dokTyyp, const QString& tehLiik, const QString& count) {
        TfmPrintConfirm dlg(services, nullptr, dokTyyp, tehLiik, QStringLiteral("Trükk"),
                            QStringLiteral("Arve"));
        // Queued before ShowWithText, which returns the count after BitBtn1 is clicked. The lambda
        // refers to dlg and count, and both outlive the modal run.
        whenShown([&] {
            typeCount(dlg, count);
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        return dlg.ShowWithText(QString::fromUtf8("Arve trükk"),
                                QString::fromUtf8("Arve nr 12 (Õunapuu OÜ)"));
    }

    zq::test::TempFolder folder;
    QString iniPath = folder.file(QStringLiteral("zqini.ini"));
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};

private:
    QByteArray m_savedIni;
};

TEST_F(CopyCountDialog, StartsWithOneCopyAndTheGivenTexts) {
    TfmPrintConfirm dlg(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"),
                        QString::fromUtf8("Trükk"), QString::fromUtf8("Kas trükime arve?"));
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Trükk"));
    EXPECT_EQ(zq::test::child<QLabel>(dlg, QStringLiteral("_lblMessage"))->text(),
              QString::fromUtf8("Kas trükime arve?"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("Edit1"))->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.Position(), 1);
    EXPECT_EQ(zq::test::child<QSpinBox>(dlg, QStringLiteral("UpDown1"))->minimum(), 1);
    EXPECT_EQ(zq::test::child<QSpinBox>(dlg, QStringLiteral("UpDown1"))->maximum(), 5);
    EXPECT_EQ(zq::test::child<QLabel>(dlg, QStringLiteral("Label2"))->text(),
              QStringLiteral("Igast dokumendist "));
    EXPECT_EQ(zq::test::child<QLabel>(dlg, QStringLiteral("Label3"))->text(), QStringLiteral("eksemplari"));
    EXPECT_TRUE(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->isDefault());
    // The section is "PRINT_" plus the document type; MYYK has no part in it while the preference
    // for separate transaction types is unset.
    EXPECT_EQ(dlg.GetSaveSection(), QStringLiteral("PRINT_ARVE"));
    EXPECT_EQ(dlg.GetSaveFileName(), iniPath);
}

TEST_F(CopyCountDialog, TheCountIsRememberedPerDocumentType) {
    EXPECT_EQ(ask(QStringLiteral("ARVE"), QStringLiteral("MYYK"), QStringLiteral("3")), 3);
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVE")), QStringLiteral("3"));
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVEMYYK")), QStringLiteral("<none>"));

    // The next invoice offers 3 again, another document type its own count.
    TfmPrintConfirm again(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("OST"), {}, {});
    // OST gets the 3 that was saved under MYYK, since both share PRINT_ARVE. SAATELEHT has its own
    // section, still empty, and starts at 1.
    EXPECT_EQ(again.Position(), 3);
    EXPECT_EQ(zq::test::child<QLineEdit>(again, QStringLiteral("Edit1"))->text(), QStringLiteral("3"));
    TfmPrintConfirm other(services, nullptr, QStringLiteral("SAATELEHT"), QStringLiteral("MYYK"), {}, {});
    EXPECT_EQ(other.Position(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(CopyCountDialog, PerTransactionTypeTheKindJoinsTheSection) {
    setPreference("cbTehLiikTrykkEraldi", true);
    EXPECT_EQ(ask(QStringLiteral("ARVE"), QStringLiteral("MYYK"), QStringLiteral("4")), 4);
    EXPECT_EQ(ask(QStringLiteral("ARVE"), QStringLiteral("OST"), QStringLiteral("2")), 2);
    // Now the kind is appended: ARVE with MYYK gives PRINT_ARVEMYYK and ARVE with OST gives
    // PRINT_ARVEOST. The counts 4 and 2 stay apart, and the shared PRINT_ARVE is not written.
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVEMYYK")), QStringLiteral("4"));
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVEOST")), QStringLiteral("2"));
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVE")), QStringLiteral("<none>"));
    EXPECT_EQ(
        TfmPrintConfirm(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {}).Position(),
        4);

    // Switching the preference off leads back to PRINT_ARVE, which this test never filled, so the
    // dialog starts at 1 although the 4 is still stored in PRINT_ARVEMYYK.
    setPreference("cbTehLiikTrykkEraldi", false);
    EXPECT_EQ(
        TfmPrintConfirm(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {}).Position(),
        1);
}

TEST_F(CopyCountDialog, PerCompanyWithoutAnOpenCompanyUsesTheProgramFile) {
    setPreference("cbFirmaTrykkEraldi", true);
    TfmPrintConfirm dlg(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {});
    // services holds no main data here, so there is no company file to name and the result is
    // empty. The count must still be kept, and the next lines find it in the program's ini file.
    EXPECT_EQ(dlg.GetSaveFileName(), QString());
    EXPECT_EQ(ask(QStringLiteral("ARVE"), QStringLiteral("MYYK"), QStringLiteral("2")), 2);
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVE")), QStringLiteral("2"));
}

TEST_F(CopyCountDialog, ANonIntegerKeepsTheDialogOpen) {
    TfmPrintConfirm dlg(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {});
    bool stayedOpen = false;
    whenShown([&] {
        typeCount(dlg, QStringLiteral("2a"));
        QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
        // Taken inside the steps, because the dialog is closed by the time ShowWithText returns.
        // The click on BitBtn2 then ends the modal run, which would otherwise go on waiting.
        stayedOpen = dlg.isVisible();
        QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowWithText(QStringLiteral("Trükk"), QString()), 0);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded()[0].text, QString::fromUtf8("'2a' ei ole sobiv täisarv"));
    EXPECT_EQ(dialogs.Recorded()[0].caption, QStringLiteral("Viga"));
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVE")), QStringLiteral("<none>"));
}

TEST_F(CopyCountDialog, CancelGivesZeroAndRemembersNothing) {
    TfmPrintConfirm dlg(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {});
    whenShown([&] {
        // 5 is a valid count within the range, so the result 0 and the missing key come from the
        // cancel alone.
        typeCount(dlg, QStringLiteral("5"));
        QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowWithText(QStringLiteral("Trükk"), QString()), 0);
    EXPECT_EQ(saved(QStringLiteral("PRINT_ARVE")), QStringLiteral("<none>"));
}

TEST_F(CopyCountDialog, EditAndUpDownFollowEachOther) {
    TfmPrintConfirm dlg(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {});
    // Both directions are checked: stepping from 1 to 2 rewrites the edit, and typing moves the
    // up-down. Blanks around the number are ignored, so " 4 " counts as 4.
    zq::test::child<QSpinBox>(dlg, QStringLiteral("UpDown1"))->stepUp();
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("Edit1"))->text(), QStringLiteral("2"));
    typeCount(dlg, QStringLiteral(" 4 "));
    EXPECT_EQ(dlg.Position(), 4);
    EXPECT_EQ(dlg.GetCopies(), 4);
    // Beyond the up-down's range the edit keeps what was typed, the up-down its position.
    typeCount(dlg, QStringLiteral("9"));
    EXPECT_EQ(dlg.Position(), 4);
    EXPECT_EQ(dlg.GetCopies(), 9);
    // An empty edit counts as 0 copies, while text that is no number throws. GetCopies reports
    // this to its caller by exception; the BitBtn1 path shows a message, as
    // ANonIntegerKeepsTheDialogOpen checks.
    typeCount(dlg, QString());
    EXPECT_EQ(dlg.GetCopies(), 0);
    typeCount(dlg, QStringLiteral("x"));
    EXPECT_THROW(dlg.GetCopies(), EZQError);
}

TEST_F(CopyCountDialog, AskPrintCountUsesTheGeneralDocumentType) {
    whenShown([] {
        // AskPrintCount builds its dialog itself, so the steps have to find it as the active modal
        // widget.
        auto* dlg = qobject_cast<TfmPrintConfirm*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Dokumentide trükk"));
        zq::test::child<QSpinBox>(*dlg, QStringLiteral("UpDown1"))->setValue(2);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_EQ(
        AskPrintCount(services, QStringLiteral("Dokumentide trükk"), QStringLiteral("Valitud 7 dokumenti")),
        2);
    EXPECT_EQ(saved(QStringLiteral("PRINT_DOK")), QStringLiteral("2"));
}

// Closes the printer set-up that the button opened, reporting its copy count.
int printerSetupCopies(TfmPrintConfirmQR& dlg) {
    // Stays -1 when no printer set-up comes up, which no real copy count equals. The click returns
    // after the set-up is closed, so the steps have filled copies by then.
    int copies = -1;
    whenShown([&] {
        if (auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            copies = setup->printer()->copyCount();
            setup->reject();
        }
    });
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btPrinter")), Qt::LeftButton);
    return copies;
}

TEST_F(CopyCountDialog, ThePrinterButtonOpensTheReportsOwnSetUp) {
    // Different counts, 3 in the report and 4 in the printer dialog, show which of the two a
    // button press took its set-up from.
    TfmBaasQReport report(services);
    report.QuickRep1.setCopies(3);
    TReportPrinterDialog printerDialog;
    printerDialog.Copies = 4;

    TfmPrintConfirmQR forReport(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), &report,
                                QStringLiteral("Trükk"), QStringLiteral("Arve"));
    TfmPrintConfirmQR forForm(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"),
                              &printerDialog, QStringLiteral("Trükk"), QStringLiteral("Arve"));
    EXPECT_EQ(zq::test::child<QPushButton>(forReport, QStringLiteral("btPrinter"))->text(),
              QStringLiteral("Printer"));
    // Shown without a modal run, so the set-up that the button opens is the active modal widget
    // the helper looks for.
    forReport.show();
    EXPECT_EQ(printerSetupCopies(forReport), 3) << "the print-layout report's set-up";
    forForm.show();
    EXPECT_EQ(printerSetupCopies(forForm), 4) << "the designed form's printer dialog";
    EXPECT_EQ(report.QuickRep1.copies(), 3) << "a cancelled set-up changes nothing";
    EXPECT_EQ(printerDialog.Copies, 4);
}

TEST_F(CopyCountDialog, TheQrVariantKeepsTheRememberedCount) {
    // Saved by the plain dialog under DOK, then read by the QR variant, whose short constructor
    // uses DOK and T_LIIK as its defaults. Both classes share the section PRINT_DOK.
    EXPECT_EQ(ask(QStringLiteral("DOK"), QStringLiteral("T_LIIK"), QStringLiteral("5")), 5);
    TfmPrintConfirmQR plain(services, nullptr);
    EXPECT_EQ(plain.DokTyyp, QStringLiteral("DOK"));
    EXPECT_EQ(plain.TehLiik, QStringLiteral("T_LIIK"));
    EXPECT_EQ(plain.windowTitle(), QString());
    EXPECT_EQ(plain.Position(), 5);
    EXPECT_EQ(plain.Report, nullptr);
    EXPECT_EQ(plain.PrinterDialog, nullptr);
    QTest::mouseClick(zq::test::child<QPushButton>(plain, QStringLiteral("btPrinter")),
                      Qt::LeftButton); // nothing to set up: nothing opens
    TReportPrinterDialog printerDialog;
    TfmPrintConfirmQR form(services, nullptr, QStringLiteral("DOK"), QStringLiteral("T_LIIK"), &printerDialog,
                           {}, {});
    EXPECT_EQ(form.Position(), 5);
}

// Kept per company: in the open company's own ini file.
class CopyCountPerCompany : public zq::test::MainDataTest {
protected:
    void TearDown() override {
        // The path comes from dm, so the file is removed before the base class tears down. The
        // check covers a test that ended before dm was set.
        if (dm)
            QFile::remove(dm->GetFirmaIniFileName());
        MainDataTest::TearDown();
    }
    TWindowServices services;
};

TEST_F(CopyCountPerCompany, TheCountGoesToTheCompanysIniFile) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    openDemo();
    // With dmMainData set the dialog can ask for the open company's file; the other fixture leaves
    // it unset and ends up with the program's file.
    services.dmMainData = dm.get();
    const QString companyIni = dm->GetFirmaIniFileName();
    ASSERT_FALSE(companyIni.isEmpty());
    QFile::remove(companyIni);
    {
        // The preference itself stays in the program's ini file; the count is what moves to the
        // company's file. The block ends the ini object before the dialog is built.
        TUTF8IniFile ini(iniPath);
        ini.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbFirmaTrykkEraldi"),
                        QStringLiteral("true"));
    }
    TfmPrintConfirm dlg(services, nullptr, QStringLiteral("ARVE"), QStringLiteral("MYYK"), {}, {});
    EXPECT_EQ(dlg.GetSaveFileName(), companyIni);
    whenShown([&] {
        zq::test::child<QSpinBox>(dlg, QStringLiteral("UpDown1"))->setValue(3);
        QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.ShowWithText(QStringLiteral("Trükk"), QString()), 3);
    EXPECT_EQ(
        TUTF8IniFile(companyIni).ReadString(QStringLiteral("PRINT_ARVE"), QStringLiteral("COPY_COUNT"), {}),
        QStringLiteral("3"));
    // The count must not be written twice: the program's file still has no COPY_COUNT for this
    // type.
    EXPECT_EQ(
        TUTF8IniFile(iniPath).ReadString(QStringLiteral("PRINT_ARVE"), QStringLiteral("COPY_COUNT"), {}),
        QString());
}

} // namespace
