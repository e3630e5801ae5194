// The numbering and price kind of an order's documents by its order type,
// and the payment description from the method's template.

#include "warehouse/webshop/veebipoedokument.h"

#include <gtest/gtest.h>

namespace zq::webshop {
namespace {

// Checks three functions that get all their input as arguments, so no database or window is set
// up. The first two tests walk tables of cases, each holding a name for the failure trace, the
// arguments and the expected fields of the result. A stated price kind decides whether prices are
// with VAT; when none is stated, a filled type with VAT decides it.
TEST(VeebiPoeDokument, TransactionTypeAndPriceKind) {
    const struct {
        const char* name;
        QVariant reaHinnadKmga;
        const char* plain;
        const char* km;
        const char* kood;
        bool kmga, teada;
    } cases[] = {
        {"not stated, plain only", QVariant(), "MYA", "", "MYA", false, false},
        {"not stated, with VAT set too", QVariant(), "MYA", "MYAKM", "MYAKM", true, false},
        {"with VAT, its type set", QVariant(1), "MYA", "MYAKM", "MYAKM", true, true},
        {"with VAT, no type with VAT", QVariant(1), "MYA", " ", "MYA", true, true},
        {"without VAT, both set", QVariant(0), "MYA", "MYAKM", "MYA", false, true},
        {"nothing set", QVariant(), "", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A blank type with VAT counts as not set: a stated 1 with " " falls back to MYA, yet
        // hinnadKmga stays true. A stated 0 takes MYA even though MYAKM is filled.
        const TVeebiTehLiik t =
            ChooseVeebiTehLiik(c.reaHinnadKmga, QString::fromLatin1(c.plain), QString::fromLatin1(c.km));
        EXPECT_EQ(t.kood, QString::fromLatin1(c.kood));
        EXPECT_EQ(t.hinnadKmga, c.kmga);
        // True only when the kind was stated, so MYAKM chosen by its mere presence gives
        // hinnadKmga true and this false.
        EXPECT_EQ(t.hinnaLiikTeada, c.teada);
    }
}

// Kind 2 obeys toNr and kind 1 obeys ettemToNr when deciding whether the order number enters the
// document number.
TEST(VeebiPoeDokument, OrderNumberInTheDocumentNumber) {
    const struct {
        const char* name;
        int kind, ettemToNr, toNr;
        const char* prefiks;
        int sourceToPrefix;
        const char* source;
        bool inNr;
        const char* dokTegNr;
        const char* alusTellTegNr;
    } cases[] = {
        {"goods issue with prefix", 2, 0, 1, " ABC ", 0, "S", true, "ABC123", "123"},
        {"the source replaces the prefix", 2, 0, 1, "ABC", 1, " S ", true, "S-123", "S-123"},
        {"source flag, empty source", 2, 0, 1, "ABC", 1, "  ", true, "ABC123", "123"},
        {"goods issue, number not taken", 2, 1, 0, "ABC", 1, "S", false, "", "S-123"},
        {"prepayment notice has no prefix", 1, 1, 0, "ABC", 0, "S", true, "123", "123"},
        {"prepayment notice with source", 1, 1, 0, "ABC", 1, "S", true, "S-123", "S-123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the source flag on and a source that is not blank, " S " is trimmed and joined as
        // S-123 in both numbers, displacing ABC. Otherwise the prefix goes before dokTegNr alone,
        // and only for kind 2. When the number is not taken, dokTegNr is empty but alusTellTegNr
        // is still S-123.
        const TVeebiNumbrid n =
            VeebiNumbrid(c.kind, c.ettemToNr, c.toNr, QString::fromLatin1(c.prefiks), c.sourceToPrefix,
                         QString::fromLatin1(c.source), QStringLiteral("123"));
        EXPECT_EQ(n.tellNrDokNr, c.inNr);
        EXPECT_EQ(n.dokTegNr, QString::fromLatin1(c.dokTegNr));
        EXPECT_EQ(n.alusTellTegNr, QString::fromLatin1(c.alusTellTegNr));
    }
}

// Each occurrence of the tag is replaced, and the outer spaces of the template are trimmed.
TEST(VeebiPoeDokument, PaymentDescription) {
    EXPECT_EQ(VeebiMakseSelgitus(QString(), QStringLiteral(" Tellimus <#DOK_NR#>, <#DOK_NR#> "),
                                 QStringLiteral("77")),
              QStringLiteral("Tellimus 77, 77"));
    // The tag is matched in its exact case.
    EXPECT_EQ(VeebiMakseSelgitus(QString(), QStringLiteral("T <#dok_nr#>"), QStringLiteral("77")),
              QStringLiteral("T <#dok_nr#>"));
    // A description of the payment's own wins over the template and is trimmed too.
    EXPECT_EQ(
        VeebiMakseSelgitus(QStringLiteral(" oma "), QStringLiteral("T <#DOK_NR#>"), QStringLiteral("77")),
        QStringLiteral("oma"));
}

} // namespace
} // namespace zq::webshop
