// The XML text forms of dates, times and numbers: one table of cases, run
// under the C locale and again under a comma-decimal locale, whose regional
// settings must change nothing.

#include "core/util/error.h"
#include "ui/framework/xml_values.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <iostream>
#include <string>

using namespace zq::ui;
using zq::Decimal;

namespace {

// What a case gives as text: the value written out, or "!" and the message
// for a conversion error.
using Run = std::function<QString()>;

// A null date becomes the word "null", so an empty input cannot be mistaken for an empty text. The
// day-first form differs from the XML year-first one: "2024/05/31" must come back as "31.05.2024",
// which a reader that only passed its input through could not give.
QString ofDate(const QDate& d) {
    return d.isNull() ? QStringLiteral("null") : d.toString(QStringLiteral("dd.MM.yyyy"));
}
// The milliseconds are printed so that a case can prove the fraction was dropped: "08:15:00.123Z"
// has to show ".000".
QString ofDateTime(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz")) : QStringLiteral("null");
}
// QString::number ignores the default locale, so this helper cannot itself bring a comma into the
// result. Seventeen significant digits tell any two doubles apart, but they also show binary
// noise: 0.1 would print as 0.10000000000000001. The expected values here, such as 1234.5 and
// -0.25, are exact in binary and print short.
QString ofNumber(double v) {
    return QString::number(v, 'g', 17);
}

// One row of the table. The conversion is stored as a call and not as a finished text, so it runs
// under the locale of the current test and its exception can be caught.
struct XmlCase {
    const char* name;
    Run run;
    // UTF-8, because the Estonian messages contain letters outside ASCII. Without the leading "!"
    // the whole text has to match, so "" demands an empty result.
    const char* expected; // "!" and the start of the message for an error
};

// Built on the first call and then shared by all runs. Building it converts nothing, so it does
// not matter which locale is set at that moment.
const QList<XmlCase>& cases() {
    // Some rows pin down less obvious rules. 1899-12-30 is written as empty but the day before it
    // is written out, so only that one day counts as no date. 1.005 to two decimals must give 1.01
    // although the nearest double lies slightly below 1.005. Decimal(-5, 3) is -0.005 and rounds
    // away from zero to -0.01. A bad time inside a date-time is reported with the time part alone,
    // '2x:00:00'.
    static const QList<XmlCase> table{
        // dates: the separators are not read, blanks around go
        {"date with blanks", [] { return ofDate(XmlStrToDate(QStringLiteral("  2024-05-31 "))); },
         "31.05.2024"},
        {"date with slashes", [] { return ofDate(XmlStrToDate(QStringLiteral("2024/05/31"))); },
         "31.05.2024"},
        {"empty date", [] { return ofDate(XmlStrToDate(QStringLiteral("   "))); }, "null"},
        {"month 13", [] { return ofDate(XmlStrToDate(QStringLiteral("2024-13-01"))); },
         "!'2024-13-01' ei ole korrektne kuupäev"},
        {"30 February", [] { return ofDate(XmlStrToDate(QStringLiteral("2024-02-30"))); }, "!'2024-02-30'"},
        {"letters in the year", [] { return ofDate(XmlStrToDate(QStringLiteral("20x4-05-31"))); },
         "!'20x4-05-31' ei ole korrektne kuupäev"},
        {"short date", [] { return ofDate(XmlStrToDate(QStringLiteral("2024-5-31"))); }, "!'2024-5-31'"},
        // times
        {"time",
         [] { return XmlStrToTime(QStringLiteral("07:08:09")).toString(QStringLiteral("HH:mm:ss.zzz")); },
         "07:08:09.000"},
        {"empty time", [] { return XmlStrToTime({}).toString(QStringLiteral("HH:mm:ss")); }, "00:00:00"},
        {"hour 25", [] { return XmlStrToTime(QStringLiteral("25:00:00")).toString(); },
         "!'25:00:00' ei ole korrektne kellaaeg"},
        // date-times: anything after the seconds is not read
        {"date-time with a zone",
         [] { return ofDateTime(XmlStrToDateTime(QStringLiteral("2024-05-31T23:59:58+03:00"))); },
         "31.05.2024 23:59:58.000"},
        {"date-time with a fraction and Z",
         [] { return ofDateTime(XmlStrToDateTime(QStringLiteral(" 2024-05-31 08:15:00.123Z "))); },
         "31.05.2024 08:15:00.000"},
        {"date alone is midnight", [] { return ofDateTime(XmlStrToDateTime(QStringLiteral("2024-05-31"))); },
         "31.05.2024 00:00:00.000"},
        {"empty date-time", [] { return ofDateTime(XmlStrToDateTime(QString())); }, "null"},
        {"bad time in a date-time",
         [] { return ofDateTime(XmlStrToDateTime(QStringLiteral("2024-05-31T2x:00:00"))); }, "!'2x:00:00'"},
        // writing dates
        {"null date", [] { return DateToXmlStr(QDate()); }, ""},
        {"day zero", [] { return DateToXmlStr(QDate(1899, 12, 30)); }, ""},
        {"the day before day zero", [] { return DateToXmlStr(QDate(1899, 12, 29)); }, "1899-12-29"},
        {"date", [] { return DateToXmlStr(QDate(2024, 1, 5)); }, "2024-01-05"},
        {"evening of day zero", [] { return DateTimeToXmlStr(QDateTime(QDate(1899, 12, 30), QTime(18, 0))); },
         ""},
        {"date-time without fraction",
         [] { return DateTimeToXmlStr(QDateTime(QDate(2024, 5, 31), QTime(7, 8, 9, 500))); },
         "2024-05-31T07:08:09"},
        {"afternoon on the 24-hour clock",
         [] { return DateTimeToXmlStr(QDateTime(QDate(2024, 12, 1), QTime(15, 4, 0))); },
         "2024-12-01T15:04:00"},
        {"date-time round trip",
         [] { return DateTimeToXmlStr(XmlStrToDateTime(QStringLiteral("2023-06-15T03:30:00"))); },
         "2023-06-15T03:30:00"},
        // numbers: a full stop is the decimal separator, commas go
        {"thousands comma", [] { return ofNumber(XmlStrToFloat(QStringLiteral("1,234.5"))); }, "1234.5"},
        {"negative", [] { return ofNumber(XmlStrToFloat(QStringLiteral(" -0.25 "))); }, "-0.25"},
        {"blanks are 0", [] { return ofNumber(XmlStrToFloat(QStringLiteral("   "))); }, "0"},
        {"only commas are 0", [] { return ofNumber(XmlStrToFloat(QStringLiteral(",,"))); }, "0"},
        {"a comma is never the decimal separator",
         [] { return ofNumber(XmlStrToFloat(QStringLiteral("12,5"))); }, "125"},
        {"letters", [] { return ofNumber(XmlStrToFloat(QStringLiteral("12a"))); },
         "!'12a' ei ole korrektne arv"},
        {"two full stops", [] { return ofNumber(XmlStrToFloat(QStringLiteral("1.2.3"))); }, "!'1.2.3'"},
        {"not a number", [] { return ofNumber(XmlStrToFloat(QStringLiteral("nan"))); }, "!'nan'"},
        {"optional decimals", [] { return FloatToXmlStr(1234.5, 2, false); }, "1234.5"},
        {"fixed decimals", [] { return FloatToXmlStr(1234.5, 2, true); }, "1234.50"},
        {"no decimals rounds half away", [] { return FloatToXmlStr(1234.5, 0, true); }, "1235"},
        {"negative half away", [] { return FloatToXmlStr(-0.125, 2, true); }, "-0.13"},
        {"1.005 as written", [] { return FloatToXmlStr(1.005, 2, true); }, "1.01"},
        {"whole number with optional decimals", [] { return FloatToXmlStr(1234567.0, 3, false); }, "1234567"},
        {"below one keeps its zero", [] { return FloatToXmlStr(0.5, 2, false); }, "0.5"},
        {"large", [] { return FloatToXmlStr(1e20, 2, true); }, "100000000000000000000.00"},
        {"negative decimals are none", [] { return FloatToXmlStr(2.5, -1, true); }, "3"},
        // amounts, exactly
        {"amount", [] { return XmlStrToDecimal(QStringLiteral("1,234.56")).toString(); }, "1234.56"},
        {"empty amount", [] { return XmlStrToDecimal(QString()).toString(); }, "0"},
        {"bad amount", [] { return XmlStrToDecimal(QStringLiteral("1e5")).toString(); }, "!'1e5'"},
        {"amount optional", [] { return DecimalToXmlStr(Decimal(123450, 2), 2, false); }, "1234.5"},
        {"amount fixed", [] { return DecimalToXmlStr(Decimal(-5, 3), 2, true); }, "-0.01"},
        {"amount whole", [] { return DecimalToXmlStr(Decimal(700, 2), 2, false); }, "7"},
    };
    return table;
}

// Folds both endings of a conversion into one text, so the test needs a single comparison path.
// Only EZQError is turned into text; an exception of another type leaves this function and fails
// the test.
QString outcome(const XmlCase& c) {
    try {
        return c.run();
    } catch (const zq::util::EZQError& e) {
        return QLatin1Char('!') + e.message();
    }
}

// The regional settings a run uses: the program's own locale and the C
// library's number locale.
struct Regional {
    // Becomes the last part of the test's name, so it must be unique among the regions and hold
    // only letters and digits.
    const char* name;
    QLocale locale;
    // Must not be empty: SetUp takes the first entry as the locale to build when none of them is
    // installed.
    std::vector<const char*> cLocales; // the first one the system has is set
};

// The number locale, Qt's default locale and LOCPATH belong to the whole process, so what SetUp
// changes here would reach later tests if TearDown did not run.
class XmlValues : public ::testing::TestWithParam<Regional> {
protected:
    void SetUp() override {
        // A null name only asks for the current setting. The answer is copied because a later
        // setlocale call may overwrite the returned buffer.
        m_savedC = std::setlocale(LC_NUMERIC, nullptr);
        QLocale::setDefault(GetParam().locale);
        for (const char* name : GetParam().cLocales)
            if (std::setlocale(LC_NUMERIC, name))
                return;
        // A system without the compiled locale: build the first one from the
        // system's locale sources into a folder of the test's own.
        const QString name = QString::fromLatin1(GetParam().cLocales.front());
        // For "et_EE.UTF-8" the source name passed is "et_EE". QProcess::execute waits for the
        // tool and gives a negative code if it cannot start, so a missing localedef also ends
        // here, with the number locale unchanged.
        if (!m_locales.isValid() ||
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), name.section(u'.', 0, 0), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), m_locales.filePath(name)}) != 0)
            return;
        // The C library reads LOCPATH when it looks for a locale, so it has to be set before the
        // setlocale call below.
        qputenv("LOCPATH", m_locales.path().toLocal8Bit());
        std::setlocale(LC_NUMERIC, GetParam().cLocales.front());
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, m_savedC.c_str());
        qunsetenv("LOCPATH");
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_savedC;
    // Each test gets its own fixture object and so a new folder, which is deleted with the object,
    // after TearDown has left the locale.
    QTemporaryDir m_locales;
};

TEST_P(XmlValues, CasesGiveTheSameTextsWhateverTheRegionalSettings) {
    // The settings really have a comma as decimal separator where they should.
    EXPECT_EQ(QLocale().decimalPoint(), GetParam().locale.decimalPoint());
    // Copied at once, since localeconv returns a shared structure that later calls may change.
    const std::string cPoint = std::localeconv()->decimal_point;
    RecordProperty("c_decimal_point", cPoint);
    // A notice and not a failure: without such a C locale the cases still run against Qt's default
    // locale.
    if (GetParam().locale != QLocale::c() && cPoint != ",")
        std::cerr << "no comma-decimal C locale could be set here; only the program's locale is tested\n";
    for (const XmlCase& c : cases()) {
        // Adds the case's name to failures in this pass only. The checks below are not fatal, so
        // one bad case does not hide the rest.
        SCOPED_TRACE(c.name);
        const QString got = outcome(c);
        const QString expected = QString::fromUtf8(c.expected);
        // Errors are compared by their beginning, so a row may give just the quoted input, such as
        // "!'1.2.3'", and leave the wording open.
        if (expected.startsWith(QLatin1Char('!')))
            EXPECT_TRUE(got.startsWith(expected)) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
}

// The C run is the baseline. In the Estonian run a conversion that followed the regional settings
// would read "12,5" as 12.5 where the table expects 125.
INSTANTIATE_TEST_SUITE_P(Regions, XmlValues,
                         ::testing::Values(Regional{"C", QLocale::c(), {"C"}},
                                           Regional{"Estonian",
                                                    QLocale(QLocale::Estonian, QLocale::Estonia),
                                                    {"et_EE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
