// The item card's VAT history over the demo items MARKER (its rate of the
// company's country undated) and PLIIATS (a Finnish rate too): a rate
// picked for a country that has one overwrites it or starts a new period
// from an asked date, the same code changes nothing, a second rate of one
// country and start date is refused by the database, and only the newest
// row of a country may go.
#include "registers/fmkmmaaradlist.h"
#include "tests/registers/fmartikkel_fixture.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class ArtikkelCardKM : public ArtikkelCard {
protected:
    // The rate picker shows; the rate with the id is chosen.
    void pickRate(int kmId) {
        whenModal([kmId](QWidget* w) {
            auto* list = qobject_cast<zq::registers::TfmKMMaaradList*>(w);
            ASSERT_NE(list, nullptr);
            // A change opens the list on the row's own code: the user clears it.
            if (!list->GetDataSet()->locate(QStringLiteral("KM_ID"), kmId)) {
                list->setSearchCode(QString());
                list->RunQuery(false);
            }
            ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("KM_ID"), kmId));
            child<QPushButton>(*list, QStringLiteral("btOk"))->click();
        });
    }
    // The item's rows of the company's country, newest first: code@start.
    QString eeRows(const char* artId = "MARKER") {
        return mine(QString::fromLatin1(
                        "SELECT LIST(R, ' ') FROM (SELECT M.KM_KOOD || '@' || COALESCE(M.ART_KM_ALATES_KUUP, "
                        "'-') AS R FROM ART_KM_MAARAD M JOIN KM_MAARAD K ON K.KOOD = M.KM_KOOD WHERE "
                        "M.ART_ID = '%1' AND K.RIIGI_KOOD = 'EE' ORDER BY M.ART_KM_ALATES_KUUP DESC "
                        "NULLS LAST)")
                        .arg(QString::fromLatin1(artId)))
            .toString();
    }
    QString error(const std::function<void()>& action) {
        try {
            action();
        } catch (const zq::util::EZQError& e) {
            return e.message();
        }
        return {};
    }
    static constexpr const char* kQuestion = "Artiklil on käibemaksumäär riigis EE juba määratud!";
};

TEST_F(ArtikkelCardKM, ARateOfACountryWithOneOverwritesOrStartsAPeriodFromTheAskedDate) {
    TfmArtikkel& form = open("MARKER");
    const QString before = eeRows();
    ASSERT_EQ(before.count(u'@'), 1) << before.toStdString();

    // Cancel and the code the row has change nothing.
    pickRate(4); // 9 %
    dialogs.Answer(DialogAnswer::Cancel, QString::fromUtf8(kQuestion));
    EXPECT_FALSE(form.AddKMMaar(true));
    EXPECT_EQ(eeRows(), before);

    // No overwrites the row of the country.
    pickRate(4);
    dialogs.Answer(DialogAnswer::No, QString::fromUtf8(kQuestion));
    EXPECT_TRUE(form.AddKMMaar(true));
    EXPECT_EQ(eeRows(), QStringLiteral("9@-"));
    EXPECT_EQ(items().value(QStringLiteral("KM_ID")).toInt(), 4);

    // Yes asks the start until it reads as a date, then appends a period.
    pickRate(12); // 13 %
    dialogs.Answer(DialogAnswer::Yes, QString::fromUtf8(kQuestion))
        .answerInput(QStringLiteral("kala"), QStringLiteral("alguskuupäev"))
        .answerInput(QStringLiteral("01.06.2026"), QStringLiteral("alguskuupäev"));
    EXPECT_TRUE(form.AddKMMaar(true));
    EXPECT_EQ(eeRows(), QStringLiteral("13@2026-06-01 9@-"));
    EXPECT_EQ(items().value(QStringLiteral("KM_ID")).toInt(), 12) << "the new period is valid today";
    EXPECT_EQ(ladu->quArtKMMaarad().value(QStringLiteral("KM_KOOD")).toString().trimmed(),
              QStringLiteral("13"));
    const zq::util::RecordedDialog& asked = dialogs.Recorded().back();
    EXPECT_EQ(asked.caption, QStringLiteral("Artikli käibemaksumäär EE"));

    // The newest row of the country has the picked code: nothing is asked.
    pickRate(12);
    EXPECT_FALSE(form.AddKMMaar(true));

    // A second rate of the country from the same day is refused by the database.
    pickRate(5); // 0 %
    dialogs.Answer(DialogAnswer::Yes, QString::fromUtf8(kQuestion))
        .answerInput(QStringLiteral("01.06.2026"), QStringLiteral("alguskuupäev"));
    EXPECT_EQ(error([&] { form.AddKMMaar(true); }),
              QStringLiteral("Artiklil saab olla igas riigis / piirkonnas korraga ainult üks kehtiv "
                             "käibemaksumäär!"));
    EXPECT_EQ(eeRows(), QStringLiteral("13@2026-06-01 9@-"));
    EXPECT_FALSE(ladu->quArtKMMaarad().isEditing());

    // Only the newest row of the country goes; then the older rate is the item's again.
    zq::db::QueryDataSet& rows = ladu->quArtKMMaarad();
    ASSERT_TRUE(rows.locate(QStringLiteral("KM_KOOD"), QStringLiteral("9")));
    EXPECT_EQ(error([&] { rows.deleteRecord(); }),
              QStringLiteral("Kustutada saab ainult riigis / piirkonas kehtivuselt uusimat määra!"));
    ASSERT_TRUE(rows.locate(QStringLiteral("KM_KOOD"), QStringLiteral("13")));
    rows.deleteRecord();
    EXPECT_EQ(eeRows(), QStringLiteral("9@-"));
    EXPECT_EQ(items().value(QStringLiteral("KM_ID")).toInt(), 4);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(ArtikkelCardKM, TheEditButtonChangesTheCurrentRowAndTheOtherCountryKeepsItsOwn) {
    TfmArtikkel& form = open("PLIIATS");
    zq::db::QueryDataSet& rows = ladu->quArtKMMaarad();
    // The company's own rows come first in the history.
    rows.first();
    EXPECT_EQ(rows.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed(), QStringLiteral("EE"));
    pickRate(4);
    form.KMMaaradGridEditButtonClick();
    EXPECT_EQ(eeRows("PLIIATS"), QStringLiteral("9@-"));
    EXPECT_EQ(mine(QStringLiteral("SELECT LIST(KM_KOOD || '@' || ART_KM_ALATES_KUUP, ' ') FROM ART_KM_MAARAD "
                                  "WHERE ART_ID = 'PLIIATS' AND KM_KOOD = 'FI14'"))
                  .toString(),
              QStringLiteral("FI14@2024-09-01"));
    EXPECT_EQ(items().value(QStringLiteral("KM_ID")).toInt(), 4);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
