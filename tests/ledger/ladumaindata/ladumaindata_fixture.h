#pragma once

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/terms/tingimused.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

namespace zq::test {

// The demo company opened by the finance module with the partner module and
// the warehouse module made after the login, as the finance program makes
// them.
class LaduMainDataTest : public ZQFinanceTest {
protected:
    void TearDown() override {
        tingimused.reset();
        ladu.reset();
        partners.reset();
        ZQFinanceTest::TearDown();
    }
    // The partner module asks host (none: a program without one).
    zq::ledger::TdmLaduMainData& openLadu(zq::partners::TPartnerDataHost* host = nullptr) {
        open();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq(), host);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        return *ladu;
    }
    // The terms module (the terms' registers and pick lists), made after the
    // warehouse module as the start-up makes it.
    zq::ledger::terms::TdmTingimused& openTingimused() {
        tingimused = std::make_unique<zq::ledger::terms::TdmTingimused>(zq(), *partners, *ladu);
        return *tingimused;
    }
    // The same after a login to the program, as that program makes them.
    zq::ledger::TdmLaduMainData& openLaduIn(zq::ledger::TZQProgram program) {
        tingimused.reset();
        ladu.reset();
        partners.reset();
        zqLogin(QStringLiteral("demo"), program);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        return *ladu;
    }
    // The demo partner by id, the dataset in edit on it.
    zq::db::QueryDataSet& editPartner(int partId) {
        zq::db::QueryDataSet& ds = partners->quPartner();
        if (!ds.isActive())
            ds.open();
        EXPECT_TRUE(ds.locate(QStringLiteral("PART_ID"), partId));
        ds.edit();
        return ds;
    }
    zq::db::Field& field(zq::db::DataSet& ds, const char* name) {
        return ds.fieldByName(QString::fromLatin1(name));
    }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> tingimused;
};

} // namespace zq::test
