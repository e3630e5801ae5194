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

#include <QAction>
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

// "Koosta partnerile meenutuskiri" hands the current partner to the
// reminder run when its debt exceeds its prepayment; a debt the prepayment
// covers whole is no debt. The purchase side has no such command.
TEST(FmReskontraKanne, AReminderLetterForTheCurrentPartnerOnlyWhenItOwes) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    // A customer owing 100.00 with 100.00 paid in advance, no split between.
    execCommitted(db, "INSERT INTO RES_VOLAD (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA) "
                      "SELECT PART_ID, 2, '2026-03-01', '2026-03-15', 'EUR', 100 FROM PARTNER "
                      "WHERE NIMI STARTING WITH 'Kontoriabi'");
    execCommitted(db, "INSERT INTO RES_LAEK (PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA) "
                      "SELECT PART_ID, 4, '2026-03-02', '2026-03-02', 'EUR', 100 FROM PARTNER "
                      "WHERE NIMI STARTING WITH 'Kontoriabi'");
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    WindowServicesSet services;
    // The main window's reminder run, asked for a partner.
    struct Host : zq::subledger::TReskontraMitmeleHost {
        QList<std::pair<int, QString>> asked;
        void OpenDokByClass(int, int) override {}
        void KoostaMeenutuskiri(int partId, const QString& nimi) override { asked.append({partId, nimi}); }
    };
    for (const int side : {1, 2}) {
        Host host;
        std::unique_ptr<zq::subledger::TfmReskontraKanneMitmele> w(zq::subledger::OpenReskontraKanneMitmele(
            services.services, db, side, [](const QString&, const QDate&) { return 1.0; }, &host));
        QAction* command = child<QAction>(*w, QStringLiteral("mnuKoostaPartnerileMk"));
        if (side == 1) {
            EXPECT_FALSE(command->isVisible()) << "no reminders on the purchase side";
            continue;
        }
        ASSERT_TRUE(command->isVisible());
        QList<std::pair<int, QString>>& asked = host.asked;
        zq::subledger::TdmReskontraKanne& dm = *w->GetReskontraKanne();
        const auto search = [&](const char* name) {
            child<QLineEdit>(w.get(), "edNimi")->setText(QString::fromUtf8(name));
            child<QPushButton>(w.get(), "btOtsiFirmad")->click();
        };

        search("Kontoriabi");
        ASSERT_FALSE(dm.quFirmad().isEmpty());
        command->trigger();
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Partneril pole võlga.")))
            << dialogs.Messages().join(u'|').toStdString();

        // A cent less paid in advance: the partner owes.
        execCommitted(db, "UPDATE RES_LAEK SET DOK_SUMMA = 99.99 WHERE RES_OPT = 4 AND PART_ID = (SELECT "
                          "PART_ID FROM PARTNER WHERE NIMI STARTING WITH 'Kontoriabi')");
        search("Kontoriabi");
        command->trigger();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().first, dm.quFirmad().value(QStringLiteral("PART_ID")).toInt());
        EXPECT_TRUE(asked.first().second.startsWith(QStringLiteral("Kontoriabi")));
    }
}
