// The stock-document window laid out by its type's screen form: head
// fields and panels shown or hidden by the form's entries, the tab order,
// the order-row column, the VAT and extra-cost tabs and their buttons, the
// rounding edit; and the rows' commands, hints and sorting.

#include "tests/support/child_widget.h"
#include "tests/support/window_keys.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;
using zq::util::DialogAnswer;

// Fixture for windows built from a type's screen form. A test first changes the form that type()
// hands out, then makes the window, because the window takes its layout from the form while it is
// being made. The test then looks up widgets by object name and reads what is shown, enabled or
// recorded in dialogs. The type descriptions last for the whole test, so a change made for one
// window is still there for the next unless it is put back.
class LDokWindowLayout : public LDokWindowTest {
protected:
    // The purchase type with the built-in purchase layout, changed by edit
    // before its window is made.
    TfmLDokMDI* purchaseWindow(const std::function<void(zq::ui::LDokForm&)>& edit = {}) {
        zq::posting::LDokFullDesc& desc = type("OSA");
        // Refilling on every call puts back entries an earlier call in the same test had hidden,
        // so each edit starts from the built-in layout. Other members of the description, such as
        // tellOpt, keep what the test gave them.
        zq::ui::LDokForm::FillDefaultLayout(desc.screenForm(), 2);
        if (edit)
            edit(desc.screenForm());
        return newWindow("OSA");
    }
    // Returns void because ASSERT_NE needs a void function. A missing entry ends this helper
    // before the pointer is used, but the calling test runs on with the failure recorded.
    static void hide(zq::ui::LDokForm& form, const char* entry) {
        zq::ui::TFormControlDesc* c = form.findControl(QLatin1String(entry));
        ASSERT_NE(c, nullptr) << entry;
        c->visible = false;
    }
    // Gives nullptr when the window has no head field of that name; the tests here use the result
    // directly, so they must name an entry the window builds.
    static QWidget* control(TfmLDokMDI& w, const char* entry) {
        TfmLDokMDI::THeadField* f = w.headField(QLatin1String(entry));
        return f ? f->control : nullptr;
    }
    static bool columnShown(TfmLDokMDI& w, const QString& field) {
        QAbstractItemModel* m = zq::test::child<QTableView>(w, QStringLiteral("grRead"))->model();
        // The view may show the rows through one or more proxy models; the loop goes down to the
        // data set's own model, which is the one that can map a field to a column.
        while (auto* p = qobject_cast<QAbstractProxyModel*>(m))
            m = p->sourceModel();
        auto* model = qobject_cast<zq::db::DataSetModel*>(m);
        const int c = model->columnOf(model->dataSet()->findField(field));
        // A field without a column counts as not shown, and the check for a negative number comes
        // first so that the header is not asked about such a section. The source model's column
        // number is used on the view's header, which holds as long as the proxies keep the column
        // order.
        return c >= 0 && !zq::test::child<QTableView>(w, QStringLiteral("grRead"))
                              ->horizontalHeader()
                              ->isSectionHidden(c);
    }
};

TEST_F(LDokWindowLayout, TheBuiltInLayoutsShowTheirTypesFields) {
    TfmLDokMDI* sales = newWindow("MYA");
    ASSERT_NE(sales, nullptr);
    // isVisible() is true only when the parents are shown too, so the fields expected to be
    // visible also prove that the window is on screen and that the hidden ones are hidden by the
    // layout.
    EXPECT_TRUE(control(*sales, "LAHTE_LADU")->isVisible());
    EXPECT_FALSE(control(*sales, "SIHT_LADU")->isVisible());
    EXPECT_TRUE(control(*sales, "VIITENUMBER")->isVisible());
    EXPECT_FALSE(control(*sales, "OSTU_VIIDE")->isVisible());
    // The tab is asked for, not the page: a page behind another tab is not visible even when its
    // tab is. The tab is found through its page's index, so the check does not depend on the order
    // of the tabs.
    EXPECT_TRUE(
        zq::test::child<QTabWidget>(sales, QStringLiteral("pgVaheLehed"))
            ->isTabVisible(zq::test::child<QTabWidget>(sales, QStringLiteral("pgVaheLehed"))
                               ->indexOf(zq::test::child<QWidget>(sales, QStringLiteral("tabKaibemaks")))));
    EXPECT_FALSE(
        zq::test::child<QTabWidget>(sales, QStringLiteral("pgVaheLehed"))
            ->isTabVisible(zq::test::child<QTabWidget>(sales, QStringLiteral("pgVaheLehed"))
                               ->indexOf(zq::test::child<QWidget>(sales, QStringLiteral("tabLisakulu")))));
    // The sales VAT lines are computed from the rows: no buttons.
    EXPECT_FALSE(zq::test::child<QPushButton>(sales, QStringLiteral("btLisaKaibemaks"))->isEnabled());
    // A maximum height of 0 folds the button panel away, so it takes no room above or below the
    // lines.
    EXPECT_EQ(zq::test::child<QWidget>(sales, QStringLiteral("pnKaibemaksuNupud"))->maximumHeight(), 0);

    TfmLDokMDI* purchase = purchaseWindow();
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(control(*purchase, "SIHT_LADU")->isVisible());
    EXPECT_FALSE(control(*purchase, "LAHTE_LADU")->isVisible());
    EXPECT_TRUE(
        zq::test::child<QTabWidget>(purchase, QStringLiteral("pgVaheLehed"))
            ->isTabVisible(zq::test::child<QTabWidget>(purchase, QStringLiteral("pgVaheLehed"))
                               ->indexOf(zq::test::child<QWidget>(purchase, QStringLiteral("tabLisakulu")))));
    EXPECT_TRUE(zq::test::child<QPushButton>(purchase, QStringLiteral("btLisaKaibemaks"))->isEnabled())
        << "the purchase VAT lines are typed";
    EXPECT_EQ(purchase->headField(QStringLiteral("PART_ID"))->label->text(), QStringLiteral("Partner"));
}

// No two commands of a stock document window answer to one key (its menu's
// shortcuts, its buttons' and pages' mnemonics).
TEST_F(LDokWindowLayout, EachKeyOfTheWindowIsOneCommands) {
    TfmLDokMDI* sales = newWindow("MYA");
    ASSERT_NE(sales, nullptr);
    // An empty list means that no key is shared. Both layouts are tried because they show
    // different fields and pages.
    EXPECT_EQ(zq::test::sharedKeys(*sales), QStringList());
    TfmLDokMDI* purchase = purchaseWindow();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(zq::test::sharedKeys(*purchase), QStringList());
}

// A creator that made the document before the type had its built-in
// layout (the main window's "Uus") still gets the layout's grids.
TEST_F(LDokWindowLayout, AnEngineOpenedBeforeTheLayoutReadsTheLayoutsGrids) {
    // The order matters: the type is selected and the document made while the form is still empty.
    // Calling purchaseWindow() here would fill the layout first and the case would be lost.
    auto engine = std::make_shared<zq::stockdocs::TdmLDokDesktop>(zq(), *broker);
    engine->SelectTehLiik(type("OSA"));
    ASSERT_GT(engine->CreateDok(0, QString()), 0);
    ASSERT_FALSE(engine->quLDokKM().isActive()) << "the empty form has no VAT table";
    // The window shares the engine with the test, so the checks below see the same data sets that
    // the window's buttons work on.
    TfmLDokMDI* w = show(new TfmLDokMDI(*services, nullptr, engine, type("OSA")));
    w->UpdateControls();
    EXPECT_EQ(w->GetState(), 5);
    ASSERT_TRUE(engine->quLDokKM().isActive());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisaKaibemaks")), Qt::LeftButton);
    EXPECT_EQ(engine->quLDokKM().state(), zq::db::DataSetState::Insert);
    // Drops the line the click began, so that no half-typed row is left pending when the window
    // goes.
    engine->quLDokKM().cancel();
}

// The first document of a type after the start, made by its engine before
// its window (as the main window's "Uus" does), gets the defaults of the
// layout the window gives it: the same as the next document of the type.
TEST_F(LDokWindowLayout, TheFirstNewDocumentGetsTheDefaultsOfTheNext) {
    auto defaults = [](zq::stockdocs::TdmLDokDesktop& engine) {
        zq::db::QueryDataSet& head = engine.quLDokHead();
        const QString nr = head.value(QStringLiteral("DOK_NR")).toString();
        // The document's number differs from one document to the next, so the last item does not
        // hold the number itself: it says "DOK_NR" when DOK_TEG_NR equals it and "?" when it does
        // not. That lets two documents be compared with one expected list.
        return QStringList{head.value(QStringLiteral("DOK_KUUP")).toDate().toString(Qt::ISODate),
                           head.value(QStringLiteral("MAKSUSTAMIS_KUUP")).toDate().toString(Qt::ISODate),
                           head.value(QStringLiteral("DOK_TEG_NIMI")).toString(),
                           head.value(QStringLiteral("DOK_TEG_NR")).toString() == nr
                               ? QStringLiteral("DOK_NR")
                               : QStringLiteral("?")};
    };
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QStringList expected{today, today, QStringLiteral("Müügiarve"), QStringLiteral("DOK_NR")};
    auto engine = std::make_shared<zq::stockdocs::TdmLDokDesktop>(zq(), *broker);
    engine->SelectTehLiik(type("MYA"));
    ASSERT_GT(engine->CreateDok(0, QString()), 0);
    TfmLDokMDI* first = show(new TfmLDokMDI(*services, nullptr, engine, type("MYA")));
    first->UpdateControls();
    EXPECT_EQ(defaults(*engine), expected);
    TfmLDokMDI* next = newWindow("MYA");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(defaults(*next->Desktop()), expected);
}

TEST_F(LDokWindowLayout, APanelWithNothingShownLeavesTheTabOrder) {
    TfmLDokMDI* w = purchaseWindow([](zq::ui::LDokForm& form) {
        // These five entries are the ones that have to be off for pnSelgitus to have nothing left
        // to show. An entry the layout does not have is passed over.
        for (const char* e : {"SELGITUS", "OBJKL_KOOD", "PV_ID", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
            if (zq::ui::TFormControlDesc* c = form.findControl(QLatin1String(e)))
                c->visible = false;
    });
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(zq::test::child<QWidget>(w, QStringLiteral("pnSelgitus"))->isVisible());
    EXPECT_FALSE(w->tabPanels().contains(zq::test::child<QWidget>(w, QStringLiteral("pnSelgitus"))));
    // front() and back() need a list that is not empty, and with at least two panels they are
    // different ones.
    ASSERT_GE(w->tabPanels().size(), 2);
    EXPECT_EQ(w->tabPanels().front(), zq::test::child<QWidget>(w, QStringLiteral("pnPohiandmed")));
    EXPECT_EQ(w->tabPanels().back(), zq::test::child<QWidget>(w, QStringLiteral("Panel1")))
        << "the rows come last";

    // The same layout without the edit brings the panel back into the order, which shows that it
    // was left out because of the hidden entries.
    TfmLDokMDI* full = purchaseWindow();
    EXPECT_TRUE(full->tabPanels().contains(zq::test::child<QWidget>(full, QStringLiteral("pnSelgitus"))));
}

TEST_F(LDokWindowLayout, HidingTheReferenceNumberMovesThePurchaseReferenceIntoItsPlace) {
    // Both windows set the reference number's visibility themselves, so the comparison does not
    // hang on what the built-in layout says about it.
    TfmLDokMDI* both = purchaseWindow(
        [](zq::ui::LDokForm& form) { form.findControl(QStringLiteral("VIITENUMBER"))->visible = true; });
    ASSERT_NE(both, nullptr);
    // Lets the pending layout work run; before that x() may still give positions from before the
    // fields were arranged.
    QApplication::processEvents();
    const int viiteX = control(*both, "VIITENUMBER")->x();
    const int ostuX = control(*both, "OSTU_VIIDE")->x();
    // The case makes sense only if the reference number stands to the left when both are shown;
    // then hiding it leaves a place to move into. For the same reason the last check asks for a
    // smaller x, not for an exact one.
    ASSERT_LT(viiteX, ostuX);
    TfmLDokMDI* w = purchaseWindow([](zq::ui::LDokForm& form) { hide(form, "VIITENUMBER"); });
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(control(*w, "VIITENUMBER")->isVisible());
    EXPECT_TRUE(control(*w, "OSTU_VIIDE")->isVisible());
    EXPECT_LT(control(*w, "OSTU_VIIDE")->x(), ostuX);
}

TEST_F(LDokWindowLayout, TheOrderRowColumnShowsOnlyForDeliveriesAgainstAnOrder) {
    // The form asks for the column in every case, so tellOpt alone decides: with 2 and 5 it is
    // shown, with 0, 1 and 3 it stays hidden in spite of the form.
    const struct {
        int tellOpt;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {5, true}};
    for (const auto& c : cases) {
        // Set before the window is made; purchaseWindow() refills the screen form but leaves
        // tellOpt alone.
        type("OSA").tellOpt = c.tellOpt;
        TfmLDokMDI* w = purchaseWindow([](zq::ui::LDokForm& form) {
            form.findGrid(QStringLiteral("L_DOK_READ"))
                ->AddColumn(QStringLiteral("TELL_REA_NUM"), QStringLiteral("Tell. rida"),
                            QStringLiteral("TELL_REA_NUM"), true, false, 0, 40, true);
        });
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(columnShown(*w, QStringLiteral("TELL_REA_NUM")), c.shown) << c.tellOpt;
        // The item column is the control: it shows that the grid was laid out and that a false
        // above concerns the order-row column by itself.
        EXPECT_TRUE(columnShown(*w, QStringLiteral("ART_ID")));
    }
}

TEST_F(LDokWindowLayout, WithoutGridsThereIsNoPageControl) {
    TfmLDokMDI* w = purchaseWindow([](zq::ui::LDokForm& form) {
        form.findGrid(QStringLiteral("L_DOK_KM"))->visible = false;
        form.findGrid(QStringLiteral("L_LISA_KULUD"))->visible = false;
        // This grid gets an entry of its own here and is hidden through it, like the two above.
        form.AddGrid(QStringLiteral("Manused"), QStringLiteral("ATTD_L_DOK"))->visible = false;
    });
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(zq::test::child<QTabWidget>(w, QStringLiteral("pgVaheLehed"))->isVisible());
    // With the page control gone, Panel3 still has to be at least as high as pnControl asks for,
    // or the controls there could be squeezed.
    EXPECT_GE(zq::test::child<QWidget>(w, QStringLiteral("Panel3"))->minimumHeight(),
              zq::test::child<QWidget>(w, QStringLiteral("pnControl"))->sizeHint().height());
}

TEST_F(LDokWindowLayout, AVisibleEnabledRoundingEntryShowsTheRoundingEdit) {
    TfmLDokMDI* plain = purchaseWindow();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(zq::test::child<QLineEdit>(plain, QStringLiteral("dbedYmardusVal"))->isVisible());
    EXPECT_TRUE(zq::test::child<QLabel>(plain, QStringLiteral("dblbYMARDUS"))->isVisible());
    TfmLDokMDI* w = purchaseWindow([](zq::ui::LDokForm& form) {
        // Only enabled is switched on; the entry's visible flag stays as the built-in layout sets
        // it. The YMARDUS entry, whose label the plain window shows, is hidden in the same step.
        form.findControl(QStringLiteral("YMARDUS_VAL"))->enabled = true;
        form.findControl(QStringLiteral("YMARDUS"))->visible = false;
    });
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(zq::test::child<QLineEdit>(w, QStringLiteral("dbedYmardusVal"))->isVisible());
}

TEST_F(LDokWindowLayout, AMandatoryFieldLeftEmptyStopsTheConfirm) {
    TfmLDokMDI* w = purchaseWindow(
        [](zq::ui::LDokForm& form) { form.findControl(QStringLiteral("DOK_TEG_NR"))->required = true; });
    ASSERT_NE(w, nullptr);
    zq::db::QueryDataSet& head = w->Desktop()->quLDokHead();
    head.edit();
    // A new document can come with this number already filled in, as the sales type's does, so it
    // is emptied by hand. The empty QVariant writes null, and the change has to be posted before
    // the confirm.
    head.setValue(QStringLiteral("DOK_TEG_NR"), QVariant());
    head.post();
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 5);
    // back() must not be called on an empty list, so a confirm that showed no box stops the test
    // here.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    // Every missing entry on a line of its own, in a box titled as the window.
    EXPECT_EQ(dialogs.Recorded().back().text,
              QStringLiteral("KOHUSTUSLIK TÄITA:\r\nDokumendi tegelik number\r\n"));
    EXPECT_EQ(dialogs.Recorded().back().caption, w->windowTitle());
    // A partner whose person type was never set is named too.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET ISIKU_TYYP = NULL WHERE PART_ID = 2")});
    head.edit();
    head.setValue(QStringLiteral("PART_ID"), 2);
    head.post();
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 5);
    // DOK_TEG_NR is still empty from the first part, so both names are listed, the partner's type
    // ahead of the form's entry.
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("KOHUSTUSLIK TÄITA:\r\nPartneri tüüp\r\nDokumendi tegelik number\r\n"));
}

TEST_F(LDokWindowLayout, ACashPaymentMustCoverTheWholeDocument) {
    const struct {
        const char* paid;
        // Against a total of 100, a payment of 0 means no cash was paid and is let through, while
        // 50 covers half and is refused.
        bool refused;
    } cases[] = {{"0", false}, {"50", true}};
    for (const auto& c : cases) {
        TfmLDokMDI* w = newWindow("MYA");
        ASSERT_NE(w, nullptr);
        zq::db::QueryDataSet& head = w->Desktop()->quLDokHead();
        head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 15));
        head.setValue(QStringLiteral("LAHTE_LADU"), 1);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.fieldByName(QStringLiteral("KLIENT_MAKSIS_VAL")).setText(QString::fromLatin1(c.paid));
        // The total is written straight into the head, since the document has no rows to compute
        // it from.
        head.fieldByName(QStringLiteral("KOIK_KOKKU_VAL")).setText(QStringLiteral("100"));
        head.post();
        // The recorded messages pile up over both passes, so only those added after this point are
        // looked at. Other messages may be among them; the test asks just for the one about
        // partial payment.
        const qsizetype before = dialogs.Messages().size();
        QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
        const QStringList shown = dialogs.Messages().mid(before);
        EXPECT_EQ(shown.contains(QStringLiteral("Osaline sularahamakse ei ole toetatud!")), c.refused)
            << c.paid;
    }
}

TEST_F(LDokWindowLayout, RowsAreDeletedAfterTheQuestionAndSortedBothWays) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    for (const char* art : {"PLIIATS", "RAAMAT", "VIHIK"}) {
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QString::fromLatin1(art));
        rows.post();
    }
    // Reads the order from the data set itself, trimmed because the code may come padded with
    // blanks. The walk leaves the cursor past the last row.
    const auto order = [&rows] {
        QStringList items;
        for (rows.first(); !rows.eof(); rows.next())
            items << rows.value(QStringLiteral("ART_ID")).toString().trimmed();
        return items.join(u' ');
    };
    w->SortRowsBy(QStringLiteral("ART_ID"));
    EXPECT_EQ(order(), QStringLiteral("PLIIATS RAAMAT VIHIK"));
    w->SortRowsBy(QStringLiteral("ART_ID"));
    EXPECT_EQ(order(), QStringLiteral("VIHIK RAAMAT PLIIATS")) << "the same column again reverses";

    // A click on the column's title sorts by it, the next one reverses.
    QAbstractItemModel* m = zq::test::child<QTableView>(w, QStringLiteral("grRead"))->model();
    while (auto* p = qobject_cast<QAbstractProxyModel*>(m))
        m = p->sourceModel();
    auto* model = qobject_cast<zq::db::DataSetModel*>(m);
    QHeaderView* header = zq::test::child<QTableView>(w, QStringLiteral("grRead"))->horizontalHeader();
    const int artColumn = model->columnOf(rows.findField(QStringLiteral("ART_ID")));
    // The position is counted in the header's viewport, scrolling included, so the click has to go
    // to viewport() and not to the header. Five pixels in is inside the column's title.
    const QPoint title(header->sectionViewportPosition(artColumn) + 5, header->height() / 2);
    // The title continues the same switching as SortRowsBy: the last call left the rows falling,
    // so this click makes them rise and the next one makes them fall again.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(order(), QStringLiteral("PLIIATS RAAMAT VIHIK"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(order(), QStringLiteral("VIHIK RAAMAT PLIIATS"));

    // The focus in a head field: no column is chosen.
    control(*w, "DOK_KUUP")->setFocus();
    zq::test::child<QAction>(w, QStringLiteral("mnuSortReadAktiivneVeerg"))->trigger();
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Ühtegi veergu pole valitud"));

    // Needed because order() ended behind the last row, and the delete command works on the
    // current one.
    rows.first();
    // The answer has to be set before the command runs, since the question is asked while
    // trigger() is still working. No keeps all three rows; Yes then takes one away.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame dokumendi rea?"));
    zq::test::child<QAction>(w, QStringLiteral("Kustutarida1"))->trigger();
    EXPECT_EQ(rows.recordCount(), 3);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi rea?"));
    zq::test::child<QAction>(w, QStringLiteral("Kustutarida1"))->trigger();
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LDokWindowLayout, TheHintsNameTheColumnAndItsKeys) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    // The grid needs a row, because without one index(0, column) is invalid and no cell can become
    // current.
    rows.append();
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("PLIIATS"));
    rows.post();
    QAbstractItemModel* m = zq::test::child<QTableView>(w, QStringLiteral("grRead"))->model();
    while (auto* p = qobject_cast<QAbstractProxyModel*>(m))
        m = p->sourceModel();
    auto* model = qobject_cast<zq::db::DataSetModel*>(m);
    const auto enter = [&](const char* field) {
        zq::test::child<QTableView>(w, QStringLiteral("grRead"))->setFocus();
        // The index is made by the view's own model, as a view ignores an index of another model;
        // just the column number comes from the source model.
        zq::test::child<QTableView>(w, QStringLiteral("grRead"))
            ->setCurrentIndex(zq::test::child<QTableView>(w, QStringLiteral("grRead"))
                                  ->model()
                                  ->index(0, model->columnOf(rows.findField(QLatin1String(field)))));
        // Called directly, so the labels are up to date without waiting for a focus or selection
        // event.
        w->UpdateGridHints(zq::test::child<QTableView>(w, QStringLiteral("grRead")));
    };
    enter("ART_ID");
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbInfo1"))->text(),
              QStringLiteral("Artikkel, sisesta kood, joonkood või nime osa"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbInfo2"))->text(),
              QStringLiteral("otsimiseks/vaatamiseks vajuta Alt+O, laojäägid: Ctrl+J"));
    // Moving to another column has to replace both labels: lbInfo1 names the column, lbInfo2 the
    // keys that work in it.
    enter("HIND_VAL");
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbInfo1"))->text(), QStringLiteral("Artikli hind"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbInfo2"))->text(),
              QStringLiteral("hinnakirjast otsimiseks/väärtustamiseks vajuta Ctrl+N"));
}

} // namespace
} // namespace zq::test
