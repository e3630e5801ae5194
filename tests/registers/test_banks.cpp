/*
 * Exercises the bank register, the company's own bank accounts and the lookup broker that opens
 * both for choosing. Rights are tested on two levels: the mode computed from the main data hides
 * buttons, and the database itself refuses a change by an accountant. The forms edit the current
 * row of a dataset that belongs to the main data, so a test positions or appends that row before
 * the form opens and commits the transaction before reading the table back. Modal steps are
 * registered ahead of the call that opens their window. Later tests build on this by nesting one
 * modal callback inside another.
 */
#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmpangad.h"
#include "registers/fmpangakontoliigid.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_classifiers.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmFirPangaKonto;
using zq::registers::TfmFirPangaKontod;
using zq::registers::TfmPangad;
using zq::util::DialogAnswer;

class Banks : public RegisterTest {
protected:
    // The mode decides which buttons the list offers; browse stays true in these tests. The list
    // uses the transaction of dm and must not outlive it.
    std::unique_ptr<TfmPangad> showBanks(int mode, bool browse = true) {
        auto list = std::make_unique<TfmPangad>(set.services, nullptr, &dm->trBaasAndmed(), browse, mode);
        showWindow(*list);
        return list;
    }
};

TEST_F(Banks, SearchesByIdOrBankCodeByNameAndByTheIbanMask) {
    struct Case {
        const char* id;
        const char* name;
        const char* iban;
        // Compared as an ordered list, so a case with several banks checks the sort order as well
        // as the matches.
        QStringList found; // bank names, in name order
    };
    // The order counts for the last entry: the checks after the loop read the statement and
    // parameter left by the final search, so the quoted id has to stay last. The IBAN cases cover
    // spaces and lower case, both of which must be ignored when matching a bank's mask.
    const Case cases[] = {
        {"767", "", "", {QStringLiteral("Swedbank")}}, // the bank code
        {"3", "", "", {QStringLiteral("LHV Pank")}},   // the id
        {"HABA", "", "", {}},                          // no code, no id: nothing, and no error
        {"",
         "pank",
         "",
         {QStringLiteral("Coop Pank"), QStringLiteral("LHV Pank"), QStringLiteral("SEB Pank")}},
        {"", "banka", "", {QStringLiteral("Citadele")}}, // the legal name
        {"", "", "EE38 2200 2210 2014 5685", {QStringLiteral("Swedbank")}},
        {"", "", "ee887700770000123453", {QStringLiteral("LHV Pank")}},
        {"", "", "EE961700017000000001", {QStringLiteral("Luminor")}},
        {"", "", "FI2112345600000785", {QStringLiteral("Nordea Finland")}},
        {"", "O'Brien", "", {}},
        {"1' OR '1'='1", "", "", {}},
    };
    auto list = showBanks(zq::registers::kModeReadOnly);
    for (const Case& c : cases) {
        // All three boxes are written in every round, which removes what the previous case left
        // behind. Only the IBAN box gets an Enter, and that one search uses the three boxes
        // together, even when the IBAN is empty.
        zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QString::fromUtf8(c.id));
        zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->setText(QString::fromUtf8(c.name));
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edOtsiIBAN")),
                     QString::fromUtf8(c.iban));
        EXPECT_EQ(column(*list, QStringLiteral("PANGA_NIMI")), c.found) << c.id << c.name << c.iban;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The last search: the typed text is a parameter's value, not part of the statement.
    auto* q = static_cast<zq::db::QueryDataSet*>(list->GetDataSet());
    EXPECT_FALSE(q->sql().contains(QStringLiteral("OR '1'"))) << q->sql().toStdString();
    // Only the id box was filled in the last case, so its text is the first parameter, S1. It
    // arrives there unchanged, quotes included.
    EXPECT_EQ(q->param(QStringLiteral("S1")).toString(), QStringLiteral("1' OR '1'='1"));
}

TEST_F(Banks, OnlyTheAdministratorUserMayKeepTheBanks) {
    EXPECT_EQ(zq::registers::administratorOnlyMode(*dm), zq::registers::kModeReadOnly); // none configured
    // The mode depends on whether the configured code is the logged-in user's. With DEMO it
    // becomes editable, while another code such as PEETER gives the same read-only result as no
    // code at all.
    dm->AdminUserCode = QStringLiteral("DEMO");
    EXPECT_EQ(zq::registers::administratorOnlyMode(*dm), zq::registers::kModeEditable);
    dm->AdminUserCode = QStringLiteral("PEETER");
    const int mode = zq::registers::administratorOnlyMode(*dm);
    EXPECT_EQ(mode, zq::registers::kModeReadOnly);
    auto list = showBanks(mode);
    // isHidden tells whether the button itself was hidden, whatever the state of its window, so it
    // does not confuse a hidden button with a window not yet on screen.
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    // A double click in the read-only maintenance list opens nothing.
    ASSERT_TRUE(list->GetDataSet()->isActive());
    // A table view receives mouse events through its viewport, and visualRect gives the cell in
    // viewport coordinates. The cell is in the first row and second column, so the click lands on
    // a real record.
    doubleClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(),
                zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                    ->visualRect(list->GridModel()->index(0, 1))
                    .center());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Banks, TheDatabaseRefusesBankChangesToAnAccountant) {
    addUser(QStringLiteral("MARI"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    zqLogin(QStringLiteral("MARI"));
    dm->OpenFirma(QStringLiteral("DEMO"), QStringLiteral("MARI"), QString(), QStringLiteral("ACCOUNTANT"));
    // The services keep their own pointer to the main data, so it is set again after the new login
    // to agree with dm.
    set.services.dmMainData = dm.get();
    zq::db::Transaction& tr = dm->trBaasAndmed();
    tr.ensureStarted();
    // The statement goes straight to the database, past any hidden button, so the refusal can only
    // come from the server's rights.
    EXPECT_THROW(
        zq::db::Query(tr, QStringLiteral("UPDATE PANGAD SET PANGA_NIMI = 'X' WHERE PANK_ID = 1")).execute(),
        std::exception);
    // Ends the transaction of the refused update before the same one is used again for reading.
    tr.rollback();
    // Reading stays allowed.
    EXPECT_EQ(zq::db::selectValue(dm->trBaasAndmed(), QStringLiteral("SELECT COUNT(*) FROM PANGAD")).toInt(),
              7);
}

TEST_F(Banks, ADeleteRefusedByAReferenceShowsTheServersMessageAndKeepsTheRow) {
    dm->AdminUserCode = QStringLiteral("DEMO");
    auto list = showBanks(zq::registers::administratorOnlyMode(*dm));
    ASSERT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")),
                 QStringLiteral("767")); // Swedbank: an own account refers to it
    // Must hold before the delete is tried: the button acts on the current row, and only Swedbank
    // has the referring account this test relies on.
    ASSERT_EQ(column(*list, QStringLiteral("PANK_ID")), QStringList{QStringLiteral("1")});
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kirjet kustutada?"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")), Qt::LeftButton);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // The table name of the referring accounts has to appear in the message, which shows that the
    // server's own text reaches the user. Case is ignored.
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("PANGAKONTOD"), Qt::CaseInsensitive))
        << dialogs.Messages().front().toStdString();
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PANGAD WHERE PANK_ID = 1")).toInt(), 1);
    // The same bank is now found by its id, after 767 found it by its code. A fresh search also
    // proves that the list still works after the failed delete.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("1"));
    EXPECT_EQ(column(*list, QStringLiteral("PANGA_NIMI")), QStringList{QStringLiteral("Swedbank")});
}

TEST_F(Banks, AnAddedBankIsSavedThroughItsForm) {
    dm->AdminUserCode = QStringLiteral("DEMO");
    auto list = showBanks(zq::registers::kModeEditable);
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<zq::registers::TfmPankEdit*>(w);
        ASSERT_NE(form, nullptr);
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edPangaNimi")), QStringLiteral("Inbank"));
        // Typed with a space on purpose: INBA EE2X must be stored as INBAEE2X.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edBic")), QStringLiteral("INBA EE2X"));
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edRiigiKood")), QStringLiteral("EE"));
        // The mask reads as a LIKE pattern, where an underscore stands for one character and the
        // percent sign for the rest. EE32 8000 0000 0000 0001 without spaces fits it: EE, then 32
        // for the two underscores, then 80, then whatever follows.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edIbanMask")), QStringLiteral("EE__80%"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT BIC FROM PANGAD WHERE PANGA_NIMI = 'Inbank'"))
                  .toString(),
              QStringLiteral("INBAEE2X"));
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edOtsiIBAN")),
                 QStringLiteral("EE32 8000 0000 0000 0001"));
    EXPECT_EQ(column(*list, QStringLiteral("PANGA_NIMI")), QStringList{QStringLiteral("Inbank")});
}

// --- own bank accounts --------------------------------------------------------

class OwnAccounts : public RegisterTest {};

TEST_F(OwnAccounts, InactiveAccountsComeLastAndTheModeFollowsTheUsersRights) {
    // The inactive account gets key 0, below those of the other two. Sorting by key alone would
    // put it first, so the expected order 1, 2, 0 can only come from placing active accounts
    // ahead.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PANGAKONTOD (PKONTO_ID, PANK_ID, PKONTO_NR, IBAN, "
                                          "PK_LIIK_KOOD, VAL_KOOD, PKONTO_AKTIIVNE) VALUES (0, 2, "
                                          "'10220034796011', 'EE891010220034796011', 'HOIUS', 'EUR', 0)")});
    // The list is wired by hand here: main data, dataset and transaction are connected before the
    // dataset is opened, and the mode is set last.
    TfmFirPangaKontod list(set.services);
    list.MainData = dm.get();
    zq::test::child<zq::db::DataSource>(list, QStringLiteral("DataSource1"))
        ->setDataSet(&dm->banks().quFirPangaKontod());
    list.SetTransaction(&dm->trBaasAndmed());
    dm->banks().quFirPangaKontod().open();
    // Neither the administrator user nor an own employee: read-only.
    list.SetMode(zq::registers::administratorOrOwnEmployeeMode(*dm));
    EXPECT_EQ(list.Mode, zq::registers::kModeReadOnly);
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda"))->isHidden());
    // The administrator user with full rights for the company: editable.
    dm->AdminUserCode = QStringLiteral("DEMO");
    // The mode is worked out at the moment of the call, so changing the administrator code has no
    // effect on the list until SetMode is called again.
    list.SetMode(zq::registers::administratorOrOwnEmployeeMode(*dm));
    EXPECT_EQ(list.Mode, zq::registers::kModeEditable);
    showWindow(list);
    EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_EQ(column(list, QStringLiteral("PKONTO_ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")}));
    // No row was picked, so OK returns the current one, the first active account. Its key, IBAN
    // and bank name are left in the list's result fields.
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(list.ResultKey, QStringLiteral("1"));
    EXPECT_EQ(list.ResIban, QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(list.ResPangaNimi, QStringLiteral("Swedbank"));
}

TEST_F(OwnAccounts, TheBbanAndTheIbanFillEachOtherInTheForm) {
    zq::db::QueryDataSet& q = dm->banks().quFirPangaKontod();
    dm->trBaasAndmed().ensureStarted();
    q.open();
    q.append();
    // The bank must be known before the form opens, since the account number alone does not say
    // which bank code and country the IBAN needs.
    q.setValue(QStringLiteral("PANK_ID"), 1); // Swedbank, an Estonian bank
    q.setValue(QStringLiteral("KOIK_VALUUTAD"), 1);
    auto* form = new TfmFirPangaKonto(set.services, nullptr, &q);
    QPointer<TfmFirPangaKonto> guard(form);
    form->setup(&dm->banks().quFirPkAllkontod(), dm.get(), zq::registers::kModeEditable);
    QString ibanShown, bbanShown;
    whenModal([&](QWidget*) {
        zq::test::child<QLineEdit>(*form, QStringLiteral("edPKontoNr"))->setFocus();
        // EE382200221020145685 is made of the country, the check digits 38, 2200 and the twelve
        // typed digits. The check digits follow the mod 97 rule: 2200221020145685 followed by
        // 141400 for EE00 leaves 60, and 98 - 60 = 38.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edPKontoNr")),
                 QStringLiteral("221020145685"));
        QTest::keyClick(zq::test::child<QLineEdit>(*form, QStringLiteral("edPKontoNr")), Qt::Key_Return);
        ibanShown = zq::test::child<QLineEdit>(*form, QStringLiteral("edIban"))->text();
        zq::test::child<QLineEdit>(*form, QStringLiteral("edIban"))->setFocus();
        // The box already holds the computed IBAN, so it is emptied first; otherwise the new text
        // would be mixed with the old.
        zq::test::child<QLineEdit>(*form, QStringLiteral("edIban"))->selectAll();
        QTest::keyClick(zq::test::child<QLineEdit>(*form, QStringLiteral("edIban")), Qt::Key_Delete);
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edIban")),
                 QStringLiteral("ee887700770000123453"));
        // Return completes the field and triggers the opposite direction: the last twelve
        // characters, 770000123453, replace the account number typed earlier.
        QTest::keyClick(zq::test::child<QLineEdit>(*form, QStringLiteral("edIban")), Qt::Key_Return);
        bbanShown = zq::test::child<QLineEdit>(*form, QStringLiteral("edPKontoNr"))->text();
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    EXPECT_EQ(ibanShown, QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(bbanShown, QStringLiteral("770000123453"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Commits the row the form has written before the table is read back as the owner.
    dm->trBaasAndmed().commitRetaining();
    // The test never sets either of these two columns itself; they are filled on the way to the
    // table. The IBAN was typed in lower case and comes back in capitals.
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT IBAN_IMP FROM PANGAKONTOD WHERE PKONTO_NR_IMP = '770000123453'"))
            .toString(),
        QStringLiteral("EE887700770000123453"));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The broker's bank and own-account kinds open these registers to choose.
TEST_F(Banks, TheBrokersBankAndOwnAccountKindsChooseFromTheRegisters) {
    // The broker opens a register only through a picker installed for the requested kind, so both
    // sets are installed before the first lookup.
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installRegisterPickers(broker, set.services);
    zq::registers::installClassifierPickers(broker, set.services);
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmPangad*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(
            zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden()); // choosing only
        // The search text of the request has already been applied when the list opens, so OK can
        // take the only row without further typing.
        EXPECT_EQ(column(*list, QStringLiteral("PANGA_NIMI")), QStringList{QStringLiteral("LHV Pank")});
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    // The request works in both directions: kind and searchText go in, while name and the extra
    // fields are filled from the chosen row. The key itself is the return value.
    zq::ui::LookupRequest bank;
    bank.kind = 53;
    bank.searchText = QStringLiteral("LHV");
    EXPECT_EQ(broker.LookupByKind(bank), QStringLiteral("3"));
    EXPECT_EQ(bank.name, QStringLiteral("LHV Pank"));
    EXPECT_EQ(bank.extra1, QStringLiteral("EE"));

    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmFirPangaKontod*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("PKONTO_ID")).toInt(), 2); // on the typed account
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::ui::LookupRequest account;
    account.kind = 55;
    account.searchText = QStringLiteral("2");
    EXPECT_EQ(broker.LookupByKind(account), QStringLiteral("2"));
    EXPECT_EQ(account.name, QStringLiteral("770000123453")); // the account's number, its bank beside
    EXPECT_EQ(account.extra1, QStringLiteral("LHV Pank"));
    EXPECT_EQ(account.extra2, QStringLiteral("770000123453")); // the number as bank files carry it
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(OwnAccounts, TheTypeButtonChoosesFromTheCentralTypesAndTheLinksAreKeptInTheForm) {
    zq::db::QueryDataSet& q = dm->banks().quFirPangaKontod();
    dm->trBaasAndmed().ensureStarted();
    q.open();
    // edit works on the current row, so the account has to be found first; if it were missing, the
    // test stops here instead of changing another account.
    ASSERT_TRUE(q.locate(QStringLiteral("PKONTO_ID"), 1));
    q.edit();
    auto* form = new TfmFirPangaKonto(set.services, nullptr, &q);
    form->setup(&dm->banks().quFirPkAllkontod(), dm.get(), zq::registers::kModeEditable);
    QString positioned;
    bool typesReadOnly = false;
    // Two modal windows are stacked here. The outer callback runs inside the form and arms the
    // inner one before clicking the type button, because that click blocks until the list of types
    // closes. The form is passed along since it is itself a modal window that is already open.
    whenModal([&](QWidget*) {
        whenModal(
            [&](QWidget* w) {
                auto* types = qobject_cast<zq::registers::TfmPangaKontoLiigid*>(w);
                ASSERT_NE(types, nullptr);
                // Read before the key press below, so it records where the list opened: on ARV,
                // the account's present type. Trimming drops any padding around the code.
                positioned = types->GetDataSet()->value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed();
                typesReadOnly = zq::test::child<QPushButton>(*types, QStringLiteral("btLias"))->isHidden();
                // One step down leads from ARV to HOIUS, and Return chooses it. The expected value
                // further down therefore depends on the order of the types.
                QTest::keyClick(zq::test::child<QTableView>(*types, QStringLiteral("DBGrid1")), Qt::Key_Down);
                QTest::keyClick(zq::test::child<QTableView>(*types, QStringLiteral("DBGrid1")),
                                Qt::Key_Return);
            },
            form);
        QTest::mouseClick(zq::test::child<QToolButton>(*form, QStringLiteral("btPkLiik")), Qt::LeftButton);
        // A link to the account's ledger sub-account, saved from the form.
        QTest::mouseClick(zq::test::child<QToolButton>(*form, QStringLiteral("btLisaSeos")), Qt::LeftButton);
        // This is the same dataset the form was given in setup, so values set on it land in the
        // link row the add button has just started. That row has its own save button, pressed
        // before OK.
        zq::db::QueryDataSet& links = dm->banks().quFirPkAllkontod();
        links.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1020"));
        links.setValue(QStringLiteral("ALLKONTO_NR"), 7);
        QTest::mouseClick(zq::test::child<QToolButton>(*form, QStringLiteral("btSalvestaSeos")),
                          Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(positioned, QStringLiteral("ARV"));
    // Whether types can be added follows IsAdmin, not the editable mode the form was opened with.
    EXPECT_EQ(typesReadOnly, !dm->IsAdmin());
    // The choice is checked twice: first in the dataset the form edited, then in the table after
    // the commit.
    EXPECT_EQ(q.value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed(), QStringLiteral("HOIUS"));
    dm->trBaasAndmed().commitRetaining();
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT PK_LIIK_KOOD FROM PANGAKONTOD WHERE PKONTO_ID = 1"))
            .toString()
            .trimmed(),
        QStringLiteral("HOIUS"));
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PANK_AK_VAST WHERE PKONTO_ID = 1 AND "
                                               "ALLKONTO_NR = 7"))
            .toInt(),
        1);
}

} // namespace
} // namespace zq::test
