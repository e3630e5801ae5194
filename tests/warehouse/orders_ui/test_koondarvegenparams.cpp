// The questions before a batch of documents: what is enabled for which
// answer, what OK refuses, and the answers kept in the caller's section.

#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"

#include "core/db/ui/editbtn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace zq::test;

namespace {
// A radio button takes clicks on its indicator and text only.
void clickRadio(QRadioButton* button) {
    // QTest::mouseClick without a position hits the middle of the widget, which in a button
    // stretched by its layout can lie right of the text and miss. Six pixels from the left lands
    // on the indicator, and half the height keeps it on the row: a button 20 high is clicked at
    // (6, 10).
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}
} // namespace
using zq::orders::TfmKoondArveGenParams;

namespace {

// Each test gets its own logged-in data module with the demo company open. The dialogs borrow that
// module by reference, so they are locals of the test body and are gone before TearDown() resets
// it.
class KoondArveGenParamsTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        // A fatal failure here leaves SetUp() before OpenFirma() and keeps the test body from
        // running on a module without a login.
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        zq->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("DEMO"), QString(), QStringLiteral("REZUZO"));
    }
    void TearDown() override {
        // Left to the member's destructor, the module would outlive the base fixture's TearDown().
        zq.reset();
        MainDataTest::TearDown();
    }
    // Every call builds a new dialog on the same section, so a second one reads what an earlier OK
    // has saved. The false is the switch for offering e-invoices, varied in the last test.
    std::unique_ptr<TfmKoondArveGenParams> dialog() {
        auto d = std::make_unique<TfmKoondArveGenParams>(
            *zq, nullptr, false, QStringLiteral("Arvete koostamine"), QStringLiteral("VOLAS_MYYGI_TELL"));
        return d;
    }
    static QRadioButton* radio(QGroupBox* group, int index) {
        // value() gives a null pointer for an index past the end, so a missing button shows up as
        // a crash in the caller. The indexes used in the tests rest on the order of the buttons in
        // the group.
        return group->findChildren<QRadioButton*>().value(index);
    }
    std::unique_ptr<zq::ledger::TdmZQMainData> zq;
    zq::util::ScriptedUserDialogs dialogs;
    // Declared after the scripted dialogs it refers to, so that it is destroyed before them.
    zq::util::UserDialogsScope scope{dialogs};
};

} // namespace

TEST_F(KoondArveGenParamsTest, WithNothingSavedEachDocumentIsShownAndTheRestStaysOff) {
    const auto d = dialog();
    // Shown first, because a child of a hidden window is never visible and the check on the
    // e-invoice box would then prove nothing.
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Arvete koostamine"));
    EXPECT_TRUE(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrKinnitaArved")), 0)->isChecked());
    EXPECT_TRUE(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail")), 0)->isChecked());
    EXPECT_FALSE(d->IsKinnitaKohe());
    EXPECT_FALSE(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*d, QStringLiteral("cbSaadaEArve"))->isVisible());
    // No date given: OK asks for one and the dialog stays.
    EXPECT_TRUE(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edArveKuupaev"))->text().isEmpty());
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    // Comparing the whole list also proves that nothing else was asked before this message.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Arve kuupäev on kohustuslik")});
    EXPECT_TRUE(d->isVisible());
}

TEST_F(KoondArveGenParamsTest, ConfirmingAtOnceEnablesTheExtraActions) {
    // The expectation for answers 2 to 4 is read from the company instead of being fixed, so the
    // test holds whether mailing PDFs is allowed or not. Answer 1 must be enabled either way.
    const bool pdf = zq->PdfEmailLubatud();
    const auto d = dialog();
    d->show();
    clickRadio(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrKinnitaArved")), 1));
    EXPECT_TRUE(d->IsKinnitaKohe());
    EXPECT_TRUE(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail"))->isEnabled());
    EXPECT_TRUE(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail")), 1)->isEnabled());
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail")), i)->isEnabled(),
                  pdf)
            << i;
    // Confirming at once is not enough for the number of copies: it opens only when answer 1 is
    // chosen as well.
    EXPECT_FALSE(zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv"))->isEnabled());
    clickRadio(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail")), 1));
    EXPECT_TRUE(zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QSpinBox>(*d, QStringLiteral("udTrykiExArv"))->isEnabled());
}

TEST_F(KoondArveGenParamsTest, OkRefusesWhatIsNoDateOrNoCopiesAndKeepsTheAnswers) {
    const auto d = dialog();
    d->show();
    clickRadio(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrKinnitaArved")), 1));
    clickRadio(radio(zq::test::child<QGroupBox>(*d, QStringLiteral("rgrPrintPdfEMail")), 1));
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edArveKuupaev")),
                     QStringLiteral("kolmas"));
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("ei ole sobiv kuupäev")))
        << dialogs.Messages().front().toStdString();

    // keyClicks() adds to the text already there, so without clearing the field would read
    // "kolmas20.01.2026".
    zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edArveKuupaev"))->clear();
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edArveKuupaev")),
                     QStringLiteral("20.01.2026"));
    zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv"))->clear();
    QTest::keyClicks(zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv")), QStringLiteral("0"));
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    // The refusal of the date is still in the list, hence last().
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Trükkimisel vajalik määrata eksemplaride arv"));
    EXPECT_TRUE(d->isVisible());

    // Above the up-down's range is taken as typed.
    zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv"))->clear();
    QTest::keyClicks(zq::test::child<QLineEdit>(*d, QStringLiteral("edTrykiExArv")), QStringLiteral("7"));
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    // The dialog was opened with show(), not exec(), so its outcome is read from result()
    // afterwards.
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->ArveKuupaev.date(), QDate(2026, 1, 20));
    EXPECT_EQ(d->trykiEx(), 7);

    // The next dialog of the section comes with the same answers, and the
    // date the caller keeps.
    const auto again = dialog();
    // The date is handed over by the caller before show(). The other answers are not set here, so
    // they can only come from the section saved by the OK above.
    again->ArveKuupaev = QDateTime(QDate(2026, 1, 20), QTime());
    again->show();
    EXPECT_TRUE(again->IsKinnitaKohe());
    EXPECT_EQ(again->lisaTegevus(), TfmKoondArveGenParams::TLisaTegevus::Tryki);
    EXPECT_EQ(zq::test::child<QLineEdit>(*again, QStringLiteral("edTrykiExArv"))->text(),
              QStringLiteral("7"));
    EXPECT_FALSE(
        zq::test::child<zq::db::TEditBtn>(*again, QStringLiteral("edArveKuupaev"))->text().isEmpty());
    // The file is opened anew by its name, which proves that the answer reached the disk. The "1"
    // is the index of the radio button clicked above.
    EXPECT_EQ(zq::util::TUTF8IniFile(zq->GetFirmaIniFileName())
                  .ReadString(QStringLiteral("VOLAS_MYYGI_TELL"), QStringLiteral("KINNITA_ARVED"), {}),
              QStringLiteral("1"));
}

// "Saada e-arve" follows the company's sending mode where the caller offers
// e-invoices: a mode shows the box under the command's caption, enabled when
// confirming at once and answering the mode when ticked; a caption alone
// shows it disabled; a caller that offers none never shows it.
TEST_F(KoondArveGenParamsTest, TheEInvoiceBoxFollowsTheCompanysSendingMode) {
    // The enabled column holds after confirming at once; before that the box is off in each row. A
    // mode of 0 stands for no sending.
    const struct {
        const char* name;
        bool offered;
        int mode;
        const char* caption;
        bool shown, enabled;
    } cases[] = {
        {"a channel", true, 5, "Saada e-arve", true, true},
        {"only a caption", true, 0, "Saada e-Arvekeskus ERP kaudu", true, false},
        {"nothing at all", true, 0, "", false, false},
        {"not offered", false, 5, "Saada e-arve", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The company's sending mode and command caption of the case.
        struct EArveViis : zq::orders::TKoondArveEArveViis {
            int mode;
            const char* caption;
            // One call answers both: the caption through the reference and the mode as the result.
            int EArveSaatmisViis(QString& text) override {
                text = QString::fromUtf8(caption);
                return mode;
            }
        } viis;
        // Filled before the dialog is constructed and declared ahead of it, since the dialog gets
        // a plain pointer to it.
        viis.mode = c.mode;
        viis.caption = c.caption;
        TfmKoondArveGenParams d(*zq, nullptr, c.offered, QStringLiteral("Koondarvete koostamine"),
                                QStringLiteral("KOONDARVE_GEN"), &viis);
        d.show();
        auto* box = zq::test::child<QCheckBox>(d, QStringLiteral("cbSaadaEArve"));
        EXPECT_EQ(box->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        }
        // No case presses OK, so each dialog starts on the answer that does not confirm, and the
        // box must be off whatever the mode.
        EXPECT_FALSE(box->isEnabled()) << "only when confirming at once";
        clickRadio(radio(zq::test::child<QGroupBox>(d, QStringLiteral("rgrKinnitaArved")), 1));
        EXPECT_EQ(box->isEnabled(), c.enabled);
        // setChecked() ticks even a hidden or disabled box, which a click could not. The "not
        // offered" row shows why that matters: mode 5 and a ticked box must still give 0.
        box->setChecked(true);
        EXPECT_EQ(d.eArveMode(), c.enabled ? c.mode : 0);
        box->setChecked(false);
        EXPECT_EQ(d.eArveMode(), 0);
    }
}
