// The trial balance's detail and summary prints, plain and by currency,
// read back from PDF: accounts without figures, "Näita nullised", "Valitud",
// "Valuutas", the archive layout, and the windows' queries after a print.

#include "finance/statements_ui/fmkaibmik.h"
#include "finance/statements_ui/fmkaibmikdetrep.h"
#include "finance/statements_ui/fmkaibmikkoond.h"
#include "finance/statements_ui/fmkaibmikval.h"
#include "tests/finance/statements/small_journal.h"
#include "tests/finance/statements/subledger_journal.h"

#include "core/db/displayformat.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using namespace zq::statements;

// Expected figures go through formatNumber rather than being typed out, so the separators are
// those the formatter gives; a pattern ending in 0.00 makes 125.5 look for two decimals.
QString money(const char* format, const char* value) {
    return zq::db::formatNumber(QString::fromLatin1(format),
                                zq::Decimal::fromString(QString::fromLatin1(value)));
}

// The line of the text that holds the marker, or empty.
QString lineWith(const QString& text, const QString& marker) {
    // The first matching line wins. Runs of spaces are collapsed, so lines from two prints compare
    // by their words and figures, not by the column spacing of the PDF text.
    for (const QString& line : text.split(u'\n'))
        if (line.contains(marker))
            return line.simplified();
    // No match gives an empty string, not a failure. Two missing lines would therefore compare
    // equal, and a caller has to check for emptiness itself.
    return {};
}

// One print and what its text must show: ticked holds object names of option controls, in the
// order they are set, while present and absent are texts looked for anywhere in the PDF.
struct PrintCase {
    const char* name;
    QStringList ticked;
    QStringList present;
    QStringList absent;
};

// Each test opens its windows through window() and answers the print options in advance, because
// the dialog is modal and blocks the call that opens it. The scope is declared after the dialogs
// it refers to, so it is destroyed before them.
class TrialBalancePrints : public ::testing::Test {
protected:
    TempFolder folder;
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};

    // A window closed with WA_DeleteOnClose is only scheduled for deletion. No event loop runs
    // after the test body, so the deletions are carried out here, while the services the windows
    // were made with still exist.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // January 2026 of the database, by currency when asked.
    QPointer<TfmKaibmik> window(zq::db::Database& db, bool byCurrency, const QVariantMap& extra = {}) {
        // The data module and the window are chosen by the same flag and have to match: the
        // by-currency window gets the by-currency module.
        TdmKaibmik* data = byCurrency ? new TdmKaibmikVal(db) : new TdmKaibmik(db);
        data->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        data->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            data->setParam(it.key(), it.value());
        TfmKaibmik* w = byCurrency ? new TfmKaibmikVal(set.services) : new TfmKaibmik(set.services);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The window has its data module before AfterConstruction runs and before the refresh
        // below fills the account and entry datasets.
        w->SetData(data);
        w->AfterConstruction();
        w->resize(1000, 700);
        w->show();
        w->activateWindow();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. Callers assert on the pointer instead, which turns null once
        // the window is deleted.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->RefreshData();
        return w;
    }

    // The print options answered: the boxes and radio buttons named are
    // ticked in order, then OK (or Cancel when asked).
    static void answerPrint(const QStringList& ticked, bool ok = true) {
        // This only registers the answer, so it must be called before the print is started. The
        // names are captured by value because the handler runs after this function has returned.
        whenModal([ticked, ok](QWidget* dialog) {
            // Controls are only switched on, never off: a case with nothing ticked relies on the
            // options of the print before it not being carried over. An unknown name fails the
            // test, but the loop goes on and the dialog is still answered, so the print does not
            // hang.
            for (const QString& name : ticked) {
                if (auto* box = dialog->findChild<QCheckBox*>(name))
                    box->setChecked(true);
                else if (auto* radio = dialog->findChild<QRadioButton*>(name))
                    radio->setChecked(true);
                else
                    ADD_FAILURE() << "no option " << name.toStdString();
            }
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(ok ? QStringLiteral("btOk") : QStringLiteral("btCancel")),
                Qt::LeftButton);
        });
    }
    QString printed(TfmKaibmik& w, const QStringList& ticked, const QString& file) {
        // The answer comes first, since ExportPDF opens the options and does not return until they
        // are closed.
        answerPrint(ticked);
        const QString pdf = folder.file(file);
        EXPECT_TRUE(w.ExportPDF(pdf, false));
        return pdfText(pdf);
    }
    // Every text is checked even after a miss, and each failure shows the whole text of the print.
    void expectTexts(const QString& text, const PrintCase& c) {
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << "\n" << text.toStdString();
    }
};

// Accounts 2000 "Võlad" and 5000 "Tühi konto" have no figures in January.
TEST_F(TrialBalancePrints, AccountsWithoutFiguresAndTheZeroBox) {
    SmallJournal journal{folder};
    QPointer<TfmKaibmik> w = window(journal.db, false);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->CanPrint());
    // The closing figure both summary prints must show, with or without the zero accounts.
    const QString closingPlus = money("### ### ### ##0.00", "125.5");
    // All four prints come from one window, so a print that left the datasets or the options
    // changed would also upset the cases after it.
    const PrintCase cases[] = {
        {"detail print",
         {QStringLiteral("cbDetailid")},
         {QStringLiteral("Käibmik"), QStringLiteral("Konto:"), QStringLiteral("Kassa"),
          QStringLiteral("Kontoritarbed"), QStringLiteral("Müük projektile"), QStringLiteral("Allkonto"),
          QStringLiteral("Kuupäev: 01.01.2026 kuni 31.01.2026")},
         {QStringLiteral("Tühi konto"), QStringLiteral("Võlad"), QStringLiteral("Veebruari müük"),
          QStringLiteral("Mustand"), QStringLiteral("Pluss saldod:")}},
        {"detail print, zero accounts asked for: still left out",
         {QStringLiteral("cbNaitaNullised"), QStringLiteral("cbDetailid")},
         {QStringLiteral("Kassa"), QStringLiteral("Kontoritarbed")},
         {QStringLiteral("Tühi konto"), QStringLiteral("Võlad")}},
        {"summary print",
         {},
         {QStringLiteral("Konto nimetus"), QStringLiteral("Kassa"), QStringLiteral("Kulud"),
          QStringLiteral("Kokku:"), QStringLiteral("Miinus saldod:"), closingPlus},
         {QStringLiteral("Tühi konto"), QStringLiteral("Võlad"), QStringLiteral("Kontoritarbed")}},
        {"summary print with zero accounts",
         {QStringLiteral("cbNaitaNullised")},
         {QStringLiteral("Tühi konto"), QStringLiteral("Võlad"), QStringLiteral("Kassa"), closingPlus},
         {QStringLiteral("Kontoritarbed")}},
    };
    QStringList totalsLines;
    int n = 0;
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each print its own file, tb1.pdf to tb4.pdf, so no case can read back
        // the output of an earlier one.
        const QString text = printed(*w, c.ticked, QStringLiteral("tb%1.pdf").arg(++n));
        expectTexts(text, c);
        // True for the two summary cases only; both detail cases tick cbDetailid and are passed
        // over.
        if (c.ticked.isEmpty() || c.ticked == QStringList{QStringLiteral("cbNaitaNullised")})
            totalsLines << lineWith(text, QStringLiteral("Kokku:"));
        // A print leaves the entry rows following the accounts.
        EXPECT_FALSE(w->data()->quKaibmikPais->controlsDisabled());
    }
    // The totals are the window's, not sums of the lines printed.
    ASSERT_EQ(totalsLines.size(), 2);
    // Without this, two prints lacking the totals line would pass the comparison below as equal
    // empty strings.
    EXPECT_FALSE(totalsLines[0].isEmpty());
    EXPECT_EQ(totalsLines[0], totalsLines[1]);
    // Moving to the fourth account after the prints must make the entry query run again with that
    // account as its parameter; a link left cut by a print would keep the old one.
    w->data()->quKaibmikPais->setRecNo(4);
    EXPECT_TRUE(w->data()->quKaibmikRead->isActive());
    EXPECT_EQ(w->data()->quKaibmikRead->param(QStringLiteral("P_KONTO")).toString(), QStringLiteral("4000"));
    w->close();
}

// "Valitud" prints the account the cursor stands on. The cursor is set once, before both prints,
// so the second case also shows that the first print left it in place.
TEST_F(TrialBalancePrints, SelectedPrintsTheCurrentAccountWithTheWholeReportsTotals) {
    SmallJournal journal{folder};
    QPointer<TfmKaibmik> w = window(journal.db, false);
    ASSERT_TRUE(w);
    // 4000 "Kulud" is the fourth account.
    w->data()->quKaibmikPais->setRecNo(4);
    // The summary must carry 125.5, the same figure the print of all accounts is checked for,
    // though the other accounts' names are gone.
    const PrintCase cases[] = {
        {"summary",
         {QStringLiteral("rbValitud")},
         {QStringLiteral("Kulud"), money("### ### ### ##0.00", "125.5")},
         {QStringLiteral("Kassa"), QStringLiteral("Müügitulu")}},
        {"detail",
         {QStringLiteral("rbValitud"), QStringLiteral("cbDetailid")},
         {QStringLiteral("Kulud"), QStringLiteral("Kontoritarbed")},
         {QStringLiteral("Kassa"), QStringLiteral("Müük projektile")}},
    };
    int n = 0;
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectTexts(printed(*w, c.ticked, QStringLiteral("sel%1.pdf").arg(++n)), c);
    }
    w->close();
}

// The receivables journal: account 1210 has a dollar row of 50.00 USD
// (40.00 EUR) in January besides its euro rows.
TEST_F(TrialBalancePrints, CurrencyPrintsShowEachCurrencyWithItsRows) {
    SubledgerJournal journal{folder};
    QPointer<TfmKaibmik> w = window(journal.db, true);
    ASSERT_TRUE(w);
    // The cast gives access to quKaibmikVal, the currency level between accounts and entry rows,
    // and shows that the window holds the by-currency module.
    auto* data = dynamic_cast<TdmKaibmikVal*>(w->data());
    ASSERT_TRUE(data);
    // The dollar row tells the cases apart: with rbValuutas it must show 50 and the "val."
    // columns, without it 40 and none of the "Deebet val." or "Saldo val." headings. The summary
    // leaves out the entry rows but keeps a row for each currency.
    const PrintCase cases[] = {
        {"detail in the rows' currency",
         {QStringLiteral("cbDetailid"), QStringLiteral("rbValuutas")},
         {QStringLiteral("USD"), QStringLiteral("Dollariarve"), QStringLiteral("Deebet val."),
          QStringLiteral("Kreedit val."), QStringLiteral("Saldo val."), QStringLiteral("Algsaldo val."),
          money("#,##0.00", "50")},
         {}},
        {"detail in the base currency",
         {QStringLiteral("cbDetailid")},
         {QStringLiteral("USD"), QStringLiteral("Dollariarve"), QStringLiteral("Arve 5"),
          money("#,##0.00", "40")},
         {QStringLiteral("Deebet val."), QStringLiteral("Saldo val.")}},
        {"summary with the currency rows",
         {},
         {QStringLiteral("Nõuded ostjate vastu"), QStringLiteral("Lõppsaldo val."), QStringLiteral("USD"),
          QStringLiteral("EUR"), QStringLiteral("Kokku:")},
         {QStringLiteral("Dollariarve"), QStringLiteral("Deebet val.")}},
    };
    int n = 0;
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectTexts(printed(*w, c.ticked, QStringLiteral("val%1.pdf").arg(++n)), c);
        // The accounts and the currencies are separate datasets, and a print must leave both with
        // their controls enabled.
        EXPECT_FALSE(data->quKaibmikPais->controlsDisabled());
        EXPECT_FALSE(data->quKaibmikVal->controlsDisabled());
    }
    // Both levels follow the selection again.
    data->quKaibmikPais->first();
    // Going to the first account has to open its currency rows, and going to the last of those has
    // to hand its code to the entry query. The field is trimmed, so padding does not count as a
    // difference.
    ASSERT_TRUE(data->quKaibmikVal->isActive());
    data->quKaibmikVal->last();
    EXPECT_EQ(data->quKaibmikRead->param(QStringLiteral("P_VAL_KOOD")).toString(),
              data->quKaibmikVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed());
    w->close();
}

TEST_F(TrialBalancePrints, TheOptionsPickTheFormAndItsLayout) {
    SubledgerJournal journal{folder};
    // form is the object name of the report expected, and compact tells whether the archive layout
    // with its lower rows is expected.
    struct Case {
        const char* name;
        bool byCurrency;
        QStringList ticked;
        const char* form;
        bool compact;
    };
    const Case cases[] = {
        {"summary", false, {}, "fmKaibmikKoond", false},
        {"detail, archive",
         false,
         {QStringLiteral("cbDetailid"), QStringLiteral("cbArhiiviRtykk")},
         "fmKaibmikDetRep",
         true},
        {"currency summary, archive", true, {QStringLiteral("cbArhiiviRtykk")}, "fmKaibmikKoondVal", true},
        {"currency detail", true, {QStringLiteral("cbDetailid")}, "fmKaibmikDetRepVal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfmKaibmik> w = window(journal.db, c.byCurrency);
        ASSERT_TRUE(w);
        answerPrint(c.ticked);
        // CreateReport asks the options and hands the report over to the caller, hence the
        // unique_ptr.
        std::unique_ptr<zq::ui::TfmBaasQReport> report(w->CreateReport());
        ASSERT_TRUE(report);
        EXPECT_EQ(report->objectName(), QLatin1String(c.form));
        EXPECT_EQ(report->QuickRep1.title(), QStringLiteral("Käibmik"));
        // The archive layout has rows of 9 and the normal one of 13, converted by the same px()
        // for the comparison.
        const double expected = zq::ui::TfmBaasQReport::px(c.compact ? 9 : 13);
        zq::report::ReportBand* repeating = nullptr;
        // The repeating band differs by form: qrbRead in the detail reports, QRBand2 in the
        // summaries.
        if (auto* detail = dynamic_cast<TfmKaibmikDetRep*>(report.get()))
            repeating = detail->qrbRead;
        else
            repeating = report->QRBand2;
        EXPECT_DOUBLE_EQ(repeating->height(), expected);
        // The currency summary repeats a second band, the currency row, which has to shrink along
        // with the account row.
        if (auto* val = dynamic_cast<TfmKaibmikKoondVal*>(report.get())) {
            EXPECT_DOUBLE_EQ(val->qrbValuutaRida->height(), expected);
        }
        // The report is released before the window that created it is closed.
        report.reset();
        w->close();
    }
    // Cancelled options print nothing.
    QPointer<TfmKaibmik> w = window(journal.db, false);
    answerPrint({}, false);
    EXPECT_EQ(w->CreateReport(), nullptr);
    // ExportPDF opens the options anew, so it needs an answer of its own. After Cancel it must
    // return false and also leave no file behind.
    answerPrint({}, false);
    EXPECT_FALSE(w->ExportPDF(folder.file(QStringLiteral("none.pdf")), false));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("none.pdf"))));
    w->close();
}

} // namespace
} // namespace zq::test
