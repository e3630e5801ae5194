// The act list: its filter, the posting of one or every listed act (an
// act that fails is reported and the run may go on), and files dropped on
// a row attached to its act.
#include "assets/lists_ui/fmpvaktidlist.h"
#include "core/db/querydataset.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmPvAktidList;
using zq::util::DialogAnswer;

// Drives the act list window and checks it against the database. The tests that need acts make
// them with newAsset() and amortAct() before openList(), then narrow the list with filter(),
// onlyDepreciation() and apply(). Two views of an act's entry are kept apart: entryOf() asks the
// database, while listedEntry() reads the dataset the window shows, so comparing them tells
// whether the list was read again. Dialog answers are queued before the action that asks for them.
class PvAktidListTest : public AmortTest {
protected:
    // The window holds on to pv and the services, so it is destroyed before the base class clears
    // the fixture.
    void TearDown() override {
        list.reset();
        AmortTest::TearDown();
    }
    // Each call hands the window the same filter memory, which is how a second window finds the
    // first one's filter. The hooks are optional, and only the test of opening passes them.
    void openList(zq::assets::TPvListiTeenused* teenused = nullptr) {
        set.services.dmMainData = dm.get();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmPvAktidList>(set.services, *pv, zq(), teenused);
        list->AfterConstruction();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    // A depreciation act of the asset's last component, not posted.
    int amortAct(int pvId, const QDate& date) {
        // The act is built through the data module and not with plain SQL. The component comes
        // from the fixture's lastComponent and not from pvId, so the two must belong together: the
        // tests make an asset's acts before they make another asset. Returns the id Save() gives.
        zq::assets::TdmPvAkt akt(*pv);
        akt.New(zq::assets::PvAktiLiik::Amort, pvId);
        akt.head().dokKuup = date;
        akt.head().tehLiikKood = QStringLiteral("AMORT");
        akt.SetAmortRow(lastComponent, 0, 0, zq::Decimal(), zq::Decimal(), zq::Decimal::fromString(u"10"));
        return akt.Save();
    }
    // An act that has no entry reads as 0, because a null value turns into 0; the posting tests
    // rely on that.
    int entryOf(int aktId) {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PV_AKT_HEAD WHERE PV_AKT_HEAD_ID = :A"),
                     {{QStringLiteral("A"), aktId}})
            .toInt();
    }
    // The entry the list shows for the act, -1 when it is not listed.
    int listedEntry(int aktId) {
        // Leaves the dataset on the act it found, or past the last row when there is none, unlike
        // shownActs(), which goes back to the first.
        zq::db::DataSet& ds = pv->quOtsiPvAkt();
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.value(QStringLiteral("PV_AKT_HEAD_ID")).toInt() == aktId)
                return ds.value(QStringLiteral("KANDE_HEAD_ID")).toInt();
        return -1;
    }
    void filter(const char* edit, const QString& text) {
        child<QLineEdit>(*list, QString::fromLatin1(edit))->setText(text);
    }
    // The depreciation acts only: each asset has its acquisition act too.
    void onlyDepreciation() {
        auto* kind = child<QComboBox>(*list, QStringLiteral("cbPV_AKTI_LIIK"));
        // Chosen by the kind's value and not by its place or caption, so the order and wording of
        // the box may change.
        kind->setCurrentIndex(kind->findData(int(zq::assets::PvAktiLiik::Amort)));
    }
    // A failed ASSERT ends only this helper, not the test that called it.
    void apply() { ASSERT_TRUE(list->ApplyFilter()); }
    QList<int> shownActs() {
        QList<int> out;
        zq::db::DataSet& ds = pv->quOtsiPvAkt();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("PV_AKT_HEAD_ID")).toInt();
        ds.first();
        return out;
    }

    // The program's filter memory, outliving each window.
    zq::ui::TMySQLDataSetFilters filters;
    WindowServicesSet set;
    // Declared after the filters and services it uses, so it would be destroyed before them even
    // without the reset in TearDown().
    std::unique_ptr<TfmPvAktidList> list;
};

TEST_F(PvAktidListTest, OnlyValidActsArePostedAndNeedingPostingNeedsOnlyValid) {
    open(0, 0);
    openList();
    auto* kehtivad = child<QCheckBox>(*list, QStringLiteral("cbAinultKehtivad"));
    auto* vaja = child<QCheckBox>(*list, QStringLiteral("cbVajaKonteerida"));
    EXPECT_TRUE(kehtivad->isChecked());
    EXPECT_TRUE(vaja->isEnabled());
    vaja->setChecked(true);
    // click() fires clicked() as a user's press does, where setChecked() would only fire
    // toggled(). Taking the check off must clear the box for acts needing posting as well as
    // disable it, or a hidden condition would stay in the filter.
    kehtivad->click();
    apply();
    EXPECT_FALSE(vaja->isChecked());
    EXPECT_FALSE(vaja->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*list, QStringLiteral("btKonteeri"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*list, QStringLiteral("btKonteeriKoik"))->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*list, QStringLiteral("btLisa"))->isHidden());
    EXPECT_FALSE(child<QPushButton>(*list, QStringLiteral("btKustuta"))->isEnabled());
    // Checked again, the box brings back both the dependent box and the posting of all acts.
    kehtivad->click();
    apply();
    EXPECT_TRUE(vaja->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*list, QStringLiteral("btKonteeriKoik"))->isEnabled());
}

TEST_F(PvAktidListTest, TheAssetFilterTakesAnIdOrANamePartAsTyped) {
    open(0, 0);
    const int first = newAsset(QDate(2026, 1, 1), "1200");
    const int firstAct = amortAct(first, QDate(2026, 1, 31));
    const int second = newAsset(QDate(2026, 1, 1), "900");
    const int secondAct = amortAct(second, QDate(2026, 1, 31));
    // One name has the searched part in small letters inside a word, the other in capitals at its
    // start. The doubled apostrophe is SQL's way of writing one within a literal.
    exec({QStringLiteral("UPDATE POHIVARA SET PV_NIMI = 'Sõiduauto Škoda' WHERE PV_ID = :A"),
          QStringLiteral("UPDATE POHIVARA SET PV_NIMI = 'O''Brieni AUTOTREILER' WHERE PV_ID = :B")},
         {{QStringLiteral("A"), first}, {QStringLiteral("B"), second}});
    openList();
    onlyDepreciation();
    // Keeps only the wanted acts, in the list's order, for searches that other assets in the
    // database may match too.
    const auto actsOf = [this](const QList<int>& wanted) {
        QList<int> out;
        for (int id : shownActs())
            if (wanted.contains(id))
                out << id;
        return out;
    };
    struct Case {
        QString text;
        QList<int> acts;
        bool onlyThese;
    };
    // Digits find the asset by its id, other text finds a part of the name in either case: "auto"
    // meets both Sõiduauto and AUTOTREILER, "sõiduAUTO" only the first. Where onlyThese is set the
    // whole list must match, so a stray row fails the case. The text with quotes must find
    // nothing, which shows it is taken as a name.
    const Case cases[] = {
        {QString::number(first), {firstAct}, true},
        {QString::number(second), {secondAct}, true},
        {QStringLiteral("auto"), {firstAct, secondAct}, false},
        {QStringLiteral("sõiduAUTO"), {firstAct}, false},
        {QStringLiteral("O'Brieni"), {secondAct}, true},
        {QStringLiteral("x' OR '1'='1"), {}, true},
    };
    for (const Case& c : cases) {
        filter("edPV_ID", c.text);
        apply();
        if (c.onlyThese)
            EXPECT_EQ(shownActs(), c.acts) << c.text.toStdString();
        else
            EXPECT_EQ(actsOf({firstAct, secondAct}), c.acts) << c.text.toStdString();
    }
    // The filter comes back with the next window.
    filter("edPV_ID", QStringLiteral("O'Brieni"));
    apply();
    list.reset();
    openList();
    EXPECT_EQ(child<QLineEdit>(*list, QStringLiteral("edPV_ID"))->text(), QStringLiteral("O'Brieni"));
    // 4 is the number of the depreciation kind, the same value onlyDepreciation() looks up.
    EXPECT_EQ(child<QComboBox>(*list, QStringLiteral("cbPV_AKTI_LIIK"))->currentData().toInt(), 4);
    // Read without apply(), so the new window must have run the remembered filter by itself.
    EXPECT_EQ(shownActs(), QList<int>{secondAct});
}

TEST_F(PvAktidListTest, PostingAllReportsALockedActAndGoesOnWhenAsked) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    const int a1 = amortAct(pvId, QDate(2026, 1, 31));
    const int a2 = amortAct(pvId, QDate(2026, 2, 28));
    const int a3 = amortAct(pvId, QDate(2026, 3, 31));
    {
        // The second act's entry lies in a closed period: a new version of
        // it may not be written.
        zq::assets::TdmPvAkt akt(*pv);
        // The act is posted once while its date is still open, so it has an entry to lose; only
        // then is that entry moved back to 2024.
        akt.Open(a2);
        QString error;
        ASSERT_TRUE(kanne->KonteeriAkt(akt, &error)) << error.toStdString();
        exec({QStringLiteral("UPDATE KANDE_HEAD SET KANDE_KUUP = '2024-06-30', DOK_KUUP = '2024-06-30' "
                             "WHERE HEAD_ID = :H")},
             {{QStringLiteral("H"), entryOf(a2)}});
    }
    // Taken before any run, to show later that a failed posting leaves the act on its old entry.
    const int lockedEntry = entryOf(a2);
    openList();
    onlyDepreciation();
    filter("edPV_ID", QString::number(pvId));
    apply();
    // The run takes the acts in this order, so the locked one must stand between the other two to
    // show what happens before and after an error.
    ASSERT_EQ(shownActs(), (QList<int>{a1, a2, a3}));

    // First run: the January act is posted, the February act fails and asks, and No stops before
    // the March act.
    dialogs.Answer(DialogAnswer::No);
    list->btKonteeriClick(true);
    ASSERT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(dialogs.Questions().front().startsWith(QStringLiteral("Tekkis viga: ")))
        << dialogs.Questions().front().toStdString();
    EXPECT_TRUE(dialogs.Questions().front().endsWith(QStringLiteral("\r\n\r\nKas jätkame?")));
    EXPECT_GT(entryOf(a1), 0) << "the act before the error stays posted";
    EXPECT_EQ(entryOf(a2), lockedEntry);
    EXPECT_EQ(entryOf(a3), 0) << "No ends the run";

    // Second run over the same three rows: the February act fails again, but Yes lets the March
    // act be posted.
    dialogs.Answer(DialogAnswer::Yes);
    list->btKonteeriClick(true);
    EXPECT_EQ(entryOf(a2), lockedEntry);
    EXPECT_GT(entryOf(a3), 0) << "Yes goes on with the third act";
    EXPECT_EQ(listedEntry(a3), entryOf(a3)) << "the list re-read";

    // Alone, the locked act's error has an OK button only.
    const qsizetype before = dialogs.Messages().size();
    // The asset and kind filters still stand; the act's id narrows them to the one row that is
    // posted alone.
    filter("edPV_AKT_HEAD_ID", QString::number(a2));
    apply();
    list->btKonteeriClick(false);
    // The error arrives as a message and not as a question, since there is no next act to go on
    // to.
    ASSERT_EQ(dialogs.Messages().size(), before + 1);
    EXPECT_TRUE(dialogs.Messages().back().startsWith(QStringLiteral("Tekkis viga: ")));

    // Only an act without an entry as new as itself needs posting; posted
    // alone it is read again and leaves the list.
    const int a4 = amortAct(pvId, QDate(2026, 4, 30));
    // Clearing the act's id brings the asset's other acts back into reach, so that only the need
    // for posting can keep them out.
    filter("edPV_AKT_HEAD_ID", QString());
    child<QCheckBox>(*list, QStringLiteral("cbVajaKonteerida"))->setChecked(true);
    apply();
    EXPECT_EQ(shownActs(), QList<int>{a4});
    list->btKonteeriClick(false);
    EXPECT_GT(entryOf(a4), 0);
    EXPECT_EQ(shownActs(), QList<int>{});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PvAktidListTest, FilesDroppedOnARowBecomeDocumentsOfItsAct) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    const int aktId = amortAct(pvId, QDate(2026, 1, 31));
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const char* name : {"akt.pdf", "selgitus.txt", "foto.jpg"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        urls << QUrl::fromLocalFile(f.fileName());
    }
    openList();
    // Drag and drop events of a table view go to its viewport, not to the view itself.
    QWidget* grid = child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport();
    // Plays a drag as Qt delivers it: the enter event first, and the drop only if that was
    // accepted. sendEvent() returns after the event is handled, so the mime data may live on the
    // stack.
    const auto drop = [&] {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &dropped);
        return dropped.isAccepted();
    };
    const auto links = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PV_AKT WHERE PV_AKT_HEAD_ID = :A"),
                     {{QStringLiteral("A"), aktId}});
    };
    const auto files = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE F JOIN ATTD_PV_AKT L ON "
                                    "L.ATTD_DOCUMENT_ID = F.ATTD_DOCUMENT_ID WHERE L.PV_AKT_HEAD_ID = :A"),
                     {{QStringLiteral("A"), aktId}});
    };
    // With the list empty, both the direct question and a full drag must leave the act without
    // documents.
    filter("edPV_AKT_HEAD_ID", QStringLiteral("999999"));
    apply();
    EXPECT_FALSE(list->DBGridTextDropTarget1DragOver()) << "no rows: nothing to attach to";
    drop();
    EXPECT_EQ(links(), 0);

    filter("edPV_AKT_HEAD_ID", QString::number(aktId));
    apply();
    EXPECT_TRUE(list->DBGridTextDropTarget1DragOver());
    struct Case {
        DialogAnswer answer;
        int links, files;
    };
    // The counts add up over the cases. Cancel stores nothing, Yes makes one document holding the
    // three files, and No adds three documents of one file each: 1 + 3 = 4 links, 3 + 3 = 6 files.
    const Case cases[] = {
        {DialogAnswer::Cancel, 0, 0},
        {DialogAnswer::Yes, 1, 3},
        {DialogAnswer::No, 4, 6},
    };
    for (const Case& c : cases) {
        dialogs.Answer(c.answer, QStringLiteral("Tee üks manus kõikidele failidele"));
        drop();
        EXPECT_EQ(links(), c.links) << int(c.answer);
        EXPECT_EQ(files(), c.files) << int(c.answer);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PvAktidListTest, OpeningGoesThroughTheMainWindowsHooks) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    const int aktId = amortAct(pvId, QDate(2026, 1, 31));
    // Both hooks write into one flat list: an act adds its id and kind, an asset card adds only
    // its id.
    struct Teenused : zq::assets::TPvListiTeenused {
        void avaAkt(int id, int liik) override { opened << id << liik; }
        void avaPohivaraKaart(int id) override { opened << id; }
        void uusArvelevott() override {}
        QList<int> opened;
    } teenused;
    const QList<int>& opened = teenused.opened;
    openList(&teenused);
    filter("edPV_AKT_HEAD_ID", QString::number(aktId));
    apply();
    child<QPushButton>(*list, QStringLiteral("btMuuda"))->click();
    list->Avaphivarakaart1Click();
    // The button gives the act's id with kind 4, the menu handler the id of the asset behind the
    // same row.
    EXPECT_EQ(opened, (QList<int>{aktId, 4, pvId}));
}

} // namespace
} // namespace zq::test
