// The asset import: both layouts read, the date row, the rate, sold rows and
// rows without a group; the checks against the registers; the acts saved.
#include "assets/data/pohivaradimp.h"
#include "core/db/schema.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/assets/data/pohivarad_fixture.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/lookup/otsija.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TdmPohivaradImp1;
using zq::assets::TdmPohivaradImpBase;
using zq::util::DialogAnswer;

// The headings of the file, in the order the rows below fill them. They take up row 1, so the
// assets begin at row 2, and messages count rows this way, as in (#2).
const char* const kPlainHeader = "Põhivara grupp;Põhivara nimi;Soetusmaksumus;Amordimäär;Esmane arvelevõtt;"
                                 "Müügiaeg;jääkväärtus\n";
// The line in front of the headings marks the dated layout. The title is row 1, the headings row
// 2, the row with the dates row 3, and the assets start at row 4.
const char* const kDatedHeader = "Põhivarad seisuga\n"
                                 "Põhivara grupp;Põhivara nimi;Soetusmaksumus;Amordimäär;Esmane arvelevõtt;"
                                 "Müügiaeg;jääkväärtus\n";

// Points the module at the text as a ";"-separated file with day-first
// dates; the transaction type and the sub-account check answer as a test sets
// them.
class ImportFile final : public zq::assets::TPvImportChoices {
public:
    // The QFile is local, so its destructor flushes and closes the text before an import opens the
    // path. The file itself lives in m_dir and disappears with this object, which must therefore
    // outlive the import.
    explicit ImportFile(const QString& text) {
        QFile f(m_dir.filePath(QStringLiteral("import.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        m_path = f.fileName();
    }
    bool chooseFile(zq::ui::TEHTextFileImp& reader, const QString&) override {
        // With the analysis off the reader takes the format set below instead of working it out
        // from the text, so a short sample cannot be read differently. The decimal comma makes
        // 1200,50 into 1200.5, and the day-first order makes 15.01.2020 into 15 January.
        reader.SetAutoAnalyse(false);
        reader.SetFieldSeparator(u';');
        reader.SetLFO(zq::ui::TLineEndTypes::LineEndN);
        reader.SetHasHeaderRow(true);
        reader.SetStartFromRow(1);
        reader.SetDateFormat(zq::ui::TDateFormats::DateFormatDMY);
        reader.DecSep = u',';
        reader.SetFileName(m_path);
        return true;
    }
    QString pickTehLiik() override { return tehLiik; }
    // With no function set the answer is false: calling an empty std::function would throw
    // std::bad_function_call.
    bool allkontoOlemas(const QString& konto, int nr) override { return allkonto && allkonto(konto, nr); }

    QString tehLiik;
    std::function<bool(const QString& konto, int nr)> allkonto;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Reads only: the base creates nothing and keeps the rows it read.
class ReadOnlyImport : public TdmPohivaradImpBase {
public:
    explicit ReadOnlyImport(zq::assets::TPvImportChoices& file)
        : TdmPohivaradImpBase(&file) {}
    // Runs once the file has been read and copies what the base has found, so the tests can look
    // at it after Import(). If reading stops earlier, the three fields keep their starting values:
    // no rows, not dated, a null date.
    bool Validate(QStringList*) override {
        read = Rows();
        dated = DatedLayout();
        transition = TransitionDate();
        return true;
    }
    std::vector<zq::assets::TPvImpRida> read;
    bool dated = false;
    QDate transition;
};

// Reading needs no database, so this fixture holds just the dialogs. dialogs is declared before
// scope because scope is built on it and has to be destroyed first.
class PohivaradImpReadTest : public ::testing::Test {
protected:
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

TEST_F(PohivaradImpReadTest, BothLayoutsTheDateRowAndTheRates) {
    // One file and what reading it must give. A case that lists errors is checked for those errors
    // alone; its other fields are not compared. A plain file has a null transition.
    struct Case {
        const char* name;
        QString text;
        bool dated;
        QDate transition;
        QStringList errors;
        QStringList rows; // "row group name cost rate residual acquired"
    };
    // The sold SOIDUK row is left out, yet the rows keep their numbers in the file, hence 2 and 4.
    // A rate reads the same with or without the percent sign, and 0 counts as filled while an
    // empty rate is an error. The date row names the last day of a month, and the transition is
    // the day after. In the case with two different dates both are month ends, so the difference
    // is what gets reported.
    const Case cases[] = {
        {"plain, a sold row skipped",
         QString::fromUtf8(kPlainHeader) + QStringLiteral("ARVUTID;Sülearvuti;1200,50;20%;15.01.2020;;600\n"
                                                          "SOIDUK;Vana auto;9000;20;01.03.2018;01.06.2020;0\n"
                                                          "SOIDUK;Kaubik;15000;0;01.02.2019;;7500\n"),
         false,
         {},
         {},
         {QStringLiteral("2 ARVUTID Sülearvuti 1200.5 20 600 15.01.2020"),
          QStringLiteral("4 SOIDUK Kaubik 15000 0 7500 01.02.2019")}},
        {"dated, 31.12.2020 gives 01.01.2021",
         QString::fromUtf8(kDatedHeader) +
             QStringLiteral(";nimetus;31.12.2020;;;;31.12.2020\n"
                            "ARVUTID;Server;3000;33,3%;10.10.2019;;1000\n"
                            "SOIDUK;Müüdud auto;9000;20;01.03.2018;01.06.2020;0\n"),
         true,
         QDate(2021, 1, 1),
         {},
         {QStringLiteral("4 ARVUTID Server 3000 33.3 1000 10.10.2019")}},
        {"dated, a date row on the 30th",
         QString::fromUtf8(kDatedHeader) + QStringLiteral(";nimetus;30.12.2020;;;;30.12.2020\n"
                                                          "ARVUTID;Server;3000;33;10.10.2019;;1000\n"),
         true,
         {},
         {QStringLiteral("Veerul 'jääkväärtus' peab olema kuu viimane päev (#3)")},
         {}},
        {"dated, the two dates differ",
         QString::fromUtf8(kDatedHeader) + QStringLiteral(";nimetus;30.11.2020;;;;31.12.2020\n"),
         true,
         {},
         {QStringLiteral("Veergude 'Soetusmaksumus' ja 'jääkväärtus' kuupäevad peavad olema samad (#3)")},
         {}},
        {"plain, a row without a rate",
         QString::fromUtf8(kPlainHeader) + QStringLiteral("ARVUTID;Sülearvuti;1200;;15.01.2020;;600\n"),
         false,
         {},
         {QStringLiteral("Väli 'Amordimäär' peab olema täidetud (#2)")},
         {}},
    };
    for (const Case& c : cases) {
        ImportFile file(c.text);
        ReadOnlyImport imp(file);
        QStringList errors;
        imp.Import(&errors);
        EXPECT_EQ(errors, c.errors) << c.name;
        if (!c.errors.isEmpty())
            continue;
        EXPECT_EQ(imp.dated, c.dated) << c.name;
        EXPECT_EQ(imp.transition, c.transition) << c.name;
        QStringList rows;
        for (const auto& r : imp.read)
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(r.reaNr)
                        .arg(r.pohivaragrupp, r.nimetus)
                        .arg(r.soetusMaksumus)
                        .arg(r.amortisatsioonAastas)
                        .arg(r.jaakvaartus)
                        .arg(r.soetusaeg.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

// Twelve assets without a group follow the server in row 4, so tool 1 is in row 5 and tool 12 in
// row 16. The question describes the first ten by name and gives the other two by row number, #15
// and #16. Cancel leaves no rows read, Ok leaves the server.
TEST_F(PohivaradImpReadTest, RowsWithoutAGroupAreDescribedAndAsked) {
    QString text =
        QString::fromUtf8(kDatedHeader) + QStringLiteral(";nimetus;31.12.2020;;;;31.12.2020\n"
                                                         "ARVUTID;Server;3000;33;10.10.2019;;1000\n");
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral(";Tool %1;100;20;01.01.2020;;50\n").arg(i);
    ImportFile file(text);
    QString asked;
    for (DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Ok}) {
        // A new import for each answer starts with an empty read; the answer has to be prepared
        // before Import() asks.
        ReadOnlyImport imp(file);
        dialogs.Answer(answer);
        QStringList errors;
        imp.Import(&errors);
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(imp.read.size(), answer == DialogAnswer::Ok ? 1u : 0u);
        asked = dialogs.Questions().back();
    }
    QString expected;
    for (int i = 1; i <= 10; ++i)
        expected += QStringLiteral("* põhivara \"Tool %1\" real #%2 ei ole märgitud Põhivara gruppi\r\n")
                        .arg(i)
                        .arg(i + 4);
    expected += QStringLiteral("* veel on ilma Põhivara grupita read #15, #16");
    expected += QStringLiteral(
        "\r\n\r\nIlma Põhivara grupita read ei kuulu importimisele!\r\n\r\nKas soovite jätkata?");
    EXPECT_EQ(asked, expected);
}

TEST_F(PohivaradImpReadTest, AFileWithoutAColumnStopsWithTheReadersMessage) {
    ImportFile file(
        QStringLiteral("Põhivara grupp;Põhivara nimi;Soetusmaksumus;Esmane arvelevõtt;jääkväärtus\n"
                       "ARVUTID;Sülearvuti;1200;15.01.2020;600\n"));
    ReadOnlyImport imp(file);
    QStringList errors;
    // The missing column comes as an exception, not as a line in errors, and its message names the
    // heading that was looked for.
    try {
        imp.Import(&errors);
        ADD_FAILURE() << "a missing column must stop the import";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Amordimäär"))) << e.what();
    }
    EXPECT_TRUE(imp.read.empty());
}

TEST_F(PohivaradImpReadTest, TheDemoSampleIsADatedFileOfThreeAssets) {
    QFile sample(zq::db::schemaRoot() + QStringLiteral("/demo/samples/pv_import.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // The sample goes through the fixed format of ImportFile, so it has to keep its semicolons and
    // day-first dates.
    ImportFile file(QString::fromUtf8(sample.readAll()));
    ReadOnlyImport imp(file);
    QStringList errors;
    imp.Import(&errors);
    EXPECT_EQ(errors, QStringList());
    EXPECT_TRUE(imp.dated);
    EXPECT_EQ(imp.transition, QDate(2024, 1, 1));
    ASSERT_EQ(imp.read.size(), 3u) << "the sold van is left out";
    EXPECT_EQ(imp.read[1].nimetus, QStringLiteral("Monitor 27\""));
    EXPECT_DOUBLE_EQ(imp.read[2].amortisatsioonAastas, 20);
}

class PohivaradImpTest : public PohiVaradTest {
protected:
    int assets() { return count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA")); }
};

TEST_F(PohivaradImpTest, TheRegistersAreCheckedBeforeAnythingIsWritten) {
    openPv();
    // POLE is no group in the register. Both rows that name it are reported with their own row
    // numbers, not once for the group, and the valid row 2 is not saved either.
    ImportFile file(QString::fromUtf8(kPlainHeader) +
                    QStringLiteral("ARVUTID;Sülearvuti;1200;20%;15.01.2020;;600\n"
                                   "POLE;Tool;100;20;01.01.2020;;50\n"
                                   "POLE;Laud;100;20;01.01.2020;;50\n"));
    file.tehLiik = QStringLiteral("PVSOET");
    TdmPohivaradImp1 imp(*pv, &file);
    const int before = assets();
    QStringList errors;
    EXPECT_FALSE(imp.Import(&errors));
    // (A group always has its principle here: the database requires it.)
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Ei leia põhivaragruppi \"POLE\" (#3)"),
                                   QStringLiteral("Ei leia põhivaragruppi \"POLE\" (#4)")}));
    EXPECT_EQ(assets(), before);
}

TEST_F(PohivaradImpTest, EachRowBecomesAnAssetByItsAcquisitionAct) {
    openPv();
    ImportFile file(QString::fromUtf8(kDatedHeader) +
                    QStringLiteral(";nimetus;31.12.2024;;;;31.12.2024\n"
                                   "ARVUTID;Imporditud server;3000;20%;10.10.2019;;1000\n"
                                   "SOIDUK;Imporditud kaubik;15000;0;01.02.2019;;7500\n"));
    file.tehLiik = QStringLiteral("PVSOET");
    TdmPohivaradImp1 imp(*pv, &file);
    // The module is used from 2024: an earlier transition is refused and
    // nothing is written.
    const int before = assets();
    // The import asks for the transition date even though the file carries one, so the input is
    // prepared before Import(). 31.12.2023 is the last day before the year in which the module
    // came into use.
    dialogs.answerInput(QStringLiteral("31.12.2023"), QStringLiteral("Sisestage ülemineku kuupäev"));
    QStringList errors;
    EXPECT_FALSE(imp.Import(&errors));
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("VIGA: ülemineku kuupäev ei saa olla varasem "
                                                        "põhivaramooduli kasutuselevõtu kuupäevast!"));
    EXPECT_EQ(assets(), before);
    // The same import object is run again after the refusal, and Created() then counts the two
    // assets of this run.
    dialogs.answerInput(QStringLiteral("01.01.2025"), QStringLiteral("Sisestage ülemineku kuupäev"));
    ASSERT_TRUE(imp.Import(&errors)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(imp.Created(), 2);
    const QVariantMap n{{QStringLiteral("N"), QStringLiteral("Imporditud server")}};
    // Two dates part here: the asset keeps the acquisition date from the file, 10.10.2019, while
    // its acquisition act is dated with the transition, 01.01.2025.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ESMANE_ARVEL_ALATES FROM POHIVARA WHERE PV_NIMI = :N"), n).toDate(),
        QDate(2019, 10, 10));
    EXPECT_EQ(
        value(QStringLiteral("SELECT H.DOK_KUUP FROM PV_AKT_HEAD H JOIN POHIVARA P ON P.PV_ID = H.PV_ID "
                             "WHERE P.PV_NIMI = :N AND H.PV_AKTI_LIIK = 1"),
              n)
            .toDate(),
        QDate(2025, 1, 1));
    // A yearly rate of 20% becomes a useful life of 100 / 20 = 5 years, and the depreciation so
    // far is the cost less the residual value, 3000 - 1000 = 2000.
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(R.KASULIK_ELUIGA AS VARCHAR(20)) || ' ' || CAST(R.AMORT AS "
                             "VARCHAR(20)) FROM PV_AKT_READ R JOIN PV_AKT_HEAD H ON H.PV_AKT_HEAD_ID = "
                             "R.PV_AKT_HEAD_ID JOIN POHIVARA P ON P.PV_ID = H.PV_ID WHERE P.PV_NIMI = :N"),
              n)
            .toString(),
        QStringLiteral("5.0000 2000.0000"));
    EXPECT_TRUE(
        value(QStringLiteral("SELECT R.KASULIK_ELUIGA FROM PV_AKT_READ R JOIN PV_AKT_HEAD H ON "
                             "H.PV_AKT_HEAD_ID = R.PV_AKT_HEAD_ID JOIN POHIVARA P ON P.PV_ID = H.PV_ID "
                             "WHERE P.PV_NIMI = 'Imporditud kaubik'"))
            .isNull())
        << "a rate of 0 gives no useful life";
}

TEST_F(PohivaradImpTest, AnErrorWhileWritingKeepsTheAssetsSavedBeforeIt) {
    openPv();
    // The cost in the middle row has 21 digits, more than a 64-bit integer can hold; it passes the
    // checks and fails during writing. Rows are saved one by one in file order: the first stays,
    // the second leaves no asset behind, and the third is not reached.
    ImportFile file(QString::fromUtf8(kPlainHeader) +
                    QStringLiteral("ARVUTID;Esimene server;3000;20;10.10.2019;;1000\n"
                                   "ARVUTID;Liiga kallis;999999999999999999999;20;10.10.2019;;1000\n"
                                   "ARVUTID;Kolmas server;3000;20;10.10.2019;;1000\n"));
    file.tehLiik = QStringLiteral("PVSOET");
    TdmPohivaradImp1 imp(*pv, &file);
    dialogs.answerInput(QStringLiteral("01.01.2025"), QStringLiteral("Sisestage ülemineku kuupäev"));
    QStringList errors;
    EXPECT_ANY_THROW(imp.Import(&errors));
    const auto named = [this](const char* name) {
        return count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA WHERE PV_NIMI = :N"),
                     {{QStringLiteral("N"), QString::fromUtf8(name)}});
    };
    EXPECT_EQ(named("Esimene server"), 1);
    EXPECT_EQ(named("Liiga kallis"), 0);
    EXPECT_EQ(named("Kolmas server"), 0);
}

// The new components' sub-accounts: on the account of sub-account group 10,
// a number the file names or a new one named after the asset.
class PohivaradImpAllkontoTest : public AmortTest {
protected:
    // otsija is made last, and TearDown() drops it before the base takes its own objects down, so
    // it does not outlive what it works with.
    void SetUp() override {
        AmortTest::SetUp();
        open(0, 0);
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq(), zq::lookup::TdmOtsija::Program::FixedAssets);
    }
    void TearDown() override {
        otsija.reset();
        AmortTest::TearDown();
    }
    bool run(const QString& rows, QStringList& errors) {
        ImportFile file(QStringLiteral("Põhivara grupp;Põhivara nimi;Soetusmaksumus;Amordimäär;Esmane "
                                       "arvelevõtt;Müügiaeg;jääkväärtus;Allkonto nr\n") +
                        rows);
        file.tehLiik = QStringLiteral("PVSOET");
        TdmPohivaradImp1 imp(*pv, &file);
        // Set after imp is built, which works because imp was given the address of file and not a
        // copy. It has to be in place before Import(), since an unset function would report the
        // numbers as missing. The lookup is handed the module's own transaction, trPohiVarad().
        file.allkonto = [this](const QString& konto, int nr) {
            return otsija->IsAllkontoOlemas(konto, nr, &pv->trPohiVarad());
        };
        dialogs.answerInput(QStringLiteral("01.01.2025"), QStringLiteral("Sisestage ülemineku kuupäev"));
        return imp.Import(&errors);
    }
    // "account/number/name" of the named asset's component's sub-account.
    QString allkonto(const char* asset) {
        // Without a matching ALLKONTOD row the LEFT JOIN gives nulls, the whole text becomes null
        // and the result is an empty string. The join goes by number on either 1700 or 1790, so
        // the number must not be present on both.
        return value(QStringLiteral("SELECT TRIM(A.KONTO_NR) || '/' || K.ALLKONTO_NUMBER || '/' || "
                                    "TRIM(A.ALLKONTO_NIMI) FROM POHIVARA P JOIN POHIVARA_KOMPONENT K ON "
                                    "K.PV_ID = P.PV_ID LEFT JOIN ALLKONTOD A ON A.ALLKONTO_NR = "
                                    "K.ALLKONTO_NUMBER AND A.KONTO_NR IN ('1700', '1790') WHERE P.PV_NIMI = "
                                    ":N"),
                     {{QStringLiteral("N"), QString::fromUtf8(asset)}})
            .toString();
    }
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
};

TEST_F(PohivaradImpAllkontoTest, NewComponentsGetTheirSubAccounts) {
    // With 1790 emptied, the 7701 added here can match a single row in allkonto(), the one on
    // 1700.
    exec({QStringLiteral("DELETE FROM ALLKONTOD WHERE KONTO_NR = '1790'"),
          QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1700', 7701, "
                         "'Olemasolev')")});
    QStringList errors;
    // A number the account does not have stops the import before anything
    // is written.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA"));
    EXPECT_FALSE(run(QStringLiteral("ARVUTID;Tundmatu;100;20;01.01.2020;;50;7799\n"), errors));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Ei leia allkontot nr 7799 (#2)")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA")), before);

    errors.clear();
    ASSERT_TRUE(run(QStringLiteral("ARVUTID;Antud allkontoga;100;20;01.01.2020;;50;7701\n"
                                   "ARVUTID;Uue allkontoga;100;20;01.01.2020;;50;\n"),
                    errors))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(allkonto("Antud allkontoga"), QStringLiteral("1700/7701/Olemasolev"));
    // An empty number field asks for a new sub-account. Its number is assigned by the import, so
    // the test just wants it above 0, and its name is that of the asset. The split relies on the
    // name having no slash.
    const QStringList made = allkonto("Uue allkontoga").split(u'/');
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(made[0], QStringLiteral("1700"));
    EXPECT_GT(made[1].toInt(), 0);
    EXPECT_EQ(made[2], QStringLiteral("Uue allkontoga"));
}

TEST_F(PohivaradImpAllkontoTest, WithoutAGroupTenAccountNothingIsImported) {
    // No account is left in group 10 after this. The import then gives up with a dialog message,
    // of which the test compares the beginning, and the number of assets stays the same.
    exec({QStringLiteral("UPDATE KONTOPLAAN SET AKG_ID = NULL WHERE AKG_ID = 10")});
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA"));
    QStringList errors;
    EXPECT_FALSE(run(QStringLiteral("ARVUTID;Server;100;20;01.01.2020;;50;\n"), errors));
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(
        dialogs.Messages().back().startsWith(QStringLiteral("Ei leia kontot, millel oleks allkontogrupp")))
        << dialogs.Messages().back().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA")), before);
}

} // namespace
} // namespace zq::test
