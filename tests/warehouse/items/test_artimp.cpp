// The item import over real text files into the demo company: reading the
// header and the lines, writing items with their groups, VAT rows,
// properties and suppliers, then their files and links.
#include "core/util/error.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/db_fixture.h"
#include "ui/framework/ehtextfileimp.h"
#include "warehouse/items/dmartimp.h"

#include <QDir>
#include <QFile>

using namespace zq::test;
using zq::util::EZQError;
using zq::warehouse::TArtImpCol;
using zq::warehouse::TArtImportDefaults;
using zq::warehouse::TdmArtImp;

namespace {

// Outcome of one import. A line or item that fails adds to errors and the run goes on, whereas a
// failure of the whole run ends up in failure. Both can be checked without a try block in each
// test.
struct RunResult {
    QStringList errors;
    int added = 0;
    int updated = 0;
    QString failure; // the message of a run-ending failure
};

// Drives the importer through real files: the helpers write a text file, run() imports it with a
// new importer and the current defaults, and the tests then read the database or the staged items.
// A test changes defaults before a run to see their effect. Since staged and trActive are
// overwritten by each run, they must be checked before the next one.
class ArtImpTest : public LaduMainDataTest {
protected:
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu();
        pictures = folder.file(QStringLiteral("pildid"));
        QDir().mkpath(pictures);
        // Pictures are looked for in this folder of their own, so a file beside it counts as
        // outside.
        defaults.PiltideKataloog = pictures;
        defaults.Valuuta = QStringLiteral("EUR");
        defaults.VaikimisiKmKood = QStringLiteral("24");
    }

    // The lines joined with CR LF, written as UTF-8.
    QString writeLines(const QStringList& lines, const QString& name = QStringLiteral("import.txt")) {
        return writeBytes(lines.join(QStringLiteral("\r\n")).toUtf8(), name);
    }
    // Writes the bytes as they are, for files that are not UTF-8. The default name is the same
    // each time and the file is truncated, so a second import replaces the first text. The file
    // closes when f goes out of scope, before the importer opens it.
    QString writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("import.txt")) {
        const QString path = folder.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    void writePicture(const QString& name, const QByteArray& bytes) {
        QFile f(pictures + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Uses a new importer each time, so nothing staged earlier carries over. The lists and
    // counters are passed by reference and keep what was filled in before an exception.
    RunResult run(const QString& path) {
        TdmArtImp imp(*ladu);
        imp.setFileChooser([path](const QString&) { return path; });
        imp.SetImportDefaults(defaults);
        RunResult r;
        try {
            imp.ImportItems(r.errors, r.added, r.updated);
        } catch (const EZQError& e) {
            r.failure = e.message();
        }
        // Copied after the catch block and before the importer is destroyed, so the state can be
        // seen for failed runs as well.
        staged = imp.tamVaheTabel();
        trActive = imp.trnArtImp().isActive();
        return r;
    }
    RunResult runLines(const QStringList& lines) { return run(writeLines(lines)); }

    // Reads one column of an item. A missing item and an empty column both give a null value, so
    // tests that need to tell them apart count the rows. The column name is joined into the
    // statement, because a parameter can stand only for a value.
    QVariant art(const char* column, const QString& artId) {
        return value(QStringLiteral("SELECT ") + QLatin1String(column) +
                         QStringLiteral(" FROM ARTIKKEL WHERE ART_ID = :A"),
                     {{QStringLiteral("A"), artId}});
    }
    int items() { return count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL")); }

    TempFolder folder;
    QString pictures;
    TArtImportDefaults defaults;
    std::vector<zq::warehouse::TArtImpItem> staged;
    bool trActive = false; // the import transaction after the last run
};

// The tables below hold plain char pointers with Estonian letters, which QStringLiteral cannot
// take from a variable.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST_F(ArtImpTest, FlagWords) {
    // Empty text gives the default, whatever it is, even -1. Words are matched without regard to
    // case. Anything unknown gives -2 and not the default: "jaa" is refused although "Jah" is
    // accepted.
    const struct {
        const char* text;
        int def;
        int expected;
    } cases[] = {{"1", 0, 1},  {"true", 0, 1}, {"Jah", 0, 1}, {"0", 1, 0},  {"FALSE", 1, 0},
                 {"ei", 1, 0}, {"", -1, -1},   {"", 0, 0},    {"2", 0, -2}, {"jaa", 0, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(TdmArtImp::ParseFlagText(S(c.text), c.def), c.expected) << c.text;
}

// Which header names are known columns, numbered columns or property
// columns, and which end the run before anything is written.
TEST_F(ArtImpTest, HeaderRules) {
    // Case does not matter in a header name, but a trailing blank, a repeated column and the
    // picture numbers 0 and 101 are refused, and ART_ID must be present, though it need not come
    // first. ART_TOOTJA_BRAND is accepted as another name for the ART_TOOTJAD_BRAND column. Where
    // a failure is given, the last two fields go unused.
    const struct {
        const char* header;
        const char* line;
        const char* failure; // empty: the line is staged
        TArtImpCol col;
        const char* staged;
    } cases[] = {
        {"ART_ID@nimi", "H1@Pliiats punane", "", TArtImpCol::NIMI, "Pliiats punane"},
        {"ART_ID@NIMI ", "H1@Pliiats", "Tulba 'NIMI ' nimi ei ole sobilik.", TArtImpCol::NIMI, ""},
        {"ART_ID@NIMI@NIMI", "H1@A@B", "Tulba 'NIMI' nimi ei ole sobilik.", TArtImpCol::NIMI, ""},
        {"ART_ID@NIMI@IMAGE_0", "H1@A@x.jpg", "Tulba 'IMAGE_0' nimi ei ole sobilik.", TArtImpCol::NIMI, ""},
        {"ART_ID@NIMI@IMAGE_101", "H1@A@x.jpg", "Tulba 'IMAGE_101' nimi ei ole sobilik.", TArtImpCol::NIMI,
         ""},
        {"NIMI@YHIK", "Pliiats@tk", "ART_ID", TArtImpCol::NIMI, ""},
        {"ART_TOOTJA_BRAND@ART_ID@NIMI", "Acme@H1@A", "", TArtImpCol::ART_TOOTJAD_BRAND, "Acme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // Counted before each run, since accepted cases add an item of their own.
        const int before = items();
        const RunResult r = runLines({S(c.header), S(c.line)});
        if (*c.failure) {
            EXPECT_TRUE(r.failure.contains(S(c.failure))) << r.failure.toStdString();
            EXPECT_TRUE(staged.empty());
            EXPECT_EQ(items(), before) << "a run-ending failure writes nothing";
            // The failure must also leave no import transaction open.
            EXPECT_FALSE(trActive);
        } else {
            EXPECT_EQ(r.failure, QString());
            // An assertion and not an expectation, because the next line indexes the list.
            ASSERT_EQ(staged.size(), 1u);
            EXPECT_EQ(staged[0].text(c.col), S(c.staged));
        }
    }
    // A picture column numbered 3 is read without 1 and 2, with its own
    // description; a property column may stand first.
    runLines({S("Värv@IMAGE_DESCR_3@IMAGE_3@ART_ID@NIMI"), S("Punane@Eest@https://x.ee/p.jpg@H2@Pliiats")});
    ASSERT_EQ(staged.size(), 1u);
    // One entry, not three: the numbers skipped before IMAGE_3 make no empty pictures.
    ASSERT_EQ(staged[0].tamImage.size(), 1u);
    EXPECT_EQ(staged[0].tamImage[0].IMAGE, QStringLiteral("https://x.ee/p.jpg"));
    EXPECT_EQ(staged[0].tamImage[0].IMAGE_DESCR, QStringLiteral("Eest"));
    EXPECT_EQ(staged[0].tamImage[0].FEATURED, 2);
    ASSERT_EQ(staged[0].tamLisaOmadused.size(), 1u);
    EXPECT_EQ(staged[0].tamLisaOmadused[0].LISAOMADUSE_NIMI, S("Värv"));
    EXPECT_EQ(staged[0].tamLisaOmadused[0].VAR_TYPE, 3);
}

// Each line is staged or rejected on its own, with its line number.
TEST_F(ArtImpTest, LineRules) {
    const struct {
        const char* name;
        QStringList lines;
        QStringList errors;
        size_t staged;
    } cases[] = {
        {"empty line", {"ART_ID@NIMI", "L1@Üks", "", "L2@Kaks"}, {"Artikli kood on kohustuslik (#3)"}, 2},
        {"decimal point",
         {"ART_ID@NIMI@BAASHIND", "L1@Üks@1.5", "L2@Kaks@1,5"},
         {"'1.5' ei ole sobiv väärtus väljale 'BAASHIND' (#2)"},
         1},
        {"integer",
         {"ART_ID@NIMI@ART_G_ID", "L1@Üks@x1"},
         {"'x1' ei ole sobiv väärtus väljale 'ART_G_ID' (#2)"},
         0},
        {"unknown choice",
         {"ART_ID@NIMI@Värv", "L1@Üks@Roheline", "L2@Kaks@Sinine"},
         {"Lisaomaduse 'Värv' valikväärtust 'Roheline' ei leitud (#2)"},
         1},
        {"too long code",
         {"ART_ID@NIMI", "L123456789012345678901@Üks"},
         {"Välja 'ART_ID' väärtus on liiga pikk (lubatud 20 märki, on 22) (#2)"},
         0},
        {"too long description",
         {"ART_ID@NIMI@image_2@IMAGE_DESCR_2", "L1@Üks@https://x.ee/p.jpg@123456789012345678901",
          "L2@Kaks@https://x.ee/p.jpg@12345678901234567890"},
         {"Välja 'IMAGE_DESCR_2' väärtus on liiga pikk (lubatud 20 märki, on 21) (#2)"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        for (const QString& l : c.lines)
            lines << l;
        const RunResult r = runLines(lines);
        // A bad line never turns into a failure of the run.
        EXPECT_EQ(r.failure, QString());
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(staged.size(), c.staged);
    }
    // The comma is this workstation's decimal separator.
    runLines({"ART_ID@NIMI@BAASHIND", "L3@Kolm@1,5"});
    ASSERT_EQ(staged.size(), 1u);
    // 15 with one decimal place, that is 1.5.
    EXPECT_EQ(staged[0].value(TArtImpCol::BAASHIND).value<zq::Decimal>(), zq::Decimal(15, 1));

    // A cell of blanks is an empty text; a quoted cell is split at the
    // separator and neither part loses its quote.
    runLines({"ART_ID@NIMI@KIRJELDUS@YHIK", S("Q1@\"Pen@cil\"@   ")});
    // Quotes have no special meaning to the reader: the line falls into Q1, "Pen, cil" and the
    // blanks, which fill the four columns exactly.
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0].text(TArtImpCol::NIMI), QStringLiteral("\"Pen"));
    EXPECT_EQ(staged[0].text(TArtImpCol::KIRJELDUS), QStringLiteral("cil\""));
    // An empty cell still counts as present. That differs from a column the file does not have,
    // which leaves a stored value alone.
    EXPECT_TRUE(staged[0].has(TArtImpCol::YHIK));
    EXPECT_EQ(staged[0].text(TArtImpCol::YHIK), QString());
}

// Line numbers go past the 16-bit range.
TEST_F(ArtImpTest, LineFortyThousandKeepsItsNumber) {
    QStringList lines{QStringLiteral("ART_ID@NIMI")};
    for (int i = 2; i < 40000; ++i)
        lines << QString();
    lines << QStringLiteral("L40000@Viimane");
    const RunResult r = runLines(lines);
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0].reaNr, 40000);
    // One error for each empty line, 39999 - 1 = 39998, and the one good line is still imported.
    EXPECT_EQ(r.errors.size(), 39998);
    EXPECT_EQ(r.errors.back(), QStringLiteral("Artikli kood on kohustuslik (#39999)"));
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(art("NIMI", QStringLiteral("L40000")).toString(), QStringLiteral("Viimane"));
}

// The text reader's encodings and line ends all give the same item.
TEST_F(ArtImpTest, EncodingsOfTheFile) {
    // The name in Windows-1257, where ä is E4 and õ is F5. A hex escape takes in every hex digit
    // after it, which works here because r and u are not hex digits.
    const QByteArray name = QByteArrayLiteral("V\xe4rvipliiats \xf5un");
    // The text ends with a line break, and no error may come of an empty line after it.
    const QByteArray utf8 = QString::fromUtf8("ART_ID@NIMI\r\nE1@Värvipliiats õun\r\n").toUtf8();
    const struct {
        const char* kind;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with BOM", QByteArrayLiteral("\xEF\xBB\xBF") + utf8},
        {"Windows-1257", QByteArrayLiteral("ART_ID@NIMI\r\nE1@") + name + QByteArrayLiteral("\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without the delete the second and third encodings would update the item and added would
        // be 0.
        exec({QStringLiteral("DELETE FROM ARTIKKEL WHERE ART_ID = 'E1'")});
        const RunResult r = run(writeBytes(c.bytes));
        EXPECT_EQ(r.errors, QStringList());
        EXPECT_EQ(r.added, 1);
        EXPECT_EQ(art("NIMI", QStringLiteral("E1")).toString(), S("Värvipliiats õun"));
    }
}

TEST_F(ArtImpTest, ExistingItemWithCodeAndNameOnly) {
    // The item starts hidden and inactive, so the two flags checked below can have become 1 only
    // through the import.
    exec({QStringLiteral(
        "UPDATE ARTIKKEL SET ART_AVALIK = 0, ON_AKTIIVNE = 0, YHIK = 'tk' WHERE ART_ID = 'PLIIATS'")});
    const QString stored = art("NIMI", QStringLiteral("PLIIATS")).toString();
    const QString path = writeLines({"ART_ID@NIMI", "PLIIATS@Uus nimi"});
    // With the name not to be overwritten, the line still counts as an update.
    defaults.KirjutaArtNimiYle = false;
    RunResult r = run(path);
    EXPECT_EQ(r.errors, QStringList());
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(art("NIMI", QStringLiteral("PLIIATS")).toString(), stored);
    // The file has neither flag column, yet the import sets both. The unit, also missing from the
    // file, keeps its stored value.
    EXPECT_EQ(art("ART_AVALIK", QStringLiteral("PLIIATS")).toInt(), 1);
    EXPECT_EQ(art("ON_AKTIIVNE", QStringLiteral("PLIIATS")).toInt(), 1);
    EXPECT_EQ(art("YHIK", QStringLiteral("PLIIATS")).toString(), QStringLiteral("tk"));
    EXPECT_TRUE(art("IMPORTED", QStringLiteral("PLIIATS")).isNull()) << "an update keeps IMPORTED";

    // The same file again with only this option changed, so the new name must come from the
    // option.
    defaults.KirjutaArtNimiYle = true;
    r = run(path);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(art("NIMI", QStringLiteral("PLIIATS")).toString(), QStringLiteral("Uus nimi"));
}

// New items: which columns the rules and defaults fill, and which failures
// cost the item with everything it made.
TEST_F(ArtImpTest, WritingRules) {
    // Taken before the run, so the later check shows that just one group was added however many
    // lines name one.
    const int groups = count(QStringLiteral("SELECT COUNT(*) FROM ART_GRUPP"));
    defaults.ArtKmsEri = 31;
    defaults.Tegevusala = QStringLiteral("47621");
    // Ten columns, so the run of separators in each line matters: one too few would shift the
    // values after it into other columns.
    const RunResult r = runLines({
        S("ART_ID@NIMI@ART_GRUPP_NIMI@ART_G_ID@BAASHIND@VAL_KOOD@ART_G_2_NIMI@ON_AKTIIVNE@BAASARTIKKEL@BAAS_"
          "ART_ID"),
        S("N1@@Grupp X@@@@@@@"),              // no name: nothing, its new group included
        S("N2@Null hind@@@0@EUR@@@@"),        // price 0: neither price nor currency
        S("N3@Uus grupp@Uus@7@@@@@@"),        // a new group "Uus", not 7
        S("N4@Teine grupeering@@@@@Sari@@@"), // a second-grouping group by name only
        S("N5@Vigane aktiivsus@@@@@@kindlasti@@"), S("N6@Baas ja alam@@@@@@@1@PLIIATS"),
        S("N7@Esimene@@@@@@@@"), S("N7@Teine@@@@@@@@"),
        S("N8@Hinnaga@@@12,50@@@@@"), // the default currency
    });
    EXPECT_EQ(r.failure, QString());
    // An error does not always cost the item. N1 and N6 are refused as a whole, but N5 is written
    // in spite of its unknown flag word.
    EXPECT_EQ(r.errors,
              (QStringList{S("Uue artikli nimi peab täidetud olema (#2)"),
                           S("'kindlasti' ei ole sobilik väärtus väljale 'ON_AKTIIVNE' (#6)"),
                           S("Artikkel ei saa olla samaaegselt baasartikkel ja alamartikkel (#7)")}));
    // Nine lines: two refused, six added, and the second N7 line counted as an update of the item
    // the first one had just made.
    EXPECT_EQ(r.added, 6);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE ART_ID IN ('N1', 'N6')")), 0);
    // The group was named on the refused line of N1, so it must go together with the item.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_GRUPP WHERE NIMI = 'Grupp X'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_GRUPP")), groups + 1);

    // A price of 0 counts as no price, and the EUR given beside it is dropped too.
    EXPECT_TRUE(art("BAASHIND", QStringLiteral("N2")).isNull());
    EXPECT_TRUE(art("VAL_KOOD", QStringLiteral("N2")).isNull());
    // The group gets a number of its own. The 7 in the file is neither used for the new group nor
    // written to the item.
    const int uus = value(QStringLiteral("SELECT ART_G_ID FROM ART_GRUPP WHERE NIMI = 'Uus'")).toInt();
    EXPECT_NE(uus, 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_GRUPP WHERE ART_G_ID = 7")), 0);
    EXPECT_EQ(art("ART_G_ID", QStringLiteral("N3")).toInt(), uus);
    EXPECT_FALSE(value(QStringLiteral("SELECT IMPORTED FROM ART_GRUPP WHERE NIMI = 'Uus'")).isNull());
    const QString sari =
        value(QStringLiteral("SELECT ART_G_ID FROM ART_GRUPP_2 WHERE NIMI = 'Sari'")).toString();
    EXPECT_FALSE(sari.isEmpty());
    EXPECT_EQ(art("ART_G_ID_2", QStringLiteral("N4")).toString(), sari);
    EXPECT_EQ(art("ON_AKTIIVNE", QStringLiteral("N5")).toInt(), 1) << "written with the active option";
    // Within one file the later line wins.
    EXPECT_EQ(art("NIMI", QStringLiteral("N7")).toString(), QStringLiteral("Teine"));
    EXPECT_EQ(art("VAL_KOOD", QStringLiteral("N8")).toString(), QStringLiteral("EUR"));
    // 12,50 in the file equals 12.5 here, since decimals compare by value. The currency came from
    // the defaults because the cell was empty.
    EXPECT_EQ(art("BAASHIND", QStringLiteral("N8")).value<zq::Decimal>(), zq::Decimal(125, 1));

    // Every new item: the defaults, the import time and one VAT row.
    for (const char* id : {"N2", "N3", "N4", "N5", "N7", "N8"}) {
        SCOPED_TRACE(id);
        const QString a = QLatin1String(id);
        EXPECT_EQ(art("ART_KMS_ERI", a).toInt(), 31);
        EXPECT_EQ(art("TEGEVUSALA_KOOD", a).toString(), QStringLiteral("47621"));
        EXPECT_EQ(art("LADUSTATUD", a).toInt(), 1);
        EXPECT_EQ(art("ART_AVALIK", a).toInt(), 1);
        EXPECT_FALSE(art("IMPORTED", a).isNull());
        // LIST joins all the VAT codes of an item, so a second row would show up as "24,24". N7 is
        // in the loop because it was written twice.
        EXPECT_EQ(value(QStringLiteral("SELECT LIST(KM_KOOD) FROM ART_KM_MAARAD WHERE ART_ID = :A"),
                        {{QStringLiteral("A"), a}})
                      .toString(),
                  QStringLiteral("24"));
    }
}

TEST_F(ArtImpTest, FailuresOfAnItem) {
    // Made a base item in the database beforehand, so the conflict arises between the stored item
    // and the file and not within the line.
    exec({QStringLiteral("UPDATE ARTIKKEL SET BAASARTIKKEL = 1 WHERE ART_ID = 'VIHIK'")});
    // Without a default currency a price with an empty currency cell has nothing to fall back on.
    defaults.Valuuta.clear();
    const RunResult r = runLines({
        S("ART_ID@NIMI@BAASHIND@BAAS_ART_ID@CN8@KM_KOOD@ART_ALAMGRUPP_NIMI@ART_GRUPP_NIMI"),
        S("F1@Hind@5@@@@Alam@Uus ülemgrupp"), // no currency: the group and subgroup go too
        S("VIHIK@@@PLIIATS@@@@"),             // a stored base item given a base item
        S("F2@CN8@@@12345678@@@"),
        S("F3@KM@@@@99@@"),
        S("F4@Kõik korras@@@96091010@9@Kirjutusvahendid@Kirjatarbed"),
    });
    // Each failing item gives one message, and the run goes on to the next line up to F4.
    EXPECT_EQ(r.errors, (QStringList{S("Val kood ei saa tühi olla kui baashind on täidetud (#2)"),
                                     S("Artikkel ei saa olla samaaegselt baasartikkel ja alamartikkel (#3)"),
                                     S("CN8 '12345678' ei leitud  (#4)"), S("KM kood '99' ei leitud (#5)")}));
    EXPECT_EQ(r.added, 1);
    // The refused change of VIHIK does not count as an update.
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_GRUPP WHERE NIMI = :N"),
                    {{QStringLiteral("N"), S("Uus ülemgrupp")}}),
              0);
    // Group and subgroup were new on the line of F1, so neither may outlive its failure.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_ALAMGRUPP WHERE NIMI = 'Alam'")), 0);
    EXPECT_TRUE(art("BAAS_ART_ID", QStringLiteral("VIHIK")).isNull());
    // Both names are already in the demo company, so the item gets the existing numbers instead of
    // new groups.
    EXPECT_EQ(art("ART_G_ID", QStringLiteral("F4")).toInt(), 1);
    EXPECT_EQ(art("ART_SUB_ID", QStringLiteral("F4")).toInt(), 101);
    // A VAT code given in the file takes the place of the default 24.
    EXPECT_EQ(value(QStringLiteral("SELECT KM_KOOD FROM ART_KM_MAARAD WHERE ART_ID = 'F4'")).toString(),
              QStringLiteral("9"));
}

TEST_F(ArtImpTest, PropertiesAndSupplier) {
    // Any partner of the demo company will do, so the lowest number is taken instead of a fixed
    // one.
    const int partId = value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toInt();
    // VIHIK has no name, which is allowed for an existing item, and an empty length, which is
    // there to show what an empty cell does.
    const QString file = writeLines({
        S("ART_ID@NIMI@Värv@Pikkus@PART_ID@PART_ART_ID"),
        S("P1@Omadustega@Sinine@12,5@") + QString::number(partId) + QStringLiteral("@HANK-1"),
        S("VIHIK@@Punane@@") + QString::number(partId) + QStringLiteral("@"),
    });
    RunResult r = run(file);
    EXPECT_EQ(r.errors, QStringList());
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.updated, 1);
    // Reads the chosen value of an item's choice property. The inner join keeps only the rows that
    // point to a choice, so a number property such as Pikkus does not get in the way.
    auto choice = [this](const char* artId) {
        return value(
                   QStringLiteral("SELECT V.ART_VAR_VAR_VALUE_0 FROM ART_VAR_VALUES A JOIN ART_VAR_VAR V ON "
                                  "V.ART_VAR_VAR_ID = A.ART_VAR_VAR_ID WHERE A.ART_ID = :A"),
                   {{QStringLiteral("A"), QLatin1String(artId)}})
            .toString();
    };
    EXPECT_EQ(choice("P1"), QStringLiteral("Sinine"));
    EXPECT_EQ(choice("VIHIK"), QStringLiteral("Punane"));
    // A number property has no choice row and keeps its value in a column of its own. 12,5 from
    // the file is read as 12.5.
    EXPECT_EQ(value(QStringLiteral("SELECT A.ART_VAR_VALUE_1 FROM ART_VAR_VALUES A JOIN ART_VAR_TYYBID T ON "
                                   "T.ART_VAR_TYYP_ID = A.ART_VAR_TYYP_ID WHERE A.ART_ID = 'P1' AND "
                                   "T.ART_VAR_TYYP_NIMI = 'Pikkus'"))
                  .value<zq::Decimal>(),
              zq::Decimal(125, 1));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VALUES WHERE ART_ID = 'VIHIK'")), 2)
        << "the stored length stays beside the new colour";
    EXPECT_EQ(
        value(QStringLiteral("SELECT PART_ART_ID FROM ART_HANKIJAD WHERE ART_ID = 'P1' AND PART_ID = :P"),
              {{QStringLiteral("P"), partId}})
            .toString(),
        QStringLiteral("HANK-1"));
    // A supplier is linked even when the item's code at that supplier is empty.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ART_HANKIJAD WHERE ART_ID = 'VIHIK' AND PART_ID = :P"),
              {{QStringLiteral("P"), partId}}),
        1);

    // Again with new values: the rows are changed, not added; a file
    // without the supplier's code column leaves that code alone.
    r = runLines({S("ART_ID@Värv@PART_ID"), S("P1@Must@") + QString::number(partId)});
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(choice("P1"), QStringLiteral("Must"));
    // Still one supplier row after two imports, so the pair of item and partner was found again
    // and not inserted twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_HANKIJAD WHERE ART_ID = 'P1'")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT PART_ART_ID FROM ART_HANKIJAD WHERE ART_ID = 'P1'")).toString(),
              QStringLiteral("HANK-1"));
}

TEST_F(ArtImpTest, FilesOfItems) {
    // The start and end markers of a JPEG around a JFIF header, with a zero
    // byte inside: the contents go in as bytes, not as text.
    const QByteArray jpegBytes = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9");
    writePicture(QStringLiteral("pilt.jpg"), jpegBytes);
    writePicture(QStringLiteral("a..b.pdf"), QByteArrayLiteral("%PDF-1.4 kaks punkti"));
    // This file really exists one level above the picture folder, so the refusal below is about
    // its place and not about a missing file.
    QFile outside(folder.file(QStringLiteral("x.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("outside");
    // Closed before the import, so that its contents are on disk by then.
    outside.close();

    // F1 has one picture on disk, one link, one link with a scheme in capitals, a document with
    // two dots in its name and a video link. F2 has a missing file and one from outside the
    // folder.
    const QString file = writeLines({
        S("ART_ID@NIMI@FEATURED_IMAGE@FEATURED_IMAGE_DESCR@IMAGE_1@IMAGE_DESCR_1@IMAGE_2@TECH_DOC_1@YOUTUBE_"
          "1"),
        S("F1@Failidega@pilt.jpg@Esipilt@https://pildid.ee/1.jpg@Veeb@HTTPS://pildid.ee/2.jpg@a..b.pdf@"
          "https://youtu.be/x"),
        S("F2@Puuduv@puudub.jpg@@../x.jpg@@@@"),
    });
    RunResult r = run(file);
    ASSERT_EQ(r.errors.size(), 3) << r.errors.join(QLatin1Char('\n')).toStdString();
    // The link in capitals is not accepted, while its lower-case neighbour on the same line is.
    EXPECT_TRUE(r.errors[0].contains(QStringLiteral("HTTPS://pildid.ee/2.jpg")));
    EXPECT_TRUE(r.errors[0].endsWith(QStringLiteral(" (#2)")));
    EXPECT_TRUE(r.errors[1].contains(QStringLiteral("puudub.jpg")) &&
                r.errors[1].endsWith(QStringLiteral(" (#3)")));
    EXPECT_EQ(r.errors[2], S("Fail '../x.jpg' ei asu piltide kataloogis (#3)"));
    // File errors do not cost the item: F2 is added although neither of its files could be stored.
    EXPECT_EQ(r.added, 2);

    // Puts all the file rows of the item into one string, ordered by name so that it can be
    // compared whole. Joining with a null gives null in SQL, hence the COALESCE around the columns
    // that may be empty.
    const QString rows =
        value(QStringLiteral("SELECT LIST(FILE_NAME || '|' || FILE_PURPOSE || '|' || FILE_TYPE || "
                             "'|' || COALESCE(DESCRIPTION, '') || '|' || COALESCE(MIME_TYPE, '-') "
                             "|| '|' || IIF(FILE_BIN IS NULL, 'tühi', 'sisu'), ';') FROM "
                             "(SELECT * FROM ITEM_INFO_FILES WHERE ART_ID = 'F1' ORDER BY "
                             "FILE_NAME)"))
            .toString();
    // Links are stored without contents or MIME type, while files from the folder have both. Two
    // dots in a name are no reason to refuse the file, but it is stored as a.b.pdf.
    EXPECT_EQ(rows,
              S("a.b.pdf|techDoc|0||application/pdf|sisu;https://pildid.ee/1.jpg|image|1|Veeb|-|tühi;"
                "https://youtu.be/x|youtube|1||-|tühi;pilt.jpg|featuredImage|0|Esipilt|image/jpeg|sisu"));
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_BIN FROM ITEM_INFO_FILES WHERE ART_ID = 'F1' AND FILE_NAME = "
                                   "'pilt.jpg'"))
                  .toByteArray(),
              jpegBytes);
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_BIN FROM ITEM_INFO_FILES WHERE FILE_NAME = 'a.b.pdf'"))
                  .toByteArray(),
              QByteArrayLiteral("%PDF-1.4 kaks punkti"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ITEM_INFO_FILES WHERE ART_ID = 'F2'")), 0);
    // Kept for the check after the second import, which must give a later time.
    const QDateTime first = value(QStringLiteral("SELECT IMPORTED FROM ITEM_INFO_FILES WHERE FILE_NAME = "
                                                 "'pilt.jpg'"))
                                .toDateTime();

    // A second import rewrites the row's description and time, in place.
    r = runLines({S("ART_ID@FEATURED_IMAGE@FEATURED_IMAGE_DESCR"), S("F1@pilt.jpg@Uus kirjeldus")});
    EXPECT_EQ(r.errors, QStringList());
    // The count stays at 4: pilt.jpg was changed in place, and the files this import does not
    // mention were not removed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ITEM_INFO_FILES WHERE ART_ID = 'F1'")), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT DESCRIPTION FROM ITEM_INFO_FILES WHERE FILE_NAME = 'pilt.jpg'"))
                  .toString(),
              QStringLiteral("Uus kirjeldus"));
    EXPECT_GT(value(QStringLiteral("SELECT IMPORTED FROM ITEM_INFO_FILES WHERE FILE_NAME = 'pilt.jpg'"))
                  .toDateTime(),
              first);
}

TEST_F(ArtImpTest, RelatedAndSubstituteItems) {
    // Makes the link from PLIIATS to MARKER with kind 2, the kind the import gives to ASENDUS
    // columns.
    exec({QStringLiteral("EXECUTE PROCEDURE LISA_ART_SEOTUS('PLIIATS', 'MARKER', 2, NULL)")});
    // The links are written after all the items, so L1 can name L2 although L2 does not exist yet
    // when the line of L1 is read.
    const RunResult r = runLines({
        S("ART_ID@NIMI@SEOTUD_ART_ID_1@ASENDUS_ART_ID_1"),
        S("PLIIATS@@MARKER@"),      // already a substitute: no second link
        S("L1@Esimene@L2@PLIIATS"), // L2 comes on a later line
        S("L2@Teine@@"),
        S("@@X@"),         // no code: rejected while reading
        S("L3@@PLIIATS@"), // failed as an item: its link fails too
    });
    // The messages come in the order of the stages and not of the lines: reading, then items, then
    // links. That is why L3 has two messages, both with #6.
    EXPECT_EQ(r.errors.size(), 3) << r.errors.join(QLatin1Char('\n')).toStdString();
    // value() gives an empty string past the end, so a shorter list fails the check instead of
    // stopping the program.
    EXPECT_EQ(r.errors.value(0), QStringLiteral("Artikli kood on kohustuslik (#5)"));
    EXPECT_EQ(r.errors.value(1), S("Uue artikli nimi peab täidetud olema (#6)"));
    EXPECT_TRUE(r.errors.value(2).endsWith(QStringLiteral("(#6)")));
    // The existing substitute link already ties the two items together, so asking for an ordinary
    // link between them adds no row.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ART_SEOTUS WHERE ART_ID = 'PLIIATS' AND SEOTUD_ART_ID = "
                             "'MARKER'")),
        1);
    // Each link reads as item, kind and two-way flag: L2 is related with kind 1, PLIIATS a
    // substitute with kind 2, and both links are two-way.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT LIST(SEOTUD_ART_ID || ':' || SEOTUSELIIK || ':' || KAHEPOOLNE_SEOS, ' ') "
                        "FROM (SELECT * FROM ART_SEOTUS WHERE ART_ID = 'L1' ORDER BY SEOTUSELIIK)"))
                  .toString(),
              QStringLiteral("L2:1:1 PLIIATS:2:1"));
    EXPECT_FALSE(value(QStringLiteral("SELECT MIN(IMPORTED) FROM ART_SEOTUS WHERE ART_ID = 'L1'")).isNull());

    // The reverse of a two-way link counts as linked.
    const RunResult again = runLines({S("ART_ID@SEOTUD_ART_ID_1"), S("L2@L1")});
    EXPECT_EQ(again.errors, QStringList());
    // The link is stored once, under L1. Asking for it from L2 gives neither an error nor a row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ART_SEOTUS WHERE ART_ID = 'L2'")), 0);
}

TEST_F(ArtImpTest, CancelledChoiceAndHeaderOnlyChangeNothing) {
    // Built by hand and not through run(), because the file chooser and the setup dialog are
    // themselves under test here.
    TdmArtImp imp(*ladu);
    QStringList errors;
    // Starting at -1 shows that the import sets the counters to 0 even when it ends at once.
    int added = -1, updated = -1;
    // An empty path is how the chooser reports a cancel, and the import must not treat it as a
    // file to open.
    imp.setFileChooser([](const QString& filter) {
        EXPECT_EQ(filter, QStringLiteral("*.txt;*.csv|*.txt;*.csv|*.*|*.*"));
        return QString();
    });
    imp.ImportItems(errors, added, updated);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(updated, 0);
    EXPECT_TRUE(errors.isEmpty());

    // A cancelled setup dialog ends the run the same way.
    const QString path = writeLines({"ART_ID@NIMI", "C1@Tühistatud"});
    imp.setFileChooser([path](const QString&) { return path; });
    // The setup dialog gets the reader with its separator already set to @. Returning false
    // cancels the run after the file was chosen but before an item is written.
    imp.setSetupDialog([](zq::ui::TEHTextFileImp& reader) {
        EXPECT_EQ(reader.FieldSeparator(), QLatin1Char('@'));
        return false;
    });
    imp.ImportItems(errors, added, updated);
    EXPECT_TRUE(art("NIMI", QStringLiteral("C1")).isNull());

    // A file with only a header is valid input: no failure, no errors and nothing counted.
    const RunResult r = runLines({"ART_ID@NIMI"});
    EXPECT_EQ(r.failure, QString());
    EXPECT_EQ(r.added + r.updated, 0);
    EXPECT_TRUE(r.errors.isEmpty());

    QStringList notOpen;
    // Writing before anything has been read is reported through the error list and does not throw.
    TdmArtImp fresh(*ladu);
    fresh.WriteStagedItems(notOpen);
    EXPECT_EQ(notOpen, QStringList{QStringLiteral("Vahetabel ei ole avatud")});
    // Blanks around the number are ignored and empty text means 0, but text that is only partly a
    // number throws, so a typing error cannot pass as 3.
    EXPECT_EQ(TArtImportDefaults::ArtKmsEriFromText(QStringLiteral(" 31 ")), 31);
    EXPECT_EQ(TArtImportDefaults::ArtKmsEriFromText(QString()), 0);
    EXPECT_THROW(TArtImportDefaults::ArtKmsEriFromText(QStringLiteral("3x")), EZQError);
}

} // namespace

namespace {

// A default the register does not know ends the run before a line is
// written; without a picture folder no file name is read from anywhere.
TEST_F(ArtImpTest, BadDefaultAndMissingPictureFolder) {
    const QString path =
        writeLines({"ART_ID@NIMI@IMAGE_1@IMAGE_2", "D1@Vaikimisi@pilt.jpg@https://x.ee/1.jpg"});
    // The picture really exists, so the error of the second run can come only from the missing
    // folder setting.
    writePicture(QStringLiteral("pilt.jpg"), QByteArrayLiteral("\xFF\xD8\xFF\xD9"));
    // A VAT code the demo company does not have, set as a default and not in the file, so it
    // concerns the whole run and not one line.
    defaults.VaikimisiKmKood = QStringLiteral("77");
    RunResult r = run(path);
    EXPECT_EQ(r.failure, S("Vaikimisi KM koodi '77' ei leitud"));
    EXPECT_FALSE(trActive);
    // The item line itself is good, so its absence shows that the default is checked before
    // writing begins.
    EXPECT_TRUE(art("NIMI", QStringLiteral("D1")).isNull());

    defaults.VaikimisiKmKood = QStringLiteral("24");
    defaults.PiltideKataloog.clear();
    r = run(path);
    // Having no picture folder costs only the picture: the item is still added and the error names
    // the file that was not read.
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.errors, QStringList{S("Piltide kataloog on määramata, faili 'pilt.jpg' ei loetud (#2)")});
    // The link is stored all the same, since it needs no folder.
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(FILE_NAME) FROM ITEM_INFO_FILES WHERE ART_ID = 'D1'")).toString(),
        QStringLiteral("https://x.ee/1.jpg"));
}

} // namespace
