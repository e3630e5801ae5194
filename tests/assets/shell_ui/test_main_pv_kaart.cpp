// The main window's asset cards on the demo company: the asset list opens
// one card per asset with its pages filled, a reader opens none, and a card
// that saves its asset, or an asset gone, refreshes the open list.
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarad.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "core/db/querydataset.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmMainPV;
using zq::assets::TfmPohiVaradList;
using zq::assets::TfmPohiVaraKaart;

// The demo forklift's battery.
constexpr int kAku = 4531;

// Goes from the asset list to the asset card and back: a filtered list opens a card through its
// button, and a change to an asset must reach the list's dataset. The helpers prepare the list and
// read grid columns, and listData() gives the dataset the list works on. Its current row decides
// which asset is opened, so tests place it with locate() or a filter that leaves one asset. The
// later refresh checks look at that same dataset and do not read the list's grid.
class MainPVKaartTest : public MainPVTest {
protected:
    // Opens the list from the menu and filters it by asset id; several ids are separated by
    // semicolons. The active-only box is cleared so that an asset of no act is found as well. The
    // list belongs to the window, so the reference ends when the list is deleted.
    TfmPohiVaradList& assetList(TfmMainPV& w, const QString& pvId) {
        w.findMenuAction(QStringLiteral("Otsi / ava põhivara kaart"))->trigger();
        auto* list = w.findChild<TfmPohiVaradList*>();
        EXPECT_NE(list, nullptr);
        child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->setChecked(false);
        child<QLineEdit>(*list, QStringLiteral("edPV_ID"))->setText(pvId);
        EXPECT_TRUE(list->ApplyFilter());
        return *list;
    }
    // Expects an item in the asked column of each row: QTableWidget::item() returns null for a
    // cell that was never set.
    QStringList column(QTableWidget* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, col)->text();
        return out;
    }
    zq::db::QueryDataSet& listData() { return modules->dmPohiVarad->quOtsiPohiVara(); }
};

TEST_F(MainPVKaartTest, AListRowOpensTheAssetsOneCardWithItsPagesFilled) {
    TfmMainPV& w = withDemoCompany();
    TfmPohiVaradList& list = assetList(w, QString::number(kTostuk));
    // The filter left only the forklift, so the button has no other row to open.
    child<QPushButton>(list, QStringLiteral("btMuuda"))->click();
    TfmPohiVaraKaart* card = w.FindPohiVaraKaart(kTostuk);
    ASSERT_NE(card, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Põhivara kaart - Tõstuk"));
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedPV_GR_KOOD"))->text(), QStringLiteral("SOIDUK"));

    QTableWidget* komp = child<QTableWidget>(*card, QStringLiteral("dgPohiVaraKomp"));
    // The exact order matters below: row 0 is the frame and row 1 the battery.
    EXPECT_EQ(column(komp, 1), (QStringList{QStringLiteral("Tõstuki raam"), QStringLiteral("Tõstuki aku")}));
    EXPECT_FALSE(komp->item(0, 1)->font().strikeOut());
    EXPECT_TRUE(komp->item(1, 1)->font().strikeOut()) << "written off on 31.10.2025";
    auto* lower = child<QTabWidget>(*card, QStringLiteral("pgPohiVaraKomp"));
    EXPECT_EQ(lower->currentWidget()->objectName(), QStringLiteral("tsKomponendid"));

    auto* upper = child<QTabWidget>(*card, QStringLiteral("pgPvKomplekt"));
    // The page is brought to the front before its grid is read, as a user would do, and the same
    // goes for the two pages after it.
    upper->setCurrentWidget(child<QWidget>(*card, QStringLiteral("tsAjalugu")));
    EXPECT_EQ(column(child<QTableWidget>(*card, QStringLiteral("DBGrid1")), 0),
              (QStringList{QStringLiteral("4530"), QStringLiteral("4531"), QStringLiteral("4532")}));
    upper->setCurrentWidget(child<QWidget>(*card, QStringLiteral("tsTegevused")));
    EXPECT_GE(child<QTableWidget>(*card, QStringLiteral("dgTegevused"))->rowCount(), 3);
    upper->setCurrentWidget(child<QWidget>(*card, QStringLiteral("tsManused")));
    EXPECT_EQ(column(child<QTableWidget>(*card, QStringLiteral("dgManused")), 1),
              QStringList{QStringLiteral("Tõstuki garantiikiri.txt")});

    // Asking again brings the same card forward, at the component asked for.
    child<QPushButton>(list, QStringLiteral("btMuuda"))->click();
    // The second argument is the component to show. The card was on the list of components; now it
    // must stand on the battery, with the lower pages switched to the component's data.
    w.OpenPohiVaraKaart(kTostuk, kAku);
    EXPECT_EQ(w.findChildren<TfmPohiVaraKaart*>().size(), 1);
    EXPECT_EQ(child<QLineEdit>(*card, QStringLiteral("dbedKompPVK_NIMI"))->text(),
              QStringLiteral("Tõstuki aku"));
    EXPECT_EQ(lower->currentWidget()->objectName(), QStringLiteral("tsKomponendiAndmed"));
    // The third way in, from the dataset's current row, must also find the open card and not make
    // another.
    w.OpenPohiVaraKaartFromDataSet(listData());
    EXPECT_EQ(w.findChildren<TfmPohiVaraKaart*>().size(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(MainPVKaartTest, AReaderOpensNoCard) {
    // Added before the window is opened, since the company is then opened under this user. The
    // last argument becomes the reader mark asserted below.
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    TfmMainPV& w = withDemoCompany(QStringLiteral("lugeja1"));
    ASSERT_EQ(w.Lugeja, 1);
    w.OpenPohiVaraKaart(kTostuk);
    EXPECT_EQ(w.FindPohiVaraKaart(kTostuk), nullptr);
    EXPECT_TRUE(w.findChildren<TfmPohiVaraKaart*>().isEmpty());
}

TEST_F(MainPVKaartTest, ASavedOrRemovedAssetRefreshesTheOpenList) {
    TfmMainPV& w = withDemoCompany();
    // An asset of no act (not yet acquired) beside the forklift.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI) VALUES (4649, 'Tühi vara')")});
    // Two assets in the filter, for example "4530;4649", so that one can disappear while the other
    // keeps its place.
    TfmPohiVaradList& list = assetList(w, QStringLiteral("%1;4649").arg(kTostuk));
    zq::db::QueryDataSet& ds = listData();
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_ID"), kTostuk));
    child<QPushButton>(list, QStringLiteral("btMuuda"))->click();
    TfmPohiVaraKaart* card = w.FindPohiVaraKaart(kTostuk);
    ASSERT_NE(card, nullptr);
    child<QPushButton>(*card, QStringLiteral("btMuuda"))->click();
    // The card accepts the new name only after btMuuda has opened it for changing; btOk then saves
    // it and sends the notice the list reacts to.
    child<QLineEdit>(*card, QStringLiteral("dbedPV_NIMI"))->setText(QStringLiteral("Tõstuk Linde"));
    child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    ASSERT_EQ(card->State(), zq::ui::TLDokState::Saved) << dialogs.Messages().join(u'\n').toStdString();
    // Located again before reading, so the check does not depend on where the refresh left the
    // dataset.
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_ID"), kTostuk));
    EXPECT_EQ(ds.value(QStringLiteral("PV_NIMI")).toString(), QStringLiteral("Tõstuk Linde"));

    // An asset gone: the list searches again and stays on its asset.
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_ID"), 4649));
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM POHIVARA WHERE PV_ID = 4649")});
    // Back on the forklift before the notice, so it can be checked that the new search keeps the
    // user's place.
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_ID"), kTostuk));
    // The asset was deleted by SQL, so the list knows nothing of it until this call; true reports
    // it as gone.
    w.PohiVaraChanged(4649, true);
    QList<int> shown;
    // Read before the loop, which moves the dataset to its end and would lose the position being
    // tested.
    const int at = ds.value(QStringLiteral("PV_ID")).toInt();
    for (ds.first(); !ds.eof(); ds.next())
        shown << ds.value(QStringLiteral("PV_ID")).toInt();
    EXPECT_EQ(shown, QList<int>{kTostuk});
    EXPECT_EQ(at, kTostuk);

    // While importing nothing is refreshed; with the list closed its
    // dataset is let go.
    w.ImportKaib = true;
    // The dataset stays open here, whereas the refresh below closes it once the list is gone.
    w.PohiVaraChanged(kTostuk, true);
    EXPECT_TRUE(ds.isActive());
    w.ImportKaib = false;
    // Deleting the window does not close the dataset, which belongs to the data module; the
    // refresh after it finds no list and closes it. From here the reference list must not be used.
    delete &list;
    w.RefreshPohiVaradList();
    EXPECT_FALSE(ds.isActive());
    // A notice that arrives with no list open must pass quietly, which the empty message list
    // confirms.
    w.PohiVaraChanged(kTostuk, false);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
