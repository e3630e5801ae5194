// The account dialog's editors of the allowed cash-flow classifiers and the
// chart-of-accounts kind picker, driven with real key events.

#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfirmakonto.h"
#include "registers/fmkontoplaanlist.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_chart.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/lookup/otsija.h"

#include <QLabel>

using namespace zq::test;
using namespace zq::registers;
using zq::util::DialogAnswer;

namespace {

// Edits the lists of cash-flow classes allowed for an account and checks the chart kind picker,
// with the windows driven by key events. open() adds classes 2 and 3 and installs the broker,
// which the kind picker is later called on directly. addThrough() works three modal windows deep:
// the account dialog, the list its button opens and the entry dialog of that list. allowed() then
// reads from the database what was stored for each side.
class AllowedCashFlowLists : public RegistersTest {
protected:
    // The borrowed pointer in the services is cleared before the broker goes, and the broker goes
    // before the main data it was built on.
    void TearDown() override {
        windows.services.dmOtsija = nullptr;
        m_broker.reset();
        RegistersTest::TearDown();
    }

    zq::ledger::TdmZQMainData& open() {
        exec({QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('2', 'Investeerimine')"),
              QStringLiteral("INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('3', 'Finantseerimine')")});
        zq::ledger::TdmZQMainData& m = openAs();
        m_broker = std::make_unique<zq::lookup::TdmOtsija>(m);
        installRegisterPickers(*m_broker, windows.services);
        installChartPickers(*m_broker, windows.services);
        windows.services.dmOtsija = m_broker.get();
        return m;
    }

    // In the allowed list the button opens: one class added by typing it.
    void addThrough(QPushButton* button, const QString& caption, const QString& rvk, QString& seenCaption) {
        // The handler for the list registers the handler for the entry dialog before it clicks
        // btLias, since that click blocks until the entry dialog closes. The class code is
        // captured by value in both, so neither depends on the caller's string.
        whenModal([&, rvk](QWidget* w) {
            auto* list = qobject_cast<zq::ui::TfmLihtEditList*>(w);
            ASSERT_NE(list, nullptr);
            seenCaption = list->windowTitle();
            whenModal([rvk](QWidget* d) {
                auto* dlg = qobject_cast<zq::ui::TfmBaasKoodNimi*>(d);
                ASSERT_NE(dlg, nullptr);
                typeInto(zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1")), rvk);
                QTest::keyClick(zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1")), Qt::Key_Return);
                // Return in the code field may already have accepted and closed the dialog. The
                // button is pressed just when it is still open, otherwise the click would go to a
                // finished dialog.
                if (dlg->isVisible())
                    click(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")));
            });
            click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
            // Escape closes the list as a user would. Should it still be visible, reject() ends
            // it, because click(button) below cannot return while the list is open.
            QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Escape);
            if (list->isVisible())
                list->reject();
        });
        click(button);
        // The caption is filled in by the handler, so it stays empty and fails here when the
        // button opened no list or a window of another type.
        EXPECT_EQ(seenCaption, caption);
    }

    // Counts the rows of one side's table for account 1020. A table name cannot be a bound
    // parameter, so it is put into the text, while the class code is bound as :R.
    int allowed(const char* table, const QString& rvk) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KONTO_NR = '1020' AND RVK_ID = :R")
                         .arg(QLatin1String(table)),
                     {{QStringLiteral("R"), rvk}});
    }

    std::unique_ptr<zq::lookup::TdmOtsija> m_broker;
};

TEST_F(AllowedCashFlowLists, EachSidesListIsEditedInItsOwnWindow) {
    zq::ledger::TdmZQMainData& m = open();
    auto list = showList<TfmKontoplaanList>(&m.trBaasAndmed(), true);
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("1020"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), Qt::Key_Return);
    ASSERT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 1);
    // Declared outside the handler because it fills them while the dialog is open and the label
    // text is checked after the dialog has gone.
    QString debitCaption, creditCaption, debitShown;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TfmFirmaKontoMuut*>(w);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(zq::test::child<QPushButton>(*dialog, QStringLiteral("btLubatudD")), nullptr);
        addThrough(zq::test::child<QPushButton>(*dialog, QStringLiteral("btLubatudD")),
                   QStringLiteral("Lubatud rahavoo klassifikaatorid deebetis"), QStringLiteral("2"),
                   debitCaption);
        // Read between the two edits, so the debit label must already show class 2 when its list
        // closes, before the dialog is saved.
        debitShown = zq::test::child<QLabel>(*dialog, QStringLiteral("lblLubatudD"))->text();
        addThrough(zq::test::child<QPushButton>(*dialog, QStringLiteral("btLubatudK")),
                   QStringLiteral("Lubatud rahavoo klassifikaatorid kreeditis"), QStringLiteral("3"),
                   creditCaption);
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
    EXPECT_EQ(allowed("LUBATUD_RVK_D", QStringLiteral("2")), 1);
    EXPECT_EQ(allowed("LUBATUD_RVK_K", QStringLiteral("3")), 1);
    // The crossed counts prove the sides apart: class 2 was added for debit and class 3 for
    // credit, and neither may turn up in the other table.
    EXPECT_EQ(allowed("LUBATUD_RVK_D", QStringLiteral("3")), 0);
    EXPECT_EQ(allowed("LUBATUD_RVK_K", QStringLiteral("2")), 0);
    EXPECT_TRUE(debitShown.contains(u'2')) << debitShown.toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(AllowedCashFlowLists, TheChartKindPickerStandsOnTheTypedKind) {
    open();
    // Runs the picker once and returns the chosen key. The request carries data both ways: the
    // typed text goes in as searchText, and the name of the chosen kind comes back in it.
    const auto pick = [this](const QString& typed, bool accept, QString& name) {
        zq::ui::LookupRequest request;
        request.searchText = typed;
        QString shownKey;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(w);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Kontoplaani liigid"));
            // The window is made active and the grid focused first, so that Return or Escape acts
            // on the row the picker placed itself on. No row is selected by the test.
            activate(list);
            zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
            QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                            accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QString chosen = m_broker->Pick(QStringLiteral("PickKontoplaaniLiik"), request);
        name = request.name;
        return chosen;
    };
    QString name;
    // Lower-case text finds the kind in its stored spelling. The next search, EE, must stop on EE
    // itself and not on EE_R, which begins with the same letters, and leaving with Escape gives an
    // empty key.
    EXPECT_EQ(pick(QStringLiteral("ee_r"), true, name), QStringLiteral("EE_R"));
    EXPECT_EQ(name, QStringLiteral("Riigiraamatupidamise kontoplaan"));
    EXPECT_EQ(pick(QStringLiteral("EE"), true, name), QStringLiteral("EE"));
    EXPECT_EQ(pick(QStringLiteral("EE"), false, name), QString());
}

} // namespace
