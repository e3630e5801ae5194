// The preferences the finance modules read from the ini file: the window's
// defaults when a key is missing, the stored texts otherwise.

#include "core/util/inifile.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::ledger::TZQIniPreferences;

// The new directory holds no ini file, so every value here is the reader's own default.
TEST(ZQIniPreferences, DefaultsOfAFreshInstallation) {
    QTemporaryDir dir;
    const TZQIniPreferences prefs(dir.filePath(QStringLiteral("zqini.ini")));
    EXPECT_EQ(prefs.DateSeparators(), QStringLiteral(".:/-,"));
    EXPECT_TRUE(prefs.AutoSelgitus());
    EXPECT_TRUE(prefs.SelgitusLopust());
    EXPECT_FALSE(prefs.TasakaalValesti());
    EXPECT_EQ(prefs.HoiatusePaevi(), 365);
    // Includes 0 and 4, the kinds on either side of the three that have a key in the next test.
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_FALSE(prefs.CommitAfterEachRow(kind)) << kind;
}

TEST(ZQIniPreferences, StoredValuesAreRead) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zqini.ini"));
    // Created before the first write and used throughout, so the getters must read the file again
    // on each call; values kept from construction would fail here.
    const TZQIniPreferences prefs(file);
    auto write = [&file](const char* key, const QString& value) {
        zq::util::TUTF8IniFile(file).WriteString(QStringLiteral("PREFERENCES"), QLatin1String(key), value);
    };
    // An empty stored value is not the same as a missing key: cbAutoSelgitus defaults to true but
    // reads false when stored empty. "TRUE" and "1" both count as true.
    const struct {
        const char* key;
        QString stored;
        bool (TZQIniPreferences::*read)() const;
        bool expected;
    } boxes[] = {
        {"cbAutoSelgitus", QStringLiteral("false"), &TZQIniPreferences::AutoSelgitus, false},
        {"cbAutoSelgitus", QString(), &TZQIniPreferences::AutoSelgitus, false},
        {"cbAutoSelgitus", QStringLiteral("TRUE"), &TZQIniPreferences::AutoSelgitus, true},
        {"cbSelgitusLopust", QStringLiteral("0"), &TZQIniPreferences::SelgitusLopust, false},
        {"cbTasakaalValesti", QStringLiteral("true"), &TZQIniPreferences::TasakaalValesti, true},
        {"cbTasakaalValesti", QStringLiteral("1"), &TZQIniPreferences::TasakaalValesti, true},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::string(b.key) + "=" + b.stored.toStdString());
        write(b.key, b.stored);
        EXPECT_EQ((prefs.*b.read)(), b.expected);
    }
    // Leading zeros are accepted, so "007" gives 7. Empty, negative or malformed text gives 0, not
    // the default of 365 used for a missing key.
    const struct {
        QString stored;
        int days;
    } days[] = {{QStringLiteral("30"), 30},
                {QStringLiteral("007"), 7},
                {QString(), 0},
                {QStringLiteral("-5"), 0},
                {QStringLiteral("1 0"), 0}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.stored.toStdString());
        write("edPaevi", d.stored);
        EXPECT_EQ(prefs.HoiatusePaevi(), d.days);
    }
    const struct {
        const char* key;
        int kind;
    } commits[] = {{"cbKPAP", 1}, {"cbLdPAP", 2}, {"cbRdPAP", 3}};
    for (const auto& c : commits) {
        SCOPED_TRACE(c.key);
        write(c.key, QStringLiteral("true"));
        // Checks all three kinds for each key, so a key that switched on a neighbouring kind as
        // well would be noticed.
        for (int kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(prefs.CommitAfterEachRow(kind), kind == c.kind) << kind;
        // Switches the key off again, otherwise its kind would still read true while the next key
        // is checked.
        write(c.key, QStringLiteral("false"));
    }
}

} // namespace
} // namespace zq::test
