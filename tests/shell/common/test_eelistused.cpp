/*
 * Exercises the settings window TfmEelistused and the values behind it, reached through Seaded():
 * defaults, saving, reading back, cancelling, and what depends on role and program. On OK the
 * settings go to the program's ini file, to the ini file of the open company, or to the company's
 * parameters in the database. A test logs in a TdmZQMainData, opens a company if it needs one,
 * builds the window, works its widgets by object name, and then reads the stores directly.
 * Messages are collected by ScriptedUserDialogs, so the tests can check their texts.
 */
#include "shell/common/fmeelistused.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zq::util;
using namespace zq::shell;
using namespace zq::ledger;
using namespace zq::maindata;

namespace {

using zq::test::execAsOwner;
using zq::test::selectAsOwner;

// The same section name is used in the program's file and in the company's file.
const QString kPrefs = QStringLiteral("PREFERENCES");

// Holds a logged-in data module and a place for messages. The windows are built on *zq and are
// locals of the tests, so they are gone before TearDown releases it.
class EelistusedTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // login.
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), LoginResult::Ok);
    }
    void TearDown() override {
        // Released before the base fixture takes down what the data module was using.
        zq.reset();
        MainDataTest::TearDown();
    }
    // Opens the company in the role REZUZO, which may write the company-wide parameters;
    // ACCOUNTANT may not, as a later test shows.
    void openDemo() {
        zq->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("DEMO"), QString(), QStringLiteral("REZUZO"));
    }
    // Each call builds a new window that loads the stored settings again, so a second one shows
    // what the first really saved.
    std::unique_ptr<TfmEelistused> window(TZQProgram program = TZQProgram::Warehouse) {
        return std::make_unique<TfmEelistused>(*zq, program, nullptr, QStringLiteral("varuna"));
    }
    QString mainIni(const QString& section, const QString& key) const {
        return TUTF8IniFile(iniPath).ReadString(section, key, QStringLiteral("<none>"));
    }
    std::unique_ptr<TdmZQMainData> zq;
    // Declared before scope, which refers to it: members are destroyed in reverse order, so the
    // scope ends first.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

TEST_F(EelistusedTest, AFreshInstallationShowsTheDefaults) {
    const auto w = window();
    const TEelistusedSeaded& s = w->Seaded();
    const std::pair<const char*, const char*> texts[] = {
        {"edPaevi", "365"},           {"edPvvPartnNimiKordus", "3"},
        {"edDateSep", ".:/-,"},       {"edMurdepunktid", "30;60;90;180"},
        {"edProbViiviseMaar", "0.5"}, {"edFirmaDokRootDir", ""}};
    // Each default is checked in the values and in the widget, since the two could drift apart.
    for (const auto& [name, value] : texts) {
        EXPECT_EQ(s.Value(QString::fromLatin1(name)), QString::fromLatin1(value)) << name;
        EXPECT_EQ(w->lineEdit(QString::fromLatin1(name))->text(), QString::fromLatin1(value)) << name;
    }
    const std::pair<const char*, bool> boxes[] = {{"cbSalvestaKanne", true},
                                                  {"cbAllkonto", false},
                                                  {"cbOtsingFirmadEraldi", true},
                                                  {"cbLaoAruanded", true},
                                                  {"cbLaoAruandedEraldi", false},
                                                  {"cbAutoSelgitus", true},
                                                  {"cbAadrAnalyysiJupitaKohe", false},
                                                  {"cbKPAP", false},
                                                  {"cbUseEArveldajaOrvAPI", false},
                                                  {"cbKaardiTerminalOlemas", false},
                                                  {"cbScaleExist", false},
                                                  {"cbSalvestaEMTAKAruParam", true}};
    for (const auto& [name, checked] : boxes) {
        EXPECT_EQ(s.Checked(QString::fromLatin1(name)), checked) << name;
        EXPECT_EQ(w->checkBox(QString::fromLatin1(name))->isChecked(), checked) << name;
    }
    EXPECT_EQ(qobject_cast<QComboBox*>(w->control(QStringLiteral("cbMainBkImagePosition")))->currentText(),
              QStringLiteral("Stretch"));
    EXPECT_EQ(s.GetHoiatusePaevi(), 365);
    EXPECT_EQ(s.GetPvvPartnNimiKordus(), 3);
    EXPECT_FALSE(s.IsKaalKasutusel());
    EXPECT_TRUE(zq::test::child<QCheckBox>(*w, QStringLiteral("cbUseDesktopFont"))->isChecked());
    // The box exists and is ticked but stays hidden from the user.
    EXPECT_TRUE(zq::test::child<QCheckBox>(*w, QStringLiteral("cbUseDesktopFont"))->isHidden());
    // Without a company the company-dependent file names nothing.
    EXPECT_TRUE(w->GetUserIniFileName().isEmpty());
    EXPECT_EQ(w->GetMainIniFileName(), iniPath);
}

TEST_F(EelistusedTest, NumberGettersTakeTheirDefaultsForNonsense) {
    const auto w = window();
    TEelistusedSeaded& s = w->Seaded();
    // Each row gives a text, the warning days and the repeat count expected from it. Text that is
    // not a plain number gives the defaults 0 and 3. A stored "0" is kept as 0 days but gives 3
    // repeats, so the repeat count never comes out as zero here. "007" reads as 7 in both.
    const std::tuple<const char*, int, int> cases[] = {
        {"", 0, 3}, {"0", 0, 3}, {"-2", 0, 3}, {"007", 7, 7}, {"x", 0, 3}};
    for (const auto& [text, days, repeats] : cases) {
        s.SetValue(QStringLiteral("edPaevi"), QString::fromLatin1(text));
        s.SetValue(QStringLiteral("edPvvPartnNimiKordus"), QString::fromLatin1(text));
        EXPECT_EQ(s.GetHoiatusePaevi(), days) << text;
        EXPECT_EQ(s.GetPvvPartnNimiKordus(), repeats) << text;
    }
}

TEST_F(EelistusedTest, OkWritesEveryPlaceAndANewInstanceReadsItBack) {
    // With a company open, its own settings go to its own file instead of the program's.
    openDemo();
    {
        // The block ends the first window before anything is read back, so what follows can come
        // only from the files and the database.
        const auto w = window();
        w->show();
        w->checkBox(QStringLiteral("cbAllkonto"))->setChecked(true);
        w->checkBox(QStringLiteral("cbSalvestaKanne"))->setChecked(false);
        w->lineEdit(QStringLiteral("edDateSep"))->setText(QStringLiteral("./"));
        qobject_cast<QComboBox*>(w->control(QStringLiteral("rgrManusDromFailidEraldi")))->setCurrentIndex(2);
        w->lineEdit(QStringLiteral("edLadu"))->setText(QStringLiteral("PL"));
        w->lineEdit(QStringLiteral("edFirmaDokDir"))->setText(QStringLiteral("/srv/dok"));
        w->checkBox(QStringLiteral("cbKaardiTerminalOlemas"))->setChecked(true);
        // The blanks around this text and around the scale type must be gone in the stored values.
        w->lineEdit(QStringLiteral("edPosXMLURL"))->setText(QStringLiteral("  10.0.0.5:4446 "));
        w->checkBox(QStringLiteral("cbScaleExist"))->setChecked(true);
        w->lineEdit(QStringLiteral("edScaleType"))->setText(QStringLiteral(" DIBAL "));
        qobject_cast<QComboBox*>(w->control(QStringLiteral("rgrLDokFailiNimiOmaFirInfo")))
            ->setCurrentIndex(0);
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("cbAllkonto")), QStringLiteral("true"));
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("cbSalvestaKanne")), QStringLiteral("false"));
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("edDateSep")), QStringLiteral("./"));
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("rgrManusDromFailidEraldi")), QStringLiteral("2"));
    EXPECT_EQ(mainIni(QStringLiteral("Main"), QStringLiteral("PosXML_URL")), QStringLiteral("10.0.0.5:4446"));
    EXPECT_EQ(mainIni(QStringLiteral("AutoScales"), QStringLiteral("ScaleType")), QStringLiteral("DIBAL"));
    // The company's setting must not appear in the program's file as well, where it would hold for
    // other companies too.
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("edLadu")), QStringLiteral("<none>"));
    const TUTF8IniFile company(GetFirmaIniFileName(QStringLiteral("DEMO")));
    EXPECT_TRUE(company.FileName().endsWith(QStringLiteral("/DEMO ini.ini")));
    EXPECT_EQ(company.ReadString(kPrefs, QStringLiteral("edLadu"), {}), QStringLiteral("PL"));
    // The stored key need not match the widget's name: edFirmaDokDir is kept as Firmadok_kataloog,
    // and the card terminal box as PosXML. Renaming a key would lose settings already saved.
    EXPECT_EQ(company.ReadString(kPrefs, QStringLiteral("Firmadok_kataloog"), {}),
              QStringLiteral("/srv/dok"));
    EXPECT_TRUE(company.readBool(kPrefs, QStringLiteral("PosXML"), false));
    // The fallback is 2, so a 0 can only come from the stored parameter.
    EXPECT_EQ(zq->settings().GetSetupParamInt(QStringLiteral("L_DOK_FAILINIMI_LISA_OMA_FIRMA_INFO"), 2), 0);

    const auto again = window();
    EXPECT_TRUE(again->checkBox(QStringLiteral("cbAllkonto"))->isChecked());
    EXPECT_FALSE(again->Seaded().Checked(QStringLiteral("cbSalvestaKanne")));
    EXPECT_EQ(again->lineEdit(QStringLiteral("edLadu"))->text(), QStringLiteral("PL"));
    EXPECT_TRUE(again->IsKaardiTerminalOlemas());
    EXPECT_EQ(again->GetPosXMLURL(), QStringLiteral("10.0.0.5:4446"));
    EXPECT_TRUE(again->IsKaalKasutusel());
    EXPECT_EQ(again->Seaded().Index(QStringLiteral("rgrLDokFailiNimiOmaFirInfo")), 0);
    // The data module now takes its preferences from this window, which is how the separators
    // typed above reach it.
    zq->setPreferences(again->preferencesSource());
    EXPECT_EQ(zq->Preferences().DateSeparators(), QStringLiteral("./"));
    // zq outlives the window, so the source is taken away before the window is destroyed.
    zq->setPreferences(nullptr);
}

TEST_F(EelistusedTest, WithoutACompanyTheCompanySettingsGoToTheProgramFile) {
    // No company is open here, so there is no company file to write to.
    const auto w = window();
    w->show();
    w->lineEdit(QStringLiteral("edDefKassa"))->setText(QStringLiteral("K1"));
    // Calls the handler of the OK button directly.
    w->BitBtn1Click();
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("edDefKassa")), QStringLiteral("K1"));
}

TEST_F(EelistusedTest, CancelDiscardsAndTheReportPairsFollowTheirPartner) {
    const auto w = window();
    w->show();
    QCheckBox* paevaraamat = w->checkBox(QStringLiteral("cbPaevaraamat"));
    QCheckBox* eraldi = w->checkBox(QStringLiteral("cbPaevaraamatEraldi"));
    EXPECT_TRUE(eraldi->isEnabled());
    // Clicks near the left edge at half height, where the tick box is drawn; a click further right
    // could miss both box and text in a wide widget.
    QTest::mouseClick(paevaraamat, Qt::LeftButton, {}, QPoint(5, paevaraamat->height() / 2));
    EXPECT_FALSE(paevaraamat->isChecked());
    EXPECT_FALSE(eraldi->isEnabled());
    // The other pairs are never disabled.
    EXPECT_TRUE(w->checkBox(QStringLiteral("cbRVEraldi"))->isEnabled());
    w->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    // Cancelling puts the widgets back to the loaded values, and the dependent box is enabled
    // again along with its partner.
    EXPECT_TRUE(paevaraamat->isChecked());
    EXPECT_TRUE(eraldi->isEnabled());
    // The key is absent, not "true": cancelling writes nothing at all.
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("cbPaevaraamat")), QStringLiteral("<none>"));
}

TEST_F(EelistusedTest, PairsThatExcludeEachOther) {
    // Both boxes of an excluding pair are stored as ticked, a state the window itself does not
    // allow. On loading, the one ending in EE wins and the other is cleared.
    TUTF8IniFile ini(iniPath);
    ini.WriteString(kPrefs, QStringLiteral("cbAadrAnalyysiJupitaKohe"), QStringLiteral("true"));
    ini.WriteString(kPrefs, QStringLiteral("cbAadrAnalyysiJupitaKoheEE"), QStringLiteral("true"));
    const auto w = window();
    w->show();
    EXPECT_TRUE(w->checkBox(QStringLiteral("cbAadrAnalyysiJupitaKoheEE"))->isChecked());
    EXPECT_FALSE(w->checkBox(QStringLiteral("cbAadrAnalyysiJupitaKohe"))->isChecked());
    QCheckBox* mdi = w->checkBox(QStringLiteral("cbAvaLDokAsMDI"));
    QCheckBox* onTop = w->checkBox(QStringLiteral("cbAvaLDokOnTop"));
    // In this pair the box ticked last wins: ticking mdi clears onTop, and ticking onTop again
    // clears mdi.
    onTop->click();
    mdi->click();
    EXPECT_TRUE(mdi->isChecked());
    EXPECT_FALSE(onTop->isChecked());
    onTop->click();
    EXPECT_FALSE(mdi->isChecked());
}

TEST_F(EelistusedTest, AWarningDayCountMustBeDigitsWhenLeavingTheEdit) {
    const auto w = window();
    w->show();
    // The check runs when the edit loses the focus, which needs a window that is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QLineEdit* paevi = w->lineEdit(QStringLiteral("edPaevi"));
    QLineEdit* other = w->lineEdit(QStringLiteral("edPvvPartnNimiKordus"));
    // A sign and an inner blank are both refused. The message quotes the text as typed, and the
    // focus goes back to the edit.
    for (const char* bad : {"-5", "1 0"}) {
        paevi->setFocus();
        paevi->setText(QString::fromLatin1(bad));
        other->setFocus();
        EXPECT_EQ(dialogs.Messages().last(),
                  QStringLiteral("'%1' ei ole sobiv täisarv").arg(QLatin1String(bad)));
        EXPECT_TRUE(paevi->hasFocus());
    }
    // The count is noted so that the valid "007" can be shown to add no message.
    const qsizetype told = dialogs.Messages().size();
    paevi->setText(QStringLiteral("007"));
    other->setFocus();
    EXPECT_EQ(dialogs.Messages().size(), told);
    w->BitBtn1Click();
    // The leading zeros are accepted and drop out when the value is read as a number.
    EXPECT_EQ(w->GetHoiatusePaevi(), 7);
}

TEST_F(EelistusedTest, OnlyTheAdministratorRoleChangesTheCompanyWideSettings) {
    addUser(QStringLiteral("KALLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    // Replaces the fixture's DEMO login with the new user's, before any window is built on it.
    zq = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse);
    ASSERT_EQ(zq->Login(QStringLiteral("kalle"), QString(), QString()), LoginResult::Ok);
    zq->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("KALLE"), QString(), QStringLiteral("ACCOUNTANT"));
    const auto w = window();
    w->show();
    EXPECT_EQ(zq->RoleName(), QStringLiteral("ACCOUNTANT"));
    EXPECT_FALSE(zq::test::child<QGroupBox>(*w, QStringLiteral("grLDokFailiNimi"))->isHidden());
    // The group stays visible to this role but is disabled; the external program panel is hidden
    // altogether.
    EXPECT_FALSE(zq::test::child<QGroupBox>(*w, QStringLiteral("grLDokFailiNimi"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QWidget>(*w, QStringLiteral("panExternalProgramLink"))->isHidden());
    // Disabling stops only the user's own input, so code can still change the index. This shows
    // that saving itself leaves the parameter alone for this role.
    qobject_cast<QComboBox*>(w->control(QStringLiteral("rgrLDokFailiNimiOmaFirInfo")))->setCurrentIndex(0);
    w->BitBtn1Click();
    // The result is the fallback 2, so no 0 was stored.
    EXPECT_EQ(zq->settings().GetSetupParamInt(QStringLiteral("L_DOK_FAILINIMI_LISA_OMA_FIRMA_INFO"), 2), 2);
    // The database says the same to a role that writes it directly.
    EXPECT_THROW(zq->settings().SetSetupParamInt(QStringLiteral("L_DOK_FAILINIMI_LISA_OMA_FIRMA_INFO"), 0),
                 EZQError);
    // So do all the company's other parameters.
    EXPECT_THROW(zq->settings().SetSetupParamInt(QStringLiteral("MUU_SEADE"), 1), EZQError);
}

TEST_F(EelistusedTest, OtherProgramsHideTheWarehouseGroups) {
    openDemo();
    // The same data module is used, so only the program given to the window decides what is
    // hidden.
    const auto w = window(TZQProgram::Finance);
    w->show();
    EXPECT_TRUE(zq::test::child<QGroupBox>(*w, QStringLiteral("grKaardiTerminal"))->isHidden());
    EXPECT_TRUE(zq::test::child<QGroupBox>(*w, QStringLiteral("grKaal"))->isHidden());
    EXPECT_TRUE(zq::test::child<QGroupBox>(*w, QStringLiteral("grLDokFailiNimi"))->isHidden());
    w->BitBtn1Click();
    // Settings of the hidden groups are not written on OK, while an ordinary one is, even with its
    // default unchanged.
    EXPECT_EQ(mainIni(QStringLiteral("Main"), QStringLiteral("PosXML_URL")), QStringLiteral("<none>"));
    EXPECT_EQ(mainIni(kPrefs, QStringLiteral("cbSalvestaKanne")), QStringLiteral("true"));
}

} // namespace
