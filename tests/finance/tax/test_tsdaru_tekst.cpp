// The earlier form of the declaration: numbered rows, person and partner
// blocks and the text file in the ANSI code page with CR LF line ends.
#include "core/util/cp1257.h"
#include "tests/finance/tax/tsd_fixture.h"
#include "tests/support/golden.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// The year and currency go to both the seeded entries and the module, and the golden file holds
// the text that this pair must give.
struct TextCase {
    int year;
    const char* currency;
    const char* golden;
};

class TsdTextTest : public TsdTest, public ::testing::WithParamInterface<TextCase> {
protected:
    // Sets up a declaration type, two persons and the entries of one March, and returns the type's
    // number, which module() needs. Each entry balances: 600.4 + 400 debited on 2510 meets 1000.4
    // credited on 1020.
    int seed(int year, const QString& val) {
        const int type = addType(0, QStringLiteral("TSD vana vorm"));
        addRow(type, 103, QStringLiteral("5990"));
        addRow(type, 105, QStringLiteral("2510"));
        addRow(type, 106, QStringLiteral("2520"));
        // Accounts 2510 and 2520 are set up twice, for rows 105 and 106 and again for 122 and 124
        // with a different last argument, so a change to their entries can move more than one row.
        addRow(type, 122, QStringLiteral("2510"), 1);
        addRow(type, 124, QStringLiteral("2520"), 3);
        addRow(type, 134, QStringLiteral("2650"));
        addRow(type, 158, QStringLiteral("2571"));
        addRow(type, 179, QStringLiteral("2572"));
        addRow(type, 221, QStringLiteral("2650"));
        addRow(type, 226, QStringLiteral("2660"));
        addRow(type, 228, QStringLiteral("2650"));
        addL1(type, QStringLiteral("21"), {{QStringLiteral("FORMULA_STRING"), QStringLiteral("2570")}});
        addPerson(901, 901, QStringLiteral("Mari"), QStringLiteral("Mänd"), QStringLiteral("48001010001"));
        addPerson(902, 902, QStringLiteral("Jaan"), QStringLiteral("Õun"), QStringLiteral("38001010002"));
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP) VALUES (901, '2000-01-01')"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2650', 1)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2660', 1)")});
        const QDate d10(year, 3, 10), d20(year, 3, 20);
        addEntry(d10, {{"5990", 0, "1000"}, {"2510", 901, "0", "600"}, {"2510", 902, "0", "400"}}, 1, val);
        addEntry(d20, {{"2510", 901, "600.4"}, {"2510", 902, "400"}, {"1020", 0, "0", "1000.4"}}, 1, val);
        addEntry(d10, {{"5990", 0, "100"}, {"2520", 901, "0", "100"}}, 1, val);
        addEntry(d20,
                 {{"2570", 901, "50"}, {"2571", 901, "40"}, {"2572", 901, "30"}, {"1020", 0, "0", "120"}}, 1,
                 val);
        addEntry(d10, {{"2650", 1, "250"}, {"1020", 0, "0", "250"}}, 1, val);
        addEntry(d20, {{"1020", 0, "100"}, {"2660", 1, "0", "100"}}, 1, val);
        return type;
    }
};

} // namespace

// The year's form of the file, its amounts in the currency's format
// whatever the locale, its bytes in Windows-1257 with CR LF.
TEST_P(TsdTextTest, TheTextFileOfTheMonthMatchesItsGoldenFile) {
    const TextCase c = GetParam();
    // QLocale() copies the current default, so it has to be taken before setDefault. Estonian
    // writes a decimal comma, which would show in the comparison if an amount were formatted
    // through the default locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
    auto m =
        module(seed(c.year, QString::fromLatin1(c.currency)), c.year, 3, QString::fromLatin1(c.currency));
    // The result is kept and not asserted here: a fatal assertion leaves the function at once and
    // would skip setDefault(saved) below, so later tests would run under the Estonian locale.
    const bool ok = m->Arvuta();
    QTemporaryDir dir;
    QDir().mkpath(documents + QStringLiteral("/Tsd"));
    QString written;
    if (ok) {
        // Answers the save dialog with the proposed name inside the temporary folder; the check of
        // the name's ending further down relies on that.
        tsdDialogs.onSaveFileName = [&](const zq::tax::TsdSaveRequest& r) {
            EXPECT_EQ(r.defaultExt, QStringLiteral("txt"));
            return dir.filePath(r.proposedName);
        };
        written = m->SalvestaFaili(QString());
    }
    QLocale::setDefault(saved);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(written.endsWith(QStringLiteral("TSD-DEMO-%1-03.txt").arg(c.year))) << written.toStdString();
    QFile f(written);
    // Opened without the Text flag, so the bytes arrive untranslated, as the CR LF and code page
    // checks need them.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // Each CR LF pair contains one LF, so equal counts mean that no LF stands without its CR.
    EXPECT_EQ(raw.count("\r\n"), raw.count('\n')) << "every line ends with CR LF";
    // The letter ä is the single byte E4 in Windows-1257 but C3 A4 in UTF-8, so a file written as
    // UTF-8 fails here.
    EXPECT_TRUE(raw.contains("M\xE4nd")) << "Windows-1257 letters";
    QString text = zq::util::decodeCp1257(raw);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expectGolden(golden(QString::fromLatin1(c.golden)), text);
}

INSTANTIATE_TEST_SUITE_P(Forms, TsdTextTest,
                         ::testing::Values(TextCase{2010, "EEK", "tsd_tekst_2010_eek.txt"},
                                           TextCase{2012, "EUR", "tsd_tekst_2012.txt"}));

// A month without any row writes only the head of the file.
TEST_F(TsdTest, AnEmptyMonthWritesOnlyTheHead) {
    const int type = addType(0);
    addRow(type, 103, QStringLiteral("5990"));
    auto m = module(type, 2012, 5);
    ASSERT_TRUE(m->Arvuta());
    // After the leading #044, codes and values alternate: #1 is followed by the year and #2 by the
    // month, written 5 without a leading zero.
    EXPECT_EQ(m->tekstiRead.join(u'|'), QStringLiteral("#044|#0|%1|#1|2012|#2|5").arg(zq().GetFirRegNr()));
}
