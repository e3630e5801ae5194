// The ledger by invoice reference over the demo's November 2026 invoices:
// its reference grid between the partners and the rows, the rows following
// the chosen reference, the export's three grids; and the ledger prints
// rendered to PDF and read back with pdftotext (all partners with their
// rows and totals, the selected partner alone, the reference level).
#include "tests/finance/subledger_ui/reskontra_fixture.h"

#include "core/db/memdataset.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/fmomresref.h"
#include "finance/subledger_ui/fmomresrep.h"
#include "finance/subledger_ui/omresdatasets.h"
#include "ledger/maindata/firlink.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/print_form_registry.h"
#include "tests/support/report_long_values.h"
#include "ui/framework/txtexport.h"
#include "ui/report/outputs.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::subledger::ReskontraLiik;
using zq::subledger::TfmOMReskontra;
using zq::subledger::TfmOMResPrint;
using zq::subledger::TfmOMResRef;

// Walks the header by visual position and maps each position to its logical column, so the list
// follows the order on screen even when sections have been moved. Hidden columns are left out,
// which lets a test compare both the order and the visibility with one list.
QStringList shownHeaders(QTableView& grid) {
    QStringList out;
    for (int v = 0; v < grid.model()->columnCount(); ++v) {
        const int c = grid.horizontalHeader()->logicalIndex(v);
        if (!grid.isColumnHidden(c))
            out << grid.model()->headerData(c, Qt::Horizontal).toString();
    }
    return out;
}

// Finds the partner's index in the module's list and makes the same row current in the partner
// grid, so the window reacts as it does to a user's choice. This relies on the grid showing
// partners in the module's order. Were a name to occur twice, the last one would be taken. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void choosePartner(TfmOMReskontra& w, const QString& name) {
    zq::db::MemDataSet& t = w.dataSets().dsAruPais();
    int row = -1;
    for (int i = 0; i < int(w.data()->Pais().size()); ++i)
        if (w.data()->Pais()[size_t(i)].ALLKONTO_NIMI == name)
            row = i;
    ASSERT_GE(row, 0) << name.toStdString();
    child<QTableView>(w, QStringLiteral("grPais"))->setFocus();
    child<QTableView>(w, QStringLiteral("grPais"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grPais"))->model()->index(row, 2));
    // recNo counts from 1 and the list from 0: for the partner at index 1 the data set must stand
    // on record 2. This shows that the data set followed the grid.
    ASSERT_EQ(t.recNo() - 1, row);
}

// Adds to the ledger fixture a way to answer the print options dialog from code and to turn the
// resulting report into searchable text. A test calls createReport first, checks the pointer, and
// then passes the report to pdf.
class ReskontraPrint : public ReskontraTest {
protected:
    // With the default values no control is touched and OK is pressed, so the dialog's own initial
    // settings decide what prints.
    struct Options {
        bool valitud = false;
        bool detailid = true;
        bool cancel = false;
    };

    // The window's print after its options dialog is answered as given;
    // the dialog's caption is kept.
    std::unique_ptr<zq::ui::TfmBaasQReport> createReport(TfmOMReskontra& w, const Options& o) {
        // The handler is registered before CreateReport is called, because the dialog is answered
        // while that call is still running. The options are captured by copy, and this is captured
        // to bring the caption and the visibility back to the test.
        zq::test::whenModal([this, o](QWidget* d) {
            auto* dialog = qobject_cast<TfmOMResPrint*>(d);
            if (!dialog) {
                // Some other dialog is closed unanswered, so that it does not hold up the run;
                // printCaption then keeps its earlier value.
                d->close();
                return;
            }
            printCaption = dialog->windowTitle();
            firmaInfoShown = child<QCheckBox>(dialog, QStringLiteral("cbDetailneFirmaInfo"))->isVisible();
            if (o.valitud)
                click(child<QRadioButton>(dialog, QStringLiteral("rbValitud")));
            // A click toggles the box, so this turns the rows off only because the dialog opens
            // with the box ticked.
            if (!o.detailid)
                click(child<QCheckBox>(dialog, QStringLiteral("cbDetailid")));
            // The button comes last, since it ends the dialog and the settings have to be made by
            // then.
            QTest::mouseClick(o.cancel ? child<QPushButton>(dialog, QStringLiteral("btCancel"))
                                       : child<QPushButton>(dialog, QStringLiteral("btOk")),
                              Qt::LeftButton);
        });
        // The caller takes ownership of the report. The pointer is null when the dialog was
        // cancelled, so it has to be checked before use.
        return std::unique_ptr<zq::ui::TfmBaasQReport>(w.CreateReport());
    }

    QString pdf(zq::ui::TfmBaasQReport& report) {
        const QString path = dir.filePath(QStringLiteral("reskontra.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        zq::report::PdfOutput out(&file);
        report.QuickRep1.exportTo(out);
        // Closing flushes what is still buffered; pdfText opens the file by its path and would
        // otherwise risk reading an incomplete document.
        file.close();
        return pdfText(path);
    }

    // The directory belongs to one test's fixture and is removed with it. Within a test, a second
    // call of pdf overwrites the first file.
    QTemporaryDir dir;
    QString printCaption;
    // Holds a meaningful value only after createReport has met the options dialog; until then it
    // is just the initial true.
    bool firmaInfoShown = true;
};

using ReskontraByReference = ReskontraTest;

TEST_F(ReskontraByReference, TheReferencesStandBetweenThePartnersAndTheirRows) {
    answer({.konto = QStringLiteral("1200"), .arvedEraldi = true});
    TfmOMReskontra* opened = run(ReskontraLiik::Myygi);
    ASSERT_NE(opened, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    auto* w = qobject_cast<TfmOMResRef*>(opened);
    ASSERT_NE(w, nullptr) << "Arved eraldi opens the window by reference";
    EXPECT_EQ(child<QSplitter>(w, QStringLiteral("Splitter2"))->objectName(), QStringLiteral("Splitter2"));
    // indexOf gives -1 for a widget that is not directly in the splitter, so these two checks
    // prove the parent as well as the order from top to bottom.
    EXPECT_EQ(child<QSplitter>(w, QStringLiteral("Splitter2"))
                  ->indexOf(child<QTableView>(w, QStringLiteral("DBGrid1"))),
              0);
    EXPECT_EQ(child<QSplitter>(w, QStringLiteral("Splitter2"))
                  ->indexOf(child<QTableView>(w, QStringLiteral("grRead"))),
              1)
        << "the rows are under the references";
    EXPECT_EQ(shownHeaders(*child<QTableView>(w, QStringLiteral("DBGrid1"))),
              (QStringList{QStringLiteral("Viide"), QStringLiteral("Selgitus"), QStringLiteral("Dok. kuup."),
                           QStringLiteral("Tähtaeg"), QStringLiteral("Küsitud"), QStringLiteral("Makstud"),
                           QStringLiteral("Saldo"), QStringLiteral("Tähtajani")}))
        << "no contract column without Lepingud eraldi";
    EXPECT_TRUE(child<QMenu>(w, QStringLiteral("Probleemsed1"))->menuAction()->isVisible());

    // Pärnu Ehitus has two invoices, each on a reference of its own.
    choosePartner(*w, QStringLiteral("Pärnu Ehitus AS"));
    // The reference list and its current index are reached through TdmMyResRef, so the cast also
    // proves that the window works on the module by reference.
    auto* module = dynamic_cast<zq::subledger::TdmMyResRef*>(w->data());
    ASSERT_NE(module, nullptr);
    // Without at least one reference the loop below would run zero times and the test would pass
    // without checking anything.
    ASSERT_GE(module->RefRead().size(), 1u);
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->rowCount(),
              int(module->RefRead().size()));
    for (int i = 0; i < int(module->RefRead().size()); ++i) {
        child<QTableView>(w, QStringLiteral("DBGrid1"))->setFocus();
        child<QTableView>(w, QStringLiteral("DBGrid1"))
            ->setCurrentIndex(child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->index(i, 1));
        EXPECT_EQ(module->RefIndex(), i);
        // The id is read without a test for empty, so each reference of the partner chosen here
        // must have one.
        const int ref = *module->RefRead()[size_t(i)].P_REF_ID;
        ASSERT_EQ(child<QTableView>(w, QStringLiteral("grRead"))->model()->rowCount(),
                  int(module->Read().size()));
        ASSERT_FALSE(module->Read().empty());
        // A row without an invoice counts as -1, which matches no real id, so it fails the
        // comparison instead of being skipped.
        for (const auto& r : module->Read())
            EXPECT_EQ(r.ARVE_ID.value_or(-1), ref) << "the rows are the reference's own";
    }

    zq::ui::TdmBaasTxtExport exportModule;
    ASSERT_TRUE(exportModule.BindForm(w));
    ASSERT_TRUE(w->AddExportData(exportModule));
    ASSERT_EQ(exportModule.Entries().count(), 3);
    EXPECT_EQ(exportModule.Entries().at(0).caption, QStringLiteral("Read"));
    EXPECT_EQ(exportModule.Entries().at(1).caption, QStringLiteral("Viited"));
    // Comparing addresses shows that the export reads the window's own reference data set, and so
    // what the grid shows, rather than a copy.
    EXPECT_EQ(exportModule.Entries().at(1).dataSet, &w->dataSets().dsRefRead());
    EXPECT_EQ(exportModule.Entries().at(2).caption, QStringLiteral("Päised"));
}

TEST_F(ReskontraByReference, APlainModuleLeavesTheReferenceGridEmpty) {
    // The window is built directly on the services, without going through the opening dialog, so
    // no reference module stands behind it. Refreshing and printing must then do nothing, and do
    // it without a message.
    TfmOMResRef w(set.services);
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    w.RefreshData();
    EXPECT_EQ(w.CreateReport(), nullptr) << "nothing to print without a module";
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(ReskontraPrint, TheLedgerPrintsEveryPartnerWithRowsAndTotals) {
    answer({.konto = QStringLiteral("1200")});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(w->CanPrint());
    auto report = createReport(*w, {});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(printCaption, QStringLiteral("Müügireskontra - kõik : trükkimise seaded"));
    const zq::ledger::FirLink* link = zq().getFirLink();
    // The link may be null, so the expected value is true only when there is a link and it can
    // find companies; in the other cases the box must be hidden.
    EXPECT_EQ(firmaInfoShown, link && link->CanFind()) << "shown when companies can be looked up";
    const QString text = pdf(*report);
    for (const char* expected : {"Müügireskontra - kõik", "Kuupäev: 01.11.2026 kuni 30.11.2026",
                                 "Allkonto: kõik", "Referentsid koos", "Valuutad eraldi", "Allkonto / isik",
                                 "Maksekuup", "Põhjala Puit OÜ", "Pärnu Ehitus AS", "1-MA-2026-101", "Kokku"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The partner line carries its open balance, the totals the currency's:
    // Põhjala Puit's 640.00 and the warehouse's invoice 1001 of 27.28; in
    // all 640.00 + 620.00 of the journal and the warehouse's 27.28, Saare
    // Kala's 184.64 (30.69 + 24.68 + 74.03 + 55.24) and Baltic Trade's 135.00.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Põhjala Puit OÜ +EUR .*667[.,]28"))))
        << text.toStdString();
    // The parts add up to 1606.92. The pattern accepts an optional thousands separator and either
    // decimal sign, so it does not depend on the locale. As the dot does not match a line break,
    // the amount must stand on the same text line as the heading and the currency.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Kokku +EUR .*1.?606[.,]92"))))
        << text.toStdString();
}

TEST_F(ReskontraPrint, TheSelectedPartnerPrintsAloneAndWithoutRowsOnRequest) {
    answer({.konto = QStringLiteral("1200")});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr);
    choosePartner(*w, QStringLiteral("Pärnu Ehitus AS"));
    auto report = createReport(*w, {.valitud = true, .detailid = false});
    ASSERT_NE(report, nullptr);
    const QString text = pdf(*report);
    EXPECT_TRUE(text.contains(QStringLiteral("Pärnu Ehitus AS"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Põhjala Puit"))) << "only the selected partner";
    EXPECT_FALSE(text.contains(QStringLiteral("Kokku"))) << "no totals for one partner";
    EXPECT_FALSE(text.contains(QStringLiteral("Maksekuup"))) << "the row heading goes with the rows";
    EXPECT_FALSE(text.contains(QStringLiteral("1-MA-2026-102")));

    // The same window is asked to print a second time, so a cancel is also checked after a print
    // that succeeded.
    EXPECT_EQ(createReport(*w, {.cancel = true}), nullptr) << "cancel prints nothing";
}

TEST_F(ReskontraPrint, TheReferencePrintPutsEachReferenceBeforeItsRows) {
    answer({.konto = QStringLiteral("1200"), .arvedEraldi = true});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    auto report = createReport(*w, {});
    ASSERT_NE(report, nullptr);
    EXPECT_NE(dynamic_cast<zq::subledger::TfmOMResRepRef*>(report.get()), nullptr);
    const QString text = pdf(*report);
    for (const char* expected :
         {"Allkonto / isik /selgitus", "Dok.kuup.", "Tähtaeg", "-päevi", "Referentsid eraldi", "Kokku"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Every invoice of the month is listed under its reference, and the
    // reference line comes before the rows.
    const qsizetype reference = text.indexOf(QStringLiteral("Müügiarve 1-MA-2026-101"));
    ASSERT_GE(reference, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QStringLiteral("1-MA-2026-101"), reference + 10), reference)
        << "the invoice row under its reference\n"
        << text.toStdString();
}

// The plain and the by-reference print with the longest value in every
// field: no text overlaps another or is cut.
TEST_F(ReskontraPrint, BothPrintsHoldTheLongestValuesOfEveryField) {
    for (const bool byReference : {false, true}) {
        SCOPED_TRACE(byReference ? "by reference" : "plain");
        answer({.konto = QStringLiteral("1200"), .arvedEraldi = byReference});
        TfmOMReskontra* w = run(ReskontraLiik::Myygi);
        ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
        auto report = createReport(*w, {});
        ASSERT_NE(report, nullptr);
        // The cast succeeds only for the reference report, so comparing it with the flag checks
        // both passes: the plain print must not be of that class.
        EXPECT_EQ(dynamic_cast<zq::subledger::TfmOMResRepRef*>(report.get()) != nullptr, byReference);
        printLong(*report, 3);
        // The report goes before the window it was created from is closed, and closing the window
        // lets the next pass start with one of its own.
        report.reset();
        w->close();
    }
}

// The sub-ledger window's print forms and the test that renders them.
TEST(ReskontraPrintForms, EveryFormIsRenderedWithTheLongestValues) {
    // The tests are named in plain strings that the compiler does not check, so renaming the test
    // above means changing the names here too.
    expectEveryFormRendered({{"TfmOMResRep", "ReskontraPrint.BothPrintsHoldTheLongestValuesOfEveryField"},
                             {"TfmOMResRepRef", "ReskontraPrint.BothPrintsHoldTheLongestValuesOfEveryField"}},
                            {QStringLiteral("finance/subledger_ui")});
}

TEST_F(ReskontraByReference, TheSelectedOverdueDebtMovesToTheProblemAccount) {
    answer({.konto = QStringLiteral("1200"), .arvedEraldi = true});
    // qobject_cast passes a null pointer through, so the one ASSERT below covers both a window
    // that did not open and one of another class.
    auto* w = qobject_cast<TfmOMResRef*>(run(ReskontraLiik::Myygi));
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // As of 30.11.2026 Põhjala Puit still owes 640.00 of 1-MA-2026-101,
    // due on 17.11.
    choosePartner(*w, QStringLiteral("Põhjala Puit OÜ"));
    auto* module = dynamic_cast<zq::subledger::TdmMyResRef*>(w->data());
    ASSERT_NE(module, nullptr);
    const QVariant arveId = value(QStringLiteral("SELECT ARVE_ID FROM ARVE WHERE NIMI = '1-MA-2026-101'"));
    int ref = -1;
    for (int i = 0; i < int(module->RefRead().size()); ++i)
        if (module->RefRead()[size_t(i)].P_REF_ID == arveId.toInt())
            ref = i;
    ASSERT_GE(ref, 0);
    // The reference is chosen before the rows are searched, because Read() holds only the rows of
    // the current reference. Partner, reference and row must be selected in this order.
    child<QTableView>(w, QStringLiteral("DBGrid1"))->setFocus();
    child<QTableView>(w, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->index(ref, 1));
    int invoice = -1;
    // The condition on invoice ends the scan at the first row of the type, and -1 remains when
    // there is none.
    for (int i = 0; i < int(module->Read().size()) && invoice < 0; ++i)
        if (module->Read()[size_t(i)].REA_TYYP == 23)
            invoice = i;
    ASSERT_GE(invoice, 0);
    child<QTableView>(w, QStringLiteral("grRead"))->setFocus();
    child<QTableView>(w, QStringLiteral("grRead"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grRead"))->model()->index(invoice, 0));
    // Triggering a disabled action does nothing, so without this check the failure would only
    // appear further down, as a missing entry.
    ASSERT_TRUE(child<QAction>(w, QStringLiteral("Kannavalitudvlgprobleemseks1"))->isEnabled());

    child<QAction>(w, QStringLiteral("Kannavalitudvlgprobleemseks1"))->trigger();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_EQ(module->TehtudKanded().size(), 1u);
    const int headId = module->TehtudKanded().front();
    EXPECT_EQ(shownEntries, QList<int>{headId}) << "the new entry is opened";
    const QVariantMap head{{QStringLiteral("H"), headId}};
    const QVariantMap h{{QStringLiteral("H"), headId}, {QStringLiteral("A"), arveId}};
    const QVariantMap a{{QStringLiteral("A"), arveId}};
    EXPECT_EQ(value(QStringLiteral("SELECT PARITOLU FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE = 0"), head)
                  .toInt(),
              4);
    EXPECT_EQ(value(QStringLiteral("SELECT KANDE_KUUP FROM KANDE_HEAD WHERE HEAD_ID = :H"), head).toDate(),
              QDate(2026, 11, 30));
    // Amounts are compared as whole cents, 640.00 becoming 64000, which avoids comparing
    // fractions. The filter on ARVE_ID also proves that the new row still points to the invoice it
    // moves.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(D_SUM * 100 AS INTEGER) FROM KANDE_READ WHERE HEAD_ID = :H "
                                   "AND KONTO_NR = '1290' "
                                   "AND ARVE_ID = :A"),
                    h)
                  .toInt(),
              64000);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(K_SUM * 100 AS INTEGER) FROM KANDE_READ WHERE HEAD_ID = :H "
                                   "AND KONTO_NR = '1200' "
                                   "AND ARVE_ID = :A"),
                    h)
                  .toInt(),
              64000);
    // The reference is settled on the receivable account.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT CAST(SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) * 100 AS INTEGER) FROM "
                        "KANDE_READ WHERE "
                        "KONTO_NR = '1200' AND ARVE_ID = :A AND STATE = 0 AND KANDE_KUUP <= '2026-11-30'"),
                    a)
                  .toInt(),
              0);
}

} // namespace
} // namespace zq::test
