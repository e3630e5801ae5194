// The net-to-gross calculator offscreen: its refusals in the order the
// inputs are checked, a typed net with blanks and a decimal comma, and the
// computed results; a refused or failed computation keeps the last results.

#include "core/util/format_settings.h"
#include "core/util/scripted_user_dialogs.h"
#include "payroll/orders_ui/dlgnetostbrutokalku.h"
#include "tests/payroll/calc/netostbruto_fixture.h"
#include "tests/support/child_widget.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdlgNetostBrutoKalku;

class NetostBrutoWindowTest : public NetostBrutoTest {
protected:
    void SetUp() override {
        NetostBrutoTest::SetUp();
        // The dialog is built on *palk, so the base SetUp has to run first.
        w = std::make_unique<TdlgNetostBrutoKalku>(*palk, nullptr);
    }
    void TearDown() override {
        // The dialog goes before the base fixture is torn down, because it was built on that
        // fixture's palk.
        w.reset();
        NetostBrutoTest::TearDown();
    }
    QLineEdit* ed(const char* name) { return child<QLineEdit>(*w, QString::fromLatin1(name)); }
    void set(const char* name, const QString& text) { ed(name)->setText(text); }
    // Fills a look-up field as a pick would leave it, with the key in the tooltip as well as in
    // the text; set() writes the text alone and serves the typed fields.
    void vali(const char* name, const QString& voti) {
        ed(name)->setToolTip(voti);
        ed(name)->setText(voti);
    }
    QString kuup(int y, int m, int d) {
        // Uses the program's own short date format, so the typed date follows the settings in
        // force.
        return QDate(y, m, d).toString(zq::util::getFormatSettings().shortDateFormat);
    }
    void arvuta() { child<QPushButton>(*w, QStringLiteral("btArvuta"))->click(); }
    std::unique_ptr<TdlgNetostBrutoKalku> w;
};

TEST_F(NetostBrutoWindowTest, RefusesMissingInputsInOrder) {
    struct Samm {
        const char* control;
        QString value;
        const char* message; // shown before the value is given
    };
    const QChar dec = zq::util::getFormatSettings().decimalSeparator;
    // Each step's message is due while its value is still missing or wrong. The net has two steps:
    // empty it is refused as missing, then the -5 given there is refused as negative, and the last
    // value, 1000 with a blank and decimals, is left for the computation after the loop.
    const Samm sammud[] = {
        {"edIsik", QStringLiteral("1"), "Isik on kohustuslik!"},
        {"edMakseKuupaev", kuup(2026, 12, 10), "Maksekuupäev on kohustuslik!"},
        {"edTooTasuLiik", QStringLiteral("PALK"), "Tasuliik on kohustuslik!"},
        {"edNetoSumma", QStringLiteral("-5"), "Summa on kohustuslik!"},
        {"edNetoSumma", QStringLiteral("1 000") + dec + QStringLiteral("00"),
         "Negatiivne summa ei ole toetatud!"},
    };
    set("edMakseKuupaev", QString());
    for (const Samm& s : sammud) {
        SCOPED_TRACE(s.message);
        // Counting the messages before the click lets mid(n) pick out the new ones, so a second
        // refusal in the same click would fail the comparison.
        const qsizetype n = dialogs.Messages().size();
        arvuta();
        EXPECT_EQ(dialogs.Messages().mid(n), QStringList{QString::fromUtf8(s.message)});
        EXPECT_TRUE(ed("edBrutoSumma")->text().isEmpty());
        if (QLatin1String(s.control) == QLatin1String("edIsik") ||
            QLatin1String(s.control) == QLatin1String("edTooTasuLiik"))
            vali(s.control, s.value);
        else
            set(s.control, s.value);
    }
    const qsizetype n = dialogs.Messages().size();
    arvuta();
    EXPECT_EQ(dialogs.Messages().mid(n), QStringList());
    EXPECT_EQ(ed("edMVT")->text(), QStringLiteral("700"));
    // Worked back from the gross: 1.6 % of 1125.12 is 18.00 and 2 % is 22.50, leaving 1084.62; 22
    // % of that less the 700 tax-free is 84.62, and 1000.00 remains.
    EXPECT_EQ(ed("edBrutoSumma")->text(), QStringLiteral("1125") + dec + QStringLiteral("12"));
}

TEST_F(NetostBrutoWindowTest, KeepsTheResultsWhenTheComputationFails) {
    vali("edIsik", QStringLiteral("1"));
    vali("edTooTasuLiik", QStringLiteral("PALK"));
    set("edMakseKuupaev", kuup(2026, 12, 10));
    set("edNetoSumma", QStringLiteral("2500"));
    arvuta();
    const QChar dec = zq::util::getFormatSettings().decimalSeparator;
    // The result the failed run must leave alone: 3120.01 less 49.92, 62.40 and 507.69 of income
    // tax gives the net of 2500.00.
    EXPECT_EQ(ed("edBrutoSumma")->text(), QStringLiteral("3120") + dec + QStringLiteral("01"));
    // A payment before 2014 is not computed; the slot guard shows the failure.
    set("edMakseKuupaev", kuup(2013, 6, 1));
    arvuta();
    // value() yields an empty string when there are no messages, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1), QStringLiteral("Not supported"));
    EXPECT_EQ(ed("edBrutoSumma")->text(), QStringLiteral("3120") + dec + QStringLiteral("01"));
    // A net of 0 gives nothing at all.
    set("edMakseKuupaev", kuup(2026, 12, 10));
    set("edNetoSumma", QStringLiteral("0"));
    arvuta();
    // A typed 0 counts as an amount, unlike an empty field: the computation runs and both earlier
    // results are replaced by 0.
    EXPECT_EQ(ed("edMVT")->text(), QStringLiteral("0"));
    EXPECT_EQ(ed("edBrutoSumma")->text(), QStringLiteral("0"));
}

} // namespace
} // namespace zq::test
