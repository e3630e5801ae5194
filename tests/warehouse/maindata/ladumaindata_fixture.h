#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"
#include "warehouse/maindata/ladumaindata.h"

namespace zq::test {

// The demo company opened by the finance module with the warehouse module
// made after the login, as the finance program makes it.
class LaduMainDataTest : public ZQFinanceTest {
protected:
    void TearDown() override {
        ladu.reset();
        ZQFinanceTest::TearDown();
    }
    zq::warehouse::TdmLaduMainData& openLadu() {
        open();
        ladu = std::make_unique<zq::warehouse::TdmLaduMainData>(zq());
        return *ladu;
    }
    // The demo partner by id, the dataset in edit on it.
    zq::db::QueryDataSet& editPartner(int partId) {
        zq::db::QueryDataSet& ds = ladu->quPartner();
        if (!ds.isActive())
            ds.open();
        EXPECT_TRUE(ds.locate(QStringLiteral("PART_ID"), partId));
        ds.edit();
        return ds;
    }
    zq::db::Field& field(zq::db::DataSet& ds, const char* name) {
        return ds.fieldByName(QString::fromLatin1(name));
    }

    std::unique_ptr<zq::warehouse::TdmLaduMainData> ladu;
};

} // namespace zq::test
