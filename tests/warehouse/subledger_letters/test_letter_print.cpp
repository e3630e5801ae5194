// A letter through its type's print form: the form by the partner's
// language, the reasons a letter does not print, and the PDF file under
// the letter's own name.
#include "tests/warehouse/subledger_letters/letters_fixture.h"
#include "warehouse/subledger_letters/demo/demo_mk_forms.h"
#include "warehouse/subledger_letters/fmlresmkprinterdata.h"
#include "warehouse/subledger_letters/reminderletters.h"

#include <QFileInfo>

#include <array>

namespace zq::test {
namespace {

using zq::warehouse::TfmLResMkPrinterData;

class LetterPrint : public LettersTest {
protected:
    int letter(const char* kindCode) {
        kind(kindCode);
        debt(partA, QDate(2026, 3, 1), "10.00");
        int id = 0;
        EXPECT_EQ(generate(QDate(2026, 3, 31), 0, partA, &id), 1);
        return id;
    }
    // The type's three print forms and where each is stored.
    void forms(const char* kindCode, std::array<int, 3> ids, std::array<int, 3> omad) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE RES_MK_LIIGID SET TRYKIVORM_ID = :I1, TRYKIVORM_ID_2 = :I2, "
                                    "TRYKIVORM_ID_3 = :I3, TRYKIVORM_OMA = :O1, TRYKIVORM_OMA_2 = :O2, "
                                    "TRYKIVORM_OMA_3 = :O3 WHERE RES_MK_LIIGID_ID = :K")},
                    {{"I1", ids[0]},
                     {"I2", ids[1]},
                     {"I3", ids[2]},
                     {"O1", omad[0]},
                     {"O2", omad[1]},
                     {"O3", omad[2]},
                     {"K", QString::fromLatin1(kindCode)}});
    }
};

TEST_F(LetterPrint, ALetterWithoutAFormSaysSo) {
    const int id = letter("K1");
    TfmLResMkPrinterData data(zq());
    EXPECT_FALSE(data.OpenData(id + 1000)) << "no such letter";
    ASSERT_TRUE(data.OpenData(id));
    EXPECT_EQ(data.DOKUMENDI_READ().recordCount(), 1);
    EXPECT_FALSE(data.PrintLetter(3, folder.file(QStringLiteral("x.pdf"))));
    EXPECT_EQ(data.LastError(), QStringLiteral("Trükivorm määramata"));
    data.CloseData();

    // A form id whose row is gone.
    forms("K1", {9999, 0, 0}, {2, 0, 0});
    ASSERT_TRUE(data.OpenData(id));
    EXPECT_FALSE(data.PrintLetter(3, folder.file(QStringLiteral("x.pdf"))));
    EXPECT_EQ(data.LastError(), QStringLiteral("Trükivormi lugemine ei õnnestunud"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("x.pdf"))));
    data.CloseData();
}

// The third language falls back to the second language's form: the main
// one is gone, the second is the demo company's letter form, so the letter
// prints.
TEST_F(LetterPrint, TheThirdLanguageFallsBackToTheSecondForm) {
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = 2 WHERE PART_ID = %1").arg(partA)});
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI) "
                                          "VALUES ('MK-7', 'Seitsmes')")});
    const int id = letter("K1");
    execAsOwner(sysFirma, {QStringLiteral("UPDATE RES_MK_HEAD SET RES_MK_LIIGID_ID = 'MK-7'")});
    forms("MK-7", {9999, zq::warehouse::demo::kDemoMeenutuskiriFormId, 0}, {1, 2, 0});
    TfmLResMkPrinterData data(zq());
    ASSERT_TRUE(data.OpenData(id));
    const QString name = zq::warehouse::lResMkFailiNimi(QStringLiteral("MK-7"), id, QStringLiteral(".pdf"));
    const QString path = folder.file(name);
    EXPECT_TRUE(data.PrintLetter(3, path)) << data.LastError().toStdString() << " "
                                           << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_EQ(name, QStringLiteral("Mk-7-%1.pdf").arg(id));
    // Printing without the program's printer is refused with a reason.
    EXPECT_FALSE(data.PrintLetter(1, QString()));
    EXPECT_EQ(data.LastError(), QStringLiteral("Printimine pole selles programmis võimalik"));
    data.CloseData();
}

// The demo company holds the letter form as the code builds it.
TEST_F(LetterPrint, TheDemoFormIsStoredAsItIsBuilt) {
    const QByteArray stored =
        value(QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID AND DOK_KLASS = 14"),
              {{"ID", zq::warehouse::demo::kDemoMeenutuskiriFormId}})
            .toByteArray();
    EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::warehouse::demo::demoMeenutuskiriForm()))
        << "run mk_forms_demo_gen --sql schema/demo/company/data/demo_5113_reminder_print_form_layout.sql";
}

} // namespace
} // namespace zq::test
