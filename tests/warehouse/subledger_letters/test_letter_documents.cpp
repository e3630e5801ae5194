// A letter's stock documents open in the version the user picks: a
// document changed after the letter (so the letter names its first
// version) offers its history, the newest version opens without a
// question, a cancelled choice opens nothing.
#include "tests/warehouse/subledger_letters/letters_fixture.h"
#include "warehouse/subledger_letters/dmlresproblmemo.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class LetterDocuments : public LettersTest {};

TEST_F(LetterDocuments, AChangedDocumentOffersItsVersions) {
    selectType("SL");
    const int first = newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.30"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    ASSERT_EQ(engine->CloseDok(), 0);
    ASSERT_EQ(engine->OpenDok(first), 0);
    const int second = engine->EditDok(false, false);
    ASSERT_GT(second, 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();

    QStringList asked;
    bool answer = true;
    otsijaLadu->SimplePickList = [&](const zq::lookup::TSimplePickRequest& r, QString& key, QString&) {
        asked << r.caption + u'|' + r.locateValue;
        if (!answer)
            return false;
        r.dataSet->first(); // the newest version
        key = r.dataSet->value(r.keyField).toString();
        return true;
    };
    zq::warehouse::TdmLResProblMemo memo(zq(), otsijaLadu.get());
    const struct {
        int given;
        bool answer;
        int chosen, versioon;
        bool asks;
    } cases[] = {
        {second, true, second, 2, false},
        {first, true, second, 2, true},
        {first, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given == first ? "the first version" : "the newest version");
        asked.clear();
        answer = c.answer;
        int versioon = -1;
        EXPECT_EQ(memo.ChooseLDokVersion(c.given, versioon), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(versioon, c.versioon);
        }
        EXPECT_EQ(asked, c.asks ? QStringList{QStringLiteral("Laodokumendi ajalugu|%1").arg(c.given)}
                                : QStringList());
    }
    // Without the broker the document opens as the letter names it.
    zq::warehouse::TdmLResProblMemo bare(zq(), nullptr);
    int versioon = -1;
    EXPECT_EQ(bare.ChooseLDokVersion(first, versioon), first);
    EXPECT_EQ(versioon, 0);
}

} // namespace
} // namespace zq::test
