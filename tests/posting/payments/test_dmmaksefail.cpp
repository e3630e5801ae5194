/*
 * Exercises the payment-order module TdmMakseFail on the demo company through its linked data
 * sets: groups, payments, a payment's documents and a document's breakdown. The fixture logs in
 * and creates the module on the first call of moodul(); uusMakse and lisaDokument then add rows as
 * a user would, and the cases look at what the other data sets show. db() reads in another
 * transaction, so it sees only what the module has committed. In MAKSE_SEISUND, 0 is a payment
 * still to be paid, -1 one not decided on, and 1 one whose file is written.
 */
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::payments::TdmMakseFail;
using zq::payments::TMakseMuutusKuulaja;
using zq::payments::TMakseMuutusKuulajaScope;
using zq::util::EZQError;

// The payment-order module on the demo company, opened by the finance main
// data module; the groups are open as the composition window opens them.
class MakseFail : public MainDataTest {
protected:
    // The dialogs are put in place before the main data module exists, so a question asked during
    // login or opening already meets the scripted ones. The ASSERT leaves SetUp at once when the
    // login fails, before a company is opened.
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The cases start from no payment orders; the demo's are looked at in
        // their own case.
        if (std::string_view(::testing::UnitTest::GetInstance()->current_test_info()->name()) !=
            "TheDemoHasPaymentsInEveryState")
            execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP"),
                                   QStringLiteral("DELETE FROM MAKSED_EXP_SESS")});
    }
    // Goes backwards through the set-up: the payment module holds a reference to the main data
    // module and must go first, and the dialogs outlive both.
    void TearDown() override {
        mf.reset();
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // The base fixture holds the module under a more general type; SetUp created it as
    // TdmZQMainData, so the cast holds.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    // Creates the module when first asked. A case can therefore change the database beforehand, or
    // call mf.reset() to get a new module that reads it afresh. The groups are opened before their
    // payments.
    TdmMakseFail& moodul() {
        if (!mf) {
            mf = std::make_unique<TdmMakseFail>(zq());
            mf->quMaksedPais().open();
            mf->quMaksed().open();
        }
        return *mf;
    }

    // A payment to a partner, posted.
    int uusMakse(int partId, const char* summa) {
        // Sets just the partner and the amount; everything else in the row comes from the module's
        // defaults. Returns the id, by which LeiaMakse finds the payment again after the grid has
        // moved.
        QueryDataSet& m = moodul().quMaksed();
        m.append();
        m.setValue(QStringLiteral("PART_ID"), partId);
        m.setValue(QStringLiteral("SUMMA"), Decimal::fromString(QString::fromLatin1(summa)).toVariant());
        m.post();
        return m.value(QStringLiteral("MAKSED_EXP_ID")).toInt();
    }

    // Adds a document to the payment that is current in quMaksed, so the caller has to stand on
    // the right one. With an empty viide the reference field is not touched at all.
    void lisaDokument(const char* tasuda, const char* nr, const char* viide = "") {
        QueryDataSet& d = moodul().quMakseDetailid();
        d.append();
        d.setValue(QStringLiteral("DOK_TEG_NR"), QString::fromLatin1(nr));
        d.setValue(QStringLiteral("DOK_TASUDA"),
                   Decimal::fromString(QString::fromLatin1(tasuda)).toVariant());
        if (*viide)
            d.setValue(QStringLiteral("VIITENUMBER"), QString::fromLatin1(viide));
        d.post();
    }

    // For checks of the stored state, independent of what the module's data sets hold in memory.
    QVariant db(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }

    zq::util::ScriptedUserDialogs dialogs;
    // Empty until moodul() is called; a case that resets it must fetch its data set references
    // again, as the old ones go with the module.
    std::unique_ptr<TdmMakseFail> mf;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

// The one case for which SetUp keeps the demo's own payments. It is recognised there by its name,
// so renaming it here alone would leave it with empty tables.
TEST_F(MakseFail, TheDemoHasPaymentsInEveryState) {
    TdmMakseFail& f = moodul();
    QList<int> seisundid;
    for (f.quMaksedPais().first(); !f.quMaksedPais().eof(); f.quMaksedPais().next())
        seisundid << f.quMaksedPais().value(QStringLiteral("MAKSE_SEISUND")).toInt();
    // One group for each state, from the highest state down to the lowest.
    EXPECT_EQ(seisundid, QList<int>({2, 1, 0, -1, -2}));
    // The unsent group holds both payments from the main account.
    ASSERT_TRUE(f.LeiaMakse(1));
    EXPECT_EQ(f.quMaksedPais().value(QStringLiteral("MAKSETE_ARV")).toInt(), 2);
    // Compared as Decimal, so the sum has to be exact.
    EXPECT_EQ(f.quMaksedPais().fieldByName(QStringLiteral("MAKSETE_SUMMA")).asDecimal(),
              Decimal::fromString(u"1836.40"));
    EXPECT_EQ(f.quMakseDetailid().recordCount(), 2);
    ASSERT_TRUE(f.LeiaMakse(6));
    EXPECT_EQ(f.quMaksed().value(QStringLiteral("SAAJA_ISIKU_TYYP")).toInt(), 2);
    EXPECT_EQ(f.quMaksedPais().value(QStringLiteral("EXP_FILE_NAME")).toString(),
              QStringLiteral("DEMO-swed-EE382200221020145685-20261130-001.xml"));
    ASSERT_TRUE(f.LeiaMakse(4));
    EXPECT_EQ(f.quMaksed().value(QStringLiteral("PART_NIMI")).toString(),
              QStringLiteral("Tallinna Linnatranspordi AS"));
    EXPECT_EQ(f.quMaksed().fieldByName(QStringLiteral("PART_PKONTO_NR")).displayText(),
              QStringLiteral("EE861000010220023459, SEB Pank"));
}

// Only the partner and the amount are given, so every other value checked here is a default that
// the module filled in.
TEST_F(MakseFail, ANewPaymentTakesItsDefaultsAndFormsItsGroup) {
    const int id = uusMakse(1, "120.50");
    QueryDataSet& m = moodul().quMaksed();
    EXPECT_EQ(m.value(QStringLiteral("MAKSED_EXP_ID")).toInt(), id);
    EXPECT_EQ(m.value(QStringLiteral("MAKSE_SEISUND")).toInt(), 0);
    EXPECT_EQ(m.value(QStringLiteral("SAAJA_ISIKU_TYYP")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("MAKSETYYP")).toInt(), 1);
    EXPECT_EQ(m.fieldByName(QStringLiteral("MAKSETYYP")).displayText(), QStringLiteral("Tavaline"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("MAKSE_PANGAKULUD")).displayText(), QStringLiteral("Maksja"));
    EXPECT_EQ(m.value(QStringLiteral("VAL_KOOD")).toString(), QStringLiteral("EUR"));
    // The own main account, the partner's main active account.
    EXPECT_EQ(m.value(QStringLiteral("OMA_PKONTO_ID")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("PART_PKONTO_ID")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("PART_PKONTO_NR")).toString(), QStringLiteral("EE052200022123456784"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("PART_PKONTO_NR")).displayText(),
              QStringLiteral("EE052200022123456784, Swedbank"));
    // 35 characters is the longest end-to-end id that the ISO 20022 payment messages allow.
    EXPECT_EQ(m.value(QStringLiteral("END_TO_END_ID")).toString().size(), 35);
    QueryDataSet& g = moodul().quMaksedPais();
    EXPECT_EQ(g.value(QStringLiteral("MAKSE_SEISUND")).toInt(), 0);
    EXPECT_EQ(g.fieldByName(QStringLiteral("MAKSE_SEISUND")).displayText(), QStringLiteral("Maksmata"));
    EXPECT_EQ(g.value(QStringLiteral("MAKSETE_ARV")).toInt(), 1);
    EXPECT_EQ(g.fieldByName(QStringLiteral("OMA_PKONTO_ID")).displayText(),
              QStringLiteral("EE382200221020145685, Swedbank"));
    // Stored and committed: another transaction sees it.
    EXPECT_EQ(db(QStringLiteral("SELECT SUMMA FROM MAKSED_EXP WHERE MAKSED_EXP_ID = :ID"), {{"ID", id}})
                  .value<Decimal>(),
              Decimal::fromString(u"120.50"));
}

// Three situations in turn: one main account, several, and none. A return value of 0 means that
// there is no clear choice.
TEST_F(MakseFail, TheDefaultOwnAccountIsTheOnlyMainOrTheOnlyAccount) {
    EXPECT_EQ(moodul().GetOmaPohiPangaKonto(), 1);
    // The next moodul() call builds a new module, which reads the accounts as changed below.
    mf.reset();
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PANGAKONTOD SET POHIKONTO = 1")});
    // With every account marked as main, none stands out.
    EXPECT_EQ(moodul().GetOmaPohiPangaKonto(), 0);
    mf.reset();
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PANGAKONTOD SET POHIKONTO = 0"),
                           QStringLiteral("UPDATE PANGAKONTOD SET PKONTO_AKTIIVNE = 0 WHERE PKONTO_ID = 1")});
    // No account is main now, but with account 1 inactive only account 2 is left to choose.
    EXPECT_EQ(moodul().GetOmaPohiPangaKonto(), 2);
    // The partner's accounts are kept apart from the company's own, so the updates above do not
    // affect this answer.
    EXPECT_EQ(moodul().GetPartnPohiPangaKonto(1), 1);
    EXPECT_EQ(moodul().GetPartnPohiPangaKonto(999), 0);
}

// The salary account depends on both the employee and the value date, so a change of either has to
// look it up again. The recipient kind is set first, because it decides that the payment goes to
// an employee at all.
TEST_F(MakseFail, AnEmployeeGetsTheSalaryAccountValidOnTheValueDate) {
    QueryDataSet& m = moodul().quMaksed();
    m.append();
    m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), 2);
    m.setValue(QStringLiteral("VAARTUSPAEV"), QDate(2025, 6, 1));
    m.setValue(QStringLiteral("I_K_ID"), 1);
    EXPECT_EQ(m.value(QStringLiteral("I_PK_ID")).toInt(), 1);
    EXPECT_EQ(m.value(QStringLiteral("PART_PKONTO_NR")).toString(), QStringLiteral("EE040022010000079193"));
    // Before the account started there is none, and the account is cleared.
    m.setValue(QStringLiteral("VAARTUSPAEV"), QDate(2023, 1, 1));
    EXPECT_TRUE(m.fieldByName(QStringLiteral("I_PK_ID")).isNull());
    EXPECT_TRUE(m.fieldByName(QStringLiteral("PART_PKONTO_NR")).isNull());
    // Only the date is put back. The account checked after posting must come from the new lookup,
    // as the employee is not set again.
    m.setValue(QStringLiteral("VAARTUSPAEV"), QDate(2025, 6, 1));
    m.setValue(QStringLiteral("SUMMA"), Decimal::fromString(u"900").toVariant());
    m.post();
    EXPECT_EQ(m.value(QStringLiteral("I_PK_ID")).toInt(), 1);
    EXPECT_FALSE(m.value(QStringLiteral("PART_NIMI")).toString().isEmpty());
    EXPECT_EQ(m.value(QStringLiteral("PART_ON_IKOOD")).toInt(), 1);
}

TEST_F(MakseFail, AWrittenGroupCannotBeChanged) {
    // The written batch and its payment are inserted directly as the owner, before the module is
    // created, so that no file has to be composed.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO MAKSED_EXP_SESS (MAKSED_EXP_SESS_ID, EXP_FILE_NAME, OMA_PKONTO_ID, "
                        "MAKSE_SEISUND, MAKSEFAILI_ID) VALUES (50, 'a.xml', 1, 1, 'ID-1')"),
         QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, MAKSED_EXP_SESS_ID, "
                        "SAAJA_ISIKU_TYYP, PART_ID, OMA_PKONTO_ID, SUMMA, VAL_KOOD) "
                        "VALUES (500, 1, 50, 1, 1, 1, 10, 'EUR')")});
    TdmMakseFail& f = moodul();
    ASSERT_TRUE(f.LeiaMakse(500));
    EXPECT_EQ(f.quMaksedPais().value(QStringLiteral("EXP_FILE_NAME")).toString(), QStringLiteral("a.xml"));
    // Covers the ways into a change: editing, adding and deleting a payment, editing the group,
    // and adding a document. ADD_FAILURE does not end the case, so the remaining actions are still
    // tried when one is not refused.
    for (auto action : std::initializer_list<std::function<void()>>{
             [&] { f.quMaksed().edit(); }, [&] { f.quMaksed().append(); },
             [&] { f.quMaksed().deleteRecord(); }, [&] { f.quMaksedPais().edit(); },
             [&] { f.quMakseDetailid().append(); }}) {
        try {
            action();
            ADD_FAILURE() << "no refusal";
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Maksefail on juba koostatud"));
        }
    }
    // A decision cannot take a written payment back either.
    f.SetReaMakseSeisund(-1);
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = 500")).toInt(),
              1);
    // While the batch's state is changed, the guard lets it through.
    f.SessMuutmisel = true;
    EXPECT_NO_THROW(f.quMaksed().edit());
    f.quMaksed().cancel();
}

// Both payments start in one group although their partners differ: a group is formed by state and
// own account, not by partner.
TEST_F(MakseFail, DecisionsMovePaymentsBetweenGroupsAndTheGridFollows) {
    const int a = uusMakse(1, "10");
    const int b = uusMakse(2, "20");
    TdmMakseFail& f = moodul();
    EXPECT_EQ(f.quMaksedPais().recordCount(), 1);
    ASSERT_TRUE(f.LeiaMakse(a));
    f.SetReaMakseSeisund(-1);
    // Payment a now stands alone in state -1 and b stays in state 0. The grid must still be on a,
    // though its row has moved to another group.
    EXPECT_EQ(f.quMaksedPais().recordCount(), 2);
    EXPECT_EQ(f.quMaksed().value(QStringLiteral("MAKSED_EXP_ID")).toInt(), a);
    EXPECT_EQ(f.quMaksedPais().fieldByName(QStringLiteral("MAKSE_SEISUND")).displayText(),
              QStringLiteral("OTSUS TEGEMATA"));
    // The whole group at once.
    ASSERT_TRUE(f.LeiaMakse(b));
    // Acts on the group that LeiaMakse(b) made current. Payment a is in another group and must
    // keep its -1.
    f.SetPaisMakseSeisund(-2);
    EXPECT_EQ(
        db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = :ID"), {{"ID", b}})
            .toInt(),
        -2);
    EXPECT_EQ(
        db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP WHERE MAKSED_EXP_ID = :ID"), {{"ID", a}})
            .toInt(),
        -1);
    // Back to paying: the group of state 0 again.
    ASSERT_TRUE(f.LeiaMakse(a));
    f.SetReaMakseSeisund(0);
    EXPECT_EQ(f.quMaksed().value(QStringLiteral("MAKSE_SEISUND")).toInt(), 0);
    EXPECT_TRUE(f.LeiaMakse(b));
    // An id that does not exist gives false, not an exception.
    EXPECT_FALSE(f.LeiaMakse(99999));
}

// Also checks the notice to listeners: one deletion gives one call, with the partner and the
// currency of the payment deleted.
TEST_F(MakseFail, DeletingTheOnlyPaymentOfAGroupRemovesTheGroup) {
    uusMakse(1, "10");
    TdmMakseFail& f = moodul();
    ASSERT_EQ(f.quMaksedPais().recordCount(), 1);
    struct Kuulaja : TMakseMuutusKuulaja {
        void MakseMuutus(TdmMakseFail&, int partId, const QString& val) override {
            EXPECT_EQ(partId, 1);
            EXPECT_EQ(val, QStringLiteral("EUR"));
            ++muutused;
        }
        int muutused = 0;
    } kuulaja;
    // Declared after the listener, so it is destroyed first and the module never keeps a listener
    // that is gone.
    TMakseMuutusKuulajaScope kuula(f, kuulaja);
    const int& muutused = kuulaja.muutused;
    f.quMaksed().deleteRecord();
    EXPECT_EQ(muutused, 1);
    // The groups must stay open when the last one disappears; an empty grid is not a closed one.
    EXPECT_TRUE(f.quMaksedPais().isActive());
    EXPECT_EQ(f.quMaksedPais().recordCount(), 0);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP")).toInt(), 0);
}

// Follows one payment while its documents change. The amount 1 typed at the start is replaced by
// the documents' sum, 100 + 50.25 = 150.25, and the shared reference 55 is taken over.
TEST_F(MakseFail, DocumentsGiveThePaymentItsAmountExplanationAndReference) {
    uusMakse(1, "1");
    QueryDataSet& m = moodul().quMaksed();
    lisaDokument("100", "1024", "55");
    lisaDokument("50.25", "1031", "55");
    EXPECT_EQ(m.fieldByName(QStringLiteral("SUMMA")).asDecimal(), Decimal::fromString(u"150.25"));
    EXPECT_EQ(m.value(QStringLiteral("MAKSE_SELGITUS")).toString(), QStringLiteral("Arved 1024, 1031"));
    EXPECT_EQ(m.value(QStringLiteral("VIITENUMBER")).toString(), QStringLiteral("55"));
    // A document with another reference: no common reference.
    lisaDokument("1", "", "66");
    EXPECT_EQ(m.value(QStringLiteral("VIITENUMBER")).toString(), QString());
    EXPECT_EQ(m.value(QStringLiteral("MAKSE_SELGITUS")).toString(),
              QStringLiteral("Arved 1024, 1031 ja veel 1 arve"));
    // A typed reference is kept; blanks clear it and still mark it typed.
    m.edit();
    // setText takes the path of text typed by the user, which is what marks the reference as
    // typed; the documents' references no longer replace it afterwards.
    m.fieldByName(QStringLiteral("VIITENUMBER")).setText(QStringLiteral("77"));
    m.post();
    lisaDokument("2", "2000", "88");
    EXPECT_EQ(m.value(QStringLiteral("VIITENUMBER")).toString(), QStringLiteral("77"));
    m.edit();
    m.fieldByName(QStringLiteral("VIITENUMBER")).setText(QStringLiteral("   "));
    // Three blanks are stored as null, not as text, while the mark for a typed value stays 1.
    EXPECT_TRUE(m.fieldByName(QStringLiteral("VIITENUMBER")).isNull());
    EXPECT_EQ(m.value(QStringLiteral("VIITENUMBER_KASITSI")).toInt(), 1);
    m.post();
    // The last document deleted takes the payment with it.
    QueryDataSet& d = moodul().quMakseDetailid();
    // Stops with one document left, to show that the payment lives as long as it has a document;
    // the next deletion removes both.
    while (d.recordCount() > 1)
        d.deleteRecord();
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP_DET")).toInt(), 1);
    d.deleteRecord();
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP")).toInt(), 0);
}

// The breakdown starts as 100 + 50 + 50 = 200, the document's amount. Lowering the document to 100
// scales each part by 100/200, which gives 50, 25 and 25.
TEST_F(MakseFail, ADocumentAmountIsSharedOverItsBreakdown) {
    uusMakse(1, "1");
    lisaDokument("200", "1024");
    QueryDataSet& j = moodul().quMakseRmtpDetailid();
    for (const char* volg : {"100", "50", "50"}) {
        j.append();
        j.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("2110"));
        j.setValue(QStringLiteral("DOK_VOLG"), Decimal::fromString(QString::fromLatin1(volg)).toVariant());
        j.setValue(QStringLiteral("DOK_TASUDA"), Decimal::fromString(QString::fromLatin1(volg)).toVariant());
        j.post();
    }
    QueryDataSet& d = moodul().quMakseDetailid();
    // Only the document is edited; the breakdown rows and the payment's amount have to follow from
    // its post.
    d.edit();
    d.setValue(QStringLiteral("DOK_TASUDA"), Decimal::fromString(u"100").toVariant());
    d.post();
    // The inner query sorts by id, so the list shows the parts in the order in which they were
    // added.
    EXPECT_EQ(
        db(QStringLiteral("SELECT LIST(DOK_TASUDA, ';') FROM (SELECT DOK_TASUDA FROM MAKSED_EXP_DET_DET "
                          "ORDER BY MAKSED_EXP_DET_DET_ID)"))
            .toString(),
        QStringLiteral("50.00;25.00;25.00"));
    EXPECT_EQ(moodul().quMaksed().fieldByName(QStringLiteral("SUMMA")).asDecimal(),
              Decimal::fromString(u"100"));
}

TEST_F(MakseFail, EditRulesFollowTheRecipientKind) {
    uusMakse(1, "10");
    TdmMakseFail& f = moodul();
    QueryDataSet& m = f.quMaksed();
    // One expectation for KasValiLubatud: recipient kind, field asked about, whether a value may
    // be looked up, whether it may be typed, and the field on which the lookup works. An empty
    // last member means that this field is not checked.
    struct Juhtum {
        int tyyp;
        const char* field;
        bool valik;
        bool muudetav;
        const char* vali;
    };
    // Kind 1 is a partner, 2 an employee and 3 anyone else. The row {2, "PART_NIMI", true, false,
    // "I_K_ID"} reads: an employee's name cannot be typed, but it can be looked up, and the lookup
    // goes through I_K_ID. For kind 3 the name is typed instead.
    const Juhtum juhtumid[] = {
        {1, "PART_ID", true, false, "PART_ID"},  {2, "PART_ID", false, false, "PART_ID"},
        {2, "I_K_ID", true, false, "I_K_ID"},    {1, "I_PK_ID", false, false, "I_PK_ID"},
        {2, "PART_NIMI", true, false, "I_K_ID"}, {3, "PART_NIMI", false, true, "PART_NIMI"},
        {2, "PART_PKONTO_NR", false, false, ""}, {3, "PART_PKONTO_NR", false, true, ""},
        {3, "PART_PANK_ID", true, false, ""},    {1, "PART_PANGA_NIMI", false, false, ""},
        {1, "VAL_KOOD", true, false, ""},        {3, "OMA_PKONTO_ID", true, false, ""},
        {1, "MAKSE_SELGITUS", false, true, ""},
    };
    for (const Juhtum& c : juhtumid) {
        // Each row sets the kind in an edit that is cancelled at the end, so no row depends on the
        // one before it.
        m.edit();
        m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), c.tyyp);
        bool valik = false;
        bool muudetav = false;
        QString vali;
        const bool lubatud =
            f.KasValiLubatud(m.fieldByName(QString::fromLatin1(c.field)), valik, true, vali, muudetav);
        EXPECT_EQ(valik, c.valik) << c.field << " " << c.tyyp;
        EXPECT_EQ(muudetav, c.muudetav) << c.field << " " << c.tyyp;
        // The return value must agree with the two flags: allowed if the field can be looked up or
        // typed into.
        EXPECT_EQ(lubatud, c.valik || c.muudetav);
        if (*c.vali) {
            EXPECT_EQ(vali, QString::fromLatin1(c.vali)) << c.field;
        }
        m.cancel();
    }
    // Typing into a field that is neither looked up nor editable drops the text.
    m.edit();
    m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), 2);
    m.fieldByName(QStringLiteral("PART_PKONTO_NR")).setText(QStringLiteral("EE00"));
    EXPECT_NE(m.value(QStringLiteral("PART_PKONTO_NR")).toString(), QStringLiteral("EE00"));
    // Kind 0 means that no recipient kind is set. With the third argument true this raises an
    // error; the same question with false, further down, must pass quietly.
    m.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), 0);
    bool valik = false;
    bool muudetav = false;
    QString vali;
    try {
        f.KasValiLubatud(m.fieldByName(QStringLiteral("PART_ID")), valik, true, vali, muudetav);
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Saaja tüüp määramata"));
    }
    EXPECT_NO_THROW(f.KasValiLubatud(m.fieldByName(QStringLiteral("PART_ID")), valik, false, vali, muudetav));
    // Typed recipient kinds.
    m.fieldByName(QStringLiteral("SAAJA_ISIKU_TYYP")).setText(QStringLiteral("Muu"));
    EXPECT_EQ(m.value(QStringLiteral("SAAJA_ISIKU_TYYP")).toInt(), 3);
    // An unknown word is ignored and the kind stays at 3, as set by "Muu" just before.
    m.fieldByName(QStringLiteral("SAAJA_ISIKU_TYYP")).setText(QStringLiteral("Keegi"));
    EXPECT_EQ(m.value(QStringLiteral("SAAJA_ISIKU_TYYP")).toInt(), 3);
    m.fieldByName(QStringLiteral("MAKSE_PANGAKULUD")).setText(QStringLiteral("kahasse"));
    EXPECT_EQ(m.value(QStringLiteral("MAKSE_PANGAKULUD")).toInt(), 3);
    m.cancel();
}

// The two payments share a group, so the filter has to act on two levels: the group's count falls
// to 1 and the payment list shows only b.
TEST_F(MakseFail, TheFilterNarrowsGroupsAndPayments) {
    uusMakse(1, "10");
    const int b = uusMakse(2, "20");
    TdmMakseFail& f = moodul();
    zq::payments::TMakseFilter filter;
    filter.partId = 2;
    f.SetFilter(filter);
    EXPECT_TRUE(f.quMaksedPais().isActive());
    EXPECT_EQ(f.quMaksedPais().fieldByName(QStringLiteral("MAKSETE_ARV")).asInteger(), 1);
    EXPECT_EQ(f.quMaksed().recordCount(), 1);
    EXPECT_EQ(f.quMaksed().value(QStringLiteral("MAKSED_EXP_ID")).toInt(), b);
    // A group change moves only the payments that the filter shows.
    f.SetPaisMakseSeisund(-1);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP WHERE MAKSE_SEISUND = -1")).toInt(), 1);
    // Starting from an empty filter drops the partner condition, so a is visible again. Hiding the
    // undecided payments then takes away b's group and leaves the one in state 0.
    filter = {};
    filter.naitaOotel = false;
    f.SetFilter(filter);
    EXPECT_EQ(f.quMaksedPais().recordCount(), 1);
    EXPECT_EQ(f.quMaksedPais().value(QStringLiteral("MAKSE_SEISUND")).toInt(), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The own account is part of what forms a group, so changing it regroups payments. The change is
// made once on a payment and once on a whole group.
TEST_F(MakseFail, AChangedOwnAccountIsSavedAtOnceAndMovesThePayment) {
    const int a = uusMakse(1, "10");
    const int b = uusMakse(2, "20");
    TdmMakseFail& f = moodul();
    ASSERT_TRUE(f.LeiaMakse(a));
    f.quMaksed().edit();
    // There is no post() call in this case: setting the value must store the row by itself, which
    // the Browse state shows.
    f.quMaksed().setValue(QStringLiteral("OMA_PKONTO_ID"), 2);
    // Posted by the change itself; the grid follows the payment to its new group.
    EXPECT_EQ(f.quMaksed().state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(f.quMaksed().value(QStringLiteral("MAKSED_EXP_ID")).toInt(), a);
    EXPECT_EQ(f.quMaksedPais().value(QStringLiteral("OMA_PKONTO_ID")).toInt(), 2);
    // Payment a now forms a group under account 2, while b stays under account 1.
    EXPECT_EQ(f.quMaksedPais().recordCount(), 2);
    // A group's own account moves all its payments.
    f.quMaksedPais().edit();
    // The current group is a's, under account 2. Moved back to account 1 it falls together with
    // b's group, so one group with both payments remains.
    f.quMaksedPais().setValue(QStringLiteral("OMA_PKONTO_ID"), 1);
    EXPECT_EQ(f.quMaksedPais().state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(f.quMaksedPais().recordCount(), 1);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP WHERE OMA_PKONTO_ID = 1")).toInt(), 2);
    EXPECT_TRUE(f.LeiaMakse(b));
}

// Goes through the two uses of SessRidadeleMakseSeisund, which passes the batch's state on to its
// payments and returns how many it changed. With false the payments stay in the batch; with true
// they are also released from it.
TEST_F(MakseFail, ABatchGivesItsPaymentsItsStateAndCanLetThemGo) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO MAKSED_EXP_SESS (MAKSED_EXP_SESS_ID, EXP_FILE_NAME, OMA_PKONTO_ID, "
                        "MAKSE_SEISUND, MAKSEFAILI_ID) VALUES (60, 'b.xml', 1, 1, 'ID-2')"),
         QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, MAKSED_EXP_SESS_ID, "
                        "SAAJA_ISIKU_TYYP, PART_ID, OMA_PKONTO_ID, SUMMA, VAL_KOOD) "
                        "VALUES (600, 1, 60, 1, 1, 1, 10, 'EUR')"),
         QStringLiteral("INSERT INTO MAKSED_EXP (MAKSED_EXP_ID, MAKSE_SEISUND, MAKSED_EXP_SESS_ID, "
                        "SAAJA_ISIKU_TYYP, PART_ID, OMA_PKONTO_ID, SUMMA, VAL_KOOD) "
                        "VALUES (601, 1, 60, 1, 2, 1, 20, 'EUR')")});
    TdmMakseFail& f = moodul();
    QueryDataSet& sess = f.quMaksedExpSess();
    // The parameter picks the batch and has to be set before the data set is opened.
    sess.setParam(QStringLiteral("MAKSED_EXP_SESS_ID"), 60);
    sess.open();
    // Payments of a written batch are guarded against changes; the flag stays on until the
    // transaction is committed.
    f.SessMuutmisel = true;
    sess.edit();
    sess.setValue(QStringLiteral("MAKSE_SEISUND"), 2);
    sess.post();
    EXPECT_EQ(f.SessRidadeleMakseSeisund(false), 2);
    // Both payments are changed in the module's own transaction, but another one must still find
    // none. This shows that the caller decides when to commit.
    EXPECT_EQ(db(QStringLiteral(
                     "SELECT COUNT(*) FROM MAKSED_EXP WHERE MAKSE_SEISUND = 2 AND MAKSED_EXP_SESS_ID = 60 "
                     "AND KINNITATUD_MAN_AEG IS NOT NULL"))
                  .toInt(),
              0); // not committed yet
    sess.edit();
    sess.setValue(QStringLiteral("MAKSE_SEISUND"), 0);
    sess.post();
    // The batch's state is 0 by now, so the payments become payable again and lose their link to
    // the batch.
    EXPECT_EQ(f.SessRidadeleMakseSeisund(true), 2);
    f.trMakseKorr().commitRetaining();
    f.SessMuutmisel = false;
    // The confirmation time set while the state was 2 remains after the release, so the condition
    // on it must still hold for both.
    EXPECT_EQ(db(QStringLiteral(
                     "SELECT COUNT(*) FROM MAKSED_EXP WHERE MAKSE_SEISUND = 0 AND MAKSED_EXP_SESS_ID IS NULL "
                     "AND KINNITATUD_MAN_AEG IS NOT NULL"))
                  .toInt(),
              2);
    // The batch keeps its file name and identifier.
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSEFAILI_ID FROM MAKSED_EXP_SESS WHERE MAKSED_EXP_SESS_ID = 60"))
                  .toString(),
              QStringLiteral("ID-2"));
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The payment is made under the first login, since the reader could not store it. Then both
// modules are closed, and the second login opens the same company with lower rights.
TEST_F(MakseFail, AReaderSeesPaymentOrdersButCannotWriteThem) {
    uusMakse(1, "10");
    // The payment module goes before the main data module that it refers to, as in TearDown.
    mf.reset();
    dm.reset();
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
    ASSERT_EQ(dm->Login(QStringLiteral("lugeja1"), QString(), QString()), zq::maindata::LoginResult::Ok);
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QStringLiteral("ACCOUNTANT"));
    // The role in force is the reader's, although ACCOUNTANT was asked for. Without this check the
    // refusal below could have some other cause.
    ASSERT_EQ(dm->RoleName(), QStringLiteral("LUGEJA"));
    TdmMakseFail& f = moodul();
    EXPECT_EQ(f.quMaksedPais().recordCount(), 1);
    EXPECT_EQ(f.quMaksed().recordCount(), 1);
    // Editing and setting a value work in memory for a reader too; the refusal comes at post, as a
    // database error.
    f.quMaksed().edit();
    f.quMaksed().setValue(QStringLiteral("MAKSE_SELGITUS"), QStringLiteral("muudetud"));
    EXPECT_THROW(f.quMaksed().post(), zq::db::DbError);
    // Drops the refused change, so that the data set is not left in the middle of an edit when the
    // fixture closes it.
    f.quMaksed().cancel();
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP WHERE MAKSE_SELGITUS = 'muudetud'")).toInt(),
              0);
}

} // namespace
} // namespace zq::test
