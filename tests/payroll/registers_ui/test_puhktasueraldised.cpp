// The vacation-pay provisions list offscreen over a June 2025 run of the
// vacation fixture's person: "Konteeri" with its two questions (all rows,
// again), "No" to posting again, and "Ainult konteerimist vajavad" showing
// a provision again after a row of it changed.

#include "core/db/querydataset.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpuhktasueraldised.h"
#include "tests/payroll/calc/eraldised_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmPuhkTasuEraldised;
using zq::util::DialogAnswer;

// Opens the vacation-pay provisions list over provisions calculated for June 2027 and posts them
// with the btKonteeri button. SetUp adds the pay, runs the calculation and shows the list, in that
// order, so the list has a provision to show. The helpers look at person 6 from two sides: kanne()
// reads the posting's id from the database, nahtavaid() counts the rows the list's data set shows.
// Questions are answered through dialogs, whose answers must be given before the click.
class PuhkTasuEraldisedTest : public EraldisedTest {
protected:
    void SetUp() override {
        // Six monthly cards, January to June 2027, each with 2400 and 600, have to be there before
        // the calculation runs.
        EraldisedTest::SetUp();
        // An open financial year, after the demo's locked one.
        for (QDate m = d(1, 1, 2027); m <= d(1, 6, 2027); m = m.addMonths(1))
            kaart(m, {{"PALK", 2400}, {"TKTASU", 600}});
        openPalk();
        ASSERT_TRUE(palk->Eraldised().ArvutaPuhkusetasuEraldised(juuni(2027)));
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        list = std::make_unique<TfmPuhkTasuEraldised>(set.services, *palk, *palgaDokSeaded);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    void TearDown() override {
        // The list was built on palk and the fixture's other objects, so it goes before they do.
        list.reset();
        EraldisedTest::TearDown();
    }
    // Null as long as the provision is not posted, and the id of its entry afterwards.
    QVariant kanne() {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PUHK_TASU_ERALD WHERE I_K_ID = 6"));
    }
    // Runs through the whole data set and leaves the cursor at its end.
    int nahtavaid() {
        zq::db::DataSet& ds = palk->quPuhkTasuErald();
        int n = 0;
        for (ds.first(); !ds.eof(); ds.next())
            n += ds.value(QStringLiteral("I_K_ID")).toInt() == 6 ? 1 : 0;
        return n;
    }
    // Both answers are tied to their question's text. Problems are checked right here, so a wrong
    // question is reported at the click that caused it.
    void konteeri(DialogAnswer koik, DialogAnswer uuesti) {
        dialogs.Answer(koik, QStringLiteral("Konteerime kõik nimekirjas nähtavad read?"));
        dialogs.Answer(uuesti, QStringLiteral("Konteerime juba konteeritud read uuesti?"));
        QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btKonteeri")), Qt::LeftButton);
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'|').toStdString();
    }

    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<TfmPuhkTasuEraldised> list;
};

TEST_F(PuhkTasuEraldisedTest, PostingAndTheNeedsPostingFilter) {
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Puhkusetasu eraldised"));
    ASSERT_EQ(nahtavaid(), 1);
    // nahtavaid() has just moved the cursor to the end, and the button needs a current row.
    ASSERT_TRUE(palk->quPuhkTasuErald().locate(QStringLiteral("I_K_ID"), 6));
    auto* bt = child<QPushButton>(*list, QStringLiteral("btKonteeri"));
    ASSERT_TRUE(bt->isEnabled());

    // Cancel at the first question posts nothing.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Konteerime kõik nimekirjas nähtavad read?"));
    QTest::mouseClick(bt, Qt::LeftButton);
    EXPECT_TRUE(kanne().isNull());

    // "No" to the first question posts the current row only, the one located above.
    konteeri(DialogAnswer::No, DialogAnswer::No);
    const QVariant esimene = kanne();
    ASSERT_FALSE(esimene.isNull()) << dialogs.Messages().join(u'|').toStdString();
    // "No" to posting again leaves the posted provision alone.
    konteeri(DialogAnswer::Yes, DialogAnswer::No);
    // The same id shows that the row was not posted anew.
    EXPECT_EQ(kanne(), esimene);

    auto* vaja = child<QCheckBox>(*list, QStringLiteral("cbAinultKonteerimata"));
    vaja->setChecked(true);
    ASSERT_TRUE(list->ApplyFilter());
    EXPECT_EQ(nahtavaid(), 0);

    // Changes an amount behind the list's back, so Refresh is needed before the row can come back
    // into the filter.
    exec({QStringLiteral(
        "UPDATE PUHK_TASU_ERALD_R SET PUHK_KOMP_SUMMA = PUHK_KOMP_SUMMA + 1 WHERE "
        "PUHK_TASU_ERALD_ID = (SELECT PUHK_TASU_ERALD_ID FROM PUHK_TASU_ERALD WHERE I_K_ID = 6)")});
    list->Refresh();
    EXPECT_EQ(nahtavaid(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

} // namespace
} // namespace zq::test
