// The sub-ledger balance windows and their prints on a small receivables
// journal, offscreen: the totals' plus and minus sides, the selection's
// captions, the positions a refresh keeps, which rows open their entry, the
// empty report, and the detail and turnover prints read back from PDF.

#include "finance/statements_ui/fmreskontra.h"
#include "finance/statements_ui/fmreskontraval.h"
#include "tests/finance/statements/subledger_journal.h"

#include "core/db/datasetmodel.h"
#include "core/db/displayformat.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmreskontra.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/txtexport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Expected amounts go through the program's own number formatting, so the tests don't spell out
// separators. The value is read from text as a decimal, never through floating point. The window's
// labels and the prints use different formats, so each caller passes the one it compares with.
QString money(const char* format, const char* value) {
    return zq::db::formatNumber(QString::fromLatin1(format),
                                zq::Decimal::fromString(QString::fromLatin1(value)));
}

// The fixture is itself the opener handed to the windows: ShowKanne only notes the entry and
// version asked for, and a test then compares the list.
class SubledgerWindows : public ::testing::Test, public TKanneOpener {
protected:
    void ShowKanne(int headId, int version) override { opened << qMakePair(headId, version); }

    // The order of these members matters. The journal is built in the folder, and the scope refers
    // to the dialogs, so both folder and dialogs are declared first and, as C++ destroys members
    // in reverse, go last.
    TempFolder folder;
    SubledgerJournal journal{folder};
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QList<QPair<int, int>> opened;

    // Closed windows are still waiting for their deferred deletion here. It is carried out now,
    // while the journal and the services they use are alive.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // January 2026 on the receivables account in EUR, by currency when asked.
    QPointer<TfmReskontra> window(bool byCurrency, const QVariantMap& extra = {}) {
        // The data module and the window are chosen by the same flag and must match: a currency
        // window gets a TdmReskontraVal, which the refresh test relies on when it casts data() to
        // that type.
        TdmReskontra* data = byCurrency ? new TdmReskontraVal(journal.db) : new TdmReskontra(journal.db);
        data->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        data->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        data->setParam(QStringLiteral("P_KONTO_ALG"), QStringLiteral("1210"));
        data->setParam(QStringLiteral("P_KONTO_LOPP"), QStringLiteral("1210"));
        data->setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
        // The extra parameters come after the defaults so that they can replace them: the
        // empty-report test turns the account range 1210 to 1210 into 9000 to 9999 this way.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            data->setParam(it.key(), it.value());
        TfmReskontra* w = byCurrency ? new TfmReskontraVal(set.services, nullptr, this)
                                     : new TfmReskontra(set.services, nullptr, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The window needs its data before it is set up, and all parameters are in place by then.
        // RefreshData comes last, when the window is shown and active.
        w->SetData(data);
        w->AfterConstruction();
        w->resize(1000, 700);
        w->show();
        w->activateWindow();
        // Qt delivers shortcuts only in an active window, so the helper waits for activation
        // before a test sends keys.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->RefreshData();
        return w;
    }

    // The print dialog answered: the boxes and radio buttons named are
    // ticked, then OK.
    void answerPrint(const QStringList& ticked) {
        // The handler is registered before the print starts, because the print doesn't go on until
        // the dialog is closed. The names are captured by value since the handler runs after this
        // function has returned. Options not named keep the state in which the dialog opened.
        whenModal([ticked](QWidget* dialog) {
            for (const QString& name : ticked) {
                if (auto* box = dialog->findChild<QCheckBox*>(name))
                    box->setChecked(true);
                else if (auto* radio = dialog->findChild<QRadioButton*>(name))
                    radio->setChecked(true);
                else
                    ADD_FAILURE() << "no option " << name.toStdString();
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
    // Prints to a PDF in the test's folder and gives back its text. The answer is prepared first,
    // since ExportPDF opens the dialog. Callers pass a new file name for each print, so no text is
    // read from an earlier one.
    QString printed(TfmReskontra& w, const QStringList& ticked, const char* file) {
        answerPrint(ticked);
        const QString pdf = folder.file(QString::fromLatin1(file));
        EXPECT_TRUE(w.ExportPDF(pdf, false));
        return pdfText(pdf);
    }
};

TEST_F(SubledgerWindows, OpeningBalancesSplitIntoPlusAndMinusSides) {
    QPointer<TfmReskontra> w = window(false);
    ASSERT_TRUE(w);
    // The customer with a zero balance has a header line too, which makes three.
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("grHead"))->model()->rowCount(), 3);
    // 100, -40 and 0: the zero counts on the minus side and adds nothing.
    const struct {
        // The amounts hang together: opening 100 - 40 = 60, period 70 - 0 = 70, closing 60 + 70 =
        // 130. The debit of 70 falls wholly on the plus side, 100 + 70 = 170, while the minus side
        // stays 40, and 170 - 40 is again 130. The minus sides are shown without a sign.
        const char* label;
        const char* value;
    } expected[] = {{"lbASKokku", "60"},  {"lbASPluss", "100"}, {"lbASMiinus", "40"},
                    {"lbDSum", "70"},     {"lbKSum", "0"},      {"lbPSKokku", "70"},
                    {"lbLSKokku", "130"}, {"lbLSPluss", "170"}, {"lbLSMiinus", "40"}};
    for (const auto& e : expected)
        EXPECT_EQ(child<QLabel>(w, QString::fromLatin1(e.label))->text(), money("#,##0.00", e.value))
            << e.label;
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKuupaev"))->text(),
              QStringLiteral("Kuupäev: 01.01.2026 kuni 31.01.2026"));
    w->close();
}

TEST_F(SubledgerWindows, SelectionCaptions) {
    struct Case {
        const char* name;
        QVariantMap params;
        const char* label;
        QString text;
    };
    // The text "NULL" as a parameter asks for rows that have no code, which is different from
    // leaving the parameter out: the first case gets a caption, the second an empty label. In the
    // third, the fixed-asset parameters must not disturb the caption of the EMTAK range. In the
    // last, a code is given but the label stays empty.
    const Case cases[] = {
        {"rows without a VAT code",
         {{QStringLiteral("P_KM_KOOD"), QStringLiteral("NULL")}},
         "lbKMKood",
         QStringLiteral("KM kood määramata")},
        {"no VAT code asked", {}, "lbKMKood", QString()},
        {"an EMTAK range beside a fixed-asset class",
         {{QStringLiteral("P_EMTAK_ALG"), QStringLiteral("10")},
          {QStringLiteral("P_EMTAK_LOPP"), QStringLiteral("20")},
          {QStringLiteral("P_PVK_ALG"), QStringLiteral("NULL")},
          {QStringLiteral("P_PVK_LOPP"), QStringLiteral("NULL")}},
         "lbEMTAK",
         QStringLiteral("EMTAK kl: 10 kuni 20")},
        {"state-accounting codes in a company without state accounts",
         {{QStringLiteral("P_R_TEH_PART_KOOD"), QStringLiteral("010000")}},
         "lblRRmtpFilt",
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<TfmReskontra> w = window(false, c.params);
        ASSERT_TRUE(w);
        EXPECT_EQ(child<QLabel>(w, QString::fromLatin1(c.label))->text(), c.text);
        w->close();
    }
}

TEST_F(SubledgerWindows, RefreshKeepsTheHeaderCurrencyAndRowPositions) {
    QPointer<TfmReskontra> w = window(true);
    ASSERT_TRUE(w);
    auto& data = static_cast<TdmReskontraVal&>(*w->data());
    // The positions are set from the outside in: header, then currency, then row. The inner sets
    // follow the outer ones, so moving the header last would lose the positions set below it.
    // Records count from 1, so record 2 is the second one.
    data.quResPais->first();
    data.quResVal->setRecNo(2);
    data.quResRead->setRecNo(2);
    // Makes sure the starting point is the dollar invoice; without that, the same comparison after
    // the refresh would prove nothing.
    ASSERT_EQ(data.quResRead->value(QStringLiteral("REA_SELGITUS")).toString(),
              QStringLiteral("Dollariarve"));
    // Someone books meanwhile: the refresh reads it and stays where it was.
    journal.addEntry({7, QDate(2026, 1, 20), QStringLiteral("1210"), 2, QStringLiteral("3000"), 0,
                      QStringLiteral("15"), QStringLiteral("Arve 7")});
    w->RefreshData();
    EXPECT_EQ(data.quResPais->recNo(), 1);
    // The code is trimmed because the field may come padded with spaces.
    EXPECT_EQ(data.quResVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed(), QStringLiteral("USD"));
    EXPECT_EQ(data.quResRead->value(QStringLiteral("REA_SELGITUS")).toString(),
              QStringLiteral("Dollariarve"));
    // The debit total rises from 70 to 85 by the 15 just booked. This shows that the refresh
    // really read the journal again and didn't keep its positions by doing nothing.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbDSum"))->text(), money("#,##0.00", "85"));
    // The row grid shows the currency's balance, not its code.
    auto* grRead = child<QTableView>(w, QStringLiteral("grRead"));
    auto* model = grRead->model();
    QStringList shown;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grRead->isColumnHidden(c))
            shown << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Saldo val."))) << shown.join(u'|').toStdString();
    // The list is searched for whole captions, so "Saldo val." doesn't count as "Val".
    EXPECT_FALSE(shown.contains(QStringLiteral("Val"))) << shown.join(u'|').toStdString();
    w->close();
}

// The accounts' grid shows its columns at the window's layout widths, also
// after a refresh reads its rows again.
TEST_F(SubledgerWindows, TheAccountsGridKeepsItsLayoutWidthsOverARefresh) {
    QPointer<TfmReskontra> w = window(false);
    ASSERT_TRUE(w);
    auto* grid = child<QTableView>(w, QStringLiteral("grHead"));
    // Describes the visible columns in order as field name and width, such as "P_KONTO/68". The
    // field name comes from a model role of its own, so the result doesn't depend on the captions.
    // One string compares order, visibility and width at once.
    auto widths = [&] {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                out << grid->model()
                               ->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole)
                               .toString() +
                           QLatin1Char('/') + QString::number(grid->horizontalHeader()->sectionSize(c));
        return out.join(u' ').toStdString();
    };
    const std::string layout =
        "P_KONTO/68 KONTO_NIMI/210 P_AK/63 ALLKONTO_NIMI/207 ALGSALDO/80 D_SUM/80 K_SUM/80 "
        "PER_SALDO/80 LOPPSALDO/80";
    EXPECT_EQ(widths(), layout);
    w->RefreshData();
    // Compared with the layout again and not with the first reading, so widths that the refresh
    // fitted to the contents would show up here.
    EXPECT_EQ(widths(), layout);
    w->close();
}

TEST_F(SubledgerWindows, OnlyJournalRowsOpenTheirEntry) {
    QPointer<TfmReskontra> w = window(false);
    ASSERT_TRUE(w);
    auto& rows = *w->data()->quResRead;
    // Alfa's rows: the opening (0), two journal rows (1) and the closing (2).
    const struct {
        // The record number counts from 1. The list holds the entry and version that F3 must ask
        // for, and is empty for the opening and closing rows, which belong to no single entry.
        int row;
        int type;
        QList<QPair<int, int>> opened;
    } cases[] = {{1, 0, {}}, {2, 1, {{5, 0}}}, {3, 1, {{6, 0}}}, {4, 2, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The list is shared by the whole test, so it is emptied for each row; otherwise row 3
        // would also show the entry opened from row 2.
        opened.clear();
        rows.setRecNo(c.row);
        // Checked before the key is sent, so that a changed test journal is reported as a wrong
        // row type and not as a wrong opening.
        ASSERT_EQ(rows.value(QStringLiteral("REA_TYYP")).toInt(), c.type);
        QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F3);
        EXPECT_EQ(opened, c.opened);
    }
    w->close();
}

TEST_F(SubledgerWindows, EmptySelectionSaysSoAndLeavesNoWindow) {
    QPointer<TfmReskontra> w = window(false, {{QStringLiteral("P_KONTO_ALG"), QStringLiteral("9000")},
                                              {QStringLiteral("P_KONTO_LOPP"), QStringLiteral("9999")}});
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Antud tingimustele vastab tühi aruanne")});
    // The window may already be gone or only be closed and waiting for deletion; both are
    // accepted. For the same reason this test doesn't require w to be set beforehand.
    EXPECT_FALSE(w && w->isVisible());
}

TEST_F(SubledgerWindows, ZeroLineIsLeftOutOfTheDetailPrintAndShownInTheTurnoverOnlyWhenAsked) {
    QPointer<TfmReskontra> w = window(false);
    ASSERT_TRUE(w);
    const QString kokku = money("### ### ### ##0.00", "60");
    struct Case {
        const char* name;
        QStringList ticked;
        QStringList present;
        QStringList absent;
    };
    // "Gamma OÜ" is the customer with nothing but zeros. The detail print leaves it out even with
    // zero lines ticked, while the turnover print follows the box. "Arve 5" is a journal row, so
    // it shows up in the detail print and not in the turnover. All three prints come from one
    // window, so each must leave it ready for the next.
    const Case cases[] = {
        {"detail print, zero lines asked for",
         {QStringLiteral("cbDetailid"), QStringLiteral("cbNaitaNullised")},
         {QStringLiteral("Reskontro"), QStringLiteral("Alfa OÜ"), QStringLiteral("Beeta AS"),
          QStringLiteral("Arve 5"), QStringLiteral("Dollariarve"), QStringLiteral("Maksta")},
         {QStringLiteral("Gamma OÜ")}},
        {"turnover print",
         {},
         {QStringLiteral("Alfa OÜ"), QStringLiteral("Beeta AS"), kokku},
         {QStringLiteral("Gamma OÜ"), QStringLiteral("Arve 5")}},
        {"turnover print with zero lines",
         {QStringLiteral("cbNaitaNullised")},
         {QStringLiteral("Gamma OÜ"), QStringLiteral("Pluss saldod:"), kokku},
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each print its own file, "zero1.pdf" and so on. The temporary array
        // behind constData lives until the whole statement ends, so the pointer is valid
        // throughout the call.
        const QString text =
            printed(*w, c.ticked, QByteArray("zero" + QByteArray::number(++n) + ".pdf").constData());
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << "\n" << text.toStdString();
    }
    // The prints leave the window's rows following its header again.
    EXPECT_FALSE(w->data()->Trykkimisel);
    EXPECT_TRUE(w->data()->quResRead->isActive());
    w->close();
}

TEST_F(SubledgerWindows, SelectedPrintsTheCurrentLineWithTheWholeReportsTotals) {
    QPointer<TfmReskontra> w = window(false);
    ASSERT_TRUE(w);
    // Record 2 is "Beeta AS"; the print of the selected line goes by the header's current record.
    w->data()->quResPais->setRecNo(2);
    const QString text = printed(*w, {QStringLiteral("rbValitud")}, "valitud.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("Beeta AS"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Alfa OÜ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(money("### ### ### ##0.00", "60"))) << "the report's opening total";
    // 170 is the closing balance of the first customer, 100 + 70, whose name must not be printed.
    // The amount can therefore come only from the totals of the whole report.
    EXPECT_TRUE(text.contains(money("### ### ### ##0.00", "170"))) << "the plus side of the closing";

    const QString detail =
        printed(*w, {QStringLiteral("rbValitud"), QStringLiteral("cbDetailid")}, "valitud2.pdf");
    EXPECT_TRUE(detail.contains(QStringLiteral("Beeta AS"))) << detail.toStdString();
    // The dollar invoice belongs to the first customer, so finding it here would mean that the
    // detail rows were not limited to the selected line.
    EXPECT_FALSE(detail.contains(QStringLiteral("Dollariarve"))) << detail.toStdString();
    w->close();
}

TEST_F(SubledgerWindows, CurrencyDetailPrintLabelsEachCurrencyGroup) {
    QPointer<TfmReskontra> w = window(true);
    ASSERT_TRUE(w);
    struct Case {
        const char* name;
        QStringList ticked;
        QStringList present;
        QStringList absent;
    };
    // The pairs of present and absent texts tell the two detail prints apart. A search for
    // "Deebet" would also match "Deebet val.", so the base-currency case needs the longer caption
    // ruled out as well. In the first case each currency has its own group label, and the 50 is an
    // amount in the row's currency.
    const Case cases[] = {
        {"in the rows' currency",
         {QStringLiteral("cbDetailid"), QStringLiteral("rbValuutas")},
         {QStringLiteral("USD tehinguvaluutas"), QStringLiteral("EUR tehinguvaluutas"),
          QStringLiteral("Deebet val."), QStringLiteral("Saldo val."), money("#,##0.00", "50")},
         {QStringLiteral("põhivaluutas")}},
        {"in the base currency",
         {QStringLiteral("cbDetailid")},
         {QStringLiteral("EUR põhivaluutas"), QStringLiteral("Deebet")},
         {QStringLiteral("tehinguvaluutas"), QStringLiteral("Deebet val.")}},
        {"turnover print with the currency lines",
         {},
         {QStringLiteral("Algsaldo val."), QStringLiteral("USD"), money("### ### ### ### ##0.00", "50")},
         {QStringLiteral("Gamma OÜ")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text =
            printed(*w, c.ticked, QByteArray("val" + QByteArray::number(++n) + ".pdf").constData());
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << "\n" << text.toStdString();
    }
    w->close();
}

TEST_F(SubledgerWindows, TextExportListsTheRowsTheCurrencyLinesAndTheHeaders) {
    // The currency window adds its currency lines between the rows and the headers. The whole list
    // is compared, so the order of the entries counts as well as their names.
    const struct {
        bool byCurrency;
        QStringList captions;
    } cases[] = {{false, {QStringLiteral("Read"), QStringLiteral("Päised")}},
                 {true, {QStringLiteral("Read"), QStringLiteral("Valuutaread"), QStringLiteral("Päised")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byCurrency);
        QPointer<TfmReskontra> w = window(c.byCurrency);
        ASSERT_TRUE(w);
        // A new module for each window, so the entries of the first case don't add to those of the
        // second.
        zq::ui::TdmBaasTxtExport module;
        ASSERT_TRUE(w->AddExportData(module));
        QStringList captions;
        for (int i = 0; i < module.Entries().count(); ++i)
            captions << module.Entries().at(i).caption;
        EXPECT_EQ(captions, c.captions);
        w->close();
    }
}

} // namespace
} // namespace zq::test
