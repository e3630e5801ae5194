// "A&ruanded" → "Ettemaksud" of the company menu on the demo company: the
// filter answered with real key and mouse events, the window in the client
// area under its link name, and the link command "ETTEMAKSUD" registered;
// "Kanded" → "Tarnijatega arveldamine" opening its window.

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/typing.h"

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/dmettemaksud.h"
#include "finance/statements_ui/fmdebkredvolgarupar.h"
#include "finance/statements_ui/fmettemaksud.h"
#include "finance/statements_ui/fmettemaksufilter.h"
#include "finance/statements_ui/fmtasumataarved.h"
#include "posting/statements/dmtasumataarved.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fraruparamsmem.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;

namespace {

class PrepaymentsMenuTest : public FinanceMenuTest {
protected:
    void TearDown() override {
        // Report windows sit in the client area of the company window, so they are closed while
        // that window and the base fixture's state still exist. With no window there is nothing to
        // close.
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
};

TEST_F(PrepaymentsMenuTest, TheReportOpensFromTheMenuWithTheFiltersSide) {
    EXPECT_TRUE(RegisteredLinkObjects().contains(QStringLiteral("ETTEMAKSUD")));
    QAction* action = window->findMenuAction(QStringLiteral("Ettemaksud"));
    ASSERT_NE(action, nullptr);
    QString caption;
    {
        // The driver has to exist before trigger(), because the filter is answered while trigger()
        // is still running. A dialog of another type is passed over, and the caption then stays
        // empty and fails the comparison below. The block ends the driver's life before the report
        // is looked at.
        ModalDriver driver([&](QWidget* w) {
            auto* f = qobject_cast<zq::statements::TfmEttemaksuFilter*>(w);
            if (!f)
                return;
            caption = f->windowTitle();
            // isVisible() is true only for a widget on screen with all its parents, so this can
            // only be checked from inside the driver, while the filter is showing.
            EXPECT_FALSE(child<QLineEdit>(f, QStringLiteral("edP_KONTO_LOPP"))->isVisible());
            typeInto(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2020"));
            typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("2000"));
            // A radio button reacts only over its indicator and label, and the centre of a wide
            // one may lie past the label. The point 4,4 near the corner stays on it.
            QTest::mouseClick(child<QRadioButton>(f, QStringLiteral("rbKreeditis")), Qt::LeftButton, {},
                              QPoint(4, 4));
            QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        });
        action->trigger();
    }
    EXPECT_EQ(caption, QStringLiteral("Ettemaksude otsimise filter"));
    auto* report = childWindow<zq::statements::TfmEttemaksud>();
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Ettemaksud"));
    // The choice of rbKreeditis in the filter has to arrive in the report's data module as
    // KUS_SALDO 1.
    EXPECT_EQ(report->dataModule()->seaded.KUS_SALDO, 1);
    EXPECT_GT(child<QTableView>(report, QStringLiteral("grHead"))->model()->rowCount(), 0);
}

// The settlement asks the payables' dialog first: always grouped by
// sub-account, without the precision, contract, end-date and break-day
// choices; its accounts and sub-account choose the suppliers shown; Cancel
// opens nothing.
TEST_F(PrepaymentsMenuTest, SupplierSettlementAsksItsDialogAndOpensInTheClientArea) {
    QAction* action = window->findMenuAction(QStringLiteral("Tarnijatega arveldamine"));
    ASSERT_NE(action, nullptr);
    // One run of the dialog: the text typed as sub-account, and the supplier lines expected, each
    // as sub-account, name and balance joined by spaces.
    struct Case {
        const char* allkonto;
        QStringList rows;
    };
    const Case cases[] = {
        {"",
         {QStringLiteral("2 Saare Kala OÜ 240.00"), QStringLiteral("5 Lõuna Logistika AS 620.00"),
          QStringLiteral("6 Kontoriabi OÜ 180.00")}},
        {"5", {QStringLiteral("5 Lõuna Logistika AS 620.00")}},
    };
    for (const Case& c : cases) {
        // The report is looked up by its type further down, so a window left over from the
        // previous case could be taken for this one's.
        window->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        QString caption;
        bool fixed = false;
        {
            ModalDriver driver([&](QWidget* w) {
                auto* d = qobject_cast<zq::statements::TfmDebKredVolgAruPar*>(w);
                if (!d)
                    return;
                caption = d->windowTitle();
                auto* grupeeri = child<QWidget>(d, QStringLiteral("rgrGrupeeri"));
                // Both conditions are needed: the group cannot be changed, and the button checked
                // in it is rgrGrupeeri1. The result is kept in a variable and checked once the
                // dialog has closed.
                fixed = !grupeeri->isEnabled() &&
                        child<QRadioButton>(d, QStringLiteral("rgrGrupeeri1"))->isChecked();
                for (const char* hidden :
                     {"grArvutusTapsus", "edLEPING_ID", "ed_P_KUUP_LOPP", "edMurdePaevad"})
                    EXPECT_FALSE(child<QWidget>(d, QLatin1String(hidden))->isVisible()) << hidden;
                auto* allkonto = child<QLineEdit>(d, QStringLiteral("edALLKONTO_NR"));
                // The field is emptied first, so that the selection depends on the case alone and
                // not on what the dialog opened with. A case with an empty text then types
                // nothing.
                allkonto->clear();
                if (*c.allkonto)
                    typeInto(allkonto, QLatin1String(c.allkonto));
                // With the accounts empty too, the sub-account is the only one of these two fields
                // that narrows the suppliers.
                child<QLineEdit>(d, QStringLiteral("edKontod"))->clear();
                QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
            });
            action->trigger();
        }
        EXPECT_EQ(caption, QStringLiteral("Tarnijatega arveldamine"));
        EXPECT_TRUE(fixed) << "grouped by sub-account, not to be changed";
        auto* report = childWindow<zq::statements::TfmTasumataArvedAru>();
        ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
        EXPECT_EQ(report->windowTitle(), QStringLiteral("Tarnijatega arveldamine"));
        // toInt() gives 0 for a text that is no number, an empty one included, so a case without a
        // sub-account expects 0, and "5" expects 5.
        EXPECT_EQ(report->AllkontoNr, QString::fromLatin1(c.allkonto).toInt());
        ASSERT_NE(report->data(), nullptr);
        zq::db::QueryDataSet& partnerid = *report->data()->quPartnerid;
        ASSERT_TRUE(partnerid.isActive());
        // The demo's suppliers on their sub-accounts of the partners' group,
        // each with its open purchase invoice.
        partnerid.fetchAll();
        // Each row is put together in the form used by the cases, for instance "5 Lõuna Logistika
        // AS 620.00". The balance is read as a decimal, so its two places are part of the
        // comparison.
        QStringList read;
        for (partnerid.first(); !partnerid.eof(); partnerid.next())
            read << QStringLiteral("%1 %2 %3")
                        .arg(partnerid.value(QStringLiteral("ALLKONTO_NR")).toString(),
                             partnerid.value(QStringLiteral("PART_NIMI")).toString(),
                             partnerid.fieldByName(QStringLiteral("SALDO")).asDecimal().toString());
        // Comparing the lists also checks the order: sub-account 2 comes before 5, and 5 before 6.
        EXPECT_EQ(read, c.rows) << c.allkonto;
        // A drag from the supplier grid carries every reference of the
        // supplier, each with its debt by account, the parts summing to it.
        partnerid.first();
        // The walk above left the cursor past the last row, which is why it goes back to the first
        // supplier before the drag data is taken. The loop below compares each PART_ID with that
        // row.
        const zq::finance::DebtsDragData drag = report->DragData(true);
        EXPECT_TRUE(drag.wholePartners);
        EXPECT_FALSE(drag.lepingudEraldi);
        ASSERT_FALSE(drag.rows.isEmpty());
        // The rows and each row's accounts are asserted not to be empty, since a loop over nothing
        // would pass without comparing a single sum.
        for (const zq::finance::DebtsDragRow& r : drag.rows) {
            EXPECT_EQ(r.partId, partnerid.value(QStringLiteral("PART_ID")).toInt());
            ASSERT_FALSE(r.kontod.isEmpty()) << r.dokTegNr.toStdString();
            zq::Decimal parts;
            for (const zq::finance::DebtsDragKonto& k : r.kontod)
                parts = parts + k.dokVolg;
            EXPECT_EQ(parts, r.dokVolg) << r.dokTegNr.toStdString();
        }
    }
    // The last case's report has to go first, or the check for a null window after Escape would
    // find it.
    window->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    {
        ModalDriver driver([](QWidget* w) {
            if (qobject_cast<zq::statements::TfmDebKredVolgAruPar*>(w))
                QTest::keyClick(w, Qt::Key_Escape);
        });
        action->trigger();
    }
    EXPECT_EQ(childWindow<zq::statements::TfmTasumataArvedAru>(), nullptr) << "cancel opens nothing";
}

// The payables report's dialog keeps named parameter sets in its frame; its
// sub-account and contract buttons list through the program's broker, and a
// choice replaces the typed text (a sub-account only when above 0).
TEST_F(PrepaymentsMenuTest, DebtsDialogPicksSubAccountAndContractAndKeepsParameterSets) {
    // The program's broker as the start-up makes it.
    zq::lookup::TdmOtsija broker(*static_cast<zq::ledger::TdmZQMainData*>(dm.get()));
    // The services keep a bare pointer to a local object, so it is set back to null before the
    // test ends and the broker is destroyed.
    windows.services.dmOtsija = &broker;
    zq::lookup::TdmOtsija* otsija = &broker;
    QStringList asked;
    // The pickers capture these two by reference, so the driver can change what the next button
    // click returns while the dialog is open.
    QString allkonto = QStringLiteral("2"), leping = QStringLiteral("7");
    // Each request is noted with its search text, which lets the test check both what was asked
    // and what came back.
    otsija->setPicker(QStringLiteral("PickAllkonto"), [&](zq::ui::LookupRequest& r, const QString& konto) {
        asked << QStringLiteral("allkonto %1 %2").arg(r.searchText, konto);
        return allkonto;
    });
    otsija->setPicker(QStringLiteral("PickLeping"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked << QStringLiteral("leping ") + r.searchText;
        return leping;
    });
    QAction* action = window->findMenuAction(QStringLiteral("Tarnijatele võlad ja ettemaksud"));
    ASSERT_NE(action, nullptr);
    QStringList texts;
    bool frame = false;
    {
        ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<zq::statements::TfmDebKredVolgAruPar*>(w);
            if (!d)
                return;
            frame = d->findChild<zq::ui::TfrAruParamsMem*>(QStringLiteral("frAruParamsMem1")) != nullptr;
            auto* ak = child<zq::db::TEditBtn>(d, QStringLiteral("edALLKONTO_NR"));
            auto* lep = child<zq::db::TEditBtn>(d, QStringLiteral("edLEPING_ID"));
            // The typed text goes out as the search text and the picked "2" takes its place, so
            // the second click asks with "2" instead of "Saare".
            ak->setText(QStringLiteral("Saare"));
            Q_EMIT ak->btnClick();
            texts << ak->text();
            allkonto = QStringLiteral("0"); // no sub-account chosen keeps the text
            Q_EMIT ak->btnClick();
            texts << ak->text();
            // The blanks around the text are expected to be gone when the picker is asked: " L "
            // is searched as "L".
            lep->setText(QStringLiteral(" L "));
            Q_EMIT lep->btnClick();
            texts << lep->text();
            // An empty choice must leave the "7" from the first click in the field, just as "0"
            // leaves the sub-account.
            leping.clear();
            Q_EMIT lep->btnClick();
            texts << lep->text();
            // Only the dialog is under test here, so it is rejected and no report is needed.
            d->reject();
        });
        action->trigger();
    }
    EXPECT_TRUE(frame);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("7"),
                                  QStringLiteral("7")}));
    windows.services.dmOtsija = nullptr;
    EXPECT_EQ(asked, (QStringList{QStringLiteral("allkonto Saare 0"), QStringLiteral("allkonto 2 0"),
                                  QStringLiteral("leping L"), QStringLiteral("leping 7")}));
}

} // namespace
