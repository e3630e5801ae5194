/*
 * Runs the partner dataset of TdmPartnerData against a test database and checks how a row changes
 * while it is filled in and when it is posted. Field handlers act as soon as a value is set: they
 * normalise codes, split names, copy values between fields and raise warnings. The save checks run
 * inside post() and either complete the row or throw an EZQError, which postError() turns into
 * text. A refused row stays in edit state, so a test must correct it and post again, or cancel it.
 * The dialog recorder keeps its messages for the whole test, so expected counts grow from step to
 * step.
 */
#include "tests/ledger/partners/partnerdata_fixture.h"

#include "core/util/error.h"

#include <QDate>

using namespace zq::test;
using zq::partners::TdmPartnerData;

namespace {

// The refusal of a post, empty when it went through.
QString postError(zq::db::DataSet& ds) {
    // Only EZQError becomes text; an exception of another type leaves the helper and fails the
    // test. An empty result means that post() returned normally, so comparing with an empty string
    // is the check for success.
    try {
        ds.post();
        return {};
    } catch (const zq::util::EZQError& e) {
        return e.message();
    }
}

} // namespace

// Each case fills a new row and posts it. Where a row breaks two rules, the message shows which
// check runs first, so changing the order of the checks changes the result even if all of them are
// still there.
TEST_F(PartnerDataTest, SaveChecksRefuseOrCompleteThePartnerInOrder) {
    TdmPartnerData& m = openPartners();
    m.quPartner().open();
    struct Case {
        const char* what;
        // The pairs are set in the written order, one field after another. They go in through
        // setValue(), which does not tidy a country code as typed text is tidied: 'ee' stays lower
        // case here and is refused at the post.
        std::vector<std::pair<const char*, QVariant>> values;
        const char* error;
        // Values that the save itself must have put into the row. An empty QVariant means that the
        // field has to be null afterwards, not merely blank.
        std::vector<std::pair<const char*, QVariant>> stored;
    };
    // The citizenship case holds two bad codes, 'X' for the birth country and '1' for the
    // citizenship; the message names '1', so citizenship is checked first. In the mismatch case
    // the person's names give 'Mari Mustikas' against the partner name 'Mari Maasikas'. An empty
    // partner name or registry code is filled from the person's data, while a filled one that
    // differs is refused and not overwritten.
    const Case cases[] = {
        {"three-letter country",
         {{"NIMI", "Uus"}, {"RIIGI_KOOD", "EST"}, {"ISIKU_TYYP", 0}},
         "Partneri riik määramata",
         {}},
        {"lower-case country",
         {{"NIMI", "Uus"}, {"RIIGI_KOOD", "ee"}, {"ISIKU_TYYP", 0}},
         "Partneri riik määramata",
         {}},
        {"birth country",
         {{"NIMI", "Uus"}, {"RIIGI_KOOD", "EE"}, {"ISIKU_TYYP", 0}, {"SYNNIRIIGI_KOOD", "XYZ"}},
         "'XYZ' ei ole sobiv sünniriik",
         {}},
        {"citizenship before birth country",
         {{"NIMI", "Uus"},
          {"RIIGI_KOOD", "EE"},
          {"ISIKU_TYYP", 0},
          {"SYNNIRIIGI_KOOD", "X"},
          {"KODAKONDSUS_RIIGI_KOOD", "1"}},
         "'1' ei ole sobiv kodakondsusriik",
         {}},
        {"name from the person's names",
         {{"RIIGI_KOOD", "EE"}, {"ISIKU_TYYP", 1}, {"EESNIMI", "Mari"}, {"PERENIMI", "Maasikas"}},
         "",
         {{"NIMI", "Mari Maasikas"}}},
        {"names that do not match",
         {{"NIMI", "Mari Maasikas"},
          {"RIIGI_KOOD", "EE"},
          {"ISIKU_TYYP", 1},
          {"EESNIMI", "Mari"},
          {"PERENIMI", "Mustikas"}},
         "Isiku andmetes isiku nimi ja partneri nimi ei klapi",
         {}},
        {"personal code becomes the registry code",
         {{"NIMI", "Jaan Tamm"}, {"RIIGI_KOOD", "EE"}, {"ISIKU_TYYP", 1}, {"ISIKUKOOD", "38001010000"}},
         "",
         {{"REGNR", "38001010000"}}},
        {"another registry code",
         {{"NIMI", "Jaan Tamm"},
          {"RIIGI_KOOD", "EE"},
          {"ISIKU_TYYP", 1},
          {"ISIKUKOOD", "38001010000"},
          {"REGNR", "123"}},
         "Isiku andmetes isikukood ja partneri reg.nr ei klapi",
         {}},
        {"type from the legal form",
         {{"NIMI", "Kivi"}, {"OMVORM", "OÜ"}, {"RIIGI_KOOD", "EE"}},
         "",
         {{"ISIKU_TYYP", 0}}},
        {"no type",
         {{"NIMI", "Kivi"}, {"RIIGI_KOOD", "EE"}, {"ISIKU_TYYP", -1}},
         "Partneri tüüp määramata",
         {}},
        {"a company keeps no person data",
         {{"NIMI", "Kivi"}, {"RIIGI_KOOD", "EE"}, {"ISIKU_TYYP", 0}, {"EESNIMI", "Jaan"}, {"ISIKUKOOD", "1"}},
         "",
         {{"EESNIMI", QVariant()}, {"ISIKUKOOD", QVariant()}}},
    };
    for (const Case& c : cases) {
        zq::db::QueryDataSet& ds = m.quPartner();
        ds.append();
        for (const auto& [name, value] : c.values)
            field(ds, name).setValue(value);
        // The expected texts are UTF-8 literals with Estonian letters, hence fromUtf8(); a Latin-1
        // conversion would garble 'määramata' and the comparison would fail.
        EXPECT_EQ(postError(ds), QString::fromUtf8(c.error)) << c.what;
        for (const auto& [name, value] : c.stored)
            EXPECT_EQ(field(ds, name).value(), value) << c.what << " " << name;
        // A refused post leaves the row in edit state, and it has to be dropped before the next
        // case appends its own. An accepted row is no longer being edited and is left in the
        // dataset.
        if (ds.isEditing())
            ds.cancel();
    }
}

// The activity code is demanded only if three things hold: the LEPING_ISE table exists,
// PartEmtakKohustuslik is set, and the partner is not a natural person. The steps change one of
// these at a time on partner 4.
TEST_F(PartnerDataTest, ActivityCodeIsRequiredOnlyWhenTheCompanySaysSo) {
    // Without the contract-properties table the setting is not looked at.
    {
        TdmPartnerData& m = openPartners();
        m.PartEmtakKohustuslik = true;
        zq::db::QueryDataSet& ds = editPartner(4);
        EXPECT_EQ(postError(ds), QString());
        // Both objects are dropped so that the next openPartners() starts afresh, with the table
        // in place by then. The references m and ds point into what is destroyed here, which is
        // why the block ends their scope right after.
        partners.reset();
        dm.reset();
    }
    // Only the presence of the table counts for HasLepingIse(), so a single column is enough. It
    // has to be created before openPartners() is called again.
    exec({QStringLiteral("CREATE TABLE LEPING_ISE (LEPING_ID INTEGER)")});
    TdmPartnerData& m = openPartners();
    ASSERT_TRUE(zq().HasLepingIse());
    zq::db::QueryDataSet& ds = editPartner(4);
    EXPECT_EQ(postError(ds), QString()) << "the setting is off";
    m.PartEmtakKohustuslik = true;
    // The post before this one succeeded and ended the editing, so the row must be put into edit
    // state again. The refused post below leaves it there, and the type can then be changed
    // without another edit().
    ds.edit();
    EXPECT_EQ(postError(ds), QStringLiteral("Partneri EMTAK määramata"));
    // A natural person needs none.
    field(ds, "ISIKU_TYYP").setAsInteger(1);
    EXPECT_EQ(postError(ds), QString());
}

// The handler of the typed name works differently by partner type. Without a person type it looks
// for a legal form in the text; for a person it divides the text into first names and surname.
// Typing a person's surname rebuilds the partner name, so the link runs both ways.
TEST_F(PartnerDataTest, TypedNameSplitsTheLegalFormAndPersonNamesFollow) {
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    // Outer blanks go and the tab becomes a single blank. The trailing 'OÜ' then moves to OMVORM,
    // which also sets the type to 0, leaving 'Kivi ja Kask' as the name.
    field(ds, "NIMI").setText(QStringLiteral("  Kivi\tja Kask OÜ "));
    EXPECT_EQ(field(ds, "NIMI").asString(), QStringLiteral("Kivi ja Kask"));
    EXPECT_EQ(field(ds, "OMVORM").asString(), QStringLiteral("OÜ"));
    EXPECT_EQ(field(ds, "ISIKU_TYYP").asInteger(), 0);
    ds.cancel();

    ds.append();
    // The type has to be set before the name, because the name handler reads it to choose how to
    // split the text.
    field(ds, "ISIKU_TYYP").setAsInteger(1);
    // The last word becomes the surname and all the words before it the first names: 'Mari Liis
    // Maasikas' gives 'Mari Liis' and 'Maasikas'.
    field(ds, "NIMI").setText(QStringLiteral("Mari Liis Maasikas"));
    EXPECT_EQ(field(ds, "NIMI").asString(), QStringLiteral("Mari Liis Maasikas"));
    EXPECT_EQ(field(ds, "EESNIMI").asString(), QStringLiteral("Mari Liis"));
    EXPECT_EQ(field(ds, "PERENIMI").asString(), QStringLiteral("Maasikas"));
    // A single word counts as a first name. The surname from the earlier entry must be cleared to
    // null, or 'Maasikas' would stay behind and the names would no longer match at the save.
    field(ds, "NIMI").setText(QStringLiteral("Mari"));
    EXPECT_EQ(field(ds, "EESNIMI").asString(), QStringLiteral("Mari"));
    EXPECT_TRUE(field(ds, "PERENIMI").isNull());
    field(ds, "PERENIMI").setText(QStringLiteral("Mustikas"));
    EXPECT_EQ(field(ds, "NIMI").asString(), QStringLiteral("Mari Mustikas"));
    ds.cancel();
}

// A typed personal code is trimmed, copied to the registry code and taken apart into a birth date.
// In 48512240012 the leading 4 stands for a birth year in the 1900s, and 85, 12 and 24 are year,
// month and day, which gives 24 December 1985.
TEST_F(PartnerDataTest, PersonalCodeFillsRegistryCodeAndBirthDate) {
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("ee"));
    EXPECT_EQ(field(ds, "RIIGI_KOOD").asString(), QStringLiteral("EE"));
    field(ds, "ISIKU_TYYP").setAsInteger(1);
    field(ds, "ISIKUKOOD").setText(QStringLiteral(" 48512240012 "));
    EXPECT_EQ(field(ds, "REGNR").asString(), QStringLiteral("48512240012"));
    EXPECT_EQ(field(ds, "SYNNI_AASTA").asInteger(), 1985);
    EXPECT_EQ(field(ds, "SYNNI_KUU").asInteger(), 12);
    EXPECT_EQ(field(ds, "SYNNI_PAEV").asInteger(), 24);
    // Copying goes one way and only for a filled code: emptying the personal code leaves the
    // registry code it had produced.
    field(ds, "ISIKUKOOD").setText(QString());
    EXPECT_EQ(field(ds, "REGNR").asString(), QStringLiteral("48512240012"));
    ds.cancel();
}

// A typed country code is trimmed and put into upper case before it is looked up, so ' fi' is
// found as 'FI' and the name field beside it follows. An unknown code is refused at once by an
// exception from setText(), not later at the post.
TEST_F(PartnerDataTest, CountryCodesAreCheckedAgainstTheCountryRegister) {
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    field(ds, "SYNNIRIIGI_KOOD").setText(QStringLiteral(" fi"));
    EXPECT_EQ(field(ds, "SYNNIRIIGI_KOOD").asString(), QStringLiteral("FI"));
    EXPECT_EQ(field(ds, "SYNNIRIIGI_NIMI").asString(), zq().GetRiigiNimi(QStringLiteral("FI")));
    try {
        field(ds, "RIIGI_KOOD").setText(QStringLiteral("qq"));
        ADD_FAILURE() << "an unknown country was taken";
    } catch (const zq::util::EZQError& e) {
        // The message quotes the code as it was typed, in lower case, not the upper-case form used
        // for the lookup.
        EXPECT_EQ(e.message(), QStringLiteral("Tundmatu riigi kood 'qq'"));
    }
    ds.cancel();
}

// A number that another partner already has leads to a warning but is still kept in the row. The
// registry code and the VAT number are checked separately, so each can bring a message of its own.
TEST_F(PartnerDataTest, DuplicateRegistryCodeIsWarnedOfAndKept) {
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(ds, "ISIKU_TYYP").setAsInteger(1); // a person: the register is not asked
    field(ds, "REGNR").setText(QStringLiteral(" 14603274 "));
    EXPECT_EQ(field(ds, "REGNR").asString(), QStringLiteral("14603274"));
    // The size is asserted, not just expected, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(
        QStringLiteral("Partner reg.numbriga '14603274' on juba olemas: 'Kontoriabi OÜ', riik 'EE'")))
        << dialogs.Messages().front().toStdString();
    // The row already holds this trimmed value, so there is no change to check and the message
    // count stays at 1. Without that, re-entering a value would repeat the warning.
    field(ds, "REGNR").setText(QStringLiteral("14603274"));
    EXPECT_EQ(dialogs.Messages().size(), 1) << "the same value again changes nothing";
    field(ds, "KMREGNR").setText(QStringLiteral("EE103456124"));
    ASSERT_EQ(dialogs.Messages().size(), 2);
    EXPECT_TRUE(
        dialogs.Messages().back().startsWith(QStringLiteral("Partner km.reg.numbriga 'EE103456124'")));
    ds.cancel();
    // Pasted in lower case with blanks it is the same number: stored in one
    // form, and the other partner that has it is found.
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(ds, "KMREGNR").setText(QStringLiteral(" ee 103456124 "));
    EXPECT_EQ(field(ds, "KMREGNR").asString(), QStringLiteral("EE103456124"));
    // The third message in all: two came from the row cancelled above, and the recorder was not
    // emptied in between.
    ASSERT_EQ(dialogs.Messages().size(), 3);
    EXPECT_TRUE(
        dialogs.Messages().back().startsWith(QStringLiteral("Partner km.reg.numbriga 'EE103456124'")));
    ds.cancel();
}

// The business register of one company, 12345678.
class OneCompanyRegister : public zq::partners::TPartnerAriregLookup {
public:
    // Another number gives false and leaves found untouched. The name comes with its legal form
    // attached, so the caller has to split it, and the address comes both in parts and as one
    // line. The unnamed parameters are ignored.
    bool AriregLookup(const QString& regNr, bool, zq::partners::TAriregAndmed& found, QString&) override {
        if (regNr != QLatin1String("12345678"))
            return false;
        found.Nimi = QStringLiteral("Näide OÜ");
        found.Aadr1 = QStringLiteral("Tartu mnt 1");
        found.Linn = QStringLiteral("Tallinn");
        found.Postiindeks = QStringLiteral("10115");
        found.Aadress = QStringLiteral("Tartu mnt 1, Tallinn, 10115");
        found.KmRegNr = QStringLiteral("EE100000001");
        return true;
    }
};

// CheckAriregKMKohustus() is run without a register client, then with one on a nearly empty row,
// then on a row with a VAT number that has ended. Only the second run takes over the VAT number of
// the register.
TEST_F(PartnerDataTest, BusinessRegisterCheckFillsTheCompanyOrSaysItIsNotAvailable) {
    // A program without the register's client.
    TdmPartnerData& without = openPartners();
    zq::db::QueryDataSet& none = without.quPartner();
    none.open();
    none.append();
    field(none, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(none, "REGNR").setAsString(QStringLiteral("12345678"));
    // Without a client the call returns false and tells the user why, in exactly one message; it
    // does not throw.
    EXPECT_FALSE(without.CheckAriregKMKohustus(field(none, "REGNR"), true));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().front(),
              QStringLiteral("Äriregistri päring ei ole selles programmis saadaval"));
    none.cancel();

    // The program's register client.
    OneCompanyRegister arireg;
    // This second module gets the register as its third argument. It keeps using arireg for later
    // checks, so arireg is declared first and is destroyed after m.
    TdmPartnerData m(zq(), nullptr, &arireg);
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(ds, "REGNR").setAsString(QStringLiteral("12345678"));
    EXPECT_TRUE(m.CheckAriregKMKohustus(field(ds, "REGNR"), true));
    // 'Näide OÜ' from the register goes through the same split as a typed name: 'Näide' into the
    // name and 'OÜ' into the legal form.
    EXPECT_EQ(field(ds, "NIMI").asString(), QStringLiteral("Näide"));
    EXPECT_EQ(field(ds, "OMVORM").asString(), QStringLiteral("OÜ"));
    EXPECT_EQ(field(ds, "KMREGNR").asString(), QStringLiteral("EE100000001"));
    EXPECT_EQ(field(ds, "AADR").asString(), QStringLiteral("Tartu mnt 1, Tallinn, 10115"));
    EXPECT_EQ(field(ds, "AADR_PARSED_OK").asInteger(), 1);
    // The test never set a type, yet the post succeeds, because a company's type follows from its
    // legal form.
    EXPECT_EQ(postError(ds), QString());

    // An ended VAT number and a register that shows one: warned, kept.
    ds.append();
    field(ds, "RIIGI_KOOD").setText(QStringLiteral("EE"));
    field(ds, "NIMI").setAsString(QStringLiteral("Vana"));
    field(ds, "KMREGNR").setAsString(QStringLiteral("EE999"));
    field(ds, "KMREG_KUSTUT_KUUP").setAsDate(QDate(2020, 1, 1));
    field(ds, "REGNR").setAsString(QStringLiteral("12345678"));
    EXPECT_TRUE(m.CheckAriregKMKohustus(field(ds, "REGNR"), false));
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("Äriregistri andmetel on hetkel tegu käibemaksukohustuslasega"));
    // The register answered EE100000001, but a filled VAT number is not replaced even though its
    // end date has passed; the user only gets the message.
    EXPECT_EQ(field(ds, "KMREGNR").asString(), QStringLiteral("EE999"));
    ds.cancel();
}

// Setting the risk class stamps today's date on it and plans the next check: 6 months ahead for
// class 4 and 12 months for class 2. Set on 15 June, class 4 gives 15 December and class 2 gives
// 15 June of the next year. Class 0 means no class and clears both dates.
TEST_F(PartnerDataTest, RiskClassSetsItsDateAndTheNextCheck) {
    exec({QStringLiteral("CREATE TABLE LEPING_ISE (LEPING_ID INTEGER)")});
    openPartners();
    ASSERT_TRUE(zq().HasLepingIse());
    zq::db::QueryDataSet& ds = editPartner(4);
    // The data is marked as checked today, so the next check can be expected as a number of months
    // from the current date.
    field(ds, "ANDMED_KONTROLLITUD").setAsDateTime(QDateTime(QDate::currentDate(), QTime(9, 0)));
    field(ds, "RAHAPESU_RISKIKLASS").setAsInteger(4);
    EXPECT_EQ(field(ds, "RISKIKLASSI_KUUPAEV").asDate(), QDate::currentDate());
    EXPECT_EQ(field(ds, "JARGMINE_KONTROLL").asDate(), QDate::currentDate().addMonths(6));
    EXPECT_EQ(field(ds, "RAHAPESU_RISKIKLASS").displayText(), QStringLiteral("Kõrge"));
    field(ds, "RAHAPESU_RISKIKLASS").setAsInteger(2);
    EXPECT_EQ(field(ds, "JARGMINE_KONTROLL").asDate(), QDate::currentDate().addMonths(12));
    field(ds, "RAHAPESU_RISKIKLASS").setAsInteger(0);
    EXPECT_TRUE(field(ds, "RISKIKLASSI_KUUPAEV").isNull());
    EXPECT_TRUE(field(ds, "JARGMINE_KONTROLL").isNull());
    ds.cancel();
}

TEST_F(PartnerDataTest, RiskClassNames) {
    // A class without a name of its own falls back to its number as text, as 7 does here, so an
    // unexpected value in the database stays visible.
    const std::pair<int, const char*> cases[] = {
        {1, "Madal"}, {2, "Mõõdukas"}, {3, "Keskmine"}, {4, "Kõrge"}, {7, "7"}};
    for (const auto& [klass, name] : cases)
        EXPECT_EQ(TdmPartnerData::GetRiskiKlassNimi(klass), QString::fromUtf8(name));
}

// The two flags are tied so that a row is never left as a retail customer without being a
// customer: setting JAEKLIENT also sets KLIENT, and clearing KLIENT also clears JAEKLIENT.
TEST_F(PartnerDataTest, RetailCustomerIsACustomer) {
    openPartners();
    zq::db::QueryDataSet& ds = editPartner(4);
    field(ds, "JAEKLIENT").setAsInteger(1);
    EXPECT_EQ(field(ds, "KLIENT").asInteger(), 1);
    field(ds, "KLIENT").setAsInteger(0);
    EXPECT_EQ(field(ds, "JAEKLIENT").asInteger(), 0);
    ds.cancel();
}

// The history lists the partner's present state first and the earlier ones after it, newest to
// oldest. Two posted changes of the phone therefore give three rows: 2222 as it is now, then 1111,
// then the number the partner had before the test.
TEST_F(PartnerDataTest, ChangesAreKeptInThePartnersHistory) {
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& ds = editPartner(4);
    field(ds, "TEL").setAsString(QStringLiteral("+372 1111"));
    ASSERT_EQ(postError(ds), QString());
    ds.edit();
    field(ds, "TEL").setAsString(QStringLiteral("+372 2222"));
    ASSERT_EQ(postError(ds), QString());
    zq().trBaasAndmed().commit();

    zq::db::QueryDataSet& hist = m.quPartHist();
    hist.setParam(QStringLiteral("PART_ID"), 4);
    hist.open();
    QStringList tels;
    for (hist.first(); !hist.eof(); hist.next())
        tels << hist.fieldByName(QStringLiteral("TEL")).asString();
    EXPECT_EQ(tels, (QStringList{QStringLiteral("+372 2222"), QStringLiteral("+372 1111"),
                                 QStringLiteral("+372 5123 4567")}));
    hist.first();
    // The first row is the partner as it stands now and not a stored history entry, so it has no
    // history key.
    EXPECT_TRUE(hist.fieldByName(QStringLiteral("PART_HIST_ID")).isNull());
    EXPECT_FALSE(hist.fieldByName(QStringLiteral("PART_LAST_MOD_BY")).displayText().isEmpty());
    hist.last();
    // The row as it was first: never changed, it shows who made it.
    EXPECT_EQ(hist.fieldByName(QStringLiteral("PART_LAST_MOD")).displayText(),
              hist.fieldByName(QStringLiteral("PART_MADE")).displayText());
    hist.close();
}

TEST_F(PartnerDataTest, WebLoginIdentifierComesFromTheDatabase) {
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& ds = m.quPartner();
    ds.open();
    ds.append();
    field(ds, "NIMI").setAsString(QStringLiteral("Jaan Tamm"));
    field(ds, "RIIGI_KOOD").setAsString(QStringLiteral("EE"));
    field(ds, "ISIKU_TYYP").setAsInteger(1);
    field(ds, "WEB_PW").setAsString(QStringLiteral("x"));
    // The identifier contains the partner's key, which a new row gets only by being saved. The
    // call therefore posts the row itself, so all the save checks apply to it and the name,
    // country and type must be filled beforehand.
    ASSERT_TRUE(m.MakePartnerWebUid(ds)); // a new partner is saved first
    const int partId = field(ds, "PART_ID").asInteger();
    EXPECT_GT(partId, 0);
    // Only the beginning is fixed: for partner 80 the text starts with 'W80'. What follows is not
    // compared.
    EXPECT_TRUE(field(ds, "WEB_UID").asString().startsWith(QStringLiteral("W%1").arg(partId)));
    // A new identifier also clears the password entered earlier, so an old password is not carried
    // over to the new login.
    EXPECT_TRUE(field(ds, "WEB_PW").isNull());
    EXPECT_EQ(postError(ds), QString());

    ds.append();
    field(ds, "NIMI").setAsString(QStringLiteral("Tüübita"));
    field(ds, "RIIGI_KOOD").setAsString(QStringLiteral("EE"));
    // With neither a type nor a legal form to derive one from, the save inside MakePartnerWebUid()
    // is refused. That refusal reaches the caller as an exception and not as a false result.
    field(ds, "ISIKU_TYYP").clear();
    EXPECT_THROW(m.MakePartnerWebUid(ds), zq::util::EZQError);
    ds.cancel();
}

// The finance list also shows sub-accounts that have no partner yet. Editing such a row and
// posting it creates the partner and links it to the sub-account; cancelling must leave nothing
// behind.
TEST_F(PartnerDataTest, FinancePartnerFromASubAccountIsLinkedToIt) {
    // The sub-account needs an existing ledger account of group 1, so the insert takes the first
    // one it finds. Number 777 and the name make the row easy to find again.
    exec({QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                         "SELECT FIRST 1 KONTO_NR, 777, 'Allkonto Ilma' FROM KONTOPLAAN WHERE AKG_ID = 1")});
    TdmPartnerData& m = openPartners();
    zq::db::QueryDataSet& fin = m.quPartnFin();
    fin.open();
    ASSERT_TRUE(fin.locate(QStringLiteral("ALLKONTO_NR"), 777));
    EXPECT_TRUE(field(fin, "PART_ID").isNull());
    fin.edit();
    field(fin, "RIIGI_KOOD").setAsString(QStringLiteral("EE"));
    field(fin, "ISIKU_TYYP").setAsInteger(0);
    fin.cancel();
    // Starting the edit and setting fields must not create the partner early, so after the cancel
    // there is still none of this name.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE NIMI = 'Allkonto Ilma'")), 0);

    fin.edit();
    field(fin, "RIIGI_KOOD").setAsString(QStringLiteral("EE"));
    field(fin, "ISIKU_TYYP").setAsInteger(0);
    // The test sets only country and type. The partner's name comes from the sub-account, and the
    // query below finds the partner by exactly that name.
    ASSERT_EQ(postError(fin), QString());
    zq().trBaasAndmed().commit();
    // The join counts a partner only if its link row also exists, so a partner created without its
    // link would give 0 and fail.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PARTNER P JOIN PART_AK_VAST V ON V.PART_ID = P.PART_ID "
                             "AND V.AKG_ID = 1 AND V.ALLKONTO_NR = 777 WHERE P.NIMI = 'Allkonto Ilma'")),
        1);
}
