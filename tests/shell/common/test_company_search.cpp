/*
 * Runs CompanySearch on a central database filled through the owner's connection, and checks which
 * companies come back and which rights each row carries; checkIdCard is tested apart, on plain
 * values. The fixture adds companies and grants before it logs in, and the searches then go
 * through dm, the data module of the base fixture. The expected lists are in code order and
 * include DEMO, which this fixture does not add itself.
 */
#include "shell/common/company_search.h"

#include "tests/support/maindata_fixture.h"

#include <QStringList>

using namespace zq::maindata;

namespace {

using zq::shell::CompanyFilter;
using zq::shell::CompanyRow;
using zq::shell::CompanySearch;
using zq::test::execAsOwner;

// Keeps the order of the rows, so comparing the lists checks the sorting as well. The codes are
// trimmed so that padding cannot make them differ.
QStringList codesOf(const std::vector<CompanyRow>& rows) {
    QStringList codes;
    for (const CompanyRow& r : rows)
        codes << r.FIR_KOOD.trimmed();
    return codes;
}

// The central database of the demo user with three more companies: two it
// is granted (one only for reading), one of another user.
class CompanySearchTest : public zq::test::MainDataTest {
protected:
    // The last argument is the read-only mark, set for OUN only. XYZ is granted to another user
    // and has "Demo" in its name, so a search for "demo" would show it if the user were not part
    // of the condition.
    void SetUp() override {
        MainDataTest::SetUp();
        addCompany(QStringLiteral("ABC"), QStringLiteral("Abc O'Brien AS"), QStringLiteral("DEMO"), 0);
        addCompany(QStringLiteral("OUN"), QString::fromUtf8("Õunapuu OÜ"), QStringLiteral("DEMO"), 1);
        addCompany(QStringLiteral("XYZ"), QStringLiteral("Xyz Demo AS"), QStringLiteral("TEINE"), 0);
        login();
    }
    // Adds a company and the grant of one user to it, always with role 3, ACCOUNTANT. A user other
    // than DEMO first gets a row of its own; matching on KASUTAJA lets that be repeated.
    void addCompany(const QString& code, const QString& name, const QString& user, int lugeja) {
        if (user != QLatin1String("DEMO"))
            execAsOwner(
                sysCentral,
                {QStringLiteral("UPDATE OR INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI) "
                                "VALUES (:U, :U, 'Teine', 'Kasutaja') MATCHING (KASUTAJA)")},
                {{QStringLiteral("U"), user}});
        // The two statements share one set of named values; :K ties the grant to its company.
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                                    "VALUES (:K, :N, :N, 'muu.fdb', 1)"),
                     QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, "
                                    "LUGEJA, KLIENDIHALDUR, PALGAMOODULI_KASUTUS) "
                                    "VALUES (:U, :K, 3, 'ACCOUNTANT', :L, 1, 2)")},
                    {{QStringLiteral("K"), code},
                     {QStringLiteral("N"), name},
                     {QStringLiteral("U"), user},
                     {QStringLiteral("L"), lugeja}});
    }
};

TEST_F(CompanySearchTest, FiltersByCodeAndNameAndKeepsTypedTextsAsValues) {
    struct Case {
        const char* kood;
        const char* nimi;
        QStringList codes;
    };
    const Case cases[] = {
        {"", "", {"ABC", "DEMO", "OUN"}}, // another user's company never shows
        {"abc", "", {"ABC"}},             // the whole code, any case
        {"AB", "", {}},                   // a part of the code is no match
        {"", "demo", {"DEMO"}},           // a part of the name, any case
        {"", "ÕUNA", {"OUN"}},            // Estonian letters in either case
        {"", "o'brien", {"ABC"}},         // a quote is a value
        {"", "' OR 1=1 --", {}},
        {"' OR ''='", "", {}},
        {"demo", "demo", {"DEMO"}}, // both narrow together
        {"demo", "abc", {}},
    };
    // One object serves all the rows, so a filter that stayed behind from an earlier call would
    // show as a wrong list.
    CompanySearch search(*dm);
    for (const Case& c : cases) {
        // The literals hold UTF-8 bytes, which matters for "ÕUNA".
        const CompanyFilter filter{QString::fromUtf8(c.kood), QString::fromUtf8(c.nimi)};
        EXPECT_EQ(codesOf(search.search(filter)), c.codes)
            << "kood '" << c.kood << "', nimi '" << c.nimi << "'";
    }
}

TEST_F(CompanySearchTest, RowsCarryTheGrantOfTheUser) {
    const std::vector<CompanyRow> rows = CompanySearch(*dm).search({});
    // The rows are indexed below in code order: ABC, DEMO, OUN.
    ASSERT_EQ(rows.size(), 3u);
    const CompanyRow& abc = rows[0];
    EXPECT_EQ(abc.FIR_KOGUNIMI, QStringLiteral("Abc O'Brien AS"));
    EXPECT_EQ(abc.ROLE_ID.trimmed(), QStringLiteral("3"));
    EXPECT_EQ(abc.ROLE_NAME, QStringLiteral("ACCOUNTANT"));
    EXPECT_EQ(abc.LUGEJA, 0);
    EXPECT_EQ(abc.KLIENDIHALDUR, 1);
    EXPECT_EQ(abc.PALGAMOODULI_KASUTUS, 2);
    // The insert leaves this column out, and the row then reads as 0.
    EXPECT_EQ(abc.FIR_CHECK_ID_CARD, 0);
    // A reader is given the read-only role whatever role the row names.
    const CompanyRow& oun = rows[2];
    EXPECT_EQ(oun.LUGEJA, 1);
    EXPECT_EQ(oun.ROLE_NAME, QStringLiteral("LUGEJA"));
    EXPECT_EQ(rows[1].ROLE_NAME, QStringLiteral("REZUZO"));
}

TEST_F(CompanySearchTest, FindsNothingWithoutTheCentralDatabase) {
    // This data module never logged in; the search must return an empty list and not throw.
    TdmMainData loggedOut;
    EXPECT_TRUE(CompanySearch(loggedOut).search({}).empty());
}

TEST(CompanyIdCardCheck, DemandedOnlyByCompanyAndUserTogetherAndNeedsAPersonalCode) {
    struct Case {
        int company;
        int user;
        const char* isikukood;
        bool demanded;
        const char* required;
        const char* refusal; // a part of the message, empty: none
    };
    // A company value of 2 demands the card just as 1 does. A code of blanks counts as missing,
    // and blanks around a real code are cut off.
    const Case cases[] = {
        {0, 0, "38001010000", false, "", ""},
        {1, 0, "38001010000", false, "", ""},
        {0, 1, "38001010000", false, "", ""},
        {1, 1, "", true, "", "isikukood on määramata"},
        {1, 1, "  ", true, "", "isikukood on määramata"},
        {2, 1, " 38001010000 ", true, "38001010000", ""},
    };
    for (const Case& c : cases) {
        TKasutajaInfo user;
        user.CHECK_ID_CARD = c.user;
        user.ISIKUKOOD = QString::fromUtf8(c.isikukood);
        const zq::shell::IdCardCheck check = zq::shell::checkIdCard(c.company, user);
        EXPECT_EQ(check.demanded, c.demanded) << c.company << c.user << c.isikukood;
        EXPECT_EQ(check.requiredIdCode, QString::fromUtf8(c.required));
        // An empty expected text is contained in any message, so this line alone proves nothing
        // for the rows without a refusal; the next one requires their message to be empty.
        EXPECT_TRUE(check.refusal.contains(QString::fromUtf8(c.refusal))) << check.refusal.toStdString();
        EXPECT_EQ(check.refusal.isEmpty(), *c.refusal == 0);
    }
}

} // namespace
