/*
 * Reads a received e-document's XML into a TEDokSisend without touching a database.
 * ParseEDokSisend first settles the document type, since this decides which party is the partner,
 * which dates are taken and which element holds a line's quantity. The small child helpers accept
 * a null element and pass the absence on, so lookups can be chained through optional parts without
 * checks. An unsupported type or a bad attachment raises and no partial result is returned.
 */
#include "warehouse/edoc/edoksisend.h"

#include "core/util/error.h"
#include "core/util/xml_loader.h"
#include "ui/framework/xml_values.h"

namespace zq::edoc {

using zq::util::XmlElement;

namespace {

// A null parent gives a null child, so a missing DocumentParties simply leads to empty parties
// further down.
XmlElement child(const XmlElement& e, const char* name) {
    return e ? e.firstChildElement(QLatin1String(name)) : XmlElement();
}

QString childText(const XmlElement& e, const char* name) {
    const XmlElement c = child(e, name);
    return c ? c.text() : QString();
}

zq::Decimal childNumber(const XmlElement& e, const char* name) {
    return zq::ui::XmlStrToDecimal(childText(e, name));
}

QDate childDate(const XmlElement& e, const char* name) {
    const QString text = childText(e, name);
    // Empty or absent text gives a null date without reaching the converter; readDateInfo and
    // readParimEnne test for that null.
    return text.isEmpty() ? QDate() : zq::ui::XmlStrToDate(text);
}

TEDokPool readPool(const XmlElement& party) {
    TEDokPool p;
    p.name = childText(party, "Name");
    p.gln = childText(party, "GLN");
    p.partyCode = childText(party, "PartyCode");
    p.regNum = childText(party, "RegNum");
    // These flags tell an absent element from an empty one, which the texts alone cannot.
    // IsOmaTarnePool depends on the difference.
    p.hasGln = !child(party, "GLN").isNull();
    p.hasPartyCode = !child(party, "PartyCode").isNull();
    return p;
}

std::vector<TEDokViide> readViited(const XmlElement& refInfo) {
    std::vector<TEDokViide> out;
    if (!refInfo)
        return out;
    // Each child element becomes an entry whatever its name, so one without SourceDocumentNum is
    // kept with an empty number.
    for (const XmlElement& ref : refInfo.childElements())
        out.push_back({ref.attribute(QStringLiteral("type")), childText(ref, "SourceDocumentNum")});
    return out;
}

const char* kogusElement(EDokTyyp t) {
    switch (t) {
    case EDokTyyp::Invoice:
        return "AmountInvoiced";
    case EDokTyyp::Order:
        return "AmountOrdered";
    case EDokTyyp::Desadv:
        return "AmountDespatched";
    case EDokTyyp::Recadv:
        return "AmountAccepted";
    case EDokTyyp::Retann:
        return "AmountToReturn";
    default:
        return nullptr;
    }
}

int kmLiikOf(const QString& vatId) {
    // The comparison is exact, and any other vatID, including a missing one, gives 0.
    if (vatId == QLatin1String("TAXEX"))
        return 1;
    if (vatId == QLatin1String("NOTTAX"))
        return 2;
    return 0;
}

// The price of the line: the base price, the price, else the first unit
// record in the line's base unit while the price is still 0.
zq::Decimal readHind(const XmlElement& entry, const QString& baseUnit) {
    zq::Decimal hind;
    // The choice goes by whether text is present, not by its value: with ItemBasePrice "0" and
    // ItemPrice "5" the price is 0, ItemPrice is not consulted, and the unit records are searched
    // next.
    if (!childText(entry, "ItemBasePrice").isEmpty())
        hind = childNumber(entry, "ItemBasePrice");
    else if (!childText(entry, "ItemPrice").isEmpty())
        hind = childNumber(entry, "ItemPrice");
    for (const XmlElement& rec : entry.childElements(QStringLiteral("ItemUnitRecord"))) {
        if (!hind.isZero())
            break;
        if (child(rec, "ItemPrice").isNull())
            continue;
        const XmlElement unit = child(rec, "ItemUnit");
        if (unit && unit.text() == baseUnit)
            hind = childNumber(rec, "ItemPrice");
    }
    return hind;
}

void readParimEnne(const XmlElement& entry, TEDokRida& r) {
    r.parimEnneMin = childDate(entry, "BestBeforeMin");
    r.parimEnneMax = childDate(entry, "BestBeforeMax");
    // Dates on the line itself win. The two ends are filled independently, each from the first
    // reserve that has it, so the minimum may come from one reserve and the maximum from another.
    for (const XmlElement& reserve : entry.childElements(QStringLiteral("ItemReserve"))) {
        if (r.parimEnneMin.isNull())
            r.parimEnneMin = childDate(reserve, "BestBeforeMin");
        if (r.parimEnneMax.isNull())
            r.parimEnneMax = childDate(reserve, "BestBeforeMax");
    }
}

TEDokRida readRida(const XmlElement& entry, int position, EDokTyyp t) {
    TEDokRida r;
    r.position = position;
    r.label = childText(entry, "LineItemNum");
    if (r.label.isEmpty())
        r.label = QString::number(position);
    r.description = childText(entry, "ItemDescription");
    r.gtin = childText(entry, "GTIN");
    r.sellerItemCode = childText(entry, "SellerItemCode");
    r.buyerItemCode = childText(entry, "BuyerItemCode");
    r.baseUnit = childText(entry, "BaseUnit");
    if (const char* element = kogusElement(t))
        r.kogus = childNumber(entry, element);
    r.hind = readHind(entry, r.baseUnit);
    // Additions are recognised by having an AddSum, not by their own name. Two such children with
    // 1.50 and 0.25 give 1.75, and the first AddSum within each child is the one that counts.
    for (const XmlElement& c : entry.childElements())
        if (!child(c, "AddSum").isNull())
            r.lisad += childNumber(c, "AddSum");
    r.summa = childNumber(entry, "ItemSum");
    if (const XmlElement vat = child(entry, "VAT")) {
        r.hasVat = true;
        r.kmLiik = kmLiikOf(vat.attribute(QStringLiteral("vatID")));
        r.kmMaar = childNumber(vat, "VATRate");
    }
    r.viited = readViited(child(entry, "RefInfo"));
    if (t == EDokTyyp::Order)
        readParimEnne(entry, r);
    return r;
}

void readDateInfo(const XmlElement& dateInfo, TEDokSisend& s) {
    // A missing date leaves the target as it was. The same field is fed from different elements by
    // type: tarnetahtaeg is the requested delivery date of an order but the requested collection
    // date of a Retann.
    auto take = [&](const char* name, QDate& target) {
        const QDate d = childDate(dateInfo, name);
        if (!d.isNull())
            target = d;
    };
    switch (s.type) {
    case EDokTyyp::Invoice:
        take("InvoiceDate", s.dokKuup);
        take("DueDate", s.maksetahtaeg);
        break;
    case EDokTyyp::Order:
        take("OrderDate", s.dokKuup);
        take("DeliveryDateRequested", s.tarnetahtaeg);
        break;
    case EDokTyyp::Desadv:
        take("DeliveryDateActual", s.dokKuup);
        take("DueDate", s.maksetahtaeg);
        break;
    case EDokTyyp::Recadv:
        take("ProcessingDate", s.dokKuup);
        break;
    case EDokTyyp::Retann:
        take("DeliveryDateActual", s.dokKuup);
        take("CollectionDateRequested", s.tarnetahtaeg);
        break;
    default:
        break;
    }
}

// FileBase64 may be broken into lines; any other character is no Base64.
QByteArray decodeBase64(const QString& text, const QString& fileName) {
    QByteArray clean = text.toLatin1();
    clean.removeIf([](char ch) { return ch == ' ' || ch == '\r' || ch == '\n' || ch == '\t'; });
    // Without the abort flag Qt skips invalid characters and would return damaged content as if it
    // were whole.
    auto decoded = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw zq::util::EZQError(
            QStringLiteral("Manuse %1 sisu ei ole Base64 kujul").arg(EDokQuoted(fileName)));
    return *decoded;
}

std::vector<TEDokManus> readManused(const XmlElement& attachments) {
    std::vector<TEDokManus> out;
    if (!attachments)
        return out;
    for (const XmlElement& file : attachments.childElements(QStringLiteral("File"))) {
        TEDokManus m;
        m.fileName = childText(file, "FileName");
        m.fileType = childText(file, "FileType");
        m.bytes = decodeBase64(childText(file, "FileBase64"), m.fileName);
        const QString size = childText(file, "FileSize").trimmed();
        // With 10 declared and 12 bytes decoded, the content is cut to 10 and counts as complete;
        // with 10 declared and 7 decoded, the 7 are kept and incomplete is set. Without FileSize
        // everything decoded is kept and no check is made. Text that is not a number, or a
        // negative one, raises.
        if (!size.isEmpty()) {
            bool ok = false;
            m.declaredSize = size.toLongLong(&ok);
            if (!ok || m.declaredSize < 0)
                throw zq::util::EZQError(QStringLiteral("Manuse %1 suurus %2 ei ole arv")
                                             .arg(EDokQuoted(m.fileName), EDokQuoted(size)));
            // Only what arrived is kept, and no more than the sender meant.
            if (m.declaredSize < m.bytes.size())
                m.bytes.truncate(qsizetype(m.declaredSize));
            m.incomplete = m.declaredSize > m.bytes.size();
        }
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace

bool IsOmaTarnePool(const TEDokPool& delivery, const TEDokPool& buyer) {
    // A code counts only when both parties carry it, so a missing one is no difference. Equal
    // party codes do not settle the matter: the GLNs are still compared, and a difference there
    // gives true.
    if (delivery.hasPartyCode && buyer.hasPartyCode && delivery.partyCode != buyer.partyCode)
        return true;
    return delivery.hasGln && buyer.hasGln && delivery.gln != buyer.gln;
}

QString EDokQuoted(const QString& text) {
    QString inner = text;
    // Inner quotes are doubled, so O'Neil becomes 'O''Neil' and the end of the quoted text stays
    // clear in a message.
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

TEDokSisend ParseEDokSisend(const QByteArray& xml) {
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(xml);
    const XmlElement root = doc.root();
    const XmlElement header = child(root, "Header");
    const XmlElement document = child(root, "Document");
    TEDokSisend s;
    // The type is compared in lower case, unlike the subtype below, which must match exactly.
    // Empty text is not looked up.
    s.typeText = childText(document, "DocumentType").toLower();
    if (!s.typeText.isEmpty())
        s.type = EDokTyypFromText(s.typeText);
    if (s.type == EDokTyyp::Unknown)
        throw zq::util::EZQError(QStringLiteral("Dokumenditüüp ") + s.typeText +
                                 QStringLiteral(" ei ole toetatud"));
    const XmlElement info = child(document, "DocumentInfo");
    if (const XmlElement sub = child(info, "DocumentSubType")) {
        s.subType = sub.text();
        s.kreedit = (s.type == EDokTyyp::Invoice && s.subType == QLatin1String("CRE")) ||
                    (s.type == EDokTyyp::Order && s.subType == QLatin1String("return"));
    }
    // A Desorder is returned with just its type, subtype and credit flag read; its parties, lines
    // and attachments are left at their defaults.
    if (s.type == EDokTyyp::Desorder)
        return s;

    s.dateIssued = childDate(header, "DateIssued");
    const XmlElement parties = child(document, "DocumentParties");
    s.buyer = readPool(child(parties, "BuyerParty"));
    // The partner is the other side of the trade: the seller for the types PartnerMyyb accepts,
    // otherwise a copy of the buyer.
    s.partner = PartnerMyyb(s.type) ? readPool(child(parties, "SellerParty")) : s.buyer;
    if (const XmlElement delivery = child(parties, "DeliveryParty")) {
        s.hasDelivery = true;
        s.delivery = readPool(delivery);
    }

    s.documentName = childText(info, "DocumentName");
    s.documentNum = childText(info, "DocumentNum");
    readDateInfo(child(info, "DateInfo"), s);
    const XmlElement refInfo = child(info, "RefInfo");
    if (s.type == EDokTyyp::Invoice)
        s.viitenumber = childText(refInfo, "PaymentRefNum");
    s.viited = readViited(refInfo);
    s.manused = readManused(child(info, "Attachments"));
    s.valuuta = childText(child(document, "DocumentSumGroup"), "Currency");

    int position = 0;
    for (const XmlElement& c : child(document, "DocumentItem").isNull()
                                   ? QList<XmlElement>()
                                   : child(document, "DocumentItem").childElements()) {
        // The position counts each child of DocumentItem, not only the entries. An ItemEntry that
        // follows two other elements gets position 3, which also becomes its label when
        // LineItemNum is empty.
        ++position;
        if (c.localName() == QLatin1String("ItemEntry"))
            s.read.push_back(readRida(c, position, s.type));
    }
    return s;
}

} // namespace zq::edoc
