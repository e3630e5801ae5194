#pragma once

#include <QString>
#include <QStringList>

// Which payment-file formats the company's bank takes, what each needs from
// the caller and how the formats are named in a choice list. Formats are
// bits of a set; a bank is known by the three-digit code of the company's own
// bank (767, 401 ...).
namespace zq::payments {

enum class TMakseFormaat : int {
    Puudub = 0,
    TH5 = 1,
    TH6_IBAN = 2,
    SEB = 4,
    ISO_XML = 8,
};

// How much of the own account the format needs (MakseFailiKontoTase).
enum class TKontoTase : int {
    Konto = 0,     // the domestic number will do
    IbanKuiOn = 1, // the IBAN when the account has one
    Iban = 2,      // the account must have an IBAN
};

// "TH5", "TH6_IBAN", "SEB", "ISO_XML"; "" for any other code.
QString makseFormaadiNimi(int formaat);

// The file-name key of a bank position ("swed", "seb" ...); "" for 0.
QString pangaVoti(int positsioon);

// Position 1-8 of the own bank's code in the bank table, 0 when absent.
int PangaKoodIndeks(int omaPangaKood);

// The formats the bank takes (a set of TMakseFormaat bits) and its default
// format (always ISO_XML); gives how many formats there are.
int GetPangaMakseFormaadid(int omaPangaKood, int& formaadid, int& vaikeFormaat);

// Fills the list (cleared first, when given) with the default format's name
// and then the other formats of the bank in code order; false when the bank
// has no format.
bool GetMakseFailiFormaadid(QStringList* list, int omaPangaKood);

// The format of a list position as GetMakseFailiFormaadid lays it out; 0
// beyond the end.
int GetMakseFailiFormaat(int positsioon, int omaPangaKood);

int MakseFailiKontoTase(int formaat);

// True for the text layouts that carry the payee bank's code per payment.
bool VajabSaajaPangaKoodi(int formaat);

// True when domestic and foreign payments go into separate files.
bool ValismaksedEraldi(int formaat);

} // namespace zq::payments
