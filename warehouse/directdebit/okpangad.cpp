/*
 * Looks up the fixed data of the direct-debit banks by id: names, file prefixes and codes come
 * from one table, the contract file layouts from a separate switch.
 */
#include "warehouse/directdebit/okpangad.h"

namespace zq::directdebit {

namespace {

struct OkPank {
    const char* nimi;
    const char* prefiks;
    const char* kood;
};

const OkPank kPangad[] = {
    {"Swedbank", "hansa", "767"},
    {"SEB pank", "seb_eyp", "401"},
    {"Danske (Sampo) pank", "sampo", "720"},
    {"Nordea pank", "nordea", "801"},
    {"Krediidipank", "kred", "742"},
    {"LHV pank", "lhv", "689"},
};

// The row is id - 1, so the table must stay in id order with one row for each id from OkPankMin to
// OkPankMax. Id 3 reads kPangad[2]; ids 0 and 7 give null, which the getters turn into an empty
// string.
const OkPank* pank(int id) {
    return id >= OkPankMin && id <= OkPankMax ? &kPangad[id - 1] : nullptr;
}

} // namespace

QString OkPangaNimi(int okPankId) {
    const OkPank* p = pank(okPankId);
    return p ? QString::fromUtf8(p->nimi) : QString();
}

QString OkPangaFailiPrefiks(int okPankId) {
    const OkPank* p = pank(okPankId);
    return p ? QString::fromLatin1(p->prefiks) : QString();
}

QString OkPangaKood(int okPankId) {
    const OkPank* p = pank(okPankId);
    return p ? QString::fromLatin1(p->kood) : QString();
}

bool OkLepinguFormaatPangale(int okPankId, OkLepinguFormaat& f) {
    switch (okPankId) {
    case 1:
        f = {QLatin1Char(','), true, 2, 3, {QStringLiteral("A")}};
        return true;
    case 2:
        f = {QLatin1Char(','), false, 0, 9, {QStringLiteral("A")}};
        return true;
    case 3:
        f = {QLatin1Char(';'), true, 0, 9, {QStringLiteral("Aktiivne"), QStringLiteral("Uus")}};
        return true;
    default:
        return false;
    }
}

} // namespace zq::directdebit
