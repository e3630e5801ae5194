// The tax-notice windows offscreen over the demo's November 2026: the
// parameter dialog's checks, the notice of the tax board with its payee
// row, its designed print as PDF and a payment order of the line written as
// a pain.001 file.
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/inifile.h"
#include "finance/tax/maksuteatised.h"
#include "finance/tax_ui/fmmaksuteataru_par.h"
#include "finance/tax_ui/fmmaksuteatisedaru.h"
#include "finance/tax_ui/taxnotice_command.h"
#include "tests/finance/tax/maksuteatis_fixture.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/preview_pages.h"
#include "tests/support/window_services.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TfmMaksuTeatAruPar;
using zq::tax::TfmMaksuTeatisedAru;
using zq::util::DialogAnswer;

// Drives the tax-notice windows through their own widgets, found by object name, and checks what
// they show, record and write. The fixture points the company's document folder at a temporary
// place, and demoNotice() gives the tests a computed notice window that frees itself on close.
// Calls that open a modal dialog block until it closes, so a test installs its handler and queues
// its answers before it triggers the action. Message and input prompts go to the recorded dialogs
// object, which is asked afterwards what appeared. The OSS tests check the default quarter as a
// plain date rule and then run the whole command up to the saved XML.
QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

class MaksuTeatisWindows : public MaksuTeatisTest {
protected:
    // The base SetUp comes first because the lines after it use dm. The document folder has to be
    // in the company's ini file before a payment is made, since the payment test looks for its
    // file under documents/Maksekorr.
    void SetUp() override {
        MaksuTeatisTest::SetUp();
        set.services.dmMainData = dm.get();
        documents = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
        // With the generator at 41, the next number drawn in a step of one is 42, the number the
        // payment test answers with.
        execAsOwner(sysFirma, {QStringLiteral("SET GENERATOR MK_EXP_VM_DOK_NR_GEN TO 41")});
    }
    // A window closed with WA_DeleteOnClose is deleted through a posted event, and no event loop
    // runs here to deliver it. Sending the deferred deletes first destroys such windows while the
    // fixture's data objects still stand. The ini file goes before the base teardown because its
    // path is asked from dm.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(dm->GetFirmaIniFileName());
        MaksuTeatisTest::TearDown();
    }

    // The demo's tax board notice of November 2026 computed in its window,
    // which deletes itself when closed.
    TfmMaksuTeatisedAru* demoNotice() {
        // The window has no owner here: close() is what frees it, so a test closes it last and
        // doesn't touch the pointer after that.
        auto* w = new TfmMaksuTeatisedAru(set.services, *zqdm);
        w->setAttribute(Qt::WA_DeleteOnClose);
        zq::tax::TMaksuTeatisParams p;
        p.Kuu = 11;
        p.Aasta = 2026;
        p.MkTeateGrKood = QStringLiteral("MTA");
        p.TeateNimi = QStringLiteral("Maksuteatis (Maksu- ja Tolliamet)");
        p.EsitusValuuta = QStringLiteral("EUR");
        // The parameters go in before RunReport(), which computes from them. The window is shown
        // as well, because isVisible() on a grid inside it is true only while its window is shown.
        w->SetParams(p);
        w->show();
        w->RunReport();
        return w;
    }

    WindowServicesSet set;
    QString documents;
};

TEST_F(MaksuTeatisWindows, ParameterDialogChecksTheDates) {
    TfmMaksuTeatAruPar par(*zqdm, nullptr, [this] { return dm->GetFirmaIniFileName(); });
    par.LoadParams();
    // An empty saved tax balance date shows yesterday.
    EXPECT_EQ(child<QLineEdit>(&par, QStringLiteral("edMaksuSaldoKuup"))->text(),
              shortDate(QDate::currentDate().addDays(-1)));
    // Index 11 stands for November, so index 0 isn't January: the cases below accept 30 November
    // as the period's last day and refuse the 29th.
    child<QComboBox>(&par, QStringLiteral("cbKuu"))->setCurrentIndex(11);
    child<QLineEdit>(&par, QStringLiteral("edAasta"))->setText(QStringLiteral("2026"));
    // An invalid saldo leaves the balance date empty. When intrKuup is set and the case is
    // accepted, saldo is also the interest date expected.
    struct Case {
        const char* name;
        bool koik;
        QDate saldo;
        bool intrKuup;
        QString error; // empty: accepted
    } cases[] = {
        {"no kind chosen", false, QDate(2026, 11, 30), false, "Maksuteatise liik väärtustamata"},
        {"all kinds, the period's last day", true, QDate(2026, 11, 30), false, {}},
        {"a day before the period's end", true, QDate(2026, 11, 29), false,
         "Maksusaldo kuupäev ei saa olla väiksem perioodi lõpust"},
        {"interest date from nothing", true, {}, true, "Intressikuupäev väärtustamata"},
        {"interest date from the tax balance date", true, QDate(2026, 12, 10), true, {}},
    };
    // One dialog serves all the cases, so each round sets every field that the checks depend on
    // and nothing carries over from the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child<QComboBox>(&par, QStringLiteral("dblMaksuTeatGr"))->setCurrentIndex(-1);
        child<QCheckBox>(&par, QStringLiteral("cbKoikMaksuTeatGr"))->setChecked(c.koik);
        child<QLineEdit>(&par, QStringLiteral("edMaksuSaldoKuup"))
            ->setText(c.saldo.isValid() ? shortDate(c.saldo) : QString());
        child<QRadioButton>(&par, c.intrKuup ? QStringLiteral("rbIntressIntrKuup")
                                             : QStringLiteral("rbIntressEiNaita"))
            ->setChecked(true);
        // The interest date is left empty on purpose, so it has to come from the balance date:
        // 10.12.2026 there gives 10.12.2026 as IntressiKuup, and with both empty the dialog
        // reports an error.
        child<QLineEdit>(&par, QStringLiteral("edIntrSaldoKuup"))->clear();
        // Typed in lower case to show that OK turns the code into capitals, both in the parameters
        // and in the edit itself.
        child<QLineEdit>(&par, QStringLiteral("edRIIGI_KOOD"))->setText(QStringLiteral("ee"));
        // Recorded messages pile up over the rounds, so the count before OK is what tells a new
        // error from an old one.
        const int errors = int(dialogs.Recorded().size());
        par.btOkClick();
        if (c.error.isEmpty()) {
            EXPECT_EQ(int(dialogs.Recorded().size()), errors);
            EXPECT_EQ(par.result(), QDialog::Accepted);
            EXPECT_EQ(par.Params().RiigiKood, QStringLiteral("EE"));
            EXPECT_EQ(child<QLineEdit>(&par, QStringLiteral("edRIIGI_KOOD"))->text(), QStringLiteral("EE"));
            if (c.intrKuup) {
                EXPECT_EQ(par.Params().IntressiKuup, c.saldo);
            }
        } else {
            // A hard assertion, because back() on the next line needs at least one recorded
            // message.
            ASSERT_EQ(int(dialogs.Recorded().size()), errors + 1);
            EXPECT_EQ(dialogs.Recorded().back().text, c.error);
        }
        // A QDialog keeps its last result. Without this reset the Accepted of the second case
        // would still stand when the last case is checked.
        par.setResult(QDialog::Rejected);
    }
}

// The country edit's button lists the countries from the typed code through
// the program's lookup broker; the three date edits' buttons open the
// calendar on their own date (today when empty) and take the chosen day.
TEST_F(MaksuTeatisWindows, ParameterDialogButtonsPickCountryAndDates) {
    // Declared before the dialog that gets a pointer to it, so it is destroyed after the dialog.
    zq::lookup::TdmOtsija otsija(*zqdm);
    QStringList searched;
    QString answer = QStringLiteral("LV");
    // The picker captures answer by reference, so the test changes the outcome of the next click
    // by changing that variable; an empty string plays a list closed without a choice.
    otsija.setPicker(QStringLiteral("PickRiik"), [&](zq::ui::LookupRequest& r, const QString&) {
        searched << r.searchText;
        return answer;
    });
    TfmMaksuTeatAruPar par(
        *zqdm, nullptr, [this] { return dm->GetFirmaIniFileName(); }, &otsija);
    par.LoadParams();
    auto* riik = child<zq::db::TEditBtn>(&par, QStringLiteral("edRIIGI_KOOD"));
    riik->setText(QStringLiteral(" fi "));
    Q_EMIT riik->btnClick();
    EXPECT_EQ(riik->text(), QStringLiteral("LV"));
    answer.clear(); // the list closed without a choice keeps the code
    Q_EMIT riik->btnClick();
    EXPECT_EQ(riik->text(), QStringLiteral("LV"));
    // The first search text is " fi " without its blanks. The second is "LV", the code that the
    // first choice put into the edit.
    EXPECT_EQ(searched, (QStringList{QStringLiteral("fi"), QStringLiteral("LV")}));

    child<QCheckBox>(&par, QStringLiteral("cbEttemaksuKontoJaak"))->setChecked(true);
    child<QRadioButton>(&par, QStringLiteral("rbIntressIntrKuup"))->setChecked(true);
    struct Case {
        const char* edit;
        QDate own;    // invalid: empty edit
        QDate picked; // the calendar's day after a day forward
    } cases[] = {
        {"edMaksuSaldoKuup", QDate(2026, 12, 10), QDate(2026, 12, 11)},
        {"edIntrSaldoKuup", QDate(2026, 2, 28), QDate(2026, 3, 1)},
        {"edEttemKontoJaagiKuup", {}, QDate::currentDate().addDays(1)},
    };
    // The calendar is moved one day forward in each round. 28.02.2026 becomes 01.03.2026, as 2026
    // is no leap year, which covers the step over a month's end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* edit = child<zq::db::TEditBtn>(&par, QString::fromLatin1(c.edit));
        edit->setText(c.own.isValid() ? shortDate(c.own) : QString());
        // Starts invalid in each round, so the comparison below fails if no calendar opened.
        QDate shown;
        // The driver must exist before btnClick is emitted, because the modal calendar holds that
        // call until it closes. Right moves the selection by a day and Return takes it.
        ModalDriver driver([&](QWidget* w) {
            if (auto* calendar = qobject_cast<zq::ui::TdlgCalendar*>(w)) {
                shown = calendar->date();
                QTest::keyClick(calendar, Qt::Key_Right);
                QTest::keyClick(calendar, Qt::Key_Return);
            }
        });
        Q_EMIT edit->btnClick();
        EXPECT_EQ(shown, c.own.isValid() ? c.own : QDate::currentDate());
        EXPECT_EQ(edit->text(), shortDate(c.picked));
    }
}

TEST_F(MaksuTeatisWindows, DemoNoticePrintsAndPaysItsLine) {
    TfmMaksuTeatisedAru* w = demoNotice();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maksuteatis (Maksu- ja Tolliamet) 11/2026"));
    auto* grid = child<QTableView>(w, QStringLiteral("DBGrid1"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Both groups go to the tax board's same accounts: one payee row.
    EXPECT_TRUE(child<QTableView>(w, QStringLiteral("DBGrid3"))->isVisible());
    EXPECT_EQ(w->data().tamKokku().recordCount(), 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("teatis.pdf"));
    // Starts as true so that the check after the export fails if the modal dialog never came up
    // and the handler never ran.
    bool teineKeel = true;
    // The export asks through a modal dialog before it writes the file; the handler notes whether
    // the box is ticked and accepts the dialog as it stands.
    whenModal([&](QWidget* modal) {
        auto* box = modal->findChild<QCheckBox*>();
        teineKeel = box && box->isChecked();
        static_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(w->ExportPDF(pdf, false));
    EXPECT_FALSE(teineKeel);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Tulu- ja sotsiaalmaks"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sotsiaalmaks"))) << text.toStdString();

    // The payee row's payment order, at the same bank as the own main account.
    dialogs.answerInput(QStringLiteral("42"), QStringLiteral("väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    QString saaja, summa, valuuta, valuutaNimi, otsitud;
    // The currency button lists the currencies through the program's broker.
    zq::lookup::TdmOtsija otsija(*zqdm);
    // The name set on the request is what the edit shows as its tooltip, while the returned code
    // becomes its text.
    otsija.setPicker(QStringLiteral("PickValuuta"), [&](zq::ui::LookupRequest& r, const QString&) {
        otsitud = r.searchText;
        r.name = QStringLiteral("Euro");
        return QStringLiteral("EUR");
    });
    // The broker is put into the services after the window was built, so this test relies on the
    // services being read when the payment dialog needs them.
    set.services.dmOtsija = &otsija;
    whenModal([&](QWidget* modal) {
        saaja = child<QLineEdit>(modal, QStringLiteral("edMakseSaajaNimi"))->text();
        summa = child<QLineEdit>(modal, QStringLiteral("edSumma"))->text();
        auto* val = child<zq::db::TEditBtn>(modal, QStringLiteral("edValuuta"));
        // The edit already holds the notice's currency, which is why the picker is later found to
        // have been asked for "EUR".
        Q_EMIT val->btnClick();
        valuuta = val->text();
        valuutaNimi = val->toolTip();
        child<QLineEdit>(modal, QStringLiteral("edMakseVaartusPaev"))
            ->setText(shortDate(QDate::currentDate().addDays(1)));
        // The file is written by this button while the dialog is still open. Rejecting the dialog
        // afterwards just closes it and leaves the file in place.
        child<QPushButton>(modal, QStringLiteral("btMakseKorrGen"))->click();
        static_cast<QDialog*>(modal)->reject();
    });
    child<QAction>(w, QStringLiteral("mnuLooMakseFail"))->trigger();
    // The broker is local to this test body, while the services live on in the fixture and the
    // window is destroyed in TearDown. Clearing the pointer keeps it from outliving its object.
    set.services.dmOtsija = nullptr;
    EXPECT_EQ(otsitud, QStringLiteral("EUR"));
    EXPECT_EQ(valuuta, QStringLiteral("EUR"));
    EXPECT_EQ(valuutaNimi, QStringLiteral("Euro"));
    EXPECT_EQ(saaja, QStringLiteral("Maksu- ja Tolliamet"));
    EXPECT_FALSE(summa.isEmpty());
    const QStringList files = QDir(documents + QStringLiteral("/Maksekorr")).entryList(QDir::Files);
    // front() below needs a file, so the test stops here when none was written and prints how many
    // dialogs were recorded.
    ASSERT_EQ(files.size(), 1) << dialogs.Recorded().size();
    QFile f(documents + QStringLiteral("/Maksekorr/") + files.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    // The helper returns the schema's complaints as a list, so an empty list means the file fits
    // the schema.
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    EXPECT_EQ(PainDoc(xml).text(QStringLiteral("//p:CdtTrfTxInf/p:CdtrAcct/p:Id/p:IBAN")),
              QStringLiteral("EE712200221023241719"));
    // The collector filter is off again once the dialog closed.
    EXPECT_TRUE(w->data().KogujaFilter.isEmpty());
    w->close();
}

// The quarter that holds today is never proposed, even on its last days. 15.01.2022 lies in the
// first quarter and gives 2021/4, 01.04.2022 is the first day of the second and gives 2022/1, and
// 30.12.2026 gives 2026/3.
TEST(OssCommand, ProposesTheQuarterBeforeToday) {
    struct Case {
        QDate today;
        int aasta, kvartal;
    } cases[] = {{QDate(2022, 1, 15), 2021, 4}, {QDate(2022, 4, 1), 2022, 1}, {QDate(2026, 12, 30), 2026, 3}};
    for (const Case& c : cases) {
        int aasta = 0, kvartal = 0;
        zq::tax::OssDefaultPeriod(c.today, aasta, kvartal);
        EXPECT_EQ(aasta, c.aasta) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(kvartal, c.kvartal) << c.today.toString(Qt::ISODate).toStdString();
    }
}

// Without a printer "Trüki" of the notice ends in no printer error: it
// says so and offers the preview, from which the notice is saved as a PDF
// file; declined, nothing is shown.
TEST_F(MaksuTeatisWindows, PrintingWithoutAPrinterOffersThePreview) {
    // The offer of the preview depends on the machine having no default printer, so the test is
    // skipped where there is one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    TfmMaksuTeatisedAru* w = demoNotice();
    for (const DialogAnswer answer : {DialogAnswer::Yes, DialogAnswer::No}) {
        dialogs.Answer(answer, QStringLiteral("Printerit ei leitud"));
        int shownPages = 0;
        // Two modal dialogs follow each other when the answer is Yes. The handler of the first
        // installs the page counter for the preview before it accepts, since the preview opens
        // only after that.
        QPointer<QTimer> language = whenModal([&shownPages](QWidget* modal) {
            whenModal(countPreviewPages(shownPages), modal);
            static_cast<QDialog*>(modal)->accept();
        });
        child<QAction>(w, QStringLiteral("Trki1"))->trigger();
        // After No there is no modal dialog, and the waiting timer would otherwise act on a dialog
        // of a later step. If the timer has already gone, the QPointer is null and the delete does
        // nothing.
        delete language.data();
        if (answer == DialogAnswer::Yes)
            EXPECT_GT(shownPages, 0);
        else
            EXPECT_EQ(shownPages, 0);
    }
    // Checked after both rounds: neither the preview nor the refusal may leave an error message
    // behind.
    EXPECT_EQ(dialogs.Messages(), QStringList());
    w->close();
}

TEST_F(MaksuTeatisWindows, OssCommandSavesTheDemoQuarter) {
    dialogs.answerInput(QStringLiteral("2026"), QStringLiteral("Sisestage aruandeaasta"));
    dialogs.answerInput(QStringLiteral("1"), QStringLiteral("Sisestage aruandeaasta kvartal"));
    QWidget owner;
    QStringList seen;
    QString proposed;
    const QString target = folder.file(QStringLiteral("OSS-DEMO-2026-1.xml"));
    int rows = 0;
    {
        // A QFileDialog is a QDialog too, so it has to be tested for first; otherwise the save
        // dialog would be handled as the list.
        ModalDriver driver([&](QWidget* w) {
            if (auto* file = qobject_cast<QFileDialog*>(w)) {
                seen << file->windowTitle();
                // Read before chooseFile() replaces the selection, as the proposed name is checked
                // on its own below.
                proposed = file->selectedFiles().value(0);
                zq::test::chooseFile(file, target);
                static_cast<QDialog*>(file)->accept();
            } else if (auto* list = qobject_cast<QDialog*>(w)) {
                seen << list->windowTitle();
                if (auto* grid = list->findChild<QTableView*>())
                    rows = grid->model()->rowCount();
                list->accept();
            }
        });
        // 2 April 2026 lies in the second quarter, so the command proposes 2026 and 1, the same
        // values that the queued answers give.
        EXPECT_EQ(zq::tax::RunOssCommand(set.services, *zqdm, &owner, QDate(2026, 4, 2)), 1);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("OSS 2026/1"), QStringLiteral("Aruande salvestamine")}));
    // The demo's one OSS sale of the quarter: goods from the Finnish
    // warehouse to a Latvian consumer.
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/OSS/OSS-DEMO-2026-1.xml"))) << proposed.toStdString();
    // The year and quarter proposed were those of the quarter before.
    ASSERT_GE(dialogs.Recorded().size(), 2);
    EXPECT_EQ(dialogs.Recorded()[0].initialValue, QStringLiteral("2026"));
    EXPECT_EQ(dialogs.Recorded()[1].initialValue, QStringLiteral("1"));
    // The file is read from the path chosen in the dialog, not the proposed one, which shows that
    // the user's choice is followed.
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<SchemaType>MOSS</SchemaType>"))) << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<VATReturn>")), 1) << xml.toStdString();
    // The amounts belong together: 21.00 percent of 200.00 is 42.00.
    for (const char* part : {"<MSCONCountryCode>LV</MSCONCountryCode>", "<SupplyType>GOODS</SupplyType>",
                             "<VATRate type=\"STANDARD\">21.00</VATRate>",
                             "<TaxableAmount>200.00</TaxableAmount>", "<VATAmount>42.00</VATAmount>",
                             "<VATIdentificationNumber issuedBy=\"FI\">FI12345671</VATIdentificationNumber>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part;
}

} // namespace
} // namespace zq::test
