// The web shop's registers over the demo company: their lists, the edit
// windows' pickers and flags, and the keys they hand back.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/webshop_ui/fmveebipoeregistrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::webshop;

// Last constructor argument of every list the tests build themselves; they then append, edit and
// post through that list's dataset.
constexpr int kEditable = 0;

class VeebiPoeRegistrid : public RegisterTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since zq() and set are used right after it. partners must
        // exist before ladu, which is built on a reference to it. The services get plain pointers;
        // the objects stay owned by the fixture.
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
    }
    void TearDown() override {
        // Reverse order of SetUp: ladu was built on partners, so it goes first, and both go before
        // the base fixture they were built from.
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // Reads by a query of its own and not through the list's dataset, so a check covers what
    // reached the table. Tests that saved a row call commitRetaining before they read it here.
    QVariant stored(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    // The transaction handed to each list is also the one the tests commit, so a posted row is
    // covered by tr().commitRetaining().
    zq::db::Transaction& tr() { return dm->trBaasAndmed(); }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

TEST_F(VeebiPoeRegistrid, PaymentMethodsShowTheirAccountBankAndTerm) {
    TfmVeebiPoeMakseViisid list(set.services, nullptr, &tr(), true, kEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Veebipoe makseviisid"));
    EXPECT_TRUE(zq::test::child<QFrame>(list, QStringLiteral("Panel1"))->isHidden());
    zq::db::DataSet& ds = *list.GetDataSet();
    // An assertion that stops the test, because the checks below read whichever row is current and
    // would mean nothing on another one.
    ASSERT_TRUE(ds.locate(QStringLiteral("PAYMENT_METHODS_ID"), QStringLiteral("PANGALINK")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PKONTO_NR")).displayLabel(), QStringLiteral("Pangakonto nr"));
    EXPECT_FALSE(ds.value(QStringLiteral("PKONTO_NR")).toString().trimmed().isEmpty());
    EXPECT_FALSE(ds.value(QStringLiteral("PANGA_NIMI")).toString().trimmed().isEmpty());
    EXPECT_EQ(ds.value(QStringLiteral("MAKSE_T_NIMI")).toString(), QStringLiteral("Ettemaks"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ON_AKTIIVNE")).displayText(), QStringLiteral("Jah"));
    // The result is taken from the current row: standing on PANGALINK it gives that key and the
    // name "Pangalink".
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("PANGALINK"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Pangalink"));

    // A new method: active by default; its term typed by id gets its name.
    ds.append();
    // Read straight after append and before any value is set, so the 1 can only be a default of
    // the new row.
    EXPECT_EQ(ds.value(QStringLiteral("ON_AKTIIVNE")).toInt(), 1);
    ds.setValue(QStringLiteral("PAYMENT_METHODS_ID"), QStringLiteral("KAART"));
    ds.setValue(QStringLiteral("NAME"), QStringLiteral("Kaardimakse"));
    // Only the id is written. The name is never set here, so "Sularaha" after the post shows that
    // it was filled in for id 4.
    ds.setValue(QStringLiteral("MAKSE_T_ID"), 4);
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("MAKSE_T_NIMI")).toString(), QStringLiteral("Sularaha"));
    // Commits but keeps the transaction's context open, so the list's dataset can go on being
    // used.
    tr().commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM W_PAYMENT_METHODS WHERE PAYMENT_METHODS_ID = 'KAART'"))
                  .toString(),
              QStringLiteral("Kaardimakse"));
}

TEST_F(VeebiPoeRegistrid, ATransportMethodTakesItsIdentifierWhenSaved) {
    TfmVeebiPoeTranspordiViisid list(set.services, nullptr, &tr(), true, kEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Transpordiviisid"));
    zq::db::DataSet& ds = *list.GetDataSet();
    ASSERT_TRUE(ds.locate(QStringLiteral("W_TRANSPORT_METHODS_ID"), QStringLiteral("1")));
    EXPECT_EQ(ds.value(QStringLiteral("ART_NIMI")).toString(), QStringLiteral("Transporditeenus"));
    // A step of 0 reads the generator without advancing it. The start value is read and not
    // assumed, because generators are not rolled back with a transaction and may have moved
    // already.
    const qint64 before =
        stored(QStringLiteral("SELECT GEN_ID(GEN_W_TRANSPORT_METHODS_ID, 0) FROM RDB$DATABASE")).toLongLong();
    // Given up, a new row uses no number.
    ds.append();
    // The key is still null while the row is being entered; it is filled in by the time post
    // returns.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("W_TRANSPORT_METHODS_ID")).isNull());
    ds.cancel();
    ds.append();
    ds.setValue(QStringLiteral("NAME"), QStringLiteral("Pakiautomaat"));
    ds.setValue(QStringLiteral("ART_ID"), QStringLiteral("TRANSPORT"));
    ds.post();
    // Shows also that the cancelled row took nothing: with 7 before, this row must get 8, and a
    // number drawn by the first append would have made it 9. Padding of the text key is trimmed
    // before comparing.
    EXPECT_EQ(ds.value(QStringLiteral("W_TRANSPORT_METHODS_ID")).toString().trimmed(),
              QString::number(before + 1));
    EXPECT_EQ(ds.value(QStringLiteral("ART_NIMI")).toString(), QStringLiteral("Transporditeenus"));
    list.SetResult();
    // Compared without trimming, unlike the field above, so the key handed back must carry no
    // padding.
    EXPECT_EQ(list.ResultKey, QString::number(before + 1));
    EXPECT_EQ(list.ResultName, QStringLiteral("Pakiautomaat"));
}

TEST_F(VeebiPoeRegistrid, TheOrderTypePrefixFollowsTheNumberFlag) {
    TfmVeebiPoeTehinguLiigid list(set.services, nullptr, &tr(), true, kEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Veebipoe tehinguliigid"));
    zq::db::DataSet& ds = *list.GetDataSet();
    ASSERT_TRUE(ds.locate(QStringLiteral("ORDER_TYPE"), QStringLiteral("VEEB")));
    EXPECT_EQ(ds.value(QStringLiteral("TEH_LIIK_NIMI")).toString(), QStringLiteral("Müügiarve"));
    // Only the code is handed back.
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("VEEB"));
    EXPECT_EQ(list.ResultName, QString());

    // The edit window works on the list's own dataset and shows its current row, VEEB. It is
    // declared after the list and so is destroyed before it.
    TfmVeebiPoeTehinguLiik form(list.Registrid(), nullptr, &ds);
    auto* number = zq::test::child<QCheckBox>(form, QStringLiteral("cbTellNrDokNr"));
    auto* prefiks = zq::test::child<QLineEdit>(form, QStringLiteral("edPrefiks"));
    auto* label = zq::test::child<QLabel>(form, QStringLiteral("lblPrefiks"));
    EXPECT_TRUE(number->isChecked());
    EXPECT_TRUE(prefiks->isEnabled());
    EXPECT_EQ(prefiks->text(), QStringLiteral("W"));
    // Clearing the flag disables the prefix; the stored prefix stays.
    ds.edit();
    // click() acts as a user's press and flips the box from checked to cleared; the row was put
    // into edit state just before.
    number->click();
    EXPECT_FALSE(prefiks->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    form.SaveData();
    tr().commitRetaining();
    // Both columns are joined so that one query checks them: flag 0 and prefix W give "0W". A null
    // in either would make the whole result null and fail the check.
    EXPECT_EQ(stored(QStringLiteral("SELECT TELL_NR_TO_DOK_NR || DOK_NR_PREFIKS FROM W_ORDER_TYPES "
                                    "WHERE ORDER_TYPE = 'VEEB'"))
                  .toString(),
              QStringLiteral("0W"));

    // A new type: the order number goes to no document, the goods issue is
    // made automatically, and the prefix starts disabled.
    ds.append();
    // The column name is added to the message, since a failure inside the loop would not tell
    // which flag was wrong.
    for (const auto& [field, v] : {std::pair{"TELL_NR_TO_DOK_NR", 0}, std::pair{"TELL_NR_TO_ETTEM_DOK_NR", 0},
                                   std::pair{"TEE_L_DOK_AUTOM", 1}})
        EXPECT_EQ(ds.value(QString::fromLatin1(field)).toInt(), v) << field;
    ds.setValue(QStringLiteral("ORDER_TYPE"), QStringLiteral("EKSPORT"));
    ds.setValue(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("MYA"));
    ds.post();
    // The saved row comes back with the type's name.
    EXPECT_EQ(ds.value(QStringLiteral("TEH_LIIK_NIMI")).toString(), QStringLiteral("Müügiarve"));
    tr().commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("SELECT TEH_LIIK_KOOD FROM W_ORDER_TYPES WHERE ORDER_TYPE = 'EKSPORT'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("MYA"));
}

TEST_F(VeebiPoeRegistrid, TheLookupsPickATransportMethodFromItsList) {
    zq::warehouse::TdmOtsijaLadu broker(zq(), *ladu);
    // Ties the broker to the transport method list, so that LookupByKind below can open it.
    installTranspordiViisPicker(broker, set.services, [] { return 1; });
    // Registered before the lookup starts, because LookupByKind returns only after the list has
    // been closed, and this handler is what closes it.
    whenModal([](QWidget* w) {
        auto* list = qobject_cast<TfmVeebiPoeTranspordiViisid*>(w);
        ASSERT_NE(list, nullptr);
        try {
            // A failed step closes the list, so that the lookup ends.
            const bool found =
                list->GetDataSet()->isActive() &&
                list->GetDataSet()->locate(QStringLiteral("W_TRANSPORT_METHODS_ID"), QStringLiteral("1"));
            // EXPECT and not ASSERT: a failed ASSERT would return from the handler at once and
            // leave the list open.
            EXPECT_TRUE(found);
            if (found)
                list->AcceptChoice();
            else
                list->reject();
        } catch (const std::exception& e) {
            // The exception is recorded as a failure here, as it must not travel out through Qt's
            // event handling.
            ADD_FAILURE() << e.what();
            list->reject();
        }
    });
    zq::ui::LookupRequest request;
    request.kind = 92;
    // The answer comes in two parts: the key "1" is returned, while the name is written into the
    // request that was passed in.
    EXPECT_EQ(broker.LookupByKind(request), QStringLiteral("1"));
    EXPECT_EQ(request.name, QStringLiteral("Kuller"));
}

} // namespace
} // namespace zq::test
