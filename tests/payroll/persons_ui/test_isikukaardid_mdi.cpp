// The person cards list of the main window offscreen: its filters, the
// filter kept for the next opening, opening and starting cards, and the
// funded-pension check over the listed persons.

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "payroll/persons_ui/fmisikukaardidmdi.h"
#include "tests/payroll/persons_ui/isikukaart_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/server_tls.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TfmIsikuKaardidMdi;

namespace {

// Runs the person cards list without a screen: filter types a card range and a class and applies
// them, and ids reads the resulting rows. The rows are read from the card module's dataset rather
// than from the window, so ids works for whichever window was opened last. The filter store
// belongs to the fixture and outlives the windows, which lets a test close one list and look at
// what the next one shows. Opened and newly started cards are noted in avatud and uued, and
// messages in dialogs.
class IsikuKaardidMdiTest : public IsikuKaartWindowTest {
protected:
    void SetUp() override {
        IsikuKaartWindowTest::SetUp();
        // Set before any window is built, so that each window of a test is given the same store.
        set.services.DataSetFilters = &filters;
    }
    // The window is completed by AfterConstruction but not shown; the caller owns it.
    std::unique_ptr<TfmIsikuKaardidMdi> list() {
        auto l = std::make_unique<TfmIsikuKaardidMdi>(set.services, teenused);
        l->AfterConstruction();
        return l;
    }
    QStringList ids() {
        QStringList out;
        zq::db::QueryDataSet& ds = kaardid->quIsikuKaardidMdi();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("I_K_ID")).toString();
        // Puts the cursor back on the first row after the walk. The sort below is by text, where
        // "10" would come before "2"; the tests compare cards 1 to 4 only.
        ds.first();
        out.sort();
        return out;
    }
    // Both edits are overwritten, so an empty text clears the earlier one. The failed assertion
    // leaves only this helper, and the test goes on.
    void filter(TfmIsikuKaardidMdi& l, const char* id, const char* klass) {
        child<QLineEdit>(l, QStringLiteral("edNr"))->setText(QString::fromUtf8(id));
        child<QLineEdit>(l, QStringLiteral("edIsikuKlassFilt"))->setText(QString::fromUtf8(klass));
        ASSERT_TRUE(l.ApplyFilter());
    }

    zq::ui::TMySQLDataSetFilters filters;
};

TEST_F(IsikuKaardidMdiTest, TheFiltersNarrowTheListAndComeBackWhenItOpensAgain) {
    // Each change hides one card by default: card 3 is no longer valid and card 4 has left.
    // Ticking cbNaitaTooltLahkunud brings back 4, and unticking cbAinultKehtivad brings back 3.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET STATE = 2 WHERE I_K_ID = 3"),
          QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = '2025-01-31' WHERE I_K_ID = 4")});
    {
        auto l = list();
        // The defaults: valid cards of persons who have not left.
        filter(*l, "1..4", "");
        EXPECT_EQ(ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // The check boxes take effect at once; ApplyFilter is not called before the rows are read.
        child<QCheckBox>(*l, QStringLiteral("cbNaitaTooltLahkunud"))->setChecked(true);
        EXPECT_EQ(ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
        child<QCheckBox>(*l, QStringLiteral("cbAinultKehtivad"))->setChecked(false);
        EXPECT_EQ(ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")}));
        // "1..4" is a range and "3;5" a list of classes, either of which is enough; card 1 drops
        // out.
        filter(*l, "1..4", "3;5");
        EXPECT_EQ(ids(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        child<QLineEdit>(*l, QStringLiteral("edIsikuKlassFilt"))->setToolTip(QStringLiteral("Tootmine"));
        // The typed text decides the search, whatever the tooltip said before.
        filter(*l, "1..4", "O'Brien");
        EXPECT_EQ(ids(), QStringList{QStringLiteral("2")});
        child<QLineEdit>(*l, QStringLiteral("edIsikuKlassFilt"))
            ->setToolTip(QStringLiteral("O'Brieni meeskond"));
        // Applied once more after the tooltip changed, as the next window is expected to show this
        // last text.
        ASSERT_TRUE(l->ApplyFilter());
    }
    // The first window is destroyed by now. Nothing is typed or applied here, yet the list must
    // already be narrowed to card 2.
    auto again = list();
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edNr"))->text(), QStringLiteral("1..4"));
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edIsikuKlassFilt"))->text(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(child<QLineEdit>(*again, QStringLiteral("edIsikuKlassFilt"))->toolTip(),
              QStringLiteral("O'Brieni meeskond"));
    EXPECT_FALSE(child<QCheckBox>(*again, QStringLiteral("cbAinultKehtivad"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*again, QStringLiteral("cbNaitaTooltLahkunud"))->isChecked());
    EXPECT_EQ(ids(), QStringList{QStringLiteral("2")});
}

TEST_F(IsikuKaardidMdiTest, RowsOpenTheirVersionAndLisaStartsACardWithTheTypedName) {
    auto l = list();
    filter(*l, "2", "");
    ASSERT_TRUE(l->OpenDocument(false));
    ASSERT_EQ(avatud.size(), 1u);
    EXPECT_EQ(avatud[0].first, 2);
    // The name is typed without applying the filter, and its outer blanks must be gone in the
    // started card.
    child<QLineEdit>(*l, QStringLiteral("edNimi"))->setText(QStringLiteral(" Ann "));
    ASSERT_TRUE(l->OpenDocument(true));
    EXPECT_EQ(uued, QStringList{QStringLiteral("Ann")});
}

TEST_F(IsikuKaardidMdiTest, ThePensionCheckOfTheListCountsTheCheckedPersons) {
    // Gives the same answer to every request, whichever person is asked about.
    LocalHttpsServer server([](const std::string&) {
        return QByteArray("<?xml version=\"1.0\"?><PAYMENT_DUTIES><P CONTRIBUTION_BEGIN_DATE=\"20020701\" "
                          "CONTRIBUTION_END_DATE=\"20200901\" Y_2020=\"Y\"/></PAYMENT_DUTIES>");
    });
    // The certificate file is written before the check runs, because the service settings below
    // name its path.
    server.writeCertificate(torDir.filePath(QStringLiteral("ca.pem")).toStdString());
    kaardid->KogumPensTeenus = {server.host(), torDir.filePath(QStringLiteral("ca.pem"))};
    auto l = list();
    // No card has this number, so the list is empty and the check must stay silent instead of
    // reporting a count of 0.
    filter(*l, "999", "");
    l->Kontrolliisikutekogumispensioniinfot1Click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    filter(*l, "2", "");
    l->Kontrolliisikutekogumispensioniinfot1Click();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kotrollitud isikute arv: 1")});
}

} // namespace
