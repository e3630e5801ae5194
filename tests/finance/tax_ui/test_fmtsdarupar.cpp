// The declaration's parameter dialog offscreen over the demo's report types:
// a type in use is preselected for the month, an ended one is replaced when
// the month changes and refused when confirmed, an empty month is refused.
#include "core/util/user_dialogs.h"
#include "finance/tax_ui/fmtsdarupar.h"
#include "tests/finance/tax/tsd_fixture.h"
#include "tests/support/child_widget.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Collects message texts instead of showing them, so that the test of the declaration's parameter
// dialog can press OK and read the refusals. Two report types meet at the turn of 2020 and 2021,
// and one dialog is led through a change of year, three refusals and one acceptance. The steps
// build on each other: each starts from the month, year and type that the step before left.
class Messages : public zq::util::HeadlessUserDialogs {
public:
    void ShowMessage(zq::util::MessageKind, const QString& text, const QString&) override { shown << text; }
    QStringList shown;
};

} // namespace

TEST_F(TsdTest, TheParameterDialogChoosesATypeInUseAndRefusesAnEndedOne) {
    // Type 1 ends on 31.12.2020 and the new type starts the next day, so each month around the
    // change has exactly one type in use.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE TSD_ARU_TYYP SET KASUTUSEL_KUNI = '2020-12-31' "
                                            "WHERE TSD_ARU_TYYP_ID = 1")});
    const int uus = addType(1, QStringLiteral("TSD alates 2021"));
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE TSD_ARU_TYYP SET KASUTUSEL_ALATES = '2021-01-01' "
                                "WHERE TSD_ARU_TYYP_ID = :ID")},
                {{QStringLiteral("ID"), uus}});
    Messages messages;
    // Declared after messages, so the scope ends before the object it refers to is destroyed.
    zq::util::UserDialogsScope scope(messages);
    zq::tax::TfmTsdAruPar dlg(zq(), nullptr);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("TSD (elektrooniline)"));
    EXPECT_EQ(dlg.GetEsitusValuuta(), QStringLiteral("EUR"));

    dlg.SetAasta(2020);
    dlg.SetKuu(5);
    EXPECT_EQ(dlg.GetAruTyyp(), QStringLiteral("1"));
    child<QSpinBox>(dlg, QStringLiteral("edAasta"))->setFocus();
    // Selecting the old year makes the typed digits replace 2020 rather than add to it. Keystrokes
    // are used here to take the user's path instead of the setter's.
    child<QSpinBox>(dlg, QStringLiteral("edAasta"))->selectAll();
    QTest::keyClicks(child<QSpinBox>(dlg, QStringLiteral("edAasta")), QStringLiteral("2021"));
    EXPECT_EQ(dlg.GetAasta(), 2021);
    EXPECT_EQ(dlg.GetAruTyyp(), QString::number(uus)) << "the ended type is replaced silently";
    EXPECT_TRUE(messages.shown.isEmpty());

    // Choosing the ended type by hand is allowed at first; OK is what refuses it, and the dialog
    // stays open.
    dlg.SetAruTyyp(QStringLiteral("1"));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Valitud aruandetüüp ei ole aruandeperioodil kehtiv")});
    EXPECT_TRUE(dlg.isVisible());

    // Index 0 is the empty month, and the missing period is reported before the type is judged.
    child<QComboBox>(dlg, QStringLiteral("cbKuu"))->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Periood väärtustamata"));

    dlg.SetKuu(3);
    dlg.SetAruTyyp(QString::number(uus));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetAruTyypNimi(), QStringLiteral("TSD alates 2021"));

    // Before the first type no type is chosen and OK asks for one.
    dlg.show();
    dlg.SetAasta(2014);
    dlg.SetKuu(6);
    EXPECT_EQ(dlg.GetAruTyyp(), QString());
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Aruande tüüp valimata"));
    EXPECT_TRUE(dlg.isVisible());
}
