/*
 * Turns stored numeric codes into fixed display names and, for two of the tables, names back into
 * codes. The public functions are thin: each hands its own constant table to NameOf or codeOf,
 * which scan it from the top and stop at the first match. The tables do not change at run time, so
 * a new code needs just a new row.
 */
#include "core/util/code_names.h"

#include <QLocale>

#include <span>
#include <utility>

namespace zq::util {

namespace {

using CodeName = std::pair<int, const char*>;

QString NameOf(std::span<const CodeName> table, int code, const char* otherwise) {
    for (const CodeName& e : table)
        if (e.first == code)
            return QString::fromUtf8(e.second);
    return QString::fromUtf8(otherwise);
}

// Names compare in the user's letter rules (Estonian by default), without
// regard to case.
int codeOf(std::span<const CodeName> table, const QString& name) {
    static const QLocale locale(QLocale::Estonian, QLocale::Estonia);
    // Both sides are folded, so "maksja" and "MAKSJA" both give 1, but blanks count: "Maksja "
    // gives 0.
    const QString folded = locale.toLower(name);
    for (const CodeName& e : table)
        if (locale.toLower(QString::fromUtf8(e.second)) == folded)
            return e.first;
    // Zero can mean unknown because the tables searched by name start at 1; kAllkontoLiik, where 0
    // is "Vaba", could not be searched this way.
    return 0;
}

constexpr CodeName kDokKlass[] = {
    {1, "RAHA"},           {2, "LADU"},       {3, "HINNAKIRI"},           {6, "PARTN_ERIHINNAD"},
    {7, "PANGAVALJAVOTE"}, {9, "MAKSUTEADE"}, {10, "PALGA_ARVEST_KAART"}, {11, "PALGAORDER"},
    {12, "ISIKUKAART"},
};
constexpr CodeName kAktiLiik[] = {
    {0, "(määramata)"}, {1, "Pv.soetus"},           {2, "Pv.ümberhindlus"}, {3, "Pv.likvideerimine"},
    {4, "Pv.amort"},    {10, "Palgaarvestuskaart"}, {11, "Palgaorder"},     {12, "Puhkusetasueraldis"},
};
constexpr CodeName kKuludeKandja[] = {{1, "Maksja"}, {2, "Saaja"}, {3, "Kahasse"}};
constexpr CodeName kMakseKiireolek[] = {{1, "Tavaline"}, {2, "Kiir"}, {3, "Ekspress"}};
constexpr CodeName kAllkontoLiik[] = {{0, "Vaba"}, {1, "Partner"}, {2, "Klient"}};

} // namespace

QString GetDokKlassNimi(int dokKlass) {
    return NameOf(kDokKlass, dokKlass, "TUNDMATU");
}

QString GetAktiLiikNimi(int aktiLiik) {
    return NameOf(kAktiLiik, aktiLiik, "TUNDMATU");
}

QString GetAllkontoLiikNimi(int akgId) {
    return NameOf(kAllkontoLiik, akgId, "");
}

QString GetKuludeKandjaNimi(int kood) {
    return NameOf(kKuludeKandja, kood, "");
}
int GetKuludeKandjaKood(const QString& nimi) {
    return codeOf(kKuludeKandja, nimi);
}

QString GetMakseKiireolekNimi(int kood) {
    return NameOf(kMakseKiireolek, kood, "");
}
int GetMakseKiireolekKood(const QString& nimi) {
    return codeOf(kMakseKiireolek, nimi);
}

} // namespace zq::util
