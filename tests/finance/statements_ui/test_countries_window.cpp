// The countries report by sub-account and the period's entry count in the
// demo company, offscreen. The countries report: the
// launch through its parameters ("Kontod määramata" keeps the dialog), the
// countries above with their names and sums, the country's sub-accounts
// below following the upper grid, the rounding to thousands, the ignored
// account and the parameter lines.

#include "finance/statements_ui/fmriikidearuallk.h"
#include "finance/statements_ui/fmtehtudkandeidridu.h"
#include "finance/statements_ui/ledgerstatruns.h"
#include "finance/statements_ui/reportruns.h"

#include "core/db/memdataset.h"
#include "core/util/date_text.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fraruparamsmem.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Drives the countries report, its parameter dialog and the period entry count as a user would,
// against a demo company holding five known entries. SetUp logs in, opens the company, hands dm to
// the window services and books the entries, so every test starts from the same figures. Where a
// launcher shows a modal dialog, a handler given to whenModal beforehand fills it in, and the
// launcher then returns the window whose datasets, labels and parameter list are compared. Prompts
// and messages go through the scripted dialogs object, which has to stay installed for as long as
// windows can raise them.
class CountriesWindow : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so
        // TearDown has to cope with a login that did not succeed.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
        QStringList sql = {
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('1291', "
                           "'N', 'A', 1)"),
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2191', "
                           "'V', 'P', 1)"),
            QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2297', "
                           "'M', 'P', 2)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (99901, 'Kodune', 'EE')"),
            QStringLiteral(
                "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (99902, 'Teine kodune', 'EE')"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD) VALUES (99903, 'Soome', 'FI')"),
            QStringLiteral(
                "INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (99901, 1, 99901)"),
            QStringLiteral(
                "INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (99902, 1, 99902)"),
            QStringLiteral(
                "INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (99903, 1, 99903)"),
        };
        // Sub-account 99901 is added under both 1291 and 2297, so a sub-account number alone does
        // not identify a row. 99904 gets no PART_AK_VAST link above, which is what leaves its 5000
        // without a partner and out of the expected report rows. The first element spells out
        // std::pair so that the plain braces after it have a type to become.
        for (const auto& [konto, ak] :
             {std::pair{"1291", 99901}, {"1291", 99902}, {"2191", 99903}, {"1291", 99904}, {"2297", 99901}})
            sql << QStringLiteral(
                       "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('%1', %2, 'x')")
                       .arg(QString::fromLatin1(konto))
                       .arg(ak);
        execAsOwner(sysFirma, sql);
        row(99901, "1291", QDate(2025, 12, 1), "1499.99", true); // EE: a debit at the start
        row(99902, "1291", QDate(2026, 3, 1), "600", false);     // EE: a credit by the end
        row(99903, "2191", QDate(2026, 3, 1), "1500", false);    // FI: a credit by the end
        row(99904, "1291", QDate(2026, 3, 1), "5000", true);     // no partner
        row(99901, "2297", QDate(2026, 3, 1), "7000", true);     // outside the group
    }
    void TearDown() override {
        // Deferred deletions wait for an event loop, so they are delivered by hand here. An object
        // still queued would otherwise outlive dm and the dialog script, which are released next,
        // and its destructor could reach for them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // Books one entry head with exactly one row under it, so counts of heads and rows stay equal.
    // Both statements share a single parameter list, of which the head uses just H and D. The
    // amount travels as text, which keeps 1499.99 exact, and the side not chosen by debit gets 0
    // instead of null.
    void row(int ak, const char* konto, const QDate& date, const char* amount, bool debit) {
        const int h = m_next++;
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) VALUES (:H, :H, 0, :D)"),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, "
                            "PVAL_KOOD) VALUES (:H, :K, :A, :DS, :KS, 'EUR', 'EUR')")},
            {{QStringLiteral("H"), h},
             {QStringLiteral("D"), date},
             {QStringLiteral("K"), QString::fromLatin1(konto)},
             {QStringLiteral("A"), ak},
             {QStringLiteral("DS"), debit ? QString::fromLatin1(amount) : QStringLiteral("0")},
             {QStringLiteral("KS"), debit ? QStringLiteral("0") : QString::fromLatin1(amount)}});
    }
    // Compares what a grid would show, since displayText includes the thousands space, the decimal
    // comma and the blank for an empty value. The walk leaves the dataset at its end, so a caller
    // that needs a current record afterwards has to position it again.
    static QStringList lines(zq::db::DataSet& ds, const QStringList& fields) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList l;
            for (const QString& f : fields)
                l << ds.fieldByName(f).displayText();
            out << l.join(u'|');
        }
        return out;
    }

    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
    // The next HEAD_ID. The five calls in SetUp use 990001 to 990005 in order, and the period
    // count test addresses the first three by these numbers.
    int m_next = 990001;
};

TEST_F(CountriesWindow, CountriesWithTheirSubAccountsRoundedToThousands) {
    TReportRunContext context{set.services, sysFirma};
    int shown = 0;
    // Registered before the launch, because the launcher returns only after the dialog has been
    // dealt with and nothing after that call could fill it in.
    whenModal([&](QWidget* modal) {
        auto& d = *static_cast<QDialog*>(modal);
        ++shown;
        child<QLineEdit>(d, QStringLiteral("edPerAlg"))->setText(QStringLiteral("01.01.2026"));
        child<QLineEdit>(d, QStringLiteral("edPerLopp"))->setText(QStringLiteral("31.12.2026"));
        // Without accounts the dialog says so and stays.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // The same open dialog is completed after the refusal, with the period typed earlier still
        // in place. The account list deliberately includes 2297, whose AKG_ID is 2 while the other
        // two accounts have 1; it should be reported as ignored instead of stopping the run.
        child<QLineEdit>(d, QStringLiteral("edKontod"))->setText(QStringLiteral("1291;2191;2297"));
        child<QRadioButton>(d, QStringLiteral("rgYmardTapsus2"))->setChecked(true);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    // The fixture holds dm through a base type. The downcast is valid because SetUp creates
    // exactly a TdmZQMainData.
    TfmRiikideAruAllkontoti* w =
        RunRiikideAruAllk(context, static_cast<zq::ledger::TdmZQMainData*>(dm.get()));
    ASSERT_NE(w, nullptr);
    // A single modal and a single message together show that the first OK neither closed the
    // dialog nor opened a second one.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kontod määramata")});
    EXPECT_EQ(w->TSActionId, QStringLiteral("RIIKIDE_ARU_ALLK"));

    const QStringList values = {QStringLiteral("RIIGI_KOOD"), QStringLiteral("VARAD_APA"),
                                QStringLiteral("VARAD_APL"), QStringLiteral("KOHUSTUSED_APA"),
                                QStringLiteral("KOHUSTUSED_APL")};
    // EE: 1499.99 opens as 1,000, closes as 1,000 and -1,000 (600 half away
    // from zero); FI: -1,500 closes as 2,000 of liabilities.
    EXPECT_EQ(lines(*w->tamAruanne, values),
              (QStringList{QStringLiteral("EE|1 000,00|1 000,00|0,00|1 000,00"),
                           QStringLiteral("FI|0,00|0,00|0,00|2 000,00")}));
    // Reading the rows above left the cursor past the last country. Going back to EE also makes
    // the lower dataset hold the sub-accounts of EE for the next comparison.
    w->tamAruanne->first();
    EXPECT_FALSE(w->tamAruanne->fieldByName(QStringLiteral("RIIGI_NIMI")).displayText().isEmpty());
    const QStringList detail = {QStringLiteral("ALLKONTO_NR"), QStringLiteral("PART_NIMI"),
                                QStringLiteral("VARAD_APA"),   QStringLiteral("KOHUSTUSED_APA"),
                                QStringLiteral("VARAD_APL"),   QStringLiteral("KOHUSTUSED_APL")};
    // A balance fills one of the two columns for its date and leaves the other blank. 99902 has no
    // movement before the period, so its opening is 0,00 in VARAD_APA, and its closing credit of
    // 600 appears as 1 000,00 in KOHUSTUSED_APL with VARAD_APL empty.
    EXPECT_EQ(lines(*w->tamAruRead, detail),
              (QStringList{QStringLiteral("99901|Kodune|1 000,00||1 000,00|"),
                           QStringLiteral("99902|Teine kodune|0,00|||1 000,00")}));
    // Moving the upper cursor is the only action here, so the changed rows below prove that the
    // lower dataset follows it. The 1500 credit lies exactly on the half and must become 2 000,
    // not 1 000.
    w->tamAruanne->next();
    EXPECT_EQ(lines(*w->tamAruRead, detail), QStringList{QStringLiteral("99903|Soome|0,00|||2 000,00")});

    QStringList params;
    auto* list = child<QListWidget>(w, QStringLiteral("lbAruParams"));
    for (int i = 0; i < list->count(); ++i)
        params << list->item(i)->text();
    EXPECT_EQ(
        params,
        (QStringList{QStringLiteral("Periood: 01.01.2026 - 31.12.2026"),
                     QStringLiteral("Kontod: 1291;2191;2297"), QStringLiteral("Ignoreeritud kontod: 2297;"),
                     QStringLiteral("Esitusvaluuta: EUR"), QStringLiteral("Ümardustäpsus: 1000")}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Riikide aruanne allkontoti 01.01.2026 - 31.12.2026"));
    w->close();
}

// The dialog keeps named parameter sets at its foot: OK waits while a set
// is edited, a saved set keeps the relative period and the accounts, and a
// later dialog that chooses it gets them back.
TEST_F(CountriesWindow, ParameterSetsKeepThePeriodAndTheAccounts) {
    const QString kind = QStringLiteral("RIIKIDE_ARU_ALLK");
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    {
        // This dialog lives in its own block and is destroyed before the later one is built, so
        // what the later one shows can come only from the stored set.
        TfmRiikideAruAllkParams d(set.services, nullptr, nullptr, kind);
        d.LoadParams(nullptr);
        d.show();
        auto* frame = child<zq::ui::TfrAruParamsMem>(d, QStringLiteral("frAruParamsMem1"));
        EXPECT_TRUE(frame->isVisible());
        auto* ok = child<QPushButton>(d, QStringLiteral("btOk"));
        QTest::mouseClick(child<QToolButton>(*frame, QStringLiteral("tbEdit")), Qt::LeftButton);
        ASSERT_TRUE(frame->EditMode());
        EXPECT_FALSE(ok->isEnabled());
        auto* perAlg = child<QLineEdit>(d, QStringLiteral("edPerAlg"));
        auto* perLopp = child<QLineEdit>(d, QStringLiteral("edPerLopp"));
        auto* kontod = child<QLineEdit>(d, QStringLiteral("edKontod"));
        // Ctrl+A selects the old content so that the typed text replaces it. Real focus changes
        // and key presses are used, with events processed after each field, so that handlers tied
        // to editing run as they would for a user.
        for (const auto& [edit, text] :
             {std::pair{perAlg, "EELM_KUU_ALGUS"}, {perLopp, "EELM_KUU_LOPP"}, {kontod, "1291;2191"}}) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QApplication::processEvents();
        }
        kontod->setFocus();
        QApplication::processEvents();
        // The answers must be queued before the click, because the prompt for a name is raised
        // while the click is being handled.
        dialogs.answerInput(QStringLiteral("Eelmine kuu"),
                            QStringLiteral("Sisestage uuele parameetrite komplektile nimi"));
        // The question about general use is scripted only for an administrator, so that the script
        // matches the questions asked and Problems() stays empty.
        if (dm->IsAdmin())
            dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("üldkasutatavana"));
        QTest::mouseClick(child<QToolButton>(*frame, QStringLiteral("tbAdd")), Qt::LeftButton);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_FALSE(frame->EditMode());
        EXPECT_TRUE(ok->isEnabled());
        // Once editing ends the field shows the resolved date in place of the keyword. With today
        // at 15.02.2031 that would be 01.01.2031.
        EXPECT_EQ(perAlg->text(), zq::util::DateText(monthStart.addMonths(-1)));
    }
    const QString bin =
        selectAsOwner(sysCentral, QStringLiteral("SELECT ARU_MEM_BIN FROM ARU_MEM WHERE ARU_TYYP = :T"),
                      {{QStringLiteral("T"), kind}})
            .toString();
    // The stored text must hold the keyword, not the date it resolved to. A set saved in March
    // then means February, and the same set chosen in April means March.
    EXPECT_TRUE(bin.contains(QStringLiteral("edPerAlg=EELM_KUU_ALGUS"))) << bin.toStdString();
    EXPECT_TRUE(bin.contains(QStringLiteral("KONTOD=1291;2191"))) << bin.toStdString();

    TfmRiikideAruAllkParams later(set.services, nullptr, nullptr, kind);
    later.LoadParams(nullptr);
    later.show();
    auto* frame = child<zq::ui::TfrAruParamsMem>(later, QStringLiteral("frAruParamsMem1"));
    QComboBox* combo = child<QComboBox>(*frame, QStringLiteral("dblcAruMemValik"));
    // Keys are used because they make the combo box emit activated, as a user's choice does, while
    // setCurrentIndex emits only the index change. Home gives a known starting point, and the
    // count limits the loop if the name is absent, leaving the assertion below to report it.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; combo->currentText() != QStringLiteral("Eelmine kuu") && i < combo->count(); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), QStringLiteral("Eelmine kuu"));
    later.Accept();
    EXPECT_EQ(later.result(), QDialog::Accepted) << dialogs.Messages().join(u'|').toStdString();
    const TRiikideAruAllkParams p = later.Values();
    EXPECT_EQ(p.perAlg, monthStart.addMonths(-1));
    // One day before the first of this month is the last day of the previous one, whatever its
    // length: from 2026-03-01 it gives 2026-02-28.
    EXPECT_EQ(p.perLopp, monthStart.addDays(-1));
    EXPECT_EQ(p.kontod, QStringLiteral("1291;2191"));
}

// The count of a period's entries and rows proposes the month before
// today and counts the whole last day, not the midnight after it.
TEST_F(CountriesWindow, PeriodCountProposesTheMonthBeforeAndCountsWholeDays) {
    // The stamps sit on the edges of January: its first second, its last second and the midnight
    // that follows. Comparing with the bare end date would lose the second stamp, and including
    // the next midnight would count the third.
    const struct {
        int head;
        const char* made;
    } stamps[] = {
        {990001, "2031-01-01 00:00:00"}, {990002, "2031-01-31 23:59:59"}, {990003, "2031-02-01 00:00:00"}};
    // These heads already exist from SetUp, and the update changes nothing for an id that is
    // missing. Booking fewer entries there would therefore show up here as a wrong count.
    for (const auto& s : stamps)
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE KANDE_HEAD SET MADE = :M, MADE_BY = 'MARI' WHERE HEAD_ID = :H")},
                    {{QStringLiteral("M"), QDateTime::fromString(QString::fromLatin1(s.made), Qt::ISODate)},
                     {QStringLiteral("H"), s.head}});
    TReportRunContext context{set.services, sysFirma};
    QString proposed;
    whenModal([&](QWidget* modal) {
        proposed = child<QLineEdit>(modal, QStringLiteral("edKuup"))->text() + QLatin1Char(' ') +
                   child<QLineEdit>(modal, QStringLiteral("edKuup2"))->text();
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    // The reference date is passed in, so the proposed month does not depend on the clock of the
    // machine.
    TfmTehtudKandeidRidu* w = RunTehtudKandeidRidu(context, QDate(2031, 2, 15));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(proposed, QStringLiteral("01.01.2031 31.01.2031"));
    EXPECT_EQ(w->KandeidKokku, 2);
    EXPECT_EQ(w->KandeRiduKokku, 2);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblKandeidKokku"))->text(), QStringLiteral("kandeid: 2"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblKandeRiduKokku"))->text(), QStringLiteral("kanderidu: 2"));
    auto* list = child<QListWidget>(w, QStringLiteral("lbAruParams"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Alates: 01.01.2031"));
    w->close();

    // A month without entries shows zeros.
    whenModal([&](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    // From 2 May the proposal is April 2031, a month in which none of the three stamps falls.
    w = RunTehtudKandeidRidu(context, QDate(2031, 5, 2));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblKandeidKokku"))->text(), QStringLiteral("kandeid: 0"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblKandeRiduKokku"))->text(), QStringLiteral("kanderidu: 0"));
    w->close();
}

} // namespace
} // namespace zq::test
