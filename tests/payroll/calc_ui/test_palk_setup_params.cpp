/*
 * Works the payroll settings dialog like a user and checks what reaches the table SETUP_PARAMS.
 * The tests open the dialog through one helper, fill or read its fields by object name, press OK
 * and read the rows back with SQL, so what was typed is compared with what was stored. An answer
 * to a question has to be queued in dialogs before the click that raises it, and the recorded
 * messages are checked afterwards. CodePick stands in for the code lookup: it keeps the requests
 * it gets and returns a code set beforehand.
 */
#include "core/db/ui/editbtn.h"
#include "payroll/calc_ui/dlgpalksetupparams.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdlgPalkSetupParams;
using zq::util::DialogAnswer;

namespace {

class CodePick : public zq::ui::KindLookup {
public:
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        // Copied before the name is filled in, so the kept request shows what the dialog asked and
        // not what it was answered.
        requests.push_back(request);
        request.name = name;
        return key;
    }
    QString key, name;
    std::vector<zq::ui::LookupRequest> requests;
};

class PalkSetupParamsTest : public TooPalkFirmaTest {
protected:
    // The base class prepares the database first; payroll is opened on it after that, since open()
    // dereferences palk.
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
    }
    // The dialog is shown and not run with exec(), so control comes back to the test at once.
    // After it closes, the object still exists and can be asked for its result(). The pick is
    // passed by reference and belongs to the fixture, so it outlives the dialog.
    std::unique_ptr<TdlgPalkSetupParams> open(bool readOnly = false) {
        auto dlg = std::make_unique<TdlgPalkSetupParams>(nullptr, readOnly, *palk, *palgaDokSeaded, pick,
                                                         palk->GetTransaction());
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        return dlg;
    }
    static QLineEdit* edit(QWidget& dlg, const char* name) {
        return child<QLineEdit>(dlg, QLatin1String(name));
    }
    // Fills every field as a careful administrator would.
    static void fill(QWidget& dlg, const QString& makseaeg) {
        edit(dlg, "edPeatLiik")->setText(QStringLiteral("HL"));
        edit(dlg, "edAkTehLiik")->setText(QStringLiteral("PAK"));
        edit(dlg, "edOrdTehLiik")->setText(QStringLiteral("POR"));
        edit(dlg, "edEraldTehLiik")->setText(QStringLiteral("PTE"));
        edit(dlg, "edMakseaeg")->setText(makseaeg);
        // The spaces around the word are deliberate: the stored text must come out as "Palk".
        edit(dlg, "edYldSelgitus")->setText(QStringLiteral(" Palk "));
        child<QCheckBox>(dlg, QStringLiteral("cbKasutaYldSelgitus"))->setChecked(true);
    }
    // The column name is put into the text because SQL cannot bind a name; the parameter's own
    // name is a value and is bound. Texts and numbers lie in different columns, so the caller has
    // to name the right one.
    QVariant stored(const char* name, const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM SETUP_PARAMS WHERE PARAM_NAME = :N").arg(QLatin1String(column)),
            {{QStringLiteral("N"), QLatin1String(name)}});
    }
    // A click on the button and not accept(), so the checks behind OK run, and a disabled button
    // would do nothing.
    void clickOk(QWidget& dlg) {
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    }
    CodePick pick;
};

TEST_F(PalkSetupParamsTest, AFilledDialogSavesAllSevenWithoutAQuestion) {
    auto dlg = open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Palgamooduli seadistused"));
    // The spaces belong to the test: " 10 " has to be stored as the number 10.
    fill(*dlg, QStringLiteral(" 10 "));
    clickOk(*dlg);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Nothing at all may be recorded here, neither a question nor a message.
    EXPECT_TRUE(dialogs.Recorded().isEmpty()) << dialogs.Questions().join(u'\n').toStdString();
    EXPECT_EQ(stored("TL_PEAT_LIIK_HAIGUSLEHT", "PARAM_STR_VALUE").toString(), QStringLiteral("HL"));
    EXPECT_EQ(stored("PALGA_AK_TEH_LIIK", "PARAM_STR_VALUE").toString(), QStringLiteral("PAK"));
    EXPECT_EQ(stored("PALGAORD_TEH_LIIK", "PARAM_STR_VALUE").toString(), QStringLiteral("POR"));
    EXPECT_EQ(stored("PUHK_TASU_ERALD_TEH_LIIK", "PARAM_STR_VALUE").toString(), QStringLiteral("PTE"));
    EXPECT_EQ(stored("PALGA_MAKSEAEG_PAEVI", "PARAM_INT_VALUE").toInt(), 10);
    EXPECT_EQ(stored("MAKSEKORR_YLD_SELGITUS", "PARAM_STR_VALUE").toString(), QStringLiteral("Palk"));
    // The tick is stored as 1 in the number column. It stays on only because an explanation was
    // given as well.
    EXPECT_EQ(stored("KASUTA_MAKSEKORR_YLD_SELGITUS", "PARAM_INT_VALUE").toInt(), 1);

    // Opened again, the dialog shows what was saved.
    auto again = open();
    EXPECT_EQ(edit(*again, "edOrdTehLiik")->text(), QStringLiteral("POR"));
    EXPECT_EQ(edit(*again, "edMakseaeg")->text(), QStringLiteral("10"));
    EXPECT_TRUE(child<QCheckBox>(*again, QStringLiteral("cbKasutaYldSelgitus"))->isChecked());
}

// A pay day that is no day of a month is refused and nothing is written,
// not even the codes typed beside it.
TEST_F(PalkSetupParamsTest, APayDayBelowOneOrNoNumberIsRefused) {
    // Zero and a negative number lie below the smallest allowed day, 1, and "x" is no number at
    // all. All three end in the same message.
    for (const char* makseaeg : {"0", "-1", "x"}) {
        SCOPED_TRACE(makseaeg);
        const QVariant before = stored("PALGA_AK_TEH_LIIK", "PARAM_STR_VALUE");
        auto dlg = open();
        fill(*dlg, QLatin1String(makseaeg));
        // Differs from the code that fill() typed, so a save that wrote the codes before checking
        // the day would show in the last comparison.
        edit(*dlg, "edAkTehLiik")->setText(QStringLiteral("UUS"));
        // The messages add up over the rounds, so the check is for exactly one more than before
        // the click.
        const qsizetype shown = dialogs.Messages().size();
        clickOk(*dlg);
        EXPECT_TRUE(dlg->isVisible());
        // Fatal, because the next lines take the last element, which an empty list does not have.
        ASSERT_EQ(dialogs.Messages().size(), shown + 1);
        EXPECT_EQ(dialogs.Messages().last(),
                  QStringLiteral("Palga makseaeg (päeva number) peab olema määratud ja suurem nullist"));
        EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Viga"));
        EXPECT_EQ(stored("PALGA_AK_TEH_LIIK", "PARAM_STR_VALUE"), before);
    }
}

// An empty code asks first (Cancel the default); Cancel keeps the dialog
// and writes nothing, OK writes the empty value. The box without an
// explanation is stored as not used.
TEST_F(PalkSetupParamsTest, AnEmptyCodeAsksAndTheBoxNeedsAnExplanation) {
    auto dlg = open();
    fill(*dlg, QStringLiteral("5"));
    // Blanks count as empty, both for a code and for the explanation below.
    edit(*dlg, "edOrdTehLiik")->setText(QStringLiteral("  "));
    edit(*dlg, "edYldSelgitus")->setText(QStringLiteral("   "));
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Osad parameetrid on väärtustamata"));
    clickOk(*dlg);
    EXPECT_TRUE(dlg->isVisible());
    // Compared with the 5 that was typed: any other stored value shows that Cancel wrote nothing.
    // A missing row converts to 0 and passes as well.
    EXPECT_NE(stored("PALGA_MAKSEAEG_PAEVI", "PARAM_INT_VALUE").toInt(), 5);
    const auto& asked = dialogs.Recorded().last();
    EXPECT_EQ(asked.caption, QStringLiteral("Hoiatus"));
    EXPECT_EQ(asked.icon, zq::util::MessageKind::Warning);
    EXPECT_EQ(asked.buttons, zq::util::DialogButtons::OkCancel);
    // With Cancel as the default, a stray Enter leaves the stored codes alone.
    EXPECT_EQ(asked.defaultAnswer, DialogAnswer::Cancel);

    // The same dialog is pressed again without touching a field, so the values typed before the
    // Cancel must still be there.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Osad parameetrid on väärtustamata"));
    clickOk(*dlg);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Both an empty text and a null become an empty string here, so the check does not tell them
    // apart.
    EXPECT_EQ(stored("PALGAORD_TEH_LIIK", "PARAM_STR_VALUE").toString(), QString());
    EXPECT_EQ(stored("PALGA_MAKSEAEG_PAEVI", "PARAM_INT_VALUE").toInt(), 5);
    // fill() ticked the box, but the explanation is blank, so 0 is stored and not 1.
    EXPECT_EQ(stored("KASUTA_MAKSEKORR_YLD_SELGITUS", "PARAM_INT_VALUE").toInt(), 0);
}

TEST_F(PalkSetupParamsTest, AReaderSeesTheValuesButCannotChangeThem) {
    // Works whether or not the row exists yet: MATCHING finds it by name, and it is inserted only
    // if there is none. The reader then surely has a value to see.
    exec({QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                         "('PALGA_AK_TEH_LIIK', 'PAK') MATCHING (PARAM_NAME)")});
    auto dlg = open(true);
    EXPECT_EQ(edit(*dlg, "edAkTehLiik")->text(), QStringLiteral("PAK"));
    EXPECT_FALSE(child<QPushButton>(*dlg, QStringLiteral("btOk"))->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*dlg, QStringLiteral("cbKasutaYldSelgitus"))->isEnabled());
    for (const char* name :
         {"edPeatLiik", "edAkTehLiik", "edOrdTehLiik", "edEraldTehLiik", "edMakseaeg", "edYldSelgitus"})
        EXPECT_TRUE(edit(*dlg, name)->isReadOnly()) << name;
    // The button's action is called directly, past any disabled widget. Even so, no lookup may
    // start for a reader.
    child<zq::db::TEditBtn>(*dlg, QStringLiteral("edAkTehLiik"))->btnClick();
    EXPECT_TRUE(pick.requests.empty());
}

// The code buttons look up their kind with the typed text in the payroll
// module's transaction; the chosen code replaces the text, its name the hint.
TEST_F(PalkSetupParamsTest, ACodeButtonLooksUpItsKind) {
    auto dlg = open();
    // Pairs an edit with the kind its button must ask for. Three of the four share kind 56, so the
    // one with 26 shows that the kind depends on the edit.
    struct Case {
        const char* edit;
        int kind;
    };
    for (const Case& c : {Case{"edPeatLiik", 26}, Case{"edAkTehLiik", 56}, Case{"edOrdTehLiik", 56},
                          Case{"edEraldTehLiik", 56}}) {
        SCOPED_TRACE(c.edit);
        // Emptied in each round, so that one request is expected and it is found at index 0.
        pick.requests.clear();
        pick.key = QStringLiteral("K1");
        pick.name = QStringLiteral("Kood üks");
        edit(*dlg, c.edit)->setText(QStringLiteral(" ab "));
        child<zq::db::TEditBtn>(*dlg, QLatin1String(c.edit))->btnClick();
        ASSERT_EQ(pick.requests.size(), 1u);
        EXPECT_EQ(pick.requests[0].kind, c.kind);
        EXPECT_EQ(pick.requests[0].searchText, QStringLiteral("ab"));
        // Compared by address: it has to be the payroll module's own transaction object, not just
        // another one on the same database.
        EXPECT_EQ(pick.requests[0].transaction, &palk->GetTransaction());
        EXPECT_EQ(edit(*dlg, c.edit)->text(), QStringLiteral("K1"));
        EXPECT_EQ(edit(*dlg, c.edit)->toolTip(), QStringLiteral("Kood üks"));
    }
}

} // namespace
