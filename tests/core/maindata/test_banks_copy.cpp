/*
 * Exercises the parts of the main data module that work on bank accounts, banks, tax lists, the
 * company list and definitions copied from the central database. The dataset tests change a row as
 * a user would and look at what posting fills in, refuses or closes. The copy and relink tests
 * hand their own transaction to the code under test, which leaves the commit or rollback to them.
 * Stored results are read with selectAsOwner, so a commit has to come before such a check.
 */
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::util;

using namespace zq::test;

namespace {

// accounts opens the list, newRow starts a row that is neither posted nor cancelled, and postError
// ends it. A test that does not post must cancel the row itself.
class BankTest : public MainDataTest {
protected:
    zq::db::QueryDataSet& accounts() {
        openDemo();
        zq::db::QueryDataSet& q = dm->banks().quFirPangaKontod();
        q.open();
        return q;
    }
    // A new Swedbank account row with the currency set.
    void newRow(zq::db::QueryDataSet& q) {
        q.append();
        q.setValue(QStringLiteral("PANK_ID"), 1);
        q.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    }
    // Returns an empty string when the post went through. After an error the row is cancelled, so
    // the next newRow starts from a clean state with none of the refused values.
    QString postError(zq::db::QueryDataSet& q) {
        try {
            q.post();
        } catch (const EZQError& e) {
            q.cancel();
            return e.message();
        }
        return {};
    }
};

TEST_F(BankTest, OwnAccountsOpenWithTheirLinksAndTellTheObserver) {
    openDemo();
    // Declared before the registration, so it is destroyed after it and the data module does not
    // hold a pointer to a dead observer.
    struct Counter : zq::maindata::TFirPangaKontoKuulaja {
        void FirPangaKontodMuutusid() override { ++told; }
        int told = 0;
    } counter;
    const auto registration = dm->banks().addFirPangaKontoKuulaja(&counter);
    const int& told = counter.told;
    zq::db::QueryDataSet& q = dm->banks().quFirPangaKontod();
    q.open();
    // Opening the list tells the observer once.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(QStringLiteral("PANGA_NIMI")).toString(), QStringLiteral("Swedbank"));
    EXPECT_EQ(q.value(QStringLiteral("BIC")).toString(), QStringLiteral("HABAEE2X"));
    // The sub-account links were opened along with the accounts; closing the accounts at the end
    // closes them again.
    EXPECT_TRUE(dm->banks().quFirPkAllkontod().isActive());
    dm->banks().quFirPkAllkontod().append();
    dm->banks().quFirPkAllkontod().setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1020"));
    dm->banks().quFirPkAllkontod().setValue(QStringLiteral("ALLKONTO_NR"), 1);
    dm->banks().quFirPkAllkontod().post();
    // PKONTO_ID was not set above: it is filled from the current account row, here number 1.
    EXPECT_EQ(dm->banks().quFirPkAllkontod().value(QStringLiteral("PKONTO_ID")).toInt(), 1);
    q.close();
    EXPECT_FALSE(dm->banks().quFirPkAllkontod().isActive());
}

TEST_F(BankTest, TypedNumbersFillTheOtherForm) {
    zq::db::QueryDataSet& q = accounts();
    newRow(q);
    // Outer blanks are cut and the inner one stays in the number as shown, while PKONTO_NR_IMP
    // drops it for comparing. The IBAN is EE, check digits 38, bank 22 and the number 221020145685
    // filled with zeros to 14 digits.
    q.fieldByName(QStringLiteral("PKONTO_NR")).setText(QStringLiteral(" 22 1020145685 "));
    EXPECT_EQ(q.value(QStringLiteral("PKONTO_NR")).toString(), QStringLiteral("22 1020145685"));
    EXPECT_EQ(q.value(QStringLiteral("IBAN")).toString(), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(q.value(QStringLiteral("PKONTO_NR_IMP")).toString(), QStringLiteral("221020145685"));
    // The other direction: trimmed and put in upper case, then the domestic number is what follows
    // EE, 89 and bank 10, without its leading zeros: 00102200345670 gives 102200345670.
    q.fieldByName(QStringLiteral("IBAN")).setText(QStringLiteral(" ee891000102200345670 "));
    EXPECT_EQ(q.value(QStringLiteral("IBAN")).toString(), QStringLiteral("EE891000102200345670"));
    EXPECT_EQ(q.value(QStringLiteral("PKONTO_NR")).toString(), QStringLiteral("102200345670"));
    // Pasted in groups it is stored as it is compared, without the blanks.
    q.fieldByName(QStringLiteral("IBAN")).setText(QStringLiteral("ee38 2200 2210 2014 5685"));
    EXPECT_EQ(q.value(QStringLiteral("IBAN")).toString(), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(q.value(QStringLiteral("PKONTO_NR")).toString(), QStringLiteral("221020145685"));
    // Emptying the field by typing stores null and not an empty text.
    q.fieldByName(QStringLiteral("PKONTO_NR")).setText(QString());
    EXPECT_TRUE(q.fieldByName(QStringLiteral("PKONTO_NR")).isNull());
    q.cancel();
}

// Each row breaks one rule and satisfies those checked before it, so the message shows which check
// answered. Missing number, missing currency, wrong IBAN and wrong domestic number come in turn.
TEST_F(BankTest, BeforePostChecksInOrder) {
    zq::db::QueryDataSet& q = accounts();
    newRow(q);
    EXPECT_EQ(postError(q), QStringLiteral("Pangakonto number BBAN ja/või IBAN on kohustuslik täita"));
    newRow(q);
    // newRow has set EUR, so the currency must be taken out again to reach this check; the number
    // is valid so that the first one passes.
    q.setValue(QStringLiteral("VAL_KOOD"), QVariant());
    q.setValue(QStringLiteral("PKONTO_NR"), QStringLiteral("221020145685"));
    EXPECT_EQ(postError(q),
              QStringLiteral("VIGA: Kui kõik valuutad pole lubatud, siis tuleb määrata kontovaluuta"));
    newRow(q);
    // The same account as EE38... but with check digits 00, so just the IBAN's own checksum is
    // wrong.
    q.setValue(QStringLiteral("IBAN"), QStringLiteral("EE002200221020145685"));
    EXPECT_EQ(postError(q), QStringLiteral("'EE002200221020145685' ei ole sobiv IBAN"));
    newRow(q);
    // The last digit is a check digit with weights 7, 3, 1 from the right: for 22102014568 the sum
    // is 145, and 5 brings it to 150. A final 6 therefore fails.
    q.setValue(QStringLiteral("PKONTO_NR"), QStringLiteral("221020145686"));
    EXPECT_EQ(postError(q), QStringLiteral("'221020145686' ei ole sobiv EE pangakonto number (BBAN)"));

    // A valid domestic number gets its IBAN; a kind known only centrally is copied.
    newRow(q);
    q.setValue(QStringLiteral("PKONTO_NR"), QStringLiteral("221020145685"));
    q.setValue(QStringLiteral("PK_LIIK_KOOD"), QStringLiteral("KAART"));
    // Asked for on purpose: posting must set it back to 0 because the KAART kind does not allow
    // printing on invoices.
    q.setValue(QStringLiteral("TRYKI_ARVEL"), 1);
    q.post();
    EXPECT_EQ(q.value(QStringLiteral("IBAN")).toString(), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(q.value(QStringLiteral("IBAN_IMP")).toString(), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(q.value(QStringLiteral("TRYKI_ARVEL")).toInt(), 0); // the kind is not for invoices
    EXPECT_EQ(q.value(QStringLiteral("PK_LIIK_NIMI")).toString(), QStringLiteral("Kaardikonto"));
    EXPECT_EQ(q.value(QStringLiteral("PKONTO_AKTIIVNE")).toInt(), 1);
    // The owner reads through another connection, so the account and the copied kind must be
    // committed first.
    dm->commitBaasAndmed();
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT PK_LIIK_NIMI FROM PANGAKONTO_LIIK WHERE PK_LIIK_KOOD = 'KAART'"))
            .toString(),
        QStringLiteral("Kaardikonto"));
    // The two demo accounts and this one; the four refused rows left nothing behind.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PANGAKONTOD")).toInt(), 3);
}

TEST_F(BankTest, BanksNeedABicAndACountry) {
    openDemo();
    zq::db::QueryDataSet& b = dm->banks().quPangad();
    b.open();
    EXPECT_EQ(b.fieldByName(QStringLiteral("BIC")).displayLabel(), QStringLiteral("SWIFT_BIC"));
    b.append();
    b.setValue(QStringLiteral("PANGA_JUR_NIMI"), QStringLiteral("Coop Pank AS"));
    b.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("EE"));
    // Unlike postError this does not cancel, so the row stays in insert state and the test can
    // correct one field after another and post again.
    auto err = [&b] {
        try {
            b.post();
        } catch (const EZQError& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(err(), QStringLiteral("Panga SWIFT/BIC on kohustuslik"));
    // Typing a BIC removes the blanks inside it as well: " EKRD EE22 " is stored as EKRDEE22.
    b.fieldByName(QStringLiteral("BIC")).setText(QStringLiteral(" EKRD EE22 "));
    // The country's name in place of its code is treated like a missing country. The BIC is right
    // by now, so this check is the one to answer.
    b.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("Eesti"));
    EXPECT_EQ(err(), QStringLiteral("Riik määramata"));
    b.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("EE"));
    b.post();
    EXPECT_EQ(b.value(QStringLiteral("BIC")).toString(), QStringLiteral("EKRDEE22"));
    // The short name was never set; posting took it from the legal name.
    EXPECT_EQ(b.value(QStringLiteral("PANGA_NIMI")).toString(), QStringLiteral("Coop Pank AS"));
    EXPECT_GT(b.value(QStringLiteral("PANK_ID")).toInt(), 3);
}

using DataSetTest = MainDataTest;

TEST_F(DataSetTest, BalanceDefinitionsCopiedFromGeneralOnesAreLocked) {
    openDemo();
    zq::db::QueryDataSet& q = dm->saldoArvutus().quLDokSaldoArvut();
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("LDSA_D_K")).displayText(), QStringLiteral("D-K"));
    // The refusal must come from edit itself, before a value can be changed, so reaching the next
    // line is a failure.
    try {
        q.edit();
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Üldine omadus, muutmine ja kustutamine keelatud!"));
    }
    EXPECT_THROW(q.deleteRecord(), EZQError);
    q.append();
    EXPECT_EQ(q.value(QStringLiteral("LDSA_D_K")).toInt(), 0);
    q.setValue(QStringLiteral("LDSA_NIMI"), QStringLiteral("Hankijate võlg"));
    // The row stays open after the refused post. The missing accounts are set on it and the same
    // row is posted later.
    EXPECT_THROW(q.post(), EZQError); // LDSA_KONTOD is required
    q.setValue(QStringLiteral("LDSA_KONTOD"), QStringLiteral("2000"));
    q.setValue(QStringLiteral("LDSA_D_K"), 2);
    // Opened beforehand so that its closing can be seen: posting a definition closes this lookup,
    // and it does not go on showing old rows.
    dm->saldoArvutus().quLDokSaldoArvutLU().open();
    q.post();
    EXPECT_FALSE(dm->saldoArvutus().quLDokSaldoArvutLU().isActive());
    EXPECT_EQ(q.fieldByName(QStringLiteral("LDSA_D_K")).displayText(), QStringLiteral("K"));
    q.edit();
    // A value with no word of its own is shown as the plain number instead of an empty text; 0
    // reads D-K and 2 reads K. The row is cancelled, so 7 is not stored.
    q.setValue(QStringLiteral("LDSA_D_K"), 7);
    EXPECT_EQ(q.fieldByName(QStringLiteral("LDSA_D_K")).displayText(), QStringLiteral("7"));
    q.cancel();
}

TEST_F(DataSetTest, CountriesListWithYesNoFlags) {
    login();
    zq::db::QueryDataSet& q = dm->classifiers().quYldRiigid();
    q.open();
    ASSERT_TRUE(q.locate(QStringLiteral("RIIGI_KOOD"), QStringLiteral("NO")));
    EXPECT_EQ(q.fieldByName(QStringLiteral("ON_EU")).displayText(), QStringLiteral("Ei"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("ON_SEPA")).displayText(), QStringLiteral("Jah"));
    q.edit();
    // The key itself changes from NO to NR. The update has to find the row by its old key, because
    // no row has the new one yet; the country name still being Norra under NR shows that the same
    // row was changed.
    q.fieldByName(QStringLiteral("RIIGI_KOOD")).setValue(QStringLiteral("NR"));
    q.post(); // modified by the old code
    dm->commitMaksustamine();
    EXPECT_EQ(
        selectAsOwner(sysCentral, QStringLiteral("SELECT RIIGI_NIMI FROM RIIGID WHERE RIIGI_KOOD = 'NR'"))
            .toString(),
        QStringLiteral("Norra"));
    q.open();
    q.append();
    q.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("IS"));
    EXPECT_THROW(q.post(), EZQError); // the name is required
    q.cancel();
}

TEST_F(DataSetTest, CompanyListPostsSetTheMarkThatCommitClears) {
    login();
    dm->OpenKeskbaasAndmed();
    // The contact and year datasets follow the current company, so the position has to be right
    // before their rows are counted.
    ASSERT_TRUE(dm->firmad().quFirmad().locate(QStringLiteral("FIR_KOOD"), QStringLiteral("DEMO")));
    // The chief accountant and the auditor.
    EXPECT_EQ(dm->firmad().quFirKontIsik().recordCount(), 2);
    EXPECT_EQ(dm->firmad().quFirMajAastad().recordCount(), 2);
    EXPECT_FALSE(dm->firmad().firmadPosted());
    dm->firmad().quFirKontIsik().append();
    dm->firmad().quFirKontIsik().setValue(QStringLiteral("ISIK_NIMI"), QStringLiteral("Õie Ümarik"));
    dm->firmad().quFirKontIsik().post();
    EXPECT_TRUE(dm->firmad().firmadPosted());
    // The company code was not set on the new contact; it came from the current company. It is
    // trimmed because the column may pad it.
    EXPECT_EQ(dm->firmad().quFirKontIsik().value(QStringLiteral("FIR_KOOD")).toString().trimmed(),
              QStringLiteral("DEMO"));
    // Commits, takes back the mark set by the post and closes the company list, so code that goes
    // on working with the list has to open it again.
    dm->firmad().CommitFirmad(false);
    EXPECT_FALSE(dm->firmad().firmadPosted());
    EXPECT_FALSE(dm->firmad().quFirmad().isActive());
    // The demo's two contacts and the new one.
    EXPECT_EQ(selectAsOwner(sysCentral, QStringLiteral("SELECT COUNT(*) FROM PART_KONT")).toInt(), 3);
}

TEST_F(DataSetTest, TaxListsFollowTheCountryFilter) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, ML_GR_KOOD, ML_GR_NIMI, PANK_ID_K1) "
                                "VALUES ('EE', 'TM', 'Tulumaks', 1)"),
                 QStringLiteral("INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, ML_GR_KOOD, ML_GR_NIMI) VALUES "
                                "('FI', 'TV', 'Tulovero')")});
    login();
    zq::db::QueryDataSet& q = dm->taxLists().quMaksuLiigiGr();
    q.open();
    // The demo has its own Estonian payroll tax group and the two groups of
    // its tax notice besides the two above.
    EXPECT_EQ(q.recordCount(), 5);
    // Acts on the list while it is open: of the five groups the Finnish one disappears. An empty
    // country further down brings all five back.
    dm->taxLists().SetMaksuRiigiFilter(QStringLiteral("EE"));
    EXPECT_EQ(q.recordCount(), 4);
    ASSERT_TRUE(q.locate(QStringLiteral("ML_GR_KOOD"), QStringLiteral("TM")));
    // The name is looked up from PANK_ID_K1, which was inserted as 1.
    EXPECT_EQ(q.value(QStringLiteral("PANGA_NIMI_K1")).toString(), QStringLiteral("Swedbank"));
    dm->taxLists().SetMaksuRiik(QString());
    EXPECT_EQ(q.recordCount(), 5);
}

using CopyTest = MainDataTest;

TEST_F(CopyTest, CashFlowClassesAndAllowedClasses) {
    openDemo();
    zq::db::Transaction& tr = dm->trBuild();
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // A question text makes the copy ask first, and No ends it with false. The next call passes an
    // empty text and copies without asking.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("kopeerida"));
    EXPECT_FALSE(dm->firmaCopies().CopyRahavooKlassidToFirma(QStringLiteral("2"), tr, {},
                                                             QStringLiteral("Kas kopeerida?")));
    EXPECT_TRUE(dm->firmaCopies().CopyRahavooKlassidToFirma(QStringLiteral("2"), tr, {}, {}));
    // False also means that there was nothing to copy: class 99 is not known. A caller cannot tell
    // this from a No by the result alone.
    EXPECT_FALSE(dm->firmaCopies().CopyRahavooKlassidToFirma(QStringLiteral("99"), tr, {}, {}));
    dm->firmaCopies().CopyLubatudRvkToFirma(QStringLiteral("1020"), tr, false, {}, nullptr, true);
    tr.commit();
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM RV_KLASS")).toInt(), 3);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM LUBATUD_RVK_D WHERE KONTO_NR = '1020'"))
            .toInt(),
        3);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM LUBATUD_RVK_K")).toInt(), 3);
    // No dialog came up that the script had no answer for, so the calls without a question text
    // really asked nothing.
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(CopyTest, VatClassesByIdOrCodeAndSubregions) {
    openDemo();
    zq::db::MemDataSet rows;
    rows.addField(QStringLiteral("VAT_CLASS"), zq::db::FieldType::VarChar, 20);
    rows.addField(QStringLiteral("VAT_SUBREGION_ID"), zq::db::FieldType::Integer);
    rows.open();
    for (auto [cls, sub] : {std::pair{"ZERO", 1}, std::pair{"EXEMPT", 0}}) {
        rows.append();
        rows.setValue(QStringLiteral("VAT_CLASS"), QString::fromLatin1(cls));
        // The EXEMPT row keeps a null subregion, so the copy of subregions also meets a row that
        // has none.
        if (sub)
            rows.setValue(QStringLiteral("VAT_SUBREGION_ID"), sub);
        rows.post();
    }
    zq::db::Transaction& tr = dm->trBuild();
    rows.first();
    dm->firmaCopies().CopyVatClassesToFirma(tr, rows, false);
    tr.commit();
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM VAT_CLASSES")).toInt(), 3);
    // With true the whole dataset is gone through: EXEMPT in the second row is copied although the
    // cursor stands on the first. The cursor must be back on row 1 afterwards, since the rows may
    // belong to a list on screen.
    dm->firmaCopies().CopyKmMaaradToFirma(tr, rows, true);
    dm->firmaCopies().CopyVatSubregionsToFirma(tr, rows, true);
    tr.commit();
    EXPECT_EQ(rows.recNo(), 1);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT VAT_CLASS FROM VAT_CLASSES WHERE VAT_CLASS_ID = 4"))
            .toString(),
        QStringLiteral("EXEMPT"));
    EXPECT_EQ(selectAsOwner(
                  sysFirma,
                  QStringLiteral("SELECT VAT_SUBREGION_NAME FROM VAT_SUBREGIONS WHERE VAT_SUBREGION_ID = 1"))
                  .toString(),
              QStringLiteral("Ahvenamaa"));

    // Here the class is given by its central id and not by its code; the field's name in the
    // dataset decides which of the two is used.
    zq::db::MemDataSet byId;
    byId.addField(QStringLiteral("VAT_CLASS_YLD_ID"), zq::db::FieldType::Integer);
    byId.open();
    byId.append();
    byId.setValue(QStringLiteral("VAT_CLASS_YLD_ID"), 2);
    byId.post();
    // The company already has class 2 under another name, so the copy must update the existing row
    // and not just insert missing ones.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE VAT_CLASSES SET VAT_CLASS_NAME = 'vana' WHERE VAT_CLASS_ID = 2")});
    dm->firmaCopies().CopyVatClassesToFirma(tr, byId, false);
    tr.commit();
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT VAT_CLASS_NAME FROM VAT_CLASSES WHERE VAT_CLASS_ID = 2"))
                  .toString(),
              QStringLiteral("Vähendatud määr"));
}

// Three transaction kinds that reach the same objects in different ways. MYYK has print form 9 in
// its first place, OST in its second, and TAG through TEH_LIIK_TRYKIVORMID. MYYK and OST share
// KONT_ID 5 but differ in KONT_OMA. The rows are written as the owner, so the role gets its rights
// granted separately.
class TehLiikTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO TEH_LIIK "
                            "(TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD, KONT_ID, KONT_OMA, EKR_VORMI_ID, "
                            "EKR_OMA, TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2) VALUES "
                            "('MYYK', 'Müük', 'ARV', 5, 1, 7, 1, 9, 1, NULL, NULL)"),
             QStringLiteral("INSERT INTO TEH_LIIK "
                            "(TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD, KONT_ID, KONT_OMA, EKR_VORMI_ID, "
                            "EKR_OMA, TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2) VALUES "
                            "('OST', 'Ost', 'OAR', 5, 2, 7, 1, 8, 1, 9, 1)"),
             QStringLiteral("INSERT INTO TEH_LIIK "
                            "(TEH_LIIK_KOOD, TEH_LIIK_NIMI, DOK_TYYP_KOOD, KONT_ID, KONT_OMA, EKR_VORMI_ID, "
                            "EKR_OMA, TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2) VALUES "
                            "('TAG', 'Tagastus', 'ARV', NULL, NULL, NULL, NULL, "
                            "NULL, NULL, NULL, NULL)"),
             QStringLiteral(
                 "INSERT INTO TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, TRYKIVORM_ID, "
                 "TRYKIVORM_OMA) VALUES (1, 'TAG', 9, 1)"),
             QStringLiteral("GRANT ALL ON TEH_LIIK TO ROLE REZUZO"),
             QStringLiteral("GRANT ALL ON TEH_LIIK_TRYKIVORMID TO ROLE REZUZO")});
    }
};

TEST_F(TehLiikTest, FindAndRelinkByKind) {
    openDemo();
    zq::db::Transaction& tr = dm->trBuild();
    // The number alone does not identify an object: OST also has KONT_ID 5, but with KONT_OMA 2,
    // so the lookup for 1 finds just MYYK.
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(1, 5, {}, {}, {}, tr, 1), 1);
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(2, 7, {}, {}, {}, tr, 1), 2);
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(2, 7, QStringLiteral("OST"), {}, {}, tr, 1), 1);
    // All three places for a print form are searched: first, second and the separate table give
    // MYYK, OST and TAG.
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(3, 9, {}, {}, {}, tr, 1), 3);
    // An unknown link kind gives -1, so it can be told from a search that found nothing, which
    // gives 0.
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(4, 9, {}, {}, {}, tr, 1), -1);

    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // The calls above gave no name and showed nothing. With a name the result is also shown to the
    // user, one line for each kind found.
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(2, 7, {}, {}, QStringLiteral("Arve vorm"), tr, 1), 2);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Teade"));
    EXPECT_EQ(dialogs.Recorded().back().text,
              QStringLiteral("Ekraanivorm \"Arve vorm\"\nSeotud tehinguliigid:\n"
                             "* MYYK (ARV): Müük\n* OST (OAR): Ost"));
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(2, 99, {}, {}, QStringLiteral("Tühi"), tr, 1), 0);
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Ei leidnud midagi"));

    dialogs.Answer(DialogAnswer::No, QStringLiteral("Muudame seosed ka nendel tehinguliikidel?"));
    // On No the links stay as they are, so the next call finds the same three kinds and asks
    // again.
    EXPECT_FALSE(zq::maindata::AskRelinkTehLiigid(3, 9, tr, 19, QStringLiteral("Arve")));
    // The reply is tied to the line for TAG, so the question must also list a kind linked just
    // through the separate table.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("* TAG (ARV): Tagastus"));
    EXPECT_TRUE(zq::maindata::AskRelinkTehLiigid(3, 9, tr, 19, QStringLiteral("Arve")));
    // Nothing uses 12345, so there is no question to answer and the result is true: the caller may
    // go on.
    EXPECT_TRUE(zq::maindata::AskRelinkTehLiigid(3, 12345, tr, 19, QStringLiteral("Pole")));
    // The relinked rows carry the new number together with the source mark 2, which is why this
    // lookup asks for 2, while a search for 9 with mark 1 comes back empty.
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(3, 19, {}, {}, {}, tr, 2), 3);
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(3, 9, {}, {}, {}, tr, 1), 0);
    // The code names a kind to be left out: MYYK still has 5 after the call, so the count stays 1.
    zq::maindata::RelinkTehLiigid(1, 5, QStringLiteral("MYYK"), tr, 6);
    EXPECT_EQ(zq::maindata::FindLinkedTehLiigid(1, 5, {}, {}, {}, tr, 1), 1);
    // The changes were made in this transaction and read back through it; they are dropped here
    // without having been committed.
    tr.rollback();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(CopyTest, AccountOfASubAccountGroup) {
    // Only the accounts of this test: the demo chart (and the demo entries
    // on it) is emptied first.
    execAsOwner(sysFirma,
                {QStringLiteral("DELETE FROM KANDE_HEAD"), QStringLiteral("DELETE FROM ALLKONTOD"),
                 QStringLiteral("DELETE FROM KONTOPLAAN"),
                 QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                                "VALUES ('1210', 'Konto 1210', 'AKT', 1)"),
                 QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                                "VALUES ('1200', 'Konto 1200', 'AKT', 1)"),
                 QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                                "VALUES ('2000', 'Konto 2000', 'AKT', 2)"),
                 QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1210', 1)"),
                 QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1210', 2)"),
                 QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2000', 1)")});
    openDemo();
    zq::db::Transaction& tr = dm->trBuild();
    QString konto;
    // Both 1200 and 1210 are in group 1. 1210 wins with its two sub-accounts against none,
    // although 1200 is the lower number. The result is also put in konto.
    EXPECT_EQ(dm->GetKontoAllkontoGrupiJargi(1, tr, konto), QStringLiteral("1210"));
    EXPECT_EQ(konto, QStringLiteral("1210"));
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM ALLKONTOD WHERE KONTO_NR = '1210'")});
    // Ends the transaction so that the next lookup starts a new one and sees the owner's deletion.
    tr.commit();
    EXPECT_EQ(dm->GetAkgKonto(1, tr, konto), QStringLiteral("1200")); // ties: the lower number
    // The group in the last argument takes precedence: group 1 is asked for first, yet the account
    // found is 2000 of group 2.
    EXPECT_EQ(dm->GetKontoAllkontoGrupiJargi(1, tr, konto, 2), QStringLiteral("2000"));
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // Without the program's own names the error names a group by its fixed
    // name, or by its number when it has none.
    EXPECT_EQ(dm->GetKontoAllkontoGrupiJargi(10, tr, konto), QString());
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Ei leia kontot, millel oleks allkontogrupp '10'"));
    for (const auto& [group, name] : {std::pair{0, "Vaba"}, {1, "Partner"}, {2, "Klient"}, {7, "7"}})
        EXPECT_EQ(zq::maindata::TMainDataHost().AllkontoLiikNimi(group), QString::fromUtf8(name)) << group;
    // Once the host program supplies names, they replace the fixed ones in the message: group 10
    // was '10' before and is 'Grupp 10' now.
    mainDataHost.allkontoLiikNimi = [](int g) { return QStringLiteral("Grupp %1").arg(g); };
    EXPECT_EQ(dm->GetKontoAllkontoGrupiJargi(10, tr, konto), QString());
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Viga"));
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("Ei leia kontot, millel oleks allkontogrupp 'Grupp 10'"));
    EXPECT_THROW(dm->GetKontoAllkontoGrupiJargi(10, tr, konto, 0, true), EZQError);
}

} // namespace
