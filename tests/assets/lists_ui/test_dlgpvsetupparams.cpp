// The fixed-assets settings dialog: read-only for a reader, the question
// for unset values, what is stored, and the period shown.
#include "assets/data/dmpohivarad.h"
#include "assets/lists_ui/dlgpvsetupparams.h"
#include "tests/assets/data/pohivarad_fixture.h"
#include "tests/support/child_widget.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TdlgPvSetupParams;
using zq::util::DialogAnswer;

// Opens the dialog on the demo module and reads the stored parameters straight from SETUP_PARAMS,
// so a check does not depend on what the dialog itself shows.
class PvSetupParamsTest : public PohiVaradTest {
protected:
    // The column depends on the parameter's kind: the start date is in PARAM_DATE_VALUE, the type
    // in PARAM_STR_VALUE. Both arguments are pasted into the statement, so pass only fixed names.
    QVariant stored(const char* column, const char* name) {
        return value(QStringLiteral("SELECT %1 FROM SETUP_PARAMS WHERE PARAM_NAME = '%2'")
                         .arg(QLatin1String(column), QLatin1String(name)));
    }
    QLineEdit* edit(TdlgPvSetupParams& dlg, const char* name) {
        return child<QLineEdit>(dlg, QString::fromLatin1(name));
    }
};

// The second constructor argument makes the dialog read-only: the fields cannot be typed into and
// OK is disabled, but the values are still filled in.
TEST_F(PvSetupParamsTest, AReaderSeesTheValuesOnly) {
    openPv();
    TdlgPvSetupParams dlg(nullptr, true, *pv, nullptr, {});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Põhivaramooduli seadistused"));
    EXPECT_TRUE(edit(dlg, "edPV_MOODUL_KASUTUSEL_ALATES")->isReadOnly());
    EXPECT_TRUE(edit(dlg, "edPV_YH_DEFAULT_TEH_LIIK")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(dlg, QStringLiteral("btOk"))->isEnabled());
    EXPECT_EQ(edit(dlg, "edPV_AMORDI_PER")->text(), QStringLiteral("Kuu"));
}

TEST_F(PvSetupParamsTest, ValuesAreStoredAndUnsetOnesAskedFirst) {
    openPv();
    struct Case {
        const char* date;
        const char* type;
        bool asked;
        DialogAnswer answer;
        bool accepted;
        QDate storedDate;
        const char* storedType;
    };
    // The order matters, as the cases share one database. The cancelled second case must still
    // find what the first one stored, and the third then empties both values.
    const Case cases[] = {
        {"01.02.2025", " PVYH ", false, DialogAnswer::Ok, true, QDate(2025, 2, 1), "PVYH"},
        {"", "", true, DialogAnswer::Cancel, false, QDate(2025, 2, 1), "PVYH"},
        {"", "", true, DialogAnswer::Ok, true, QDate(), ""},
    };
    for (const Case& c : cases) {
        TdlgPvSetupParams dlg(nullptr, false, *pv, nullptr, {});
        edit(dlg, "edPV_MOODUL_KASUTUSEL_ALATES")->setText(QString::fromLatin1(c.date));
        edit(dlg, "edPV_YH_DEFAULT_TEH_LIIK")->setText(QString::fromLatin1(c.type));
        // The list of questions grows over the cases, so only the difference tells whether this
        // one asked.
        const qsizetype before = dialogs.Questions().size();
        // The answer has to be prepared before btOkClick(), which asks the question while it runs.
        if (c.asked)
            dialogs.Answer(c.answer,
                           QStringLiteral("Osad parameetrid on väärtustamata, kas ikka soovite jätkata?"));
        dlg.btOkClick();
        EXPECT_EQ(dialogs.Questions().size() - before, c.asked ? 1 : 0) << c.date;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.date;
        EXPECT_EQ(stored("PARAM_DATE_VALUE", "PV_MOODUL_KASUTUSEL_ALATES").toDate(), c.storedDate) << c.date;
        // Compared trimmed, so blanks around the stored type make no difference here.
        EXPECT_EQ(stored("PARAM_STR_VALUE", "PV_YH_DEFAULT_TEH_LIIK").toString().trimmed(),
                  QString::fromLatin1(c.storedType));
        // The module's own start date has to follow the stored one without being opened again, and
        // becomes a null date once the parameter is emptied.
        EXPECT_EQ(pv->MooduliAlgus(), c.storedDate) << c.date;
    }
    // The dialog opened again shows what is stored: no start date.
    TdlgPvSetupParams again(nullptr, false, *pv, nullptr, {});
    EXPECT_EQ(edit(again, "edPV_MOODUL_KASUTUSEL_ALATES")->text(), QString());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The period is set to 2 before the module and the dialog are opened. The dialog has no name for
// that value and shows the text for an unset one instead of failing or showing the number.
TEST_F(PvSetupParamsTest, AnUnknownPeriodIsShownAsUnset) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET PV_AMORDI_PER = 2 WHERE FIR_KOOD = 'DEMO'")});
    openPv();
    TdlgPvSetupParams dlg(nullptr, false, *pv, nullptr, {});
    EXPECT_EQ(edit(dlg, "edPV_AMORDI_PER")->text(), QStringLiteral("(määramata)"));
}

} // namespace
} // namespace zq::test
