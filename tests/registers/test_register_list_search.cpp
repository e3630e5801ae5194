// The register lists' search statements run on a real company database:
// typed text with quotes, "%", "_" and the escape character is found as
// typed (or refused where the list wants a number), never spliced into the
// statement, and empty text finds every row.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "registers/chart_search.h"
#include "registers/contract_search.h"
#include "registers/item_select.h"
#include "registers/ldok_register_search.h"
#include "registers/register_list_search.h"
#include "registers/register_queries.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using namespace zq::registers;

// Builds register search statements from typed texts, runs them on a database and compares one
// column of the rows found, usually order included, with an expected list. A case pairs a label
// with a deferred builder and its expectation; check() calls the builder, and found() binds the
// parameters and reads the column back as text. The fixture's database is filled once and then
// only read, so its tests need no order among themselves, but a row added for one test also shows
// up in the empty-text case of another on the same table. The last test stands apart: it opens its
// own demo company and calls small read functions directly.
struct SearchCase {
    const char* what;
    // Deferred so that the statement is built inside the loop that runs it. The lambdas stored
    // here capture by value, because the parameters they were made from are gone by the time this
    // is called.
    std::function<zq::db::SearchSelect()> build;
    // Compared as a list, so the order of the rows counts as well as their number. Numeric ids are
    // written as text, since found() turns every value into a string.
    QStringList found;
};

// Creating the database once for the suite keeps the many small cases cheap; this holds only as
// long as no test writes to it.
class RegisterListSearch : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The rows are committed, which makes them
    // visible to the separate transaction that found() opens for each statement.
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        s_db = new zq::db::Database(databaseFromSchema(*s_folder, {QStringLiteral("company")}));
        for (const char* sql : {
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('A1', 'Tavaline objekt')",
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('A''B', 'O''Brieni klass')",
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('50%', 'Viiskümmend % maha')",
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('500', 'Viissada maha')",
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('K_1', 'konto_nr klass')",
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('KX1', 'kontoXnr klass')",
                 "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('T\\R', 'tee\\rada')",
                 "INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('R1', 'Laekumised')",
                 "INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('R''2', 'O''Brieni maksed')",
                 "INSERT INTO RV_KLASS (RVK_ID, NIMI) VALUES ('R%', '100% tagastus')",
                 "INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, RIIGI_KOOD, IBAN_TUNNUS_MASK) "
                 "VALUES (901, '77', 'Tavapank', 'EE', 'EE__77%')",
                 "INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, RIIGI_KOOD) "
                 "VALUES (902, 'O''B', 'O''Brieni pank', 'EE')",
                 "INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, RIIGI_KOOD) "
                 "VALUES (903, '5%', 'Pank 5% ja_ka', 'EE')",
                 "INSERT INTO ARVE (ARVE_ID, NIMI, KLIENDI_VIIDE, OSTU_VIIDE) VALUES (1, 'Arve yks', '1001', "
                 "NULL)",
                 "INSERT INTO ARVE (ARVE_ID, NIMI, KLIENDI_VIIDE, OSTU_VIIDE) "
                 "VALUES (2, 'O''Brieni arve', 'O''B-1', NULL)",
                 "INSERT INTO ARVE (ARVE_ID, NIMI, KLIENDI_VIIDE, OSTU_VIIDE) "
                 "VALUES (3, 'Arve 5%_\\', NULL, '5%_\\')",
                 "INSERT INTO MAKSE_T (MAKSE_T_ID, NIMI, AEG) VALUES (1, '14 päeva', 14)",
                 "INSERT INTO MAKSE_T (MAKSE_T_ID, NIMI, AEG) VALUES (2, 'O''Brieni tingimus', 30)",
                 "INSERT INTO MAKSE_T (MAKSE_T_ID, NIMI, AEG) VALUES (3, '50% ette_', 7)",
                 "INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD) "
                 "VALUES (1, 'Laojääk', NULL, '2110')",
                 "INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD) "
                 "VALUES (2, 'Muu', 'O''Brieni jääk', '2120')",
                 "INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_KONTOD) "
                 "VALUES (3, '100% ja_\\', NULL, '2130')",
                 "INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (1, 'Maja')",
                 "INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (2, 'O''Brieni maja')",
                 "INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (3, 'Remont 5%_\\')",
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, JOON_KOOD) VALUES ('PLAAT', 'Kipsplaat', '4740001')",
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, JOON_KOOD) VALUES ('O''B', 'O''Brieni liim', '474''2')",
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, JOON_KOOD) VALUES ('P_1', 'Kruvi 5%_\\', '474%3')",
                 "INSERT INTO ARTIKKEL (ART_ID, NIMI, JOON_KOOD) VALUES ('PX1', 'Kruvi X', '4749993')",
                 "INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_NIMI_2) VALUES (1, 'Sõiduauto', NULL)",
                 "INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, E_POST, ISIKUKOOD) "
                 "VALUES (1, 'Mari', 'Maasikas', 'mari@example.ee', '48001010000')",
                 "INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, E_POST, ISIKUKOOD) "
                 "VALUES (2, 'Sean', 'O''Brien', NULL, '3''8')",
                 "INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, E_POST, ISIKUKOOD) "
                 "VALUES (3, 'Jaan', 'Tamm', 'jaan_100%\\@example.ee', NULL)",
                 "INSERT INTO PARTNER (PART_ID, NIMI) VALUES (901, 'Põhjala Puit')",
                 "INSERT INTO PARTNER (PART_ID, NIMI) VALUES (902, 'O''Brieni Kala')",
                 "INSERT INTO PARTNER (PART_ID, NIMI) VALUES (903, 'Viis % ja_\\')",
                 "INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID) VALUES (1, 901, 1)",
                 "INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID) VALUES (2, 902, 2)",
                 "INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID) VALUES (3, 903, 1)",
                 "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) VALUES (901, '24', "
                 "'Käibemaks', 'EE', 24)",
                 "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                 "VALUES (902, 'O''B', 'O''Brieni maks', 'FI', 10)",
                 "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                 "VALUES (903, '5%', 'Maks 5%_\\', 'EE', 5)",
                 "INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER) VALUES (1, 'Rendileping', '1000038')",
                 "INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER) VALUES (2, 'O''Brieni leping', '10''5')",
                 "INSERT INTO LEPING (LEPING_ID, NIMI, VIITENUMBER) VALUES (3, 'Tarne 5%_\\', NULL)",
                 "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('9001', 'Kassa', 'A')",
                 "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('9002', 'O''Brieni konto', "
                 "'P')",
                 "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('9%03', 'Konto 5%_\\', 'A')",
                 "INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_NIMI_2) VALUES (2, 'Arvuti', 'O''Brieni arvuti')",
                 "INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_NIMI_2) VALUES (3, 'Riiul 5%_\\', NULL)",
             })
            execCommitted(*s_db, sql);
    }
    // Undoes the setup in reverse: the database was made from the folder, so it is closed before
    // the folder goes.
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }

    // The column's values over the rows the statement finds, its parameters
    // bound, in the statement's order.
    static QStringList found(const zq::db::SearchSelect& select, const char* column) {
        // Declared before the query, so the query is destroyed first and never outlives its
        // transaction. Each call has its own transaction and leaves nothing behind for the next
        // one.
        zq::db::Transaction tr(*s_db);
        zq::db::Query q(tr, select.sql());
        // Binds whatever the builder put into params under the parameter's own name, so typed text
        // reaches the database as a value and its quotes need no doubling.
        for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        // Stays empty when no row matches, which is how a case with {} as its expectation passes.
        // Trimming drops the padding of fixed-width columns, so a stored blank at either end of a
        // value cannot be seen by these tests.
        QStringList out;
        while (q.next())
            out << q.value(QString::fromLatin1(column)).toString().trimmed();
        return out;
    }
    // EXPECT_EQ does not stop at a failure, so the remaining cases still run, and the label tells
    // which one failed. An exception from a builder would end the whole test instead, which is why
    // refused input is checked apart with EXPECT_THROW.
    static void check(const char* column, std::initializer_list<SearchCase> cases) {
        for (const SearchCase& c : cases)
            EXPECT_EQ(found(c.build(), column), c.found) << c.what;
    }

    // Static because the suite's setup and teardown are static and gtest makes a new fixture
    // object for each test. Both pointers are owned here and are null outside the suite's run.
    static inline TempFolder* s_folder = nullptr;
    static inline zq::db::Database* s_db = nullptr;
};

// Describes one classifier table, leaving the kinds of matching and the two typed texts to the
// caller. The additional conditions and the order keep their defaults, so a test can set them on
// the result.
CodeNameSearch objKlass(CodeMatch code, NameMatch name, const char* kood, const char* nimi) {
    CodeNameSearch s;
    s.table = QStringLiteral("OBJ_KLASS");
    s.columns = QStringLiteral("OBJKL_KOOD, OBJKL_NIMI");
    s.codeField = QStringLiteral("OBJKL_KOOD");
    s.codeMatch = code;
    // A list, since a classifier may be searched by more than one name column; here there is just
    // one.
    s.nameFields = QStringList{QStringLiteral("OBJKL_NIMI")};
    s.nameMatch = name;
    // The literals hold Estonian letters in UTF-8, so they are decoded as such before they become
    // parameters.
    s.kood = QString::fromUtf8(kood);
    s.nimi = QString::fromUtf8(nimi);
    return s;
}

TEST_F(RegisterListSearch, CodesAndNamesOfAClassifier) {
    const auto cn = [](CodeMatch code, NameMatch name, const char* kood, const char* nimi) {
        // Copies the two match kinds and the two pointers. The pointers stay valid after cn
        // returns because they point at string literals.
        return [=] { return codeNameSelect(objKlass(code, name, kood, nimi)); };
    };
    // In order of code by character value: "%" comes before "0", so 50% precedes 500; the quote
    // comes before "1", so A'B precedes A1; and "X" comes before "_", so KX1 precedes K_1. A
    // database collation that sorts punctuation otherwise would change this list.
    const QStringList all{"50%", "500", "A'B", "A1", "KX1", "K_1", "T\\R"};
    // Prefix ignores case and takes wildcards literally: "k_" finds K_1 but not KX1, and "5%"
    // finds nothing, although as a pattern it would find both 50% and 500. AsTyped compares the
    // whole code with its case, so "a1" misses A1; UpperText raises the typed text first and finds
    // it. Names match anywhere and without regard to case: "o_n" finds konto_nr but not kontoXnr,
    // which a wildcard underscore would also match. A name of blanks counts as empty, and when
    // both texts are given both must match.
    check(
        "OBJKL_KOOD",
        {
            {"empty texts", cn(CodeMatch::Prefix, NameMatch::Containing, "", "  "), all},
            {"a code's beginning", cn(CodeMatch::Prefix, NameMatch::Containing, "a", ""), {"A'B", "A1"}},
            {"a quote in the code", cn(CodeMatch::Prefix, NameMatch::Containing, "a'", ""), {"A'B"}},
            {"a percent sign in the code", cn(CodeMatch::Prefix, NameMatch::Containing, "5%", ""), {}},
            {"a whole code with a percent sign",
             cn(CodeMatch::AsTyped, NameMatch::Containing, "50%", ""),
             {"50%"}},
            {"an underscore in the code", cn(CodeMatch::Prefix, NameMatch::Containing, "k_", ""), {"K_1"}},
            {"a backslash in the code",
             cn(CodeMatch::UpperBoth, NameMatch::Containing, "t\\r", ""),
             {"T\\R"}},
            {"an exact code as typed", cn(CodeMatch::AsTyped, NameMatch::Containing, "a1", ""), {}},
            {"an exact code upper-cased", cn(CodeMatch::UpperText, NameMatch::Containing, "a1", ""), {"A1"}},
            {"an ordinary name", cn(CodeMatch::Prefix, NameMatch::Containing, "", "objekt"), {"A1"}},
            {"a quote in the name", cn(CodeMatch::Prefix, NameMatch::Containing, "", "o'brien"), {"A'B"}},
            {"a percent sign in the name", cn(CodeMatch::Prefix, NameMatch::Containing, "", "%"), {"50%"}},
            {"an underscore in the name", cn(CodeMatch::Prefix, NameMatch::Containing, "", "o_n"), {"K_1"}},
            {"a backslash in the name", cn(CodeMatch::Prefix, NameMatch::Containing, "", "e\\r"), {"T\\R"}},
            {"a name pattern, ordinary",
             cn(CodeMatch::Prefix, NameMatch::Pattern, "", "MAHA"),
             {"50%", "500"}},
            {"a name pattern with a quote", cn(CodeMatch::Prefix, NameMatch::Pattern, "", "o'b"), {"A'B"}},
            {"a name pattern with a percent sign", cn(CodeMatch::Prefix, NameMatch::Pattern, "", "0 %"), {}},
            {"a name pattern with an underscore",
             cn(CodeMatch::Prefix, NameMatch::Pattern, "", "o_n"),
             {"K_1"}},
            {"a name pattern with a backslash",
             cn(CodeMatch::Prefix, NameMatch::Pattern, "", "\\"),
             {"T\\R"}},
            {"code and name together", cn(CodeMatch::Prefix, NameMatch::Containing, "k", "xnr"), {"KX1"}},
        });
}

TEST_F(RegisterListSearch, AClassifierOfTheChartOrOfAGroup) {
    CodeNameSearch s = objKlass(CodeMatch::Prefix, NameMatch::Containing, "", "");
    // An equals entry is a column and a value, so the quote in A'B is written once here and not
    // doubled as in SQL.
    s.equals << qMakePair(QStringLiteral("OBJKL_KOOD"), QVariant(QStringLiteral("A'B")));
    EXPECT_EQ(found(codeNameSelect(s), "OBJKL_KOOD"), QStringList{QStringLiteral("A'B")});
    // Without this the second statement would still ask for A'B and could not find the codes
    // beginning with K.
    s.equals.clear();
    // A fixed condition is SQL text and brings its own quotes, so it suits only text written in
    // the program, not text a user typed.
    s.fixedConditions << QStringLiteral("OBJKL_KOOD STARTING WITH 'K'");
    // Replaces the default order. Descending puts K_1 before KX1, the reverse of their places in
    // the full list of the previous test, which shows that the order given here is used.
    s.orderBy = QStringLiteral("OBJKL_KOOD DESC");
    // The parentheses around the list are needed: the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(found(codeNameSelect(s), "OBJKL_KOOD"),
              (QStringList{QStringLiteral("K_1"), QStringLiteral("KX1")}));
}

TEST_F(RegisterListSearch, CashFlowClassesAsTyped) {
    const auto rv = [](const char* id, const char* nimi) {
        return
            [=] { return rvKlassSelect(std::nullopt, QString::fromUtf8(id), QString::fromUtf8(nimi), {}); };
    };
    // The id is compared whole, unlike a classifier's code prefix: "R%" finds one row, where a
    // pattern would find all three. "R1 " still finds R1, as SQL equality pads the shorter text
    // with blanks. The name is searched anywhere and without regard to case, and a lone backslash
    // finds nothing because no name in this table holds one.
    check("RVK_ID", {
                        {"empty texts", rv("", ""), {"R%", "R'2", "R1"}},
                        {"an ordinary id", rv("R1", ""), {"R1"}},
                        {"a quote in the id", rv("R'2", ""), {"R'2"}},
                        {"a percent sign in the id is no wildcard", rv("R%", ""), {"R%"}},
                        {"trailing blanks do not count in a comparison", rv("R1 ", ""), {"R1"}},
                        {"a quote in the name", rv("", "o'brien"), {"R'2"}},
                        {"a percent sign in the name", rv("", "%"), {"R%"}},
                        {"a backslash finds nothing", rv("", "\\"), {}},
                    });
}

TEST_F(RegisterListSearch, Banks) {
    const auto pank = [](const char* kood, const char* nimi, const char* iban) {
        return [=] {
            return pangadSelect(QString::fromUtf8(kood), QString::fromUtf8(nimi), QString::fromUtf8(iban));
        };
    };
    // Keeps a leading blank that the use below cuts off with mid(1) when the statement already has
    // a WHERE.
    const QString ours = QStringLiteral(" AND PANK_ID > 900");
    // Works on a copy and narrows the finished statement. The condition goes in before the last
    // line, which relies on that line being the one that must follow the conditions, the order; a
    // builder that ended differently would get the condition in the wrong place.
    const auto only = [&](const zq::db::SearchSelect& s) {
        zq::db::SearchSelect out = s;
        // The schema's own banks stay out of the comparison.
        out.lines.insert(out.lines.size() - 1,
                         out.hasWhere ? ours.mid(1) : QStringLiteral("WHERE PANK_ID > 900"));
        return out;
    };
    // The first text is tried as the bank's id and as its code: 901 and O'B each find their bank,
    // while "o'b" finds none, as case counts there. A name with "a_k" finds only "ja_ka"; as a
    // wildcard the underscore would also match "ank" in all three names. With an IBAN the roles
    // turn round: the stored mask is the pattern and the typed text the value, so EE__77% accepts
    // EE1277... and rejects EE1211... and EE12'77. Banks without a mask are not found by IBAN.
    for (const SearchCase& c : std::initializer_list<SearchCase>{
             {"empty texts", pank("", "", ""), {"O'Brieni pank", "Pank 5% ja_ka", "Tavapank"}},
             {"the id as text", pank("901", "", ""), {"Tavapank"}},
             {"a bank code with a quote", pank("o'b", "", ""), {}},
             {"a bank code with a quote as stored", pank("O'B", "", ""), {"O'Brieni pank"}},
             {"a bank code with a percent sign", pank("5%", "", ""), {"Pank 5% ja_ka"}},
             {"a name with a quote", pank("", "o'brien", ""), {"O'Brieni pank"}},
             {"a name with an underscore", pank("", "a_k", ""), {"Pank 5% ja_ka"}},
             {"a name with a backslash", pank("", "\\", ""), {}},
             {"an IBAN matching the mask", pank("", "", "EE127700771234567890"), {"Tavapank"}},
             {"an IBAN of another bank", pank("", "", "EE121100771234567890"), {}},
             {"a quote in the IBAN", pank("", "", "EE12'77"), {}},
         })
        EXPECT_EQ(found(only(c.build()), "PANGA_NIMI"), c.found) << c.what;
}

TEST_F(RegisterListSearch, InvoiceReferences) {
    // The id is an optional number, so "no id" is nullopt and not an empty text.
    const auto arve = [](std::optional<int> id, const char* nimi, const char* viide) {
        return [=] { return arvedSelect(id, QString::fromUtf8(nimi), QString::fromUtf8(viide), {}); };
    };
    // A reference is compared whole with both the customer's and the purchase reference: "O'B-1"
    // matches invoice 2 in the first column, "5%_\" matches invoice 3 in the second, and the NULL
    // in the other column does not hide either row. "5%" finds nothing, though as a pattern it
    // would find invoice 3. The name text matches any part.
    check("ARVE_ID",
          {
              {"empty texts", arve(std::nullopt, "", ""), {"1", "2", "3"}},
              {"the id", arve(2, "", ""), {"2"}},
              {"an ordinary name", arve(std::nullopt, "yks", ""), {"1"}},
              {"a name or customer reference with a quote", arve(std::nullopt, "o'b", ""), {"2"}},
              {"a customer reference with a quote", arve(std::nullopt, "", "O'B-1"), {"2"}},
              {"a purchase reference with % _ and a backslash", arve(std::nullopt, "", "5%_\\"), {"3"}},
              {"a reference is whole, not a pattern", arve(std::nullopt, "", "5%"), {}},
              {"a name with a backslash", arve(std::nullopt, "_\\", ""), {"3"}},
          });
}

TEST_F(RegisterListSearch, PaymentTerms) {
    const auto tingimus = [](const char* nimi, const char* aeg) {
        return [=] {
            TMakseTingimusSearch s;
            s.nimi = QString::fromUtf8(nimi);
            s.makseAeg = QString::fromUtf8(aeg);
            return makseTingimusedSelect(s);
        };
    };
    // The expected order 3, 1, 2 is by days: 7, 14, 30. The days field takes criteria rather than
    // one number: "10..30" keeps 14 and 30, so the upper end belongs to the range, and leaves out
    // 7.
    check("MAKSE_T_ID", {
                            {"empty texts", tingimus("", ""), {"3", "1", "2"}},
                            {"an ordinary name", tingimus("päeva", ""), {"1"}},
                            {"a name with a quote", tingimus("o'brien", ""), {"2"}},
                            {"a name with a percent sign and an underscore", tingimus("% ette_", ""), {"3"}},
                            {"a name with a backslash", tingimus("\\", ""), {}},
                            {"days as criteria", tingimus("", "10..30"), {"1", "2"}},
                        });
    // A search for a partner who has no terms of its own still gives the general terms instead of
    // an empty list.
    TMakseTingimusSearch own;
    own.partId = 1;
    EXPECT_EQ(found(makseTingimusedSelect(own), "MAKSE_T_ID"),
              (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}))
        << "no partner's own terms: by days";
}

TEST_F(RegisterListSearch, BalanceDefinitionsAndProjects) {
    const auto saldo = [](const char* kood, const char* nimi) {
        return [=] { return ldokSaldoArvutSelect(QString::fromUtf8(kood), QString::fromUtf8(nimi), {}); };
    };
    // The id arrives as text and is trimmed before it is read as a number, so " 2 " finds row 2.
    // The name is looked for in both name columns: "o'brien" stands only in the second name of row
    // 2, and a NULL second name does not keep rows 1 and 3 from being found by their first.
    check("LDSA_ID", {
                         {"empty texts", saldo("", ""), {"1", "2", "3"}},
                         {"the id", saldo(" 2 ", ""), {"2"}},
                         {"an ordinary name", saldo("", "laojääk"), {"1"}},
                         {"a second name with a quote", saldo("", "o'brien"), {"2"}},
                         {"a name with % _ and a backslash", saldo("", "% ja_\\"), {"3"}},
                     });
    // The refusal comes while the statement is being built, before anything is run, so the caller
    // gets an exception and not an empty result.
    EXPECT_THROW(ldokSaldoArvutSelect(QStringLiteral("1 OR 1=1"), {}, {}), zq::util::EZQError);
    const auto projekt = [](std::optional<int> id, const char* nimi) {
        return [=] { return projektidSelect(id, QString::fromUtf8(nimi), {}); };
    };
    // "maja" finds both "Maja" and "O'Brieni maja", which shows that the match ignores case and
    // may start anywhere in the name.
    check("PROJEKT_ID", {
                            {"empty texts", projekt(std::nullopt, ""), {"1", "2", "3"}},
                            {"an ordinary name", projekt(std::nullopt, "maja"), {"1", "2"}},
                            {"a name with a quote", projekt(std::nullopt, "o'brien"), {"2"}},
                            {"a name with % _ and a backslash", projekt(std::nullopt, "5%_\\"), {"3"}},
                            {"the id", projekt(3, ""), {"3"}},
                        });
}

TEST_F(RegisterListSearch, FixedAssets) {
    const auto pv = [](const char* kood, const char* nimi) {
        // A null QDate leaves the write-off date out of the search.
        return [=] { return pohivaradSelect(QString::fromUtf8(kood), QString::fromUtf8(nimi), {}, QDate()); };
    };
    // As with the balance definitions, the id is trimmed text and the name covers both name
    // columns. A "%" alone finds just row 3, whose name holds that character; as a wildcard it
    // would find every asset.
    check("PV_ID", {
                       {"empty texts", pv("", ""), {"1", "2", "3"}},
                       {"the id", pv(" 2", ""), {"2"}},
                       {"an ordinary name", pv("", "auto"), {"1"}},
                       {"a second name with a quote", pv("", "o'brien"), {"2"}},
                       {"a name with % _ and a backslash", pv("", "5%_\\"), {"3"}},
                       {"a percent sign alone", pv("", "%"), {"3"}},
                   });
    // The test's assets are stored without a write-off, so asking for the state at a date must
    // still keep all three; a plain comparison with an empty date would drop them.
    EXPECT_EQ(found(pohivaradSelect({}, {}, {}, QDate(2026, 1, 31)), "PV_ID"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}))
        << "none written off";
    // One stray quote after a valid number is enough for refusal: the text must be a number as a
    // whole, not just begin with one.
    EXPECT_THROW(pohivaradSelect(QStringLiteral("2'"), {}, {}, QDate()), zq::util::EZQError);
}

TEST_F(RegisterListSearch, VatRates) {
    const auto km = [](const char* kood, const char* riik, const char* nimi) {
        return [=] {
            // FI is passed as the company's country while two of the three test rates belong to
            // EE, so the country's effect on the order can be told from the order of the ids.
            zq::db::SearchSelect select = kmMaaradSelect(QString::fromUtf8(kood), QString::fromUtf8(riik),
                                                         QString::fromUtf8(nimi), QStringLiteral("FI"), {});
            // The schema's own rates stay out of the comparison.
            select.lines.insert(select.lines.size() - 1, select.hasWhere
                                                             ? QStringLiteral("AND KM_ID > 900")
                                                             : QStringLiteral("WHERE KM_ID > 900"));
            return select;
        };
    };
    // With no texts the FI rate 902 comes ahead of 901 and 903. The code is matched by its
    // beginning and without regard to case: "2" finds 24 and "o'" finds O'B, but "%" finds
    // nothing, since no code begins with that character. The country also ignores case, so "ee"
    // finds both EE rates.
    check("KM_ID", {
                       {"empty texts: the company's country first", km("", "", ""), {"902", "901", "903"}},
                       {"a code's beginning", km("2", "", ""), {"901"}},
                       {"a code with a quote", km("o'", "", ""), {"902"}},
                       {"a code with a percent sign", km("5%", "", ""), {"903"}},
                       {"a percent sign is no wildcard", km("%", "", ""), {}},
                       {"a country", km("", "ee", ""), {"901", "903"}},
                       {"a country with a quote", km("", "e'", ""), {}},
                       {"a name with a quote", km("", "", "o'brien"), {"902"}},
                       {"a name with % _ and a backslash", km("", "", "5%_\\"), {"903"}},
                   });
}

TEST_F(RegisterListSearch, ContractsAndTheChart) {
    const auto leping = [](const char* nimi, const char* viide) {
        return [=] {
            return lepingudSelect(std::nullopt, QString::fromUtf8(nimi), {}, QString::fromUtf8(viide), 0, {});
        };
    };
    // The name matches any part, the reference number only as a whole: "1000" does not find
    // 1000038. "10'5" finds contract 2, stored with the quote doubled in its INSERT.
    check("LEPING_ID", {
                           {"empty texts", leping("", ""), {"1", "2", "3"}},
                           {"an ordinary name", leping("rendi", ""), {"1"}},
                           {"a name with a quote", leping("o'brien", ""), {"2"}},
                           {"a name with % _ and a backslash", leping("5%_\\", ""), {"3"}},
                           {"a reference number with a quote", leping("", "10'5"), {"2"}},
                           {"a reference number is whole", leping("", "1000"), {}},
                       });
    // The id comes as a number here, so there is no text to refuse as in the lists that take it
    // typed.
    EXPECT_EQ(found(lepingudSelect(2, {}, {}, {}, 0, {}), "LEPING_ID"), QStringList{QStringLiteral("2")});
    const auto konto = [](const char* nr, const char* nimi, const char* tyyp) {
        return [=] {
            return kontoplaanSelect(QString::fromUtf8(nr), QString::fromUtf8(nimi), QString::fromUtf8(tyyp));
        };
    };
    // The account number is compared whole: "9%" finds nothing, where a pattern would find 9001,
    // 9002 and 9%03. Name and kind must both match: "konto" fits the names of 9002 and 9%03, and
    // kind "p", matched without regard to case, leaves 9002.
    check("KONTO_NR", {
                          {"an account number", konto("9001", "", ""), {"9001"}},
                          {"a number with a percent sign is whole", konto("9%", "", ""), {}},
                          {"a number with a percent sign", konto("9%03", "", ""), {"9%03"}},
                          {"a name with a quote", konto("", "o'brien", ""), {"9002"}},
                          {"a name with % _ and a backslash", konto("", "5%_\\", ""), {"9%03"}},
                          {"a name with a percent sign alone", konto("", "%", ""), {"9%03"}},
                          {"a kind", konto("", "konto", "p"), {"9002"}},
                      });
}

TEST_F(RegisterListSearch, ContactPersonsAndRelatedPartners) {
    const auto isik = [](const char* nimi, const char* kood) {
        return [=] { return kontaktIsikudSelect(QString::fromUtf8(nimi), QString::fromUtf8(kood), {}); };
    };
    // The full order follows the first names Jaan, Mari, Sean; by last name row 1 would come
    // first. One text field covers the first name, the last name, both together in either order,
    // and the e-mail, so "maasikas mari" finds Mari Maasikas and "_100%\" finds Jaan by his
    // address. The personal code is a separate field.
    check("ISIK_ID", {
                         {"empty texts", isik("", ""), {"3", "1", "2"}},
                         {"a first name", isik("mari", ""), {"1"}},
                         {"a full name the other way round", isik("maasikas mari", ""), {"1"}},
                         {"a last name with a quote", isik("o'brien", ""), {"2"}},
                         {"an e-mail with % _ and a backslash", isik("_100%\\", ""), {"3"}},
                         {"a personal code", isik("", "48001010000"), {"1"}},
                         {"a personal code with a quote", isik("", "3'8"), {"2"}},
                     });
    const auto seotud = [](const char* nimi, const char* liik) {
        return [=] { return seotudPartneridSelect(QString::fromUtf8(nimi), QString::fromUtf8(liik)); };
    };
    // Sorts the ids before they are compared, so the order of the related partners is left
    // untested here. They sort as text, which agrees with their numeric order only while they have
    // one digit.
    const auto ids = [&](const SearchCase& c) {
        QStringList out = found(c.build(), "PART_SEOTUS_ID");
        out.sort();
        return out;
    };
    // The name is that of the partner behind the relation, while the ids compared are those of the
    // relation itself. Kind " 1 " is trimmed and read as a number, and finds relations 1 and 3.
    for (const SearchCase& c : std::initializer_list<SearchCase>{
             {"empty texts", seotud("", ""), {"1", "2", "3"}},
             {"an ordinary name", seotud("puit", ""), {"1"}},
             {"a name with a quote", seotud("o'brieni", ""), {"2"}},
             {"a name with a percent sign", seotud("%", ""), {"3"}},
             {"a kind of relation", seotud("", " 1 "), {"1", "3"}},
         })
        EXPECT_EQ(ids(c), c.found) << c.what;
    // The kind of relation is held to the same rule as the typed ids: text that is not a number
    // throws while the statement is built.
    EXPECT_THROW(seotudPartneridSelect({}, QStringLiteral("1 OR 1=1")), zq::util::EZQError);
}

TEST_F(RegisterListSearch, Items) {
    const auto art = [](const char* kood, const char* nimi, const char* joonKood) {
        return [=] {
            zq::registers::TItemSearch s;
            s.kood = QString::fromUtf8(kood);
            s.nimi = QString::fromUtf8(nimi);
            s.joonKood = QString::fromUtf8(joonKood);
            // One state goes to all three builders, so that the conditions and the order fit the
            // columns and tables chosen for the select.
            const zq::registers::TItemSelectState state;
            zq::db::SearchSelect select;
            // The three calls fill the same statement in the order SQL wants its parts: select,
            // conditions, order. Swapping them would put the conditions behind the order.
            zq::registers::BuildItemSelect(select, state);
            zq::registers::AddItemConditions(select, state, s);
            zq::registers::BuildItemOrderBy(select, state, {}, {});
            // The company's country is supplied by the caller here; found() binds it together with
            // the parameters that the item conditions added.
            select.params.insert(QStringLiteral("FIR_RIIK"), QStringLiteral("EE"));
            return select;
        };
    };
    // Here "%" keeps its meaning as a wildcard, unlike in the other lists: "p%1" finds P_1 and
    // PX1, and barcode "474%3" finds both 474%3 and 4749993. An underscore stays literal, so "p_"
    // finds P_1 but not PX1. In the name "%" is literal again. The full order is by code, with "X"
    // before "_".
    check("ART_ID", {
                        {"empty texts", art("", "", ""), {"O'B", "PLAAT", "PX1", "P_1"}},
                        {"a code's beginning", art("pl", "", ""), {"PLAAT"}},
                        {"a code with a quote", art("o'", "", ""), {"O'B"}},
                        {"a code with an underscore is its beginning", art("p_", "", ""), {"P_1"}},
                        {"a code with a percent sign is a pattern", art("p%1", "", ""), {"PX1", "P_1"}},
                        {"a name with a quote", art("", "o'brien", ""), {"O'B"}},
                        {"a name with % _ and a backslash", art("", "5%_\\", ""), {"P_1"}},
                        {"a barcode", art("", "", "4740001"), {"PLAAT"}},
                        {"a barcode with a quote", art("", "", "474'2"), {"O'B"}},
                        {"a barcode with a percent sign is a pattern", art("", "", "474%3"), {"PX1", "P_1"}},
                    });
}

// The lists' small reads on the demo company.
TEST(RegisterQueries, PartnerNamesSubAccountsAndAccounts) {
    // Declared folder, database, transaction, so they are destroyed in the opposite order and the
    // folder outlasts the database made from it.
    TempFolder folder;
    // The demo script comes after the company schema because its rows need the tables to exist.
    // The expected ids and names below come from that data, so a change to the demo company can
    // break this test.
    zq::db::Database db =
        databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::db::Transaction tr(db);
    tr.start();
    EXPECT_EQ(savedPartnerFullName(tr, 1), std::optional<QString>(QStringLiteral("Põhjala Puit OÜ")));
    // An unknown partner gives nullopt rather than an empty name, so a caller can tell a missing
    // partner from one without a name.
    EXPECT_EQ(savedPartnerFullName(tr, 99999), std::nullopt);
    EXPECT_EQ(partnerCustomerAllkonto(tr, 3), std::optional<int>(2));
    // Lõuna Logistika AS has the supplier's own sub-account of the group;
    // the sales agent has none.
    EXPECT_EQ(partnerCustomerAllkonto(tr, 2), std::optional<int>(5));
    // No sub-account is nullopt as well, not zero, so it cannot be taken for a real sub-account
    // number.
    EXPECT_EQ(partnerCustomerAllkonto(tr, 20), std::nullopt);
    EXPECT_TRUE(kontoHasAllkonto(tr, QStringLiteral("1200")));
    // The text is compared as an account number, finds no such account and gives false; the
    // condition inside it is not evaluated.
    EXPECT_FALSE(kontoHasAllkonto(tr, QStringLiteral("1' OR 1=1")));
    // A null account number is an ordinary "no", so callers may ask before an account has been
    // chosen.
    EXPECT_FALSE(kontoHasAllkonto(tr, QString()));
}

} // namespace
} // namespace zq::test
