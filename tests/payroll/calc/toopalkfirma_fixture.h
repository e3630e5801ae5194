#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

namespace zq::test {

// The demo company opened by the main data module with the company payroll
// module made after it, as the payroll program makes it.
class TooPalkFirmaTest : public ZQFinanceTest {
protected:
    void TearDown() override {
        palk.reset();
        ZQFinanceTest::TearDown();
    }
    zq::payroll::TdmTooPalkFirma& openPalk() {
        open();
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        return *palk;
    }
    zq::db::QueryDataSet& opened(const char* name) {
        zq::db::QueryDataSet& ds = palk->dataSet(name);
        if (!ds.isActive())
            ds.open();
        return ds;
    }
    zq::db::Field& field(zq::db::DataSet& ds, const char* name) {
        return ds.fieldByName(QString::fromLatin1(name));
    }
    // The demo person's id by personal code.
    int isikId(const char* isikukood) {
        return value(QStringLiteral("SELECT ISIK_ID FROM ISIK WHERE ISIKUKOOD = :K"),
                     {{QStringLiteral("K"), QString::fromLatin1(isikukood)}})
            .toInt();
    }
    void kinnita(int perId, bool on) {
        exec({QStringLiteral("EXECUTE PROCEDURE PALGA_PER_KINNITA :P, :K")},
             {{QStringLiteral("P"), perId}, {QStringLiteral("K"), on ? 1 : 0}});
    }

    std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
};

} // namespace zq::test
