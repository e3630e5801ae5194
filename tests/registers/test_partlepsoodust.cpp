// A partner's discounts by contract: the list over the partner card's
// partner and its editor, driven with real key events; bad rows are refused
// and the editor stays open.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/terms/tingimused.h"
#include "registers/fmpartlepsoodustlist.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QLabel>

using namespace zq::test;
using namespace zq::registers;

namespace {

class PartnerDiscounts : public RegistersTest {
protected:
    void TearDown() override {
        windows.services.dmTingimused = nullptr;
        windows.services.dmLaduMainData = nullptr;
        windows.services.dmPartnerData = nullptr;
        tingimused.reset();
        ladu.reset();
        partners.reset();
        RegistersTest::TearDown();
    }

    // The partner card's partner 1 (Põhjala Puit) with its discounts listed.
    std::unique_ptr<TfmPartLepSoodustList> openList() {
        zq::ledger::TdmZQMainData& m = openAs();
        partners = std::make_unique<zq::partners::TdmPartnerData>(m);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(m, *partners);
        windows.services.dmPartnerData = partners.get();
        windows.services.dmLaduMainData = ladu.get();
        tingimused = std::make_unique<zq::ledger::terms::TdmTingimused>(m, *partners, *ladu);
        windows.services.dmTingimused = tingimused.get();
        partners->quPartner().open();
        EXPECT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
        auto list = showList<TfmPartLepSoodustList>(&m.trBaasAndmed(), true);
        list->RunQuery(false);
        return list;
    }

    int stored(const QString& condition) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PART_LEP_SOODUST WHERE PART_ID = 1 AND ") +
                     condition);
    }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> tingimused;
};

TEST_F(PartnerDiscounts, TheListShowsThePartnersRowsWithTheirContracts) {
    auto list = openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Partneri soodustuse %"));
    EXPECT_EQ(zq::test::child<QLabel>(*list, QStringLiteral("lblPartNimi"))->text(),
              QStringLiteral("Põhjala Puit"));
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi"))->isVisible());
    QStringList names =
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("LepingNimi"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("Puitmaterjali raamleping")}));
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("Soodustus %"))
            .size(),
        2);
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("KehtivAlates"))
            .size(),
        2);
}

TEST_F(PartnerDiscounts, BadRowsAreRefusedAndAGoodOneIsSaved) {
    auto list = openList();
    QStringList refusals;
    bool stayedOpen = true;
    whenModal([&](QWidget* w) {
        auto* edit = qobject_cast<TfmPartLepSoodustEdit*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), QStringLiteral("Partneri soodustuse %"));
        const auto tryOk = [&] {
            const qsizetype before = dialogs.Messages().size();
            click(zq::test::child<QPushButton>(*edit, QStringLiteral("btOk")));
            if (dialogs.Messages().size() > before)
                refusals << dialogs.Messages().last();
            stayedOpen = stayedOpen && edit->isVisible();
        };
        // No percentage, a text that is no number, one outside -100 ... 100.
        tryOk();
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edSoodustus")), QStringLiteral("viis"));
        tryOk();
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edSoodustus")), QStringLiteral("150"));
        tryOk();
        // A validity that ends before it begins.
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edSoodustus")), QStringLiteral("12,5"));
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edKehtivAlates")),
                 QStringLiteral("01.06.2026"));
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edKehtivKuni")),
                 QStringLiteral("01.01.2026"));
        tryOk();
        // Saare Kala's contract is not this partner's.
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edKehtivKuni")),
                 QStringLiteral("31.12.2026"));
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edLepingId")), QStringLiteral("2"));
        tryOk();
        // A contract open to every partner is taken.
        typeInto(zq::test::child<QLineEdit>(*edit, QStringLiteral("edLepingId")), QStringLiteral("3"));
        click(zq::test::child<QPushButton>(*edit, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(refusals.size(), 5) << refusals.join(u'|').toStdString();
    // The refusal names the typed text and the field as the user reads it.
    EXPECT_EQ(refusals[1], QStringLiteral("'viis' ei ole sobiv väärtus väljale 'Soodustus %'"));
    refusals.removeAt(1);
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Soodustuse % on määramata!"),
                                     QStringLiteral("Soodustuse % peab olema vahemikus -100 kuni 100!"),
                                     QStringLiteral("Soodustus ei saa lõppeda enne, kui see hakkab kehtima!"),
                                     QStringLiteral("Leping kuulub teisele partnerile")}));
    EXPECT_EQ(stored(QStringLiteral("LEPING_ID = 3 AND SOODUSTUS = 12.5 AND KEHTIV_ALATES = '2026-06-01' AND "
                                    "KEHTIV_KUNI = '2026-12-31'")),
              1);
    EXPECT_EQ(stored(QStringLiteral("1 = 1")), 3);
    // The new row is listed with its contract's name, read back from the
    // database.
    EXPECT_TRUE(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("LepingNimi"))
            .contains(QStringLiteral("Kontoriruumi rendileping")));
    // Nothing refused reached the database: the refusals were the rules'.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_LEP_SOODUST WHERE SOODUSTUS > 100")), 0);
}

TEST_F(PartnerDiscounts, TheDatabaseRefusesAContractOfAnotherPartnerToo) {
    openList();
    EXPECT_THROW(exec({QStringLiteral(
                     "INSERT INTO PART_LEP_SOODUST (PART_ID, LEPING_ID, SOODUSTUS) VALUES (1, 2, 3)")}),
                 zq::util::EZQError);
    EXPECT_THROW(exec({QStringLiteral("INSERT INTO PART_LEP_SOODUST (PART_ID, SOODUSTUS) VALUES (1, 101)")}),
                 zq::util::EZQError);
    exec({QStringLiteral("INSERT INTO PART_LEP_SOODUST (PART_ID, LEPING_ID, SOODUSTUS) VALUES (1, 3, 3)")});
    EXPECT_EQ(stored(QStringLiteral("LEPING_ID = 3")), 1);
}

TEST_F(PartnerDiscounts, TheJournalTakesTheContractsRowBeforeTheGeneralOne) {
    zq::ledger::TdmZQMainData& m = openAs();
    exec({QStringLiteral("UPDATE PARTNER SET DEF_SOODUSTUS = 2 WHERE PART_ID = 1")});
    zq::db::Transaction tr(m.dbFirma);
    zq::journal::TKanneCaches caches(tr, {});
    zq::journal::TKanneLookups lookups(
        caches, m, [](const QDate& d) { return d.isValid() ? d : QDate::currentDate(); }, nullptr);
    const QDate june(2026, 6, 1);
    const struct {
        int partner, contract;
        QDate date;
        const char* discount;
    } cases[] = {
        {1, 1, june, "7.5"},               // the contract's row
        {1, 0, june, "5"},                 // without a contract the general row
        {1, 3, june, "5"},                 // another contract: the general row
        {1, 1, QDate(2027, 2, 1), "5"},    // the contract's row has ended
        {1, 1, QDate(2025, 6, 1), "0"},    // no row valid yet
        {3, 2, june, "0"},                 // a partner without rows
        {0, 1, june, "0"},                 // no partner
        {999, 0, june, "0"},               // a partner that is not there
        {1, 0, QDate::currentDate(), "2"}, // today without a contract: the card's discount
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookups.GetPartnerSoodustus(c.partner, c.contract, c.date),
                  zq::Decimal::fromString(QString::fromLatin1(c.discount)))
            << c.partner << " " << c.contract << " " << c.date.toString(Qt::ISODate).toStdString();
    // Asked again for the same contract and date: the answer kept is given.
    EXPECT_EQ(lookups.GetPartnerSoodustus(1, 1, june), zq::Decimal::fromString(u"7.5"));
    exec({QStringLiteral("UPDATE PART_LEP_SOODUST SET SOODUSTUS = 9 WHERE LEPING_ID = 1")});
    EXPECT_EQ(lookups.GetPartnerSoodustus(1, 1, june), zq::Decimal::fromString(u"7.5"));
    EXPECT_EQ(lookups.GetPartnerSoodustus(1, 1, QDate(2026, 7, 1)), zq::Decimal::fromString(u"9"));
}

} // namespace
