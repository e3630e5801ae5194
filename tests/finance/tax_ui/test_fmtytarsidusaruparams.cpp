// The annex parameter dialog offscreen over the demo company: the comparison
// period hidden and left out, a caller's list before the ini file, and an OK
// pressed in code before the dialog is shown.
#include "core/util/inifile.h"
#include "core/util/user_dialogs.h"
#include "finance/tax_ui/fmtytarsidusaruparams.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "ui/framework/savecomplist.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TfmTytarSidusAruParams;

class Prefs : public zq::ledger::TZQPreferences {
public:
    bool remember = false;
    QString DateSeparators() const override { return QStringLiteral(".-/"); }
    bool AadrJupitamineKohustuslik() const override { return false; }
    bool AadrAnalyysiJupitaKohe() const override { return false; }
    bool AadrAnalyysiJupitaKoheEE() const override { return false; }
    bool ReportPreference(const QString& control) const override {
        return control == QLatin1String("cbSalvKujAru") ? remember : ReportPreferenceDefault(control);
    }
};

class Messages : public zq::util::HeadlessUserDialogs {
public:
    void ShowMessage(zq::util::MessageKind, const QString& text, const QString&) override { shown << text; }
    QStringList shown;
};

class AnnexParamsTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = zqdm;
    }
    void TearDown() override {
        dm.reset();
        MainDataTest::TearDown();
    }

    std::unique_ptr<TfmTytarSidusAruParams> dialog(bool vordlus,
                                                   const QString& kind = QStringLiteral("XBRL_LISA_32")) {
        return std::make_unique<TfmTytarSidusAruParams>(set.services, &prefs, nullptr,
                                                        QStringLiteral("Müügitulu"), kind, vordlus);
    }
    static QString text(QWidget& w, const char* name) {
        return child<QLineEdit>(w, QLatin1String(name))->text();
    }

    zq::ledger::TdmZQMainData* zqdm = nullptr;
    WindowServicesSet set;
    Prefs prefs;
    Messages messages;
    zq::util::UserDialogsScope scope{messages};
};

const QStringList kYearList{QStringLiteral("edPerAlg=01.01.2021"), QStringLiteral("edPerLopp=31.12.2021"),
                            QStringLiteral("edVPAlg=01.01.2020"),  QStringLiteral("edVPLopp=31.12.2020"),
                            QStringLiteral("rgYmardTapsus=2"),     QStringLiteral("ESITUS_VAL=EUR")};

// With and without the comparison period: hidden edits are neither loaded,
// saved nor read; a statement's list fills the dialog and an OK in code reads
// it without the dialog being shown.
TEST_F(AnnexParamsTest, ComparisonPeriodAndProgrammaticOk) {
    const struct {
        bool vordlus;
        QDate vpAlgus;
        QDate vpLopp;
    } cases[] = {{false, QDate(), QDate()}, {true, QDate(2020, 1, 1), QDate(2020, 12, 31)}};
    for (const auto& c : cases) {
        auto d = dialog(c.vordlus);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Müügitulu"));
        for (const char* name : {"edVPAlg", "edVPLopp"})
            EXPECT_EQ(child<QLineEdit>(*d, QLatin1String(name))->isHidden(), !c.vordlus) << name;
        EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lblVPAlg"))->isHidden(), !c.vordlus);
        d->LoadParams(&kYearList);
        EXPECT_EQ(text(*d, "edVPAlg"), c.vordlus ? QStringLiteral("01.01.2020") : QString());
        d->btOkClick();
        ASSERT_EQ(d->result(), QDialog::Accepted) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(d->PerAlgus, QDate(2021, 1, 1));
        EXPECT_EQ(d->PerLopp, QDate(2021, 12, 31));
        EXPECT_EQ(d->VPAlgus, c.vpAlgus);
        EXPECT_EQ(d->VPLopp, c.vpLopp);
        EXPECT_EQ(d->YmardTapsus, 2);
        EXPECT_EQ(d->GetEsitusValuuta(), QStringLiteral("EUR"));
        QStringList saved;
        d->SaveParams(&saved, false);
        EXPECT_EQ(saved.filter(QStringLiteral("edVPAlg=")).size(), c.vordlus ? 1 : 0);
        EXPECT_TRUE(saved.contains(QStringLiteral("edPerAlg=01.01.2021")));
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// An OK in code whose dates do not read leaves the dialog to be shown; a
// programmatic OK writes nothing into the ini file.
TEST_F(AnnexParamsTest, ProgrammaticOkWithABadDateIsNotAccepted) {
    prefs.remember = true;
    auto d = dialog(false);
    const QStringList bad{QStringLiteral("edPerAlg=32.13.2021"), QStringLiteral("edPerLopp=31.12.2021")};
    d->LoadParams(&bad);
    d->btOkClick();
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].endsWith(QStringLiteral("ei ole sobiv kuupäev")));
    EXPECT_TRUE(d->PerAlgus.isNull());

    auto good = dialog(false);
    good->LoadParams(&kYearList);
    good->btOkClick();
    EXPECT_EQ(good->result(), QDialog::Accepted);
    EXPECT_EQ(zq::util::TUTF8IniFile(iniPath).ReadString(
                  QStringLiteral("XBRL_LISA_32"), QStringLiteral("edPerAlg"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

// The caller's list wins over the ini file, the ini file comes back only
// with the preference on, each kind in its own section; a visible OK
// stores into the kind's section.
TEST_F(AnnexParamsTest, ListBeforeIniAndSectionsPerKind) {
    prefs.remember = true;
    {
        auto d = dialog(true);
        d->LoadParams(nullptr);
        d->show();
        child<QLineEdit>(*d, QStringLiteral("edPerAlg"))->setText(QStringLiteral("01.01.2019"));
        child<QLineEdit>(*d, QStringLiteral("edPerLopp"))->setText(QStringLiteral("31.12.2019"));
        child<QLineEdit>(*d, QStringLiteral("edVPAlg"))->setText(QStringLiteral("01.01.2018"));
        child<QLineEdit>(*d, QStringLiteral("edVPLopp"))->setText(QStringLiteral("31.12.2018"));
        d->btOkClick();
        ASSERT_EQ(d->result(), QDialog::Accepted) << messages.shown.join(u'|').toStdString();
    }
    const struct {
        const char* kind;
        bool remember;
        const QStringList* list;
        const char* perAlg;
    } cases[] = {{"XBRL_LISA_32", true, nullptr, "01.01.2019"},
                 {"XBRL_LISA_32", true, &kYearList, "01.01.2021"},
                 {"XBRL_LISA_32", false, nullptr, ""},
                 {"XBRL_LISA_43", true, nullptr, ""}};
    for (const auto& c : cases) {
        prefs.remember = c.remember;
        auto d = dialog(true, QLatin1String(c.kind));
        d->LoadParams(c.list);
        EXPECT_EQ(text(*d, "edPerAlg"), QLatin1String(c.perAlg)) << c.kind << ' ' << c.remember;
    }
}

// "Puhasta" empties the dates and the precision and puts today's national
// currency back.
TEST_F(AnnexParamsTest, ClearRestoresTodaysCurrency) {
    auto d = dialog(true);
    d->LoadParams(&kYearList);
    d->SetEsitusValuuta(QStringLiteral("USD"));
    d->btPuhastaClick();
    EXPECT_EQ(text(*d, "edPerAlg"), QString());
    EXPECT_TRUE(child<QRadioButton>(*d, QStringLiteral("rgYmardTapsus0"))->isChecked());
    EXPECT_EQ(d->GetEsitusValuuta(), QStringLiteral("EUR"));
}

} // namespace
} // namespace zq::test
