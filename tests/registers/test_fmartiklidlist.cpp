// The items list over the warehouse main data's item dataset: the list and a
// card editing its row see one row; delete with replacement with its
// questions and refusals; "Laojääk" on a service.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartiklidlist.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmArtiklidList;
using zq::util::DialogAnswer;

// Builds the warehouse data modules an items list needs and publishes them through set.services.
// The modules are owned here by unique_ptr while the services hold raw pointers, so a pointer must
// be cleared before its module is freed. The tests drive the list directly and answer its dialogs
// in advance through dialogs and whenModal.
class FmArtiklidList : public RegisterTest {
protected:
    // The build order follows the constructor arguments: partners first, then ladu, which takes
    // partners, then the three modules that take both. Each address is published only once its
    // module exists.
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmLaduMainData = ladu.get();
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(zq(), *partners, *ladu);
        set.services.dmArtVar = artVar.get();
        pakendiMaterjalid =
            std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(zq(), *partners, *ladu);
        // Takes pakendiMaterjalid by dereferencing it, so that module has to be built first.
        artDetails = std::make_unique<zq::ledger::artdetails::TdmArtDetails>(zq(), *partners, *ladu,
                                                                             *pakendiMaterjalid);
        set.services.dmArtDetails = artDetails.get();
        set.services.dmPakendiMaterjalid = pakendiMaterjalid.get();
    }
    // Undoes SetUp in reverse: the service pointers go before the modules they point to, and
    // artDetails goes before pakendiMaterjalid and ladu, which it was built from. The base
    // TearDown comes last because the modules were built on zq().
    void TearDown() override {
        set.services.dmLaduMainData = nullptr;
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
    // The caller owns the list, which works on ladu's dataset and transaction; as a local of the
    // test it is gone before TearDown frees ladu. The false argument opens it outside the
    // register, which is why "Hinnad" stays hidden here; the price test passes true.
    std::unique_ptr<TfmArtiklidList> openList() {
        auto list = std::make_unique<TfmArtiklidList>(set.services, nullptr, &ladu->trBaasAndmed(), false,
                                                      zq::registers::kModeEditable);
        showWindow(*list);
        return list;
    }
    // Counts in a transaction of its own, not the list's, so a result of 0 means the delete has
    // been committed. The code is compared as given and must be in its stored upper case. COUNT
    // yields one row even when nothing matches, so the value is read without a check for an empty
    // result.
    int itemCount(const QString& code) {
        zq::db::Transaction tr(dm->GetFirmaBaas());
        zq::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID = :ID"));
        q.setParam(QStringLiteral("ID"), code);
        q.execute();
        return q.value(0).toInt();
    }
    // The replacement picker's step: the code typed and chosen with OK; the
    // picker's base-item filter is kept.
    void pickReplacement(const QString& code, int* baseItemFilter = nullptr) {
        // Must be called before DeleteRecord, which does not return while the picker is open. The
        // handler runs after this method has returned, hence the captures by value; the int behind
        // baseItemFilter has to outlive the picker.
        whenModal([this, code, baseItemFilter](QWidget* w) {
            auto* picker = qobject_cast<TfmArtiklidList*>(w);
            ASSERT_NE(picker, nullptr);
            if (baseItemFilter)
                *baseItemFilter = picker->BaseItemFilter;
            // Setting the text does not search by itself; the click on btOtsi does, and btOk then
            // takes the row found.
            zq::test::child<QLineEdit>(*picker, QStringLiteral("edKood"))->setText(code);
            QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOtsi")),
                              Qt::LeftButton);
            QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }

    // Declared in the order of dependency, so that the implicit destruction, which runs backwards,
    // would also free the dependants first.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
};

// What a card changes on the module's item dataset is the list's own row.
TEST_F(FmArtiklidList, ListAndCardEditOneRow) {
    auto list = openList();
    // Compares addresses: the list shows the module's own dataset and not a second one over the
    // same table. The rest of the test relies on this.
    EXPECT_EQ(list->GetDataSet(), &ladu->quArtiklid());
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("vihik"));
    ASSERT_EQ(column(*list, QStringLiteral("ART_ID")), QStringList{QStringLiteral("VIHIK")});
    zq::db::QueryDataSet& card = ladu->quArtiklid();
    card.edit();
    card.setValue(QStringLiteral("NIMI"), QStringLiteral("Joonega vihik"));
    card.post();
    // Makes the posted name visible to the separate transaction below while the list's transaction
    // and its open rows carry on. Without it the query on ARTIKKEL would still read the old name.
    ladu->trBaasAndmed().commitRetaining();
    auto* grid = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"));
    QStringList shown;
    // Looks through every column of row 0, the only row after the search, so the test does not
    // depend on where the name column stands.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        shown << grid->model()->index(0, c).data().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Joonega vihik"))) << shown.join(u'|').toStdString();
    zq::db::Transaction tr(dm->GetFirmaBaas());
    zq::db::Query q(tr, QStringLiteral("SELECT NIMI FROM ARTIKKEL WHERE ART_ID = 'VIHIK'"));
    q.execute();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Joonega vihik"));
    // The price with VAT the module works out follows on the same row.
    card.edit();
    // The price with VAT has to be there as soon as the base price is set, before any post. Only
    // its presence is checked, so the test does not depend on the VAT rate.
    card.setValue(QStringLiteral("BAASHIND"), zq::Decimal::fromInt(10).toVariant());
    EXPECT_FALSE(card.value(QStringLiteral("BAASHIND_KM")).isNull());
    // Drops the unposted price of 10 and takes the shared dataset out of edit state.
    card.cancel();
}

// Reaches the delegate's style of a cell, as the grid paints it.
struct StyleProbe : QStyledItemDelegate {
    // initStyleOption is protected in QStyledItemDelegate. Naming it through the derived
    // StyleProbe is allowed and gives a pointer to the base's member, which can be called on any
    // styled delegate; the call is virtual, so an override in the grid's delegate runs. A delegate
    // of another kind leaves the option at its defaults.
    static QStyleOptionViewItem styleOf(QAbstractItemDelegate* delegate, const QModelIndex& index) {
        QStyleOptionViewItem option;
        auto* styled = dynamic_cast<QStyledItemDelegate*>(delegate);
        if (styled)
            (styled->*(&StyleProbe::initStyleOption))(&option, index);
        return option;
    }
};

// A base item's row is drawn in italics, its variants' rows upright.
TEST_F(FmArtiklidList, BaseItemRowsAreItalic) {
    auto list = openList();
    // The % is a wildcard: the search brings the base item JOONLAUD together with the items whose
    // codes begin with it.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("joonlaud%"));
    const QStringList codes = column(*list, QStringLiteral("ART_ID"));
    ASSERT_TRUE(codes.contains(QStringLiteral("JOONLAUD"))) << codes.join(u'|').toStdString();
    auto* grid = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"));
    // The codes are in the order of the grid's rows, so one index serves both. Italic is expected
    // exactly where the code is JOONLAUD, and its absence is checked on the other rows.
    for (int row = 0; row < codes.size(); ++row) {
        const QModelIndex index = grid->model()->index(row, 0);
        EXPECT_EQ(StyleProbe::styleOf(grid->itemDelegateForIndex(index), index).font.italic(),
                  codes.at(row) == QStringLiteral("JOONLAUD"))
            << codes.at(row).toStdString();
    }
}

// The name and group edits search with Enter; a group given by number and
// the packaging entry "(määramata)" narrow the rows.
TEST_F(FmArtiklidList, SearchEditsOfTheSecondRow) {
    auto list = openList();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("vihik"));
    EXPECT_EQ(column(*list, QStringLiteral("ART_ID")), QStringList{QStringLiteral("VIHIK")});
    // VIHIK is not in group 2, so a name left in place could spoil the next search; cleared, only
    // the group narrows the rows.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edArtGrupp")), QStringLiteral("2"));
    EXPECT_EQ(column(*list, QStringLiteral("ART_ID")), QStringList{QStringLiteral("RAAMAT")});
    auto* pakend = zq::test::child<QComboBox>(*list, QStringLiteral("dbcbPakendiMaterjal"));
    // The entries are checked by position: "(määramata)" comes ahead of the first material.
    EXPECT_EQ(pakend->itemText(1), QStringLiteral("(määramata)"));
    EXPECT_EQ(pakend->itemText(2), QStringLiteral("Papp ja kartong"));
}

// Each case runs the same chain: two questions answered Yes, the picker, then a refusal or a last
// question. The last question names the stock state of both items when they differ, as for MARKER
// (JAH) and TRANSPORT (EI); for VIHIK and RAAMAT the text runs on without it.
TEST_F(FmArtiklidList, DeleteWithReplacement) {
    struct Case {
        const char* what;
        const char* deleted;
        const char* replacement; // null: the user cancels the choice of a replacement
        bool confirmLast;
        const char* message;      // shown instead of the last question
        const char* questionPart; // part of the last question
        bool gone;
    } const cases[] = {
        {"replaced by itself", "PLIIATS", "PLIIATS", false, "Artiklit ei saa iseendaga asendada!", nullptr,
         false},
        {"a stocked item by a service", "MARKER", "TRANSPORT", true, nullptr,
         "'MARKER' 'Tahvlimarker'\r\n(ladustatud: JAH (kaup))\r\n\r\nja asendame igal pool seostes artikliga "
         "'TRANSPORT' 'Transporditeenus'\r\n(ladustatud: EI (teenus)) ?",
         true},
        {"cancelled at the last question", "VIHIK", "RAAMAT", false, nullptr,
         "'VIHIK' 'Ruuduline vihik'\r\nja asendame igal pool seostes artikliga 'RAAMAT'", false},
    };
    // The list is new for each case but the database is shared. Only MARKER is deleted, and no
    // other case uses it.
    for (const Case& c : cases) {
        auto list = openList();
        const QString code = QString::fromUtf8(c.deleted);
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), code);
        ASSERT_EQ(column(*list, QStringLiteral("ART_ID")), QStringList{code}) << c.what;
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kustutada?"));
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("asendava artikli"));
        // Starts at a value that is never expected, so a picker that did not open fails the check
        // below.
        int filter = -1;
        pickReplacement(QString::fromUtf8(c.replacement), &filter);
        // Replacing PLIIATS by itself is refused before the last question, so no answer is
        // prepared for it.
        if (c.questionPart)
            dialogs.Answer(c.confirmLast ? DialogAnswer::Ok : DialogAnswer::Cancel,
                           QString::fromUtf8(c.questionPart));
        list->DeleteRecord();
        EXPECT_EQ(filter, 1) << c.what; // an ordinary item is replaced by an ordinary one
        EXPECT_EQ(dialogs.Problems(), QStringList()) << c.what;
        if (c.message) {
            EXPECT_TRUE(dialogs.Messages().contains(QString::fromUtf8(c.message))) << c.what;
        }
        EXPECT_EQ(itemCount(code), c.gone ? 0 : 1) << c.what;
        if (c.gone) {
            // The list still searches for the deleted code and must have dropped the row without a
            // new search.
            EXPECT_EQ(column(*list, QStringLiteral("ART_ID")), QStringList{}) << c.what;
        }
        list->close();
    }
}

// A base item is replaced only by a base item; a refused first question
// changes nothing.
TEST_F(FmArtiklidList, BaseItemReplacementAndNo) {
    // BAASARTIKKEL = 1 makes SARK a base item. It is inserted before the list opens so that the
    // search can find it.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAASARTIKKEL) "
                                "VALUES ('SARK', 'Särk', 'tk', 1, 1)")});
    auto list = openList();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("sark"));
    // Only one answer and no picker handler are prepared: No has to end the chain at the first
    // question.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("kustutada?"));
    list->DeleteRecord();
    EXPECT_EQ(itemCount(QStringLiteral("SARK")), 1);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kustutada?"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("asendava artikli"));
    int filter = -1;
    // Not pickReplacement, because this picker is left with Escape and nothing chosen. The filter
    // is read first, while the picker is still open.
    whenModal([&filter](QWidget* w) {
        auto* picker = qobject_cast<TfmArtiklidList*>(w);
        ASSERT_NE(picker, nullptr);
        filter = picker->BaseItemFilter;
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    list->DeleteRecord();
    // 2 limits the picker to base items, where an ordinary item such as MARKER gets 1.
    EXPECT_EQ(filter, 2);
    EXPECT_EQ(itemCount(QStringLiteral("SARK")), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(FmArtiklidList, StockOfAServiceIsRefused) {
    auto list = openList();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("transport"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btArtLaoJaagid")), Qt::LeftButton);
    // The whole list of messages is compared, so the refusal must be the only one shown.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Artikkel 'TRANSPORT' ei ole ladustatav")});
    // "Hinnad" is for the administrator role in the register only.
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btArtHinnad"))->isVisible());
}

// "Hinnad" in the register of the administrator role: the item's base price,
// today's sales price and its price in each price list, in the simple list.
TEST_F(FmArtiklidList, PricesOfTheItemInTheRegister) {
    zq::warehouse::TdmOtsijaLadu otsija(zq(), *ladu);
    QString caption;
    QStringList rows;
    // Stands in for the pick window: it notes the caption, walks the dataset while the call lasts
    // and returns false, so nothing is picked. A row becomes name=price with two decimals, such as
    // "Hulgihinnad=0.44"; a null price counts as zero.
    otsija.SimplePickList = [&](const zq::lookup::TSimplePickRequest& pick, QString&, QString&) {
        caption = pick.caption;
        for (pick.dataSet->first(); !pick.dataSet->eof(); pick.dataSet->next())
            rows << pick.dataSet->value(QStringLiteral("NIMI")).toString().trimmed() + u'=' +
                        zq::Decimal::fromVariant(pick.dataSet->value(QStringLiteral("HIND")))
                            .value_or(zq::Decimal())
                            .rescaled(2)
                            .toString();
        return false;
    };
    set.services.dmOtsija = &otsija;
    {
        // Another role than the administrator's sees no prices.
        dm->AdminRoleName = QStringLiteral("KEEGI_MUU");
        // Built after the role name is changed, and in a block of its own so that it is gone
        // before the second list opens on the same dataset.
        TfmArtiklidList other(set.services, nullptr, &ladu->trBaasAndmed(), true,
                              zq::registers::kModeEditable);
        showWindow(other);
        EXPECT_FALSE(zq::test::child<QPushButton>(other, QStringLiteral("btArtHinnad"))->isVisible());
    }
    // Makes the role of the current connection the administrator's, so the next list shows the
    // button.
    dm->AdminRoleName = dm->RoleName();
    TfmArtiklidList list(set.services, nullptr, &ladu->trBaasAndmed(), true, zq::registers::kModeEditable);
    showWindow(list);
    auto* hinnad = zq::test::child<QPushButton>(list, QStringLiteral("btArtHinnad"));
    ASSERT_TRUE(hinnad->isVisible());
    typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("pliiats"));
    QTest::mouseClick(hinnad, Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Artikli 'PLIIATS' hinnad"));
    // The base price first, then the item's prices of the demo lists.
    ASSERT_GE(rows.size(), 2);
    // Only the name of the first row is checked; the amount of the base price is left open.
    EXPECT_TRUE(rows.at(0).startsWith(QStringLiteral("Baashind="))) << rows.at(0).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Hulgihinnad=0.44"))) << rows.join(u' ').toStdString();
    // otsija is a local of this test and TearDown does not clear this pointer, so it is cleared
    // here.
    set.services.dmOtsija = nullptr;
}

} // namespace
} // namespace zq::test
