/*
 * Checks three date rules used when an act is drawn up: whether the chosen components and the
 * act's date go together, which first date is offered, and up to which day depreciation is
 * computed beforehand. The first rule runs through a parameterised table where an empty expected
 * text means no objection. The other two are asserted directly. No database is opened; the
 * components and the start date are constants.
 */
#include "assets/data/pv_uus_akt.h"

#include <gtest/gtest.h>

using namespace zq::assets;

namespace {

const QDate kAlgus(2021, 1, 1);

struct KeeldCase {
    const char* name;
    QDate aktiKuup;
    std::vector<TPvUusAktKomponent> valitud;
    QString expected;
};

class UusAktiKeeldTest : public ::testing::TestWithParam<KeeldCase> {};

TEST_P(UusAktiKeeldTest, TheChosenComponentsMustBeOnTheBooksAtTheDate) {
    const KeeldCase& c = GetParam();
    EXPECT_EQ(UusAktiKeeld(c.valitud, c.aktiKuup, kAlgus), c.expected);
}

// The last two fields bound the time on the books, both ends included: aku still counts on 14 June
// and is refused on 15 June. An empty last date sets no end.
const TPvUusAktKomponent raam{1, QStringLiteral("Raam"), QDate(2021, 3, 1), {}};
const TPvUusAktKomponent aku{2, QStringLiteral("Aku"), QDate(2021, 3, 1), QDate(2021, 6, 14)};
const TPvUusAktKomponent uus{3, QStringLiteral("Uus"), QDate(2021, 7, 1), {}};

// In BeforeTheModuleStart raam is not yet on the books either, but the start date message alone is
// expected, so that check comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, UusAktiKeeldTest,
    ::testing::Values(
        KeeldCase{"OnTheBooks", QDate(2021, 6, 14), {raam, aku}, {}},
        KeeldCase{"OffTheBooksTheDayBefore",
                  QDate(2021, 6, 15),
                  {raam, aku, uus},
                  QStringLiteral(
                      "VIGA: Osad valitud komponendid ei ole sellel kuupäeval arvel:\r\n* Aku\r\n* Uus")},
        KeeldCase{"AcquiredOnTheDate", QDate(2021, 7, 1), {uus}, {}},
        KeeldCase{"BeforeTheModuleStart",
                  QDate(2020, 12, 31),
                  {raam},
                  QStringLiteral(
                      "VIGA: akti kuupäeva ei saa panna varasemaks mooduli kasutuselevõtu kuupäevast!")}),
    [](const ::testing::TestParamInfo<KeeldCase>& p) { return std::string(p.param.name); });

TEST(UusAkt, TheFirstDateIsNeverBeforeTheModuleStart) {
    EXPECT_EQ(UusAktiAlgKuupaev(QDate(2020, 12, 1), kAlgus), kAlgus);
    EXPECT_EQ(UusAktiAlgKuupaev(QDate(2021, 6, 15), kAlgus), QDate(2021, 6, 15));
    EXPECT_EQ(UusAktiAlgKuupaev(QDate(2021, 6, 15), {}), QDate(2021, 6, 15));
}

// A revaluation of 15.06.2021 computes to 14.06.2021, a write-off to its
// own date; the other kinds compute nothing first.
TEST(UusAkt, TheDepreciationBeforeTheActRunsToItsKindsDate) {
    EXPECT_EQ(UusAktiAmordiKuni(PvAktiLiik::Umberhindlus, QDate(2021, 6, 15)), QDate(2021, 6, 14));
    EXPECT_EQ(UusAktiAmordiKuni(PvAktiLiik::ArveltMaha, QDate(2021, 6, 15)), QDate(2021, 6, 15));
    EXPECT_FALSE(UusAktiAmordiKuni(PvAktiLiik::Amort, QDate(2021, 6, 15)).isValid());
    EXPECT_FALSE(UusAktiAmordiKuni(PvAktiLiik::Arvele, QDate(2021, 6, 15)).isValid());
}

} // namespace
