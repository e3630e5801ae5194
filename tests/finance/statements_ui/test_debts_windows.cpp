// The debts report's parameter dialog and window on a small company made
// from the schema, offscreen: the grouping rules, the run log, the grids'
// sums and ageing captions, the refresh of amounts in payment orders and
// what a drag carries.

#include "core/db/database.h"
#include "core/db/memdataset.h"
#include "finance/statements_ui/fmdebkredvolgarupar.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::finance;
using namespace zq::statements;
using zq::test::child;

namespace {

// Checks the debts report on a database built from the schema, with two invoices and one
// prepayment whose ages are fixed relative to this reporting day. The fixture seeds the entries,
// and run() takes a window through parameters, ageing limits and calculation in that order. The
// tests then read the window's datasets, change payment orders behind its back and refresh, or
// work the parameter dialog on its own and look at the run it logs. Due dates and the report's end
// date both derive from kDay, so the ages stay the same on any date the tests run.
const QDate kDay(2026, 3, 10);

class DebtsWindows : public ::testing::Test {
protected:
    // The database file is created inside folder, so folder has to be constructed before db and
    // destroyed after it. The order of the member declarations ensures this, not the order written
    // here.
    DebtsWindows()
        : db(zq::test::databaseFromSchema(folder, {QStringLiteral("company")},
                                          QStringLiteral("debtsui.fdb"))) {
        // Sub-account 11 is linked to partner 1 through AKG_ID 2, the same group as account 2000.
        // Sub-account 12 has no such link, yet it still gets a head of its own in the report.
        QStringList sql{
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2000', "
                           "'Võlad', 'PAS', 2)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                           "VALUES (1, 1, 0, 'Tarnija', 'T1', 'EE')"),
            QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (1, 2, 11)"),
            QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2000', 11)"),
            QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2000', 12)")};
        // Sub-account 11: 100 due in 2 days, 50 five days late; 12: a prepayment of 30.
        const struct {
            int head, ak, days;
            const char *d, *k;
        } rows[] = {{1, 11, 2, "0", "100"}, {2, 11, -5, "0", "50"}, {3, 12, 0, "30", "0"}};
        // Only the due date differs between the heads: day offsets 2, -5 and 0 give 12, 5 and 10
        // March 2026. QString::arg replaces every occurrence of a marker, so %1 also forms the
        // document number, such as D-1, by which a payment order later finds its invoice. In the
        // row statement %3 and %4 fill the currency amounts with the same values as the base
        // amounts.
        for (const auto& r : rows) {
            sql << QStringLiteral(
                       "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, "
                       "DOK_TYYP, DOK_TEG_NR) VALUES (%1, %1, 0, '2026-02-01', '2026-02-01', '%2', 'ARVE', "
                       "'D-%1')")
                       .arg(r.head)
                       .arg(kDay.addDays(r.days).toString(Qt::ISODate));
            sql << QStringLiteral(
                       "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, "
                       "D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES (%1, '2000', %2, NULL, %3, %4, %3, %4, 'EUR')")
                       .arg(r.head)
                       .arg(r.ak)
                       .arg(QString::fromLatin1(r.d), QString::fromLatin1(r.k));
        }
        zq::test::execAsOwner(db, sql);
    }

    // Parameters and ageing limits are set before RunReport, which needs both to place the debts
    // in columns. The caller owns the window and has to drop it before the fixture goes, since it
    // works on db; a local variable in the test does that.
    std::unique_ptr<TfmDebKredVolgEtteAru> run(DebKredMode mode) {
        auto w = std::make_unique<TfmDebKredVolgEtteAru>(services, db, mode,
                                                         QStringLiteral("Tarnijatele võlad ja ettemaksud"));
        DebKredVolgParams p;
        p.grupeeri = 1;
        p.lopuKuupaev = kDay;
        w->SetParams(p);
        w->SeaMurdepaevad(QStringLiteral("-3,0,7,21"));
        w->RunReport();
        return w;
    }

    zq::test::TempFolder folder;
    db::Database db;
    zq::ui::TWindowServices services;
};

// The index is a position among the group's child buttons, not a button id. A position beyond the
// last gives nullptr, so callers must pass one that exists.
QRadioButton* radio(QWidget& dialog, const char* group, int index) {
    return child<QGroupBox>(dialog, QString::fromLatin1(group))->findChildren<QRadioButton*>().value(index);
}

TEST_F(DebtsWindows, DialogGroupingRulesAndRunLog) {
    // The apostrophe in the report name here, and the one in the accounts below, would end a
    // quoted literal early if the text were pasted into SQL. Both must come back unchanged from
    // the log.
    const QString ini = folder.file(QStringLiteral("aru.ini"));
    TfmDebKredVolgAruPar dialog(
        nullptr, QStringLiteral("KRE_VOLG_ETTE_ARU'x"), QStringLiteral("Võlad"), [ini] { return ini; }, &db);
    dialog.LoadParams(nullptr);
    auto* lepingud = child<QCheckBox>(dialog, QStringLiteral("cbSEO_LEPING_ID"));
    auto* saldod = child<QGroupBox>(dialog, QStringLiteral("rgrNaitaSaldod"));
    // Each grouping changes other controls as well. Choice 2 ticks and locks cbSEO_LEPING_ID,
    // choice 1 clears it, and choice 0 unlocks it but disables rgrNaitaSaldod.
    radio(dialog, "rgrGrupeeri", 2)->setChecked(true);
    EXPECT_TRUE(lepingud->isChecked());
    EXPECT_FALSE(lepingud->isEnabled());
    radio(dialog, "rgrGrupeeri", 1)->setChecked(true);
    EXPECT_FALSE(lepingud->isChecked());
    EXPECT_TRUE(saldod->isEnabled());
    // Choice 2 is made while the group is still enabled. Switching the grouping to 0 must then
    // discard it, which is why naitaSaldod is expected to be 0 after OK.
    radio(dialog, "rgrNaitaSaldod", 2)->setChecked(true);
    radio(dialog, "rgrGrupeeri", 0)->setChecked(true);
    EXPECT_TRUE(lepingud->isEnabled());
    EXPECT_FALSE(saldod->isEnabled());
    child<QLineEdit>(dialog, QStringLiteral("edLEPING_ID"))->setText(QStringLiteral("7"));
    child<QLineEdit>(dialog, QStringLiteral("edKontod"))->setText(QStringLiteral("20'00"));
    child<QPushButton>(dialog, QStringLiteral("btOk"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.params().grupeeri, 0);
    EXPECT_EQ(dialog.params().naitaSaldod, 0);
    // Nothing here ticks the box after grouping 1 cleared it, yet the value is true once
    // edLEPING_ID holds 7 under grouping 0.
    EXPECT_TRUE(dialog.params().lepingudEraldi);
    EXPECT_FALSE(dialog.params().lopuKuupaev.isValid());
    // The query needs no condition because the database is new and this dialog has logged its only
    // run.
    EXPECT_EQ(zq::test::selectAsOwner(db, QStringLiteral("SELECT ARU_NIM FROM ARU_REG")).toString(),
              QStringLiteral("KRE_VOLG_ETTE_ARU'x"));
    EXPECT_TRUE(zq::test::selectAsOwner(db, QStringLiteral("SELECT LISAPARAMEETRID FROM ARU_REG"))
                    .toString()
                    .contains(QStringLiteral("KONTOD=20'00")));
}

TEST_F(DebtsWindows, PayablesGridsRefreshAndDrag) {
    auto w = run(DebKredMode::Payables);
    auto* pais = child<db::MemDataSet>(*w, QStringLiteral("tamAruPais"));
    auto* kokku = child<db::MemDataSet>(*w, QStringLiteral("tamKokku"));
    EXPECT_EQ(pais->recordCount(), 2);
    // The limits -3,0,7,21 count days past the due date. The first column covers -3 to -1, that is
    // debts not yet due, and the oldest one starts the day after the last limit, at 22.
    EXPECT_EQ(kokku->fieldByName(QStringLiteral("VOLG_VANUS_1")).displayLabel(),
              QStringLiteral("Võlg_-3_-1"));
    EXPECT_EQ(pais->fieldByName(QStringLiteral("VOLG_VANUS_VANEM")).displayLabel(),
              QStringLiteral("Võlg_22_vanem"));
    // The total nets the prepayment: 100 + 50 - 30 = 120. D-1 is due in 2 days, so its age is -2
    // and it falls in the first column; D-2 is 5 days late and falls in the third.
    EXPECT_EQ(Decimal::fromVariant(kokku->value(QStringLiteral("SALDO"))), Decimal::fromInt(120));
    EXPECT_EQ(Decimal::fromVariant(kokku->value(QStringLiteral("VOLG_VANUS_1"))), Decimal::fromInt(100));
    EXPECT_EQ(Decimal::fromVariant(kokku->value(QStringLiteral("VOLG_VANUS_3"))), Decimal::fromInt(50));
    EXPECT_EQ(Decimal::fromVariant(kokku->value(QStringLiteral("ETTEMAKS"))), Decimal::fromInt(-30));
    ASSERT_TRUE(pais->locate(QStringLiteral("ALLKONTO_NR"), 11));
    // Without a payment order the sum is null, not zero, so the refresh below has a visible
    // effect.
    EXPECT_TRUE(pais->value(QStringLiteral("MAKSED_EXP_SUM_P")).isNull());

    // An order elsewhere for the first invoice; the refresh finds it.
    zq::test::execAsOwner(
        db, {QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, PART_ID, VAL_KOOD) "
                            "VALUES (1, 1, 1, 'EUR')"),
             QStringLiteral("INSERT INTO MAKSED_EXP_DET (MAKSED_EXP_DET_ID, MAKSED_EXP_ID, "
                            "DOK_TEG_NR, DOK_TASUDA) VALUES (1, 1, 'D-1', 40)")});
    // Invoices are refreshed before the partner's head. The order for 40 carries the number D-1,
    // and the head of sub-account 11 then has 150 - 40 = 110 left in VEEL_MAKSTA.
    w->UuendaArveteMaksmisel(true, 1, QStringLiteral("EUR"));
    w->UuendaPartneriMaksmisel(true, 1, QStringLiteral("EUR"));
    // The head is located again instead of trusting the cursor to have stayed put during the
    // refresh.
    ASSERT_TRUE(pais->locate(QStringLiteral("ALLKONTO_NR"), 11));
    EXPECT_EQ(Decimal::fromVariant(pais->value(QStringLiteral("MAKSED_EXP_SUM_P"))), Decimal::fromInt(40));
    EXPECT_EQ(Decimal::fromVariant(pais->value(QStringLiteral("MAKSED_EXP_SUM"))), Decimal::fromInt(40));
    EXPECT_EQ(Decimal::fromVariant(pais->value(QStringLiteral("VEEL_MAKSTA"))), Decimal::fromInt(110));
    // A partner without a head: nothing happens.
    w->UuendaPartneriMaksmisel(true, 99, QStringLiteral("EUR"));

    const DebtsDragData whole = w->DragData(true);
    EXPECT_TRUE(whole.wholePartners);
    ASSERT_EQ(whole.rows.size(), 2);
    EXPECT_EQ(whole.rows[0].partId, 1);
    EXPECT_EQ(w->DragData(false).rows.size(), 1);
    EXPECT_NO_THROW(child<QAction>(*w, QStringLiteral("mnuMakseFail")));
}

TEST_F(DebtsWindows, ReceivablesHaveNoPaymentColumnsOrMenu) {
    auto w = run(DebKredMode::Receivables);
    auto* pais = child<db::MemDataSet>(*w, QStringLiteral("tamAruPais"));
    EXPECT_EQ(pais->findField(QStringLiteral("MAKSED_EXP_SUM_P")), nullptr);
    // findChild returns null for an object that does not exist, which lets the absence itself be
    // checked.
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuMakseFail")), nullptr);
    EXPECT_EQ(pais->recordCount(), 0); // 2000 is no account of the receivables side
    // A limit that is not a number is refused with an exception, even though the part before it is
    // valid.
    EXPECT_THROW(w->SeaMurdepaevad(QStringLiteral("1,x")), zq::util::EZQError);
}

} // namespace
