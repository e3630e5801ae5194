// The identifier checks (core/util iban, ee_codes): account numbers, VAT
// numbers and registry codes as they are typed, pasted, imported from bank
// files and e-invoices, or read from the registers.
//
// Input: UTF-8 text.
// Checks: the stored form of an IBAN is stable and free of blanks and lower
// case, and the check gives the same answer for the text and its stored
// form; a valid IBAN is a registry country, check digits and at most 30
// more characters; an Estonian domestic number read out of a valid IBAN
// converts back to it; a VAT number's stored form is stable and checked the
// same as the text.

#include "core/util/ee_codes.h"
#include "core/util/iban.h"
#include "fuzz/fuzz_support.h"

using namespace zq::util;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QString text = QString::fromUtf8(input.rest());

    const QString iban = NormalizeIban(text);
    zqfuzz::check(NormalizeIban(iban) == iban, "the stored IBAN form changes again", text);
    for (QChar c : iban)
        zqfuzz::check(!c.isSpace() && c.toUpper() == c, "a blank or lower case in the stored IBAN", text);
    const bool valid = IsValidIban(text);
    zqfuzz::check(valid == IsValidIban(iban), "the stored IBAN form is checked otherwise", text);
    if (valid) {
        zqfuzz::check(iban.size() >= 15 && iban.size() <= 34, "a valid IBAN of an impossible length", text);
        const QString bban = IbanToBban(text);
        if (!bban.isEmpty() && IsValidBban(bban, true))
            zqfuzz::check(BbanToIban(bban) == iban, "the domestic number does not give its IBAN back", text);
    }

    const QString vat = NormalizeVatNumber(text);
    zqfuzz::check(NormalizeVatNumber(vat) == vat, "the stored VAT number form changes again", text);
    zqfuzz::check(IsValidEeVatNumber(text) == IsValidEeVatNumber(vat),
                  "the stored VAT number form is checked otherwise", text);
    zqfuzz::check(!IsValidEeVatNumber(text) || vat.size() == 11, "a valid VAT number of another length",
                  text);
    zqfuzz::check(!IsValidEeRegistryCode(text) || text.trimmed().size() == 8,
                  "a valid registry code of another length", text);
    return 0;
}
