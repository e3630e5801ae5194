#pragma once

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartikkel.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/partner_data_host.h"

#include <QTabWidget>

namespace zq::test {

using zq::registers::TfmArtikkel;

// The demo company with the partner and warehouse modules made after the
// login, the item list open, and the item card shown on an item or a new
// row; the card is gone at the end of each test.
class ArtikkelCard : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq(), &partnerHost);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(zq(), *partners, *ladu);
        set.services.dmArtVar = artVar.get();
        pakendiMaterjalid =
            std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(zq(), *partners, *ladu);
        artDetails = std::make_unique<zq::ledger::artdetails::TdmArtDetails>(zq(), *partners, *ladu,
                                                                             *pakendiMaterjalid);
        set.services.dmArtDetails = artDetails.get();
        set.services.dmPakendiMaterjalid = pakendiMaterjalid.get();
        ladu->RefreshBaseData(true);
    }
    void TearDown() override {
        delete card.data();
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
    zq::db::QueryDataSet& items() {
        zq::db::QueryDataSet& ds = ladu->quArtiklid();
        if (!ds.isActive())
            ds.open();
        return ds;
    }
    // The card on the item (or on a new row for an empty code), shown, with
    // the program's hooks a test gives.
    TfmArtikkel& open(const char* artId, zq::registers::TArtikkelCardHooks* hooks = nullptr) {
        zq::db::QueryDataSet& ds = items();
        const bool insert = !*artId;
        if (!insert) {
            EXPECT_TRUE(ds.locate(QStringLiteral("ART_ID"), QString::fromLatin1(artId)));
        }
        card = new TfmArtikkel(set.services, nullptr, &ds, insert, hooks);
        card->AfterConstruction();
        card->show();
        return *card;
    }
    // The text typed into the field, as the card's edits hand it over.
    static void type(zq::db::DataSet& ds, const char* field, const QString& text) {
        try {
            ds.fieldByName(QString::fromLatin1(field)).setText(text);
        } catch (const zq::db::SilentAbort&) {
            // The input ended without a message.
        }
    }
    QVariant mine(const QString& sql) { return zq::db::selectValue(ladu->trBaasAndmed(), sql); }
    QString text(const char* field) { return items().value(QString::fromLatin1(field)).toString().trimmed(); }
    QWidget* page(const char* name) { return child<QWidget>(*card, QString::fromLatin1(name)); }
    bool pageVisible(const char* name) {
        auto* tabs = child<QTabWidget>(*card, QStringLiteral("PageControl1"));
        return tabs->isTabVisible(tabs->indexOf(page(name)));
    }

    // The program's side the partner module asks: the caches' listener a test sets.
    TestPartnerDataHost partnerHost;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
    QPointer<TfmArtikkel> card;
};

} // namespace zq::test
