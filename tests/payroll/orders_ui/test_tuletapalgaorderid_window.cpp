// The derivation window and its dates dialog offscreen: the dialog's
// refusals in the order they are checked; the window listing the unpaid card
// amounts, spreading an amount typed on a total, and making the orders
// through the dialog, opening the one order it made.

#include "core/util/format_settings.h"
#include "core/util/scripted_user_dialogs.h"
#include "payroll/orders_ui/dlgpalgaordgenparams.h"
#include "payroll/orders_ui/fmtuletapalgaorderid.h"
#include "tests/payroll/orders/tuletus_fixture.h"
#include "tests/payroll/orders_ui/palgaorderite_aknad.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdlgPalgaOrdGenParams;
using zq::payroll::TfmTuletaPalgaOrderid;
using zq::payroll::TTuletusAknad;

// Builds the text in the configured short date format, so the typed dates follow that setting and
// not a fixed layout.
QString kp(int y, int m, int d) {
    return QDate(y, m, d).toString(zq::util::getFormatSettings().shortDateFormat);
}

// One case of the date checks. The dates are kept as text and not as QDate, so that a text that is
// no date can be typed too; an empty QString leaves the field empty.
struct KuupaevaJuht {
    const char* name;
    QString dok, makse, maksta;
    const char* teade; // empty: accepted
};

class GenParamsDialog : public TuletusTest, public ::testing::WithParamInterface<KuupaevaJuht> {};

TEST_P(GenParamsDialog, ChecksTheDatesOnOk) {
    const KuupaevaJuht& j = GetParam();
    TdlgPalgaOrdGenParams dlg(nullptr, {}, QStringLiteral("./-"));
    child<QLineEdit>(dlg, QStringLiteral("edDOK_KUUP"))->setText(j.dok);
    child<QLineEdit>(dlg, QStringLiteral("edMAKSE_KUUP"))->setText(j.makse);
    child<QLineEdit>(dlg, QStringLiteral("edMAKSTA_KUUP"))->setText(j.maksta);
    // Counted before the click, so that only the messages caused by OK are compared.
    const qsizetype n = dialogs.Messages().size();
    child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
    if (*j.teade) {
        // The whole list is compared: a second message after the first refusal would fail the
        // test, which pins each case to one check.
        EXPECT_EQ(dialogs.Messages().mid(n), QStringList{QString::fromUtf8(j.teade)});
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    } else {
        EXPECT_EQ(dialogs.Messages().mid(n), QStringList());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // Both accepted rows type this payment date; an accepted row with another one would need
        // its expected date in the table.
        EXPECT_EQ(dlg.Params().makseKuup, QDate(2026, 12, 10));
        // An empty planned date is allowed and must come back as an invalid QDate, while 9
        // December comes back as a valid one.
        EXPECT_EQ(dlg.Params().makstaKuup.isValid(), !j.maksta.isEmpty());
    }
}

// The year case keeps its dates in the right order, 31 December 2010 before 3 January 2011, so it
// gets past the order check and only the year rule can refuse it.
const KuupaevaJuht kKuupaevad[] = {
    {"no document date", {}, kp(2026, 12, 10), {}, "Dokumendi kuupäev on kohustuslik!"},
    {"no payment date", kp(2026, 12, 1), {}, {}, "Maksekuupäev on kohustuslik!"},
    {"document after payment",
     kp(2026, 12, 11),
     kp(2026, 12, 10),
     {},
     "Maksekuupäev ei saa olla väiksem dokumendi kuupäevast!"},
    {"document in 2010, payment in 2011",
     kp(2010, 12, 31),
     kp(2011, 1, 3),
     {},
     "Maksekuupäev aastas 2011 nõuab et ka dokumendi kuupäev oleks aastas 2011!"},
    {"planned after payment", kp(2026, 12, 1), kp(2026, 12, 10), kp(2026, 12, 11),
     "Plaaniline maksekuupäev ei saa olla tegelikust maksekuupäevast suurem!"},
    {"no date at all", kp(2026, 12, 1), QStringLiteral("32.13.2026"), {}, "32.13.2026 ei ole sobiv kuupäev"},
    {"accepted", kp(2026, 12, 1), kp(2026, 12, 10), kp(2026, 12, 9), ""},
    {"accepted without a planned date", kp(2026, 12, 1), kp(2026, 12, 10), {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, GenParamsDialog, ::testing::ValuesIn(kKuupaevad),
                         [](const ::testing::TestParamInfo<KuupaevaJuht>& i) {
                             // GoogleTest takes only letters, digits and underscores here, so "no
                             // document date" becomes no_document_date. Names must still differ
                             // after the replacement.
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

class TuletusWindowTest : public TuletusTest {
protected:
    // item() gives null for a cell without an item, so ask only for cells the grid has filled; the
    // test asserts the row count first.
    QString cell(QTableWidget* g, int row, int column) { return g->item(row, column)->text(); }
    WindowServicesSet set;
};

TEST_F(TuletusWindowTest, SpreadsATotalAndMakesTheOneOrderItOpens) {
    // Unpaid in all: 1000 + 200 = 1200. The period number matches the one the periood callback
    // returns below.
    const int k = kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "200"}});
    // Both start at 0 to show whether their callback ran, and are declared before the window
    // because the callbacks hold references to them.
    int avatud = 0;
    int uuendatudKaart = 0;
    auto aknad = std::make_unique<ScriptedTuletusAknad>();
    aknad->palgaOrder = [&](int id) { avatud = id; };
    aknad->kaartUuendatud = [&](int id) { uuendatudKaart = id; };
    aknad->periood = [](int) { return std::make_pair(4461, QStringLiteral("P4461")); };
    TfmTuletaPalgaOrderid w(set.services, *palk, std::move(aknad));
    // Only the fixture's period.
    w.mnuPalgaPerioodiFilterClick();
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(": P4461")));
    auto* g = child<QTableWidget>(w, QStringLiteral("DBGrid1"));
    // Two amounts and two total rows. Asserted, since the cell reads that follow would dereference
    // null in a shorter grid.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(cell(g, 2, 2), QStringLiteral("KOKKU:"));
    EXPECT_EQ(cell(g, 3, 1), QStringLiteral("KOKKU:"));
    // The amount is typed or picked from the two words.
    {
        // The editor is asked for directly from the delegate, without starting an edit in the
        // grid, and is deleted at the end of this block.
        auto* d = g->itemDelegateForColumn(7);
        ASSERT_NE(d, nullptr);
        QStyleOptionViewItem o;
        std::unique_ptr<QWidget> e(d->createEditor(g->viewport(), o, g->model()->index(0, 7)));
        auto* c = qobject_cast<QComboBox*>(e.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->itemText(0), QStringLiteral("kõik"));
        EXPECT_EQ(c->itemText(1), QStringLiteral("ei maksa"));
    }
    // Half of the currency total: each row half of its unpaid amount.
    g->item(3, 7)->setText(QStringLiteral("600"));
    // Amounts in the Estonian form, whatever the system's locale.
    EXPECT_EQ(cell(g, 0, 7), QStringLiteral("500,00"));
    // 600 of 1200 is a factor of 0.5: 1000 gives 500,00, 200 gives 100,00, and the total in row 2
    // follows with 600,00.
    EXPECT_EQ(cell(g, 1, 7), QStringLiteral("100,00"));
    EXPECT_EQ(cell(g, 2, 7), QStringLiteral("600,00"));
    EXPECT_EQ(cell(g, 0, 6), QStringLiteral("500,00"));
    // Registered before btGo is clicked, because that click returns only after the dialog has been
    // answered and the orders are made.
    auto ok = whenModal([](QWidget* m) {
        auto* dlg = qobject_cast<TdlgPalgaOrdGenParams*>(m);
        ASSERT_NE(dlg, nullptr);
        // The same day for both dates is accepted: the payment date only must not be earlier. The
        // planned date is left alone.
        child<QLineEdit>(dlg, QStringLiteral("edDOK_KUUP"))->setText(kp(2030, 3, 10));
        child<QLineEdit>(dlg, QStringLiteral("edMAKSE_KUUP"))->setText(kp(2030, 3, 10));
        child<QPushButton>(dlg, QStringLiteral("btOk"))->click();
    });
    child<QPushButton>(w, QStringLiteral("btGo"))->click();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(avatud, 0);
    EXPECT_EQ(uuendatudKaart, k);
    // Reads what was stored for the card, where the amounts have a point, unlike the comma of the
    // grid.
    EXPECT_EQ(makstud(k), "PALK:500.00 TKTASU:100.00");
    // What is left is listed again.
    ASSERT_EQ(g->rowCount(), 4);
    // 1000 - 500 = 500 is still unpaid, and 200 - 100 = 100 keeps the second row, hence four rows
    // again.
    EXPECT_EQ(cell(g, 0, 5), QStringLiteral("500,00"));
}

} // namespace
} // namespace zq::test
