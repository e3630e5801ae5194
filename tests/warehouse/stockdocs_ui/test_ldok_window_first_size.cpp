// The stock-document windows at the programs' first size: each kind opens
// within the client area of an 808 x 582 main window with its totals
// (labels and figures), its head fields and buttons in sight, at least four
// rows of the rows grid and whole dates; a wider window gives the grid the
// rows its head no longer takes; and a second document leaves the first
// one's totals as they were.

#include "tests/support/child_widget.h"
#include "tests/support/first_size_main_window.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;

// The head's date fields.
const char* const kDates[] = {"DOK_KUUP",   "MAKSUSTAMIS_KUUP", "MAKSETAHTAEG", "DOK_KUUP_2",
                              "DOK_KUUP_3", "TARNETAHTAEG",     "KEHTIV_KUNI"};

class LDokWindowFirstSize : public LDokWindow {
protected:
    // The window of a new document of the type, opened as the program opens
    // one, its dates on a date of two-digit day and month.
    TfmLDokMDI* openNew(FirstSizeMainWindow& main, const char* code) {
        zq::posting::LDokFullDesc* desc = nullptr;
        for (int i = 0; i < sets->stockSet().Count(); ++i)
            if (sets->stockSet().at(i).tehLiikKood == QLatin1String(code))
                desc = &sets->stockSet().at(i);
        if (!desc)
            return nullptr;
        TfmLDokMDI* w = TfmLDokMDI::NewDocument(*services, *desc);
        if (!w)
            return nullptr;
        zq::db::QueryDataSet& head = w->Desktop()->quLDokHead();
        head.edit();
        for (const char* date : kDates)
            if (head.findField(QLatin1String(date)))
                head.setValue(QLatin1String(date), QDate(2026, 12, 28));
        head.post();
        main.open(w);
        return w;
    }
    // The shown widgets of the panel that the user does not see whole.
    static QStringList cutOff(const FirstSizeMainWindow& main, const QWidget& window, const QWidget& panel) {
        QStringList cut;
        for (const QWidget* c : panel.findChildren<QWidget*>())
            if (c->isVisibleTo(&window) && !c->isWindow() && !main.wholeInSight(*c))
                cut << c->objectName() + u' ' + QString::number(main.seen(*c).width()) + u'/' +
                           QString::number(c->width());
        return cut;
    }
    static void cancelAll(FirstSizeMainWindow& main) {
        for (QMdiSubWindow* sub : main.area().subWindowList()) {
            auto* w = qobject_cast<TfmLDokMDI*>(sub->widget());
            if (w && w->Desktop() && (w->GetState() == 3 || w->GetState() == 5))
                w->Desktop()->CancelEdit();
            delete sub;
        }
    }
};

TEST_F(LDokWindowFirstSize, EveryKindOfDocumentFitsTheFirstSize) {
    const struct {
        const char* code;
        const char* kind;
    } kinds[] = {
        {"MYA", "sales invoice"},          {"MYAEL", "sale into the EU"},
        {"SAL", "dispatch note"},          {"MTE", "sales order"},
        {"SL", "goods receipt"},           {"OSA", "purchase invoice"},
        {"OSAEL", "purchase from the EU"}, {"OAR", "purchase at cost"},
        {"OST", "purchase order"},         {"SLEL", "movement to an EU warehouse"},
        {"ALG", "opening stock"},
    };
    FirstSizeMainWindow main;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        TfmLDokMDI* w = openNew(main, k.code);
        ASSERT_NE(w, nullptr) << k.code;
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(main.area().viewport()->rect().contains(frame->geometry())) << k.code;
        EXPECT_EQ(w->findChild<QScrollArea*>(QStringLiteral("zqContentScrollArea")), nullptr)
            << k.code << ": the content needs no scrolling";
        EXPECT_EQ(cutOff(main, *w, *zq::test::child<QWidget>(w, QStringLiteral("pnInvoiceTotals"))),
                  QStringList())
            << k.code << ": totals";
        EXPECT_EQ(cutOff(main, *w, *zq::test::child<QWidget>(w, QStringLiteral("pnHead"))), QStringList())
            << k.code << ": head";
        EXPECT_EQ(cutOff(main, *w, *zq::test::child<QWidget>(w, QStringLiteral("pnControl"))), QStringList())
            << k.code << ": control panel";
        int totalsShown = 0;
        for (const auto& t : w->totalLines())
            totalsShown += t.baseText->isVisibleTo(w) || t.valText->isVisibleTo(w) ? 1 : 0;
        EXPECT_GE(totalsShown, 5) << k.code << ": figures shown";
        EXPECT_GE(FirstSizeMainWindow::rowsShown(*zq::test::child<QTableView>(w, QStringLiteral("grRead"))),
                  4)
            << k.code;
        int dates = 0;
        for (const char* date : kDates) {
            TfmLDokMDI::THeadField* f = w->headField(QLatin1String(date));
            auto* edit = f ? qobject_cast<QLineEdit*>(f->control) : nullptr;
            if (!edit || !edit->isVisibleTo(w))
                continue;
            ++dates;
            EXPECT_EQ(edit->text(), QStringLiteral("28.12.2026")) << k.code << ' ' << date;
            EXPECT_TRUE(FirstSizeMainWindow::textFits(*edit)) << k.code << ' ' << date;
        }
        EXPECT_GE(dates, 1) << k.code;
        delete frame;
    }
    cancelAll(main);
}

// Panels that fit side by side share a row in a wide (maximised) window: its
// head takes fewer rows than at the first size, and the rows grid has them.
TEST_F(LDokWindowFirstSize, AWideWindowGivesTheRowsTheHeadsSpareRows) {
    FirstSizeMainWindow main;
    TfmLDokMDI* narrow = openNew(main, "MYA");
    ASSERT_NE(narrow, nullptr);
    const int narrowHead = zq::test::child<QWidget>(narrow, QStringLiteral("pnHead"))->height();
    const int narrowRows =
        FirstSizeMainWindow::rowsShown(*zq::test::child<QTableView>(narrow, QStringLiteral("grRead")));
    cancelAll(main);
    main.window().resize(1600, 582);
    QApplication::processEvents();
    TfmLDokMDI* wide = openNew(main, "MYA");
    ASSERT_NE(wide, nullptr);
    qobject_cast<QMdiSubWindow*>(wide->parentWidget())->showMaximized();
    QApplication::processEvents();
    ASSERT_GT(wide->width(), 1500);
    EXPECT_LT(zq::test::child<QWidget>(wide, QStringLiteral("pnHead"))->height(), narrowHead);
    EXPECT_GT(FirstSizeMainWindow::rowsShown(*zq::test::child<QTableView>(wide, QStringLiteral("grRead"))),
              narrowRows);
    EXPECT_EQ(cutOff(main, *wide, *zq::test::child<QWidget>(wide, QStringLiteral("pnHead"))), QStringList());
    cancelAll(main);
}

// Two sales invoices open: the first keeps its figures, in sight, while
// the second is made and after the first is active again. The figures:
// 2 x 25.00 at 9 % VAT is 50.00 + 4.50, 10 x 0.50 at 24 % is 5.00 + 1.20.
TEST_F(LDokWindowFirstSize, ASecondDocumentLeavesTheFirstsTotals) {
    FirstSizeMainWindow main;
    TfmLDokMDI* first = openNew(main, "MYA");
    ASSERT_NE(first, nullptr);
    chooseFirst(*first, "LAHTE_LADU");
    typeHead(*first, "VAL_KOOD", QStringLiteral("EUR"));
    typeRow(*first, 0, QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("25"));
    typeRow(*first, 1, QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.5"));
    QTest::keyClick(zq::test::child<QTableView>(first, QStringLiteral("grRead")), Qt::Key_Up);
    const QStringList expected{QStringLiteral("55,00"), QStringLiteral("5,70"), QStringLiteral("60,70")};
    const auto figures = [&main](TfmLDokMDI& w) {
        QStringList shown;
        for (const char* field : {"KAUBAD_KOKKU", "KAIBEMAKS", "KOIK_KOKKU"})
            for (const auto& t : w.totalLines())
                if (t.baseField == QLatin1String(field))
                    shown << (t.baseText->isVisible() && main.wholeInSight(*t.baseText)
                                  ? t.baseText->text()
                                  : QStringLiteral("-"));
        return shown;
    };
    ASSERT_EQ(figures(*first), expected);
    TfmLDokMDI* second = openNew(main, "MYA");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(figures(*second),
              (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(figures(*first), expected) << "behind the second";
    main.area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(figures(*first), expected) << "active again";
    // Maximised, as the user may have it, and a third document opened so.
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(figures(*first), expected) << "maximised";
    TfmLDokMDI* third = TfmLDokMDI::NewDocument(*services, type("MYA"));
    ASSERT_NE(third, nullptr);
    main.area().addSubWindow(third)->showMaximized();
    QTest::qWait(30);
    main.area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(figures(*first), expected) << "after a maximised third";
    cancelAll(main);
}

} // namespace
} // namespace zq::test
