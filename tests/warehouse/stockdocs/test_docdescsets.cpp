// The document-type description sets over the demo company: types read from
// TEH_LIIK, parts read on first use and shared between types, and the
// incremental refresh.

#include "core/util/error.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/maindata_fixture.h"

#include <QBuffer>

namespace zq::test {
namespace {

using zq::posting::LDokFullDesc;
using zq::posting::TDokDescSets;

// Exercises the in-memory set of document types: a load reads the type rows, while the posting
// description and screen form of a type are read when first asked for. The counter streamsRead()
// is the main witness, since it tells a real read from a part copied from another type or kept
// over a refresh. Each test changes the company's tables by SQL first and then calls LoadDokTypes,
// with false for a full load and true for an incremental one. Without that call the set would
// still describe the earlier rows.
class DocDescSetsTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        sets = std::make_unique<TDokDescSets>(sysCentral, sysFirma);
    }
    // The sets were built on the databases the base class prepares, so they go first, in the
    // reverse order of SetUp.
    void TearDown() override {
        sets.reset();
        MainDataTest::TearDown();
    }
    // Serves types whose document type code and own code are the same, such as MYA. A type like
    // SL2 under SL needs findStock with both codes. The type must be loaded, because the result is
    // dereferenced.
    LDokFullDesc& stock(const char* type) {
        LDokFullDesc* desc = sets->findStock(QLatin1String(type), QLatin1String(type));
        EXPECT_NE(desc, nullptr) << type;
        return *desc;
    }
    // A stored stock screen form whose switches are all off; its VORM_ID.
    int storeScreenForm() {
        // A form that cannot be found comes out with exactly these three switches on, as
        // MissingPartsComeOutEmpty shows. Turning them off makes a form that was really read
        // distinguishable from that default.
        zq::ui::LDokForm form;
        form.changesStock = form.expectsReceipt = form.rounding = false;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        form.SaveToStream(buffer);
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                    "VALUES (500, 2, 'Ühine vorm', :SISU)")},
                    {{QStringLiteral("SISU"), buffer.data()}});
        return 500;
    }
    // Adds a type under document type SL with posting description 1001. A non-empty extra is the
    // SQL value for TELL_OPT: with "1" the column list gains ", TELL_OPT" and the values gain ",
    // 1"; when empty, both places stay blank and the column is not named.
    void addType(const QString& code, const QString& extra = {}) {
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                                    "KONT_ID, KONT_OMA%1) VALUES ('SL', '%2', 'Lisatüüp', 1001, 2%3)")
                         .arg(extra.isEmpty() ? QString() : QStringLiteral(", TELL_OPT"), code,
                              extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)});
    }
    // The codes come in the set's own order, so comparing the list checks the order as well as the
    // content.
    QStringList stockCodes() {
        QStringList codes;
        for (int i = 0; i < sets->stockSet().Count(); ++i)
            codes << sets->stockSet().at(i).tehLiikKood;
        return codes;
    }

    std::unique_ptr<TDokDescSets> sets;
};

TEST_F(DocDescSetsTest, FullLoadReadsTheStockTypesInMenuGroupOrderWithoutTheirParts) {
    sets->LoadDokTypes(false);
    EXPECT_EQ(stockCodes(),
              (QStringList{QStringLiteral("MYA"), QStringLiteral("SAL"), QStringLiteral("MYAEL"),
                           QStringLiteral("MTE"), QStringLiteral("SLEL"), QStringLiteral("OSAEL"),
                           QStringLiteral("OAR"), QStringLiteral("OSA"), QStringLiteral("SL"),
                           QStringLiteral("OST"), QStringLiteral("ALG")}));
    // Eleven types are loaded, yet no part of any of them has been read.
    EXPECT_EQ(sets->streamsRead(), 0);
    LDokFullDesc& mya = stock("MYA");
    EXPECT_EQ(mya.tehLiikNimi, QStringLiteral("Müügiarve"));
    EXPECT_EQ(mya.menyyGrupp, QStringLiteral("Müük"));
    EXPECT_TRUE(mya.aktiivne);
    EXPECT_TRUE(mya.konteeriKohe);
    EXPECT_FALSE(mya.postingLoaded);
    // The demo's sales orders.
    EXPECT_TRUE(sets->stockSet().hasMyygiTellimus);
    EXPECT_TRUE(sets->stockSet().tellimus1Offered);
    // Keys hold trimmed codes and compare exactly.
    EXPECT_EQ(sets->findStock(QStringLiteral(" MYA"), QStringLiteral("MYA")), nullptr);
    // The third part of the key counts too: the right codes with 1 there find nothing.
    EXPECT_EQ(sets->stockSet().Find({QStringLiteral("MYA"), QStringLiteral("MYA"), 1}), nullptr);
    // The eleven types have indexes 0 to 10, so 11 is the first one out of range and must raise.
    EXPECT_THROW(sets->stockSet().at(11), zq::util::EZQError);
}

TEST_F(DocDescSetsTest, APartSharedByTwoTypesIsReadOnceAndCopied) {
    const int formId = storeScreenForm();
    // Both types now point at the one stored form, which lets the end of the test tell a copy from
    // a second read.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET EKR_VORMI_ID = %1, EKR_OMA = 2 "
                                          "WHERE TEH_LIIK_KOOD IN ('MYA', 'OSA')")
                               .arg(formId)});
    // The new type takes KONT_ID 1001, the description MYA uses, so its posting description can
    // come from MYA.
    addType(QStringLiteral("SL2"));
    sets->LoadDokTypes(false);
    ASSERT_NE(stock("MYA").postingDesc(), nullptr);
    EXPECT_EQ(sets->streamsRead(), 1);
    LDokFullDesc* sl2 = sets->findStock(QStringLiteral("SL"), QStringLiteral("SL2"));
    ASSERT_NE(sl2, nullptr);
    ASSERT_NE(sl2->postingDesc(), nullptr);
    EXPECT_EQ(sets->streamsRead(), 1) << "the same KONT_ID is copied from the sibling";
    EXPECT_EQ(sl2->postingDesc()->Name, stock("MYA").postingDesc()->Name);
    // Name3 is not taken over with the rest of the copy: it holds the code of the type that
    // received it.
    EXPECT_EQ(sl2->postingDesc()->Name3, QStringLiteral("SL2"));
    EXPECT_EQ(sl2->postingStamp, stock("MYA").postingStamp);

    // Asking for MYA's form is the second read after the posting description, 1 to 2; OSA's form
    // is then copied and the count stays at 2.
    EXPECT_FALSE(stock("MYA").screenForm().changesStock);
    EXPECT_EQ(sets->streamsRead(), 2);
    EXPECT_FALSE(stock("OSA").screenForm().rounding);
    EXPECT_EQ(sets->streamsRead(), 2);
    EXPECT_EQ(stock("OSA").screenFormStamp, stock("MYA").screenFormStamp);
}

TEST_F(DocDescSetsTest, MissingPartsComeOutEmpty) {
    // OSA is pointed at ids 99 and 98, which must lead to nothing, and SL gets an EKR_OMA of 7
    // where the stored form in these tests goes with 2. Both must end in the same default form
    // instead of an error.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 99, KONT_OMA = 2, EKR_VORMI_ID = 98, "
                                "EKR_OMA = 2 WHERE TEH_LIIK_KOOD = 'OSA'"),
                 QStringLiteral("UPDATE TEH_LIIK SET EKR_VORMI_ID = 5, EKR_OMA = 7 "
                                "WHERE TEH_LIIK_KOOD = 'SL'")});
    sets->LoadDokTypes(false);
    EXPECT_EQ(stock("OSA").postingDesc(), nullptr);
    // A description that was not found still counts as loaded, so null together with this flag
    // means "looked for and absent".
    EXPECT_TRUE(stock("OSA").postingLoaded);
    for (const char* type : {"OSA", "SL"}) {
        SCOPED_TRACE(type);
        const zq::ui::LDokForm& form = stock(type).screenForm();
        EXPECT_TRUE(stock(type).screenFormLoaded);
        EXPECT_EQ((std::vector<bool>{form.changesStock, form.changesReservation, form.expectsReceipt,
                                     form.expectsPayment, form.rounding}),
                  (std::vector<bool>{true, false, true, false, true}));
    }
    // The UPDATE above leaves SL's KONT_ID alone, so the null here comes from the demo's own data.
    EXPECT_EQ(stock("SL").postingDesc(), nullptr);
}

TEST_F(DocDescSetsTest, IncrementalRefreshRereadsOnlyWhatChangedAndFollowsTheTypes) {
    sets->LoadDokTypes(false);
    // The address is kept to show that an incremental refresh updates a type in place, so pointers
    // held by others stay usable.
    LDokFullDesc* mya = &stock("MYA");
    ASSERT_NE(mya->postingDesc(), nullptr);
    mya->screenForm();
    // Taken after both parts of MYA are read, so that any later increase comes from the refresh
    // itself.
    const int read = sets->streamsRead();

    sets->LoadDokTypes(true);
    EXPECT_EQ(sets->streamsRead(), read) << "nothing newer, nothing read";
    EXPECT_EQ(&stock("MYA"), mya);
    EXPECT_EQ(stockCodes(),
              (QStringList{QStringLiteral("MYA"), QStringLiteral("SAL"), QStringLiteral("MYAEL"),
                           QStringLiteral("MTE"), QStringLiteral("SLEL"), QStringLiteral("OSAEL"),
                           QStringLiteral("OAR"), QStringLiteral("OSA"), QStringLiteral("SL"),
                           QStringLiteral("OST"), QStringLiteral("ALG")}));

    // The time is moved a day ahead so that it is newer than the stamp already held, however
    // quickly the test runs.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE KONTEERINGUD SET LAST_MOD = DATEADD(1 DAY TO CURRENT_TIMESTAMP) "
                                "WHERE KONT_ID = 1001"),
                 QStringLiteral("DELETE FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'OSA'")});
    addType(QStringLiteral("TELL"), QStringLiteral("1"));
    sets->LoadDokTypes(true);
    // One read, not two: MYA's form has not changed. It happens inside LoadDokTypes, since nothing
    // asks for the description between the refresh and this check.
    EXPECT_EQ(sets->streamsRead(), read + 1) << "the newer posting description is read again";
    EXPECT_EQ(&stock("MYA"), mya);
    // OSA has dropped out, TELL stands at the end and the others keep their places.
    EXPECT_EQ(stockCodes(),
              (QStringList{QStringLiteral("MYA"), QStringLiteral("SAL"), QStringLiteral("MYAEL"),
                           QStringLiteral("MTE"), QStringLiteral("SLEL"), QStringLiteral("OSAEL"),
                           QStringLiteral("OAR"), QStringLiteral("SL"), QStringLiteral("OST"),
                           QStringLiteral("ALG"), QStringLiteral("TELL")}));
    EXPECT_TRUE(sets->stockSet().hasMyygiTellimus);
    // This flag comes from TELL, added with TELL_OPT 1; the sales-order flag was already set
    // before it.
    EXPECT_TRUE(sets->stockSet().hasTellimus);

    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'TELL'")});
    sets->LoadDokTypes(false);
    // The demo's own sales-order type is still there; without it none is.
    EXPECT_TRUE(sets->stockSet().hasMyygiTellimus);
    // The documents of the type are deleted before the type, so that no head is left naming a type
    // that is gone.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MTE'"),
                           QStringLiteral("DELETE FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'MTE'")});
    sets->LoadDokTypes(false);
    EXPECT_FALSE(sets->stockSet().hasMyygiTellimus);
}

TEST_F(DocDescSetsTest, ExtraPrintFormsFollowTheirRowsAlsoForACodeWithAnApostrophe) {
    // The doubled apostrophe is SQL's way of writing one inside a literal; the stored code is
    // O'NEIL, as it is looked up below.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                        "VALUES (700, 2, 'Arve', 'vorm-700')"),
         QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) "
                        "VALUES ('SL', 'O''NEIL', 'Ülakomaga')"),
         QStringLiteral("INSERT INTO TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, "
                        "TRYKIVORM_ID, TRYKIVORM_OMA, TEH_LIIK_TRYKIVORM_NIMI) VALUES (1, 'O''NEIL', 700, 2, "
                        "'Saateleht')")});
    sets->LoadDokTypes(false);
    LDokFullDesc* desc = sets->findStock(QStringLiteral("SL"), QStringLiteral("O'NEIL"));
    ASSERT_NE(desc, nullptr);
    ASSERT_EQ(desc->extraPrintForms.size(), 1u);
    // The argument is the id of the row that ties the form to the type, here 1, and not the form's
    // own id 700 or a position in the list: 0 finds nothing.
    zq::posting::TTrykiVormData* extra = desc->FindExtraPrintForm(1);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->name, QStringLiteral("Saateleht"));
    EXPECT_EQ(desc->FindExtraPrintForm(0), nullptr);
    // The load of the types brings the name alone into use here; the content is asked for
    // separately and must match the stored bytes.
    desc->LoadPrintForm(*extra, false);
    ASSERT_TRUE(extra->content);
    EXPECT_EQ(*extra->content, QByteArray("vorm-700"));

    // With its row gone, the extra form must disappear at an incremental refresh too. The type
    // itself stays, which is why desc can still be read.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TEH_LIIK_TRYKIVORMID")});
    sets->LoadDokTypes(true);
    EXPECT_TRUE(desc->extraPrintForms.empty());
}

} // namespace
} // namespace zq::test
