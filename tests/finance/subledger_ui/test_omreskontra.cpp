// The ledger windows over the demo's November 2026 invoices: opened through
// the command with the filter answered by key and mouse events, the
// partners, totals and rows with their captions, the commands the window
// enables, "Ava kanne" on F3 and a double click, the export's two grids and
// an empty result closing the window with its message.
#include "tests/finance/subledger_ui/reskontra_fixture.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/omresdatasets.h"
#include "ui/framework/txtexport.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

namespace zq::test {
namespace {

using zq::subledger::ReskontraLiik;
using zq::subledger::TfmOMReskontra;

// The partner rows as "sub-account name requested paid open".
QStringList partnerRows(TfmOMReskontra& w) {
    zq::db::MemDataSet& t = w.dataSets().dsAruPais();
    QStringList out;
    // The loop moves the cursor through all partners, and the window's rows follow the current
    // partner. The position is therefore remembered here and put back after the loop.
    const int keep = t.recNo();
    for (t.first(); !t.eof(); t.next())
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(t.fieldByName(QStringLiteral("P_ALLKONTO_NR")).asString(),
                        t.fieldByName(QStringLiteral("ALLKONTO_NIMI")).asString(),
                        t.fieldByName(QStringLiteral("TASUDA")).asDecimal().rescaled(2).toString(),
                        t.fieldByName(QStringLiteral("TASUTUD")).asDecimal().rescaled(2).toString(),
                        t.fieldByName(QStringLiteral("VOLG")).asDecimal().rescaled(2).toString());
    t.setRecNo(keep);
    return out;
}

// The captions as the user sees them, left to right. Visual positions are turned into logical
// columns first, so moved columns come in their shown order, and hidden ones are left out.
QStringList headers(QTableView& grid) {
    QStringList out;
    for (int v = 0; v < grid.model()->columnCount(); ++v) {
        const int c = grid.horizontalHeader()->logicalIndex(v);
        if (!grid.isColumnHidden(c))
            out << grid.model()->headerData(c, Qt::Horizontal).toString();
    }
    return out;
}

// Finds a partner by its exact name and gives its row in the grid, or -1 if there is none; the
// first match wins. Unlike partnerRows() it leaves the cursor where the search ended, so callers
// select the row in the grid afterwards.
int rowOf(TfmOMReskontra& w, const QString& name) {
    zq::db::MemDataSet& t = w.dataSets().dsAruPais();
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName(QStringLiteral("ALLKONTO_NIMI")).asString() == name)
            return t.recNo() - 1;
    return -1;
}

using ReskontraWindow = ReskontraTest;

TEST_F(ReskontraWindow, TheSalesLedgerShowsTheDemosPartnersAndRows) {
    // The answer is prepared before run(), since the command opens the filter as a modal window
    // and does not return until it is closed.
    answer({.konto = QStringLiteral("1200")});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(filterCaption, QStringLiteral("Müügireskontra tingimused"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müügireskontra - kõik"));
    EXPECT_EQ(w->TSActionId, QStringLiteral("MYYGIRESKONTRA"));
    ASSERT_TRUE(w->TSParams);
    EXPECT_FALSE(w->TSParams->isEmpty());

    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKuupaev"))->text(),
              QStringLiteral("Kuupäev: 01.11.2026 kuni 30.11.2026"));
    // Only the beginning is compared, which leaves the text after the account number free.
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("lbKonto"))->text().startsWith(QStringLiteral("Konto: 1200")))
        << child<QLabel>(w, QStringLiteral("lbKonto"))->text().toStdString();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbAllkonto"))->text(), QStringLiteral("Allkonto: kõik"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbArve"))->text(), QStringLiteral("Arve: kõik"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbRefEraldi"))->text(), QStringLiteral("Referentsid koos"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbValEraldi"))->text(), QStringLiteral("Valuutad eraldi"));

    // Captions are compared exactly, including the trailing blanks of "Val   ".
    EXPECT_EQ(headers(*child<QTableView>(w, QStringLiteral("grPais"))),
              (QStringList{QStringLiteral("Konto nr."), QStringLiteral("Ak. nr."),
                           QStringLiteral("Allkonto nimi (partner)"), QStringLiteral("Val   "),
                           QStringLiteral("Küsitud"), QStringLiteral("Makstud"), QStringLiteral("Saldo")}));
    EXPECT_EQ(headers(*child<QTableView>(w, QStringLiteral("grAruPaisKokku"))),
              (QStringList{QStringLiteral("Val"), QStringLiteral("Küsitud kokku"),
                           QStringLiteral("Makstud kokku"), QStringLiteral("Saldo kokku")}));
    EXPECT_EQ(
        headers(*child<QTableView>(w, QStringLiteral("grRead"))),
        (QStringList{QStringLiteral("Kuupäev"), QStringLiteral("Mak.kuup."), QStringLiteral("Dok. summa"),
                     QStringLiteral("Katteks"), QStringLiteral("Arve saldo"), QStringLiteral("Makse saldo"),
                     QStringLiteral("Selgitus"), QStringLiteral("Kanne"), QStringLiteral("Dokument"),
                     QStringLiteral("-nr."), QStringLiteral("Projekt")}));

    // As of 30.11.2026 Põhjala Puit has paid 600.00 of its 1240.00.
    const QStringList rows = partnerRows(*w);
    // The line holds the start and the end of a partner row, parted by a bar. "1 Põhjala Puit OÜ |
    // 667.28" asks for a row that starts with "1 Põhjala Puit OÜ " and ends with " 667.28". The
    // blanks beside the bar keep 1667.28 from matching, and the requested and paid amounts between
    // them are not checked.
    const auto open = [&rows](const QString& line) {
        return std::any_of(rows.begin(), rows.end(), [&line](const QString& r) {
            return r.startsWith(line.section(u'|', 0, 0)) && r.endsWith(line.section(u'|', 1, 1));
        });
    };
    // The warehouse's February invoice 1001 of 27.28 is open besides.
    EXPECT_TRUE(open(QStringLiteral("1 Põhjala Puit OÜ | 667.28"))) << rows.join(u'\n').toStdString();
    // The warehouse's invoices: Saare Kala's four of March 2025, 30.69 +
    // 24.68 + 74.03 + 55.24, and Baltic Trade's nails of November.
    EXPECT_TRUE(open(QStringLiteral("2 Saare Kala OÜ | 184.64"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(open(QStringLiteral("7 Baltic Trade SIA | 135.00"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(open(QStringLiteral("3 Pärnu Ehitus AS | 620.00"))) << "the invoice due in December is open";
    // There must be a totals row before first() and the field are read. The currency code is
    // trimmed because it may be padded.
    ASSERT_GE(w->dataSets().dsAruPaisKokku().recordCount(), 1);
    w->dataSets().dsAruPaisKokku().first();
    EXPECT_EQ(w->dataSets().dsAruPaisKokku().fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed(),
              QStringLiteral("EUR"));

    // Choosing Põhjala Puit in the grid shows its invoice and payment rows.
    const int row = rowOf(*w, QStringLiteral("Põhjala Puit OÜ"));
    // rowOf() gives -1 for a missing partner, and an index made from that would be invalid and
    // select nothing.
    ASSERT_GE(row, 0);
    child<QTableView>(w, QStringLiteral("grPais"))->setFocus();
    child<QTableView>(w, QStringLiteral("grPais"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grPais"))->model()->index(row, 2));
    // Selecting the grid row has to reach the module as well: the current partner is asked from
    // the module, not from the grid.
    ASSERT_NE(w->data()->CurrentPais(), nullptr);
    EXPECT_EQ(w->data()->CurrentPais()->ALLKONTO_NIMI, QStringLiteral("Põhjala Puit OÜ"));
    ASSERT_GE(child<QTableView>(w, QStringLiteral("grRead"))->model()->rowCount(), 2);
    // The grid and the module's Read() must have equally many rows, because the checks below use a
    // grid row number as an index into Read().
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("grRead"))->model()->rowCount(),
              int(w->data()->Read().size()));

    // The plain window has no problem or interest commands.
    EXPECT_FALSE(child<QMenu>(w, QStringLiteral("Probleemsed1"))->menuAction()->isVisible());
    EXPECT_FALSE(child<QMenu>(w, QStringLiteral("mnuArvutaViivised"))->menuAction()->isVisible());
    EXPECT_EQ(child<QAction>(w, QStringLiteral("Avakanne1"))->shortcut(), QKeySequence(Qt::Key_F3));

    // F3 in the rows grid and a double click open the entry of the row.
    child<QTableView>(w, QStringLiteral("grRead"))->setFocus();
    child<QTableView>(w, QStringLiteral("grRead"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grRead"))->model()->index(0, 0));
    // The expected entry is noted before the key is pressed, from the same row that was just made
    // current.
    const int headId = w->data()->Read()[0].HEAD_ID;
    // A shortcut of an action works only in the active window, and an offscreen window is not sure
    // to become active by itself.
    QApplication::setActiveWindow(w);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F3);
    child<QTableView>(w, QStringLiteral("grRead"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grRead"))->model()->index(1, 0));
    const int second = w->data()->Read()[1].HEAD_ID;
    // visualRect() is in the coordinates of the viewport, so the mouse events below go to the
    // viewport and not to the table itself.
    const QRect cell = child<QTableView>(w, QStringLiteral("grRead"))
                           ->visualRect(child<QTableView>(w, QStringLiteral("grRead"))->model()->index(1, 0));
    QTest::mouseClick(child<QTableView>(w, QStringLiteral("grRead"))->viewport(), Qt::LeftButton, {},
                      cell.center());
    QTest::mouseDClick(child<QTableView>(w, QStringLiteral("grRead"))->viewport(), Qt::LeftButton, {},
                       cell.center());
    // Exactly two entries in this order: F3 opened that of row 0 and the double click that of row
    // 1. The single click before it opened none.
    EXPECT_EQ(shownEntries, (QList<int>{headId, second}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(ReskontraWindow, TheExportTakesTheRowsThenThePartners) {
    answer({.konto = QStringLiteral("1200")});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr);
    zq::ui::TdmBaasTxtExport module;
    // The export module is bound to the window before the window adds its data to it.
    ASSERT_TRUE(module.BindForm(w));
    ASSERT_TRUE(w->AddExportData(module));
    ASSERT_EQ(module.Entries().count(), 2);
    EXPECT_EQ(module.Entries().at(0).caption, QStringLiteral("Read"));
    // Addresses are compared, so the export must refer to the window's own data sets and not to
    // copies. The window therefore has to stay open while the export reads them.
    EXPECT_EQ(module.Entries().at(0).dataSet, &w->dataSets().dsAruRead());
    EXPECT_EQ(module.Entries().at(1).caption, QStringLiteral("Päised"));
    EXPECT_EQ(module.Entries().at(1).dataSet, &w->dataSets().dsAruPais());
}

TEST_F(ReskontraWindow, TheCaptionNamesTheDebtChoice) {
    // The debt choice decides the words after the dash: 1 is debts only, 2 overdue debts only and
    // 4 debts with prepayments.
    const struct {
        ReskontraLiik liik;
        const char* konto;
        int valik;
        const char* caption;
    } cases[] = {
        {ReskontraLiik::Ostu, "2000", 2, "Ostureskontra - ainult ületähtaegsed võlad"},
        {ReskontraLiik::Ostu, "2000", 1, "Ostureskontra - ainult võlad"},
        {ReskontraLiik::Myygi, "1200", 4, "Müügireskontra - ainult võlad ja ettemaksud"},
    };
    for (const auto& c : cases) {
        // The end date is emptied explicitly to override the default of the answer, and the date
        // label then reads "alates" with the start date alone.
        answer({.kuni = {}, .konto = QString::fromLatin1(c.konto), .valik = c.valik});
        TfmOMReskontra* w = run(c.liik);
        ASSERT_NE(w, nullptr) << c.caption << dialogs.Messages().join(u'\n').toStdString();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKuupaev"))->text(),
                  QStringLiteral("Kuupäev: alates 01.11.2026"));
        w->close();
        // Delivers the posted deletion, so that the window of this case is gone before the next
        // one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "closing frees the window";
    }
}

TEST_F(ReskontraWindow, AnEmptyResultClosesTheWindowWithItsMessage) {
    // A period without matching rows, combined with the choice of debts only, leaves nothing to
    // show.
    answer({.alates = QStringLiteral("01.01.2019"),
            .kuni = QStringLiteral("31.01.2019"),
            .konto = QStringLiteral("1200"),
            .valik = 1});
    // The caller gets null and the user exactly one message, so an empty ledger is never left on
    // the screen.
    EXPECT_EQ(run(ReskontraLiik::Myygi), nullptr);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Antud päringule vastab tühi aruanne")});
}

TEST_F(ReskontraWindow, CancellingTheFilterOpensNothing) {
    // Escape is sent to the filter itself while it is modal, so it has to be arranged before
    // run().
    whenModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(run(ReskontraLiik::Ostu), nullptr);
    // Cancelling also returns null, like an empty result, but without a message. That silence is
    // the difference between the two.
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(ReskontraWindow, ByReferenceTheProblemCommandsFollowTheRow) {
    answer({.konto = QStringLiteral("1200"), .arvedEraldi = true});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // Keeping references apart makes the command choose another module class, and the problem and
    // interest menus come with it.
    ASSERT_NE(dynamic_cast<zq::subledger::TdmMyResRef*>(w->data()), nullptr);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbRefEraldi"))->text(), QStringLiteral("Referentsid eraldi"));
    EXPECT_TRUE(child<QMenu>(w, QStringLiteral("Probleemsed1"))->menuAction()->isVisible());
    EXPECT_TRUE(child<QMenu>(w, QStringLiteral("mnuArvutaViivised"))->menuAction()->isVisible());
    // Compared with the module's own answer instead of a fixed value, so the check holds whether
    // or not interest can be calculated for this data.
    EXPECT_EQ(child<QMenu>(w, QStringLiteral("mnuArvutaViivised"))->menuAction()->isEnabled(),
              w->data()->CanArvutaViivised());
    EXPECT_EQ(child<QAction>(w, QStringLiteral("mnuViivisValitudVolale"))->isEnabled(),
              w->data()->CanArvutaViivised());

    const int row = rowOf(*w, QStringLiteral("Põhjala Puit OÜ"));
    ASSERT_GE(row, 0);
    child<QTableView>(w, QStringLiteral("grPais"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grPais"))->model()->index(row, 2));
    // Taken after the partner was selected, because the rows belong to the current partner.
    const auto& read = w->data()->Read();
    ASSERT_FALSE(read.empty());
    // Without these two flags the loop would also pass if the partner had rows of one kind only,
    // and the switching of the command would not be tested.
    bool sawInvoice = false, sawPayment = false;
    for (int i = 0; i < int(read.size()); ++i) {
        child<QTableView>(w, QStringLiteral("grRead"))
            ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grRead"))->model()->index(i, 0));
        // A row of type 23 is treated as an invoice and every other type as a payment; only an
        // invoice can be moved to the problem debts.
        const bool invoice = read[size_t(i)].REA_TYYP == 23;
        sawInvoice = sawInvoice || invoice;
        sawPayment = sawPayment || !invoice;
        // Follows the selection: the command has to be switched again on each change of the
        // current row, on for an invoice and off for a payment.
        EXPECT_EQ(child<QAction>(w, QStringLiteral("Kannavalitudvlgprobleemseks1"))->isEnabled(), invoice)
            << i;
    }
    EXPECT_TRUE(sawInvoice);
    EXPECT_TRUE(sawPayment);
}

TEST_F(ReskontraWindow, CommandsWithoutAModuleDoNothing) {
    // Made directly and not through the command, so no data module is bound to it.
    TfmOMReskontra w(set.services);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Reskontra"));
    w.SeaPealkiri(QStringLiteral("Ostureskontra"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ostureskontra"));
    // Each of these can be reached before a module is there, so it has to return quietly; a crash
    // or a message fails the test.
    w.Kannakikprobleemseks1Click();
    w.mnuViivisKoigileClick();
    w.AvaKanne();
    w.RefreshData();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // With no current row there is no debt to move, so the command starts disabled.
    EXPECT_FALSE(child<QAction>(w, QStringLiteral("Kannavalitudvlgprobleemseks1"))->isEnabled());
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(ReskontraWindow, ARefusedTransferOfTheSelectedDebtIsShownAndLeavesNoEntry) {
    // References are kept apart because the command to move a debt is shown only in that form of
    // the ledger.
    answer({.konto = QStringLiteral("1200"), .arvedEraldi = true});
    TfmOMReskontra* w = run(ReskontraLiik::Myygi);
    ASSERT_NE(w, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // Põhjala Puit's first reference is settled: its invoice row has
    // nothing left to move.
    const int row = rowOf(*w, QStringLiteral("Põhjala Puit OÜ"));
    ASSERT_GE(row, 0);
    child<QTableView>(w, QStringLiteral("grPais"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grPais"))->model()->index(row, 2));
    const auto& read = w->data()->Read();
    // Looks for the partner's first invoice row; -1 means none was found, and the loop stops at
    // the first hit.
    int invoice = -1;
    for (int i = 0; i < int(read.size()) && invoice < 0; ++i)
        if (read[size_t(i)].REA_TYYP == 23)
            invoice = i;
    ASSERT_GE(invoice, 0);
    child<QTableView>(w, QStringLiteral("grRead"))
        ->setCurrentIndex(child<QTableView>(w, QStringLiteral("grRead"))->model()->index(invoice, 0));
    // trigger() does nothing on a disabled action, so the refusal below would not be tested
    // without this. The command depends on the kind of row, not on the amount left, which is why a
    // settled invoice still offers it.
    ASSERT_TRUE(child<QAction>(w, QStringLiteral("Kannavalitudvlgprobleemseks1"))->isEnabled());
    const QString onProblemAccount =
        QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE KONTO_NR = '1290'");
    // The count before is kept because the demo data may already have rows on this account; only
    // the difference matters.
    const int before = value(onProblemAccount).toInt();
    child<QAction>(w, QStringLiteral("Kannavalitudvlgprobleemseks1"))->trigger();
    // Asserted so that front() below has a message to read, and so that a refusal is told once and
    // not repeated.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("Kannet ei kinnitatud")))
        << dialogs.Messages().front().toStdString();
    // The refusal must leave no trace in either place: the module lists no entry as made, and the
    // row count read from the database is unchanged.
    EXPECT_TRUE(w->data()->TehtudKanded().empty());
    EXPECT_EQ(value(onProblemAccount).toInt(), before) << "no half entry stays";
    // An entry is opened for the user only when a transfer succeeds, so nothing may be shown here.
    EXPECT_TRUE(shownEntries.isEmpty());
    EXPECT_TRUE(w->isVisible()) << "the window goes on";
}

} // namespace
} // namespace zq::test
