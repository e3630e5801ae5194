/*
 * Tests the company's lists of fixed-asset and equity classes, the general lists they copy from,
 * the state-accounting code lists and the broker kinds that pick from them. SetUp changes the
 * central and the company database so that rows of another chart and an outdated name can be told
 * apart. The tests then work the windows and read the company's tables back through a separate
 * transaction, which sees what was committed and not what a grid happens to show. Who counts as
 * administrator is held in dm and set as a list is opened. Steps and answers for a modal window
 * are queued before the click that opens it.
 */
#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "registers/fmomakapitklasslist.h"
#include "registers/fmpvklasslist.h"
#include "registers/fmrrmtplists.h"
#include "registers/register_list.h"
#include "registers/register_pickers_state.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmOmaKapitKlassListFirma;
using zq::registers::TfmOmaKapitKlassListYld;
using zq::registers::TfmPVKlass;
using zq::registers::TfmPVKlassListFirma;
using zq::registers::TfmPVKlassListYld;
using zq::util::DialogAnswer;

// The demo company has the fixed-asset classes MASIN and HOON; the general
// list of its chart EE has MAA, HOON, MASIN and IMMAT, the state-accounting
// chart one more that the company must not see.
class Classifiers : public RegisterTest {
protected:
    // The EE_R rows are there to be left out: the company's chart is EE, so a general list that
    // ignored the chart would show RPV or RK and fail the comparisons.
    void SetUp() override {
        RegisterTest::SetUp();
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO PV_KLASS VALUES ('EE_R', 'RPV', 'Riigi põhivara', 0)"),
                     QStringLiteral("INSERT INTO OMAKAPIT_KLASS VALUES ('EE_R', 'RK', 'Riigi kapital', 0)")});
        // Gives HOON a name that differs from "Ehitised" in the general list, so a test can tell
        // whether a copy has overwritten the company's row.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE PV_KLASS SET PVK_NIMI = 'Hooned (vana nimi)' WHERE PVK_KOOD = "
                                    "'HOON'")});
    }
    // A modal window opened from a test's event loop is not active yet.
    static void activate(QWidget* window) {
        if (window->isActiveWindow())
            return;
        // Qt gives keyboard focus to a widget only in the active window, so the dialogs are
        // activated before setFocus and typing. The wait ends after 1000 ms at the latest; a
        // timeout is recorded as a failure, but the steps go on.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    }
    // The tests run logged in as DEMO, so "DEMO" makes the current user the administrator and
    // "HALDUR" makes it somebody else. The code is stored before the list is built, so it is in
    // place whenever the list decides on its buttons. It stays in dm until the next call changes
    // it.
    template <class List> std::unique_ptr<List> show(const QString& adminUser) {
        dm->AdminUserCode = adminUser;
        auto list = std::make_unique<List>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                                           zq::registers::kModeEditable);
        showWindow(*list);
        return list;
    }
    // Expects a SELECT with two columns and returns each row as "code=name", for example
    // "HOON=Ehitised", in the order the SQL gives. Its own read-committed transaction means a
    // change the window has not committed is not seen. Trimming keeps column padding out of the
    // comparison.
    QStringList companyClasses(const char* sql) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, QString::fromLatin1(sql));
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed() + u'=' + q.value(1).toString().trimmed();
        return out;
    }
    // Sorted by code, so whole lists can be compared.
    QStringList pvClasses() {
        return companyClasses("SELECT PVK_KOOD, PVK_NIMI FROM PV_KLASS ORDER BY PVK_KOOD");
    }
    // Picks the code in the general list that opens on Lisa (an empty code cancels it).
    void pickInGeneral(const QString& code, QStringList* shown = nullptr) {
        // Only queues the steps; they run when a later click on btLias opens the general list.
        // Both captures are therefore copies, as the parameters are gone by then. The list that
        // shown points to must live until that window has closed.
        whenModal([code, shown](QWidget* w) {
            auto* general = qobject_cast<TfmPVKlassListYld*>(w);
            ASSERT_NE(general, nullptr);
            if (shown)
                *shown = column(*general, QStringLiteral("PVK_KOOD"));
            EXPECT_TRUE(zq::test::child<QPushButton>(*general, QStringLiteral("btEkspordi"))->isHidden());
            EXPECT_TRUE(zq::test::child<QPushButton>(*general, QStringLiteral("btPrint"))->isHidden());
            if (code.isEmpty()) {
                QTest::mouseClick(zq::test::child<QPushButton>(*general, QStringLiteral("btCancel")),
                                  Qt::LeftButton);
                return;
            }
            // Moves the current row to the code; btOk then takes the current row.
            ASSERT_TRUE(general->GetDataSet()->locate(QStringLiteral("PVK_KOOD"), code));
            QTest::mouseClick(zq::test::child<QPushButton>(*general, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
};

TEST_F(Classifiers, OnlyTheAdministratorChangesDeletesAndExportsAndEveryoneCopies) {
    // The logged-in user stays the same in both rounds; just the administrator code changes, so a
    // difference in the buttons can come from nothing else.
    for (const auto& [admin, expected] :
         {std::pair{QStringLiteral("DEMO"), true}, std::pair{QStringLiteral("HALDUR"), false}}) {
        SCOPED_TRACE(admin.toStdString());
        auto pv = show<TfmPVKlassListFirma>(admin);
        auto equity = show<TfmOmaKapitKlassListFirma>(admin);
        for (zq::ui::TfmListTransBaas* list :
             std::initializer_list<zq::ui::TfmListTransBaas*>{pv.get(), equity.get()}) {
            // isHidden tells whether the button itself was hidden, whatever the state of its
            // window, which makes it a better test of the rule than isVisible.
            EXPECT_EQ(!zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden(),
                      expected);
            EXPECT_EQ(!zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden(), expected);
            EXPECT_EQ(!zq::test::child<QPushButton>(*list, QStringLiteral("btEkspordi"))->isHidden(),
                      expected);
            // Checked against false in both rounds: adding by copy is open to everyone.
            EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
        }
    }
}

TEST_F(Classifiers, LisaCopiesFromTheGeneralListOfTheCompanysChart) {
    // HALDUR is the administrator here, so the copy is made by an ordinary user.
    auto list = show<TfmPVKlassListFirma>(QStringLiteral("HALDUR"));
    QStringList shown;
    pickInGeneral(QStringLiteral("MAA"), &shown);
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // The four classes of chart EE, without RPV of EE_R.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("HOON"), QStringLiteral("IMMAT"), QStringLiteral("MAA"),
                                  QStringLiteral("MASIN")}));
    // MAA arrives with its general name, while HOON keeps the company's old one: a copy touches
    // the chosen class and no other.
    EXPECT_EQ(pvClasses(), (QStringList{QStringLiteral("HOON=Hooned (vana nimi)"), QStringLiteral("MAA=Maa"),
                                        QStringLiteral("MASIN=Masinad ja seadmed")}));
    // The list shows the copied code.
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text(), QStringLiteral("MAA"));
    EXPECT_EQ(column(*list, QStringLiteral("PVK_KOOD")), QStringList{QStringLiteral("MAA")});
    // The code was new to the company, so there was nothing to ask about overwriting.
    EXPECT_TRUE(dialogs.Questions().isEmpty());

    // Cancelled in the general list: nothing.
    pickInGeneral(QString());
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // Still HOON, MAA and MASIN from the step before.
    EXPECT_EQ(pvClasses().size(), 3);
}

TEST_F(Classifiers, AGeneralListShowsTheChartItsCallerSetsAndFindsTheCodeExactly) {
    TfmPVKlassListYld general(set.services, zq(), nullptr, &zq().trValiKonto(), false,
                              zq::registers::kModeReadOnly);
    // The caller sets the chart before the first query. The new value further down is picked up by
    // the next search, without opening the list again.
    general.KplaanId = QStringLiteral("EE_R");
    showWindow(general);
    general.RunQuery(false);
    EXPECT_EQ(column(general, QStringLiteral("PVK_KOOD")), QStringList{QStringLiteral("RPV")});
    general.KplaanId = QStringLiteral("EE");
    // The code must match whole and in the same case: neither "MA" nor "maa" finds MAA. The equity
    // list differs here, as it accepts the start of a code in any case.
    const struct {
        const char* kood;
        QStringList expected;
    } cases[] = {{"MAA", {QStringLiteral("MAA")}}, {"MA", {}}, {"maa", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kood);
        typeAndEnter(zq::test::child<QLineEdit>(general, QStringLiteral("edKood")),
                     QString::fromLatin1(c.kood));
        EXPECT_EQ(column(general, QStringLiteral("PVK_KOOD")), c.expected);
    }
    EXPECT_TRUE(zq::test::child<QPushButton>(general, QStringLiteral("btLias"))->isHidden());
}

TEST_F(Classifiers, ACopyOfAnExistingCodeAsksAndYesTakesTheGeneralName) {
    auto list = show<TfmPVKlassListFirma>(QStringLiteral("HALDUR"));
    // The answer is stored before the click, tied to a part of the question's text, because the
    // question comes up while the click is still being handled.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("on juba olemas"));
    pickInGeneral(QStringLiteral("HOON"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // Asserted and not just expected, since front() on an empty list is undefined.
    ASSERT_EQ(dialogs.Questions().size(), 1);
    // The question names the class as the company has it, not as "Ehitised", the name that would
    // replace it.
    EXPECT_EQ(
        dialogs.Questions().front(),
        QStringLiteral("Põhivara klassifikaator 'Hooned (vana nimi)' on juba olemas.\r\nKas kirjutame üle?"));
    EXPECT_TRUE(pvClasses().contains(QStringLiteral("HOON=Hooned (vana nimi)")));

    // The same copy again, now answered with Yes: the general name replaces the company's.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("on juba olemas"));
    pickInGeneral(QStringLiteral("HOON"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(pvClasses().contains(QStringLiteral("HOON=Ehitised")));
    // HOON was overwritten in place; a second row for it would make three.
    EXPECT_EQ(pvClasses().size(), 2);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(Classifiers, TheAdministratorRenamesInTheClassDialogTheCodeStays) {
    auto list = show<TfmPVKlassListFirma>(QStringLiteral("DEMO"));
    // Narrows the list to MASIN, so btMuuda opens that class.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("MASIN"));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmPVKlass*>(w);
        ASSERT_NE(form, nullptr);
        // The code identifies the row, so the dialog shows it but doesn't let it be edited.
        EXPECT_FALSE(zq::test::child<QLineEdit>(*form, QStringLiteral("edKood"))->isEnabled());
        EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edKood"))->text(),
                  QStringLiteral("MASIN"));
        activate(form);
        zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi"))->setFocus();
        // Selects the old name so that the typed one replaces it instead of being added to it.
        zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi"))->selectAll();
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi")), QStringLiteral("Masinad"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(pvClasses().contains(QStringLiteral("MASIN=Masinad")));
}

TEST_F(Classifiers, EquityCodesAreFoundByTheirStartInAnyCaseAndCopiedWithTheirName) {
    auto list = show<TfmOmaKapitKlassListFirma>(QStringLiteral("DEMO"));
    // "e" finds EJK: equity codes are matched by their start and in any case.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("e"));
    EXPECT_EQ(column(*list, QStringLiteral("OMAKAPIT_KOOD")), QStringList{QStringLiteral("EJK")});
    // The code field is emptied first; otherwise "e" would go on limiting the search by name that
    // follows.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QString());
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("kapital"));
    EXPECT_EQ(column(*list, QStringLiteral("OMAKAPIT_KOOD")), QStringList{QStringLiteral("OSAK")});
    whenModal([&](QWidget* w) {
        auto* general = qobject_cast<TfmOmaKapitKlassListYld*>(w);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->windowTitle(), QStringLiteral("Vali lisamiseks omakapitali klassifikaator"));
        // The name search text came along: the reserve and the share capital of the chart.
        EXPECT_EQ(column(*general, QStringLiteral("OMAKAPIT_KOOD")),
                  (QStringList{QStringLiteral("OSAK"), QStringLiteral("RESK")}));
        // RK, "Riigi kapital", from SetUp contains the search text as well but belongs to EE_R.
        // Its absence from the rows above shows that the chart limits the list along with the
        // text.
        ASSERT_TRUE(general->GetDataSet()->locate(QStringLiteral("OMAKAPIT_KOOD"), QStringLiteral("RESK")));
        QTest::mouseClick(zq::test::child<QPushButton>(*general, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // Read from the company's table, so the copy was committed and took the general name.
    EXPECT_EQ(companyClasses(
                  "SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS WHERE OMAKAPIT_KOOD = 'RESK'"),
              QStringList{QStringLiteral("RESK=Kohustuslik reservkapital")});

    // The administrator renames through the code-and-name dialog; its code is closed.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("resk"));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<zq::ui::TfmBaasKoodNimi*>(w);
        ASSERT_NE(form, nullptr);
        // In this dialog DBEdit2 holds the code and DBEdit1 the name.
        EXPECT_FALSE(zq::test::child<QLineEdit>(*form, QStringLiteral("DBEdit2"))->isEnabled());
        activate(form);
        zq::test::child<QLineEdit>(*form, QStringLiteral("DBEdit1"))->setFocus();
        zq::test::child<QLineEdit>(*form, QStringLiteral("DBEdit1"))->selectAll();
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("DBEdit1")),
                 QStringLiteral("Reservkapital"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_EQ(companyClasses(
                  "SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS WHERE OMAKAPIT_KOOD = 'RESK'"),
              QStringList{QStringLiteral("RESK=Reservkapital")});
}

// The general lists are the administrator's in the database too.
TEST_F(Classifiers, TheCentralDatabaseRefusesGeneralClassChangesToOthers) {
    // Two users with different roles, neither of them the administrator, so a refusal can't be put
    // down to one role alone.
    addUser(QStringLiteral("MARI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    addUser(QStringLiteral("JUKU"), QStringLiteral("REZUZO"), QStringLiteral("REZUZO"));
    // An insert, an update and a delete, spread over both class tables. The administrator's check
    // at the end uses writes[1], the update, so the order matters.
    const char* writes[] = {"INSERT INTO PV_KLASS VALUES ('EE', 'UUS', 'Uus klass', 0)",
                            "UPDATE PV_KLASS SET PVK_NIMI = 'X' WHERE PVK_KOOD = 'MAA'",
                            "DELETE FROM OMAKAPIT_KLASS WHERE OMAKAPIT_KOOD = 'OSAK'"};
    for (const char* user : {"MARI", "JUKU"}) {
        // The login comes before GetKeskbaas, so the transaction below works with the rights of
        // this user.
        zqLogin(QString::fromLatin1(user));
        for (const char* sql : writes) {
            SCOPED_TRACE(std::string(user) + ": " + sql);
            // A new transaction for each statement keeps one refusal from influencing the next.
            zq::db::Transaction tr(dm->GetKeskbaas());
            tr.start();
            EXPECT_THROW(zq::db::Query(tr, QString::fromLatin1(sql)).execute(), std::exception);
            tr.rollback();
        }
    }
    // Read as the owner, independent of the users' rights: the refused update left the name as it
    // was.
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT PVK_NIMI FROM PV_KLASS WHERE KPLAAN_ID = 'EE' AND "
                                                 "PVK_KOOD = 'MAA'"))
            .toString(),
        QStringLiteral("Maa"));
    // The administrator may.
    zqLogin();
    // The same update under the default login must pass. It is rolled back, so the central data
    // stays unchanged.
    zq::db::Transaction tr(dm->GetKeskbaas());
    tr.start();
    EXPECT_NO_THROW(zq::db::Query(tr, QString::fromLatin1(writes[1])).execute());
    tr.rollback();
}

// --- the state-accounting code lists ----------------------------------------------

TEST_F(Classifiers, StateAccountingListsSearchReadOnlyAndFilterValidPartners) {
    zq::registers::TfmRRmtpTehPartnerid partners(set.services, zq(), nullptr, &dm->trBaasAndmed(),
                                                 zq::registers::kModeReadOnly);
    showWindow(partners);
    EXPECT_TRUE(zq::test::child<QPushButton>(partners, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(partners, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(partners, QStringLiteral("btKustuta"))->isHidden());
    // Enter in an empty field searches without a name. The check box has not been touched yet and
    // both partners appear, so this list starts without the filter for valid ones.
    typeAndEnter(zq::test::child<QLineEdit>(partners, QStringLiteral("edNimi")), QString());
    EXPECT_EQ(column(partners, QStringLiteral("R_TEH_PART_KOOD")),
              (QStringList{QStringLiteral("010101"), QStringLiteral("800599")}));
    QTest::mouseClick(zq::test::child<QCheckBox>(partners, QStringLiteral("cbAinultKehtivad")),
                      Qt::LeftButton);
    // With the box ticked 800599 drops out, leaving the partner that is still valid.
    typeAndEnter(zq::test::child<QLineEdit>(partners, QStringLiteral("edNimi")), QString());
    EXPECT_EQ(column(partners, QStringLiteral("R_TEH_PART_KOOD")), QStringList{QStringLiteral("010101")});
    EXPECT_EQ(column(partners, QStringLiteral("R_TEH_PART_REGNR")), QStringList{QStringLiteral("70000562")});

    // No transaction is handed in here, unlike for the partners; the list has to work without one
    // from its caller.
    zq::registers::TfmRRmtpAllikad sources(set.services, zq(), nullptr, nullptr,
                                           zq::registers::kModeReadOnly);
    showWindow(sources);
    // Blanks around a code are ignored, so " 30 " finds 30, and "abi" is found inside "Välisabi".
    // The empty case comes last on purpose of order: it leaves both rows listed with 20 first,
    // which the result below relies on.
    const struct {
        const char* kood;
        const char* nimi;
        QStringList expected;
    } cases[] = {{"20", "", {QStringLiteral("20")}},
                 {" 30 ", "", {QStringLiteral("30")}},
                 {"2", "", {}}, // the code is exact
                 {"", "abi", {QStringLiteral("20")}},
                 {"", "", {QStringLiteral("20"), QStringLiteral("30")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kood);
        zq::test::child<QLineEdit>(sources, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.kood));
        typeAndEnter(zq::test::child<QLineEdit>(sources, QStringLiteral("edNimi")),
                     QString::fromUtf8(c.nimi));
        EXPECT_EQ(column(sources, QStringLiteral("R_ALLIKAS_KOOD")), c.expected);
    }
    // Called directly, without closing the window: it takes the current row, here 20 from the last
    // case. A case added after that one could change the expected name.
    sources.SetResult();
    EXPECT_EQ(sources.ResultName, QStringLiteral("Välisabi"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(Classifiers, TheBrokerPicksStateCodesAndCompanyClassesByCodeOrName) {
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installStateAccountingPickers(broker, set.services);
    // keyIsCode goes with what was typed: true for a code such as "010101", false for a part of a
    // name such as "abi". Kinds 63 and 81 return company classes, which is why HOON comes back
    // with the old name given in SetUp.
    const struct {
        int kind;
        const char* typed;
        bool keyIsCode;
        const char* chosen;
        const char* name;
    } cases[] = {
        {59, "abi", false, "20", "Välisabi"},
        {60, "010101", true, "010101", "Riigikantselei"},
        {62, "investeer", false, "15", "Investeerimistegevuse rahavood"},
        {63, "HOON", true, "HOON", "Hooned (vana nimi)"},
        {81, "osa", false, "OSAK", "Osakapital"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Created anew in each round, so Count() covers one lookup. It must be 1 even for a
        // complete code: the list opens once and btOk confirms the row. Casting to the common base
        // lets the same steps serve all five lists.
        ModalDriver driver([&](QWidget* w) {
            auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w);
            ASSERT_NE(list, nullptr);
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        zq::ui::LookupRequest request;
        request.kind = c.kind;
        request.searchText = QString::fromUtf8(c.typed);
        request.keyIsCode = c.keyIsCode;
        EXPECT_EQ(broker.LookupByKind(request), QString::fromUtf8(c.chosen));
        EXPECT_EQ(request.name, QString::fromUtf8(c.name));
        EXPECT_EQ(driver.Count(), 1);
    }
}

} // namespace
} // namespace zq::test
