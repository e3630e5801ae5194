// The breakdown reports offscreen on a small journal: the filters of the
// family (which boxes for rows without a value they show, the row under the
// period, no account needed), the run from the filter to the window, the
// window's grids, totals, F3 and export, and the print as PDF.

#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/fmkmaruanne.h"
#include "finance/statements_ui/fmkmarufil.h"
#include "finance/statements_ui/kmaruannerun.h"
#include "finance/statements_ui/reportruns.h"
#include "tests/finance/statements/breakdown_journal.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/export_list.h"
#include "ui/framework/txtexport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using namespace zq::statements;

// --- filters ---------------------------------------------------------------

struct FilterCase {
    const char* name;
    // Returns a dialog without a parent; the test that calls it takes ownership.
    std::function<TfmKMAruFil*(zq::ui::TWindowServices&)> make;
    const char* secondRow;   // a widget of the row under the period
    QStringList shownBoxes;  // boxes for rows without a value that show
    QStringList hiddenBoxes; // and those that do not
};

// An item's index is known only to the layout that holds it directly, so each grid in the dialog
// is asked in turn. Controls inside a panel are not items of the outer grid, and the panel's own
// name has to be given for them. The result is -1 when no grid holds the widget.
int rowOf(QDialog& dialog, const char* name) {
    QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    for (auto* grid : dialog.findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(w);
        if (index >= 0) {
            int row = 0, column = 0, rs = 0, cs = 0;
            grid->getItemPosition(index, &row, &column, &rs, &cs);
            return row;
        }
    }
    return -1;
}

class BreakdownFilters : public ::testing::Test {
protected:
    // The variable sends the settings file into the test's own folder, so no saved filter values
    // from elsewhere can fill the dialogs. It holds for the whole process and is therefore removed
    // in TearDown, before the folder goes.
    void SetUp() override { qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8()); }
    void TearDown() override { qunsetenv("ZQ_INI"); }
    TempFolder folder;
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

TEST_F(BreakdownFilters, EachDialogShowsItsOwnRowAndBoxes) {
    using S = zq::ui::TWindowServices;
    const QString caption = QStringLiteral("Aruanne");
    // The box that must stay hidden is the one for the breakdown's own value: a country report has
    // no box for rows without a country, yet offers the one for rows without a VAT code. Cash flow
    // hides none of the boxes listed here. A new filter of the family needs its own entry in this
    // table.
    const FilterCase cases[] = {
        {"VAT code",
         [&](S& s) { return new TfmKMAruFil(s, nullptr, QStringLiteral("KM_ARUANNE"), caption); },
         "edP_KM_KOOD",
         {"cbP_RIIGI_KOOD_NULL", "cb_P_LEP_NULL", "cbP_MM_KOOD_NULL", "cbP_EMTAK_KOOD_NULL"},
         {"cbP_KM_KOOD_NULL"}},
        {"country",
         [&](S& s) { return new TfmRiikideAruFil(s, nullptr, caption); },
         "edP_RIIGI_KOOD",
         {"cbP_KM_KOOD_NULL"},
         {"cbP_RIIGI_KOOD_NULL"}},
        {"contract",
         [&](S& s) { return new TfmLepinguAruFil(s, nullptr, caption); },
         "ed_P_LEP_ALG",
         {"cbP_KM_KOOD_NULL", "cb_P_PROJ_NULL"},
         {"cb_P_LEP_NULL"}},
        {"project",
         [&](S& s) { return new TfmProjektiAruFil(s, nullptr, caption); },
         "ed_P_PROJEKT_ALG",
         {"cbP_KM_KOOD_NULL", "cb_P_LEP_NULL"},
         {"cb_P_PROJ_NULL"}},
        {"fixed-asset class",
         [&](S& s) { return new TfmPVKlassAruFil(s, nullptr, caption); },
         "panPVKlassFilt",
         {"cbP_KM_KOOD_NULL"},
         {"cbP_PVK_NULL"}},
        {"equity",
         [&](S& s) { return new TfmOkklAruFil(s, nullptr, QStringLiteral("OMAKAPIT_KL_ARUANNE"), caption); },
         "panOkklFilt",
         {"cbP_OBJKL_KOOD_NULL", "cbP_EMTAK_KOOD_NULL", "cbP_MM_KOOD_NULL", "cbP_KM_KOOD_NULL"},
         {"cbP_OMAKAPIT_KOOD_NULL"}},
        {"object",
         [&](S& s) { return new TfmObklAruFil(s, nullptr, QStringLiteral("OBJ_KL_ARUANNE"), caption); },
         "panObklFilt",
         {"cbP_OMAKAPIT_KOOD_NULL"},
         {"cbP_OBJKL_KOOD_NULL"}},
        {"activity",
         [&](S& s) { return new TfmTaklAruFil(s, nullptr, QStringLiteral("TEG_ALA_KL_ARUANNE"), caption); },
         "panTaklFilt",
         {"cbP_OMAKAPIT_KOOD_NULL"},
         {"cbP_TEGEVUSALA_KOOD_NULL"}},
        {"EMTAK",
         [&](S& s) { return new TfmEMTAKAruFil(s, nullptr, QStringLiteral("EMTAK_KL_ARUANNE"), caption); },
         "panEMTAKFilt",
         {"cbP_OMAKAPIT_KOOD_NULL"},
         {"cbP_EMTAK_KOOD_NULL"}},
        {"sales tax",
         [&](S& s) { return new TfmMmklAruFil(s, nullptr, QStringLiteral("MMKL_ARUANNE"), caption); },
         "panMmklFilt",
         {"cbP_EMTAK_KOOD_NULL", "cbP_KM_KOOD_NULL"},
         {"cbP_MM_KOOD_NULL"}},
        {"cash flow",
         [&](S& s) { return new TfmRVFil(s, nullptr, QString()); },
         "edP_RV_ALG",
         {"cbP_KM_KOOD_NULL", "cbP_MM_KOOD_NULL"},
         {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfmKMAruFil> f(c.make(set.services));
        f->SetupFilter();
        // Without show every isVisible below would be false, and the hidden boxes would pass for
        // the wrong reason.
        f->show();
        EXPECT_EQ(rowOf(*f, "edP_KUUP_ALG"), 0);
        EXPECT_EQ(rowOf(*f, c.secondRow), 1);
        for (const QString& box : c.shownBoxes)
            EXPECT_TRUE(child<QCheckBox>(*f, box)->isVisible()) << box.toStdString();
        for (const QString& box : c.hiddenBoxes)
            EXPECT_FALSE(child<QCheckBox>(*f, box)->isVisible()) << box.toStdString();
        // Every breakdown takes an empty account range.
        QStringList messages;
        // Just the start date is filled in. The account range stays empty, so CheckParams passes
        // only if the account is truly optional.
        child<QLineEdit>(*f, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("01.01.2026"));
        EXPECT_TRUE(f->CheckParams(messages)) << messages.join(u'\n').toStdString();
        EXPECT_FALSE(f->IsKontoRequired());
    }
}

TEST_F(BreakdownFilters, EquityPanelStaysAtTheBottomOfTheObjectDialog) {
    TfmObklAruFil f(set.services, nullptr, QStringLiteral("OBJ_KL_ARUANNE"),
                    QStringLiteral("Objektide aruanne"));
    f.SetupFilter();
    f.show();
    QWidget* equity = child<QWidget>(f, QStringLiteral("panOkklFilt"));
    EXPECT_TRUE(equity->isVisible());
    // The two widgets may sit in different parents, whose coordinates cannot be compared, so both
    // origins are first mapped to the dialog.
    EXPECT_GT(equity->mapTo(&f, QPoint()).y(),
              child<QWidget>(f, QStringLiteral("edP_RV_ALG"))->mapTo(&f, QPoint()).y());
}

TEST_F(BreakdownFilters, AccountSplitKeepsTheCurrencyRule) {
    TfmKMAruFil f(set.services, nullptr, QStringLiteral("KM_ARUANNE"), QStringLiteral("KM aruanne"));
    f.SetupFilter();
    f.show();
    // The click goes near the corner where the box itself is drawn, because the centre of a wide
    // check box can lie beyond its text and miss. Currency is split first and accounts second: the
    // currency field must still be disabled after the second click.
    QTest::mouseClick(child<QCheckBox>(f, QStringLiteral("cbValEraldi")), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(child<QCheckBox>(f, QStringLiteral("cbKontodEraldi")), Qt::LeftButton, {},
                      QPoint(4, 4));
    EXPECT_TRUE(f.kontodEraldi());
    EXPECT_FALSE(child<QLineEdit>(f, QStringLiteral("ed_P_VAL_KOOD"))->isEnabled());
}

TEST_F(BreakdownFilters, NullBoxesBecomeNullMarkersAndNumbersMustConvert) {
    TfmPVKlassAruFil f(set.services, nullptr, QStringLiteral("Põhivara kasutuse aruanne"));
    f.SetupFilter();
    child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("01.01.2026"));
    // A code is typed and the box for rows without a value is ticked as well. The box must win,
    // turning both ends of the range into the marker and leaving no trace of "A".
    child<QLineEdit>(f, QStringLiteral("edP_OBJKL_KOOD_ALG"))->setText(QStringLiteral("A"));
    child<QCheckBox>(f, QStringLiteral("cbP_OBJKL_KOOD_NULL"))->setChecked(true);
    child<QCheckBox>(f, QStringLiteral("cbP_KM_KOOD_NULL"))->setChecked(true);
    TempFolder dbFolder;
    BreakdownJournal journal(dbFolder);
    TdmKMAruanne d(journal.db, QStringLiteral("x"), QStringLiteral("PV_KLASS_ARUANNE"));
    FillKMAruanneParams(f, d, false);
    EXPECT_EQ(d.ObjectClassFrom, QStringLiteral("NULL"));
    EXPECT_EQ(d.ObjectClassTo, QStringLiteral("NULL"));
    EXPECT_EQ(d.VatCode, QStringLiteral("NULL"));
    EXPECT_EQ(d.DateFrom, QDate(2026, 1, 1));
    // Fields left empty have their own neutral values: an invalid date for the missing end and 0
    // for the sub-account.
    EXPECT_FALSE(d.DateTo.isValid());
    EXPECT_EQ(d.SubAccountFrom, 0);
    // Text that is not a number must raise an error; read as 0 it would look the same as an empty
    // field and silently widen the report.
    child<QLineEdit>(f, QStringLiteral("ed_P_AK_ALG"))->setText(QStringLiteral("x1"));
    EXPECT_THROW(FillKMAruanneParams(f, d, false), zq::util::EZQError);
}

// --- run, window and print -------------------------------------------------------

class BreakdownWindows : public ::testing::Test, public TKanneOpener {
protected:
    // Takes the place of the real entry window: the call is only noted, so a test can check which
    // entry and version F3 asked for.
    void ShowKanne(int headId, int version) override { opened << qMakePair(headId, version); }
    void SetUp() override {
        qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8());
        // The context is built from the services and the database alone; preferences and the entry
        // opener are added here, before a test can start a run.
        context.preferences = &prefs;
        context.kanne = this;
    }
    void TearDown() override {
        // Closed windows are deleted here, while the journal, the preferences and the context are
        // still alive, since the fixture's members are destroyed only after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("ZQ_INI");
    }
    // The filter gets January 2026, the splits asked for, and OK.
    void answer(bool accounts, bool currencies, const QString& account = {}) {
        // A run blocks inside the modal filter, so the reply has to be arranged before the run is
        // started. The values are captured by copy because the handler runs after this function
        // has returned.
        whenModal([=](QWidget* modal) {
            auto& f = *static_cast<QDialog*>(modal);
            child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("01.01.2026"));
            child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP"))->setText(QStringLiteral("31.01.2026"));
            child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG"))->setText(account);
            child<QCheckBox>(f, QStringLiteral("cbKontodEraldi"))->setChecked(accounts);
            child<QCheckBox>(f, QStringLiteral("cbValEraldi"))->setChecked(currencies);
            QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
            // When OK is refused the filter stays open and the run would wait for ever. Rejecting
            // it ends the wait, and the test then fails on the missing window.
            if (f.isVisible())
                f.reject();
        });
    }

    TempFolder folder;
    // Built from the folder above it, just as the context further down is built from the services
    // and this journal's database; the order of the members has to stay so.
    BreakdownJournal journal{folder};
    WindowServicesSet set;
    zq::ledger::TZQIniPreferences prefs;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    TReportRunContext context{set.services, journal.db};
    QList<QPair<int, int>> opened;
};

// No reply is arranged for the unknown code, so the error has to come before any filter opens. The
// second half does reach the filter: account 5000 has no rows in the journal, and the run then
// gives a message and a null pointer instead of an empty window.
TEST_F(BreakdownWindows, UnknownCodeAndEmptyReportMakeNoWindow) {
    try {
        RunKMAruanne(context, QStringLiteral("MUU_ARUANNE"));
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tundmatu aruandetüüp MUU_ARUANNE"));
    }
    answer(false, false, QStringLiteral("5000"));
    EXPECT_EQ(RunKMAruanne(context, QStringLiteral("KM_ARUANNE")), nullptr);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Tühi aruanne")));
}

TEST_F(BreakdownWindows, GridsFollowTheSplits) {
    const std::pair<bool, bool> splits[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [accounts, currencies] : splits) {
        // The trace number packs both switches: 0 is no split, 1 currencies, 2 accounts and 3
        // both.
        SCOPED_TRACE(accounts * 2 + currencies);
        answer(accounts, currencies);
        // The pointer turns null by itself when the window is deleted, so it never dangles once
        // the window has been closed.
        QPointer<TfmKMAruanne> w = RunKMAruanne(context, QStringLiteral("KM_ARUANNE"));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("KM aruanne"));
        EXPECT_EQ(child<QTableView>(*w, QStringLiteral("grKontod"))->isVisible(), accounts);
        EXPECT_EQ(child<QTableView>(*w, QStringLiteral("grValuutad"))->isVisible(), currencies);
        // The currency split changes the query too, not just the grids: the currency balance field
        // exists in the entry rows only when it was asked for.
        EXPECT_EQ(w->GetData()->quKandeRead->findField(QStringLiteral("SALDO_VAL")) != nullptr, currencies);
        w->close();
    }
}

TEST_F(BreakdownWindows, TotalsCaptionsF3AndExportOrder) {
    answer(true, true);
    QPointer<TfmKMAruanne> w = RunKMAruanne(context, QStringLiteral("KM_ARUANNE"));
    ASSERT_TRUE(w);
    // The totals tie together: opening 100,00 plus debit 70,50 less credit 45,00 gives the closing
    // 125,50. The VAT code label is empty because the filter named no code.
    const std::pair<const char*, const char*> labels[] = {
        {"lbASKokku", "100,00"},
        {"lbASPluss", "100,00"},
        {"lbASMiinus", "0,00"},
        {"lbDSum", "70,50"},
        {"lbKSum", "45,00"},
        {"lbLSKokku", "125,50"},
        {"lbKuupaev", "Kuupäev: 01.01.2026 kuni 31.01.2026"},
        {"lbEsitusVal", "Esitusvaluuta: EUR"},
        {"lbKMKood", ""}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(child<QLabel>(*w, QString::fromLatin1(name))->text().toStdString(), std::string(text))
            << name;

    TdmKMAruanne& d = *w->GetData();
    // Entry rows belong to the current line, so code 22 is made current before the row grid is
    // used.
    ASSERT_TRUE(d.quAruPais->locate(QStringLiteral("PAIS_KOOD"), QStringLiteral("22")));
    QTableView* rows = child<QTableView>(*w, QStringLiteral("grRead"));
    // Key presses depend on focus, and a window gets it only once active; without the wait F3
    // might not reach the grid.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(0, 1));
    QTest::keyClick(rows, Qt::Key_F3); // the opening row opens nothing
    EXPECT_TRUE(opened.isEmpty());
    // One step down leaves the opening row for the first real entry, and F3 must then ask for
    // entry 3 in version 0, once.
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_F3);
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{3, 0}}));

    zq::ui::TdmBaasTxtExport exporter;
    ASSERT_TRUE(w->AddExportData(exporter));
    QStringList captions;
    for (int i = 0; i < exporter.Entries().count(); ++i)
        captions << exporter.Entries().at(i).caption;
    // The tables are exported from the finest level upwards: entry rows, currencies, accounts and
    // finally the report's own lines.
    EXPECT_EQ(captions, (QStringList{"Kanderead", "Valuutad", "Kontod", "KM_koodid"}));
    w->close();
}

TEST_F(BreakdownWindows, PrintAllOrTheSelectedLine) {
    answer(false, false);
    QPointer<TfmKMAruanne> w = RunKMAruanne(context, QStringLiteral("KM_ARUANNE"));
    ASSERT_TRUE(w);
    // The current line is what the "selected" choice prints, so it has to be set before the print
    // dialog opens.
    ASSERT_TRUE(w->GetData()->quAruPais->locate(QStringLiteral("PAIS_KOOD"), QStringLiteral("9")));
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        // Must be arranged before ExportPDF, which waits for the print dialog. In the first pass
        // the dialog's default choice is left alone and everything is printed.
        whenModal([selected](QWidget* dialog) {
            if (selected)
                QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("rbValitud")),
                                  Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
        // Separate names make sure the second pass reads its own output and not the PDF of the
        // first.
        const QString pdf =
            folder.file(selected ? QStringLiteral("valitud.pdf") : QStringLiteral("koik.pdf"));
        ASSERT_TRUE(w->ExportPDF(pdf, false));
        const QString text = pdfText(pdf);
        for (const char* expected : {"KM aruanne", "Käibemaks 9%", "Algsaldo", "Kontoritarbed",
                                     "Kokku:", "Miinus saldod:", "Kuupäev: 01.01.2026 kuni"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        // The 22% line tells the two prints apart: it must be there when everything is printed and
        // gone when only the 9% line is. The totals and captions checked above belong in both.
        EXPECT_EQ(text.contains(QStringLiteral("Käibemaks 22%")), !selected) << text.toStdString();
    }
    w->close();
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// With both splits every line is followed by its accounts, each account by
// its currencies and each currency by its entry rows.
TEST_F(BreakdownWindows, PrintNestsAccountsCurrenciesAndRows) {
    // Both splits are needed here, as the account and currency levels are printed between a line
    // and its rows.
    answer(true, true);
    QPointer<TfmKMAruanne> w = RunKMAruanne(context, QStringLiteral("KM_ARUANNE"));
    ASSERT_TRUE(w);
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    const QString pdf = folder.file(QStringLiteral("kontod.pdf"));
    ASSERT_TRUE(w->ExportPDF(pdf, false));
    const QString text = pdfText(pdf);
    for (const char* expected : {"Algsaldo VAL", "Kassa", "Kulud", "Võlad", "Kontoritarbed", "Laen", "EUR"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The account title row comes before the currency's and that before the rows'.
    const int account = text.indexOf(QStringLiteral("Kulud"));
    // Each search starts from the hit before it, so a match belonging to an earlier account cannot
    // count. A missing text gives -1, which the comparison below rejects at any of the three
    // levels.
    const int currency = text.indexOf(QStringLiteral("Algsaldo VAL"), account);
    const int rows = text.indexOf(QStringLiteral("Kontoritarbed"), currency);
    EXPECT_TRUE(account >= 0 && currency > account && rows > currency) << text.toStdString();
    w->close();
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The sales-tax report keeps its values as the EMTAK report's two
// preference boxes say: apart under its own code, else with the others.
TEST_F(BreakdownWindows, SalesTaxReportFollowsTheEmtakPreferences) {
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    // The section is the one that must hold the start date after the run, and null means that
    // nothing may be stored. Saving switched off wins over the apart box: "false" with "true"
    // expects neither section to be written.
    const struct {
        const char* save;
        const char* apart;
        const char* section;
    } cases[] = {{"true", "true", "MMKL_ARUANNE"}, {"true", "false", "ARUANNE"}, {"false", "true", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save + std::string("/") + c.apart);
        // Values saved by the previous case would still be in the file and could pass for this
        // one's, so each case starts without it.
        QFile::remove(ini);
        {
            // The inner block ends this object's life before the run opens the same file for
            // itself.
            zq::util::TUTF8IniFile file(ini);
            file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbSalvestaEMTAKAruParam"),
                             QString::fromLatin1(c.save));
            file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbEMTAKAruEraldi"),
                             QString::fromLatin1(c.apart));
            // The sales-tax report's own name among the preferences changes nothing.
            file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbSalvestaKMAruParam"),
                             QStringLiteral("false"));
        }
        answer(false, false);
        // The journal has no sales-tax classes: the report is empty, the values stay.
        EXPECT_EQ(RunKMAruanne(context, QStringLiteral("MMKL_ARUANNE")), nullptr);
        // A new object is opened after the run so that the values are read as the run left them in
        // the file.
        zq::util::TUTF8IniFile file(ini);
        // Both sections are read in every case, so a date stored in the wrong one fails as surely
        // as a missing one. For "true" and "false" the date must be under ARUANNE while
        // MMKL_ARUANNE stays empty.
        for (const char* section : {"MMKL_ARUANNE", "ARUANNE"})
            EXPECT_EQ(
                file.ReadString(QString::fromLatin1(section), QStringLiteral("ALGUSKUUPAEV"), QString()),
                c.section && QLatin1String(section) == QLatin1String(c.section) ? QStringLiteral("01.01.2026")
                                                                                : QString())
                << section;
    }
}

} // namespace
} // namespace zq::test
