// The fixed warehouse reports opened from Varuna's menus on the demo
// company: minimum stock, packaging, sales by agent, the tills' missing
// items and the packing lists, each through its dialog as a user fills it.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "shell/common/main_client_area.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/print_form_registry.h"
#include "tests/support/report_layout_check.h"
#include "tests/support/report_long_values.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/report/prepared.h"
#include "ui/report/preview.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/reports_ui/fmartminkogusaru.h"
#include "warehouse/reports_ui/fmlaofixaru.h"
#include "warehouse/reports_ui/fmlaofixaruparams.h"
#include "warehouse/reports_ui/fmlaruprintsetup.h"
#include "warehouse/reports_ui/fmmyygipakkelehedaru.h"
#include "warehouse/shell/aruanded_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace zq::warehouse;
using namespace zq::ledger;

namespace zq::test {
namespace {

// Runs the report commands of the main window on an open company and compares what the report
// windows show with fixed values. A test first calls companyOpen, then sets a dialog driver with
// answer, starts a command through AruandedCommands() and reads the report's data set and
// parameter list as strings with rows and paramLines. The driver has to be in place before the
// command, because the dialog is shown and closed inside that call. The data modules belong to the
// fixture, while the window and the services set only get raw pointers to them, so TearDown has to
// detach the window before the modules go.
class LaoFixAruWindowsTest : public MainLaduTest {
protected:
    TfmMainLadu& companyOpen() {
        TfmMainLadu& w = loggedIn();
        // Each module takes references to the ones before it: ladu needs partners and otsija needs
        // ladu. That fixes the order of construction here and the reverse order in TearDown.
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        w.setWindowServices(&set.services);
        // EXPECT rather than ASSERT, as an ASSERT returns without a value and does not compile in
        // a function that returns a reference. A failed opening is therefore recorded, but the
        // test runs on.
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    void TearDown() override {
        // The driver goes first, so the fill of the last test step answers no dialog while the
        // company is being closed. Window pointers are cleared while the modules still exist, then
        // the modules are destroyed from the dependent one down to the base. The window may be
        // null when a test stopped before it was created.
        answers.reset();
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
        }
        otsija.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // Answers the next dialogs with fill, then "&OK" (or "&Cancel").
    void answer(std::function<void(QWidget*)> fill, bool ok = true) {
        // The lambda holds copies of fill and ok, since it is called after this function has
        // returned. The driver stays in force until the next assignment to answers or TearDown, so
        // a later command with a different dialog needs a new call first.
        answers = std::make_unique<ModalDriver>([fill, ok](QWidget* d) {
            fill(d);
            child<QPushButton>(d, ok ? QStringLiteral("btOk") : QStringLiteral("btCancel"))->click();
        });
    }
    // The rows of a data set as "A B C" of the named columns.
    static QStringList rows(zq::db::DataSet& ds, const QStringList& columns) {
        // Values are compared as displayed, with the field's own decimals and decimal comma, such
        // as "10,0000". An empty cell still gets its separator: an item without a place reads
        // "VILTPLIIATS 15,000 " with a space at the end. The walk moves the data set's cursor and
        // leaves it at the end, so a test that needs a current record has to locate it again
        // afterwards.
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << ds.fieldByName(c).displayText().trimmed();
            out << cells.join(u' ');
        }
        return out;
    }
    static QStringList paramLines(QWidget* w) {
        QStringList lines;
        auto* list = child<QListWidget>(w, QStringLiteral("lbAruParams"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    WindowServicesSet set;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<TdmOtsijaLadu> otsija;
    // Null until a test expects a modal dialog.
    std::unique_ptr<ModalDriver> answers;
};

TEST_F(LaoFixAruWindowsTest, MenuItemsAreThere) {
    TfmMainLadu& w = companyOpen();
    QAction* aruanded = w.findMenuAction(QStringLiteral("Aruanded"));
    ASSERT_NE(aruanded, nullptr);
    QStringList captions;
    for (QAction* a : aruanded->menu()->actions())
        captions << a->text();
    // Captions are kept as UTF-8 bytes and converted for the comparison, so that a failure can
    // print the plain string for the caption that is absent.
    for (const char* c : {"Artiklite laojääk alla min.koguse", "Pakendiliikide kogused perioodil",
                          "Müügiarvete koond (üldkulud)", "Tänaste müükide pakkeleht"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    // The tills' command goes into a menu of its own that starts empty, so the size check proves
    // that exactly one item is added.
    QMenu kassad;
    w.AruandedCommands().addKassastPuuduCommand(&kassad);
    ASSERT_EQ(kassad.actions().size(), 1);
    EXPECT_EQ(kassad.actions().first()->text(), QStringLiteral("Hinnakirjadest puuduvad artiklid"));
}

// The demo's markers are below their minimum in the main warehouse only.
TEST_F(LaoFixAruWindowsTest, MinimumStockPerWarehouseAndSummed) {
    TfmMainLadu& w = companyOpen();
    // The minimum is 10 in both warehouses. Põhiladu has 6 and is listed in either per-warehouse
    // case; Viru pood has 28, so it appears only when koikLaod asks for all warehouses of the
    // item. Summed, 6 + 28 = 34 covers even both minimums together, 20, and the expected list is
    // empty.
    const struct {
        bool perLadu, koikLaod, hankija;
        const char* title;
        QStringList expected;
    } cases[] = {
        {true,
         false,
         false,
         "Artiklite laojäägid alla min.koguse",
         {"VILTPLIIATS Põhiladu 10,0000 6,0000 40,0000 Kontoriabi KA-MRK-01"}},
        {true,
         true,
         true,
         "Artiklite laojäägid alla min.koguse tarnijate kaupa - kõik laod",
         {"VILTPLIIATS Põhiladu 10,0000 6,0000 40,0000 Kontoriabi KA-MRK-01",
          "VILTPLIIATS Viru pood 10,0000 28,0000 20,0000 Kontoriabi KA-MRK-01"}},
        {false, false, false, "Artiklite laojäägid alla min.koguse kokku", {}},
    };
    for (const auto& c : cases) {
        // All three boxes are set in every pass, whether to true or false, so the result does not
        // depend on how the dialog happens to come up.
        answer([&c](QWidget* d) {
            child<QLineEdit>(d, QStringLiteral("edArtKood"))->setText(QStringLiteral("VILTPLIIATS"));
            child<QLineEdit>(d, QStringLiteral("edKuupaev"))->setText(QStringLiteral("31.12.2026"));
            child<QCheckBox>(d, QStringLiteral("cbNaitaLadudeKaupa"))->setChecked(c.perLadu);
            child<QCheckBox>(d, QStringLiteral("cbNaitaArtikliKoikLaod"))->setChecked(c.koikLaod);
            child<QCheckBox>(d, QStringLiteral("cbHankijaKaupa"))->setChecked(c.hankija);
        });
        // A cast of null gives null, so the next check catches both a command that opened nothing
        // and a window of another class.
        auto* report = qobject_cast<TfmArtMinKogusAru*>(w.AruandedCommands().RunArtMinKogusAru());
        ASSERT_NE(report, nullptr) << c.title;
        EXPECT_EQ(report->windowTitle(), QString::fromUtf8(c.title));
        zq::db::DataSet* q = report->GetReportQuery();
        // The summed case reads the item code alone: no row is expected there, and the warehouse
        // columns matter only to the other two.
        const QStringList cols = c.perLadu
                                     ? QStringList{"ART_ID",     "OMA_LADU_NIMI", "MIN_KOGUS",     "LAOJAAK",
                                                   "OSTU_KOGUS", "HANKIJA_NIMI",  "HANKIJA_ART_ID"}
                                     : QStringList{"ART_ID"};
        EXPECT_EQ(rows(*q, cols), c.expected) << c.title;
        // value(1) returns an empty string when the list is too short, so a missing line fails the
        // comparison instead of ending the program.
        EXPECT_EQ(paramLines(report).value(1), QStringLiteral("Artikkel: VILTPLIIATS"));
        // rows reads columns by name and would not notice their order, so the supplier's two
        // columns are checked by position: by supplier, they must lead.
        if (c.hankija) {
            EXPECT_EQ(q->field(0)->fieldName(), QStringLiteral("HANKIJA_NIMI"));
            EXPECT_EQ(q->field(1)->fieldName(), QStringLiteral("HANKIJA_ART_ID"));
        }
        // The print: cancelled prints nothing; confirmed gives the layout
        // of the variant, the summed one without the warehouse captions.
        report->ExecPrintSetup = [](zq::reports::TfmLAruPrintSetup&) { return false; };
        EXPECT_EQ(report->CreateReport(), nullptr);
        report->ExecPrintSetup = [](zq::reports::TfmLAruPrintSetup&) { return true; };
        // The caller owns the layout that CreateReport returns.
        std::unique_ptr<zq::ui::TfmBaasQReport> layout(report->CreateReport());
        ASSERT_NE(layout, nullptr);
        // The supplier layout derives from the plain one, so the cast succeeds in the supplier
        // case only, and the static_cast to the plain class further down holds for both.
        EXPECT_EQ(qobject_cast<TfmArtMinKogusHankQRep*>(layout.get()) != nullptr, c.hankija);
        EXPECT_EQ(layout->QuickRep1.title(), QString::fromUtf8(c.title));
        EXPECT_TRUE(static_cast<TfmArtMinKogusQRep&>(*layout).qrlAruParams->caption().contains(
            QStringLiteral(" & Artikkel: VILTPLIIATS")));
        report->close();
    }
    // A group that is not a whole number is refused and the dialog stays.
    bool refused = false;
    // The handler is entered twice, one call inside the other. Clicking OK in the parameter dialog
    // brings up the error message, which the same driver receives and closes through the else
    // branch; only then does click() return here. The group text starts with a digit, so a check
    // that reads only the leading number would accept it. Cancel then ends the dialog, which lets
    // the command return null.
    answers = std::make_unique<ModalDriver>([&refused](QWidget* d) {
        if (auto* params = qobject_cast<TfmArtMinKogAruParams*>(d)) {
            child<zq::db::TEditBtn>(d, QStringLiteral("edArtGrupp"))->setText(QStringLiteral("1)OR(1=1"));
            child<QPushButton>(d, QStringLiteral("btOk"))->click();
            refused = params->isVisible();
            child<QPushButton>(d, QStringLiteral("btCancel"))->click();
        } else if (auto* b = d->findChild<QPushButton*>()) {
            b->click(); // the error message
        }
    });
    EXPECT_EQ(w.AruandedCommands().RunArtMinKogusAru(), nullptr);
}

TEST_F(LaoFixAruWindowsTest, PackagingAndAgentSummaryOfTheDemoPeriod) {
    TfmMainLadu& w = companyOpen();
    // The item box is ticked because the rows below are picked out by item code.
    answer([](QWidget* d) {
        child<zq::db::TEditBtn>(d, QStringLiteral("edKuupaev"))->setText(QStringLiteral("01.12.2026"));
        child<zq::db::TEditBtn>(d, QStringLiteral("edKuupaevKuni"))->setText(QStringLiteral("03.12.2026"));
        child<QCheckBox>(d, QStringLiteral("cbArtiklidEraldi"))->setChecked(true);
    });
    auto* pak = qobject_cast<TfmPakKogusAru*>(w.AruandedCommands().RunPakKogusAru());
    ASSERT_NE(pak, nullptr);
    // Packaging follows from the pieces moved: 51 in and 17 out at 0,01 of cardboard each give
    // 0,5100 and 0,1700, and at 0,005 of plastic each 0,2550 and 0,0850.
    QStringList pakRows =
        rows(*pak->GetReportQuery(), {"ART_ID", "PAK_MAT_NIMI", "PAK_KOGUS_SISSE", "PAK_KOGUS_VALJA",
                                      "ART_KOGUS_SISSE", "ART_KOGUS_VALJA"});
    // Other items of the demo are dropped, and sorting makes the comparison independent of the
    // report's own row order.
    pakRows = pakRows.filter(QStringLiteral("VILTPLIIATS"));
    pakRows.sort();
    EXPECT_EQ(pakRows,
              (QStringList{QStringLiteral("VILTPLIIATS Papp ja kartong 0,5100 0,1700 51,0000 17,0000"),
                           QStringLiteral("VILTPLIIATS Plast 0,2550 0,0850 51,0000 17,0000")}));
    EXPECT_EQ(paramLines(pak),
              (QStringList{QStringLiteral("Alates: 01.12.2026"), QStringLiteral("Kuni: 03.12.2026")}));

    answer([](QWidget* d) {
        child<zq::db::TEditBtn>(d, QStringLiteral("edKuupaev"))->setText(QStringLiteral("02.12.2026"));
        child<zq::db::TEditBtn>(d, QStringLiteral("edKuupaevKuni"))->setText(QStringLiteral("03.12.2026"));
    });
    // The total with tax is netted from amounts already rounded per document: 40,05 - 2,36 =
    // 37,69. Adding 24 % to the net 30,40 would give 37,696, shown as 37,70, so a change in where
    // the rounding happens breaks the expected row.
    auto* yld = qobject_cast<TfmYldKuludAru*>(w.AruandedCommands().RunYldKuludAru());
    ASSERT_NE(yld, nullptr);
    // The return nets against the sale: 32,30 + 24 % (40,05) less 1,90 +
    // 24 % (2,36).
    EXPECT_TRUE(rows(*yld->GetReportQuery(), {"AGENT_ID", "KOKKU_KM_TA", "KOIK_KOKKU", "YLD_KULUD"})
                    .contains(QStringLiteral("20 30,40 37,69 3,00")));
    EXPECT_EQ(paramLines(yld).last(), QStringLiteral("Esitusvaluuta: EUR"));
}

TEST_F(LaoFixAruWindowsTest, TillsMissingItems) {
    TfmMainLadu& w = companyOpen();
    // A cancelled dialog must return null and also leave no window behind in the client area.
    answer([](QWidget*) {}, false);
    EXPECT_EQ(w.AruandedCommands().RunArtKassastPuudu(), nullptr);
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 0);

    const struct {
        int index; // the till's row in the list; 0 none
        const char* line;
        QStringList shops;
    } cases[] = {
        {0, "Kõik kassad", {"Põhiladu", "Viru pood"}},
        {2, "Kassa: VIRU1", {"Viru pood"}},
    };
    for (const auto& c : cases) {
        answer([&c](QWidget* d) {
            // The till is chosen by its position in the list, so a demo till that sorts before
            // VIRU1 would shift index 2 to another one.
            child<QComboBox>(d, QStringLiteral("DBLookupComboBox1"))->setCurrentIndex(c.index);
        });
        QWidget* report = w.AruandedCommands().RunArtKassastPuudu();
        ASSERT_NE(report, nullptr) << c.line;
        EXPECT_EQ(paramLines(report), QStringList{QString::fromUtf8(c.line)});
        QStringList markers =
            rows(*static_cast<TfmArtKassastPuuduAru*>(report)->GetReportQuery(), {"KAUPLUSE_NIMI", "ART_ID"})
                .filter(QStringLiteral("VILTPLIIATS"));
        // The found rows are sorted but the expected ones are not, so the shops in the cases have
        // to stand in sorted order.
        markers.sort();
        QStringList expected;
        for (const QString& s : c.shops)
            expected << s + QStringLiteral(" VILTPLIIATS");
        EXPECT_EQ(markers, expected) << c.line;
    }
}

TEST_F(LaoFixAruWindowsTest, PackingListsOfADay) {
    TfmMainLadu& w = companyOpen();
    auto* lists = qobject_cast<TfmMyygiPakkeLehedAru*>(w.AruandedCommands().ShowMyygiPakkeLehed());
    ASSERT_NE(lists, nullptr);
    // A second call must give back the window already open, not another one.
    EXPECT_EQ(w.AruandedCommands().ShowMyygiPakkeLehed(), lists);
    // Before the first search there is no current document, so there is nothing to print alone;
    // the button is checked again once a document is listed.
    EXPECT_FALSE(child<QPushButton>(lists, QStringLiteral("btTrykiAktiivne"))->isEnabled());
    child<QLineEdit>(lists, QStringLiteral("edKuupFilt"))->setText(QStringLiteral("02.12.2026"));
    child<QLineEdit>(lists, QStringLiteral("edDokNrFilt"))->setText(QStringLiteral("42302"));
    child<QPushButton>(lists, QStringLiteral("btOtsi"))->click();
    EXPECT_EQ(rows(lists->quDokumendid(), {"DOK_NR", "PART_NIMI"}),
              QStringList{QStringLiteral("42302 Lõuna Logistika AS")});
    EXPECT_EQ(
        rows(lists->quDokRead(), {"ART_ID", "KOGUS", "LAOKOHT_KOOD"}),
        (QStringList{QStringLiteral("VILTPLIIATS 15,000 "), QStringLiteral("VILTPLIIATS 2,000 RIIUL-1")}));
    EXPECT_TRUE(child<QPushButton>(lists, QStringLiteral("btTrykiAktiivne"))->isEnabled());
    // Enter in a filter searches again: only the rows out of Viru pood. The
    // felt pens have no place in the main warehouse.
    auto* laduFilt = child<QLineEdit>(lists, QStringLiteral("edLahteLaduFilt"));
    laduFilt->setText(QStringLiteral("20"));
    QTest::keyClick(laduFilt, Qt::Key_Return);
    EXPECT_EQ(rows(lists->quDokRead(), {"ART_ID", "KOGUS"}),
              QStringList{QStringLiteral("VILTPLIIATS 2,000")});

    // The print takes its parameter line from the filters of the last search, the warehouse
    // included, joined with " & ".
    lists->ExecPrintSetup = [](zq::reports::TfmLAruPrintSetup&) { return true; };
    std::unique_ptr<zq::ui::TfmBaasQReport> report(lists->CreateReport());
    auto* table = dynamic_cast<zq::ui::TfmSimpleDynQReport*>(report.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->QuickRep1.title(), QStringLiteral("Müükide pakkelehed"));
    EXPECT_EQ(table->qrlAruParams->caption(),
              QStringLiteral("Kuupäev: 02.12.2026 & Dok.nr: 42302 & Ladu: 20"));

    // An empty date is refused; "Puhasta" resets the filters without a search.
    answers = std::make_unique<ModalDriver>([](QWidget* d) {
        if (auto* b = d->findChild<QPushButton*>())
            b->click();
    });
    // The refused search also closes the result of the earlier one, so the window does not go on
    // showing rows that no longer match its filters.
    child<QLineEdit>(lists, QStringLiteral("edKuupFilt"))->clear();
    child<QPushButton>(lists, QStringLiteral("btOtsi"))->click();
    EXPECT_FALSE(lists->quDokumendid().isActive());
    child<QPushButton>(lists, QStringLiteral("btPuhasta"))->click();
    // The date goes back to today rather than to empty, since a search without a date is refused.
    EXPECT_EQ(child<QLineEdit>(lists, QStringLiteral("edKuupFilt"))->text(),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(laduFilt->text().isEmpty());
    EXPECT_FALSE(lists->quDokumendid().isActive());
}

// "Trüki aktiivne" prints the current document's packing list alone,
// "Trüki kõik" every listed one; without a printer both go to the preview,
// whose text is read here.
TEST_F(LaoFixAruWindowsTest, PrintingTheActivePackingListOnly) {
    TfmMainLadu& w = companyOpen();
    // A second sale of the day beside the demo's invoice.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                        "VERSIOON, STATE, DOK_KUUP, PART_ID, LAHTE_LADU, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU) "
                        "VALUES (99971, 99971, 'MYA', 'MYA', 1, 5, '2026-12-02', 2, 1, 'EUR', 'EUR', 1)"),
         QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                        "SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD) VALUES (99971, 99971, "
                        "1, 'VILTPLIIATS', 1, 0.8, 1, 1, '2026-12-02', 'EUR')"),
         QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = 99971"),
         QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = 99971")});
    auto* lists = qobject_cast<TfmMyygiPakkeLehedAru*>(w.AruandedCommands().ShowMyygiPakkeLehed());
    ASSERT_NE(lists, nullptr);
    child<QLineEdit>(lists, QStringLiteral("edKuupFilt"))->setText(QStringLiteral("02.12.2026"));
    child<QPushButton>(lists, QStringLiteral("btOtsi"))->click();
    // The list serves twice: as the numbers to look for in the printed text and as the expected
    // result of printing all.
    QStringList numbers = rows(lists->quDokumendid(), {"DOK_NR"});
    // With a single document, printing the active one and printing all would give the same text
    // and the test would prove nothing.
    ASSERT_GE(numbers.size(), 2) << numbers.join(u' ').toStdString();
    ASSERT_TRUE(numbers.contains(QStringLiteral("42302")));
    lists->ExecPrintSetup = [](zq::reports::TfmLAruPrintSetup&) { return true; };
    // The process ID in the name keeps test programs running at the same time from overwriting
    // each other's file.
    const QString txt = QDir(QDir::tempPath())
                            .filePath(QStringLiteral("zq-pakkelehed-%1.txt"))
                            .arg(QCoreApplication::applicationPid());
    // Clicks a print button and returns the listed document numbers found in the preview's text.
    // The file is removed beforehand, so text from an earlier print cannot count for this one. If
    // no preview appears, no file is written, the text stays empty and the result is an empty
    // list, which fails the comparison.
    const auto printed = [&](QPushButton* button) {
        QFile::remove(txt);
        // The answer to the missing printer question is queued before the click, because the
        // question comes up during it.
        dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Printerit ei leitud"));
        {
            ModalDriver driver([&](QWidget* shown) {
                if (auto* preview = qobject_cast<zq::report::ReportPreview*>(shown)) {
                    // All pages are rendered before saving, as a document absent from the text
                    // would count as not printed.
                    preview->pages().renderAll();
                    preview->saveAs(txt, QStringLiteral("TXT"));
                }
                // Whatever dialog was shown is closed, preview or not, so that click() can return.
                shown->close();
            });
            button->click();
        }
        QFile f(txt);
        const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        f.close();
        QFile::remove(txt);
        QStringList found;
        for (const QString& n : std::as_const(numbers))
            if (text.contains(n))
                found << n;
        return found;
    };
    // Reading the numbers with rows left the cursor at the end, and the active document is the one
    // under the cursor.
    ASSERT_TRUE(lists->quDokumendid().locate(QStringLiteral("DOK_NR"), 42302));
    EXPECT_EQ(printed(child<QPushButton>(lists, QStringLiteral("btTrykiAktiivne"))),
              QStringList{QStringLiteral("42302")});
    EXPECT_EQ(lists->quDokumendid().fieldByName(QStringLiteral("DOK_NR")).value().toInt(), 42302)
        << "the list stays on the document";
    // The found numbers are collected in the order of the list, so this proves that every document
    // is printed, not the order of printing.
    EXPECT_EQ(printed(child<QPushButton>(lists, QStringLiteral("btTrykiKoik"))), numbers);
    // Both queued answers must be used up, which shows that each of the two prints asked about the
    // printer.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The print by item and by supplier with a long parameter line and the
// longest value in every column: no text overlaps another or is cut.
TEST(ArtMinKogusPrint, BothLayoutsHoldTheLongestValues) {
    // No company or database is needed here: the layouts get their rows from a data set in memory.
    WindowServicesSet set;
    zq::db::MemDataSet rows;
    // Each size is both the width of the field and the length of the text put into it, so the
    // values fill their columns completely.
    const struct {
        const char* name;
        int size;
    } texts[] = {{"ART_ID", 200}, {"ART_NIMI", 100}, {"OMA_LADU_NIMI", 100}, {"HANKIJA_NIMI", 100}};
    for (const auto& t : texts)
        rows.addField(QString::fromLatin1(t.name), zq::db::FieldType::VarChar, t.size);
    for (const char* q : {"MIN_KOGUS", "LAOJAAK", "OSTU_KOGUS"}) {
        zq::db::Field& f = rows.addField(QString::fromLatin1(q), zq::db::FieldType::Numeric, 0);
        f.setScale(4);
        f.setDisplayFormat(QStringLiteral("#,##0.0000"));
    }
    rows.open();
    // Several equal records put full rows next to each other, so an overlap between rows can show
    // up as well as one between columns.
    for (int i = 0; i < 3; ++i) {
        rows.append();
        for (const auto& t : texts)
            rows.setValue(QString::fromLatin1(t.name), longText(t.size));
        // With scale 4 the number is -999999999.9999; the minus sign and the thousands separators
        // of the format make it wider still.
        for (const char* q : {"MIN_KOGUS", "LAOJAAK", "OSTU_KOGUS"})
            rows.setValue(QString::fromLatin1(q), zq::Decimal(-9999999999999LL, 4).toVariant());
        rows.post();
    }
    for (const bool bySupplier : {false, true}) {
        SCOPED_TRACE(bySupplier ? "by supplier" : "by item");
        std::unique_ptr<TfmArtMinKogusQRep> report =
            bySupplier ? std::make_unique<TfmArtMinKogusHankQRep>(set.services)
                       : std::make_unique<TfmArtMinKogusQRep>(set.services);
        report->qrlAruParams->setCaption(longText(300));
        report->SetData(&rows);
        // The per-warehouse variant is used because it carries the warehouse captions that the
        // summed one leaves out.
        report->SetLadudeKaupa(true);
        auto pages = report->QuickRep1.prepare();
        ASSERT_GE(pages->pageCount(), 1);
        const QStringList faults = reportLayoutFaults(*pages);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // An empty page would have no layout faults either, so the end of the long number is
        // looked for too. "999,9999" is the last group with its decimals and holds whatever the
        // thousands separator is.
        EXPECT_TRUE(
            pages->page(0)->texts(pages->totalPages()).join(u'|').contains(QStringLiteral("999,9999")))
            << pages->page(0)->texts(pages->totalPages()).join(u'|').toStdString();
    }
}

TEST(ArtMinKogusPrint, EveryFormIsRenderedWithTheLongestValues) {
    // Each pair ties a layout class to the test that renders it. The test is named in a plain
    // string the compiler does not check, so renaming it means changing it here as well.
    expectEveryFormRendered({{"TfmArtMinKogusQRep", "ArtMinKogusPrint.BothLayoutsHoldTheLongestValues"},
                             {"TfmArtMinKogusHankQRep", "ArtMinKogusPrint.BothLayoutsHoldTheLongestValues"}},
                            {QStringLiteral("warehouse/reports_ui")});
}

} // namespace
} // namespace zq::test
