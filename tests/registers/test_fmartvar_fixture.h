/*
 * Builds the warehouse modules behind the property windows for one test, owns them and enters them
 * into the shared services, from which windows and pickers get them. Each module takes references
 * to those made before it, so SetUp builds them in that order and TearDown destroys them in the
 * reverse one. The helpers read and write through tr(), the transaction the tests also hand to the
 * list windows, so an SQL check looks at the same data as the window. A test steers the
 * replacement of choice values by assigning ChooseArtVarVar at any time after SetUp.
 */
#pragma once

#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartvartyybid.h"
#include "registers/register_list.h"
#include "registers/register_pickers_itemgroups.h"
#include "tests/registers/registers_fixture.h"
#include "warehouse/maindata/otsijaladu.h"

#include <memory>

namespace zq::test {

// The demo company's property register ("Värv", a choice for every item,
// "Pikkus", a number of the group "Kirjatarbed") with the warehouse module
// and the lookup broker whose pickers the property windows use.
class ArtVarWindowTest : public RegisterTest {
protected:
    // The base goes first, since the program object, the main data module and the services used
    // below come from it. The services hold plain pointers; ownership stays with the members of
    // this fixture.
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        // The lambda forwards to the member at the time of the call instead of copying it, which
        // is why a test can still exchange the picker once the module exists.
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(
            zq(), *partners, *ladu,
            [this](int tyypId, zq::db::Transaction& tr) { return ChooseArtVarVar(tyypId, tr); });
        set.services.dmArtVar = artVar.get();
        // Has to exist before the item details, whose constructor takes a reference to it.
        pakendiMaterjalid =
            std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(zq(), *partners, *ladu);
        artDetails = std::make_unique<zq::ledger::artdetails::TdmArtDetails>(zq(), *partners, *ladu,
                                                                             *pakendiMaterjalid);
        set.services.dmArtDetails = artDetails.get();
        set.services.dmPakendiMaterjalid = pakendiMaterjalid.get();
        otsija = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *ladu);
        set.services.dmOtsija = otsija.get();
        // Installed once the broker exists and the services are filled. The mode is passed as a
        // function, and here it always answers editable.
        zq::registers::installArtVarPickers(*otsija, set.services,
                                            [] { return zq::registers::kModeEditable; });
        zq::registers::installItemGroupPickers(*otsija, set.services,
                                               [] { return zq::registers::kModeEditable; });
    }
    // The broker goes first, as it was made on the warehouse module. The pointers to the broker,
    // the item details, the packing materials and the property module are cleared before their
    // objects are destroyed, so the services never point at a deleted one of these.
    void TearDown() override {
        set.services.dmOtsija = nullptr;
        otsija.reset();
        set.services.dmArtDetails = nullptr;
        set.services.dmPakendiMaterjalid = nullptr;
        artDetails.reset();
        pakendiMaterjalid.reset();
        set.services.dmArtVar = nullptr;
        artVar.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    zq::db::Transaction& tr() { return dm->trBaasAndmed(); }
    // For queries that give one value; a test that wants several columns joins them into one text.
    QVariant mine(const QString& sql) { return zq::db::selectValue(tr(), sql); }
    void run(const QString& sql) {
        zq::db::Query q(tr(), sql);
        q.execute();
    }
    // The ids come from a generator, so tests ask for them by name. The name is bound as a
    // parameter and must match the stored one in full; a null answer comes out as 0.
    int typeId(const QString& name) {
        return zq::db::selectValue(tr(),
                                   QStringLiteral("SELECT ART_VAR_TYYP_ID FROM ART_VAR_TYYBID "
                                                  "WHERE ART_VAR_TYYP_NIMI = :N"),
                                   {{QStringLiteral("N"), name}})
            .toInt();
    }
    // The item list standing on the item.
    void onItem(const QString& artId) {
        // Opened only when closed, so a list that is already in use is merely moved. A failed
        // ASSERT leaves this helper alone; the calling test runs on, marked as failed.
        zq::db::QueryDataSet& items = ladu->quArtiklid();
        if (!items.isActive())
            items.open();
        ASSERT_TRUE(items.locate(QStringLiteral("ART_ID"), artId)) << artId.toStdString();
    }
    // The names of a column over the dataset's rows, in order.
    static QStringList valuesOf(zq::db::DataSet& ds, const QString& field, bool display = false) {
        // Reads the trimmed values, or the texts as displayed when display is set. A closed
        // dataset gives an empty list.
        QStringList out;
        if (!ds.isActive())
            return out;
        // The walk moves the dataset, so the row it stood on is remembered and set again; callers
        // can go on working with the current row. Without a current row there is nothing to go
        // back to.
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next())
            out << (display ? ds.fieldByName(field).displayText() : ds.value(field).toString().trimmed());
        if (at > 0)
            ds.setRecNo(at);
        return out;
    }

    // Declared in the order they depend on each other. Members are destroyed from the last to the
    // first, so the order also holds where TearDown has not emptied them.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
    // The choice-value picker the module was made with, as the warehouse
    // program gives one: the test says what it answers (none chosen unless
    // it does).
    std::function<int(int tyypId, zq::db::Transaction& tr)> ChooseArtVarVar = [](int, zq::db::Transaction&) {
        return 0;
    };
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> otsija;
};

} // namespace zq::test
