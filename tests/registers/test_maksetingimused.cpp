// The payment-term list: its search statement, the partner's own terms
// first, and the broker's payment-term pick with real keys.
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmmaksetingimusedlist.h"
#include "registers/register_list.h"
#include "registers/register_pickers_items.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmMakseTingimusedList;
using zq::registers::TMakseTingimusSearch;

// Calls the statement builder directly, without a window. Parameters are numbered in the order
// they enter the text: the partner sits in the select list and takes S1, so the name gets S2 and
// the payment method S3.
TEST(MakseTingimusedSearch, StatementFromTheSearchControls) {
    TMakseTingimusSearch s;
    zq::db::SearchSelect select = zq::registers::makseTingimusedSelect(s);
    QStringList lines = select.lines;
    EXPECT_TRUE(lines.first().startsWith(QLatin1String("select AEG, ALE_ETTE, MAKSE_T_ID, NIMI")));
    EXPECT_EQ(lines.last(), QStringLiteral("order by AEG"));
    // With nothing filled in there is only the select line and the order line, so an untouched
    // search adds no WHERE.
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(select.params.isEmpty());
    // The blanks around the name are cut and the quote stays. What is left, O'Brien, has 7
    // characters, which is where VARCHAR(7) below comes from.
    s.nimi = QStringLiteral(" O'Brien ");
    s.makseAeg = QStringLiteral("10..30");
    // Zero is a real payment method here and gives its own AND line. The untouched value in the
    // first half of the test gave none.
    s.makseViis = 0;
    s.partId = 21;
    select = zq::registers::makseTingimusedSelect(s);
    lines = select.lines;
    EXPECT_TRUE(lines.first().contains(QLatin1String("PARTNER.PART_ID = :S1) as ON_PART")));
    EXPECT_EQ(lines[1], QStringLiteral("WHERE NIMI CONTAINING CAST(:S2 AS VARCHAR(7))"));
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("AND (")));
    EXPECT_TRUE(lines[2].contains(QLatin1String("AEG")));
    EXPECT_EQ(lines[3], QStringLiteral("AND MAKSE_VIIS = :S3"));
    // The 1 is a column position, so a column put in front of the select list would change the
    // sort. Without a partner the order is by AEG alone.
    EXPECT_EQ(lines.last(), QStringLiteral("order by 1 desc nulls last, AEG"));
    // The maps are compared whole. The days have no parameter, because their criterion is written
    // into the statement text, and that is why the refusal below matters.
    EXPECT_EQ(select.params, (QVariantMap{{QStringLiteral("S1"), 21},
                                          {QStringLiteral("S2"), QStringLiteral("O'Brien")},
                                          {QStringLiteral("S3"), 0}}));
    // Days that are no criteria expression are refused, not spliced in.
    s.makseAeg = QStringLiteral("1); DROP TABLE MAKSE_T --");
    EXPECT_THROW(zq::registers::makseTingimusedSelect(s), zq::util::EZQError);
}

class MakseTingimused : public RegisterTest {
protected:
    // Opens the list through the chooser and runs step on it. The step is registered first,
    // because the chooser returns only once the modal list is closed, so every step has to end by
    // choosing or cancelling. The return value goes into r.result, while r.name is filled through
    // the request.
    zq::ui::LookupRequest pick(const QString& text, const QString& partner, int currentId,
                               std::function<void(TfmMakseTingimusedList&)> step) {
        whenModal([step](QWidget* w) {
            auto* list = qobject_cast<TfmMakseTingimusedList*>(w);
            ASSERT_NE(list, nullptr);
            step(*list);
        });
        zq::ui::LookupRequest r;
        r.kind = 78;
        r.searchText = text;
        r.contextId = currentId;
        r.result = zq::registers::ChooseMakseTingimus(set.services, r, partner, zq::registers::kModeReadOnly);
        return r;
    }
};

// A partner whose sales term is 30 days and purchase term 14 days: those two
// first (14, then 30), the others after them by their days; Down and Enter
// choose the second.
TEST_F(MakseTingimused, PartnersOwnTermsComeFirst) {
    // Term 3 is the 30-day one, as the result below shows, and term 1 the 14-day one.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE PARTNER SET DEF_MAKSE_T_ID = 3, DEF_O_MAKSE_T_ID = 1 WHERE PART_ID = 21")});
    QStringList shown;
    const auto r = pick({}, QStringLiteral("21"), 0, [&](TfmMakseTingimusedList& list) {
        // Read before the keys, since Return closes the list. The strings are kept outside the
        // lambda for the checks after it.
        shown = column(list, QStringLiteral("NIMI"));
        zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->setFocus();
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Down);
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    });
    // The partner's terms are only moved to the front; the other two remain in the list.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{QStringLiteral("14 päeva"), QStringLiteral("30 päeva")}));
    EXPECT_EQ(r.result, QStringLiteral("3"));
    EXPECT_EQ(r.name, QStringLiteral("30 päeva"));
}

// One window goes through four searches. Criteria are joined with AND, so each field is emptied
// before the next is tried: "päeva" left in the name would hide "Sularaha" from the search by
// method.
TEST_F(MakseTingimused, NameDaysAndMethodNarrowTheList) {
    QStringList byName, byDays, byMethod, anyMethod;
    const auto r = pick(QStringLiteral("päeva"), {}, 0, [&](TfmMakseTingimusedList& list) {
        // Nothing has been typed yet. The search text of the request has already filled the name
        // and filtered the list.
        byName = column(list, QStringLiteral("NIMI"));
        zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->clear();
        // The range takes in 14 and leaves out 30.
        typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edMakseAeg")),
                     QStringLiteral("10..20"));
        byDays = column(list, QStringLiteral("NIMI"));
        zq::test::child<QLineEdit>(list, QStringLiteral("edMakseAeg"))->clear();
        zq::test::child<QComboBox>(list, QStringLiteral("cbMakseViis"))->setCurrentIndex(2); // "Sulas"
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOtsi")), Qt::LeftButton);
        byMethod = column(list, QStringLiteral("NIMI"));
        // Index 0 of the box means any method and brings all four terms back, unlike the value 0
        // in the search structure, which filters.
        zq::test::child<QComboBox>(list, QStringLiteral("cbMakseViis"))->setCurrentIndex(0);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOtsi")), Qt::LeftButton);
        anyMethod = column(list, QStringLiteral("NIMI"));
        // Escape leaves without a choice, so the result is empty.
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    EXPECT_EQ(byName, (QStringList{QStringLiteral("14 päeva"), QStringLiteral("30 päeva")}));
    EXPECT_EQ(byDays, QStringList{QStringLiteral("14 päeva")});
    EXPECT_EQ(byMethod, QStringList{QStringLiteral("Sularaha")});
    EXPECT_EQ(anyMethod.size(), 4);
    EXPECT_EQ(r.result, QString());
}

// The broker's kind 78 with a current id stands on it; OK takes it.
TEST_F(MakseTingimused, BrokerPickStandsOnTheCurrentTerm) {
    // Each module is built on the one before it, so this order is needed, and as locals they are
    // destroyed in reverse.
    zq::partners::TdmPartnerData partners(zq());
    zq::ledger::TdmLaduMainData ladu(zq(), partners);
    zq::warehouse::TdmOtsijaLadu otsija(zq(), ladu);
    // The broker gets its pickers here, which must happen before it is asked to choose.
    zq::registers::installWarehousePickers(otsija, otsija.ArtikkelPicker, set.services,
                                           [] { return zq::registers::kModeReadOnly; });
    QString nameEdit;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmMakseTingimusedList*>(w);
        ASSERT_NE(list, nullptr);
        // Read while the list is still open, before OK closes it.
        nameEdit = zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text();
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QString name;
    // The current id 4 wins over the typed text: "Ettemaks" does not reach the name edit, and OK
    // returns the term the list stands on, "Sularaha".
    EXPECT_EQ(otsija.ChooseMakseTingimus(QStringLiteral("Ettemaks"), nullptr, {}, 4, &name),
              QStringLiteral("4"));
    EXPECT_EQ(name, QStringLiteral("Sularaha"));
    EXPECT_EQ(nameEdit, QString());
}

} // namespace
} // namespace zq::test
