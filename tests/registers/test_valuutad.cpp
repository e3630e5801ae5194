/*
 * Checks the company's currency list, whose add button opens a chooser over the central currencies
 * and copies the chosen one into the company's VALUUTAD table. whenChooser registers a handler
 * that notes what the chooser shows in a Seen, may type another search, and leaves by OK or
 * Escape. It must be called before btLias is clicked, because the chooser opens and closes within
 * that click. Afterwards the tests compare the company's table, the list's search edits and grid,
 * and the central transaction, which has to be left as it was found.
 */
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmvaluutadlisamiseks.h"
#include "registers/fmvaluutadlist.h"
#include "registers/register_list.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

using namespace zq::registers;

namespace zq::test {
namespace {

// The company's currencies copied from the central ones through "&Lisa".
class Valuutad : public RegistersTest {
protected:
    std::unique_ptr<TfmValuutadList> showValuutad(zq::ledger::TdmZQMainData& m, int mode = kModeEditable) {
        return showList<TfmValuutadList>(&m.trBaasAndmed(), true, mode);
    }
    // The column name is put into the statement as text because a parameter cannot stand for a
    // column; the currency code is bound as a value.
    QVariant companyValue(const QString& column, const QString& kood) {
        return value(QStringLiteral("SELECT %1 FROM VALUUTAD WHERE VAL_KOOD = :K").arg(column),
                     {{QStringLiteral("K"), kood}});
    }
    // Chooses in the central chooser: the code typed into its code edit.
    struct Seen {
        // kood and nimi are what the chooser's search edits held on opening, before anything was
        // typed. rows is the grid after the search.
        QString caption, kood, nimi;
        QStringList rows;
        bool addHidden = false;
    };
    // seen is kept by reference and filled later, so it must still exist when the chooser opens.
    // typed and accept are copied into the handler.
    void whenChooser(Seen& seen, const QString& typed, bool accept = true) {
        whenModal([&seen, typed, accept](QWidget* w) {
            auto* chooser = qobject_cast<TfmValuutadLisamiseksList*>(w);
            ASSERT_NE(chooser, nullptr);
            seen.caption = chooser->windowTitle();
            seen.kood = zq::test::child<QLineEdit>(*chooser, QStringLiteral("edID"))->text();
            seen.nimi = zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNimi"))->text();
            // True only when adding, changing and deleting are all hidden.
            seen.addHidden = zq::test::child<QPushButton>(*chooser, QStringLiteral("btLias"))->isHidden() &&
                             zq::test::child<QPushButton>(*chooser, QStringLiteral("btMuuda"))->isHidden() &&
                             zq::test::child<QPushButton>(*chooser, QStringLiteral("btKustuta"))->isHidden();
            // A null text, which {} gives, leaves the search as the chooser received it. An empty
            // but not null text would clear it and search again.
            if (!typed.isNull()) {
                // The name may have been taken over from the register, so it is emptied first and
                // the code alone narrows the rows.
                typeInto(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edNimi")), QString());
                typeInto(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edID")), typed);
                QTest::keyClick(zq::test::child<QLineEdit>(*chooser, QStringLiteral("edID")), Qt::Key_Return);
            }
            seen.rows = column(zq::test::child<QTableView>(*chooser, QStringLiteral("DBGrid1")),
                               QStringLiteral("Kood"));
            if (accept)
                QTest::mouseClick(zq::test::child<QPushButton>(*chooser, QStringLiteral("btOk")),
                                  Qt::LeftButton);
            else
                QTest::keyClick(chooser, Qt::Key_Escape);
        });
    }
};

TEST_F(Valuutad, AddIsOfferedOnlyInAnEditableListAndNothingIsChangedHere) {
    zq::ledger::TdmZQMainData& m = openAs();
    for (const int mode : {kModeEditable, kModeReadOnly}) {
        auto list = showValuutad(m, mode);
        EXPECT_EQ(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden(),
                  mode != kModeEditable);
        // Changing and deleting stay hidden in both modes; only adding depends on the mode.
        EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
        EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    }
    // Built without a mode or the company's transaction, the list does not offer adding either.
    TfmValuutadList chooserBase(windows.services, nullptr);
    chooserBase.AfterConstruction();
    EXPECT_TRUE(zq::test::child<QPushButton>(chooserBase, QStringLiteral("btLias"))->isHidden());
}

TEST_F(Valuutad, ACentralCurrencyIsCopiedWithItsFixedRate) {
    zq::ledger::TdmZQMainData& m = openAs();
    // The central transaction must be idle at the start, or finding it idle at the end would say
    // nothing about the copy.
    ASSERT_FALSE(m.trDefault().isActive());
    // Kept so that the end of the test can show that the lookup query has its own statement back.
    const QString ownSql = m.quLeiaValuuta().sql();
    auto list = showValuutad(m);
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("kroon"));
    Seen seen;
    whenChooser(seen, {}); // takes the register's search as it is
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_EQ(seen.caption, QStringLiteral("Vali valuuta"));
    EXPECT_EQ(seen.nimi, QStringLiteral("kroon"));
    EXPECT_TRUE(seen.addHidden);
    EXPECT_EQ(seen.rows, (QStringList{QStringLiteral("EEK"), QStringLiteral("SEK")}));
    // The first row, the kroon, is now the company's with its fixed rate.
    EXPECT_EQ(companyValue(QStringLiteral("NIMI"), QStringLiteral("EEK")).toString(),
              QStringLiteral("Eesti kroon"));
    // Compared as decimals, so the rate has to be exactly 15.6466 with no rounding of binary
    // fractions.
    EXPECT_EQ(companyValue(QStringLiteral("FIX_KURSS"), QStringLiteral("EEK")).value<zq::Decimal>(),
              zq::Decimal::fromString(QStringLiteral("15.6466")));
    EXPECT_EQ(companyValue(QStringLiteral("YMARDUSTAPSUS"), QStringLiteral("EEK")).value<zq::Decimal>(),
              zq::Decimal::fromString(QStringLiteral("1")));
    // After the copy the register searches for the new code: "kroon" is gone from the name and the
    // grid shows EEK alone.
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->text(), QStringLiteral("EEK"));
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text(), QString());
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Kood")),
              QStringList{QStringLiteral("EEK")});
    // The central side is as it was.
    EXPECT_FALSE(m.trDefault().isActive());
    EXPECT_FALSE(m.quLeiaValuuta().isActive());
    EXPECT_EQ(m.quLeiaValuuta().sql(), ownSql);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

TEST_F(Valuutad, ACurrencyTheCompanyHasIsStoredOverAndACancelStoresNothing) {
    // The company's dollar gets another name beforehand, so that storing over it can be seen. The
    // name must turn into the central one while the count stays at 1.
    exec({QStringLiteral("UPDATE VALUUTAD SET NIMI = 'Vana dollar' WHERE VAL_KOOD = 'USD'")});
    zq::ledger::TdmZQMainData& m = openAs();
    m.trDefault().start(); // a central transaction of someone else stays
    auto list = showValuutad(m);
    Seen seen;
    whenChooser(seen, QStringLiteral("usd"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_EQ(seen.rows, QStringList{QStringLiteral("USD")}) << "the code in any case";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VALUUTAD WHERE VAL_KOOD = 'USD'")), 1);
    EXPECT_EQ(companyValue(QStringLiteral("NIMI"), QStringLiteral("USD")).toString(),
              QStringLiteral("USA dollar"));
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Valuuta nimi")),
        QStringList{QStringLiteral("USA dollar")});
    // The copy found this transaction running and must not end it, just as it must not leave one
    // running in the test before.
    EXPECT_TRUE(m.trDefault().isActive());

    Seen cancelled;
    whenChooser(cancelled, QStringLiteral("SEK"), false);
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    // The row was found and could have been taken, so it was Escape that kept SEK out of the
    // table.
    EXPECT_EQ(cancelled.rows, QStringList{QStringLiteral("SEK")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VALUUTAD WHERE VAL_KOOD = 'SEK'")), 0);
    // The cancel also leaves the register's search where the first copy had put it.
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->text(), QStringLiteral("USD"));
    // Ends the transaction that the test itself started.
    m.trDefault().rollback();
}

} // namespace
} // namespace zq::test
