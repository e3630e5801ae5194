// The asset list: its filter (kept for the next window), opening a card or
// a new acquisition, and files dropped on a row attached to its asset.
#include "assets/lists_ui/fmpohivaradlist.h"
#include "core/db/querydataset.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmPohiVaradList;
using zq::util::DialogAnswer;

// Drives the asset list window against a database and checks what it shows, opens and stores. Each
// test makes its assets first, opens the window with openList(), fills the filter fields and calls
// ApplyFilter(). The outcome is then read from the dataset that the window shares with pv, from
// the calls a test's own hooks record, or by counting rows with SQL. The filter memory belongs to
// the fixture, so it lives on when a test closes one window and opens the next.
class PohiVaradListTest : public AmortTest {
protected:
    // The window is built on pv and dm, so it has to go before the base class takes the fixture
    // down.
    void TearDown() override {
        list.reset();
        AmortTest::TearDown();
    }
    // The services are filled in before the window is constructed with them. A failed ASSERT in
    // here leaves only this helper; the calling test runs on.
    void openList(zq::assets::TPvListiTeenused* teenused = nullptr) {
        set.services.dmMainData = dm.get();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmPohiVaradList>(set.services, *pv, teenused);
        list->AfterConstruction();
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    void filter(const char* edit, const QString& text) {
        child<QLineEdit>(*list, QString::fromLatin1(edit))->setText(text);
    }
    // Reads the ids from pv's dataset, not from the grid. The tests compare whole lists, so the
    // order of the rows counts as well as their content.
    QList<int> shown() {
        QList<int> out;
        zq::db::DataSet& ds = pv->quOtsiPohiVara();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("PV_ID")).toInt();
        // The walk ends past the last row; this puts the shared dataset back on a row the window
        // can work with.
        ds.first();
        return out;
    }
    // The name is bound as a parameter, so an apostrophe as in O'Neil needs no doubling.
    void rename(int pvId, const QString& name) {
        exec({QStringLiteral("UPDATE POHIVARA SET PV_NIMI = :N WHERE PV_ID = :P")},
             {{QStringLiteral("N"), name}, {QStringLiteral("P"), pvId}});
    }

    zq::ui::TMySQLDataSetFilters filters;
    WindowServicesSet set;
    std::unique_ptr<TfmPohiVaradList> list;
};

TEST_F(PohiVaradListTest, TheFilterFindsByNameIdAndTheBooksOfToday) {
    open(0, 0);
    const int kept = newAsset(QDate(2026, 1, 1), "1200");
    const int endsToday = newAsset(QDate(2026, 1, 1), "800");
    const int gone = newAsset(QDate(2026, 1, 1), "500");
    rename(kept, QStringLiteral("Lõikepink O'Neil"));
    rename(endsToday, QStringLiteral("Lõikepink B"));
    rename(gone, QStringLiteral("Lõikepink C"));
    // The end dates lie on both sides of the rule's edge: one asset ends on the current date, one
    // ended the day before, and the third is given no end here. They follow the database's clock,
    // so the edge moves with the day of the run.
    exec({QStringLiteral("UPDATE POHIVARA SET ARVEL_KUNI = CURRENT_DATE WHERE PV_ID = :A"),
          QStringLiteral("UPDATE POHIVARA SET ARVEL_KUNI = CURRENT_DATE - 1 WHERE PV_ID = :B")},
         {{QStringLiteral("A"), endsToday}, {QStringLiteral("B"), gone}});
    openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Põhivara kaardid"));
    EXPECT_TRUE(child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->isChecked());
    EXPECT_TRUE(child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    struct Case {
        QString nimi, id;
        bool aktiivsed;
        QList<int> assets;
    };
    // The name matches in part and whatever its case, and an asset ending today still counts as
    // active. Quotes in the text are searched for, not run as SQL. Name, id and box narrow
    // together: the id of the ended asset finds nothing while the box is checked. Several ids are
    // parted by a semicolon. The last case is also the filter the reopened window must bring back.
    const Case cases[] = {
        {QStringLiteral("lõikepink"), {}, true, {kept, endsToday}},
        {QStringLiteral("lõikepink"), {}, false, {kept, endsToday, gone}},
        {QStringLiteral("O'Neil"), {}, false, {kept}},
        {QStringLiteral("x' OR '1'='1"), {}, false, {}},
        {{}, QString::number(gone), false, {gone}},
        {{}, QString::number(gone), true, {}},
        {{}, QString::number(kept) + u';' + QString::number(gone), false, {kept, gone}},
    };
    // Both edits and the box are set on each pass, or the case before would still narrow this one.
    for (const Case& c : cases) {
        filter("edPV_NIMI", c.nimi);
        filter("edPV_ID", c.id);
        child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->setChecked(c.aktiivsed);
        ASSERT_TRUE(list->ApplyFilter());
        EXPECT_EQ(shown(), c.assets) << c.nimi.toStdString() << " / " << c.id.toStdString() << " "
                                     << c.aktiivsed;
    }
    // The last filter comes back with the next window.
    list.reset();
    openList();
    EXPECT_EQ(child<QLineEdit>(*list, QStringLiteral("edPV_ID"))->text(),
              QString::number(kept) + u';' + QString::number(gone));
    EXPECT_FALSE(child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->isChecked());
    // ApplyFilter() is not called on this window: opening it has to run the remembered filter, not
    // just fill the fields.
    EXPECT_EQ(shown(), (QList<int>{kept, gone}));
}

TEST_F(PohiVaradListTest, OpeningGoesToTheCardOrANewAcquisitionNeverInPlace) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    // Records the calls in order, so one comparison checks the hook chosen, its id and the
    // sequence.
    struct Teenused : zq::assets::TPvListiTeenused {
        void avaAkt(int, int) override {}
        void avaPohivaraKaart(int id) override { calls << QStringLiteral("kaart %1").arg(id); }
        void uusArvelevott() override { calls << QStringLiteral("uus"); }
        QStringList calls;
    } teenused;
    const QStringList& calls = teenused.calls;
    openList(&teenused);
    filter("edPV_ID", QString::number(pvId));
    ASSERT_TRUE(list->ApplyFilter());
    child<QPushButton>(*list, QStringLiteral("btMuuda"))->click();
    child<QPushButton>(*list, QStringLiteral("btLisa"))->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("kaart %1").arg(pvId), QStringLiteral("uus")}));
    // Neither button may put the list's own dataset into edit or insert.
    EXPECT_EQ(pv->quOtsiPohiVara().state(), zq::db::DataSetState::Browse);
}

TEST_F(PohiVaradListTest, DroppedFilesBecomeTheAssetsDocuments) {
    open(0, 0);
    const int pvId = newAsset(QDate(2026, 1, 1), "1200");
    QTemporaryDir dir;
    // Writes a small file and returns its path; the QFile closes when the lambda returns, before
    // the list reads it.
    const auto file = [&](const char* name) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        return f.fileName();
    };
    const QStringList three{file("leping.pdf"), file("arve.txt"), file("foto.jpg")};
    const QStringList program{file("paigalda.exe")};
    openList();
    filter("edPV_ID", QString::number(pvId));
    ASSERT_TRUE(list->ApplyFilter());
    const auto links = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_POHIVARA WHERE PV_ID = :P"),
                     {{QStringLiteral("P"), pvId}});
    };
    // Counts through the links, so three files under one document give 3 here but 1 in links().
    const auto files = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE F JOIN ATTD_POHIVARA L ON "
                                    "L.ATTD_DOCUMENT_ID = F.ATTD_DOCUMENT_ID WHERE L.PV_ID = :P"),
                     {{QStringLiteral("P"), pvId}});
    };
    struct Case {
        QStringList dropped;
        DialogAnswer answer;
        int stored, links, files;
    };
    // The counts add up from case to case, so the order matters. Yes makes one document of the
    // three files: 1 link, 3 files. No then makes one for each: 1 + 3 = 4 links and 3 + 3 = 6
    // files. The .exe is refused and leaves nothing behind.
    const Case cases[] = {
        {program, DialogAnswer::Yes, 0, 0, 0}, // one file asks nothing
        {three, DialogAnswer::Cancel, 0, 0, 0},
        {three, DialogAnswer::Yes, 3, 1, 3},
        {three, DialogAnswer::No, 3, 4, 6},
    };
    for (const Case& c : cases) {
        if (c.dropped.size() > 1)
            dialogs.Answer(c.answer, QStringLiteral("Tee üks manus kõikidele failidele"));
        EXPECT_EQ(list->DBGridTextDropTarget1DropFiles(nullptr, c.dropped, false), c.stored);
        EXPECT_EQ(links(), c.links);
        EXPECT_EQ(files(), c.files);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // An id that matches no asset empties the list, and with no row to attach to the drag is
    // turned away.
    filter("edPV_ID", QStringLiteral("999999"));
    ASSERT_TRUE(list->ApplyFilter());
    EXPECT_FALSE(list->DBGridTextDropTarget1DragOver());
}

} // namespace
} // namespace zq::test
