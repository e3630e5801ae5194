// "A&ruanded" → "Ettemaksud" of the company menu on the demo company: the
// filter answered with real key and mouse events, the window in the client
// area under its link name, and the link command "ETTEMAKSUD" registered;
// "Kanded" → "Tarnijatega arveldamine" opening its window.

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/typing.h"

#include "core/db/querydataset.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/dmettemaksud.h"
#include "finance/statements/dmtasumataarved.h"
#include "finance/statements_ui/fmettemaksud.h"
#include "finance/statements_ui/fmettemaksufilter.h"
#include "finance/statements_ui/fmtasumataarved.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::test;

namespace {

class PrepaymentsMenuTest : public FinanceMenuTest {
protected:
    void TearDown() override {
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
        ModalDriver driver([&](QWidget* w) {
            auto* f = qobject_cast<zq::statements::TfmEttemaksuFilter*>(w);
            if (!f)
                return;
            caption = f->windowTitle();
            EXPECT_FALSE(child<QLineEdit>(f, QStringLiteral("edP_KONTO_LOPP"))->isVisible());
            typeInto(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2020"));
            typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("2000"));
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
    EXPECT_EQ(report->dataModule()->seaded.KUS_SALDO, 1);
    EXPECT_GT(child<QTableView>(report, QStringLiteral("grHead"))->model()->rowCount(), 0);
}

TEST_F(PrepaymentsMenuTest, SupplierSettlementOpensInTheClientArea) {
    QAction* action = window->findMenuAction(QStringLiteral("Tarnijatega arveldamine"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    auto* report = childWindow<zq::statements::TfmTasumataArvedAru>();
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Tarnijatega arveldamine"));
    ASSERT_NE(report->data(), nullptr);
    zq::db::QueryDataSet& partnerid = *report->data()->quPartnerid;
    ASSERT_TRUE(partnerid.isActive());
    // The demo's suppliers on their sub-accounts of the partners' group, each
    // with its open purchase invoice.
    partnerid.fetchAll();
    QStringList read;
    for (partnerid.first(); !partnerid.eof(); partnerid.next())
        read << QStringLiteral("%1 %2 %3")
                    .arg(partnerid.value(QStringLiteral("ALLKONTO_NR")).toString(),
                         partnerid.value(QStringLiteral("PART_NIMI")).toString(),
                         partnerid.fieldByName(QStringLiteral("SALDO")).asDecimal().toString());
    EXPECT_EQ(read, (QStringList{QStringLiteral("2 Saare Kala OÜ 240.00"),
                                 QStringLiteral("4 Lõuna Logistika AS 620.00"),
                                 QStringLiteral("5 Kontoriabi OÜ 180.00")}));
}

} // namespace
