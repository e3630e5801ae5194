/*
 * Checks the values that pay formulas draw on: company and tax constants with their currencies,
 * and the facts about a person at a date. Each test first writes its own rows, then opens the
 * payroll module and asks palk->Maarad() or palk->IsikuAndmed() for single values. The person
 * calls share a TIsikuKaardiData record that the test owns and passes in again and again, so many
 * cases also check that it follows a change of person or date. Most expectations come in pairs on
 * the two sides of a boundary day. The last test works on such a record alone, without the module.
 */
#include "core/util/error.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zq::test;
using zq::payroll::TIsikuKaardiData;

namespace {

// Adds two helpers to the demo company: one writes person cards, the other turns an expected error
// into a text to compare.
class FormulaInputsTest : public TooPalkFirmaTest {
protected:
    // A person card of the test's own with the columns given.
    void addCard(int iKId, const QString& columns, const QString& values) {
        // columns and values are pasted in as SQL, so they must match in number and order, and
        // texts bring their own quotes. The leading comma appears only when something is given.
        // Card 900 gets the surname 'Isik900', version 1 and state 0. Without MUUDAT_JOUST_ALATES
        // among the columns the version is never in force, which the attribute test uses on
        // purpose.
        exec({QStringLiteral("INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI%1) "
                             "VALUES (%2, 1, 0, 'Test', 'Isik%2'%3)")
                  .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
                  .arg(iKId)
                  .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values)});
    }
    // Returns the error's text, or "(no error)" when nothing is thrown, so a missing error shows
    // up as a plain text difference. Only EZQError is caught; another exception passes through and
    // fails the test.
    std::string message(const std::function<void()>& f) {
        try {
            f();
        } catch (const zq::util::EZQError& e) {
            return e.message().toStdString();
        }
        return "(no error)";
    }
};

TEST_F(FormulaInputsTest, CompanyConstantsAreTakenAtTheirDateAndConvertedToCents) {
    // Two rows of one name with different start dates let the cases below tell which one is picked
    // at a date. The others each hold a single row to test a currency rule.
    exec({QStringLiteral(
              "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD) "
              "VALUES (9001, 'TUNNITASU', '2026-01-01', 10.5, 'EUR')"),
          QStringLiteral(
              "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD) "
              "VALUES (9002, 'TUNNITASU', '2026-07-01', 12, 'EUR')"),
          QStringLiteral(
              "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD) "
              "VALUES (9003, 'NULLMAAR', '2025-01-01', 0, 'USD')"),
          QStringLiteral(
              "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS, VAL_KOOD) "
              "VALUES (9004, 'ALUS', '2025-01-01', 10, 'EUR')"),
          QStringLiteral("INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS) "
                         "VALUES (9005, 'BAASIS', '2025-01-01', 3.3333)")});
    openPalk();
    struct Case {
        const char* name;
        const char* currency;
        QDate date;
        double expected;
    };
    // 30 June still gives 10.5 and 1 July already 12, so the start date itself counts, and the
    // last row stays in force into 2027. An empty currency asks for the value as it is stored.
    const Case cases[] = {
        {"TUNNITASU", "EUR", QDate(2026, 6, 30), 10.5},
        {"TUNNITASU", "", QDate(2026, 7, 1), 12},
        {"TUNNITASU", "EUR", QDate(2027, 3, 1), 12},
        // Never converted, whatever the currencies.
        {"NULLMAAR", "EUR", QDate(2025, 7, 1), 0},
        // 10 EUR at 1.1608 USD for a euro, rounded to the cent.
        {"ALUS", "USD", QDate(2025, 12, 15), 11.61},
        // Kept in EUR and asked in EUR: neither converted nor rounded.
        {"BAASIS", "EUR", QDate(2025, 12, 15), 3.3333},
    };
    for (const Case& c : cases) {
        // Reset for every case, so that a true left by the case before cannot pass for this one.
        bool found = false;
        EXPECT_DOUBLE_EQ(palk->Maarad().GetPalgamaar(QString::fromLatin1(c.name), found,
                                                     QString::fromLatin1(c.currency), c.date),
                         c.expected)
            << c.name << " " << c.currency;
        EXPECT_TRUE(found) << c.name;
    }
    // Starts as true: the call has to set it to false itself, and do so before it throws. The date
    // asked is the day before the first row begins.
    bool found = true;
    EXPECT_EQ(message([&] {
                  palk->Maarad().GetPalgamaar(QStringLiteral("TUNNITASU"), found, {}, QDate(2025, 12, 31));
              }),
              "Ei leia '31.12.2025' palgamäära 'TUNNITASU'");
    EXPECT_FALSE(found);
}

TEST_F(FormulaInputsTest, TaxConstantsAreTakenAtTheirDateAndConvertedOnlyWithACurrency) {
    // Tax constants are kept in the central database, so they are written there as its owner and
    // not through exec.
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                        "VAARTUS, VAL_KOOD) VALUES (9001, 'TEST_TM', '2026-01-01', 22, NULL)"),
         QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                        "VAARTUS, VAL_KOOD) VALUES (9002, 'TEST_TM', '2026-07-01', 24, NULL)"),
         QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                        "VAARTUS, VAL_KOOD) VALUES (9003, 'TEST_MIN', '2025-01-01', 100, 'EUR')")});
    openPalk();
    struct Case {
        const char* code;
        const char* currency;
        QDate date;
        double expected;
    };
    // TEST_TM has no currency and stays 24 even when USD is asked. TEST_MIN is in EUR and becomes
    // 100 * 1.172 = 117.2 in USD. The company constants above are rounded to cents on conversion;
    // these are not.
    const Case cases[] = {
        {"TEST_TM", "EUR", QDate(2026, 6, 30), 22},
        {"TEST_TM", "USD", QDate(2026, 7, 1), 24},
        {"TEST_MIN", "EUR", QDate(2025, 7, 1), 100},
        // Converted at the rate, not rounded.
        {"TEST_MIN", "USD", QDate(2025, 7, 1), 117.2},
    };
    for (const Case& c : cases) {
        bool found = false;
        EXPECT_NEAR(palk->Maarad().GetMaksumaar(QString::fromLatin1(c.code), found,
                                                QString::fromLatin1(c.currency), c.date),
                    c.expected, 1e-9)
            << c.code << " " << c.currency;
        EXPECT_TRUE(found);
    }
    // Same contract as for company constants: the flag is cleared although the call throws. The
    // first TEST_TM row begins a year after the date asked.
    bool found = true;
    EXPECT_EQ(message([&] {
                  palk->Maarad().GetMaksumaar(QStringLiteral("TEST_TM"), found, {}, QDate(2025, 1, 1));
              }),
              "Ei leia '01.01.2025' maksumäära 'TEST_TM'");
    EXPECT_FALSE(found);
}

TEST_F(FormulaInputsTest, CurrencyRatiosAndTheMinimumSocialTaxFormula) {
    exec({QStringLiteral(
        "UPDATE OR INSERT INTO TOOTASU_LIIGID_TSD (TOOTASU_LIIGID_TSD_KOOD, "
        "TOOTASU_LIIGID_TSD_NIMI, TMV_MIN_VALEM) VALUES ('10', 'Töötasu', 'MAKSU_MAAR_SM_MIN') "
        "MATCHING (TOOTASU_LIIGID_TSD_KOOD)")});
    openPalk();
    // One currency on both sides gives exactly 1, even at a date in 1990.
    EXPECT_DOUBLE_EQ(
        palk->Maarad().GetValuutaSuhe(QStringLiteral("USD"), QStringLiteral("USD"), true, QDate(1990, 1, 1)),
        1);
    // The ratio is the number of units of the second currency for one of the first: 1 EUR is 1.172
    // USD, and the other way round 1 USD is 1 / 1.172, about 0.8532 EUR. LeiaValuutaKurss takes
    // one currency and gives its value in euros, the same 0.8532.
    EXPECT_NEAR(
        palk->Maarad().GetValuutaSuhe(QStringLiteral("EUR"), QStringLiteral("USD"), true, QDate(2025, 7, 1)),
        1.172, 1e-6);
    EXPECT_NEAR(
        palk->Maarad().GetValuutaSuhe(QStringLiteral("USD"), QStringLiteral("EUR"), true, QDate(2025, 7, 1)),
        1 / 1.172, 1e-6);
    EXPECT_NEAR(palk->Maarad().LeiaValuutaKurss(QStringLiteral("USD"), true, QDate(2025, 7, 1)), 1 / 1.172,
                1e-6);
    // Blanks around the code are ignored. An unknown code yields an empty formula and no error.
    EXPECT_EQ(palk->Maarad().GetTmvMinValem(QStringLiteral(" 10 ")), QStringLiteral("MAKSU_MAAR_SM_MIN"));
    EXPECT_EQ(palk->Maarad().GetTmvMinValem(QStringLiteral("99")), QString());
}

TEST_F(FormulaInputsTest, FundedPensionAgeAndPensionerAtTheirDates) {
    // A second person born on 29 February, this one also a pensioner from a known day. The card's
    // changes apply from 2020, before the dates asked of it.
    addCard(900, QStringLiteral("PENSIONAR_ALATES, SYNNIAEG, MUUDAT_JOUST_ALATES"),
            QStringLiteral("'2020-06-15', '2000-02-29', '2020-01-01'"));
    openPalk();
    // One record serves both persons. The cases go from person 2 to 900 and back to 2, so a record
    // that kept the earlier person's data would give wrong answers.
    TIsikuKaardiData data;
    // Passes the same date as both leading dates and leaves the period empty. The value starts at
    // -1, which no case expects, so an output that was never written is noticed.
    const auto num = [&](const char* name, int person, const QDate& date) {
        double v = -1;
        EXPECT_TRUE(palk->IsikuAndmed().GetIsikuMuutuja(QString::fromLatin1(name), person, data, date, date,
                                                        {}, {}, v))
            << name;
        return v;
    };
    // Jüri Õunapuu: born 29.02.1980, funded pension from 01.07.2002 until
    // 01.09.2020 with the 2020 application.
    struct Case {
        const char* name;
        int person;
        QDate date;
        double expected;
    };
    // The end of the funded pension is exclusive: 31 August 2020 gives 1, 1 September 0. The start
    // of being a pensioner is inclusive. The age is one above the full years lived: born
    // 29.02.1980, the person has lived 40 full years on 27.02.2021 and the value is 41. In a
    // common year it steps up on 28 February, in a leap year only on the 29th.
    const Case cases[] = {
        {"ISIKUL_KOGUM_PENSION", 2, QDate(2020, 8, 31), 1},
        {"ISIKUL_KOGUM_PENSION", 2, QDate(2020, 9, 1), 0},
        {"ISIKUL_KOGUM_PENS_AVALD_2020", 2, QDate(2020, 8, 31), 1},
        {"ISIKUL_KOGUM_PENS_AVALD_2020", 2, QDate(2020, 9, 1), 0},
        {"ISIKUL_KOGUM_PENSION", 2, QDate(2002, 6, 30), 0},
        {"ISIKU_VANUS_A", 2, QDate(2021, 2, 27), 41},
        {"ISIKU_VANUS_A", 2, QDate(2021, 2, 28), 42},
        {"ISIKU_VANUS_A", 2, QDate(2024, 2, 28), 44},
        {"ISIKU_VANUS_A", 2, QDate(2024, 2, 29), 45},
        {"ISIKU_VANUS_A", 900, QDate(2021, 2, 27), 21},
        {"ISIKU_VANUS_A", 900, QDate(2021, 2, 28), 22},
        {"ISIK_ON_PENSIONAR", 900, QDate(2020, 6, 14), 0},
        {"ISIK_ON_PENSIONAR", 900, QDate(2020, 6, 15), 1},
        {"ISIK_ON_PENSIONAR", 2, QDate(2026, 1, 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(num(c.name, c.person, c.date), c.expected)
            << c.name << " " << c.person << " " << c.date.toString().toStdString();
    // Born 10.03.1980: 40 on 01.03.2020, 41 from 10.03.2020.
    TIsikuKaardiData other;
    // Filled by hand instead of from a card: the matching id and the read flag make the record
    // count as loaded, so the age is worked out from this birth date.
    other.IKId = 77;
    other.KaardiAndmedLoetud = true;
    other.Synniaeg = QDate(1980, 3, 10);
    EXPECT_EQ(palk->IsikuAndmed().GetIsikuVanus(77, other, QDate(2020, 3, 1)), 40);
    EXPECT_EQ(palk->IsikuAndmed().GetIsikuVanus(77, other, QDate(2020, 3, 10)), 41);
}

TEST_F(FormulaInputsTest, IncapacityShareCountsTheDaysOfEmploymentInThePeriod) {
    // Employment ends on 25 March, inside the period asked, while the pension added below begins
    // on 16 March. Only the overlap of the two may count.
    addCard(900, QStringLiteral("TOOSUHE_ALATES, TOOSUHTE_LOPP, MUUDAT_JOUST_ALATES"),
            QStringLiteral("'2020-01-01', '2021-03-25', '2020-01-01'"));
    exec({QStringLiteral(
        "INSERT INTO ISIK_TOOVOIMETUS_PENS (I_K_ID, ALATES_KUUP) VALUES (900, '2021-03-16')")});
    openPalk();
    TIsikuKaardiData data;
    // The period is the whole of March 2021, 31 days.
    const QDate s(2021, 3, 1), e(2021, 3, 31);
    double v = 0;
    ASSERT_TRUE(palk->IsikuAndmed().GetIsikuMuutuja(QStringLiteral("ISIKU_TOOVOIMET_PENS_P_PER_PROP"), 900,
                                                    data, e, s, s, e, v));
    // 16 to 25 March is 10 days with both ends counted. The divisor is the 31 calendar days of the
    // period, not the 25 days of employment in it.
    EXPECT_DOUBLE_EQ(v, 10.0 / 31.0);
    // Asked at 31 March, after the employment has ended: being a pensioner does not depend on
    // being employed, unlike the share.
    ASSERT_TRUE(palk->IsikuAndmed().GetIsikuMuutuja(QStringLiteral("ISIK_ON_TOOVOIMETUSPENSIONAR"), 900, data,
                                                    e, s, s, e, v));
    EXPECT_EQ(v, 1);
    // A period before the pension: no share.
    EXPECT_EQ(palk->IsikuAndmed().GetToovoimetusPensOsa(900, data, QDate(2021, 2, 1), QDate(2021, 2, 28)), 0);
    // Person 2 is asked with the record still holding person 900; the answer has to be 2's own,
    // which is no share.
    EXPECT_EQ(palk->IsikuAndmed().GetToovoimetusPensOsa(2, data, s, e), 0);
}

TEST_F(FormulaInputsTest, AttributesInForceAtTheDateAndTheCardTexts) {
    addCard(
        900,
        QStringLiteral("MUUDAT_JOUST_ALATES, OSALISE_TOOAJA_MAAR, JUHATUSE_LIIGE, A1_E101_TOEND_RIIGI_KOOD"),
        QStringLiteral("'2020-01-01', 0, 1, 'LV'"));
    // The second version of card 900 changes the attributes from 2021 and leaves the certificate's
    // country empty. Its object code has blanks around it on purpose.
    exec({QStringLiteral(
        "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI, "
        "MUUDAT_JOUST_ALATES, OSALISE_TOOAJA_MAAR, JUHATUSE_LIIGE, PROJEKT_ID, OBJKL_KOOD) VALUES "
        "(900, 2, 0, 'Test', 'Isik900', '2021-01-01', 0.5, 0, 7, ' OSAK1 ')")});
    addCard(901, QString(), QString());
    addCard(902, QStringLiteral("MUUDAT_JOUST_ALATES"), QStringLiteral("'2030-01-01'"));
    openPalk();
    TIsikuKaardiData data;
    // A part-time rate of 0 on the card reads as 1, full time; the second version's 0.5 is
    // returned as it is.
    EXPECT_EQ(palk->IsikuAndmed().GetIsikuTooajaMaar(900, data, QDate(2020, 6, 1)), 1);
    EXPECT_EQ(palk->IsikuAndmed().IsikOnJuhatuseLiige(900, data, QDate(2020, 6, 1)), 1);
    // A certificate from 'LV' counts as foreign; the second version has no certificate country and
    // gives 0.
    EXPECT_EQ(palk->IsikuAndmed().IsikuA1E101Valisriigist(900, data, QDate(2020, 6, 1)), 1);
    EXPECT_EQ(palk->IsikuAndmed().GetIsikuTooajaMaar(900, data, QDate(2021, 1, 1)), 0.5);
    EXPECT_EQ(palk->IsikuAndmed().IsikOnJuhatuseLiige(900, data, QDate(2021, 1, 1)), 0);
    EXPECT_EQ(palk->IsikuAndmed().IsikuA1E101Valisriigist(900, data, QDate(2021, 1, 1)), 0);
    // These two take no date. The values asked are those of the second version, which the calls
    // above read last. The project number comes back as text, and the object code without its
    // blanks.
    EXPECT_EQ(palk->IsikuAndmed().GetIsikuProjektId(900, data), QStringLiteral("7"));
    EXPECT_EQ(palk->IsikuAndmed().GetIsikuObjklKood(900, data), QStringLiteral("OSAK1"));
    // Starts with a text so that the empty result must come from the call.
    QString text = QStringLiteral("x");
    ASSERT_TRUE(palk->IsikuAndmed().GetIsikuTekstMuutuja(QStringLiteral("ISIKU_PROJEKT_ID"), 2, data,
                                                         QDate(2026, 1, 1), text));
    EXPECT_EQ(text, QString()) << "a person without a project has an empty text, not a zero";
    // An unknown name is answered with false, not with an error.
    EXPECT_FALSE(palk->IsikuAndmed().GetIsikuTekstMuutuja(QStringLiteral("ISIKU_MUU"), 2, data,
                                                          QDate(2026, 1, 1), text));
    // No version in force: without a date of changes, or changes later than
    // the date.
    EXPECT_EQ(message([&] { palk->IsikuAndmed().GetIsikSeosLiik(901, data, QDate(2026, 1, 1)); }),
              "Ei leia kehtivat isikukaarti: ID 901, kuupäev 01.01.2026");
    EXPECT_EQ(message([&] { palk->IsikuAndmed().IsikOnResident(902, data, QDate(2026, 1, 1)); }),
              "Ei leia kehtivat isikukaarti: ID 902, kuupäev 01.01.2026");
    // The record is read again, and now finds the version.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET MUUDAT_JOUST_ALATES = '2025-01-01' WHERE I_K_ID = 902")});
    palk->GetTransaction().commitRetaining();
    // The same record and the same date failed for this person a moment ago, so a failed lookup
    // must not be remembered as the result.
    EXPECT_EQ(palk->IsikuAndmed().IsikOnResident(902, data, QDate(2026, 1, 1)), 1);
}

TEST_F(FormulaInputsTest, IncomeTaxRatesAreKnownOnlyOutsideEstonia) {
    // Person 3 has limits with TM_PIIR_PER_LIIK 1, person 4 with 0, which decides below from which
    // day the limits count. Person 3's columns for the third and fourth rates stay unfilled.
    exec({QStringLiteral("INSERT INTO ISIKU_TM_MAARAD (I_K_ID, ALATES_KUUP, TM_MAAR_1, TM_PIIR_1, TM_MAAR_2, "
                         "TM_PIIR_PER_LIIK) VALUES (3, '2026-01-01', 20, 30000, 34.5, 1)"),
          QStringLiteral(
              "INSERT INTO ISIKU_TM_MAARAD (I_K_ID, ALATES_KUUP, TM_MAAR_1, TM_PIIR_PER_LIIK) VALUES "
              "(4, '2026-02-01', 10, 0)")});
    openPalk();
    TIsikuKaardiData data;
    double v = -1;
    // For the Estonian company the name is not known at all, even though person 3 has a row in
    // force, and the start of the limits is an invalid date.
    EXPECT_FALSE(palk->IsikuAndmed().GetIsikuMuutuja(QStringLiteral("ISIKU_TM_MAAR_1"), 3, data,
                                                     QDate(2026, 3, 1), {}, {}, {}, v));
    EXPECT_EQ(palk->IsikuAndmed().GetTmPiiriAlgus(3, data, QDate(2026, 3, 15)), QDate());
    // The country belongs to the company's settings, so both modules are dropped before it is
    // changed and opened again afterwards.
    palk.reset();
    dm.reset();
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE FIRMAD SET REGUL_RIIGI_KOOD = 'FI' WHERE FIR_KOOD = 'DEMO'")});
    openPalk();
    // An assertion that stops the test: the cases below hold only once the company counts as being
    // outside Estonia.
    ASSERT_EQ(palk->JurKood(), 1);
    struct Case {
        const char* name;
        int person;
        QDate date;
        bool known;
        double expected;
    };
    // Known and zero differ from unknown. MAAR_4 has no value and a date before the first row has
    // no rates, yet both are known and give 0. There is no fifth rate and no limit X, so those
    // names are unknown.
    const Case cases[] = {
        {"ISIKU_TM_MAAR_1", 3, QDate(2026, 3, 1), true, 20},
        {"ISIKU_TM_PIIR_1", 3, QDate(2026, 3, 1), true, 30000},
        {"ISIKU_TM_MAAR_2", 3, QDate(2026, 3, 1), true, 34.5},
        {"ISIKU_TM_MAAR_4", 3, QDate(2026, 3, 1), true, 0},
        {"ISIKU_TM_MAAR_1", 3, QDate(2025, 12, 31), true, 0},
        {"ISIKU_TM_MAAR_5", 3, QDate(2026, 3, 1), false, 0},
        {"ISIKU_TM_PIIR_X", 3, QDate(2026, 3, 1), false, 0},
        {"ISIKU_TM_MAAR_1", 4, QDate(2026, 3, 1), true, 10},
    };
    for (const Case& c : cases) {
        // Set to -1 for each case, so that an expected 0 proves the call wrote it.
        v = -1;
        EXPECT_EQ(palk->IsikuAndmed().GetIsikuMuutuja(QString::fromLatin1(c.name), c.person, data, c.date, {},
                                                      {}, {}, v),
                  c.known)
            << c.name;
        // An unknown name promises nothing about the value, so it is compared only for known ones.
        if (c.known) {
            EXPECT_EQ(v, c.expected) << c.name << " " << c.person;
        }
    }
    // With the kind 1 the limits count from the first day of the month asked: 15 March gives 1
    // March. With the kind 0 they count from the start of the person's own row, 1 February.
    EXPECT_EQ(palk->IsikuAndmed().GetTmPiiriAlgus(3, data, QDate(2026, 3, 15)), QDate(2026, 3, 1));
    EXPECT_EQ(palk->IsikuAndmed().GetTmPiiriAlgus(4, data, QDate(2026, 3, 15)), QDate(2026, 2, 1));
    // Person 5 is given no rates here, and asking for the start of the limits is then an error
    // rather than an empty date.
    EXPECT_EQ(message([&] { palk->IsikuAndmed().GetTmPiiriAlgus(5, data, QDate(2026, 3, 15)); }),
              "Isiku tulumaksuastmed kirjeldamata");
}

TEST_F(FormulaInputsTest, ClearingTheIncomeTaxPartLeavesTheRest) {
    // Both parts of the record are marked as read, and one element of each array is set, so that
    // what is cleared can be told from what is kept.
    TIsikuKaardiData data;
    data.IKId = 5;
    data.KaardiAndmedLoetud = true;
    data.TmMaaradLoetud = true;
    data.TmMaaradLeitud = true;
    data.TmPiirPerLiik = 1;
    data.TmMaar[2] = 3;
    data.TmPiir[3] = 4;
    zq::payroll::ClearIsikuTmMaarad(data);
    EXPECT_FALSE(data.TmMaaradLoetud);
    EXPECT_FALSE(data.TmMaaradLeitud);
    // Goes back to -1 and not to 0, since 0 is a real kind, as person 4's row in the test above
    // shows.
    EXPECT_EQ(data.TmPiirPerLiik, -1);
    EXPECT_EQ(data.TmMaar[2], 0);
    EXPECT_EQ(data.TmPiir[3], 0);
    // The person and the card's read flag survive, so the card need not be read again just because
    // the rates are.
    EXPECT_EQ(data.IKId, 5);
    EXPECT_TRUE(data.KaardiAndmedLoetud);
}

} // namespace
