// The schedule descriptions' list and form offscreen against the demo
// company: the id and name search, and the form that follows the kind and
// stays open while a day number repeats.

#include "core/db/querydataset.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmtoograafikukirjeldused.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmTooGraafikuKirjeldus;
using zq::payroll::TfmTooGraafikuKirjeldused;

// Runs the search window of the schedule descriptions and then the form for a single description,
// both over palk's datasets. Description 9401, with an apostrophe in its name, is inserted before
// each test. The search test reads back the ids found, while the form test prepares day rows
// directly in the datasets and presses OK twice, first with a repeated day and then without. Both
// windows are locals of their tests and so are gone before the base's TearDown, which is why it is
// not overridden.
class TooGraafikuKirjeldusedTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        exec({QStringLiteral("INSERT INTO TOOGRAAFIKU_KIRJELDUS (TG_KIRJELDUS_ID, TG_KIRJELDUS_NIMI, "
                             "TG_KIRJELDUSE_LIIK) VALUES (9401, 'O''Neili vahetus', 1)")});
    }
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Moves the cursor of the dataset given to its end, so the current record is lost to the
    // caller.
    static QStringList ids(zq::db::DataSet& ds) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("TG_KIRJELDUS_ID")).toString();
        return out;
    }
    WindowServicesSet set;
};

TEST_F(TooGraafikuKirjeldusedTest, DescriptionsByIdOrName) {
    auto& p = openPalk();
    set.services.dmMainData = &zq();
    auto l =
        std::make_unique<TfmTooGraafikuKirjeldused>(set.services, p, nullptr, &p.GetTransaction(), true, 0);
    l->AfterConstruction();
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Töögraafiku kirjeldused"));
    // The text o'neil finds O'Neili vahetus as a fragment in another letter case; no description
    // 9402 is inserted, so that search comes back empty.
    struct Case {
        const char* id;
        const char* nimi;
        QStringList ids;
    } cases[] = {
        {"9401", "", {QStringLiteral("9401")}},
        {"", "o'neil", {QStringLiteral("9401")}},
        {"", "') OR 1=1 --", {}},
        {"9402", "", {}},
    };
    // The name is only set, and the Enter in the id edit then searches with both. Each pass fills
    // both edits, so nothing of the case before narrows the result.
    for (const Case& c : cases) {
        child<QLineEdit>(*l, QStringLiteral("edNimi"))->setText(QString::fromUtf8(c.nimi));
        typeAndEnter(child<QLineEdit>(*l, QStringLiteral("edKood")), QString::fromUtf8(c.id));
        EXPECT_EQ(ids(p.quTgKirjeldused()), c.ids) << c.id << c.nimi;
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    child<QLineEdit>(*l, QStringLiteral("edNimi"))->clear();
    // The id has to be a whole number. Other text is answered with a message that quotes it,
    // unlike the name, where such text is simply searched for.
    typeAndEnter(child<QLineEdit>(*l, QStringLiteral("edKood")), QStringLiteral("1)OR(1=1"));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("VIGA: '1)OR(1=1' ei ole sobiv täisarvu formaat"));
}

TEST_F(TooGraafikuKirjeldusedTest, TheFormFollowsTheKindAndStaysOpenWhileADayRepeats) {
    auto& p = openPalk();
    zq::db::QueryDataSet& ds = p.quTgKirjeldused();
    // No list window is opened in this test, so nothing else is sure to have opened the dataset.
    if (!ds.isActive())
        ds.open();
    // The description has to be current before day rows are added: they are appended without
    // TG_KIRJELDUS_ID, and the last query finds them under 9401.
    ASSERT_TRUE(ds.locate(QStringLiteral("TG_KIRJELDUS_ID"), 9401));
    zq::db::QueryDataSet& read = p.quTgkRead();
    if (!read.isActive())
        read.open();
    // Day 2 stands in both rows. Each row is valid alone and can be posted; the repeat shows only
    // when the form looks at them together on OK.
    for (const char* days : {"1;2;3;4;5", "2;6"}) {
        read.append();
        read.setValue(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD"), QString::fromLatin1(days));
        read.setValue(QStringLiteral("TOO_ALGUS"), QTime(8, 0));
        read.setValue(QStringLiteral("TOO_LOPP"), QTime(16, 0));
        read.post();
    }
    ds.edit();
    TfmTooGraafikuKirjeldus form(p, nullptr);
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("lblReadTitle"))->text(),
              QStringLiteral("&Read (nädalapäevade numbrid: 1;2..7;8..14):"));
    child<QRadioButton>(form, QStringLiteral("rbPerioodiline"))->click();
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("lblReadTitle"))->text(),
              QStringLiteral("&Read (päevade jrk numbrid: 1;2..):"));
    // Switched back, so that OK is tried on weekday numbers.
    child<QRadioButton>(form, QStringLiteral("rbNadalapaevad"))->click();

    QTest::mouseClick(child<QPushButton>(form, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("VIGA: Päevade numbrid korduvad / Liigsed eraldajad!"));

    // The second row made 6;7: the description closes.
    ASSERT_TRUE(read.locate(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD"), QStringLiteral("2;6")));
    // With 6;7 in place of 2;6, the days 1 to 7 occur once each. The row is not posted here, so OK
    // has to save it along with the description.
    read.edit();
    read.setValue(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD"), QStringLiteral("6;7"));
    // The steps in between may have returned the description to Browse; the second OK is to start
    // from Edit like the first.
    if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    // The earlier refusal stays in the list, so success shows in the count not growing.
    const qsizetype before = dialogs.Messages().size();
    QTest::mouseClick(child<QPushButton>(form, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs.Messages().size(), before);
    // The inner query sorts by TGK_REA_ID, so that LIST joins the rows in the order they were
    // added.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(TG_KIRJELDUSE_READ_PAEVAD, '|') FROM (SELECT "
                             "TG_KIRJELDUSE_READ_PAEVAD FROM TG_KIRJELDUSE_READ WHERE TG_KIRJELDUS_ID = "
                             "9401 ORDER BY TGK_REA_ID)"))
            .toString(),
        QStringLiteral("1;2;3;4;5|6;7"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
