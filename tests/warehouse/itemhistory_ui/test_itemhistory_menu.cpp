// "Aruanded" of Varuna's main window on the demo company: the history of
// the demo's batch yoghurt with its opening row and running balances and the
// chosen batch in a window of its own; the demo's sale into negative stock,
// its sale with a differing cost, its purchase dearer than the stock and the
// rows of a serial number.
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/decimal.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "shell/common/main_client_area.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"
#include "warehouse/itemhistory_ui/fmartseerialisakoodajalugu.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaru.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaru.h"
#include "warehouse/shell/laodokument_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace zq::test {
namespace {

// Runs the item reports the way a user does. A test registers an answer for the parameter dialog,
// triggers a menu action of the main window, then finds the report among the MDI subwindows and
// reads its data set. The answer has to be registered before the trigger, because the dialog is
// filled in and accepted while the trigger is still running.
class ItemHistoryMenuTest : public LDokProgramTest {
protected:
    // Collects the report windows of one class. qobject_cast gives null for other kinds of
    // subwindow, so those drop out. The list is built anew on each call, so its size grows as
    // commands open more windows.
    template <class W> QList<W*> windows(TfmMainLadu& w) {
        QList<W*> found;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* r = qobject_cast<W*>(sub->widget()))
                found << r;
        return found;
    }
    // Walks the whole data set and leaves the cursor past the last row. A caller that needs a
    // current row afterwards must position the set again.
    static QStringList column(zq::db::DataSet& ds, const char* name) {
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QVariant v = ds.value(QLatin1String(name));
            // Text stays text even when it looks like a number. Other values that convert go
            // through double, which drops trailing zeros, so a stored 38.60 compares as "38.6".
            const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v);
            r << (v.typeId() == QMetaType::QString || !d ? v.toString().trimmed()
                                                         : QString::number(d->toDouble()));
        }
        return r;
    }
};

TEST_F(ItemHistoryMenuTest, TheBatchItemsHistoryAndItsBatchApart) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    auto* action = w.findChild<QAction*>(QStringLiteral("mnuArtikliAjalugu"));
    ASSERT_NE(action, nullptr);
    whenModal([](QWidget* modal) {
        // A start date with earlier movements behind it makes the report begin with an opening
        // row, and the cleared end date leaves the period open.
        child<QLineEdit>(modal, "edPerAlgus")->setText(QStringLiteral("05.03.2025"));
        child<QLineEdit>(modal, "edPerLopp")->clear();
        child<QLineEdit>(modal, "edArtKood")->setText(QStringLiteral("MJOGURT"));
        child<QCheckBox>(modal, "cbKoikLaod")->setChecked(true);
        child<QRadioButton>(modal, "rbPartii0")->setChecked(true);
        child<QPushButton>(modal, "btOk")->click();
    });
    action->trigger();
    ASSERT_EQ(windows<zq::warehouse::TfmArtikliAjaluguAru>(w).size(), 1)
        << dialogs.Messages().join(u'|').toStdString();
    auto* report = windows<zq::warehouse::TfmArtikliAjaluguAru>(w).front();
    zq::db::MemDataSet& t = report->table().tamAruanne();
    EXPECT_EQ(column(t, "SELGITUS").front(), QStringLiteral("Algsaldo"));
    // Balances after each row: opening 40, then +30, -25, -15 and -30, ending at 0.
    EXPECT_EQ(column(t, "KOGUS_SALDO"),
              (QStringList{QStringLiteral("40"), QStringLiteral("70"), QStringLiteral("45"),
                           QStringLiteral("30"), QStringLiteral("0")}));
    // The value runs separately from the quantity: 1.29 remains although the last quantity is 0.
    EXPECT_EQ(column(t, "SUMMA_SALDO"),
              (QStringList{QStringLiteral("20"), QStringLiteral("38.6"), QStringLiteral("26.1"),
                           QStringLiteral("17.83"), QStringLiteral("1.29")}));
    EXPECT_TRUE(t.fieldByName(QStringLiteral("SN_NUM")).isVisible());

    // "Näita valitud partii eraldi aknas" on the second purchase.
    t.first();
    // Reading the columns left the cursor at the end. Row one is the opening balance, so one step
    // on stands the purchase that lifts 40 to 70.
    t.next();
    // Stands in for the batch dialog and returns the batch of the row the command has left
    // current, so the result also proves that the finder starts at the report's row.
    report->ChoosePartii = [](zq::db::DataSet& f) -> std::optional<QString> {
        return f.value(QStringLiteral("SN_NUM")).toString().trimmed();
    };
    report->mnuValitudPartiiEraldiClick();
    const auto all = windows<zq::warehouse::TfmArtikliAjaluguAru>(w);
    ASSERT_EQ(all.size(), 2);
    // With exactly two windows open, the new one is whichever is not the first report, so the
    // order of the subwindow list does not matter.
    zq::warehouse::TfmArtikliAjaluguAru* batch = all.back() == report ? all.front() : all.back();
    EXPECT_EQ(batch->Params.Partii, QStringLiteral("J0309"));
    // The same purchase of 30 that took the whole item from 40 to 70 takes this batch from 0 to
    // 30.
    EXPECT_EQ(column(batch->table().tamAruanne(), "KOGUS_SALDO"),
              (QStringList{QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("0")}));
}

TEST_F(ItemHistoryMenuTest, TheDemosCostErrorsDeviationAndSerialNumber) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    // Serves three commands whose dialogs differ. Fields that they share are fetched with child,
    // while those found in only some of them are looked up with findChild and skipped when absent.
    const auto run = [&w](const char* name) {
        whenModal([](QWidget* modal) {
            // No item code means the report covers all items, which is why the checks below ask
            // whether a code is contained and not for an exact list.
            child<QLineEdit>(modal, "edArtKood")->clear();
            child<QCheckBox>(modal, "cbKoikLaod")->setChecked(true);
            if (auto* date = modal->findChild<QLineEdit*>(QStringLiteral("edPerAlgus")))
                date->clear();
            if (auto* date = modal->findChild<QLineEdit*>(QStringLiteral("edPerLopp")))
                date->clear();
            // The day after the demo's dearer purchase.
            if (auto* day = modal->findChild<QLineEdit*>(QStringLiteral("edKuupaev")))
                day->setText(QStringLiteral("12.03.2025"));
            if (auto* dev = modal->findChild<QRadioButton*>(QStringLiteral("rbNaitaHalve1")))
                dev->setChecked(true);
            child<QPushButton>(modal, "btOk")->click();
        });
        w.findChild<QAction*>(QLatin1String(name))->trigger();
    };
    run("mnuLaduMiinusesse");
    run("mnuMyygiSoetusErineb");
    // Both commands open the same window class, so the two windows are told apart by
    // Params.AruLiik and not by their order.
    const auto errors = windows<zq::warehouse::TfmSoetArvutVeadAru>(w);
    ASSERT_EQ(errors.size(), 2) << dialogs.Messages().join(u'|').toStdString();
    for (auto* e : errors) {
        zq::db::DataSet& q = *e->GetReportQuery();
        if (e->Params.AruLiik == zq::warehouse::SoetVeadLiik::MiinusesseMyyk)
            EXPECT_TRUE(column(q, "ART_ID").contains(QStringLiteral("TERMOS")));
        else
            EXPECT_TRUE(column(q, "ART_ID").contains(QStringLiteral("MJOGURT")));
    }
    run("mnuHinnaHalbed");
    ASSERT_EQ(windows<zq::warehouse::TfmHinnaHalbedAru>(w).size(), 1);
    EXPECT_TRUE(column(*windows<zq::warehouse::TfmHinnaHalbedAru>(w).front()->GetReportQuery(), "ART_ID")
                    .contains(QStringLiteral("MJOGURT")));

    // The action asks for the text through an input dialog, so the answer has to be queued before
    // the trigger.
    dialogs.answerInput(QStringLiteral("TR-0001"));
    w.findChild<QAction*>(QStringLiteral("mnuArtSeeriaLisaKoodAjalugu"))->trigger();
    ASSERT_EQ(windows<zq::warehouse::TfmArtSeeriaLisaKoodAjalugu>(w).size(), 1);
    // Quantities are signed: the serial number comes in once as 1 and goes out once as -1.
    EXPECT_EQ(
        column(*windows<zq::warehouse::TfmArtSeeriaLisaKoodAjalugu>(w).front()->GetReportQuery(), "KOGUS"),
        (QStringList{QStringLiteral("1"), QStringLiteral("-1")}));
}

// The demo's purchases of the document type the reports read a purchase by
// have a type of their own: one opens in the stock-document window from
// the item's history, as the other documents do.
TEST_F(ItemHistoryMenuTest, TheDemosPurchaseOfTheReportsTypeOpensInItsWindow) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    const int id =
        selectAsOwner(sysFirma, QStringLiteral("SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE DOK_NR = "
                                               "42101 AND DOK_TYYP_KOOD = 'OAR'"))
            .toInt();
    // A missing document would give a null value and so 0, which stops the test here instead of
    // passing a meaningless id on.
    ASSERT_GT(id, 0);
    // Opening the company may already have left messages, so only the growth of the list counts.
    const qsizetype before = dialogs.Messages().size();
    EXPECT_NE(w.LaodokumentCommands().OpenLDok(id), nullptr) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages().size(), before);
}

} // namespace
} // namespace zq::test
