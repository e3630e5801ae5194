// The Intrastat report window and its parameter dialog in the demo company,
// offscreen: a Latvian sale and a Finnish purchase under their headers, the
// movements of the current row, the double click to the document row, and
// the dialog's refusals.
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/printforms/printform.h"
#include "ui/report/preview.h"
#include "warehouse/reports/demo/demo_istat_forms.h"
#include "warehouse/reports/fmistatprinterdata.h"
#include "warehouse/reports_ui/fmintrastataru.h"
#include "warehouse/reports_ui/fmintrastataruparams.h"
#include "warehouse/reports_ui/fmistatprintsetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::warehouse;

// The program's side of the window: the EU members it is given (every
// country with all) and the stock documents it was asked to open.
class IntrastatHost : public TIntrastatAruHost {
public:
    // With all set, the member set is ignored and IsEuRiik is true for any country code. The date
    // plays no part in either case.
    explicit IntrastatHost(QSet<QString> members, bool all = false)
        : m_members(std::move(members))
        , m_all(all) {}
    bool IsEuRiik(const QString& riik, const QDate&) override { return m_all || m_members.contains(riik); }
    void OpenLDokAtRow(int headId, int readId) override { opened << std::pair{headId, readId}; }
    // Pairs of document head id and document row id, in the order the window asked for them.
    QList<std::pair<int, int>> opened;

private:
    QSet<QString> m_members;
    bool m_all;
};

// Prepares a logged-in main data module with the company DEMO open, and three documents to report
// on. Windows in the tests borrow dm and the host by pointer, so they are locals that end before
// TearDown.
class IntrastatWindows : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // In place before the login, so that a message from there on goes to the scripted dialogs
        // and doesn't wait for a user.
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // without a login. OpenFirma needs to come after it.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
        // The warehouse, partners, document type and item come first, because the documents made
        // below refer to their ids.
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES (99901, 'I1', 'EE')"),
             QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (99901, 'LV klient', 'LV')"),
             QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (99902, 'FI tarnija', 'FI')"),
             QStringLiteral(
                 "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) VALUES ('ISTT', "
                 "'ISTT', 'Test')"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, CN8) VALUES ('ISTAT1', "
                            "'Naelad', 'kg', 1, '73170080')")});
        // Two sales from the warehouse to the Latvian partner, 3 and 2, and between them a
        // purchase of 5 from the Finnish one. The two sales share partner and item, so the report
        // joins them into one row with two movements behind it.
        doc(99901, "2021-04-01", 99901, 99901, 0, "3");
        doc(99902, "2021-04-02", 99902, 0, 99901, "5");
        doc(99903, "2021-04-03", 99901, 99901, 0, "2");
    }
    void TearDown() override {
        // The reverse of SetUp: the main data goes while the scripted dialogs and the base
        // fixture's databases are still there.
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // Makes one document with a single row, both under the same id. The sale or purchase lies in
    // which warehouse is given: lahte for goods going out, siht for goods coming in, and 0 for the
    // side that has none.
    void doc(int id, const char* date, int part, int lahte, int siht, const char* kogus) {
        const QVariantMap p{{"ID", id},
                            {"D", QDate::fromString(QLatin1String(date), Qt::ISODate)},
                            {"P", part},
                            {"L", lahte ? QVariant(lahte) : QVariant()},
                            {"S", siht ? QVariant(siht) : QVariant()},
                            {"K", QString::fromLatin1(kogus).toInt()}};
        // The head goes in with state 5, then its row, and only then is the head set to state 0.
        // The three statements share one parameter map and each uses the names it needs.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, PART_ID, VAL_KOOD, MUUDAB_LADU) VALUES (:ID, :ID, "
                            "'ISTT', 'ISTT', 1, 5, :D, :P, 'EUR', 1)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, STATE, "
                            "MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES (:ID, :ID, 'ISTAT1', "
                            ":K, 0, 1, :D, :S, :L)"),
             QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID")},
            p);
    }
    // Declared before m_scope, which refers to it, so it is destroyed after the scope.
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
    WindowServicesSet set;
};

TEST_F(IntrastatWindows, HeadersRowsAndTheMovementsBehindARow) {
    IntrastatHost host({QStringLiteral("EE"), QStringLiteral("LV"), QStringLiteral("FI")});
    TfmIntrastatAru w(set.services, &host);
    // The period takes in the three documents of 1, 2 and 3 April. Parameters and country are set
    // before RunReport, which works from them.
    w.Params.PerAlgus = QDate(2021, 4, 1);
    w.Params.PerLopp = QDate(2021, 4, 30);
    w.Params.EsitusValuuta = QStringLiteral("EUR");
    w.FirRiigiKood = QStringLiteral("EE");
    const QList<std::pair<int, int>>& opened = host.opened;
    w.RunReport();
    EXPECT_EQ(w.windowTitle().left(9), QStringLiteral("Intrastat"));
    zq::db::MemDataSet& pais = w.tables().tamAruPais();
    // One header for each direction: the sales first, then the purchase.
    ASSERT_EQ(pais.recordCount(), 2);
    pais.first();
    EXPECT_EQ(pais.value(QStringLiteral("VOOG_NIMI")).toString(), QStringLiteral("Lähetamine"));
    // The row grid holds just the rows of the current header. Both sales are in this one row, as 3
    // + 2.
    EXPECT_EQ(child<QTableView>(&w, "DBGrid2")->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(&w, "panAruReadPais")->text(), QStringLiteral("  Aruanderead (1/1)"));
    auto* detail = child<QTableView>(&w, "dgrDetLiikumised");
    ASSERT_EQ(detail->model()->rowCount(), 2) << "both Latvian sales";
    // The second movement is the sale of 3 April, document 99903. Head id and row id are equal
    // because doc() gives both the same number.
    detail->selectRow(1);
    w.dgrDetLiikumisedDblClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), (std::pair{99903, 99903}));

    // Moving the header is enough: the report rows and the movements behind them follow without a
    // further call.
    pais.next();
    EXPECT_EQ(pais.value(QStringLiteral("VOOG_NIMI")).toString(), QStringLiteral("Saabumine"));
    zq::db::MemDataSet& ar = w.tables().tamAruanne();
    ASSERT_EQ(ar.recordCount(), 1);
    EXPECT_EQ(ar.value(QStringLiteral("LAHTE_RIIK")).toString(), QStringLiteral("FI"));
    // The two sales also add up to 5, so the quantity alone wouldn't tell the directions apart.
    // The Finnish source country checked above does.
    EXPECT_DOUBLE_EQ(ar.value(QStringLiteral("KOGUS")).toDouble(), 5.0);
    EXPECT_EQ(w.quDetLiikumised().recordCount(), 1);
}

TEST_F(IntrastatWindows, TheDialogReadsItsValuesAndRefusesBadOnes) {
    // The mode picks the parameter set and whether the partner filter is shown. A null message
    // means that the texts aren't checked. The date 31.02.2021 has the right form but isn't in the
    // calendar, and "12x" begins with digits but isn't a whole number; both must be refused.
    const struct {
        int mode;
        const char* algus;
        const char* partner;
        bool noDirection;
        bool accepted;
        const char* message;
    } cases[] = {
        {0, "", "", false, true, nullptr},
        {0, "1.4.2021", "", true, false, "Määrake suund"},
        {0, "31.02.2021", "", false, false, "ei ole korrektne kuupäev"},
        {1, "", "12x", false, false, "ei ole korrektne täisarv"},
        {1, "1.4.2021", "99901", false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.algus + std::string(" ") + c.partner);
        // A new dialog for each case, so no text or unchecked button is carried over from the one
        // before.
        TfmIntrastatAruParams d(nullptr, c.mode, dm.get(), {});
        EXPECT_EQ(d.ParamSetName,
                  c.mode ? QStringLiteral("LAHETAM_SAABUM_ARU") : QStringLiteral("INTRASTAT_ARU"));
        // The dialog itself is never shown here, so isVisible would be false for both modes.
        // isVisibleTo tells whether the panel would appear along with the dialog.
        EXPECT_EQ(child<QWidget>(&d, "panPartnerFilt")->isVisibleTo(&d), c.mode == 1);
        child<QLineEdit>(&d, "edPerAlgus")->setText(QString::fromUtf8(c.algus));
        child<QLineEdit>(&d, "edPartner")->setText(QString::fromUtf8(c.partner));
        if (c.noDirection) {
            auto* rb = child<QRadioButton>(&d, "rbSuund0");
            // Qt doesn't let the checked button of an exclusive group be unchecked, so the
            // exclusiveness is lifted first. That is how the case without a direction comes about.
            rb->setAutoExclusive(false);
            rb->setChecked(false);
        }
        // The messages pile up over the cases. Comparing the count before and after the click
        // makes sure that the text found belongs to this case.
        const qsizetype before = dialogs.Messages().size();
        child<QPushButton>(&d, "btOk")->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        if (c.message) {
            EXPECT_TRUE(dialogs.Messages().size() > before &&
                        dialogs.Messages().last().contains(QString::fromUtf8(c.message)))
                << dialogs.Messages().join(u'|').toStdString();
        }
        if (c.accepted) {
            // An empty start text is accepted and gives a null date. The accepted cases with a
            // text all use 1.4.2021.
            EXPECT_EQ(d.PerAlgus, c.algus[0] ? QDate(2021, 4, 1) : QDate());
            EXPECT_EQ(d.PartnerId, c.mode == 1 ? 99901 : 0);
        }
    }
}

// The print setup and the print data: no forms, the form preselected (a
// saved company form gone falls back to the central list), "Valitud" and
// "Kõik", the period left null, a PDF without a name.
class IntrastatPrint : public IntrastatWindows {
protected:
    // Clears the forms of class 16 from both databases first, so neither the demo's own form nor
    // one from an earlier call takes part in the choice. Then it adds one central form, 99801, or
    // one company form, 99811, or both, as asked.
    void forms(bool central, bool company) {
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 16")});
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 16")});
        if (central)
            execAsOwner(sysCentral, {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                                    "VALUES (99801, 16, 'Üld A')")});
        if (company)
            execAsOwner(sysFirma, {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                                  "VALUES (99811, 16, 'Oma B')")});
    }
    // The same period, currency and country as in the first test of the window, so it finds the
    // same two headers.
    void run(TfmIntrastatAru& w) {
        w.Params.PerAlgus = QDate(2021, 4, 1);
        w.Params.PerLopp = QDate(2021, 4, 30);
        w.Params.EsitusValuuta = QStringLiteral("EUR");
        w.FirRiigiKood = QStringLiteral("EE");
        w.RunReport();
    }
    // Every country an EU member.
    IntrastatHost allEu{{}, true};
};

TEST_F(IntrastatPrint, WithoutFormsNothingIsPrinted) {
    forms(false, false);
    TfmIntrastatAru w(set.services, &allEu);
    run(w);
    bool asked = false;
    // Stands in for showing the setup dialog. It would accept the print, so the false result below
    // comes from the missing forms and not from a cancelled dialog.
    w.ExecPrintSetup = [&](TfmIStatPrintSetup&) { return asked = true; };
    EXPECT_FALSE(w.PrintWithForm(3, folder.file(QStringLiteral("x.pdf"))));
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Ühtegi trükivormi ei ole kirjeldatud!"));
}

TEST_F(IntrastatPrint, TheSetupPreselectsAFormThatExists) {
    const QString ini = folder.file(QStringLiteral("firma.ini"));
    // With nothing saved, the company form goes before the central one. A saved choice wins over
    // that order, as the last case shows with the central form. In the third case the saved
    // company form has been deleted, and the central one takes its place.
    const struct {
        bool central, company;
        int saveId; // chosen and saved first, 0: nothing saved
        bool saveOma;
        bool deleteCompanyAfter;
        const char* label;
    } cases[] = {
        {true, true, 0, false, false, "Oma: Oma B"},
        {true, false, 0, false, false, "Üld: Üld A"},
        {true, true, 99811, true, true, "Üld: Üld A"},
        {true, true, 99801, false, false, "Üld: Üld A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The choice is saved in this file, so it is removed before each case; otherwise the form
        // saved for one would be preselected in the next.
        QFile::remove(ini);
        forms(c.central, c.company);
        if (c.saveId) {
            TfmIStatPrinterData data(*dm);
            data.OpenData();
            bool all = true;
            TfmIStatPrintSetup first(nullptr, QStringLiteral("INTRASTAT"), all, 2, &data,
                                     [ini] { return ini; });
            // The constructor preselects a form, so the wanted one is set after it. The click on
            // BitBtn1 then accepts the dialog and saves the choice.
            first.VormId = c.saveId;
            first.VormOma = c.saveOma;
            child<QPushButton>(&first, "BitBtn1")->click();
            ASSERT_EQ(first.result(), int(QDialog::Accepted));
            data.CloseData();
            if (c.deleteCompanyAfter)
                forms(true, false);
        }
        TfmIStatPrinterData data(*dm);
        data.OpenData();
        bool all = true;
        // The label is read straight after construction, as the preselection happens there and the
        // dialog needn't be shown.
        TfmIStatPrintSetup setup(nullptr, QStringLiteral("INTRASTAT"), all, 3, &data, [ini] { return ini; });
        EXPECT_EQ(child<QLabel>(&setup, "lblTrykiVormNimi")->text(), QString::fromUtf8(c.label));
        EXPECT_FALSE(child<QPushButton>(&setup, "btPrinter")->isVisibleTo(&setup)) << "no printer for a PDF";
        data.CloseData();
    }
}

// The demo's central database holds the Intrastat form as the code builds
// it; with no company form it is the one preselected, and it makes the PDF.
TEST_F(IntrastatPrint, TheDemoCentralFormIsStoredAsBuiltAndPrints) {
    // Compares the stored bytes with those built by the code. After a change to the form in code,
    // the data script has to be generated again with the command in the failure message.
    const QByteArray stored =
        selectAsOwner(
            sysCentral,
            QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID AND DOK_KLASS = 16"),
            {{"ID", zq::warehouse::demo::kDemoIStatFormId}})
            .toByteArray();
    EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::warehouse::demo::demoIStatForm()))
        << "run istat_forms_demo_gen --sql "
           "schema/demo/central/data/demo_5106_intrastat_print_form_layout.sql";
    // Only the company's forms are deleted. The central one has to stay, as it is the form under
    // test.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 16")});
    TfmIntrastatAru w(set.services, &allEu);
    run(w);
    QString label;
    // Presses OK on the dialog without showing it and returns whether it was accepted, as a real
    // showing would. The label is noted before the click.
    w.ExecPrintSetup = [&label](TfmIStatPrintSetup& s) {
        label = child<QLabel>(&s, "lblTrykiVormNimi")->text();
        child<QPushButton>(&s, "BitBtn1")->click();
        return s.result() == QDialog::Accepted;
    };
    const QString pdf = folder.file(QStringLiteral("intrastat.pdf"));
    EXPECT_TRUE(w.PrintWithForm(3, pdf)) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(label, QStringLiteral("Üld: Intrastat"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Without a printer the print ends in no printer error: it says so and
// offers the preview, from which the report is saved as a PDF file;
// declined, nothing is shown.
TEST_F(IntrastatPrint, PrintingWithoutAPrinterOffersThePreview) {
    // With a default printer the job would really go out and the question about the preview
    // wouldn't come, so the test is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 16")});
    TfmIntrastatAru w(set.services, &allEu);
    run(w);
    w.ExecPrintSetup = [](TfmIStatPrintSetup& s) {
        child<QPushButton>(&s, "BitBtn1")->click();
        return s.result() == QDialog::Accepted;
    };
    // Looks through the application's top-level windows, because PrintWithForm doesn't hand the
    // preview back. Hidden ones aren't counted.
    const auto previews = [] {
        QList<zq::report::ReportPreview*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<zq::report::ReportPreview*>(top); p && p->isVisible())
                shown << p;
        return shown;
    };
    // The refusal comes first, while no preview can be open yet. With Yes there must then be
    // exactly one.
    for (const zq::util::DialogAnswer answer : {zq::util::DialogAnswer::No, zq::util::DialogAnswer::Yes}) {
        // The answer is set before the print, which puts the question while it runs.
        dialogs.Answer(answer, QStringLiteral("Printerit ei leitud"));
        w.PrintWithForm(1, QString());
        const QList<zq::report::ReportPreview*> shown = previews();
        if (answer == zq::util::DialogAnswer::No) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        // The pages are rendered before they are counted, so the check doesn't depend on how far
        // the preview has got by itself.
        shown.first()->renderAll();
        EXPECT_GT(shown.first()->pageCount(), 0);
        // The preview stays open after PrintWithForm returns, so the test removes it.
        delete shown.first();
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "Printer" sets up the printer the designed form prints on: the print's
// own settings, which the print then uses.
TEST_F(IntrastatPrint, ThePrinterButtonSetsUpTheFormsPrinter) {
    forms(true, false);
    TfmIntrastatAru w(set.services, &allEu);
    run(w);
    // Stays -1 if no print dialog ever appears, which the last check would then report.
    int shownCopies = -1;
    w.ExecPrintSetup = [&](TfmIStatPrintSetup& s) {
        EXPECT_TRUE(child<QPushButton>(&s, "btPrinter")->isVisibleTo(&s));
        // The lambda returns a value, so an ASSERT macro can't be used in it. The failure is
        // recorded by hand and the lambda left before the null pointer is used.
        if (!s.PrinterDialog) {
            ADD_FAILURE() << "the setup has no printer settings";
            return false;
        }
        // Set on the print's own settings before the button is pressed. Finding 3 in the print
        // dialog proves that it was opened with these settings.
        s.PrinterDialog->Copies = 3;
        // Set before the click, since the click doesn't return until the modal dialog is closed.
        zq::test::whenModal([&](QWidget*) {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                shownCopies = d->printer()->copyCount();
                d->reject();
            }
        });
        child<QPushButton>(&s, "btPrinter")->click();
        EXPECT_EQ(s.PrinterDialog->Copies, 3) << "a cancelled set-up changes nothing";
        // The setup counts as cancelled, so PrintWithForm returns false and nothing goes to a
        // printer.
        return false;
    };
    EXPECT_FALSE(w.PrintWithForm(1, QString()));
    EXPECT_EQ(shownCopies, 3) << "the print's settings, not a plain printer dialog";
}

TEST_F(IntrastatPrint, ChosenOrAllDirectionsAndTheMissingNames) {
    forms(true, false);
    TfmIntrastatAru w(set.services, &allEu);
    run(w);
    ASSERT_EQ(w.tables().tamAruPais().recordCount(), 2);
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "Kõik" : "Valitud");
        // Captures the choice by value, so the lambda stays valid after the loop, where the last
        // CreatePrintData still uses it with "Kõik" chosen.
        w.ExecPrintSetup = [all](TfmIStatPrintSetup& s) {
            child<QRadioButton>(&s, all ? "rbKoik" : "rbValitud")->setChecked(true);
            child<QPushButton>(&s, "BitBtn1")->click();
            return s.result() == QDialog::Accepted;
        };
        std::unique_ptr<TfmIStatPrinterData> data = w.CreatePrintData(3);
        ASSERT_TRUE(data);
        // "Valitud" takes the current header alone, "Kõik" both directions.
        EXPECT_EQ(data->DOKUMENDI_PAIS().recordCount(), all ? 2 : 1);
        // Goes to the first header, so that the row count refers to the same place in both cases.
        data->DOKUMENDI_PAIS().first();
        EXPECT_EQ(data->DOKUMENDI_READ().recordCount(), 1) << "the rows of the first header";
        EXPECT_EQ(data->ARU_PARAM().value(QStringLiteral("PER_ALGUS")).toDate(), QDate(2021, 4, 1));
        // The window shows the rows of its current header only. Building the print data for both
        // directions must leave that filter as it was.
        EXPECT_EQ(w.tables().tamAruanne().recordCount(), 1) << "the window's filter is back";
        // A name of nothing but spaces counts as missing. The chosen form is still valid here, so
        // the error can only be about the name.
        EXPECT_EQ(zq::test::ErrorOf([&] { data->RunPrintForm(3, QStringLiteral("  ")); }),
                  "Failinimi väärtustamata !");
        // An id that neither database has. The file name is now filled in, so this time the form
        // is what stops the print.
        data->VormId = 424242;
        EXPECT_EQ(zq::test::ErrorOf([&] { data->RunPrintForm(3, QStringLiteral("x.pdf")); }),
                  "Trükivorm määramata");
        data->CloseData();
    }
    // A report without dates leaves the period of the print null.
    w.Params.PerAlgus = w.Params.PerLopp = QDate();
    std::unique_ptr<TfmIStatPrinterData> open = w.CreatePrintData(2);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->ARU_PARAM().value(QStringLiteral("PER_ALGUS")).isNull());
    EXPECT_TRUE(open->ARU_PARAM().value(QStringLiteral("PER_LOPP")).isNull());
    open->CloseData();
}

} // namespace
} // namespace zq::test
