// The new-act dialog typed into offscreen: its refusals keep it open and
// choose nothing, its menu sets the checks, OK shows the accepted date.

#include "assets/shell_ui/dlgpvuusakt.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::assets;
using zq::test::MainPVTest;

namespace {

// Builds the dialog with a chosen set of component lines and gives the tests short ways to type a
// date, press OK and read the ticks back from the list.
class PvUusAktDialogTest : public MainPVTest {
protected:
    // Opens the demo company itself, so a test need not. The flags become lines in the same order:
    // {true, false, true} gives K1 ticked, K2 unticked and K3 ticked.
    std::unique_ptr<TdlgPvUusAkt> dialog(const QList<bool>& checks) {
        withDemoCompany();
        auto d = std::make_unique<TdlgPvUusAkt>(nullptr, *modules->dmZQMainData, nullptr);
        d->setWindowTitle(QStringLiteral("Uus akt: Ümberhindlus"));
        for (int i = 0; i < checks.size(); ++i)
            d->LisaKomponent(QStringLiteral("K%1").arg(i + 1), checks[i]);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    // Clears the edit first, since keyClicks would otherwise add to the text already there, and
    // then types key by key as a user would.
    static void typeDate(TdlgPvUusAkt& d, const QString& text) {
        auto* ed = zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edKuup"));
        ed->clear();
        QTest::keyClicks(ed, text);
    }
    static void ok(TdlgPvUusAkt& d) {
        QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
    }
    // Reads the ticks from the list widget and not from the dialog's own answer, so that
    // ValitudRead() can be checked against it. A partly checked item would count as unticked.
    static QList<bool> checks(TdlgPvUusAkt& d) {
        auto* list = zq::test::child<QListWidget>(d, QStringLiteral("clbKomponendid"));
        QList<bool> out;
        for (int i = 0; i < list->count(); ++i)
            out << (list->item(i)->checkState() == Qt::Checked);
        return out;
    }
};

struct RefusalCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    const char* date;
    QList<bool> checks;
    // Holds UTF-8 and is read with fromUtf8 because of the Estonian letters; the date is plain
    // ASCII, for which fromLatin1 is enough.
    const char* message;
};

class PvUusAktRefusals : public PvUusAktDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PvUusAktRefusals, TheDialogStaysOpenWithTheReason) {
    const RefusalCase& c = GetParam();
    auto d = dialog(c.checks);
    typeDate(*d, QString::fromLatin1(c.date));
    ok(*d);
    EXPECT_TRUE(d->isVisible());
    // Rejected is also the result of a dialog that nobody has answered yet, so it is the
    // visibility check above that shows the dialog stayed open.
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Compares the whole list: exactly one reason is shown per press of OK, with no second message
    // after it.
    EXPECT_EQ(dialogs.Messages(), QStringList{QString::fromUtf8(c.message)});
}

// Each case leaves one thing to refuse. Two spaces count as no date, day 32 of month 13 as an
// unreadable one, and both have a ticked line; the last has a valid date but two unticked lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, PvUusAktRefusals,
    ::testing::Values(
        RefusalCase{"NoDate", "  ", {true}, "Akti kuupäev on vajalik!"},
        RefusalCase{"NoDateAtAll", "32.13.2026", {true}, "32.13.2026 ei ole sobiv kuupäev"},
        RefusalCase{"NothingChecked", "15.06.2026", {false, false}, "Ühtegi komponenti ei ole valitud!"}),
    [](const ::testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

TEST_F(PvUusAktDialogTest, TheMenuSetsInvertsAndClearsTheChecks) {
    auto d = dialog({true, false, true});
    auto* list = zq::test::child<QListWidget>(*d, QStringLiteral("clbKomponendid"));
    // The menu's actions are children of the list, so they are triggered by object name without
    // opening the menu. Inverting turns {true, false, true} into {false, true, false}.
    zq::test::child<QAction>(*list, QStringLiteral("Valikvastupidiseks1"))->trigger();
    EXPECT_EQ(checks(*d), (QList<bool>{false, true, false}));
    // The choice is given as positions counted from zero, so 1 means the second line, K2.
    EXPECT_EQ(d->ValitudRead(), QList<int>{1});
    zq::test::child<QAction>(*list, QStringLiteral("Valikik1"))->trigger();
    EXPECT_EQ(checks(*d), (QList<bool>{true, true, true}));
    zq::test::child<QAction>(*list, QStringLiteral("Eemaldakik1"))->trigger();
    EXPECT_EQ(checks(*d), (QList<bool>{false, false, false}));
}

TEST_F(PvUusAktDialogTest, OkShowsTheAcceptedDateAndGivesTheChoice) {
    auto d = dialog({false, true});
    d->SetArvutaAmortVisible(true);
    d->SetArvutaAmort(true);
    typeDate(*d, QStringLiteral("15.06.2026"));
    ok(*d);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(d->Kuupaev(), QDate(2026, 6, 15));
    // The expected text is built from the same format setting, so the check holds whichever short
    // date format is in force.
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edKuup"))->text(),
              QDate(2026, 6, 15).toString(zq::util::getFormatSettings().shortDateFormat));
    EXPECT_EQ(d->ValitudRead(), QList<int>{1});
    EXPECT_TRUE(d->ArvutaAmort());
}

// A line names the component's time on the books; one that left them before
// today starts unchecked, one that leaves them today or later checked.
TEST(PvUusAktLines, TheLinesAndTheirFirstChecks) {
    // The day is handed in as an argument, so the outcome does not depend on the clock. Both
    // functions are static and need neither a dialog nor a company.
    const QDate today(2026, 6, 15);
    const QString fmt = zq::util::getFormatSettings().shortDateFormat;
    // Without an end date the line stops after the dots: "Raam (", the start date, "...)".
    EXPECT_EQ(TdlgPvUusAkt::KomponendiRida(QStringLiteral("Raam"), QDate(2025, 1, 2), {}),
              QStringLiteral("Raam (") + QDate(2025, 1, 2).toString(fmt) + QStringLiteral("...)"));
    EXPECT_EQ(TdlgPvUusAkt::KomponendiRida(QStringLiteral("Aku"), QDate(2025, 1, 2), QDate(2026, 6, 14)),
              QStringLiteral("Aku (") + QDate(2025, 1, 2).toString(fmt) + QStringLiteral("...") +
                  QDate(2026, 6, 14).toString(fmt) + u')');
    EXPECT_TRUE(TdlgPvUusAkt::AlgseltValitud({}, today));
    EXPECT_FALSE(TdlgPvUusAkt::AlgseltValitud(today.addDays(-1), today));
    // The boundary: leaving on 15 June itself still counts as being on the books that day, while
    // 14 June, one line up, does not.
    EXPECT_TRUE(TdlgPvUusAkt::AlgseltValitud(today, today));
}

} // namespace
