// The choose buttons of the account dialog: each opens its list through the
// program's lookup broker and writes the chosen code into the account row.

#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfirmakonto.h"
#include "registers/fmkontoplaanlist.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_chart.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/lookup/otsija.h"

#include <QAbstractItemModel>

#include <memory>

using namespace zq::test;
using namespace zq::registers;
using zq::util::DialogAnswer;

namespace {

// Drives the account dialog through its choose buttons with simulated input, then compares the
// edits on screen with the KONTOPLAAN row in the database. A test calls open() first, which fills
// the lists to choose from and lends the lookup broker to the window services. inDialog() then
// brings up the dialog for one account, and choose() works inside it, one list at a time. Both
// helpers register a handler before the click that opens the modal window, because that click does
// not return until the window has closed.
class FirmaKontoChoosers : public RegistersTest {
protected:
    // The services hold a plain pointer to the broker that m_broker owns, so the pointer is
    // cleared before the broker is destroyed. The broker was built on the main data from openAs(),
    // so it goes before the base fixture takes its own things down.
    void TearDown() override {
        windows.services.dmOtsija = nullptr;
        m_broker.reset();
        RegistersTest::TearDown();
    }

    // The demo company with account types, classes and cash-flow classes to
    // choose from, and the broker the finance program installs.
    zq::ledger::TdmZQMainData& open() {
        // Each list gets a second code to move to: AKT and KV are what account 1200 carries in the
        // cancel test below, PAS and PV are what the first test picks instead.
        exec({QStringLiteral("INSERT INTO K_TYYP (KT_KOOD, KT_NIMI) VALUES ('AKT', 'Aktiva')"),
              QStringLiteral("INSERT INTO K_TYYP (KT_KOOD, KT_NIMI) VALUES ('PAS', 'Passiva')"),
              QStringLiteral("INSERT INTO K_KLASS (KL_KOOD, KL_NIMI) VALUES ('KV', 'Käibevara')"),
              QStringLiteral("INSERT INTO K_KLASS (KL_KOOD, KL_NIMI) VALUES ('PV', 'Põhivara')"),
              QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('2', 'Investeerimine')"),
              QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('3', 'Finantseerimine')")});
        zq::ledger::TdmZQMainData& m = openAs();
        m_broker = std::make_unique<zq::lookup::TdmOtsija>(m);
        // Both sets of pickers go into the same broker before the services get its address, so a
        // dialog opened later finds the choosers already in place.
        installRegisterPickers(*m_broker, windows.services);
        installChartPickers(*m_broker, windows.services);
        windows.services.dmOtsija = m_broker.get();
        return m;
    }

    // Opens the dialog on the account from the chart list and runs the step in it.
    void inDialog(zq::ledger::TdmZQMainData& m, const QString& konto,
                  const std::function<void(TfmFirmaKontoMuut*)>& step) {
        // Typing the number and pressing Return narrows the list to that account, so btMuuda opens
        // the dialog on the right row. The row count is asserted because with any other result the
        // edit could land on another account. A failed ASSERT leaves just this helper, and the
        // calling test goes on.
        auto list = showList<TfmKontoplaanList>(&m.trBaasAndmed(), true);
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), konto);
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), Qt::Key_Return);
        ASSERT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
        // An ASSERT inside the handler returns from the handler alone, and a dialog that never
        // opens does not run it at all. The flag is set after the type check, so either case shows
        // up as a failure once the click has returned.
        bool seen = false;
        whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TfmFirmaKontoMuut*>(w);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            step(dialog);
        });
        click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
        EXPECT_TRUE(seen);
    }

    // Clicks the button and, in the list it opens, the row showing the key
    // and then OK (an empty key: Cancel).
    void choose(QWidget* dialog, QPushButton* button, const QString& rowKey) {
        bool opened = false;
        whenModal(
            [&](QWidget* w) {
                auto* list = qobject_cast<zq::ui::TfmListBaas*>(w);
                ASSERT_NE(list, nullptr);
                opened = true;
                // An empty key stands for the user backing out: the list is cancelled and no row
                // is looked for.
                if (rowKey.isEmpty()) {
                    click(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")));
                    return;
                }
                QAbstractItemModel* model =
                    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model();
                QModelIndex found;
                // Any cell whose trimmed text equals the key makes its row the match, whichever
                // column shows it. The outer loop stops after the first such row, while the inner
                // one runs on to the end of it, so the last equal cell of that row is the one
                // clicked.
                for (int r = 0; r < model->rowCount() && !found.isValid(); ++r)
                    for (int c = 0; c < model->columnCount(); ++c)
                        if (model->index(r, c).data().toString().trimmed() == rowKey)
                            found = model->index(r, c);
                ASSERT_TRUE(found.isValid()) << rowKey.toStdString();
                // visualRect() gives the cell in viewport coordinates, so the click has to go to
                // the viewport and not to the table itself. It selects the row as a user would,
                // and btOk then takes the selected row.
                QTest::mouseClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(),
                                  Qt::LeftButton, {},
                                  zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                                      ->visualRect(found)
                                      .center());
                click(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")));
            },
            dialog);
        click(button);
        EXPECT_TRUE(opened);
    }

    // Reads one column of one account as trimmed text, so padding in the stored code does not
    // matter. A NULL comes back as an empty string, which the cancel test relies on for
    // DEF_RVK_ID_D.
    QString field(const QString& column, const QString& konto) {
        return value(QStringLiteral("SELECT ") + column +
                     QStringLiteral(" FROM KONTOPLAAN WHERE KONTO_NR = '") + konto + QLatin1Char('\''))
            .toString()
            .trimmed();
    }

    std::unique_ptr<zq::lookup::TdmOtsija> m_broker;
};

// One button's round trip. The same entry serves twice: in the dialog to press the button and
// check the edit, and after saving to check the column.
struct ChoiceCase {
    const char* column;
    const char* key;
    // The object names of the choose button and of the edit it fills.
    const char* button;
    const char* edit;
};

TEST_F(FirmaKontoChoosers, EachButtonWritesTheChosenCodeIntoTheAccount) {
    zq::ledger::TdmZQMainData& m = open();
    // The debit and credit defaults choose from the same classes but take different codes, 2 and
    // 3, so a button that filled the other side's field would be noticed.
    const ChoiceCase cases[] = {
        {"KT_KOOD", "PAS", "btKontoTyyp", "edKtKood"},
        {"KL_KOOD", "PV", "btKontoKlass", "edKlKood"},
        {"DEF_RVK_ID_D", "2", "btVaikimisiD", "edVaikimisiD"},
        {"DEF_RVK_ID_K", "3", "btVaikimisiK", "edVaikimisiK"},
    };
    inDialog(m, QStringLiteral("1200"), [&](TfmFirmaKontoMuut* dialog) {
        for (const ChoiceCase& c : cases) {
            choose(dialog, zq::test::child<QPushButton>(dialog, QString::fromLatin1(c.button)),
                   QString::fromLatin1(c.key));
            // The code has to be in the edit as soon as its list closes, before btOk saves
            // anything. All four choices are made in one opening of the dialog, so a later choice
            // must not disturb what the save writes for an earlier one.
            EXPECT_EQ(zq::test::child<QLineEdit>(dialog, QString::fromLatin1(c.edit))->text().trimmed(),
                      QString::fromLatin1(c.key))
                << c.column;
        }
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(field(QString::fromLatin1(c.column), QStringLiteral("1200")), QString::fromLatin1(c.key))
            << c.column;
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// All five lists are opened and cancelled, and the dialog is still closed with btOk. The saving
// path therefore runs, and the old codes must come through it unchanged.
TEST_F(FirmaKontoChoosers, ACancelledListWritesNothing) {
    zq::ledger::TdmZQMainData& m = open();
    inDialog(m, QStringLiteral("1200"), [&](TfmFirmaKontoMuut* dialog) {
        for (QPushButton* button : {zq::test::child<QPushButton>(*dialog, QStringLiteral("btKontoTyyp")),
                                    zq::test::child<QPushButton>(*dialog, QStringLiteral("btKontoKlass")),
                                    zq::test::child<QPushButton>(*dialog, QStringLiteral("btAkGrupp")),
                                    zq::test::child<QPushButton>(*dialog, QStringLiteral("btVaikimisiD")),
                                    zq::test::child<QPushButton>(*dialog, QStringLiteral("btVaikimisiK"))})
            choose(dialog, button, QString());
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edKtKood"))->text().trimmed(),
                  QStringLiteral("AKT"));
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edKlKood"))->text().trimmed(),
                  QStringLiteral("KV"));
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAkgId"))->text().trimmed(),
                  QStringLiteral("1"));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    EXPECT_EQ(field(QStringLiteral("KT_KOOD"), QStringLiteral("1200")), QStringLiteral("AKT"));
    EXPECT_EQ(field(QStringLiteral("KL_KOOD"), QStringLiteral("1200")), QStringLiteral("KV"));
    EXPECT_EQ(field(QStringLiteral("AKG_ID"), QStringLiteral("1200")), QStringLiteral("1"));
    EXPECT_TRUE(field(QStringLiteral("DEF_RVK_ID_D"), QStringLiteral("1200")).isEmpty());
    // Cancelling the group list must not lead to the question about moving sub-accounts, which
    // belongs to a chosen group.
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

TEST_F(FirmaKontoChoosers, AChosenGroupMovesTheSubAccountsOnlyAfterYes) {
    zq::ledger::TdmZQMainData& m = open();
    // The sub-accounts as they stand before either round. The refused move must leave this list
    // equal, the accepted one must change it.
    const QStringList before = allkontod(QStringLiteral("1200"));
    // The answer is lined up before the dialog opens, because the question comes up in the middle
    // of choose(), while the test is waiting inside the modal window.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Olemasolevad allkontod tõstetakse ümber uude gruppi!"));
    inDialog(m, QStringLiteral("1200"), [&](TfmFirmaKontoMuut* dialog) {
        choose(dialog, zq::test::child<QPushButton>(*dialog, QStringLiteral("btAkGrupp")),
               QStringLiteral("2"));
        // After No the edit shows group 1 again although row 2 was picked and confirmed in the
        // list. The dialog is then cancelled, so the database check below also finds 1.
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAkgId"))->text().trimmed(),
                  QStringLiteral("1"));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btCancel")));
    });
    EXPECT_EQ(field(QStringLiteral("AKG_ID"), QStringLiteral("1200")), QStringLiteral("1"));
    EXPECT_EQ(allkontod(QStringLiteral("1200")), before);
    // back() on an empty list would be undefined, so the record is asserted to hold something
    // first.
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Allkontogrupi muutmine"));

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Olemasolevad allkontod tõstetakse ümber uude gruppi!"));
    inDialog(m, QStringLiteral("1200"), [&](TfmFirmaKontoMuut* dialog) {
        choose(dialog, zq::test::child<QPushButton>(*dialog, QStringLiteral("btAkGrupp")),
               QStringLiteral("2"));
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAkgId"))->text().trimmed(),
                  QStringLiteral("2"));
        // Posted and committed with the move already.
        EXPECT_EQ(field(QStringLiteral("AKG_ID"), QStringLiteral("1200")), QStringLiteral("2"));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    EXPECT_EQ(field(QStringLiteral("AKG_ID"), QStringLiteral("1200")), QStringLiteral("2"));
    EXPECT_NE(allkontod(QStringLiteral("1200")), before);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
