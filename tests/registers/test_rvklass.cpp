/*
 * Drives the windows of the cash flow class register as a user would, with typed searches, button
 * clicks and keys, and checks both the grid and the table RV_KLASS. The company list holds a
 * company's own classes, and its add button opens the central list, from which a chosen class is
 * copied. A modal window runs its own event loop inside the click or call that opens it, so the
 * handler for it is handed to whenModal beforehand. Rights are tested through the mode given to
 * the list and through a login with a read-only right.
 */
#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "registers/fmrvklass.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmRVKlassListFirma;
using zq::registers::TfmRVKlassListYld;
using zq::util::DialogAnswer;

// The three classes added here join class 1, which the fixture's data already holds, so the
// company list starts with four rows: 1, 2, 3 and K11.
class CashFlowClasses : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO RV_KLASS VALUES ('2', 'Rahavood investeerimistegevusest')"),
                     QStringLiteral("INSERT INTO RV_KLASS VALUES ('3', 'Rahavood finantseerimistegevusest')"),
                     QStringLiteral("INSERT INTO RV_KLASS VALUES ('K11', 'Laekumised kaupade müügist')")});
    }
    // The list works in the transaction of dm, so it must not outlive dm. Tests keep it in a local
    // variable, which is destroyed before the fixture's members.
    std::unique_ptr<TfmRVKlassListFirma> showFirma(int mode = zq::registers::kModeEditable) {
        auto list = std::make_unique<TfmRVKlassListFirma>(set.services, zq(), nullptr, &dm->trBaasAndmed(),
                                                          true, mode);
        showWindow(*list);
        return list;
    }
};

TEST_F(CashFlowClasses, TheCompanyListShowsAllAndSearchesNumberAndName) {
    auto list = showFirma();
    EXPECT_EQ(
        column(*list, QStringLiteral("RVK_ID")),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("K11")}));
    // The names are stored with "tegevusest" in lower case, so this also shows that the search
    // ignores case and matches inside a name. K11 has no such word and drops out.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("TEGEVUS"));
    EXPECT_EQ(column(*list, QStringLiteral("RVK_ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The apostrophe would end a quoted SQL literal. The search has to give an empty list, and the
    // check at the end of the test shows that no error message appeared.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("d'Artagnan"));
    EXPECT_TRUE(column(*list, QStringLiteral("RVK_ID")).isEmpty());
    // Emptied first, so that the number is the only thing searched for.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("K11"));
    EXPECT_EQ(column(*list, QStringLiteral("RVK_ID")), QStringList{QStringLiteral("K11")});
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(CashFlowClasses, TheCentralListShowsOnlyTheCompanysChartKind) {
    TfmRVKlassListYld central(set.services, zq());
    showWindow(central);
    // Enter in an empty name box runs the search without a name to look for.
    typeAndEnter(zq::test::child<QLineEdit>(central, QStringLiteral("edNimi")), QString());
    const QStringList ids = column(central, QStringLiteral("RVK_ID"));
    EXPECT_TRUE(ids.contains(QStringLiteral("K12")));
    EXPECT_FALSE(ids.contains(QStringLiteral("R1"))); // the state chart's
    EXPECT_EQ(central.KPlaanId, QStringLiteral("EE"));
    EXPECT_TRUE(zq::test::child<QPushButton>(central, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(central, QStringLiteral("btEkspordi"))->isHidden());
}

TEST_F(CashFlowClasses, AddingCopiesTheChosenCentralClassAndShowsIt) {
    auto list = showFirma();
    // The number typed here is carried over to the central list, which opens already narrowed to
    // K12.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->setText(QStringLiteral("K12"));
    // Registered before the click on btLias, because that click returns only after the central
    // list has closed.
    whenModal([&](QWidget* w) {
        auto* central = qobject_cast<TfmRVKlassListYld*>(w);
        ASSERT_NE(central, nullptr);
        EXPECT_EQ(zq::test::child<QLineEdit>(*central, QStringLiteral("edID"))->text(),
                  QStringLiteral("K12"));
        EXPECT_EQ(column(*central, QStringLiteral("RVK_ID")), QStringList{QStringLiteral("K12")});
        QTest::mouseClick(zq::test::child<QPushButton>(*central, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // After the copy the company list searches for the new number, so its one row is the class
    // just added. The name box is empty and cannot hide it.
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->text(), QStringLiteral("K12"));
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text().isEmpty());
    EXPECT_EQ(column(*list, QStringLiteral("NIMI")),
              QStringList{QStringLiteral("Maksed tarnijatele kaupade ja teenuste eest")});
    // Reads the table itself, so a row that was merely shown in the grid would not pass. Exactly 1
    // also rules out a double insert.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM RV_KLASS WHERE RVK_ID = 'K12'")).toInt(),
        1);
}

TEST_F(CashFlowClasses, ADeleteRefusedByAnAccountKeepsTheClassAndShowsWhy) {
    auto list = showFirma();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")),
                 QStringLiteral("1")); // the default class of the accounts 1000 and 1020
    ASSERT_EQ(column(*list, QStringLiteral("RVK_ID")), QStringList{QStringLiteral("1")});
    // The answer is queued before the key press, since the question is asked while the key is
    // being handled.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kirjet kustutada?"));
    // Sent to whichever widget has the focus after the search, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // The text shown has to name the table whose rows still use the class, so that the user learns
    // what blocks the delete.
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("KONTOPLAAN"), Qt::CaseInsensitive))
        << dialogs.Messages().front().toStdString();
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM RV_KLASS WHERE RVK_ID = '1'")).toInt(),
        1);
    // A new search after the failed delete proves that the list and its transaction still work and
    // that the row is back in view.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("1"));
    EXPECT_EQ(column(*list, QStringLiteral("RVK_ID")), QStringList{QStringLiteral("1")});
}

TEST_F(CashFlowClasses, OnlyTheAdministratorUserExportsAndTheReadOnlyRightHidesTheEditButtons) {
    // The mode comes from the user's actual right here; the second list below gets a fixed mode
    // instead.
    auto plain = showFirma(zq::registers::readOnlyRightMode(*dm));
    EXPECT_TRUE(zq::test::child<QPushButton>(*plain, QStringLiteral("btEkspordi"))->isHidden());
    EXPECT_FALSE(zq::test::child<QPushButton>(*plain, QStringLiteral("btLias"))
                     ->isHidden()); // the demo user may write
    // Makes the logged-in demo user the administrator. It is set before the second list is built,
    // so that list sees it.
    dm->AdminUserCode = QStringLiteral("DEMO");
    auto admin = showFirma(zq::registers::kModeReadOnly);
    // Exporting and editing are separate rights: in read-only mode the administrator keeps the
    // export button but loses the three edit buttons.
    EXPECT_FALSE(zq::test::child<QPushButton>(*admin, QStringLiteral("btEkspordi"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*admin, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*admin, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*admin, QStringLiteral("btKustuta"))->isHidden());
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(CashFlowClasses, TheBrokersKindChoosesACompanyClass) {
    zq::lookup::TdmOtsija broker(zq());
    // The broker finds the window for a kind through the installed pickers, so this has to come
    // before LookupByKind.
    zq::registers::installRegisterPickers(broker, set.services);
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmRVKlassListFirma*>(w);
        ASSERT_NE(list, nullptr);
        // The search text is part of the name of class 3 alone, so one row is left and btOk can
        // choose it without a selection being made first.
        EXPECT_EQ(column(*list, QStringLiteral("RVK_ID")), QStringList{QStringLiteral("3")});
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::ui::LookupRequest request;
    request.kind = 38;
    request.searchText = QStringLiteral("finantseerimis");
    // The key is the return value, while the name comes back in the request itself and can be
    // checked only after the call.
    EXPECT_EQ(broker.LookupByKind(request), QStringLiteral("3"));
    EXPECT_EQ(request.name, QStringLiteral("Rahavood finantseerimistegevusest"));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// A user with the read-only right for the company gets the register
// read-only from the menu: no edit buttons, Ctrl+Delete and a double click
// do nothing, and the database would refuse a write anyway.
TEST_F(CashFlowClasses, AReaderGetsTheRegisterReadOnly) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    // The account was added as LUGEJA1, so the login is also shown to accept the name in lower
    // case.
    zqLogin(QStringLiteral("lugeja1"));
    zq().OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    // Done once the company is open and before a list is built, so that the services and the test
    // use the same dm.
    set.services.dmMainData = dm.get();
    // Stops here if the user is not a reader, as the checks below would then say nothing about the
    // read-only right.
    ASSERT_EQ(zq::registers::readOnlyRightMode(*dm), zq::registers::kModeReadOnly);
    auto list = showFirma(zq::registers::readOnlyRightMode(*dm));
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    // The rows must be there: on an empty list the key press and the double click would do nothing
    // in any mode.
    ASSERT_EQ(column(*list, QStringLiteral("RVK_ID")).size(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    doubleClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(),
                zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                    ->visualRect(list->GridModel()->index(0, 1))
                    .center());
    // A delete would have asked its question and an edit would have opened a modal window, so the
    // absence of both shows that neither began.
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // This delete goes around the window and straight to the reader's own transaction, so hidden
    // buttons cannot be the reason it fails.
    zq::db::Transaction& tr = dm->trBaasAndmed();
    EXPECT_THROW(zq::db::Query(tr, QStringLiteral("DELETE FROM RV_KLASS WHERE RVK_ID = 'K11'")).execute(),
                 std::exception);
}

} // namespace
} // namespace zq::test
