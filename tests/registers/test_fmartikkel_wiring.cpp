// The items list and the item card joined: "Lisa" and "Muuda" open the card
// on the list's row, closing posts or drops the row, "Hoia avatud" passes
// from card to card, the card's tabs are the register pages, and the item
// choice of the quantity table keeps only its own filters.
#include "core/db/query.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/artikkel_page.h"
#include "registers/artikkel_page_laokohad.h"
#include "registers/artikkel_page_vasted.h"
#include "registers/fmartikkel.h"
#include "registers/fmartiklidlisaladukog.h"
#include "registers/register_list.h"
#include "tests/registers/fmartikkel_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/master_record_log.h"
#include "tests/support/modal_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TArtikkelCardPage;
using zq::registers::TfmArtiklidList;

// The program's side of the cards: the workstation's warehouse "1" and
// nothing else.
class TLaduOneHooks : public zq::registers::TArtikkelCardHooks {
public:
    void ShowArtLaojaagid(const QString&, zq::db::Transaction*, int) override {}
    int DefaultLaduId() override { return -1; }
    bool ArtLaduKogusedOpen() override { return false; }
    bool EditArtLaduKogused(const QString&, const QString&, const QString&, zq::Decimal&) override {
        return false;
    }
    QString DefaultLadu() override { return QStringLiteral("1"); }
};

class CardWiring : public ArtikkelCard {
protected:
    std::unique_ptr<TfmArtiklidList> openList() {
        auto list = std::make_unique<TfmArtiklidList>(set.services, nullptr, &ladu->trBaasAndmed(), true,
                                                      zq::registers::kModeEditable);
        list->AfterConstruction();
        showWindow(*list);
        return list;
    }
    int itemCount(const char* code) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID = '") +
                                           QString::fromLatin1(code) + u'\'')
            .toInt();
    }
};

// "Muuda" opens the card on the row with the list and its hooks; OK posts
// the row and drops the item from the caches; "Hoia avatud" ticked in one
// card is ticked in the next; "Lisa" closed without saving leaves no row.
TEST_F(CardWiring, TheListOpensTheCardOnItsRowAndPostsOrDropsItWhenTheCardCloses) {
    TLaduOneHooks hooks;
    auto list = openList();
    list->CardHooks = &hooks;
    typeAndEnter(child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("VIHIK"));
    ASSERT_EQ(column(*list, QStringLiteral("ART_ID")), QStringList{QStringLiteral("VIHIK")});
    MasterRecordLog log(zq().masterRecordCaches());
    QStringList& forgotten = log.forgotten;
    QString title, defaultLadu;
    bool keepShown = true;
    whenModal([&](QWidget* w) {
        auto* shown = qobject_cast<TfmArtikkel*>(w);
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        keepShown = child<QCheckBox>(*shown, QStringLiteral("cbSalvestamiselEiSulge"))->isChecked();
        defaultLadu =
            child<zq::registers::TArtikkelLaokohadPage>(*shown, QStringLiteral("tsLaokohad"))->defaultLadu();
        typeAndEnter(child<QLineEdit>(*shown, QStringLiteral("dbedNIMI")), QStringLiteral("Ruuduline vihik"));
        child<QPushButton>(*shown, QStringLiteral("btOk"))->click();
    });
    EXPECT_EQ(list->EditRecord(), 1);
    EXPECT_EQ(title, QStringLiteral("Artikkel"));
    EXPECT_FALSE(keepShown);
    EXPECT_EQ(defaultLadu, QStringLiteral("1"));
    EXPECT_EQ(ladu->quArtiklid().state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(text("NIMI"), QStringLiteral("Ruuduline vihik"));
    EXPECT_TRUE(forgotten.contains(QStringLiteral("9|VIHIK"))) << forgotten.join(u' ').toStdString();

    // Ticked and left without saving: the next card starts ticked.
    whenModal([&](QWidget* w) {
        child<QCheckBox>(*w, QStringLiteral("cbSalvestamiselEiSulge"))->click();
        child<QPushButton>(*w, QStringLiteral("btCancel"))->click();
    });
    forgotten.clear();
    EXPECT_EQ(list->EditRecord(), 0);
    EXPECT_TRUE(forgotten.isEmpty());
    whenModal([&](QWidget* w) {
        keepShown = child<QCheckBox>(*w, QStringLiteral("cbSalvestamiselEiSulge"))->isChecked();
        typeAndEnter(child<QLineEdit>(*w, QStringLiteral("dbedART_ID")), QStringLiteral("UUS_VIHIK"));
        child<QPushButton>(*w, QStringLiteral("btCancel"))->click();
    });
    list->AddRecord();
    EXPECT_TRUE(keepShown);
    EXPECT_EQ(ladu->quArtiklid().state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(itemCount("UUS_VIHIK"), 0);
}

// Every register page is a tab of its own under the card's name, opens its
// rows when it comes to the front, and "Vasted" shows only when the page is
// available.
TEST_F(CardWiring, TheCardsTabsAreTheRegisterPagesShownOnDemand) {
    TfmArtikkel& form = open("MARKER");
    auto* tabs = child<QTabWidget>(form, QStringLiteral("PageControl1"));
    struct Case {
        const char* name;
        const char* caption;
        zq::db::QueryDataSet* rows;
    };
    const Case cases[] = {
        {"tsMyygiPakendid", "Müügipakendid", &artDetails->quArtMyygiPakend()},
        {"tsLaokohad", "&Laokohad", &artDetails->quArtLaoKohad()},
        {"tsTarnijad", "Tarnijad", &artDetails->quArtHankijad()},
        {"tsDokumendid", "&Dokumendid/pildid", &ladu->quArtWShopDoc()},
        {"tsRetsept", "Retsept", &artDetails->quArtRetsept()},
        {"tsLisaomadused", "Lisaomadus&ed", &artVar->quArtVarValues()},
        {"tsArtLisaomadused", "&Artiklite lisaomadused", nullptr},
        {"tsMyygimaks", "Müügimaks", nullptr},
        {"tsKokkusobivad", "K&okkusobivad", &artDetails->quArtSeotus()},
        {"tsAsendused", "Ase&ndused", &artDetails->quArtAsendus()},
        {"tsVasted", "Vasted", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shown = qobject_cast<TArtikkelCardPage*>(page(c.name));
        ASSERT_NE(shown, nullptr);
        const int at = tabs->indexOf(shown);
        ASSERT_GE(at, 0);
        EXPECT_EQ(tabs->tabText(at), QString::fromUtf8(c.caption));
        EXPECT_EQ(shown->pageCaption(), QString::fromUtf8(c.caption));
        if (c.rows && tabs->isTabVisible(at)) {
            tabs->setCurrentWidget(page("tsKirjeldus"));
            c.rows->close();
            tabs->setCurrentIndex(at);
            EXPECT_TRUE(c.rows->isActive());
        }
    }
    auto* vasted = qobject_cast<zq::registers::TArtikkelVastedPage*>(page("tsVasted"));
    EXPECT_EQ(pageVisible("tsVasted"), vasted->pageAvailable());
    // The recipe page carries the item's extra production cost.
    tabs->setCurrentWidget(page("tsRetsept"));
    EXPECT_NE(child<QLineEdit>(form, QStringLiteral("edTootmLisakuluHind")), nullptr);
}

// The item choice of the quantity table hides the list's own filters and
// searches by group among the active stocked items only.
TEST_F(CardWiring, TheQuantityTablesChoiceKeepsOnlyItsFiltersAndSearchesByGroup) {
    zq::registers::TfmArtiklidLisaLaduKog choice(set.services, nullptr, &ladu->trBaasAndmed());
    choice.AfterConstruction();
    showWindow(choice);
    for (const char* hidden :
         {"lblPakendiMaterjal", "dbcbPakendiMaterjal", "cbAinultAktiivsed", "cbAinultRetseptid", "lblVeel",
          "btArtLaoJaagid", "btArtHinnad", "edArtAllGruppBtn"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(child<QWidget>(choice, QString::fromLatin1(hidden))->isVisible());
    }
    EXPECT_TRUE(child<QWidget>(choice, QStringLiteral("edArtGrupp"))->isVisible());
    const auto expected = [this](const char* where) {
        QStringList codes;
        zq::db::Transaction tr(dm->GetFirmaBaas());
        zq::db::Query q(tr, QStringLiteral("SELECT ART_ID FROM ARTIKKEL WHERE ON_AKTIIVNE = 1 AND "
                                           "LADUSTATUD = 1 AND ") +
                                QString::fromLatin1(where));
        q.open();
        while (q.next())
            codes << q.value(0).toString().trimmed();
        codes.sort();
        return codes;
    };
    struct Case {
        const char* edit;
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"edArtGrupp", "2", "ART_G_ID = 2"},
        {"edHankija", "1",
         "EXISTS (SELECT 1 FROM ART_HANKIJAD H WHERE H.ART_ID = ARTIKKEL.ART_ID "
         "AND H.PART_ID = 1 AND H.POHIHANKIJA = 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        for (const char* e : {"edArtGrupp", "edHankija"})
            child<QLineEdit>(choice, QString::fromLatin1(e))->clear();
        child<QLineEdit>(choice, QString::fromLatin1(c.edit))->setText(QString::fromLatin1(c.text));
        choice.RunQuery(false);
        QStringList shown = column(choice, QStringLiteral("ART_ID"));
        for (QString& s : shown)
            s = s.trimmed();
        shown.sort();
        EXPECT_EQ(shown, expected(c.where));
    }
}

} // namespace
} // namespace zq::test
