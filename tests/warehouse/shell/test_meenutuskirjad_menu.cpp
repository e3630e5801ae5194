// The reminder letters from Varuna's menu on the demo company: one
// partner's single letter opens in its window without a count, the next run
// starts from the first's parameters and its letters show in "Meenutuskirjad",
// which prints them all past the one without a form and e-mails them
// through the user's server on 127.0.0.1.
#include "posting/print/vormitrykk.h"
#include "tests/core/net/smtp_server_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/ui/framework/test_mail_recorder.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "shell/common/main_client_area.h"
#include "ui/report/prepared.h"
#include "ui/report/preview.h"
#include "warehouse/shell/reskontra_commands.h"
#include "warehouse/subledger_letters_ui/fmlresproblmemo.h"
#include "warehouse/subledger_letters_ui/fmlresproblmemod.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zq::test {
namespace {

using zq::warehouse::TfmLResProblMemo;
using zq::warehouse::TfmLResProblMemod;

class MeenutuskirjadMenuTest : public LDokProgramTest {
protected:
    void SetUp() override {
        LDokProgramTest::SetUp();
        scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        execAsOwner(
            sysFirma,
            {QStringLiteral("DELETE FROM RES_MK_HEAD"), QStringLiteral("DELETE FROM RES_JAGUNEMINE"),
             QStringLiteral("DELETE FROM RES_LAEK"), QStringLiteral("DELETE FROM RES_VOLAD"),
             QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, "
                            "ALATES_VOLAS_ARVEID) VALUES ('ILMA', 'Vormita', 9)"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, ARVE_EPOSTIGA, ARVE_EPOST) "
                            "VALUES (99931, 'Esimene', 'ES', 1, 'arved@es.ee; ARVED@es.ee')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD) VALUES (99932, 'Teine', 'TE')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, E_POST) VALUES (99933, "
                            "'Kolmas', 'KO', 'info@ko.ee')")});
        for (int p : {99931, 99932, 99933})
            execAsOwner(
                sysFirma,
                {QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, "
                                "VAL_KOOD, DOK_SUMMA, KAETUD, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, "
                                "DOK_TEG_NIMI) VALUES (NEXT VALUE FOR RES_V_ID_GEN, :P, 2, "
                                "CURRENT_DATE - 60, CURRENT_DATE - 40, 'EUR', 100, 0, 0, 0, 'A-1', "
                                "'Arve')")},
                {{"P", p}});
    }
    void TearDown() override {
        releaseModules();
        scope.reset();
        LDokProgramTest::TearDown();
    }
    // Answers the run's dialogs: the parameters (with a balance threshold
    // when one is given), then the preview's button.
    std::unique_ptr<ModalDriver> run(const QString& saldoLavi, const char* previewButton, QString* shown) {
        return std::make_unique<ModalDriver>([saldoLavi, previewButton, shown](QWidget* w) {
            if (w->objectName() == QLatin1String("fmLResProblMemoGenPar")) {
                auto* lavi = child<QLineEdit>(w, "edSaldoLavi");
                if (shown)
                    *shown = lavi->text();
                if (!saldoLavi.isEmpty())
                    lavi->setText(saldoLavi);
                child<QPushButton>(w, "BitBtn1")->click();
            } else if (w->objectName() == QLatin1String("fmLResMkGenPreview")) {
                child<QPushButton>(w, previewButton)->click();
            }
        });
    }
    template <class T> QList<T*> windowsOf(TfmMainLadu& w) {
        QList<T*> out;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* t = qobject_cast<T*>(sub->widget()))
                out << t;
        return out;
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int logged(int toiming) {
        return value(QStringLiteral("SELECT COUNT(*) FROM RES_MK_LOG WHERE TOIMING = :T"), {{"T", toiming}})
            .toInt();
    }
    // The company open for DEMO, whose mail goes through the server.
    TfmMainLadu& openWithUserServer(const SmtpTestServer& server) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET SMTP_SERVER = :S, E_POST = 'mari@demo.ee', SMTP_AUTH = 0, "
                            "EESNIMI = 'Mari', PERENIMI = 'Maasikas' WHERE KASUTAJA = 'DEMO'")},
            {{QStringLiteral("S"), server.server()}});
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        return w;
    }
    // The first partner's single letter made by the menu's generation, which
    // opens it in its window: the letter windows then open.
    QList<TfmLResProblMemo*> makeFirstPartnersLetter(TfmMainLadu& w) {
        auto driver = run(QStringLiteral("1"), "btOk", nullptr);
        EXPECT_TRUE(w.ReskontraCommands().KoostaMeenutuskirjad(99931, QStringLiteral("Esimene")));
        return windowsOf<TfmLResProblMemo>(w);
    }
    int lastLetterId() {
        return value(QStringLiteral("SELECT MAX(RES_MK_HEAD_ID) FROM RES_MK_HEAD")).toInt();
    }
    // Presses the button and picks the item of the menu it opens, as a user
    // does: the menu is open while the item is chosen.
    static void chooseFromButtonMenu(QPushButton* button, const char* item) {
        // The program's main window, on the screen as a user has it.
        button->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr);
        bool chosen = false;
        QTimer::singleShot(0, menu, [menu, action, &chosen] {
            if (!menu->isVisible())
                return;
            menu->setActiveAction(action);
            chosen = true;
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(chosen) << "the button opened its menu";
    }
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> scope;
};

TEST_F(MeenutuskirjadMenuTest, GeneratedLettersArePrintedAndEMailedFromTheList) {
    SmtpTestServer server;
    TfmMainLadu& w = openWithUserServer(server);

    // One partner: its single letter opens, no count is told.
    QList<TfmLResProblMemo*> opened = makeFirstPartnersLetter(w);
    ASSERT_EQ(opened.size(), 1);
    const int first = lastLetterId();
    EXPECT_TRUE(opened.front()->ShowsLetter(first));
    EXPECT_TRUE(opened.front()->windowTitle().startsWith(QStringLiteral("Meeldetuletus - Esimene - ")))
        << opened.front()->windowTitle().toStdString();
    for (const QString& m : dialogs.Messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Koostatud "))) << m.toStdString();
    EXPECT_TRUE(windowsOf<TfmLResProblMemod>(w).isEmpty());
    // The same letter asked again brings its window forward.
    w.ReskontraCommands().OpenLResProblMemo(first);
    EXPECT_EQ(windowsOf<TfmLResProblMemo>(w).size(), 1);

    // The next run for everybody starts from the first's threshold.
    QString shown;
    {
        auto driver = run(QString(), "btAll", &shown);
        w.findChild<QAction*>(QStringLiteral("mnuLResMkGenereeri"))->trigger();
    }
    EXPECT_DOUBLE_EQ(shown.replace(u',', u'.').toDouble(), 1.0) << shown.toStdString();
    {
        // Kept in the company's own ini file for the next program run.
        QFile ini(zq->GetFirmaIniFileName());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << zq->GetFirmaIniFileName().toStdString();
        const QString text = QString::fromUtf8(ini.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("[L_RES_MK_GEN_PARAMS]")));
        EXPECT_TRUE(text.contains(QStringLiteral("SALDO_LAVI=1"))) << text.toStdString();
    }
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Koostatud 3 meenutuskirja"));
    QList<TfmLResProblMemod*> lists = windowsOf<TfmLResProblMemod>(w);
    ASSERT_EQ(lists.size(), 1) << "today's letters in the list";
    TfmLResProblMemod& list = *lists.front();
    EXPECT_EQ(list.quOtsiLResMk().recordCount(), 4);
    w.findChild<QAction*>(QStringLiteral("mnuLResMkOtsi"))->trigger();
    EXPECT_EQ(windowsOf<TfmLResProblMemod>(w).size(), 1) << "one list";

    // "Trüki kõik": the second partner's letter has no form.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE RES_MK_HEAD SET RES_MK_LIIGID_ID = 'ILMA' WHERE PART_ID = 99932")});
    list.Refresh();
    // The run's letters are counted, not printed.
    struct Printer : zq::posting::print::TVormiTrykk {
        int printed = 0;
        void PrintReport(zq::report::Report&) override { ++printed; }
        void PreviewReport(zq::report::Report&) override {}
    } printer;
    zq::warehouse::TMkTrykkScope lent(list, printer);
    const int& printed = printer.printed;
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kas trükime ka seotud arved?"));
    child<QPushButton>(&list, "btTrykiKoik")->click();
    EXPECT_EQ(printed, 3);
    EXPECT_EQ(logged(3), 3);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("Teine): Trükivorm määramata")))
        << dialogs.Messages().last().toStdString();

    // The e-mail run: each address once, the partner without one named.
    list.SmtpOptions.allowLoginWithoutTls = true;
    // With the related invoices: the letters' fee invoices go along as the
    // program's stock-document printing makes them.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Saadame kõik nimekirjas nähtavad"))
        .Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas saadame ka seotud arved?"));
    chooseFromButtonMenu(child<QPushButton>(&list, "btPDF"), "mnuSaadaEMailPDF");
    EXPECT_EQ(server.mailCount(), 3);
    const QString closing = dialogs.Messages().last();
    EXPECT_TRUE(closing.startsWith(QStringLiteral("Saadetud e-postiga 3 dokumenti")))
        << closing.toStdString();
    EXPECT_TRUE(closing.contains(QStringLiteral("Teine): puudub e-posti aadress"))) << closing.toStdString();
    EXPECT_EQ(logged(1), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RES_MK_LOG L JOIN RES_MK_HEAD H ON "
                                   "H.RES_MK_HEAD_ID = L.RES_MK_HEAD_ID WHERE L.TOIMING = 1 AND H.PART_ID = "
                                   "99931 AND L.SELGITUS = 'arved@es.ee'"))
                  .toInt(),
              2);
}

// A letter's e-mail from the list's "Saada" and from its own window's
// "Saada e-postiga...": the list's subject is the type's name, the partner
// and the as-of date, the letter window's its caption; in both the demo's
// text reaches the customer with every tag replaced: the letter's fields,
// the own company and the user who sends it.
TEST_F(MeenutuskirjadMenuTest, ALettersMailCarriesItsSubjectAndExpandedTextFromBothWindows) {
    SmtpTestServer server;
    TfmMainLadu& w = openWithUserServer(server);
    QList<TfmLResProblMemo*> opened = makeFirstPartnersLetter(w);
    ASSERT_EQ(opened.size(), 1);
    const int id = lastLetterId();
    ASSERT_EQ(value(QStringLiteral("SELECT RES_MK_LIIGID_ID FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = :I"),
                    {{"I", id}})
                  .toString()
                  .trimmed(),
              QStringLiteral("MK1"));
    const QString seisuga =
        value(QStringLiteral("SELECT KUUPAEV_SEISUGA FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = :I"),
              {{"I", id}})
            .toDate()
            .toString(QStringLiteral("dd.MM.yyyy"));
    // The demo's text with its tags replaced by hand: one debt of 100 EUR.
    QString expected = value(QStringLiteral("SELECT TEKST_KIRJAL FROM RES_MK_LIIGID WHERE RES_MK_LIIGID_ID = "
                                            "'MK1'"))
                           .toString();
    const QString firma =
        selectAsOwner(sysCentral, QStringLiteral("SELECT FIR_KOGUNIMI FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
            .toString();
    ASSERT_FALSE(firma.isEmpty());
    for (const auto& [tag, text] : {std::pair{"<#PART_NIMI#>", QStringLiteral("Esimene")},
                                    {"<#KUUPAEV_SEISUGA#>", seisuga},
                                    {"<#VOLG_KOKKU#>", QStringLiteral("100,00")},
                                    {"<#VAL_KOOD#>", QStringLiteral("EUR")},
                                    {"<#KAS_NIMI#>", QStringLiteral("Mari")},
                                    {"<#KAS_PERE#>", QStringLiteral("Maasikas")},
                                    {"<#FIR_KOGUNIMI#>", firma}})
        expected.replace(QLatin1String(tag), text);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ASSERT_FALSE(expected.contains(QStringLiteral("<#"))) << expected.toStdString();
    ASSERT_TRUE(expected.contains(QStringLiteral("Mari Maasikas"))) << expected.toStdString();

    // The letter window hands it to the mail program under its caption.
    {
        zq::mailtest::MailRecorder recorder;
        TfmLResProblMemo& letter = *opened.front();
        QAction* send = child<QAction>(&letter, "Saadaemailiga1");
        ASSERT_TRUE(send->isEnabled());
        ASSERT_TRUE(child<QMenu>(&letter, "mnuPDF")->menuAction()->isVisible());
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kas saadame ka seotud arved?"));
        send->trigger();
        ASSERT_TRUE(recorder.called());
        EXPECT_EQ(recorder.options(QStringLiteral("--subject")),
                  QStringList{QStringLiteral("Meeldetuletus - Esimene - ") + seisuga});
        ASSERT_EQ(recorder.options(QStringLiteral("--body")).size(), 1);
        EXPECT_EQ(recorder.options(QStringLiteral("--body"))
                      .front()
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  expected);
    }

    // The list's "Saada" sends it through the user's server.
    w.findChild<QAction*>(QStringLiteral("mnuLResMkOtsi"))->trigger();
    QList<TfmLResProblMemod*> lists = windowsOf<TfmLResProblMemod>(w);
    ASSERT_EQ(lists.size(), 1);
    TfmLResProblMemod& list = *lists.front();
    list.ClearFilters(true);
    ASSERT_EQ(list.quOtsiLResMk().recordCount(), 1);
    list.SmtpOptions.allowLoginWithoutTls = true;
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Saadame kõik nimekirjas nähtavad"))
        .Answer(zq::util::DialogAnswer::No, QStringLiteral("Kas saadame ka seotud arved?"));
    chooseFromButtonMenu(child<QPushButton>(&list, "btPDF"), "mnuSaadaEMailPDF");
    ASSERT_EQ(server.mailCount(), 1);
    const QJsonObject mail = server.headers(1);
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(),
              QStringLiteral("Meeldetuletus - Esimene - ") + seisuga);
    EXPECT_EQ(mail.value(QStringLiteral("text"))
                  .toString()
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                  .trimmed(),
              expected.trimmed());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Saadetud e-postiga 1 dokumenti"));
}

// Without a printer a letter's "Trüki" ends in no printer error: it says so
// and offers the letter's preview, from which it is saved as a PDF file;
// declined, nothing is shown.
TEST_F(MeenutuskirjadMenuTest, PrintingALetterWithoutAPrinterOffersItsPreview) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    {
        auto driver = run(QStringLiteral("1"), "btOk", nullptr);
        ASSERT_TRUE(w.ReskontraCommands().KoostaMeenutuskirjad(99931, QStringLiteral("Esimene")));
    }
    QList<TfmLResProblMemo*> opened = windowsOf<TfmLResProblMemo>(w);
    ASSERT_EQ(opened.size(), 1);
    for (const zq::util::DialogAnswer answer : {zq::util::DialogAnswer::No, zq::util::DialogAnswer::Yes}) {
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kas trükime ka seotud arved?"));
        dialogs.Answer(answer, QStringLiteral("Printerit ei leitud"));
        int pages = 0;
        {
            ModalDriver driver([&pages](QWidget* shown) {
                if (auto* preview = qobject_cast<zq::report::ReportPreview*>(shown)) {
                    preview->pages().renderAll();
                    pages = preview->pages().pageCount();
                }
                shown->close();
            });
            opened.front()->Print(1);
        }
        if (answer == zq::util::DialogAnswer::Yes)
            EXPECT_GE(pages, 1);
        else
            EXPECT_EQ(pages, 0);
        EXPECT_EQ(dialogs.pendingAnswers(), 0) << "the print did not ask";
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

} // namespace
} // namespace zq::test
