#pragma once

#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "warehouse/maindata/otsijaladu.h"

#include <gtest/gtest.h>

namespace zq::test {

// The demo company with engines on the warehouse lookups, as the program
// makes them: a second engine holds the base document a test derives from.
class LDokLinksTest : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        lookups = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *engineLadu);
        engine = newEngine();
        sets->LoadDokTypes(false);
    }
    void TearDown() override {
        base.reset();
        engine.reset();
        lookups.reset();
        LDokTest::TearDown();
    }
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine() {
        auto e = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *lookups);
        e->SetLaduMainData(engineLadu.get());
        e->SetDokDescSets(sets.get());
        return e;
    }
    zq::posting::LDokFullDesc& desc(const char* code) {
        zq::posting::LDokFullDesc* d = sets->findStock(QLatin1String(code), QLatin1String(code));
        EXPECT_NE(d, nullptr) << code;
        return *d;
    }
    // The demo document opened in the base engine.
    void openBase(const char* code, int headId) {
        base = newEngine();
        base->SelectTehLiik(desc(code));
        ASSERT_EQ(base->OpenDok(headId), 0);
    }
    QStringList rowTexts(zq::stockdocs::TdmLDokDesktop& e, const char* field) {
        QStringList items;
        zq::db::QueryDataSet& rows = e.quLDokRead();
        for (rows.first(); !rows.eof(); rows.next())
            items << rows.fieldByName(QLatin1String(field)).asString().trimmed();
        return items;
    }

    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> lookups;
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> base;
};

} // namespace zq::test
