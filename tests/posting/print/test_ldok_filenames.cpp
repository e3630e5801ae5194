// The names of stock documents' PDF files under the company's naming settings.
#include "tests/posting/print/ldok_print_fixture.h"

namespace zq::test {
namespace {

// The cases fill these fields by position. The five ints stand in the order in which the test
// hands them to the setters, so a swapped pair would still compile and quietly test something
// else.
struct NameCase {
    const char* name;
    int omaFirma, partn, tegNimi, altVorm, order;
    const char* tegNr;
    // Code comes before name here, while KoostaLDokFailiNimi takes the name before the code.
    const char* partKood;
    const char* partNimi;
    const char* alt;
    const char* expected;
};

class LDokFileNames : public LDokPrintTest, public ::testing::WithParamInterface<NameCase> {};

// Each case sets all five settings before it asks for a name, so no result depends on the values
// the fixture starts with.
TEST_P(LDokFileNames, JoinTheDocumentsPartsInTheSettingsOrder) {
    const NameCase& c = GetParam();
    fileNames->SetLDokFnOmaFirmaInfo(c.omaFirma);
    fileNames->SetLDokFnPartnInfo(c.partn);
    fileNames->SetLDokFnKasutaDokTegNimi(c.tegNimi);
    fileNames->SetLDokFnAltTrykiVorm(c.altVorm);
    fileNames->SetLDokFnJarjestus(c.order);
    // The upper-case extension is deliberate input: the expected names all end in ".pdf", so the
    // extension has to be lowered.
    const QString got = fileNames->KoostaLDokFailiNimi(
        QStringLiteral(".PDF"), QStringLiteral("MYA"), QString::fromUtf8(c.tegNr), QString::fromUtf8(c.alt),
        QStringLiteral("Arve"), QString::fromUtf8(c.partNimi), QString::fromUtf8(c.partKood));
    EXPECT_EQ(got.toStdString(), c.expected);
}

// For company and partner, 0 leaves the part out, 1 takes the code and 2 the name. Order 1 gives
// document, company, partner, number; order 0 puts the document after the partner, and order 2
// puts the number right after the document. With 1, 1, 1, 0, 0 the parts DEMO, KLIENT, Arve and
// 1234 become "Demo-klient-arve-1234.pdf".
INSTANTIATE_TEST_SUITE_P(
    Cases, LDokFileNames,
    ::testing::Values(
        NameCase{"Defaults", 2, 2, 1, 1, 1, "1234", "KLIENT", "Klient AS", "",
                 "Arve-Demo_OÜ-Klient_AS-1234.pdf"},
        NameCase{"CompanyPartnerFirst", 1, 1, 1, 0, 0, "1234", "KLIENT", "Klient AS", "",
                 "Demo-klient-arve-1234.pdf"},
        NameCase{"NumberAfterTheDocument", 0, 2, 1, 0, 2, "1234", "", "Klient AS", "",
                 "Arve-1234-Klient_AS.pdf"},
        NameCase{"TypeCodeInsteadOfName", 0, 0, 0, 0, 1, "7", "", "", "", "Mya-7.pdf"},
        NameCase{"EmptyCodeTakesTheName", 0, 1, 1, 0, 1, "7", "", "Klient AS", "", "Arve-Klient_AS-7.pdf"},
        NameCase{"NoPartnerNoDoubledSeparator", 0, 1, 1, 0, 1, "7", "", "", "", "Arve-7.pdf"},
        NameCase{"AlternativeFormAppended", 0, 0, 1, 1, 1, "7", "", "", "Saateleht", "Arve-7-Saateleht.pdf"},
        NameCase{"AlternativeFormReplaces", 0, 0, 1, 2, 1, "7", "", "", "Saateleht", "Saateleht-7.pdf"},
        NameCase{"EmptyAlternativeFallsBack", 0, 0, 1, 2, 1, "7", "", "", "", "Arve-7.pdf"},
        // Characters file names cannot hold, and those Windows-1257 lacks.
        NameCase{"UnsafeCharacters", 0, 2, 1, 0, 1, "A/7", "", "Ф../x:y", "", "Arve-_.._x_y-A_7.pdf"},
        NameCase{"UnknownOrderActsAsZero", 0, 2, 1, 0, 9, "7", "", "Klient", "", "Klient-arve-7.pdf"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LDokPrintTest, SettingsAreReadOnceAndWrittenOnlyWhenChanged) {
    EXPECT_EQ(fileNames->GetLDokFnOmaFirmaInfo(), 2);
    EXPECT_EQ(fileNames->GetLDokFnJarjestus(), 1);
    // Another user's change is seen only on a forced read.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) "
                                "VALUES ('L_DOK_FAILINIMI_DOK_NIMI_ALGUSES', 2) MATCHING (PARAM_NAME)")});
    // The table already holds 2, but the plain getter still answers with the value it read
    // earlier.
    EXPECT_EQ(fileNames->GetLDokFnJarjestus(), 1);
    EXPECT_EQ(fileNames->GetLDokFnJarjestus(true), 2);
    // The setter has to reach the table by itself, as the select below reads the row without going
    // through fileNames.
    fileNames->SetLDokFnPartnInfo(1);
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT PARAM_INT_VALUE FROM SETUP_PARAMS "
                                                     "WHERE PARAM_NAME = 'L_DOK_FAILINIMI_LISA_PARTN_INFO'"))
                  .toInt(),
              1);
}

TEST_F(LDokPrintTest, TheRowsNameUsesTheDocumentNumberWhenTheActualOneIsBlank) {
    // The number is two spaces rather than empty, so a plain test for an empty string would not
    // catch it. The name then ends in the head id.
    const int id = makeInvoice(QStringLiteral("  "));
    auto rows = printRows(QStringLiteral("WHERE H.L_DOK_HEAD_ID = %1").arg(id));
    EXPECT_EQ(fileNames->GetLDokFailiNimi(*rows, QStringLiteral(".pdf"), QString()),
              QStringLiteral("Arve-Demo_OÜ-Põhjala_Puit_OÜ-%1.pdf").arg(id));
}

} // namespace
} // namespace zq::test
