/*
 * Checks the grids of the register pickers: a broker is built as one of the two programs builds
 * it, the pickers are installed on it, and its lists are then opened to look at their column
 * headers. Two helpers do the opening, one by lookup kind and one by operation name, and each test
 * says which must show up. The brokers are locals of the tests, while the data modules they work
 * over belong to the fixture and are reached through the shared services record, which has to be
 * filled before anything is installed.
 */
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_activity.h"
#include "registers/register_pickers_chart.h"
#include "registers/register_pickers_classifiers.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_items.h"
#include "registers/register_pickers_partner.h"
#include "registers/register_pickers_state.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/grid_headers.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/otsijaladu.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::lookup::TdmOtsija;

// The finance and warehouse programs' brokers with the pickers their
// start-ups install, on the demo company.
class PickerGridHeaders : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The warehouse module is constructed on the partner module, so partners comes first, and
        // both need the database that the base SetUp prepares.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
    }
    void TearDown() override {
        // The pointers in the services are cleared before their objects go. By now the test's
        // broker, a local of the test body, has already been destroyed.
        set.services.dmOtsija = nullptr;
        set.services.dmLaduMainData = nullptr;
        set.services.dmPartnerData = nullptr;
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }

    void installCommon(TdmOtsija& broker) {
        // The broker is entered in the services before the first install call, so the pickers are
        // given a record that already names it.
        set.services.dmOtsija = &broker;
        zq::registers::installRegisterPickers(broker, set.services);
        zq::registers::installClassifierPickers(broker, set.services);
        zq::registers::installFinanceRegisterPickers(broker, set.services);
        zq::registers::installPartnerPickers(broker, set.services);
    }

    // Every kind asked for its list with nothing typed: each list that opens
    // shows captioned columns only, no internal one.
    void expectEveryKindCaptioned(TdmOtsija& broker, std::initializer_list<const char*> mustOpen) {
        const KindListsSeen seen = listsOfEveryKind([&](int kind) {
            zq::ui::LookupRequest r;
            r.kind = kind;
            // The request carries no typed text, so forceList is what asks for the list here.
            r.forceList = true;
            r.transaction = &dm->trBaasAndmed();
            broker.LookupByKind(r);
        });
        EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
        for (const char* window : mustOpen)
            EXPECT_FALSE(seen.windows.filter(QString::fromUtf8(window)).isEmpty())
                << window << " did not open";
    }

    // Pickers that no kind reaches (the chart's own choosers call them by
    // name): each opens a list with captioned columns only.
    void expectOperationsCaptioned(TdmOtsija& broker, std::initializer_list<const char*> operations) {
        for (const char* operation : operations) {
            const auto opened = gridWindowsOpenedBy([&] {
                zq::ui::LookupRequest r;
                r.transaction = &dm->trBaasAndmed();
                broker.Pick(QString::fromLatin1(operation), r);
            });
            // Exactly one window is required before front() is read. A failed ASSERT leaves this
            // helper only; the calling test goes on to its next statement.
            ASSERT_EQ(opened.size(), 1u) << operation;
            EXPECT_TRUE(opened.front().problems.isEmpty())
                << operation << ": " << opened.front().problems.join(QStringLiteral(", ")).toStdString();
        }
    }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

TEST_F(PickerGridHeaders, EveryFinanceProgramPickerShowsCaptionsAndNoInternalColumn) {
    TdmOtsija broker(zq(), TdmOtsija::Program::Finance);
    installCommon(broker);
    zq::registers::installActivityPickers(broker, set.services);
    zq::registers::installChartPickers(broker, set.services);
    zq::registers::installStateAccountingPickers(broker, set.services);
    // These four have no kind of their own, so the walk over kinds below would miss them.
    expectOperationsCaptioned(broker,
                              {"PickAKGrupp", "PickKontoLiik", "PickKontoKlass", "PickKontoplaaniLiik"});
    expectEveryKindCaptioned(broker,
                             {"TfmKontoplaanList", "TfmPangad", "TfmValuutadList", "TfmLihtValikuList"});
}

TEST_F(PickerGridHeaders, EveryWarehouseProgramPickerShowsCaptionsAndNoInternalColumn) {
    zq::warehouse::TdmOtsijaLadu broker(zq(), *ladu);
    installCommon(broker);
    // Warehouse pickers are installed on the broker's own ArtikkelPicker as well, with a callback
    // that answers read-only mode each time it is called.
    zq::registers::installWarehousePickers(broker, broker.ArtikkelPicker, set.services,
                                           [] { return zq::registers::kModeReadOnly; });
    expectEveryKindCaptioned(broker, {"TfmArtiklidList", "TfmPartneridList", "TfmLihtValikuList"});
}

} // namespace
} // namespace zq::test
