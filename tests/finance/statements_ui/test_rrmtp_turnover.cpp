// The state-accounting account turnover over a small journal: the window's
// grid as the user reads it (each balance on one side, the period's net
// turnover), its parameter lines, and the filter's values as the report
// takes them.
#include "finance/statements_ui/fmrrmtpkontokaibmik.h"
#include "tests/finance/statements/small_journal.h"

#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Besides the small journal's rows on 1000 (no codes), account 2000 with
// transaction-partner codes:
//   10  2026-01-10  D 2000 100 (TP A)   K 5000
//   11  2026-01-15  K 2000 150 (TP A)   D 5000
//   12  2026-02-01  D 2000  30 (TP A)   K 5000
//   13  2026-02-10  K 2000  30 (TP A)   D 5000
//   14  2026-02-15  D 2000   5 (TP B)   K 5000
class RRmtpTurnover : public ::testing::Test {
protected:
    // The amounts leave A a net credit of 50 at the end of January (debit 100, credit 150), while
    // A's two February entries of 30 cancel each other. B is first booked on 15 February, so a
    // period starting on the 1st opens at zero for B. The expected rows in the tests depend on
    // these sums.
    void SetUp() override {
        add(10, QDate(2026, 1, 10), true, QStringLiteral("100"), QStringLiteral("A"));
        add(11, QDate(2026, 1, 15), false, QStringLiteral("150"), QStringLiteral("A"));
        add(12, QDate(2026, 2, 1), true, QStringLiteral("30"), QStringLiteral("A"));
        add(13, QDate(2026, 2, 10), false, QStringLiteral("30"), QStringLiteral("A"));
        add(14, QDate(2026, 2, 15), true, QStringLiteral("5"), QStringLiteral("B"));
    }

    // Books one balanced entry: `amount` goes to the debit or credit of 2000, and the 5000 row
    // takes :KS and :DS swapped. Only the 2000 row gets the partner code, so a filter on that code
    // leaves 5000 out. `id` is both the head id and the entry number.
    void add(int id, const QDate& date, bool debit2000, const QString& amount, const QString& tp) {
        execAsOwner(journal.db,
                    {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                                    "VALUES (:H, :H, 0, :D, 'MEMO')"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, VAL_KOOD, "
                                    "R_TEH_PART_KOOD) VALUES (:H, '2000', :DS, :KS, 'EUR', :TP)"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, VAL_KOOD) "
                                    "VALUES (:H, '5000', :KS, :DS, 'EUR')")},
                    {{QStringLiteral("H"), id},
                     {QStringLiteral("D"), date},
                     {QStringLiteral("DS"), debit2000 ? amount : QStringLiteral("0")},
                     {QStringLiteral("KS"), debit2000 ? QStringLiteral("0") : amount},
                     {QStringLiteral("TP"), tp}});
    }

    // The grid's rows as "account|TP|D. alg|K. alg|D. käibed|K. käibed|D. lõpp|K. lõpp".
    static QStringList gridRows(TfmRRmtpKontoKaibmik& w) {
        QAbstractItemModel* m = child<QTableView>(w, QStringLiteral("DBGrid1"))->model();
        // The model may load its rows in portions, and rowCount() counts only those loaded so far.
        // Without this loop a comparison could miss the later rows.
        while (m->canFetchMore({}))
            m->fetchMore({});
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            // Columns 2 to 4 are left out; 5 to 10 are the opening, turnover and closing pairs,
            // debit before credit.
            for (int c : {0, 1, 5, 6, 7, 8, 9, 10})
                cells << m->index(r, c).data(Qt::DisplayRole).toString();
            rows << cells.join(u'|');
        }
        // Sorted so that the comparison does not depend on the report's row order. Expected lists
        // of more than one row must be sorted the same way.
        rows.sort();
        return rows;
    }

    // The order of these members matters: the journal is built on the folder, and the scope refers
    // to the dialogs. Members are destroyed in reverse, so each user goes before what it uses.
    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

struct TurnoverCase {
    const char* name;
    // Sets only the conditions the case is about; the others keep the values of a newly made
    // window.
    std::function<void(TRRmtpKontoKaibmikParams&)> conditions;
    QStringList rows;
    QString line; // a parameter line the report shows
};

// A net balance fills one cell of its debit and credit pair and leaves the other empty. A zero net
// shows as 0,00 on the debit side.
TEST_F(RRmtpTurnover, EachBalanceShowsOnItsOwnSide) {
    const TurnoverCase cases[] = {
        {"February, exactly one account: opening debit 100 and credit 150, turnover 30 and 30",
         [](TRRmtpKontoKaibmikParams& p) {
             // A opens at 100 - 150, a credit of 50; its February turnover is 30 - 30, shown as
             // debit 0,00, so it closes at credit 50. B goes from 0 to debit 5.
             p.P_KUUP_ALG = QDate(2026, 2, 1);
             p.P_KUUP_LOPP = QDate(2026, 2, 28);
             p.P_KONTO_ALG = QStringLiteral("2000");
         },
         {QStringLiteral("2000|A||50,00|0,00|||50,00"), QStringLiteral("2000|B|0,00||5,00||5,00|")},
         QStringLiteral("Kontod: 2000")},
        {"only a start date covers that day; an account end alone starts from 0",
         [](TRRmtpKontoKaibmikParams& p) {
             // Only entry 12 falls on this day for 2000, so A moves from credit 50 by debit 30 to
             // credit 20. B has no row, as its one entry comes later.
             p.P_KUUP_ALG = QDate(2026, 2, 1);
             // The range from 0 takes in 1000 as well and stops before 5000.
             p.P_KONTO_LOPP = QStringLiteral("2000");
         },
         {QStringLiteral("1000||85,50||10,00||95,50|"), QStringLiteral("2000|A||50,00|30,00|||20,00")},
         QStringLiteral("Kuupäev: 01.02.2026")},
        {"\"NULL\" VAT code: the rows without one, over the widest period",
         [](TRRmtpKontoKaibmikParams& p) {
             // With no dates set nothing lies before the period, so the opening is zero and the
             // closing equals the turnover of 70,00.
             p.P_KONTO_ALG = QStringLiteral("1000");
             p.P_KM_KOOD = QStringLiteral("NULL");
         },
         {QStringLiteral("1000||0,00||70,00||70,00|")},
         QStringLiteral("KM kood määramata")},
        {"a state-accounting code",
         [](TRRmtpKontoKaibmikParams& p) { p.R_TEH_PART_KOOD = QStringLiteral("B"); },
         {QStringLiteral("2000|B|0,00||5,00||5,00|")},
         QStringLiteral("TP: B")},
        {"a code with quotes is a value, not SQL",
         [](TRRmtpKontoKaibmikParams& p) { p.R_TEH_PART_KOOD = QStringLiteral("B' OR '1'='1"); },
         {},
         QStringLiteral("TP: B' OR '1'='1")},
    };
    for (const TurnoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps one case's conditions from reaching the next.
        TfmRRmtpKontoKaibmik w(set.services, journal.db);
        c.conditions(w.Params);
        w.EsitusValuuta = QStringLiteral("EUR");
        w.RunReport();
        QStringList expected = c.rows;
        expected.sort();
        EXPECT_EQ(gridRows(w), expected);
        QStringList lines;
        auto* list = child<QListWidget>(w, QStringLiteral("lbAruParams"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        EXPECT_TRUE(lines.contains(c.line)) << lines.join(u'\n').toStdString();
        // The case's own line may stand anywhere in the list, but the currency line has to close
        // it.
        EXPECT_EQ(lines.last(), QStringLiteral("Esitusvaluuta: EUR"));
    }
}

// The print goes through the report engine: the PDF read back holds the
// title, the parameter lines as the header and each balance on its side.
TEST_F(RRmtpTurnover, ThePrintCarriesTheParameterLinesAndTheBalances) {
    TfmRRmtpKontoKaibmik w(set.services, journal.db);
    w.Params.P_KUUP_ALG = QDate(2026, 2, 1);
    w.Params.P_KUUP_LOPP = QDate(2026, 2, 28);
    w.Params.P_KONTO_ALG = QStringLiteral("2000");
    w.EsitusValuuta = QStringLiteral("EUR");
    w.RunReport();
    const QString pdf = folder.file(QStringLiteral("kaibmik.pdf"));
    {
        // The table print's column dialog is confirmed as it comes.
        ModalDriver driver([](QWidget* dialog) {
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btOk")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        // Must run while the driver is in scope, since the export opens a modal dialog that would
        // otherwise wait for a click.
        ASSERT_TRUE(w.ExportPDF(pdf, false));
    }
    const QString text = pdfText(pdf);
    for (const char* part : {"Riigi raamatupidamise kontokäibmik", "Kontod: 2000", "Esitusvaluuta: EUR"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // Partner A: opening credit 50, net turnover 0, closing credit 50;
    // partner B: the 5.00 debit of February.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2000 +A[^\\n]* 50,00 +0,00 +50,00\\n"))))
        << text.toStdString();
    // An empty side leaves only spaces in the PDF text, so each row reads as three amounts up to
    // the line end: opening, turnover, closing.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2000 +B[^\\n]* 0,00 +5,00 +5,00\\n"))))
        << text.toStdString();
}

// If the refresh read the conditions again, clearing the partner code would bring in A's row
// beside B's.
TEST_F(RRmtpTurnover, ARefreshRunsTheStatementItMadeFirst) {
    TfmRRmtpKontoKaibmik w(set.services, journal.db);
    w.Params.P_KONTO_ALG = QStringLiteral("2000");
    w.Params.R_TEH_PART_KOOD = QStringLiteral("B");
    w.EsitusValuuta = QStringLiteral("EUR");
    w.RunReport();
    ASSERT_EQ(gridRows(w).size(), 1);
    // Conditions changed after the first run do not change the report.
    w.Params.R_TEH_PART_KOOD.clear();
    w.RefreshData();
    EXPECT_EQ(gridRows(w), QStringList{QStringLiteral("2000|B|0,00||5,00||5,00|")});
}

TEST_F(RRmtpTurnover, TheFilterNeedsNoAccountsAndTurnsUnsetBoxesIntoNull) {
    TfmRRmtpKontoKaibmikFil filter(set.services, nullptr);
    // The end date and the end sub-account are left out on purpose, to see what the filter gives
    // for missing values.
    const QStringList saved{QStringLiteral("ALGUSKUUPAEV=01.02.2026"), QStringLiteral("ALLKONTO_ALG=12"),
                            QStringLiteral("P_KM_KOOD_NULL=true"), QStringLiteral("P_RIIGI_KOOD_NULL=true")};
    filter.LoadParams(&saved);
    EXPECT_EQ(filter.windowTitle(), QStringLiteral("Riigi rmtp kontokäibmik"));
    EXPECT_FALSE(filter.IsKontoRequired());
    QStringList messages;
    EXPECT_TRUE(filter.CheckParams(messages)) << messages.join(u'\n').toStdString();
    const TRRmtpKontoKaibmikParams p = filter.reportParams();
    EXPECT_EQ(p.P_KUUP_ALG, QDate(2026, 2, 1));
    EXPECT_FALSE(p.P_KUUP_LOPP.isValid());
    EXPECT_EQ(p.P_AK_ALG, 12);
    // A missing sub-account reads as 0, while a missing date stays invalid.
    EXPECT_EQ(p.P_AK_LOPP, 0);
    // The ticked box arrives as the text "NULL", the same value that selects rows without a VAT
    // code in the turnover cases above.
    EXPECT_EQ(p.P_KM_KOOD, QStringLiteral("NULL"));
    EXPECT_EQ(p.P_RIIGI_KOOD, QStringLiteral("NULL"));

    // Loading accepts text that is not a number; the error comes only when reportParams() converts
    // it.
    const QStringList bad{QStringLiteral("ALLKONTO_ALG=kaksteist")};
    filter.LoadParams(&bad);
    EXPECT_THROW(filter.reportParams(), zq::util::EZQError);
}

} // namespace
} // namespace zq::test
