// The company and user placeholders of e-mail texts.
#include "core/util/firma_tags.h"

#include <gtest/gtest.h>

using zq::util::TFirmaKasutajaTags;

namespace {

// Sets a company name with blanks around it, and the cases expect it back trimmed as "Demo OÜ".
// KAS_EPOST is left unset, so that a known name without a value is covered too. PART_NIMI is set
// although it belongs to neither name list, and its value must not show up in a text or a lookup.
TFirmaKasutajaTags demoTags() {
    TFirmaKasutajaTags tags;
    tags.SetValue(QStringLiteral("FIR_KOGUNIMI"), QStringLiteral("  Demo OÜ "));
    tags.SetValue(QStringLiteral("FIR_TEL"), QStringLiteral("+372 600 0000"));
    tags.SetValue(QStringLiteral("KAS_NIMI"), QStringLiteral("Mari"));
    tags.SetValue(QStringLiteral("KAS_PERE"), QStringLiteral("Maasikas"));
    tags.SetValue(QStringLiteral("PART_NIMI"), QStringLiteral("not a company or user name"));
    return tags;
}

struct ExpandCase {
    const char* text;
    const char* fileName;
    const char* expected;
};

class FirmaTags : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(FirmaTags, ExpandsCompanyUserAndFileNamePlaceholders) {
    const ExpandCase& c = GetParam();
    // The file name is no stored tag: it goes in with the call and replaces DOK_FAILI_NIMI, so
    // "Arve <#DOK_FAILI_NIMI#>" with "x.pdf" gives "Arve x.pdf".
    EXPECT_EQ(demoTags().ExpandFirmaKasutajaTags(QString::fromUtf8(c.text), QString::fromUtf8(c.fileName)),
              QString::fromUtf8(c.expected));
}

// A known name without a value expands to nothing, as in "Mari Maasikas / .", while an unknown one
// keeps its markers.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmaTags,
    ::testing::Values(ExpandCase{"Arve <#DOK_FAILI_NIMI#>", "x.pdf", "Arve x.pdf"},
                      ExpandCase{"<#FIR_KOGUNIMI#>, tel <#FIR_TEL#>", "", "Demo OÜ, tel +372 600 0000"},
                      ExpandCase{"<#KAS_NIMI#> <#KAS_PERE#> / <#KAS_EPOST#>.", "", "Mari Maasikas / ."},
                      // Names are compared exactly: lower case and unknown names stay.
                      ExpandCase{"<#kas_nimi#> <#PART_NIMI#> <#DOK_NR#>", "a.pdf",
                                 "<#kas_nimi#> <#PART_NIMI#> <#DOK_NR#>"},
                      ExpandCase{"<#DOK_FAILI_NIMI#><#DOK_FAILI_NIMI#>", "f", "ff"},
                      ExpandCase{"ei midagi", "f", "ei midagi"}));

TEST(FirmaTagsNames, FourteenCompanyAndFiveUserNames) {
    EXPECT_EQ(TFirmaKasutajaTags::firmaTagNames().size(), 14);
    EXPECT_EQ(TFirmaKasutajaTags::firmaTagNames().first(), QStringLiteral("FIR_KOGUNIMI"));
    EXPECT_EQ(TFirmaKasutajaTags::firmaTagNames().last(), QStringLiteral("FIR_WWW_AADR"));
    EXPECT_EQ(TFirmaKasutajaTags::kasutajaTagNames(),
              QStringList({QStringLiteral("KAS_NIMI"), QStringLiteral("KAS_PERE"), QStringLiteral("KAS_TEL"),
                           QStringLiteral("KAS_FAX"), QStringLiteral("KAS_EPOST")}));
    // PART_NIMI was given a value in demoTags, yet the lookup must answer with an empty string,
    // just as the expansion leaves its placeholder alone.
    const TFirmaKasutajaTags tags = demoTags();
    EXPECT_EQ(tags.GetFirmaKasutajaTagValue(QStringLiteral("KAS_NIMI")), QStringLiteral("Mari"));
    EXPECT_TRUE(tags.GetFirmaKasutajaTagValue(QStringLiteral("PART_NIMI")).isEmpty());
}

} // namespace
