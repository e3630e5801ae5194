/*
 * Turns the parties and item codes of a received e-document into ids of our own records. The keys
 * a document carries are put to the look-up module in a fixed order, and the first hit ends the
 * search. Keys that found nothing gather in a text for the caller's message. PartnerMyyb decides
 * how codes are read: the same code belongs to the partner or to us depending on who sells. The
 * location search works inside one partner, so the partner has to be found first.
 */
#include "warehouse/edoc/telemaxml2laodok.h"

namespace zq::edoc {

namespace {

// Adds a key that found nothing to the description; the party's name leads
// only a description that has something to say.
struct Kirjeldus {
    // Both members are references: add writes straight into the caller's string, and the party
    // must outlive this object.
    QString& text;
    const QString& name;
    void add(const QString& part) const {
        // With a name and two missed keys the text grows to the name, then GLN and its value, then
        // PartyCode and its value, parted by commas.
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        else if (!name.isEmpty())
            text = EDokQuoted(name) + QStringLiteral(", ");
        text += part;
    }
};

} // namespace

// Returns the partner's id, or 0 when no key hits. Keys missed before a hit stay in the
// description: an unknown GLN followed by a known party code gives an id and a text naming the
// GLN. Success must therefore be judged by the id.
int TTelemaXML2LaoDok::FindPartner(const TEDokPool& party, EDokTyyp t, TdmEDocImpOtsija::PartnerFlags& flags,
                                   QString& description) {
    description.clear();
    const Kirjeldus kirjeldus{description, party.name};
    if (!party.gln.isEmpty()) {
        // One key goes into each call, so a miss can be named by its own key.
        if (const int id = m_otsija.OtsiPartner({}, party.gln, {}, {}, &flags))
            return id;
        kirjeldus.add(QStringLiteral("GLN ") + EDokQuoted(party.gln));
    }
    if (!party.partyCode.isEmpty()) {
        if (const int id = m_otsija.OtsiPartner({}, {}, party.partyCode, {}, &flags))
            return id;
        // A buyer may name us by the number we gave it.
        if (!PartnerMyyb(t))
            if (const int id = m_otsija.OtsiPartner({}, {}, {}, party.partyCode, &flags))
                return id;
        kirjeldus.add(QStringLiteral("PartyCode ") + EDokQuoted(party.partyCode));
    }
    if (!party.regNum.isEmpty()) {
        if (const int id = m_otsija.OtsiPartner(party.regNum, {}, {}, {}, &flags))
            return id;
        kirjeldus.add(QStringLiteral("RegNum ") + EDokQuoted(party.regNum));
    }
    // A failed look-up may have touched the flags, so a miss hands back default ones.
    flags = {};
    return 0;
}

// Takes the keys in FindPartner's order, but passes partId along. A party without keys gives 0 and
// an empty description.
int TTelemaXML2LaoDok::FindPartneriKoht(const TEDokPool& party, int partId, EDokTyyp t,
                                        QString& description) {
    description.clear();
    const Kirjeldus kirjeldus{description, party.name};
    if (!party.gln.isEmpty()) {
        if (const int id = m_otsija.OtsiPartneriKoht(partId, {}, party.gln, {}, {}))
            return id;
        kirjeldus.add(QStringLiteral("GLN ") + EDokQuoted(party.gln));
    }
    if (!party.partyCode.isEmpty()) {
        if (const int id = m_otsija.OtsiPartneriKoht(partId, {}, {}, party.partyCode, {}))
            return id;
        // When the partner buys, the code gets a second try in the other code's place, as in
        // FindPartner. The miss is named once, after both tries.
        if (!PartnerMyyb(t))
            if (const int id = m_otsija.OtsiPartneriKoht(partId, {}, {}, {}, party.partyCode))
                return id;
        kirjeldus.add(QStringLiteral("PartyCode ") + EDokQuoted(party.partyCode));
    }
    // Locations carry no registry code; the code still tells the user what
    // the document named.
    if (!party.regNum.isEmpty())
        kirjeldus.add(QStringLiteral("RegNum ") + EDokQuoted(party.regNum));
    return 0;
}

// Passes the three keys in a single call and names no misses, so the caller learns only the
// result.
int TTelemaXML2LaoDok::FindOmaLadu(const TEDokPool& party) {
    return m_otsija.OtsiOmaLadu(party.regNum, party.gln, party.partyCode, {});
}

// An empty id comes with the codes tried, with a mismatch text, or with nothing when the line has
// no codes. As with the partner, codes may be filled beside a good id when an earlier key missed.
QString TTelemaXML2LaoDok::FindArtikkel(const TEDokRida& r, int partId, EDokTyyp t, QString& yhik,
                                        QString& codes) {
    codes.clear();
    auto notFound = [&codes](const char* key, const QString& code) {
        if (!codes.isEmpty())
            codes += QStringLiteral(", ");
        codes += QLatin1String(key) + u' ' + EDokQuoted(code);
    };
    if (PartnerMyyb(t)) {
        // The partner sells: its codes are the supplier item's, ours is the
        // buyer's.
        if (!r.gtin.isEmpty()) {
            if (QString id = m_otsija.OtsiArtikkel({}, {}, r.gtin, partId, &yhik); !id.isEmpty())
                return id;
            codes = QStringLiteral("GTIN ") + EDokQuoted(r.gtin);
        }
        if (!r.sellerItemCode.isEmpty()) {
            // The seller's code means something only within its partner, so it isn't looked up
            // while the partner is unknown, yet it is still named as missed.
            if (partId != 0)
                if (QString id = m_otsija.OtsiArtikkel({}, r.sellerItemCode, {}, partId, &yhik);
                    !id.isEmpty())
                    return id;
            notFound("SellerItemCode", r.sellerItemCode);
        }
        if (!r.buyerItemCode.isEmpty()) {
            // This is our own code, so no partner is passed.
            if (QString id = m_otsija.OtsiArtikkel(r.buyerItemCode, {}, {}, 0, &yhik); !id.isEmpty())
                return id;
            notFound("BuyerItemCode", r.buyerItemCode);
        }
        return {};
    }
    // The partner buys: the seller's code is ours.
    if (!r.gtin.isEmpty()) {
        // Our own items are asked first and the partner's only after a miss. viaPartner remembers
        // which of them answered, for the check below.
        QString id = m_otsija.OtsiArtikkel({}, {}, r.gtin, 0, &yhik);
        bool viaPartner = false;
        if (id.isEmpty() && partId != 0) {
            id = m_otsija.OtsiArtikkel({}, {}, r.gtin, partId, &yhik);
            viaPartner = !id.isEmpty();
        }
        if (!id.isEmpty()) {
            // The seller's code should be our id. A code that merely repeats the GTIN is let
            // through on a direct hit: GTIN 471, id A1, seller code 471 gives A1. The same line
            // found through the partner is refused, and a code B7 is refused either way.
            if (!r.sellerItemCode.isEmpty() && r.sellerItemCode != id &&
                (viaPartner || r.sellerItemCode != r.gtin)) {
                codes = QStringLiteral("SellerItemCode ") + EDokQuoted(r.sellerItemCode) +
                        QStringLiteral(" ja meie artiklikood ") + EDokQuoted(id) +
                        QStringLiteral(" ei klapi");
                // A contradiction counts as not found, so no doubtful item reaches the row.
                return {};
            }
            return id;
        }
        codes = QStringLiteral("GTIN ") + EDokQuoted(r.gtin);
    }
    if (!r.sellerItemCode.isEmpty()) {
        if (QString id = m_otsija.OtsiArtikkel(r.sellerItemCode, {}, {}, 0, &yhik); !id.isEmpty())
            return id;
        notFound("SellerItemCode", r.sellerItemCode);
        // A seller's code that misses ends the search, even when the line also has a buyer's code.
        return {};
    }
    if (!r.buyerItemCode.isEmpty()) {
        if (partId != 0)
            if (QString id = m_otsija.OtsiArtikkel({}, r.buyerItemCode, {}, partId, &yhik); !id.isEmpty())
                return id;
        notFound("BuyerItemCode", r.buyerItemCode);
    }
    return {};
}

} // namespace zq::edoc
