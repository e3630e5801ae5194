// The period dialog of the period commands: the period kept from an
// earlier command, the typed filter, the required period and "Kõik
// perioodid", and the main window's pick behind the button.

#include "core/db/ui/editbtn.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdlgPPerArvutParams;
using zq::payroll::TPalgaPerArvutParams;
using zq::payroll::TValitudPalgaPeriood;

namespace {

class NoPick : public zq::ui::KindLookup {
public:
    QString LookupByKind(zq::ui::LookupRequest&) override { return {}; }
};

class PPerArvutParamsTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
    }
    std::unique_ptr<TdlgPPerArvutParams> open(TPalgaPerArvutParams& p) {
        auto dlg = std::make_unique<TdlgPPerArvutParams>(
            nullptr, p, lookup, palk->GetTransaction(),
            [this](const QString& otsing, bool avatud, bool kinnitatud) {
                asked << QStringLiteral("%1|%2|%3").arg(otsing).arg(avatud).arg(kinnitatud);
                return answer;
            });
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        return dlg;
    }
    static zq::db::TEditBtn* perEdit(QWidget& dlg) {
        return child<zq::db::TEditBtn>(dlg, QStringLiteral("edPalgaPerFilt"));
    }
    static void ok(QWidget& dlg) { child<QPushButton>(dlg, QStringLiteral("btOk"))->click(); }
    NoPick lookup;
    QStringList asked;
    std::optional<TValitudPalgaPeriood> answer;
};

// A kept period is offered only when the command may use it.
TEST_F(PPerArvutParamsTest, AKeptPeriodTheCommandMayNotUseIsDropped) {
    struct Case {
        const char* what;
        bool kinnitatud, naitaAvatud, naitaKinnitatud;
        QString shown;
        int perId;
    };
    const Case cases[] = {
        {"closed, open only", true, true, false, QString(), 0},
        {"open, closed only", false, false, true, QString(), 0},
        {"open, open only", false, true, false, QStringLiteral("Jaanuar 2027"), 7},
        {"closed, both", true, true, true, QStringLiteral("Jaanuar 2027"), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPalgaPerArvutParams p;
        p.PPerId = 7;
        p.PerNimi = QStringLiteral("Jaanuar 2027");
        p.PerKinnitatud = c.kinnitatud;
        p.NaitaKinnitamata = c.naitaAvatud;
        p.NaitaKinnitatud = c.naitaKinnitatud;
        auto dlg = open(p);
        EXPECT_EQ(perEdit(*dlg)->text(), c.shown);
        EXPECT_TRUE(perEdit(*dlg)->isReadOnly());
        EXPECT_EQ(p.PPerId, c.perId);
    }
}

// Typed in free mode: a whole number is the period's id, anything else is
// handed on as the filter with no id.
TEST_F(PPerArvutParamsTest, AFreeFilterGivesAnIdOnlyForAWholeNumber) {
    struct Case {
        const char* typed;
        int perId;
    };
    for (const Case& c : {Case{"12", 12}, Case{"10..12", 0}, Case{"3;5", 0}}) {
        SCOPED_TRACE(c.typed);
        TPalgaPerArvutParams p;
        p.PerFiltrina = true;
        p.PerNimi = QStringLiteral("vana");
        auto dlg = open(p);
        EXPECT_FALSE(perEdit(*dlg)->isReadOnly());
        perEdit(*dlg)->setText(QString::fromLatin1(c.typed));
        ok(*dlg);
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(p.PPerId, c.perId);
        EXPECT_EQ(p.PerFilter, QString::fromLatin1(c.typed));
        EXPECT_EQ(p.PerNimi.isEmpty(), c.perId == 0);
    }
    // An id kept without a filter text is shown as the number.
    TPalgaPerArvutParams p;
    p.PerFiltrina = true;
    p.PPerId = 4;
    EXPECT_EQ(perEdit(*open(p))->text(), QStringLiteral("4"));
}

// A required period keeps the dialog open until one is picked; without the
// requirement "Kõik perioodid" is there and clears the choice.
TEST_F(PPerArvutParamsTest, ARequiredPeriodIsAskedForAndAllPeriodsClear) {
    TPalgaPerArvutParams p;
    p.NaitaKinnitamata = true;
    auto dlg = open(p);
    EXPECT_FALSE(child<QPushButton>(*dlg, QStringLiteral("btKoikPerioodid"))->isVisibleTo(dlg.get()));
    ok(*dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Valige palgaperiood!")});

    answer =
        TValitudPalgaPeriood{9, QStringLiteral("Märts 2027"), QDate(2027, 3, 1), QDate(2027, 3, 31), false};
    perEdit(*dlg)->btnClick();
    EXPECT_EQ(asked, QStringList{QStringLiteral("|1|0")});
    EXPECT_EQ(perEdit(*dlg)->text(), QStringLiteral("Märts 2027"));
    ok(*dlg);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(p.PPerId, 9);
    EXPECT_EQ(p.PerAlgus, QDate(2027, 3, 1));
    EXPECT_EQ(p.PerLopp, QDate(2027, 3, 31));

    TPalgaPerArvutParams vaba;
    vaba.PerioodKohustuslik = false;
    vaba.PerFiltrina = true;
    vaba.PerFilter = QStringLiteral("1..3");
    auto koik = open(vaba);
    QPushButton* btKoik = child<QPushButton>(*koik, QStringLiteral("btKoikPerioodid"));
    ASSERT_TRUE(btKoik->isVisibleTo(koik.get()));
    // The pick starts from the typed text and writes the chosen id.
    answer->id = 2;
    perEdit(*koik)->btnClick();
    EXPECT_EQ(asked.last(), QStringLiteral("1..3|0|0"));
    EXPECT_EQ(perEdit(*koik)->text(), QStringLiteral("2"));
    EXPECT_EQ(vaba.PerFilter, QStringLiteral("2"));
    btKoik->click();
    EXPECT_TRUE(perEdit(*koik)->text().isEmpty());
    EXPECT_EQ(vaba.PPerId, 0);
    ok(*koik);
    EXPECT_EQ(koik->result(), QDialog::Accepted);
    EXPECT_TRUE(vaba.PerFilter.isEmpty());
}

} // namespace
