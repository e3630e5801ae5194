/*
 * Answers questions about payment-file formats from one constant table of banks, where a set of
 * formats is an int of TMakseFormaat bits. A bank code is first turned into a position counted
 * from 1, and the position then gives the bank's set or its file-name key. The list filler and the
 * position lookup take the non-default formats from the same helper, so an index chosen in the
 * list leads back to the format named there.
 */
#include "posting/payments/makseformaadid.h"

#include <array>

namespace zq::payments {

namespace {

struct PangaRida {
    int kood;
    const char* voti;
    int formaadid;
};

// The bits 1 and 2 give 3, so a bank with kXml | kTekst has the set 11.
constexpr int kTekst = int(TMakseFormaat::TH5) | int(TMakseFormaat::TH6_IBAN);
constexpr int kXml = int(TMakseFormaat::ISO_XML);

// Position n of the table is element n - 1.
constexpr std::array<PangaRida, 8> kPangad = {{
    {767, "swed", kXml | kTekst},
    {401, "seb", kXml | int(TMakseFormaat::SEB)},
    {720, "sampo", kXml | kTekst},
    {801, "nordea", kXml | kTekst},
    {742, "krediidipank", kXml | kTekst},
    {689, "lhv", kXml | kTekst},
    {699, "uc", kXml | kTekst},
    {690, "pohjola", kXml | kTekst},
}};

// A new format bit has to be added here too, or it is neither counted nor listed.
constexpr std::array<int, 4> kKoodid = {1, 2, 4, 8};

// The formats of the list after the default one, in code order.
QList<int> muudFormaadid(int omaPangaKood) {
    // For bank 767 the set is 11 and the default 8 is left out, which gives 1 and 2.
    int formaadid = 0;
    int vaike = 0;
    GetPangaMakseFormaadid(omaPangaKood, formaadid, vaike);
    QList<int> result;
    for (int kood : kKoodid)
        if ((formaadid & kood) && kood != vaike)
            result.append(kood);
    return result;
}

} // namespace

QString makseFormaadiNimi(int formaat) {
    switch (TMakseFormaat(formaat)) {
    case TMakseFormaat::TH5:
        return QStringLiteral("TH5");
    case TMakseFormaat::TH6_IBAN:
        return QStringLiteral("TH6_IBAN");
    case TMakseFormaat::SEB:
        return QStringLiteral("SEB");
    case TMakseFormaat::ISO_XML:
        return QStringLiteral("ISO_XML");
    default:
        return {};
    }
}

QString pangaVoti(int positsioon) {
    // Position 0 stands for an unknown bank and must stop here, before 1 is subtracted for the
    // index.
    if (positsioon < 1 || positsioon > int(kPangad.size()))
        return {};
    return QString::fromLatin1(kPangad[size_t(positsioon - 1)].voti);
}

int PangaKoodIndeks(int omaPangaKood) {
    for (size_t i = 0; i < kPangad.size(); ++i)
        if (kPangad[i].kood == omaPangaKood)
            return int(i) + 1;
    return 0;
}

int GetPangaMakseFormaadid(int omaPangaKood, int& formaadid, int& vaikeFormaat) {
    const int pos = PangaKoodIndeks(omaPangaKood);
    // An unknown bank still gets ISO_XML, so its count is 1 and not 0.
    formaadid = pos == 0 ? kXml : kPangad[size_t(pos - 1)].formaadid;
    vaikeFormaat = kXml;
    int count = 0;
    for (int kood : kKoodid)
        if (formaadid & kood)
            ++count;
    return count;
}

bool GetMakseFailiFormaadid(QStringList* list, int omaPangaKood) {
    int formaadid = 0;
    int vaike = 0;
    const int count = GetPangaMakseFormaadid(omaPangaKood, formaadid, vaike);
    if (list) {
        list->clear();
        if (count > 0) {
            list->append(makseFormaadiNimi(vaike));
            for (int kood : muudFormaadid(omaPangaKood))
                list->append(makseFormaadiNimi(kood));
        }
    }
    return count > 0;
}

int GetMakseFailiFormaat(int positsioon, int omaPangaKood) {
    int formaadid = 0;
    int vaike = 0;
    if (GetPangaMakseFormaadid(omaPangaKood, formaadid, vaike) == 0 || positsioon < 0)
        return 0;
    if (positsioon == 0)
        return vaike;
    // Position 1 is element 0 of the rest: for bank 401 it gives SEB, and position 2 gives 0.
    const QList<int> muud = muudFormaadid(omaPangaKood);
    return positsioon <= muud.size() ? muud.at(positsioon - 1) : 0;
}

int MakseFailiKontoTase(int formaat) {
    switch (TMakseFormaat(formaat)) {
    case TMakseFormaat::TH6_IBAN:
    case TMakseFormaat::SEB:
        return int(TKontoTase::IbanKuiOn);
    case TMakseFormaat::ISO_XML:
        return int(TKontoTase::Iban);
    default:
        return int(TKontoTase::Konto);
    }
}

bool VajabSaajaPangaKoodi(int formaat) {
    return formaat == int(TMakseFormaat::TH5) || formaat == int(TMakseFormaat::TH6_IBAN);
}

bool ValismaksedEraldi(int formaat) {
    // Unknown codes and 0 also count as separate.
    return formaat != int(TMakseFormaat::ISO_XML);
}

} // namespace zq::payments
