// The sub-ledger's report window and the reminder generation's dialogs in
// the demo company, offscreen: the summaries linked to the invoice rows, the
// period dialog's refusal, the parameters kept between runs and "Välista"
// in the preview.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/subledger_letters_ui/fmlresmkgenpreview.h"
#include "warehouse/subledger_letters_ui/fmresaruparams.h"
#include "warehouse/subledger_letters_ui/fmresmaksmataarvedaru.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::warehouse;
using namespace zq::ledger;

// SetUp() leaves exactly three debts of two partners in the demo company, and the report and
// generation tests take their totals from them. Windows are never executed: tests fill their
// fields, click their buttons and read the result.
class ReminderWindows : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
        // Letters, receipts and debts of the demo data are removed so that sums and row counts are
        // known. Bruno's debt state KOHTUS is what keeps him out of the generation at first.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM RES_MK_HEAD"), QStringLiteral("DELETE FROM RES_JAGUNEMINE"),
                     QStringLiteral("DELETE FROM RES_LAEK"), QStringLiteral("DELETE FROM RES_VOLAD"),
                     QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD) VALUES (99901, 'Aasa', 'AA')"),
                     QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, VOLA_SEIS_KOOD) VALUES "
                                    "(99902, 'Bruno', 'BB', 'KOHTUS')")});
        // Aasa owes 100 + 30 = 130, of which the 30 is 50 days late and falls into the column over
        // 45 days. Bruno owes 70, 20 days late.
        debt(99901, -10, 100);
        debt(99901, -50, 30);
        debt(99902, -20, 70);
    }
    // The main data is closed while the scripted dialogs are still in place, then the scope ends
    // and the base fixture follows.
    void TearDown() override {
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // A negative dueInDays is an overdue debt. The document date lies 14 days before the due date,
    // so -10 gives a document 24 days old.
    void debt(int partId, int dueInDays, int summa) {
        execAsOwner(sysFirma,
                    {QStringLiteral(
                        "INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, "
                        "DOK_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI) VALUES (NEXT VALUE "
                        "FOR RES_V_ID_GEN, :P, 2, :D, :R, 'EUR', :S, 0, 0, 'A-1', 'Arve')")},
                    {{"P", partId},
                     {"D", QDate::currentDate().addDays(dueInDays - 14)},
                     {"R", QDate::currentDate().addDays(dueInDays)},
                     {"S", summa}});
    }
    // An unchecked cast, valid because SetUp() creates this type.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
    WindowServicesSet set;
};

TEST_F(ReminderWindows, TheReportShowsThePartnersAndTheChosenPartnersInvoices) {
    TfmResMaksmataArvedAru w(set.services);
    // The parameters are set before RunReport(), which reads them; the manager summary is asked
    // for so that its grid appears.
    w.Params.byManager = true;
    w.RunReport();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kõik klientidelt laekumata arved"));
    zq::db::MemDataSet& partners = w.summaries().tamAruPaisPartner();
    ASSERT_EQ(partners.recordCount(), 2);
    // isVisibleTo() tells whether the grid would show if the window did; isVisible() would be
    // false here because the window is never shown.
    EXPECT_TRUE(child<QTableView>(&w, "AgentDBGrid")->isVisibleTo(&w));
    // Moving the partner summary also moves the invoice grid: Aasa as the current row gives two
    // invoices, and Bruno further down gives one.
    ASSERT_TRUE(partners.locate(QStringLiteral("PART_ID"), 99901));
    EXPECT_DOUBLE_EQ(partners.value(QStringLiteral("VOLA_SUMMA")).toDouble(), 130.0);
    EXPECT_DOUBLE_EQ(partners.value(QStringLiteral("VOLG_46")).toDouble(), 30.0);
    auto* invoices = child<QTableView>(&w, "DBGrid1");
    EXPECT_EQ(invoices->model()->rowCount(), 2) << "the invoices of the current partner";
    ASSERT_TRUE(partners.locate(QStringLiteral("PART_ID"), 99902));
    EXPECT_EQ(partners.value(QStringLiteral("VOLA_SEIS_KOOD")).toString(), QStringLiteral("KOHTUS"));
    // The grid's model is read anew after the move, without another RunReport(), so the link
    // itself must have changed the rows.
    EXPECT_EQ(invoices->model()->rowCount(), 1);
}

TEST_F(ReminderWindows, ThePeriodDialogRefusesAnEmptyStart) {
    TfmResPerAruParams d(nullptr, QStringLiteral("RES_KLI_VOLAD_PER"));
    // Only the end of the period is filled, so the click must be refused because of the start.
    child<QLineEdit>(&d, "edResKuupL")->setText(QStringLiteral("31.12.2026"));
    child<QPushButton>(&d, "btOk")->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Perioodi alguskuupäev väärtustamata !"));
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    // The refused dialog keeps its typed end date: adding the start alone is enough for the second
    // click to accept both.
    child<QLineEdit>(&d, "edResKuupA")->setText(QStringLiteral("01.12.2026"));
    child<QPushButton>(&d, "btOk")->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.ResKuupA(), QDate(2026, 12, 1));
    EXPECT_EQ(d.ResKuupL(), QDate(2026, 12, 31));
}

// The kept parameters come back in the next run's dialog; a refusal keeps
// the dialog open and the kept values as they were.
// The unpaid-invoices dialogs bring back what was last accepted under their
// own section: the dates, the manager summary and both partner filters; a
// dialog cancelled saves nothing, and another report's section is its own.
TEST_F(ReminderWindows, TheReportDialogsKeepTheirValuesPerReport) {
    const QString ini = folder.file(QStringLiteral("firma.ini"));
    // The dialogs get the file's path through this function; every dialog in the test shares one
    // file, so they can differ only by section.
    const auto iniFile = [ini] { return ini; };
    {
        // The block destroys the dialog before the next one opens, so the values seen there must
        // have come through the file.
        TfmResPerAruParams d(nullptr, QStringLiteral("RES_KLI_VOLAD_PER"), iniFile);
        child<QLineEdit>(&d, QStringLiteral("edResKuupA"))->setText(QStringLiteral("01.02.2026"));
        child<QLineEdit>(&d, QStringLiteral("edResKuupL"))->setText(QStringLiteral("28.02.2026"));
        child<QCheckBox>(&d, QStringLiteral("cbHalduriteKaupa"))->setChecked(true);
        child<QLineEdit>(&d, QStringLiteral("edPART_ID"))->setText(QStringLiteral("2"));
        child<QLineEdit>(&d, QStringLiteral("edPART_KOOD"))->setText(QStringLiteral("LOUNA"));
        child<QPushButton>(&d, QStringLiteral("btOk"))->click();
        // Fatal, because without an accepted dialog nothing is saved and the checks below would
        // have no meaning.
        ASSERT_EQ(d.result(), int(QDialog::Accepted));
    }
    {
        TfmResPerAruParams d(nullptr, QStringLiteral("RES_KLI_VOLAD_PER"), iniFile);
        EXPECT_EQ(child<QLineEdit>(&d, QStringLiteral("edResKuupA"))->text(), QStringLiteral("01.02.2026"));
        EXPECT_EQ(child<QLineEdit>(&d, QStringLiteral("edResKuupL"))->text(), QStringLiteral("28.02.2026"));
        EXPECT_TRUE(child<QCheckBox>(&d, QStringLiteral("cbHalduriteKaupa"))->isChecked());
        EXPECT_EQ(child<QLineEdit>(&d, QStringLiteral("edPART_ID"))->text(), QStringLiteral("2"));
        EXPECT_EQ(child<QLineEdit>(&d, QStringLiteral("edPART_KOOD"))->text(), QStringLiteral("LOUNA"));
        // Changed and cancelled: the saved values stay.
        child<QLineEdit>(&d, QStringLiteral("edPART_ID"))->setText(QStringLiteral("9"));
        d.reject();
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[RES_KLI_VOLAD_PER]")));
    // The keys are looked for in the file's text, since existing files depend on them: a renamed
    // key would lose the values users have kept.
    for (const char* key : {"RES_KUUP_A", "RES_KUUP_L", "HALDURI_KAUPA", "PART_ID", "PART_KOOD"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key;
    {
        // Another dialog class reads the same section and finds the same partner id. It shows 2
        // and not 9, so the cancelled change did not reach the file.
        TfmResAruParams again(nullptr, false, QStringLiteral("RES_KLI_VOLAD_PER"), iniFile);
        EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("edPART_ID"))->text(), QStringLiteral("2"));
        // Under its own section this dialog finds nothing kept: the id is empty, the box is
        // unticked and the date falls back to today.
        TfmResAruParams other(nullptr, true, QStringLiteral("RES_KLI_VOLAD"), iniFile);
        EXPECT_TRUE(child<QLineEdit>(&other, QStringLiteral("edPART_ID"))->text().isEmpty());
        EXPECT_FALSE(child<QCheckBox>(&other, QStringLiteral("cbHalduriteKaupa"))->isChecked());
        EXPECT_EQ(child<QLineEdit>(&other, QStringLiteral("edResKuupL"))->text(),
                  QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
            << "an empty report date is today";
    }
}

TEST_F(ReminderWindows, TheGenerationKeepsItsParameters) {
    // The dialog works on this object by reference: it fills its fields from it and writes back to
    // it when accepted. The date is set to yesterday, which the date check allows.
    TMkGenParams kept;
    kept.kuup = QDate::currentDate().addDays(-1);
    {
        TfmLResProblMemoGenPar d(nullptr, kept);
        child<QLineEdit>(&d, "edSaldoLavi")->setText(QStringLiteral("1 234,50"));
        child<QLineEdit>(&d, "edEelmMeenutKiriVanemKui")->setText(QStringLiteral("14"));
        child<QPushButton>(&d, "BitBtn1")->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
    // The text "1 234,50" is kept as a number, 1234.50, and not as it was typed.
    EXPECT_EQ(kept.saldoLavi.toString(), QStringLiteral("1234.50"));
    TfmLResProblMemoGenPar again(nullptr, kept);
    EXPECT_EQ(child<QLineEdit>(&again, "edEelmMeenutKiriVanemKui")->text(), QStringLiteral("14"));
    // Only the presence of the value is checked, because the dialog may write the number in
    // another form than the user did.
    EXPECT_FALSE(child<QLineEdit>(&again, "edSaldoLavi")->text().isEmpty());
    // Tomorrow breaks the rule that the date may not be later than today, the same message that
    // checkMkGenParams() gives.
    child<QLineEdit>(&again, "edProblSaldoKuupaev")
        ->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    child<QPushButton>(&again, "BitBtn1")->click();
    EXPECT_NE(again.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Probleemisaldode arvutuse kuupäev ei saa olla suurem tänasest"));
    EXPECT_EQ(kept.paevi, 14);
}

// "Välista" twice leaves a debtor in; once takes in a debtor its state
// keeps out. The type box narrows the list.
TEST_F(ReminderWindows, ThePreviewExcludesAndFilters) {
    // The types differ only in the number of overdue invoices they start from: 1 for A1 and 2 for
    // A2. Aasa has two and gets A2, Bruno has one and gets A1, which gives the type filter
    // something to separate.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM RES_MK_LIIGID"),
                           QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, "
                                          "ALATES_VOLAS_ARVEID) VALUES ('A1', 'Üks', 1)"),
                           QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, "
                                          "ALATES_VOLAS_ARVEID) VALUES ('A2', 'Kaks', 2)")});
    // These are built in this order because the later ones take references to the earlier ones,
    // and all of them must outlive the generator below.
    zq::partners::TdmPartnerData partners(zq());
    TdmLaduMainData ladu(zq(), partners);
    TdmOtsijaLadu otsija(zq(), ladu);
    // The preview as the user works it: exclusions and the type filter.
    struct Preview : zq::warehouse::TMkGenPreview {
        // Records that the generation really called the preview; without it the checks inside
        // ShowPreview() could be skipped silently.
        bool shown = false;
        // Called from within GenerateMeeldetuletused(), between collecting the debtors and the
        // returned count. It builds the window on the generator's own list, clicks it without
        // running it and hands back its choice.
        zq::warehouse::TMkGenValik ShowPreview(TdmLResMeeldetuletused& g, const QStringList& kinds) override {
            shown = true;
            TfmLResMkGenPreview p(nullptr, g, kinds);
            zq::db::QueryDataSet& ds = g.quOtsiLResProbl();
            // Bruno is listed although his state excludes him, so the user can see him and take
            // him in.
            EXPECT_EQ(ds.recordCount(), 2);
            ds.locate(QStringLiteral("PART_ID"), 99902);
            // Exclusion is a switch on the current row: Bruno starts excluded, and one click
            // includes him.
            EXPECT_TRUE(g.IsMkValistatud());
            child<QPushButton>(&p, "btValista")->click();
            EXPECT_FALSE(g.IsMkValistatud());
            // Aasa starts included, so two clicks exclude her and bring her back, which leaves
            // both debtors in for the result of 2.
            ds.locate(QStringLiteral("PART_ID"), 99901);
            child<QPushButton>(&p, "btValista")->click();
            child<QPushButton>(&p, "btValista")->click();
            EXPECT_FALSE(g.IsMkValistatud());
            auto* box = child<QComboBox>(&p, "cbUueKirjaLiikFilt");
            box->setCurrentIndex(box->findText(QStringLiteral("A2")));
            EXPECT_EQ(ds.recordCount(), 1) << "Aasa has two overdue invoices";
            // The first entry of the box lifts the filter, and both debtors are listed again
            // before the button for all is clicked.
            box->setCurrentIndex(0);
            EXPECT_EQ(ds.recordCount(), 2);
            child<QPushButton>(&p, "btAll")->click();
            return p.Valik();
        }
    } preview;
    TdmLResMeeldetuletused gen(zq(), otsija, nullptr, &preview);
    // Starts at -1 so that the 0 expected afterwards proves the call wrote to it.
    int one = -1;
    // Two letters come out only because the preview took Bruno in; with his state left as it was,
    // Aasa's would be the one made.
    EXPECT_EQ(gen.GenerateMeeldetuletused(0, 0, &one, 0, zq::Decimal(), zq::Decimal(), QDate::currentDate()),
              2);
    EXPECT_TRUE(preview.shown);
    EXPECT_EQ(one, 0);
}

// The debt states and letter types are the administrator's settings also in
// the database; the reading role deletes no letter and writes no log row.
TEST_F(ReminderWindows, TheDatabaseKeepsTheSettingsToTheAdministrator) {
    // The session opened by SetUp() is closed first; each case below logs in anew as its own user.
    dm.reset();
    addUser(QStringLiteral("KLERK"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    // The last argument is the one difference between the two users' roles, and it is what costs
    // VAATAJA the right to delete that KLERK has.
    addUser(QStringLiteral("VAATAJA"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    // The deletes name the id -1, which matches no letter, so the outcome depends on the right to
    // delete and not on the data.
    const struct {
        const char* user;
        const char* sql;
        bool allowed;
    } cases[] = {
        {"klerk", "INSERT INTO VOLA_SEISUNDID (VOLA_SEIS_KOOD, VOLA_SEIS_NIMI) VALUES ('X', 'X')", false},
        {"klerk", "UPDATE VOLA_SEISUNDID SET VS_SAAB_MEENUTUSKIRJU = 1", false},
        {"klerk", "INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI) VALUES ('X', 'X')",
         false},
        {"klerk", "SELECT COUNT(*) FROM VOLA_SEISUNDID", true},
        {"klerk", "DELETE FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = -1", true},
        {"vaataja", "DELETE FROM RES_MK_HEAD WHERE RES_MK_HEAD_ID = -1", false},
        {"vaataja", "SELECT COUNT(*) FROM RES_MK_LOG", true},
    };
    for (const auto& c : cases) {
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QString::fromLatin1(c.user), QString(), QString()),
                  zq::maindata::LoginResult::Ok);
        // The company is opened in the ACCOUNTANT role, so the statement is judged by that role's
        // rights in the database and not by the owner's.
        dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
        zq::db::Transaction tr(dm->GetFirmaBaas());
        tr.start();
        bool ran = true;
        // The statement goes straight to the database without a window in between. A refusal
        // arrives as an exception and is a result here, not a failure of the test.
        try {
            zq::db::Query q(tr, QString::fromLatin1(c.sql));
            q.execute();
        } catch (const zq::util::EZQError&) {
            ran = false;
        }
        // Allowed and refused statements alike are rolled back, so no case leaves data for the
        // next.
        tr.rollback();
        EXPECT_EQ(ran, c.allowed) << c.user << ": " << c.sql;
        dm.reset();
    }
}

} // namespace
} // namespace zq::test
