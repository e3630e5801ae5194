// What the delivery type's screen form changes in the run of open sales
// orders: a document that lacks a mandatory entry is shown for
// confirmation with the list instead of being confirmed, and a form whose
// rows show the second quantity gets the delivered quantity there.

#include "tests/warehouse/orders/dok_run_aken.h"
#include "tests/warehouse/orders/orders_fixture.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/orders/volastellimusedrun.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::orders::TVolasTellimusedRun;

TEST(GridFieldUsed, AFieldCountsWhenShownOrTypedFreely) {
    const struct Case {
        const char* what;
        bool visible, enabled;
        const char* formula;
        bool used;
    } cases[] = {
        {"shown", true, false, "", true},
        {"shown and computed", true, true, "KOGUS*2", true},
        {"hidden but usable", false, true, "", true},
        {"hidden, usable, computed", false, true, "KOGUS*2", false},
        {"hidden, read-only", false, false, "", false},
        {"hidden, blank formula", false, true, "  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zq::ui::LDokForm form;
        form.AddControl(QStringLiteral("DOK_KUUP_2"), QStringLiteral("Kuupäev 2"),
                        QStringLiteral("DOK_KUUP_2"), c.visible, c.enabled, true, QLatin1String(c.formula));
        zq::ui::TGridDesc* rows = form.AddGrid(QStringLiteral("L_DOK_READ"), QStringLiteral("L_DOK_READ"));
        rows->AddColumn(QStringLiteral("KOGUS_2"), QStringLiteral("Kogus 2"), QStringLiteral("K2"), c.visible,
                        c.enabled, 0, 60, true, QLatin1String(c.formula));
        EXPECT_EQ(form.IsGridFieldUsed(QStringLiteral("KOGUS_2"), QStringLiteral("L_DOK_READ")), c.used);
        EXPECT_EQ(form.IsGridFieldUsed(QStringLiteral("DOK_KUUP_2"), QString()), c.used);
        // The head does not hold the row's field, nor another table.
        EXPECT_FALSE(form.IsGridFieldUsed(QStringLiteral("KOGUS_2"), QString()));
        EXPECT_FALSE(form.IsGridFieldUsed(QStringLiteral("KOGUS_2"), QStringLiteral("L_DOK_KM")));
    }
}

class VolasTellimusedRunForm : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        storeSalesDescription();
        storeDoc("SL", 0, QDate(2026, 1, 5), {{"RAAMAT", "5", "10"}}, true);
        m_tell1 = storeDoc("MTE", 1, QDate(2026, 1, 10), {{"RAAMAT", "3", "25"}}).front();
        storeDoc("MTE", 2, QDate(2026, 1, 11), {{"RAAMAT", "2", "24"}});
    }
    TVolasTellimusedRun::Params params() {
        TVolasTellimusedRun::Params p;
        p.filter.laduId = 1;
        p.arveKuupaev = QDate(2026, 1, 20);
        p.tehLiikKood = QStringLiteral("MYA");
        p.kinnitaKohe = true;
        return p;
    }
    // The delivery type's screen form as the run's engines will bind it.
    zq::ui::LDokForm& salesForm() {
        zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        EXPECT_NE(desc, nullptr);
        return desc->screenForm();
    }
    int confirmedInvoices() {
        return value(QStringLiteral(
                         "SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA' AND STATE = 0"))
            .toInt();
    }
    int m_tell1 = 0;
};

TEST_F(VolasTellimusedRunForm, ADocumentLackingAMandatoryEntryIsShownInsteadOfConfirmed) {
    // The demo's own invoices are there before the run.
    const int before = confirmedInvoices();
    TestDokRunAken aken;
    TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
    tr->start();
    run.Load(params());
    ASSERT_EQ(run.Partners().size(), 2u);
    salesForm().AddControl(QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"), QStringLiteral("SELGITUS"),
                           true, true, true, {}, true);
    std::vector<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>>& shown = aken.shown;
    const std::vector<QStringList>& lists = aken.lists;
    aken.stopAfterUnsaved = false;
    run.StartGeneration(true);
    // The first partner's document waits in its window with what it lacks.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(run.Made(), 0);
    EXPECT_EQ(lists.front(), QStringList{QStringLiteral("Selgitus")});
    zq::stockdocs::TdmLDokDesktop& first = *shown.front();
    EXPECT_TRUE(first.Editing());
    EXPECT_EQ(first.quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 1);
    EXPECT_EQ(first.quLDokRead().value(QStringLiteral("TELL_REA_NUM")).toInt(), m_tell1);
    EXPECT_EQ(confirmedInvoices(), before);
    // The user fills it in and confirms it there; the run goes on with the
    // next partner, whose document lacks the same.
    first.quLDokHead().edit();
    first.quLDokHead().setValue(QStringLiteral("SELGITUS"), QStringLiteral("Tarne"));
    first.quLDokHead().post();
    QStringList missing;
    ASSERT_TRUE(first.CheckKohustuslikud(missing));
    ASSERT_EQ(first.PostDok(), 0);
    run.DocWindowClosed(1);
    EXPECT_EQ(run.Made(), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back()->quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 2);
    EXPECT_EQ(lists.back(), QStringList{QStringLiteral("Selgitus")});
    // Dropped there: the run ends, the confirmed one stays.
    shown.back()->CancelEdit();
    const QString& summary = aken.summary;
    run.DocWindowClosed(0);
    tr->commit();
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(run.Made(), 1);
    EXPECT_EQ(confirmedInvoices(), before + 1);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud arveid: 1"))) << summary.toStdString();
}

TEST_F(VolasTellimusedRunForm, TheQuantityGoesWhereTheFormShowsIt) {
    const struct Case {
        const char* what;
        bool kogus2Shown;
        const char* kogus;
        const char* kogus2;
    } cases[] = {
        {"a form whose rows show the second quantity", true, "3.0000", "3.0000"},
        {"a form without it", false, "3.0000", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'"),
                               QStringLiteral("UPDATE L_LAOSEIS SET KOGUS = 5 WHERE ART_ID = 'RAAMAT'")});
        TestDokRunAken aken;
        TVolasTellimusedRun run(zq(), *otsija, *sets, *tr, aken);
        tr->start();
        run.Load(params());
        // The built-in sales layout; the first case shows the second
        // quantity and computes the quantity from it.
        zq::ui::LDokForm& form = salesForm();
        zq::ui::LDokForm::FillDefaultLayout(form, 1);
        zq::ui::TGridDesc* rows = form.findGrid(QStringLiteral("L_DOK_READ"));
        ASSERT_NE(rows, nullptr);
        if (c.kogus2Shown) {
            zq::ui::TGridColDesc* kogus2 = rows->findColumn(QStringLiteral("KOGUS_2"));
            ASSERT_NE(kogus2, nullptr);
            kogus2->visible = kogus2->enabled = true;
            rows->findColumn(QStringLiteral("KOGUS"))->formula = QStringLiteral("KOGUS_2");
            rows->findColumn(QStringLiteral("KOGUS"))->enabled = false;
        }
        const QStringList& errors = aken.errors;
        aken.goOnAfterError = false;
        run.StartGeneration(false, 0);
        tr->commit();
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(run.Made(), 1);
        EXPECT_EQ(
            value(QStringLiteral(
                      "SELECT LIST(CAST(R.KOGUS AS VARCHAR(30)) || '/' || "
                      "COALESCE(CAST(R.KOGUS_2 AS VARCHAR(30)), '-')) FROM L_DOK_READ R JOIN L_DOK_HEAD H "
                      "ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE H.TEH_LIIK_KOOD = 'MYA'"))
                .toString(),
            QLatin1String(c.kogus) + QLatin1Char('/') + QLatin1String(c.kogus2));
    }
}

} // namespace
} // namespace zq::test
