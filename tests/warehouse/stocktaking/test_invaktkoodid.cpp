/*
 * Checks the functions that turn coded columns of a stocktaking act into the words the user sees,
 * calling them directly without a database.
 */
#include "warehouse/stocktaking/invaktkoodid.h"

#include <gtest/gtest.h>

using namespace zq::stocktaking;

namespace {

// The shared signature lets one table drive several functions; expected holds UTF-8 bytes, hence
// fromUtf8 in the loop.
struct TextCase {
    QString (*fn)(const QVariant&);
    QVariant value;
    const char* expected;
};

TEST(InvAktKoodid, CodedColumnsAreShownByTheirNames) {
    // Null gives an empty text and an unknown code its own digits. Repeat counts are numbered one
    // below their code: 3 is "Kordus 2", 5 is "Kordus 4".
    const TextCase cases[] = {
        {invAktSeisText, QVariant(), ""},
        {invAktSeisText, 0, "Pooleli"},
        {invAktSeisText, 1, "Kinnitatud"},
        {invAktSeisText, 2, "Tühistatud"},
        {invAktSeisText, 7, "7"},
        {invAktTyypText, 1, "Esimene"},
        {invAktTyypText, 2, "Teine"},
        {invAktTyypText, 3, "3"},
        {invAktTyypText, QVariant(), ""},
        {invLugemisSeisText, QVariant(), ""},
        {invLugemisSeisText, 0, "Lõpetatud"},
        {invLugemisSeisText, 1, "Esmane"},
        {invLugemisSeisText, 2, "Kordus"},
        {invLugemisSeisText, 3, "Kordus 2"},
        {invLugemisSeisText, 5, "Kordus 4"},
        {invArtikliTingimusText, 0, "kõik"},
        {invArtikliTingimusText, 2, "laojäägiga"},
        {invArtikliTingimusText, 4, "aktiivsed laos liikunud"},
        {invArtikliTingimusText, 9, "9"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.fn(c.value), QString::fromUtf8(c.expected)) << c.value.toString().toStdString();
}

// The second argument picks the form; a null mark stays empty in both.
TEST(InvAktKoodid, DuplicateMarkIsABangInTheGridAndWordsAsText) {
    EXPECT_EQ(invDuplikaatText(1, true), QStringLiteral("!"));
    EXPECT_EQ(invDuplikaatText(1, false), QStringLiteral("Duplikaat!"));
    EXPECT_EQ(invDuplikaatText(QVariant(), true), QString());
    EXPECT_EQ(invDuplikaatText(QVariant(), false), QString());
}

} // namespace
