// The open-orders window with real keys on the demo company's orders: a run
// confirming at once shows a document that lacks a mandatory entry in its
// window instead, "Ava tellimus" opens the order on the order row chosen,
// and the item-group filter picks from the item groups.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "ui/framework/formdesc_ldok.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

using namespace zq::test;
using zq::orders::TfmVolasTellimused;

namespace {

// Drives the open-orders window with simulated clicks and keys, then checks the grids, the
// document window and the recorded dialogs. Each test opens the list through the fixture. The
// first two also search, expect three upper rows and start an action, after which documentWindow()
// looks for the document among the main window's MDI children and gives null while there is none.
// The picker test never searches and answers the lookup broker's simple list itself by replacing
// its callback. Dialog messages pile up over a test, so a check on a later message needs the count
// taken before the step that causes it.
class VolasTellimusedConfirmTest : public VolasTellimusedWindowTest {
protected:
    zq::stockdocs::TfmLDokMDI* documentWindow() {
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<zq::stockdocs::TfmLDokMDI*>(sub->widget()))
                return w;
        return nullptr;
    }
};

} // namespace

TEST_F(VolasTellimusedConfirmTest, ADocumentLackingAMandatoryEntryIsShownInsteadOfConfirmed) {
    // The first customer never had its person type set; the invoice type
    // shows the built-in layout.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET ISIKU_TYYP = NULL WHERE PART_ID = 1")});
    TfmVolasTellimused& list = open();
    zq::posting::LDokFullDesc* desc =
        window->DokTypes()->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
    ASSERT_NE(desc, nullptr);
    // Fills the descriptor held by the window's own document types, so this has to come before the
    // click that starts the run.
    zq::ui::LDokForm::FillDefaultLayout(desc->screenForm(), 1);
    search(list);
    ASSERT_EQ(list.upperModel().rowCount(), 3);
    // Held in a variable to the end of the test, so it outlives the click that brings up the
    // parameter dialog; paramDialogs below confirms that the dialog came up just once.
    const auto driver = confirmAtOnce();
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvePartnerile")), Qt::LeftButton);
    // The run goes on after the click returns, so the test keeps processing events until the
    // document appears. After ten seconds it fails and prints the dialogs shown so far, which
    // usually tell why.
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentWindow() != nullptr; }, 10000))
        << dialogs.Messages().join(u'\n').toStdString();
    zq::stockdocs::TfmLDokMDI* doc = documentWindow();
    EXPECT_EQ(paramDialogs, 1);
    // The run is waiting here, not finished: it still counts as running and keeps the list
    // disabled while the document is open. Only closing the document ends it, as checked at the
    // end.
    EXPECT_TRUE(list.Running());
    EXPECT_FALSE(list.isEnabled());
    // The warning names what is missing, titled as the document's window.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    const zq::util::RecordedDialog& warning = dialogs.Recorded().back();
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("KOHUSTUSLIK TÄITA:\r\nPartneri tüüp")))
        << warning.text.toStdString();
    EXPECT_EQ(warning.caption, doc->windowTitle());
    EXPECT_EQ(doc->GetState(), int(zq::stockdocs::LDokState::Uus));
    // Had the invoice been confirmed, the delivered quantities would be listed here, in the form
    // "1:PLIIATS=30"; an empty string means nothing was delivered.
    EXPECT_EQ(deliveries(), QString());
    // Confirming there is refused the same way until the partner is right.
    const int before = int(dialogs.Messages().size());
    QTest::keyClick(zq::test::child<QPushButton>(doc, QStringLiteral("btSobib")), Qt::Key_Space);
    EXPECT_EQ(doc->GetState(), int(zq::stockdocs::LDokState::Uus));
    ASSERT_GT(dialogs.Messages().size(), before);
    EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("KOHUSTUSLIK TÄITA:\r\nPartneri tüüp")));
    // Closed unconfirmed: stopping ends the run with nothing made.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas oled kindel, et soovid akent sulgeda?"));
    // Taken before the close, so that waitForSummary() looks past the two warnings already
    // recorded.
    const int closing = int(dialogs.Messages().size());
    // The document widget sits inside a QMdiSubWindow, and it is that frame which has to be
    // closed. The answer to the closing question is queued above because the question comes up
    // during close().
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (sub->widget() == doc)
            sub->close();
    ASSERT_TRUE(waitForSummary(closing)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Koostatud arveid: 0"));
    EXPECT_FALSE(list.Running());
    EXPECT_EQ(deliveries(), QString());
}

TEST_F(VolasTellimusedConfirmTest, OpeningTheOrderStandsOnTheOrderRowChosen) {
    TfmVolasTellimused& list = open();
    search(list);
    ASSERT_EQ(list.upperModel().rowCount(), 3);
    // The selections cascade: the upper row decides the items in the lower list, and the item
    // decides the order rows. They must be made from top to bottom, each checked before the next.
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(list.upperModel().index(0, 0));
    const int artCol = list.lowerModel().fieldColumn(QStringLiteral("ART_ID"));
    const QStringList items = column(list.lowerModel(), artCol);
    ASSERT_EQ(items, (QStringList{QStringLiteral("PLIIATS"), QStringLiteral("VIHIK")}));
    // The second item's order row: its order opens on that row.
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))
        ->setCurrentIndex(list.lowerModel().index(1, 0));
    ASSERT_EQ(list.orderRowsModel().rowCount(), 1);
    zq::test::child<QTableView>(list, QStringLiteral("dgrAruRead"))
        ->setCurrentIndex(list.orderRowsModel().index(0, 0));
    ASSERT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btAvaTellimus"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btAvaTellimus")), Qt::LeftButton);
    zq::stockdocs::TfmLDokMDI* doc = documentWindow();
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    zq::db::DataSet& rows = doc->Desktop()->quLDokRead();
    EXPECT_EQ(doc->Desktop()->quLDokHead().value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed(),
              QStringLiteral("MTE"));
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("VIHIK"));
    // recNo() counts from 1 and the grid's rows from 0, so record 2 and row 1 are the same order
    // row. Both are checked because the dataset and the grid each keep a position.
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_EQ(zq::test::child<QTableView>(doc, QStringLiteral("grRead"))->currentIndex().row(), 1);
}

TEST_F(VolasTellimusedConfirmTest, TheItemGroupFilterPicksFromTheItemGroups) {
    TfmVolasTellimused& list = open();
    QStringList captions, located, shown;
    // Stands in for the list dialog: it notes the request, writes the rows as "key:name" and
    // returns the last one as the choice. The walk ends at eof, so last() is needed to stand on a
    // row again. With no rows, key and name come back empty although the result is still true.
    otsija->SimplePickList = [&](const zq::lookup::TSimplePickRequest& r, QString& key, QString& name) {
        captions.append(r.caption);
        located.append(r.doLocate ? r.locateValue : QString());
        QStringList rows;
        for (r.dataSet->first(); !r.dataSet->eof(); r.dataSet->next())
            rows.append(r.dataSet->fieldByName(r.keyField).asString() + u':' +
                        r.dataSet->fieldByName(r.nameField).asString());
        shown.append(rows.join(u' '));
        r.dataSet->last();
        key = r.dataSet->value(r.keyField).toString();
        name = r.dataSet->value(r.nameField).toString();
        return true;
    };
    const struct Case {
        const char* typed;
        const char* rows;
        const char* located;
        const char* chosen;
        const char* hint;
    } cases[] = {
        // In name order; the last row is chosen by the picker above.
        {"", "1:Kirjatarbed 2:Raamatud", "", "2", "Raamatud"},
        // Digits locate the group, other text narrows the names.
        {"1", "1:Kirjatarbed 2:Raamatud", "1", "2", "Raamatud"},
        {"kirja", "1:Kirjatarbed", "", "1", "Kirjatarbed"},
        {"o'", "", "", "o'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only captions is emptied for each case. Its check for exactly one entry shows that the
        // picker opened once, so the last entries of shown and located belong to this case.
        captions.clear();
        zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp"))->clear();
        // A hint left from the case before would hide a missing update: "Kirjatarbed" would still
        // be there when the last case expects none.
        zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp"))->setToolTip(QString());
        zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp"))->setFocus();
        QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp")),
                         QString::fromUtf8(c.typed));
        // Ctrl+Enter opens the picker and does not search.
        QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp")), Qt::Key_Return,
                        Qt::ControlModifier);
        EXPECT_EQ(captions, QStringList{QStringLiteral("Artikli grupid")});
        EXPECT_EQ(shown.last(), QString::fromUtf8(c.rows));
        EXPECT_EQ(located.last(), QString::fromUtf8(c.located));
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp"))->text(),
                  QString::fromUtf8(c.chosen));
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp"))->toolTip(),
                  QString::fromUtf8(c.hint));
    }
    // Nothing in this test searches, so a filled upper list would mean that Ctrl+Enter had also
    // run the search.
    EXPECT_EQ(list.upperModel().rowCount(), 0);
}
