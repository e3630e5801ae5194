/*
 * Checks the parts of TdmOtsija that the fixed-assets program uses: transaction type data, the
 * test whether a sub-account exists, and the choice of an asset's sub-account. The fixture adds
 * one sub-account to the demo company, opens it, builds the broker and installs the real register
 * pickers on it. Tests that may open a window prepare a handler first, since a modal window blocks
 * the call until it is closed. Messages go to scripted dialogs and can be read back.
 */
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "registers/fmallkontolist.h"
#include "registers/register_pickers_finance.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::lookup::TdmOtsija;

// The demo company with the asset sub-account 5 of account 1700 (the account
// of sub-account group 10) and the fixed-assets program's broker.
class PvOtsijaTest : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        // Added before the demo is opened, so the sub-account is there from the first read.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                              "VALUES ('1700', 5, 'Sülearvuti ThinkPad')")});
        zqOpenDemo();
        set.services.dmMainData = dm.get();
        broker = std::make_unique<TdmOtsija>(zq(), TdmOtsija::Program::FixedAssets);
        set.services.dmOtsija = broker.get();
        // Connects the broker's pick calls to the real register windows, so
        // TheAssetsNameFindsItsSubAccountInTheGroupAccountsList works on an actual
        // TfmAllkontoList.
        zq::registers::installFinanceRegisterPickers(*broker, set.services);
    }
    void TearDown() override {
        broker.reset();
        ZQMainDataTest::TearDown();
    }
    // An asset record as the card holds it.
    std::unique_ptr<zq::db::MemDataSet> asset(const QVariant& allkonto) {
        // The record is returned posted, not in edit state. A test that needs an open edit starts
        // it itself, and an invalid QVariant gives an empty sub-account field.
        auto ds = std::make_unique<zq::db::MemDataSet>();
        ds->addField(QStringLiteral("PV_NIMI"), zq::db::FieldType::VarChar, 100);
        ds->addField(QStringLiteral("ALLKONTO_NUMBER"), zq::db::FieldType::Integer);
        ds->open();
        ds->append();
        ds->setValue(QStringLiteral("PV_NIMI"), QStringLiteral("Sülearvuti"));
        ds->setValue(QStringLiteral("ALLKONTO_NUMBER"), allkonto);
        ds->post();
        return ds;
    }
    // Declared before scope, which refers to it: members are destroyed in reverse order, so the
    // scope ends while the dialogs still exist.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    WindowServicesSet set;
    std::unique_ptr<TdmOtsija> broker;
};

TEST_F(PvOtsijaTest, TransactionTypeDataByTheExactCodeAndOnlyWhatIsAsked) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                                "KONT_ID, KONT_OMA, KONTEERI_KOHE, AKTIIVNE) "
                                "VALUES ('PV', 'PV''A', ' Amort ', 17, 2, 1, 0)")});
    // The starting values all differ from the stored row, the flags being its exact opposite, so
    // an output that was not written fails its check.
    int kontId = -1, kontOma = -1;
    bool kohe = false, aktiivne = true;
    QString nimi, dokTyyp;
    zq::lookup::TTehLiikAndmed out{&kontId, &kontOma, &kohe, &aktiivne, &nimi, &dokTyyp};
    // Blanks around the searched code are ignored, and the name ' Amort ' comes back trimmed. The
    // apostrophe belongs to the code and has to match.
    ASSERT_TRUE(broker->GetTehLiikAndmed(QStringLiteral(" PV'A "), zq().trBaasAndmed(), out));
    EXPECT_EQ(kontId, 17);
    EXPECT_EQ(kontOma, 2);
    EXPECT_TRUE(kohe);
    EXPECT_FALSE(aktiivne);
    EXPECT_EQ(nimi, QStringLiteral("Amort"));
    EXPECT_EQ(dokTyyp, QStringLiteral("PV"));
    // Only the name asked: nothing else is touched.
    kontId = -1;
    // The outputs are pointers, and one left unset means that value is not asked for.
    zq::lookup::TTehLiikAndmed onlyName;
    onlyName.nimi = &nimi;
    EXPECT_TRUE(broker->GetTehLiikAndmed(QStringLiteral("PV'A"), zq().trBaasAndmed(), onlyName));
    EXPECT_EQ(kontId, -1);
    EXPECT_TRUE(broker->GetTehLiikAndmed(QStringLiteral("PV'A"), zq().trBaasAndmed()));
    // PV is the document type of the row and the start of its code, but not the whole code, so it
    // finds nothing.
    EXPECT_FALSE(broker->GetTehLiikAndmed(QStringLiteral("PV"), zq().trBaasAndmed(), out));
    // The quotes are part of the text being compared and must not alter the condition; no type has
    // this code.
    EXPECT_FALSE(broker->GetTehLiikAndmed(QStringLiteral("' OR ''='"), zq().trBaasAndmed(), out));
}

TEST_F(PvOtsijaTest, ASubAccountExistsOnlyUnderItsAccount) {
    struct Case {
        const char* konto;
        int allkonto;
        bool exists;
    };
    // Number 5 exists under 1700 but not under 1790, so a check by number alone would fail the
    // last case.
    const Case cases[] = {{"1700", 5, true}, {"1700", 6, false}, {"1200", 1, true}, {"1790", 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(broker->IsAllkontoOlemas(QString::fromLatin1(c.konto), c.allkonto, nullptr), c.exists)
            << c.konto << "/" << c.allkonto;
}

TEST_F(PvOtsijaTest, AnEmptyTextClearsTheAssetsSubAccountWithoutAWindow) {
    auto ds = asset(5);
    ds->edit();
    // Would close an unexpected window with Escape, so the test fails on the count instead of
    // hanging.
    ModalDriver driver([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    broker->CheckPvAllkontoFieldText(ds->fieldByName(QStringLiteral("ALLKONTO_NUMBER")), QStringLiteral("  "),
                                     nullptr);
    EXPECT_TRUE(ds->value(QStringLiteral("ALLKONTO_NUMBER")).isNull());
    EXPECT_EQ(driver.Count(), 0);
}

// Nothing typed into an empty field: the asset's name is searched among the
// sub-accounts of the group-10 account, and the chosen one is written.
TEST_F(PvOtsijaTest, TheAssetsNameFindsItsSubAccountInTheGroupAccountsList) {
    auto ds = asset(QVariant());
    QString account;
    // Set up before the lookup, because the handler has to run while the lookup is waiting in its
    // modal window.
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<zq::registers::TfmAllkontoList*>(w);
        ASSERT_NE(list, nullptr);
        if (zq::db::DataSet* rows = list->GetDataSet(); rows && !rows->isEmpty())
            account = rows->value(QStringLiteral("ALLKONTO_NIMI")).toString();
        // OK accepts the row the list stands on, so the result also proves that the search placed
        // it on the right one.
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_TRUE(broker->LookupPvAllkontoField(ds->fieldByName(QStringLiteral("ALLKONTO_NUMBER")), QString(),
                                              nullptr));
    EXPECT_EQ(ds->value(QStringLiteral("ALLKONTO_NUMBER")).toInt(), 5);
    // The record was posted before the call, so the lookup itself opened the edit; saving is left
    // to the card.
    EXPECT_TRUE(ds->isEditing());
    // The only sub-account of that name is account 1700's.
    EXPECT_EQ(account, QStringLiteral("Sülearvuti ThinkPad"));
}

TEST_F(PvOtsijaTest, WithoutAnAccountOfGroupTenNothingIsPicked) {
    // Takes account 1700 out of group 10, which leaves no account whose sub-accounts could be
    // listed.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = NULL WHERE AKG_ID = 10")});
    ModalDriver driver([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_TRUE(
        broker->PickPvAllkonto(QStringLiteral("Süle"), nullptr, QStringLiteral("Sülearvuti")).isEmpty());
    // The user gets one message in place of a list window, and the pick returns an empty text.
    EXPECT_EQ(driver.Count(), 0);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages().front().startsWith(QStringLiteral("Ei leia kontot, millel oleks allkontogrupp")))
        << dialogs.Messages().front().toStdString();
}

} // namespace
} // namespace zq::test
