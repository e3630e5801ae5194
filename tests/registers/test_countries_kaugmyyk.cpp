/*
 * Checks the distance-sale VAT registrations of the company from both ends: the module that stores
 * them and the warehouse module that looks up the number valid for a country on a date. One test
 * goes through the list window and its edit form, where a bad country has to be refused before a
 * good one is stored. The last test uses another table, RV_KLASS, to check how a prefix search
 * places the cursor on an exact code. The fixture adds three data modules to the shared services
 * before a window is opened.
 */
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "ledger/kaugmyyk/kaugmyykkmreg.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmkaugmyykkmreglist.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmKaugMyykKmRegEdit;
using zq::registers::TfmKaugMyykKmRegList;

class DistanceSales : public RegisterTest {
protected:
    // The order follows the constructors: ladu takes partners, and kaugMyyk takes both. The
    // windows find the modules through set.services, so the pointers are filled in here, before
    // any test makes a list.
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        kaugMyyk = std::make_unique<zq::ledger::kaugmyyk::TdmKaugMyykKmReg>(zq(), *partners, *ladu);
        set.services.dmKaugMyykKmReg = kaugMyyk.get();
    }
    void TearDown() override {
        set.services.dmKaugMyykKmReg = nullptr;
        // Released in the reverse of the order they were built, so no module outlives one it was
        // constructed with, and before the base fixture takes down what zq() gives them.
        kaugMyyk.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::kaugmyyk::TdmKaugMyykKmReg> kaugMyyk;
};

TEST_F(DistanceSales, TheValidNumberFollowsTheRegistrationAndDeletionDates) {
    // Row 1 is already in the test data: FI12345671, valid from 2024-07-01. Giving it a deletion
    // date equal to the first day of row 2 makes the two periods meet on 2025-01-01. The number of
    // row 2 is stored with blanks around it and is expected back without them.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE KAUGMYYK_KMREG SET KMREG_KUSTUT_KUUP = '2025-01-01' WHERE "
                                          "KAUGMYYK_KMREG_ID = 1"),
                           QStringLiteral("INSERT INTO KAUGMYYK_KMREG VALUES (2, 'FI', ' FI99999999 ', "
                                          "'2025-01-01', NULL)"),
                           QStringLiteral("INSERT INTO KAUGMYYK_KMREG VALUES (3, 'SE', 'SE556677889901', "
                                          "'2023-05-01', NULL)")});
    struct Case {
        const char* country;
        QDate date;
        const char* number;
    };
    // A registration counts from its first day up to, but not including, its deletion day. On
    // 2025-01-01 row 1 has therefore ended and row 2 holds, so one number fits and not two. A
    // country without a registration, such as DE, gives an empty text rather than an error.
    const Case cases[] = {
        {"FI", QDate(2024, 6, 30), ""},              // before the first registration
        {"FI", QDate(2024, 7, 1), "FI12345671"},     // from its first day
        {"FI", QDate(2025, 1, 1), "FI99999999"},     // the first deleted that day, the second begun
        {"SE", QDate(2030, 1, 1), "SE556677889901"}, // no deletion date: valid from then on
        {"SE", {}, "SE556677889901"},                // today
        {"DE", QDate(2025, 1, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ladu->GetKaugMyykKmRegNr(QString::fromLatin1(c.country), c.date),
                  QString::fromLatin1(c.number))
            << c.country << " " << c.date.toString(Qt::ISODate).toStdString();
}

// The registrations are the distance-sale module's, the number of a country
// the warehouse module's: a row saved through the one is read by the other
// on the same company transaction.
TEST_F(DistanceSales, ARegistrationTheModuleSavesIsTheNumberTheWarehouseModuleReads) {
    zq::db::QueryDataSet& ds = kaugMyyk->quKaugMyykKmReg();
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("LV"));
    ds.setValue(QStringLiteral("KMREGNR"), QStringLiteral("LV40003000000"));
    // No deletion date is set, so the number holds for any day from this one on. The checks below
    // take a day inside the period and the last day before it.
    ds.setValue(QStringLiteral("KMREG_KUUP"), QDate(2025, 1, 1));
    ds.post();
    EXPECT_EQ(ladu->GetKaugMyykKmRegNr(QStringLiteral("LV"), QDate(2025, 6, 1)),
              QStringLiteral("LV40003000000"));
    EXPECT_TRUE(ladu->HasKaugmyykKMReg(QStringLiteral("LV"), QDate(2025, 6, 1)));
    EXPECT_FALSE(ladu->HasKaugmyykKMReg(QStringLiteral("LV"), QDate(2024, 12, 31)));
}

TEST_F(DistanceSales, TheListAddsThroughItsFormAndRefusesABadCountry) {
    // Set before the list is made, because administratorOrOwnEmployeeMode reads dm while the
    // constructor's arguments are worked out.
    dm->AdminUserCode = QStringLiteral("DEMO");
    TfmKaugMyykKmRegList list(set.services, nullptr, &ladu->trBaasAndmed(), true,
                              zq::registers::administratorOrOwnEmployeeMode(*dm));
    showWindow(list);
    EXPECT_TRUE(zq::test::child<QFrame>(list, QStringLiteral("Panel1"))->isHidden());
    EXPECT_EQ(column(list, QStringLiteral("RIIGI_KOOD")), QStringList{QStringLiteral("FI")});
    EXPECT_EQ(column(list, QStringLiteral("RIIGI_NIMI")), QStringList{QStringLiteral("Soome")});
    // Noted inside the handler and checked after it, since the form is closed by the time the
    // click on btLias returns.
    bool refused = false;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmKaugMyykKmRegEdit*>(w);
        ASSERT_NE(form, nullptr);
        // A code the broker did not resolve (the value as it came), then the
        // number typed in the form.
        zq::db::DataSet& ds = kaugMyyk->quKaugMyykKmReg();
        // Written straight to the data set the form edits, past the country look-up, so the
        // lower-case code reaches the form's own check unchanged.
        ds.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("lv"));
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edKmRegNr")),
                 QStringLiteral("LV40003000000"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
        // Still visible after btOk means the form refused to close. The second btOk, with LV in
        // place, closes it and lets the click on btLias return.
        refused = form->isVisible();
        ds.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("LV"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(refused);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("'lv' ei ole sobiv riik")});
    // Read from the table by SQL, so the check rests on the stored row and not on what the list
    // shows.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT KMREGNR FROM KAUGMYYK_KMREG WHERE RIIGI_KOOD = 'LV'"))
            .toString(),
        QStringLiteral("LV40003000000"));
    QTest::mouseClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->viewport(),
                      Qt::LeftButton, {},
                      zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))
                          ->visualRect(list.GridModel()->index(0, 1))
                          .center());
    // Taken from the data set after the click, so the test does not depend on whether FI or LV is
    // listed first. Row 0 of the grid is record 1 of the data set.
    const QString clicked = list.GetDataSet()->value(QStringLiteral("RIIGI_KOOD")).toString();
    EXPECT_EQ(list.GetDataSet()->recNo(), 1);
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(list.ResultKey, clicked); // the key only
    EXPECT_TRUE(list.ResultName.isEmpty());
}

// Exact-code positioning as the prefix-searching registers use it: the
// cursor goes to the row of the typed code, wherever the order puts it.
TEST_F(DistanceSales, ExactCodePositioningFindsTheTypedCodeAmongItsPrefixMatches) {
    // All three codes start with K1, and by name the exact code K1 sorts last, so positioning has
    // to pass two other matches to reach it.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO RV_KLASS VALUES ('K1', 'Äritegevus kokku')"),
                 QStringLiteral("INSERT INTO RV_KLASS VALUES ('K11', 'Laekumised kaupade müügist')"),
                 QStringLiteral("INSERT INTO RV_KLASS VALUES ('K10', 'Laekumised muudest allikatest')")});
    zq::db::QueryDataSet q;
    q.setTransaction(&dm->trBaasAndmed());
    const auto search = [&](const QString& typed) {
        // One query serves the three searches, so it is closed before it gets its next SQL text.
        q.close();
        zq::db::SearchSelect select;
        select.lines << QStringLiteral("SELECT RVK_ID, NIMI FROM RV_KLASS");
        // The condition goes in before the ORDER BY line, as the lines are joined in the order
        // they are added. The typed text travels in select as a parameter, which is why
        // bindSearchParams follows setSql and comes before open.
        zq::db::appendCondition(select,
                                zq::db::codePrefixCondition(select, QStringLiteral("RVK_ID"), {}, typed));
        select.lines << QStringLiteral("ORDER BY NIMI"); // K11, K10, K1
        q.setSql(select.sql());
        zq::db::bindSearchParams(q, select);
        q.open();
        // The result tells whether the cursor was moved, not whether the code exists. For k1 it
        // goes from K11 in the first row to K1 in the third and gives true; for K11 the one row is
        // already current, so it gives false although the code matches.
        const bool moved = zq::registers::positionOnExactCode(q, QStringLiteral("RVK_ID"), typed);
        return std::pair{moved, q.value(QStringLiteral("RVK_ID")).toString().trimmed()};
    };
    EXPECT_EQ(search(QStringLiteral("k1")), (std::pair{true, QStringLiteral("K1")}));  // K1, K10, K11 listed
    EXPECT_EQ(search(QStringLiteral("K")), (std::pair{false, QStringLiteral("K11")})); // no code K: first row
    EXPECT_EQ(search(QStringLiteral("K11")), (std::pair{false, QStringLiteral("K11")})); // one row: stays
}

} // namespace
} // namespace zq::test
