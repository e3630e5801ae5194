/*
 * Checks the tables that say which payment file formats a bank takes and what each format
 * requires. The first table goes from a bank code to its position, key, format mask and list of
 * names, and back from a list position to a format. The second checks the properties of each
 * format by its number, so the bits of the first table's masks can be read there.
 */
#include "posting/payments/makseformaadid.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::payments;

// formaadid is a sum of format bits: 11 = 1 + 2 + 8 is TH5, TH6_IBAN and ISO_XML, and 12 = 4 + 8
// is SEB and ISO_XML. nimed holds the same formats in list order.
struct PangaJuhtum {
    int kood;
    int positsioon;
    const char* voti;
    int formaadid;
    QStringList nimed;
};

class PangaTabel : public ::testing::TestWithParam<PangaJuhtum> {};

TEST_P(PangaTabel, PositionKeyFormatsAndListOrder) {
    const PangaJuhtum& c = GetParam();
    EXPECT_EQ(PangaKoodIndeks(c.kood), c.positsioon);
    EXPECT_EQ(pangaVoti(c.positsioon), QString::fromLatin1(c.voti));
    // -1 is neither a mask nor a format, so an output the function left unset would fail the
    // checks below.
    int formaadid = -1;
    int vaike = -1;
    EXPECT_EQ(GetPangaMakseFormaadid(c.kood, formaadid, vaike), c.nimed.size());
    EXPECT_EQ(formaadid, c.formaadid);
    EXPECT_EQ(vaike, 8);
    // The old row must be gone afterwards: the function replaces the content of the list and does
    // not append to it.
    QStringList list{QStringLiteral("vana rida")};
    EXPECT_TRUE(GetMakseFailiFormaadid(&list, c.kood));
    EXPECT_EQ(list, c.nimed);
    // The list is optional; a caller may ask just whether the bank has formats.
    EXPECT_TRUE(GetMakseFailiFormaadid(nullptr, c.kood));
    // Each list position gives the format of its name, and nothing after the end.
    for (int i = 0; i < c.nimed.size(); ++i)
        EXPECT_EQ(makseFormaadiNimi(GetMakseFailiFormaat(i, c.kood)), c.nimed.at(i)) << i;
    // 0 is no format bit, so it can mean "no format" for a position past the end and for -1, the
    // usual index of an empty selection.
    EXPECT_EQ(GetMakseFailiFormaat(int(c.nimed.size()), c.kood), 0);
    EXPECT_EQ(GetMakseFailiFormaat(-1, c.kood), 0);
}

// ISO_XML comes first although its bit is the highest, so a list position must not be turned into
// a bit by shifting.
const QStringList kXmlJaTekst{QStringLiteral("ISO_XML"), QStringLiteral("TH5"), QStringLiteral("TH6_IBAN")};

// Codes 123 and 0 belong to no listed bank: position 0, an empty key, and ISO_XML as the one
// format.
INSTANTIATE_TEST_SUITE_P(
    Pangad, PangaTabel,
    ::testing::Values(PangaJuhtum{767, 1, "swed", 11, kXmlJaTekst},
                      PangaJuhtum{401, 2, "seb", 12, {QStringLiteral("ISO_XML"), QStringLiteral("SEB")}},
                      PangaJuhtum{720, 3, "sampo", 11, kXmlJaTekst},
                      PangaJuhtum{801, 4, "nordea", 11, kXmlJaTekst},
                      PangaJuhtum{742, 5, "krediidipank", 11, kXmlJaTekst},
                      PangaJuhtum{689, 6, "lhv", 11, kXmlJaTekst}, PangaJuhtum{699, 7, "uc", 11, kXmlJaTekst},
                      PangaJuhtum{690, 8, "pohjola", 11, kXmlJaTekst},
                      PangaJuhtum{123, 0, "", 8, {QStringLiteral("ISO_XML")}},
                      PangaJuhtum{0, 0, "", 8, {QStringLiteral("ISO_XML")}}));

// kontoTase is 0, 1 or 2 in the cases below, and differs between formats that agree in the other
// columns.
struct FormaadiJuhtum {
    int formaat;
    const char* nimi;
    int kontoTase;
    bool saajaPangaKood;
    bool valismaksedEraldi;
};

class FormaadiTabel : public ::testing::TestWithParam<FormaadiJuhtum> {};

TEST_P(FormaadiTabel, WhatEachFormatNeeds) {
    const FormaadiJuhtum& c = GetParam();
    EXPECT_EQ(makseFormaadiNimi(c.formaat), QString::fromLatin1(c.nimi));
    EXPECT_EQ(MakseFailiKontoTase(c.formaat), c.kontoTase);
    EXPECT_EQ(VajabSaajaPangaKoodi(c.formaat), c.saajaPangaKood);
    EXPECT_EQ(ValismaksedEraldi(c.formaat), c.valismaksedEraldi);
}

// 16 is a bit without a format. It gets an empty name and level 0, but still counts as keeping
// foreign payments separate; among these rows ISO_XML alone does not.
INSTANTIATE_TEST_SUITE_P(Formaadid, FormaadiTabel,
                         ::testing::Values(FormaadiJuhtum{1, "TH5", 0, true, true},
                                           FormaadiJuhtum{2, "TH6_IBAN", 1, true, true},
                                           FormaadiJuhtum{4, "SEB", 1, false, true},
                                           FormaadiJuhtum{8, "ISO_XML", 2, false, false},
                                           FormaadiJuhtum{16, "", 0, false, true}));

} // namespace
} // namespace zq::test
