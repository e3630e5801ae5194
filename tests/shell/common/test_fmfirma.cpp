#include "shell/common/fmfirma.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"

#include <QLineEdit>

#include <functional>

using namespace zq::util;
using namespace zq::shell;
using namespace zq::ledger;
using namespace zq::maindata;

namespace {

using zq::test::selectAsOwner;

const QString kQuestion = QStringLiteral("Firma andmeid on muudetud, kas salvestame ?");

// The open demo company's card as "Oma firma andmed" makes it.
class FirmaCardTest : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse);
        ASSERT_EQ(zq->Login(QStringLiteral("demo"), QString(), QString()), LoginResult::Ok);
        zq->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("DEMO"), QString(), QStringLiteral("REZUZO"));
        zq->OpenKeskbaasAndmed();
    }
    void TearDown() override {
        zq.reset();
        MainDataTest::TearDown();
    }
    QString storedName() {
        return selectAsOwner(sysCentral, QStringLiteral("SELECT NIMI FROM FIRMAD WHERE FIR_KOOD = 'DEMO'"))
            .toString();
    }
    int storedYears() {
        return selectAsOwner(sysCentral,
                             QStringLiteral("SELECT COUNT(*) FROM MAJ_AASTAD WHERE FIR_KOOD = 'DEMO'"))
            .toInt();
    }
    void newYear() {
        zq::db::QueryDataSet& years = zq->quFirMajAastad();
        years.append();
        years.setValue(QStringLiteral("MA_ALGUS"), QDate(2031, 1, 1));
        years.setValue(QStringLiteral("MA_LOPP"), QDate(2031, 12, 31));
    }
    void rename(const QString& name) {
        zq::db::QueryDataSet& firmad = zq->quFirmad();
        firmad.edit();
        firmad.setValue(QStringLiteral("NIMI"), name);
        firmad.post();
    }
    std::unique_ptr<TdmZQMainData> zq;
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

// What closing the card asks and what each answer leaves stored. The cases
// run in order on one company: an answer that saves comes last.
TEST_F(FirmaCardTest, ClosingAsksOnlyAboutUnsavedWorkAndEachAnswerDoesItsPart) {
    const QString before = storedName();
    const int yearsBefore = storedYears();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool asks;
        DialogAnswer answer;
        bool staysOpen;
        QString name_after; // stored company name afterwards
        int newYears;       // financial years added in the database
    };
    const Case cases[] = {
        {"nothing changed", [] {}, false, DialogAnswer::Yes, false, before, 0},
        {"a financial year still being typed", [this] { newYear(); }, false, DialogAnswer::Yes, false, before,
         0},
        {"a posted financial year, Cancel",
         [this] {
             newYear();
             zq->quFirMajAastad().post();
         },
         true, DialogAnswer::Cancel, true, before, 0},
        {"a posted change of the company row, No", [this] { rename(QStringLiteral("Muudetud nimi")); }, true,
         DialogAnswer::No, false, before, 0},
        {"a posted financial year and name, Yes",
         [this] {
             newYear();
             zq->quFirMajAastad().post();
             rename(QStringLiteral("Uus Demo OÜ"));
         },
         true, DialogAnswer::Yes, false, QStringLiteral("Uus Demo OÜ"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zq->OpenKeskbaasAndmed();
        TfmAktiivneFirma card(*zq);
        card.show();
        c.change();
        if (c.asks)
            dialogs.Answer(c.answer, kQuestion);
        const qsizetype asked = dialogs.Questions().size();
        card.close();
        EXPECT_EQ(dialogs.Questions().size() - asked, c.asks ? 1 : 0);
        EXPECT_EQ(card.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            // Cancel kept everything; the card's own Cancel throws it away.
            EXPECT_TRUE(card.IsModified());
            card.btCancelClick();
            EXPECT_FALSE(card.isVisible());
        }
        EXPECT_FALSE(zq->firmadPosted());
        EXPECT_EQ(storedName(), c.name_after);
        EXPECT_EQ(storedYears() - yearsBefore, c.newYears);
        if (zq->quFirMajAastad().isEditing())
            zq->quFirMajAastad().cancel();
    }
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Firma andmed"));
    EXPECT_EQ(dialogs.Recorded().last().buttons, DialogButtons::YesNoCancel);
    // The open company's data follow the saved name without a new opening.
    EXPECT_EQ(zq->Firma().NIMI, QStringLiteral("Uus Demo OÜ"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(FirmaCardTest, TheActiveCompanysCardKeepsContactPersonsAndTheAdministrationsSwitchesAway) {
    TfmAktiivneFirma card(*zq);
    card.show();
    EXPECT_TRUE(zq::test::child<QWidget>(card, QStringLiteral("navKontIsik"))->isHidden());
    for (const char* hidden : {"dbeINV_APIKEY", "cbMAKSE_T_ETTEM_TEHING", "cbFIR_CHECK_ID_CARD"})
        EXPECT_TRUE(zq::test::child<QWidget>(card, QString::fromLatin1(hidden))->isHidden()) << hidden;
    EXPECT_EQ(zq::test::child<QLineEdit>(card, QStringLiteral("dbeNIMI"))->text(), zq->Firma().NIMI);
    // The full card's contact-person navigator refuses a new row.
    TfmFirma full(*zq);
    auto* nav = zq::test::child<zq::db::THDBNavigator>(full, QStringLiteral("navKontIsik"));
    bool doAction = true;
    nav->BeforeClickAction(*nav, zq::db::TNavigateBtn::nbInsert, doAction);
    EXPECT_FALSE(doAction);
    doAction = true;
    nav->BeforeClickAction(*nav, zq::db::TNavigateBtn::nbDelete, doAction);
    EXPECT_TRUE(doAction);
}

TEST_F(FirmaCardTest, TheRegistryCodeLinkSearchesByTheNameWhenTheCodeIsEmpty) {
    QStringList opened;
    zq->FirmaInfoOtsingUrl = QStringLiteral("https://info.example/?q=%s");
    zq->OpenUrlHook = [&opened](const QString& url) { opened << url; };
    TfmAktiivneFirma card(*zq);
    auto* regNr = zq::test::child<QLineEdit>(card, QStringLiteral("dbeREGNR"));
    auto* nimi = zq::test::child<QLineEdit>(card, QStringLiteral("dbeNIMI"));
    nimi->setText(QStringLiteral("Demo"));
    struct Case {
        const char* regNrText;
        bool regNrLink;
        const char* searched;
    };
    const Case cases[] = {
        {"  ", true, "Demo"}, {" 10000017 ", true, "10000017"}, {"10000017", false, "Demo"}};
    for (const Case& c : cases) {
        opened.clear();
        regNr->setText(QString::fromLatin1(c.regNrText));
        card.lblNIMIClick(c.regNrLink);
        ASSERT_EQ(opened.size(), 1) << c.regNrText;
        EXPECT_TRUE(opened.first().endsWith(QString::fromLatin1(c.searched))) << opened.first().toStdString();
    }
}

} // namespace
