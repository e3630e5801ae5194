/*
 * Runs TdmOtsija against the demo company's data for three partner services: linking a partner to
 * a sub-account, searching a business register by name, and asking for a partner's history. The
 * register search is steered by two callbacks set on the broker: AriregNameSearch supplies the
 * rows, and SimplePickList then chooses among them. The link test writes in the transaction it
 * passes in and checks the table from outside it, so a new link shows up there after the commit.
 */
#include "ui/lookup/otsija.h"

#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::lookup;

namespace {

class OtsijaPartnerTest : public ZQFinanceTest {};

TEST_F(OtsijaPartnerTest, PartnerIsLinkedToASubAccountAndRelinked) {
    // A supplier without a customer's sub-account (the demo gives it one).
    exec({QStringLiteral("DELETE FROM PART_AK_VAST WHERE PART_ID = 4 AND AKG_ID = 1")});
    TdmOtsija broker(open());
    zq::db::Transaction& tr = zq().trBaasAndmed();
    // The delete above removed the pair of partner 4 and group 1, so this call has to create its
    // row. The row stays pending in tr, which is why the count that follows still finds 0.
    broker.SetPartnerAllkonto(4, 1, 901, tr);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE PART_ID = 4 AND AKG_ID = 1")), 0)
        << "committing is the caller's";
    tr.commit();
    EXPECT_EQ(value(QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = 4 AND AKG_ID = 1"))
                  .toInt(),
              901);
    // The pair now has a row, so the same call must change its number instead of adding a second
    // link.
    broker.SetPartnerAllkonto(4, 1, 902, tr);
    tr.commit();
    EXPECT_EQ(value(QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = 4 AND AKG_ID = 1"))
                  .toInt(),
              902);
}

TEST_F(OtsijaPartnerTest, BusinessRegisterNameSearch) {
    TdmOtsija broker(open());
    // Marker values show whether a refused search writes to its output parameters.
    QString chosen = QStringLiteral("x"), code = QStringLiteral("y");
    // No register client in this program: nothing is asked or filled.
    EXPECT_FALSE(broker.OtsiAriregistrist(QStringLiteral("Näide"), &chosen, &code));
    EXPECT_EQ(chosen, QStringLiteral("x"));

    zq::db::MemDataSet found;
    found.addField(QStringLiteral("nimi"), zq::db::FieldType::VarChar, 100);
    found.addField(QStringLiteral("ariregistri_kood"), zq::db::FieldType::VarChar, 20);
    QString caption;
    int picks = 0;
    // Takes the place of the pick window. The picked key ends up in chosen and the picked name in
    // code, so the key is the company's name and the "name" is its register code.
    broker.SimplePickList = [&](const TSimplePickRequest& r, QString& pickedKey, QString& pickedName) {
        ++picks;
        caption = r.caption;
        EXPECT_EQ(r.keyField, QStringLiteral("nimi"));
        EXPECT_EQ(r.locateValue, QStringLiteral("Tom's OÜ"));
        pickedKey = r.dataSet->fieldByName(QStringLiteral("nimi")).asString();
        pickedName = r.dataSet->fieldByName(QStringLiteral("ariregistri_kood")).asString();
        return true;
    };
    // Captured by reference below, so one search callback can answer first with no rows and later
    // with one.
    bool empty = true;
    broker.AriregNameSearch = [&](const QString&) {
        auto rows = std::make_unique<zq::db::MemDataSet>();
        rows->addField(QStringLiteral("nimi"), zq::db::FieldType::VarChar, 100);
        rows->addField(QStringLiteral("ariregistri_kood"), zq::db::FieldType::VarChar, 20);
        rows->open();
        if (!empty) {
            rows->append();
            rows->fieldByName(QStringLiteral("nimi")).setAsString(QStringLiteral("Tom's OÜ"));
            rows->fieldByName(QStringLiteral("ariregistri_kood")).setAsString(QStringLiteral("12345678"));
            rows->post();
        }
        // Converts to the base class pointer and hands the rows over to the broker.
        return std::unique_ptr<zq::db::DataSet>(std::move(rows));
    };
    // An empty answer shows no list.
    EXPECT_FALSE(broker.OtsiAriregistrist(QStringLiteral("Tom's OÜ"), &chosen, &code));
    EXPECT_EQ(picks, 0);
    empty = false;
    EXPECT_TRUE(broker.OtsiAriregistrist(QStringLiteral("Tom's OÜ"), &chosen, &code));
    // The caption doubles an apostrophe inside the quoted search text: Tom's OÜ becomes 'Tom''s
    // OÜ'.
    EXPECT_EQ(caption, QStringLiteral("Äriregistri otsing: 'Tom''s OÜ'"));
    EXPECT_EQ(chosen, QStringLiteral("Tom's OÜ"));
    EXPECT_EQ(code, QStringLiteral("12345678"));
    // A register that cannot be asked ends quietly, the cursor as it was.
    broker.AriregNameSearch = [](const QString&) -> std::unique_ptr<zq::db::DataSet> {
        throw zq::util::EZQError(QStringLiteral("Äriregister ei vasta"));
    };
    // The callback's EZQError has to be caught inside the call. back() is the last cursor shape
    // set, so a busy cursor left behind would show here.
    EXPECT_FALSE(broker.OtsiAriregistrist(QStringLiteral("Näide"), &chosen, &code));
    EXPECT_EQ(dialogs.cursorHistory().back(), zq::util::CursorShape::Default);
}

TEST_F(OtsijaPartnerTest, HistoryWithoutTheWarehouseModuleIsNoChoice) {
    TdmOtsija broker(open());
    EXPECT_EQ(broker.ShowPartnerAjalugu(4, zq().trBaasAndmed()), 0);
}

} // namespace
