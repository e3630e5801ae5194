// The group export's period dialog offscreen: it proposes the month before
// the current one, refuses a missing month or year and stays open, gives the
// chosen period on OK.
#include "core/util/scripted_user_dialogs.h"
#include "finance/tax_ui/fmvkzarusaksaparams.h"
#include "tests/support/child_widget.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Puts each pair of year and month into the widgets of a new dialog and clicks OK. One expected
// flag then decides three things: the result, whether the dialog stays open and whether the
// message appeared.
TEST(VkzParamsDialog, ProposesTheLastMonthAndRefusesAnEmptyPeriod) {
    const QDate today = QDate::currentDate();
    const QDate last = today.addDays(-today.day());
    struct Case {
        int aasta;
        int kuu;
        bool accepted;
    };
    // The first two cases each lack one half of the period, so either check failing to refuse is
    // seen separately.
    const Case cases[] = {{2010, 0, false}, {0, 8, false}, {2010, 8, true}};
    for (const Case& c : cases) {
        // New for each case, so a message from an earlier refusal cannot satisfy or spoil a later
        // check.
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::tax::TfmVKZAruSaksaParams dlg;
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ekspordi parameetrid"));
        EXPECT_EQ(dlg.GetKuu(), last.month());
        EXPECT_EQ(dlg.GetAasta(), last.year());
        auto* kuu = child<QComboBox>(&dlg, QStringLiteral("cbKuu"));
        EXPECT_EQ(kuu->count(), 13);
        // Index 0 is the blank entry, so the index is the month number.
        kuu->setCurrentIndex(c.kuu);
        child<QSpinBox>(&dlg, QStringLiteral("edAasta"))->setValue(c.aasta);
        QTest::mouseClick(child<QPushButton>(&dlg, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.aasta << '/' << c.kuu;
        EXPECT_EQ(dlg.isVisible(), !c.accepted);
        EXPECT_EQ(dialogs.Messages().contains(QStringLiteral("Periood väärtustamata")), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dlg.GetAasta(), 2010);
            EXPECT_EQ(dlg.GetKuu(), 8);
        }
    }
}

} // namespace
