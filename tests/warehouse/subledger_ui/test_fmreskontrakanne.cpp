// The sales sub-ledger of the demo company in its many-partner window,
// offscreen: the demo partners are listed, a partner's debts and payments
// follow the partner list, and making the proposed split shows the new open
// and free amounts.
#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

QString amount(zq::db::DataSet& ds, const char* field) {
    const auto d = zq::Decimal::fromVariant(ds.value(QString::fromLatin1(field)));
    return d ? d->toString() : QStringLiteral("-");
}

} // namespace

TEST(FmReskontraKanne, DemoSalesPartnersAndTheProposedSplit) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    WindowServicesSet services;
    std::unique_ptr<zq::subledger::TfmReskontraKanneMitmele> w(zq::subledger::OpenReskontraKanneMitmele(
        services.services, db, 2, [](const QString&, const QDate&) { return 1.0; }));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müügireskontra"));
    zq::subledger::TdmReskontraKanne& dm = *w->GetReskontraKanne();

    QStringList partners;
    for (dm.quFirmad().first(); !dm.quFirmad().eof(); dm.quFirmad().next())
        partners << dm.quFirmad().value(QStringLiteral("NIMI")).toString();
    const auto listed = [&](const char* name) {
        return !partners.filter(QRegularExpression(QLatin1Char('^') + QString::fromUtf8(name))).isEmpty();
    };
    EXPECT_TRUE(listed("Lõuna Logistika")) << partners.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(listed("Põhjala Puit"));
    EXPECT_TRUE(listed("Pärnu Ehitus"));
    EXPECT_FALSE(listed("Kontoriabi")) << "owed on the purchase side only";

    // Searching by name narrows the list to the partner, whose rows follow.
    child<QLineEdit>(w.get(), "edNimi")->setText(QStringLiteral("Lõuna"));
    child<QPushButton>(w.get(), "btOtsiFirmad")->click();
    ASSERT_EQ(dm.PartnerNimi(), QStringLiteral("Lõuna Logistika AS"));
    ASSERT_FALSE(dm.quResVolad().isEmpty());
    EXPECT_EQ(amount(dm.quResVolad(), "KATMATA"), QStringLiteral("300.0000")) << "the earliest due first";

    // The receipt with 100.00 free: the proposal covers 100.00 of the debt.
    QTableView* maksed = child<QTableView>(w.get(), "grMaksed");
    ASSERT_TRUE(dm.quResLaekumised().locate(QStringLiteral("VABA"), zq::Decimal(10000, 2).toVariant()));
    EXPECT_EQ(child<QLineEdit>(w.get(), "edKatteks")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(child<QLineEdit>(w.get(), "edLaekumisestMaha")->text(), QStringLiteral("100,00"));
    ASSERT_TRUE(child<QPushButton>(w.get(), "btMoodusta")->isEnabled());
    child<QPushButton>(w.get(), "btMoodusta")->click();
    EXPECT_EQ(amount(dm.quResVolad(), "KATMATA"), QStringLiteral("200.0000"));
    EXPECT_EQ(amount(dm.quResLaekumised(), "VABA"), QStringLiteral("0.0000"));
    EXPECT_EQ(child<QTableView>(w.get(), "grJagunemised")->model()->rowCount(), 1);
    EXPECT_GT(maksed->model()->rowCount(), 0);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}
