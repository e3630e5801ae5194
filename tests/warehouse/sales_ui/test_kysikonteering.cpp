// The mass-posting options dialog with real clicks: recalculation ticks and
// locks re-posting, OK without an option refuses, the choice is kept in the
// caller's section and cancel keeps the earlier one, and an empty section
// neither loads nor saves.

#include "core/util/scripted_user_dialogs.h"
#include "registers/autopost_ui/fmkysikonteeringarvutus.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::autopost::TfmKysiKonteeringArvutus;

// Each test works the dialog as a user would, with mouse clicks on check boxes and buttons, then
// reads the boxes, the subtitle label and the dialog result. The fixture points ZQ_INI at a file
// in its own temporary directory before a dialog is opened, so a choice saved by one dialog
// reaches the next one in the same test but not another test. Opening a second dialog under the
// same section is how the tests see what was saved.
class KysiKonteering : public ::testing::Test {
protected:
    void SetUp() override {
        // An invalid temporary directory has an empty path, which would make the ini file
        // /zqini.ini. The fatal assertion keeps the test body from running in that case.
        ASSERT_TRUE(home.isValid());
        // The program-wide ini file the choices go to.
        m_savedIni = qgetenv("ZQ_INI");
        qputenv("ZQ_INI", (home.path() + QStringLiteral("/zqini.ini")).toUtf8());
        scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
    }
    void TearDown() override {
        scope.reset();
        qputenv("ZQ_INI", m_savedIni);
    }
    // Uses show() rather than a blocking exec(), so the test can click while the dialog is open.
    // The caller owns the dialog. In "d = open(...)" the new dialog is built before the old one is
    // destroyed, so a choice has to be saved by then to be seen.
    std::unique_ptr<TfmKysiKonteeringArvutus> open(const QString& section, const QString& subTitle = {}) {
        auto d = std::make_unique<TfmKysiKonteeringArvutus>(set.services, nullptr, subTitle, section);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static QCheckBox* box(const QObject& d, const char* name) {
        return zq::test::child<QCheckBox>(d, QString::fromLatin1(name));
    }
    static QPushButton* button(const QObject& d, const char* name) {
        return zq::test::child<QPushButton>(d, QString::fromLatin1(name));
    }

    QTemporaryDir home;
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> scope;

private:
    QByteArray m_savedIni;
};

TEST_F(KysiKonteering, RecalculationLocksRepostingAndTheChoiceIsKept) {
    auto d = open(QStringLiteral("RDOK_OTSING"), QStringLiteral("Valitud dokument"));
    EXPECT_EQ(zq::test::child<QLabel>(*d, QStringLiteral("lbSubTitle"))->text(),
              QStringLiteral("Valitud dokument:"));
    EXPECT_TRUE(box(*d, "cbEsimesest")->isChecked());
    EXPECT_TRUE(box(*d, "cbEsimesest")->isHidden());
    click(box(*d, "cbArvutaYle"));
    EXPECT_TRUE(box(*d, "cbVarasemKonteering")->isChecked());
    EXPECT_FALSE(box(*d, "cbVarasemKonteering")->isEnabled());
    click(box(*d, "cbArvutaYle"));
    EXPECT_FALSE(box(*d, "cbVarasemKonteering")->isChecked());
    // The lock goes with the recalculation tick, and with cbKonteeriKonteerimata unticked the
    // forced tick goes too.
    EXPECT_TRUE(box(*d, "cbVarasemKonteering")->isEnabled());
    // With the unposted ones to post, re-posting stays ticked.
    click(box(*d, "cbKonteeriKonteerimata"));
    click(box(*d, "cbArvutaYle"));
    click(box(*d, "cbArvutaYle"));
    EXPECT_TRUE(box(*d, "cbVarasemKonteering")->isChecked());
    EXPECT_TRUE(box(*d, "cbVarasemKonteering")->isEnabled());
    // Sets up the state to be saved: unposted off, recalculation on, and therefore re-posting
    // ticked and locked.
    click(box(*d, "cbKonteeriKonteerimata"));
    click(box(*d, "cbArvutaYle"));
    click(button(*d, "BitBtn1"));
    EXPECT_EQ(d->result(), QDialog::Accepted);

    // Opened again: recalculation saved, re-posting ticked and locked; a
    // cancelled change leaves the saved choice.
    d = open(QStringLiteral("RDOK_OTSING"));
    EXPECT_TRUE(box(*d, "cbArvutaYle")->isChecked());
    EXPECT_TRUE(box(*d, "cbVarasemKonteering")->isChecked());
    EXPECT_FALSE(box(*d, "cbVarasemKonteering")->isEnabled());
    EXPECT_FALSE(box(*d, "cbKonteeriKonteerimata")->isChecked());
    EXPECT_TRUE(zq::test::child<QLabel>(*d, QStringLiteral("lbSubTitle"))->text().isEmpty());
    // Both boxes now differ from the saved state, so a save on cancel would show in either one at
    // the next opening.
    click(box(*d, "cbArvutaYle"));
    click(box(*d, "cbKonteeriKonteerimata"));
    click(button(*d, "BitBtn2"));
    EXPECT_EQ(d->result(), QDialog::Rejected);
    d = open(QStringLiteral("RDOK_OTSING"));
    EXPECT_TRUE(box(*d, "cbArvutaYle")->isChecked());
    EXPECT_FALSE(box(*d, "cbKonteeriKonteerimata")->isChecked());
}

TEST_F(KysiKonteering, NothingTickedRefusesAndAnEmptySectionKeepsNothing) {
    auto d = open(QString());
    EXPECT_FALSE(box(*d, "cbKonteeriKonteerimata")->isChecked());
    EXPECT_FALSE(box(*d, "cbVarasemKonteering")->isChecked());
    EXPECT_FALSE(box(*d, "cbArvutaYle")->isChecked());
    click(button(*d, "BitBtn1"));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tegevus valimata !")});
    // The refusal leaves the dialog open, so the same window can be corrected and accepted below.
    EXPECT_TRUE(d->isVisible());
    click(box(*d, "cbKonteeriKonteerimata"));
    click(button(*d, "BitBtn1"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    d = open(QString());
    // The previous dialog was accepted with this box ticked, so a choice stored under the empty
    // section would show here.
    EXPECT_FALSE(box(*d, "cbKonteeriKonteerimata")->isChecked());
}

} // namespace
} // namespace zq::test
