/*
 * Holds the fixed vocabulary of the e-document: conversions between type codes and names, lookups
 * by order option, and the text forms of dates, amounts, flags and binary content. The lookups
 * rest on three constant arrays whose index is the code itself, so the order of the entries
 * carries the meaning, and a code outside an array gives a neutral result. Several formatters hand
 * over to the shared XML and e-invoice helpers. Nothing here keeps state, so calls may come in any
 * order.
 */
#include "warehouse/edoc/edokument.h"

#include "posting/einvoice/earvekoostaja.h"
#include "ui/framework/xml_values.h"

#include <array>

namespace zq::edoc {

namespace {

// The index is the numeric EDokTyyp code, so "desadv" must stay at 3. The names have to be lower
// case because EDokTyypFromText compares them with lower-cased input; a capital letter here would
// never match.
constexpr std::array<const char*, 7> kTypeNames = {"unknown", "invoice", "order",   "desadv",
                                                   "recadv",  "retann",  "desorder"};

// The index is the TELL_OPT number: 3 gives "Ostutellimus". The size is fixed at 26, so dropping
// an entry would still compile, but it would shift the later captions and leave a null pointer at
// the end.
constexpr std::array<const char*, 26> kTellOptCaptions = {"Ei",
                                                          "Müügitellimus",
                                                          "Müügitell.tarne (arve-stl)",
                                                          "Ostutellimus",
                                                          "Ostutell.tarne (arve-stl)",
                                                          "Müügitell.tarne (stl)",
                                                          "Ostutell.tarne (stl)",
                                                          "M.stl.vastuv.kinnitus",
                                                          "M.stl.vv.kinnit.arve",
                                                          "M.tell.tagastus",
                                                          "M.tell.tagast.kred.arve",
                                                          "O.stl.vastuv.kinnitus",
                                                          "O.stl.vv.kinnit.arve",
                                                          "O.tell.tagastus",
                                                          "O.tell.tagast.kred.arve",
                                                          "M.kreedit.arve-stl",
                                                          "O.kreedit.arve-stl",
                                                          "M.tagastus.teade",
                                                          "O.tagastus.teade",
                                                          "M.stl.arve",
                                                          "O.stl.arve",
                                                          "Tootmine",
                                                          "Tarnekorraldus",
                                                          "Pakkeleht",
                                                          "Müügipakkumine",
                                                          "M.ettem.arve.laek.summale"};

// The two answers for one order option. In each row of the table, outgoing is either Unknown or
// equal to anyDirection, so asking for both directions adds types but never changes one.
struct TellOptTypes {
    EDokTyyp outgoing;
    EDokTyyp anyDirection;
};

constexpr TellOptTypes types(EDokTyyp out, EDokTyyp any) {
    return {out, any};
}

using T = EDokTyyp;
// Indexed by TELL_OPT. The company issues sales-side invoices, despatch
// advices and delivery orders, purchase orders, receiving advices of
// purchases and return announcements of purchases; the rest it receives.
constexpr std::array<TellOptTypes, 26> kTellOptTypes = {
    types(T::Unknown, T::Unknown), types(T::Unknown, T::Order),     types(T::Invoice, T::Invoice),
    types(T::Order, T::Order),     types(T::Unknown, T::Invoice),   types(T::Desadv, T::Desadv),
    types(T::Unknown, T::Desadv),  types(T::Unknown, T::Recadv),    types(T::Invoice, T::Invoice),
    types(T::Unknown, T::Order),   types(T::Invoice, T::Invoice),   types(T::Recadv, T::Recadv),
    types(T::Unknown, T::Invoice), types(T::Order, T::Order),       types(T::Unknown, T::Invoice),
    types(T::Invoice, T::Invoice), types(T::Unknown, T::Invoice),   types(T::Unknown, T::Retann),
    types(T::Retann, T::Retann),   types(T::Invoice, T::Invoice),   types(T::Unknown, T::Invoice),
    types(T::Unknown, T::Unknown), types(T::Desorder, T::Desorder), types(T::Unknown, T::Unknown),
    types(T::Unknown, T::Unknown), types(T::Unknown, T::Unknown)};

} // namespace

// The search starts at code 1, so "unknown" is not matched as a name and reaches the same result
// through the final return. "ORDER" becomes "order", matches at index 2 and returns EDokTyyp(2).
EDokTyyp EDokTyypFromText(const QString& text) {
    const QString lower = text.toLower();
    for (int code = 1; code < int(kTypeNames.size()); ++code)
        if (lower == QLatin1String(kTypeNames[size_t(code)]))
            return EDokTyyp(code);
    return EDokTyyp::Unknown;
}

QString EDokTyypToText(EDokTyyp type) {
    const int code = int(type);
    // An enum value can be cast from any integer, so the code is checked before indexing:
    // EDokTyyp(9) gives "unknown".
    if (code < 0 || code >= int(kTypeNames.size()))
        return QLatin1String(kTypeNames[0]);
    return QLatin1String(kTypeNames[size_t(code)]);
}

QString TellOptCaption(int tellOpt) {
    if (tellOpt < 0 || tellOpt >= int(kTellOptCaptions.size()))
        return {};
    // The captions hold letters outside ASCII, such as "ü", so they are decoded as UTF-8; the
    // Latin-1 wrapper used for the type names would garble them.
    return QString::fromUtf8(kTellOptCaptions[size_t(tellOpt)]);
}

// Option 4, a purchase invoice the company receives, shows the difference: Invoice with
// anyDirection, Unknown without it.
EDokTyyp TellOptToEDokTyyp(int tellOpt, bool anyDirection) {
    if (tellOpt < 0 || tellOpt >= int(kTellOptTypes.size()))
        return EDokTyyp::Unknown;
    const TellOptTypes& t = kTellOptTypes[size_t(tellOpt)];
    return anyDirection ? t.anyDirection : t.outgoing;
}

bool IsKreeditTellOpt(int tellOpt) {
    // The cast is valid for any int, and an unnamed number such as 99 ends in the default branch.
    // The return announcements, 17 and 18, are not in the list and give false.
    switch (TellOpt(tellOpt)) {
    case TellOpt::MTellTagastus:
    case TellOpt::MTellTagastKredArve:
    case TellOpt::OTellTagastus:
    case TellOpt::OTellTagastKredArve:
    case TellOpt::MKreeditArveStl:
    case TellOpt::OKreeditArveStl:
        return true;
    default:
        return false;
    }
}

QString EDokDate(const QDate& date) {
    return zq::ui::DateToXmlStr(date);
}

QString EDokDateTime(const QDateTime& value) {
    return zq::ui::DateTimeToXmlStr(value);
}

QString EDokAmount(const zq::Decimal& value) {
    // The comparison below relies on the helper leaving out trailing zeros: -0.004 comes back as
    // "-0", whereas a form with fixed places, "-0.00", would slip past it.
    QString text = zq::ui::DecimalToXmlStr(value, 2, false);
    // A value that rounds to zero is written without its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// The e-document names a VAT kind as the e-invoice does.
QString EDokVatId(int kmLiik) {
    return zq::einvoice::GetEArveVatId(kmLiik);
}

QString EDokFlag(bool value) {
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

QByteArray EDokBase64(const QByteArray& bytes) {
    const QByteArray plain = bytes.toBase64();
    QByteArray out;
    // Room for the text, two characters for each full line and two spare, so the loop appends
    // without reallocating.
    out.reserve(plain.size() + plain.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < plain.size(); at += 76) {
        const QByteArray line = plain.mid(at, 76);
        out += line;
        // Only a full line gets a line end. 57 bytes encode to 76 characters and end in CR LF; 58
        // bytes encode to 80, giving one full line with CR LF and a last line of 4 without. Empty
        // input gives empty output.
        if (line.size() == 76)
            out += "\r\n";
    }
    return out;
}

} // namespace zq::edoc
