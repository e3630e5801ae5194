// A partner's special prices through their windows: the list over the
// partner the card stands on, its search and its editor driven by typing.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/fmparterihindadeajalugu.h"
#include "registers/fmpartnerierihinnad.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QApplication>
#include <QScopeGuard>

#include <vector>

using namespace zq::test;
using namespace zq::registers;

namespace {

// The program's printout of a partner's special prices: the partners asked.
class PrintLog final : public zq::ui::TPartEriHinnadPrint {
public:
    std::vector<int> printed;
    void PrintPartEriHinnad(QWidget*, int partId) override { printed.push_back(partId); }
};

class PartnerSpecialPrices : public RegistersTest {
protected:
    void TearDown() override {
        windows.services.dmHinnakirjad = nullptr;
        windows.services.dmLaduMainData = nullptr;
        windows.services.dmPartnerData = nullptr;
        hk.reset();
        ladu.reset();
        partners.reset();
        RegistersTest::TearDown();
    }

    // Partner 1 (Põhjala Puit) with an item of a 20 % rate (ERI20), one
    // price that ended yesterday and one that holds.
    std::unique_ptr<TfmPartneriEriHinnad> openList() {
        zq::ledger::TdmZQMainData& m = openAs();
        exec({QStringLiteral(
                  "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                  "KASUTUSEL_ALATES) VALUES (900, '20X', 'Käibemaks 20%', 'EE', 0, 20, '2000-01-01')"),
              QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('ERI20', "
                             "'Kahekümne protsendiga', 'tk', 1)"),
              QStringLiteral("DELETE FROM ART_KM_MAARAD WHERE ART_ID = 'ERI20'"),
              QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                             "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'ERI20', '20X')"),
              // The partner's prices are only this test's.
              QStringLiteral("DELETE FROM PART_ART_ERIHIND WHERE PART_ID = 1"),
              QStringLiteral("INSERT INTO PART_ART_ERIHIND (PART_ID, ART_ID, VAL_KOOD, HIND, KEHTIV_KUNI) "
                             "VALUES (1, 'PLIIATS', 'EUR', 1.5, CURRENT_DATE - 1)"),
              QStringLiteral("INSERT INTO PART_ART_ERIHIND (PART_ID, ART_ID, SOODUSTUS, KEHTIV_ALATES) "
                             "VALUES (1, 'ERI20', 7, CURRENT_DATE - 10)")});
        partners = std::make_unique<zq::partners::TdmPartnerData>(m);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(m, *partners);
        windows.services.dmPartnerData = partners.get();
        windows.services.dmLaduMainData = ladu.get();
        ladu->RefreshBaseData(true);
        hk = std::make_unique<zq::ledger::pricelists::TdmHinnakirjad>(m, *partners, *ladu);
        windows.services.dmHinnakirjad = hk.get();
        partners->quPartner().open();
        EXPECT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
        auto list = showList<TfmPartneriEriHinnad>(&m.trBaasAndmed(), true);
        list->RunQuery(false);
        return list;
    }
    QStringList codes(TfmPartneriEriHinnad& list) {
        return column(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")),
                      QStringLiteral("ArtKood"));
    }
    QLineEdit* edit(QWidget& w, const char* name) {
        return zq::test::child<QLineEdit>(w, QString::fromLatin1(name));
    }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> hk;
};

TEST_F(PartnerSpecialPrices, TheSearchNarrowsByCodeNameAndTheDateARowHoldsOn) {
    auto list = openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Partneri erihinnad"));
    EXPECT_EQ(codes(*list), (QStringList{QStringLiteral("ERI20"), QStringLiteral("PLIIATS")}));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    const struct {
        const char* kood;
        const char* nimi;
        QString kuup;
        QStringList expected;
    } cases[] = {
        // The price that ended yesterday does not hold today.
        {"", "", today, {QStringLiteral("ERI20")}},
        {"", "", yesterday, {QStringLiteral("ERI20"), QStringLiteral("PLIIATS")}},
        {"PLIIATS", "", QString(), {QStringLiteral("PLIIATS")}},
        {"", "protsendi", QString(), {QStringLiteral("ERI20")}},
        // A hostile code is a text compared, never a piece of the statement.
        {"x')OR(1=1", "", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kood) + "|" + c.nimi + "|" + c.kuup.toStdString());
        edit(*list, "edArtKood")->setText(QString::fromLatin1(c.kood));
        edit(*list, "edArtNimi")->setText(QString::fromLatin1(c.nimi));
        edit(*list, "edKehtivKuup")->setText(c.kuup);
        list->RunQuery(false);
        EXPECT_EQ(codes(*list), c.expected);
    }
}

TEST_F(PartnerSpecialPrices, TheEditorKeepsAPriceOrADiscountAndWorksBackFromTheVatPrice) {
    auto list = openList();
    bool opened = false;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmPartneriEriHindEdit*>(w);
        ASSERT_NE(form, nullptr);
        // Each typed field is written when the focus leaves it, as a user's.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        opened = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Partneri erihind"));
        typeInto(edit(*form, "edArtId"), QStringLiteral("ERI20"));
        typeInto(edit(*form, "edKehtivAlates"), QStringLiteral("01.06.2010"));
        typeInto(edit(*form, "edSoodustus"), QStringLiteral("5"));
        // 120 with a 20 % rate is 100 without; the discount gives way.
        typeInto(edit(*form, "edHindKM"), QStringLiteral("120"));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    ASSERT_TRUE(opened);
    // The currency is the national one of the start date.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PART_ART_ERIHIND WHERE PART_ID = 1 AND ART_ID = 'ERI20' "
                             "AND HIND = 100 AND SOODUSTUS IS NULL AND VAL_KOOD = 'EEK'")),
        1);

    // A discount typed on the priced row empties the price and its mark.
    ASSERT_TRUE(hk->quPartnEriHinnad().locate(QStringLiteral("VAL_KOOD"), QStringLiteral("EEK")));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmPartneriEriHindEdit*>(w);
        ASSERT_NE(form, nullptr);
        // Each typed field is written when the focus leaves it, as a user's.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        typeInto(edit(*form, "edSoodustus"), QStringLiteral("12,5"));
        edit(*form, "edMinKogus")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(edit(*form, "edHind")->text().isEmpty());
        EXPECT_TRUE(edit(*form, "edHindKM")->text().isEmpty());
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PART_ART_ERIHIND WHERE PART_ID = 1 AND ART_ID = 'ERI20' "
                             "AND HIND IS NULL AND FIX_HIND IS NULL AND SOODUSTUS = 12.5")),
        1);
}

TEST_F(PartnerSpecialPrices, APriceWithoutACurrencyIsRefusedAndTheEditorStaysOpen) {
    auto list = openList();
    QString refusal;
    bool stayedOpen = false;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmPartneriEriHindEdit*>(w);
        ASSERT_NE(form, nullptr);
        // Each typed field is written when the focus leaves it, as a user's.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        typeInto(edit(*form, "edArtId"), QStringLiteral("ERI20"));
        typeInto(edit(*form, "edHind"), QStringLiteral("10"));
        typeInto(edit(*form, "edValKood"), QString());
        const qsizetype before = dialogs.Messages().size();
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
        if (dialogs.Messages().size() > before)
            refusal = dialogs.Messages().last();
        stayedOpen = form->isVisible();
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusal, QStringLiteral("Konkreetse erihinna korral tuleb määrata ka valuuta!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_ART_ERIHIND WHERE PART_ID = 1")), 2);
}

// The history lists the versions a change and a delete ended beside the
// ones that hold, starts on the version of the price the list stands on,
// and shows that version's delivery terms below.
TEST_F(PartnerSpecialPrices, TheHistoryKeepsChangedAndDeletedPricesAndStartsOnTheCurrentOne) {
    auto list = openList();
    // A change is stamped anew, as the list's editor has it stamped.
    exec({QStringLiteral(
              "UPDATE PART_ART_ERIHIND SET SOODUSTUS = 8, MADE = NULL WHERE PART_ID = 1 AND ART_ID = "
              "'ERI20'"),
          QStringLiteral("INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) SELECT PA_AR_ER_ID, 2 "
                         "FROM PART_ART_ERIHIND WHERE PART_ID = 1 AND ART_ID = 'ERI20'"),
          QStringLiteral("DELETE FROM PART_ART_ERIHIND WHERE PART_ID = 1 AND ART_ID = 'PLIIATS'")});
    list->RunQuery(false);
    ASSERT_TRUE(hk->quPartnEriHinnad().locate(QStringLiteral("ART_ID"), QStringLiteral("ERI20")));
    const int priceId = hk->quPartnEriHinnad().fieldByName(QStringLiteral("PA_AR_ER_ID")).asInteger();
    bool opened = false;
    whenModal([&](QWidget* w) {
        const auto close = qScopeGuard([w] {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        auto* history = qobject_cast<TfmPartEriHindadeAjalugu*>(w);
        ASSERT_NE(history, nullptr);
        opened = true;
        EXPECT_EQ(history->windowTitle(), QStringLiteral("Partneri erihindade ajalugu"));
        const QTableView* grid = zq::test::child<QTableView>(*history, QStringLiteral("DBGrid1"));
        // ERI20: the first version (7 %) and the one that holds (8 %);
        // PLIIATS and the demo's two prices the fixture removed: only their
        // deleted versions.
        EXPECT_EQ(column(grid, QStringLiteral("ArtKood")),
                  (QStringList{QStringLiteral("ERI20"), QStringLiteral("ERI20"), QStringLiteral("MARKER"),
                               QStringLiteral("PLIIATS"), QStringLiteral("VIHIK")}));
        EXPECT_EQ(column(grid, QStringLiteral("Kehtiv")),
                  (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0")}));
        const QStringList kustutaja = column(grid, QStringLiteral("Kustutaja"));
        ASSERT_EQ(kustutaja.size(), 5);
        for (int i = 0; i < kustutaja.size(); ++i)
            EXPECT_EQ(kustutaja[i].isEmpty(), i == 1) << i;
        zq::db::DataSet& versions = hk->quPartnEriHinnadAjalugu();
        EXPECT_EQ(versions.fieldByName(QStringLiteral("PA_AR_ER_ID")).asInteger(), priceId);
        EXPECT_EQ(versions.fieldByName(QStringLiteral("KEHTIV")).asInteger(), 1);
        EXPECT_EQ(column(zq::test::child<QTableView>(*history, QStringLiteral("dbgrTarneTAjalugu")),
                         QStringLiteral("TarneTingimus")),
                  QStringList{QStringLiteral("Tehasest")});
        // A price that holds no more: the item's version that holds now.
        EXPECT_FALSE(history->LocateCurrent(999999, QStringLiteral("PLIIATS")));
        EXPECT_TRUE(history->LocateCurrent(999999, QStringLiteral("ERI20")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btAjalugu")));
    ASSERT_TRUE(opened);
    // The window took its rows with it.
    EXPECT_FALSE(hk->quPartnEriHinnadAjalugu().isActive());
}

// The printout belongs to the warehouse program: without it there is no
// button; with it the button prints the partner of the rows.
TEST_F(PartnerSpecialPrices, ThePrintButtonHandsThePartnerToTheProgramsPrintout) {
    auto list = openList();
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btPrintEriHinnad"))->isVisible());
    zq::db::Transaction* tr = list->GetTransaction();
    list.reset();
    PrintLog log;
    const std::vector<int>& printed = log.printed;
    windows.services.partEriHinnadPrint = &log;
    auto withPrint = showList<TfmPartneriEriHinnad>(tr, true);
    withPrint->RunQuery(false);
    auto* print = zq::test::child<QPushButton>(*withPrint, QStringLiteral("btPrintEriHinnad"));
    EXPECT_TRUE(print->isVisible());
    click(print);
    EXPECT_EQ(printed, std::vector<int>{1});
    withPrint.reset();
    windows.services.partEriHinnadPrint = nullptr;
}

} // namespace
