// Statement links as the designer makes them from a cell and reads them back
// from a drop, the token prefix of the token menu, and description files.

#include "core/ipc/linkchannel.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_link.h"
#include "tests/finance/statements/calc_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/file_size_limit.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// A description is identified by its id and company together; an empty company means a general
// description.
const TAruSource kCompany12{12, QStringLiteral("DEMO")};

TEST(AruLink, ACellLinkCarriesTheRunParametersAndNoSeparatorsInItsValues) {
    // The line number has blanks around it, and both names contain characters that separate parts
    // of a link, so trimming and replacing are tested in one call.
    const QString link = TeeSummaLink(kCompany12, QStringLiteral(" 5 "), 3, QStringLiteral("Bilanss & lisa"),
                                      QStringLiteral("Raha\r\nkassas & pangas"));
    const zq::ipc::TParsedLink parsed = zq::ipc::ParseLink(link);
    EXPECT_TRUE(parsed.hadScheme);
    EXPECT_EQ(parsed.program, QStringLiteral("KONTIVA2"));
    EXPECT_EQ(parsed.part2, QStringLiteral("<#FIR_KOOD#>"));
    EXPECT_EQ(parsed.part3, QStringLiteral("KUJUARU"));
    QStringList params, controls;
    // The title is what remains once parameters and controls are split off. Each forbidden
    // character becomes one space: "Bilanss & lisa" ends up with three spaces in a row, and CR LF
    // gives two.
    const QString title = zq::ipc::SplitLinkParams(parsed.params, params, &controls);
    // A value with "&", CR or LF would cut the link into pieces.
    EXPECT_EQ(title, QStringLiteral("Bilanss   lisa::5 Raha  kassas   pangas"));
    // Comparing the first four as a list fixes their order as well as their values.
    EXPECT_EQ(params.mid(0, 4),
              (QStringList{QStringLiteral("OMA_YLD=1"), QStringLiteral("_OMA_FIR_KOOD=DEMO"),
                           QStringLiteral("ARU_ID=12"), QStringLiteral("_SKIP_PARAMS_DIALOG=1")}));
    // The placeholders stay in the link as text; making the link does not fill in the period or
    // the object class.
    EXPECT_TRUE(params.contains(QStringLiteral("edPerAlg=<#PER_ALG#>")));
    EXPECT_TRUE(params.contains(QStringLiteral("OBJKL_KOOD_NULL=<#OBJKL_KOOD_NULL#>")));
    EXPECT_TRUE(controls.contains(QStringLiteral("!REA_SUM_KOOD=R5:Sum3")));

    // A general description names no company.
    const QString general = TeeSummaLink({7, QString()}, QStringLiteral("2"), 1, QStringLiteral("A"), {});
    // Searching for the joined text shows that the id directly follows OMA_YLD, with no company in
    // between.
    EXPECT_TRUE(general.contains(QStringLiteral("?OMA_YLD=0&ARU_ID=7&")));
    EXPECT_FALSE(general.contains(QStringLiteral("_OMA_FIR_KOOD")));

    // An id of -1 stands for a description not saved yet, which a link could not point to.
    EXPECT_EQ(ErrorOf([] {
                  TeeSummaLink({-1, QString()}, QStringLiteral("5"), 1, {}, {});
              }),
              "Aruande peab olema andmebaasi salvestatud");
    // Blanks alone count as no line, since the number is trimmed first.
    EXPECT_EQ(ErrorOf([] { TeeSummaLink(kCompany12, QStringLiteral("  "), 1, {}, {}); }),
              "Ühtegi rida pole valitud");
}

TEST(AruLink, ADroppedLinkBecomesAReferenceOrIsRefusedWithItsReason) {
    const QString ofCompany12 = TeeSummaLink(kCompany12, QStringLiteral("5"), 3, QStringLiteral("B"), {});
    const QString ofGeneral7 = TeeSummaLink({7, QString()}, QStringLiteral("2"), 1, QStringLiteral("A"), {});
    // Same id as kCompany12 but another company, so comparing ids alone would mistake one for the
    // other.
    const QString ofOther = TeeSummaLink({12, QStringLiteral("MUU")}, QStringLiteral("5"), 3, {}, {});
    struct Case {
        const char* name;
        QString text;
        // The description that receives the drop, which decides whether the same link is accepted.
        TAruSource self;
        const char* result; // the reference, or the refusal
    };
    // The reference starts with Oma for a company description and Yld for a general one. General 7
    // dropped into company 7 is accepted because the ids match but the companies differ. Company
    // 12 dropped into general 12 is refused for its direction, not as a link to itself.
    const Case cases[] = {
        {"company cell into another company description", ofCompany12, {13, "DEMO"}, "Oma12:R5:Sum3"},
        {"company cell into itself", ofCompany12, kCompany12, "Iseendale ei saa linkida"},
        {"general cell into itself", ofGeneral7, {7, QString()}, "Iseendale ei saa linkida"},
        {"general cell into company 7", ofGeneral7, {7, "DEMO"}, "Yld7:R2:Sum1"},
        {"company cell into general 12",
         ofCompany12,
         {12, QString()},
         "Üldisest aruandest ei saa firma aruandele linkida"},
        {"another company's cell", ofOther, {13, "DEMO"}, "Teise firma aruandele ei linkida"},
        {"no scheme",
         QStringLiteral("KONTIVA2/DEMO/KUJUARU?ARU_ID=1&!REA_SUM_KOOD=R1:Sum1&"),
         {1, "DEMO"},
         "Ei ole sobiv lingi tekst"},
        {"plain text", QStringLiteral("R5:Sum1"), {1, "DEMO"}, "Ei ole sobiv lingi tekst"},
        {"another object",
         QStringLiteral("morlan:KONTIVA2/DEMO/KANNE?ARU_ID=1&!REA_SUM_KOOD=R1:Sum1&"),
         {1, "DEMO"},
         "Ei ole sobiv link"},
        {"no cell",
         QStringLiteral("morlan:KONTIVA2/DEMO/KUJUARU?OMA_YLD=1&ARU_ID=4&"),
         {1, "DEMO"},
         "Ei ole sobiv link"},
        {"id not a number",
         QStringLiteral("morlan:KONTIVA2/DEMO/KUJUARU?ARU_ID=x&!REA_SUM_KOOD=R1:Sum1&"),
         {1, "DEMO"},
         "Ei ole sobiv link"},
    };
    for (const Case& c : cases) {
        QString result;
        // Reference and refusal end up in the same variable, so a link accepted by mistake fails
        // the comparison just as a wrong message does.
        try {
            result = LoeSummaLink(c.text, c.self);
        } catch (const zq::util::EZQError& e) {
            result = e.message();
        }
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.name;
    }
}

TEST(AruLink, TheTokenMenuPrefixesAnotherSelectedLinesNumber) {
    struct Case {
        bool lineFormula;
        bool otherSelected;
        const char* target;
        const char* prefix;
    };
    // The prefix needs a line formula and another selected line. It is left out after "'Periood ",
    // where the open quote means the token lands inside a text, but it is added after "R5:Sum1+",
    // where a new operand starts.
    const Case cases[] = {
        {true, true, "", "R9:"},       {true, true, "R5:Sum1+", "R9:"}, {true, false, "", ""},
        {true, true, "'Periood ", ""}, {false, true, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokenPrefix(c.lineFormula, c.otherSelected, 9, QString::fromUtf8(c.target)),
                  QString::fromUtf8(c.prefix))
            << c.target;
}

// A description that cannot be written whole (a full disk, here a file-size
// limit) is refused with the file's name and leaves the earlier file as it was.
TEST(AruFile, AnEarlierFileStaysWhenTheNewOneCannotBeWrittenWhole) {
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("bilanss.zqa"));
    {
        // The inner block closes the file, so its text is on disk before the limited run starts.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("varasem");
    }
    // The limit of 64 bytes is below the size of this two-line description but well above the 7
    // bytes of the old file, so the failure comes partway through writing the new one.
    const zq::test::LimitedRun run = zq::test::runWithFileSizeLimit(64, [&] {
        // Saving reports its failure through a dialog and returns false. The dialogs live inside
        // the run, so the collected messages are rethrown as an error to get the file name out to
        // the checks.
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        TAruanne aru;
        aru.AruNimi = QStringLiteral("Bilanss");
        addLines(aru, {{5, "Raha", {{1, "LoppsaldoBPK"}}, {{1, "1000..1099"}}},
                       {7, "Kokku", {{2, "R5:Sum1*2"}}, {}}});
        if (!aru.SaveToFile(file))
            throw zq::util::EZQError(dialogs.Messages().join(u'|'));
    });
    EXPECT_FALSE(run.finished);
    EXPECT_TRUE(run.error.contains(file)) << run.error.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Writing straight into the old file would already have truncated it by the time the limit was
    // reached.
    EXPECT_EQ(kept.readAll(), QByteArray("varasem"));
}

TEST(AruFile, ADescriptionTravelsThroughAFileAndAnotherFileIsRefused) {
    // Collects the messages that loading and saving would show to a user; the counts below include
    // the whole test.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    TempFolder folder;
    TAruanne aru;
    aru.AruNimi = QStringLiteral("Bilanss");
    aru.AruTiitel = QStringLiteral("Bilanss 2026");
    aru.KehtivAlates = QDate(2026, 1, 1);
    // The second line multiplies a cell of the first, so the file has to keep references between
    // lines as well as plain texts.
    addLines(aru,
             {{5, "Raha", {{1, "LoppsaldoBPK"}}, {{1, "1000..1099"}}}, {7, "Kokku", {{2, "R5:Sum1*2"}}, {}}});
    const QString file = folder.file(QStringLiteral("bilanss.zqa"));
    ASSERT_TRUE(aru.SaveToFile(file));

    TAruanne back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.AruTiitel, QStringLiteral("Bilanss 2026"));
    EXPECT_EQ(back.KehtivAlates, QDate(2026, 1, 1));
    ASSERT_EQ(back.Count(), 2);
    // Columns count from 1 in formulas and in the fixture, but Sum counts from 0, so column 2 is
    // Sum[1]. lineAt(1) is likewise the second line.
    EXPECT_EQ(back.lineAt(1)->Sum[1], QStringLiteral("R5:Sum1*2"));
    // The successful round trip must stay silent, and the later counts rely on starting from zero
    // messages.
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    const QString other = folder.file(QStringLiteral("muu.zqa"));
    QFile junk(other);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Long enough to hold a whole opening, so the file is refused for its magic and not for being
    // too short.
    junk.write("ZQ_KONTEERINGU_KIRJELDUS and more than enough bytes");
    // Closing flushes the text to disk; otherwise the load might see an empty file.
    junk.close();
    EXPECT_FALSE(back.LoadFromFile(other));
    EXPECT_FALSE(back.LoadFromFile(folder.file(QStringLiteral("puudub.zqa"))));
    // The foreign file and the missing file add one message each; the wording is checked for the
    // first.
    ASSERT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(dialogs.Messages().at(0), QStringLiteral("Tundmatu failiformaat"));
    // A file that cannot be written stays as it was.
    EXPECT_FALSE(aru.SaveToFile(folder.file(QStringLiteral("puudub/bilanss.zqa"))));
    // The folder in the path does not exist, so saving fails and adds the third message.
    EXPECT_EQ(dialogs.Messages().size(), 3);
}

} // namespace
} // namespace zq::test
