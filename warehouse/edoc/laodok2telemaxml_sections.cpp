/*
 * Writes the sections of an e-document that surround its rows: the parties with their contacts,
 * addresses and bank accounts, the document information, the sums and the attached file. Each
 * method appends to an element supplied by the caller and leaves out optional values that are
 * null. The party methods come in pairs: the one for a place or a warehouse falls back to the one
 * for the partner or the company when there is no such record, and otherwise fills gaps column by
 * column. AddDocumentInfo also follows the chain of basis documents and reports whether an order
 * was among them. Credit documents have their sums turned by a sign that AddDocumentSumGroup works
 * out itself.
 */
#include "warehouse/edoc/laodok2telemaxml.h"

#include "core/util/text_tools.h"
#include "warehouse/edoc/edokvalues.h"

// The party, account, address, document-information, sum and attachment
// sections of the e-document writer.
namespace zq::edoc {

using namespace zq::edoc::detail;
using zq::db::DataSet;

namespace {

void writeValue(const EDokElement& parent, const char* element, const QVariant& v) {
    if (!isNull(v))
        parent.appendText(element, text(v));
}

// A value times the sign of the document.
zq::Decimal signedDec(const QVariant& v, int sign) {
    const zq::Decimal d = dec(v);
    return sign < 0 ? -d : d;
}

} // namespace

// The identifier the partner is known by externally comes first. Our own PART_ID is used only for
// the selling types; for other types a partner without EXT_PART_ID gets no PartyCode at all.
void TLaoDok2TelemaXML::AddPartnerParty(const EDokElement& party, DataSet& partner, EDokTyyp t) {
    party.setAttribute("context", QStringLiteral("partner"));
    if (const QString ext = text(col(partner, "EXT_PART_ID")); !ext.isEmpty())
        party.appendText("PartyCode", ext);
    else if (sellsSide(t) && !isNull(col(partner, "PART_ID")))
        party.appendText("PartyCode", text(col(partner, "PART_ID")));
    writeIfNotNull(party, "Name", partner, "FULL_NAME");
    writeIfNotNull(party, "RegNum", partner, "REGNR");
    writeIfNotNull(party, "VATRegNum", partner, "KMREGNR");
    writeIfNotNull(party, "GLN", partner, "PART_GLN");
    const EDokElement contact = party.append("ContactData");
    writeIfNotNull(contact, "PhoneNum", partner, "TEL");
    writeIfNotNull(contact, "EmailAddress", partner, "E_POST");
    // The test has to be made here, because the ActualAddress element is created before AddAddress
    // runs. AddAddress returns early on a null AADR, which would leave an empty element behind.
    if (!isNull(col(partner, "AADR")))
        AddAddress(contact.append("ActualAddress"), partner);
}

// Also serves as the fallback of AddOmaLaduParty, so a change here shows in documents without a
// warehouse record too. PartyCode prefers FIR_TELEMA_ID and takes FIR_KOOD only for the selling
// types.
void TLaoDok2TelemaXML::AddOmaFirmaParty(const EDokElement& party, DataSet& firma, DataSet& kontod,
                                         EDokTyyp t) {
    party.setAttribute("context", QStringLiteral("self"));
    if (const QString telema = text(col(firma, "FIR_TELEMA_ID")); !telema.isEmpty())
        party.appendText("PartyCode", telema);
    else if (sellsSide(t) && !isNull(col(firma, "FIR_KOOD")))
        party.appendText("PartyCode", text(col(firma, "FIR_KOOD")));
    writeIfNotNull(party, "Name", firma, "FIR_KOGUNIMI");
    writeIfNotNull(party, "RegNum", firma, "REGNR");
    writeIfNotNull(party, "VATRegNum", firma, "KMREGNR");
    writeIfNotNull(party, "GLN", firma, "FIR_GLN");
    const EDokElement contact = party.append("ContactData");
    writeIfNotNull(contact, "PhoneNum", firma, "TELEFON");
    writeIfNotNull(contact, "EmailAddress", firma, "EPOST");
    if (!isNull(col(firma, "AADR"))) {
        // The company's address is kept whole.
        const EDokElement address = contact.append("ActualAddress");
        writeIfNotNull(address, "Address1", firma, "AADR");
        writeIfNotNull(address, "CountryCode", firma, "RIIGI_KOOD");
    }
    // Bank accounts go out with these three types only. They are written last, after ContactData.
    if (t == EDokTyyp::Invoice || t == EDokTyyp::Order || t == EDokTyyp::Desadv)
        AddAccountInfo(party, kontod);
}

// Without a place record this is the plain partner party. With one, the values of the place win
// and the partner's fill the gaps, except RegNum, which is taken from the partner only.
void TLaoDok2TelemaXML::AddPartneriKohtParty(const EDokElement& party, DataSet& partner, DataSet& koht,
                                             DataSet& /*kontod*/, EDokTyyp t) {
    if (!hasRecord(koht)) {
        AddPartnerParty(party, partner, t);
        return;
    }
    party.setAttribute("context", QStringLiteral("partner"));
    // The codes are tried from the most exact to the least: the external code of the place, our
    // own code of the place when we sell, then the external code of the partner. Our own PART_ID
    // is not used here, unlike in AddPartnerParty.
    if (const QString ext = text(col(koht, "EXT_PART_KOHT_ID")); !ext.isEmpty())
        party.appendText("PartyCode", ext);
    else if (sellsSide(t) && !isNull(col(koht, "PART_KOHT_ID")))
        party.appendText("PartyCode", text(col(koht, "PART_KOHT_ID")));
    else if (const QString pext = text(col(partner, "EXT_PART_ID")); !pext.isEmpty())
        party.appendText("PartyCode", pext);
    auto either = [&](const char* kohtColumn, const char* partnerColumn) {
        return firstNotNull(col(koht, kohtColumn), col(partner, partnerColumn));
    };
    writeValue(party, "Name", either("NIMI", "FULL_NAME"));
    writeIfNotNull(party, "RegNum", partner, "REGNR");
    writeValue(party, "VATRegNum", either("KMREGNR", "KMREGNR"));
    writeValue(party, "GLN", either("PART_KOHT_GLN", "PART_GLN"));
    const EDokElement contact = party.append("ContactData");
    writeValue(contact, "PhoneNum", either("TEL", "TEL"));
    writeValue(contact, "EmailAddress", either("E_POST", "E_POST"));
    // The street text comes from one record only: the place's address as a single line, or the
    // partner's through AddAddress, which can split it into parts. Only the country code of a
    // place may be borrowed from the partner.
    if (!isNull(col(koht, "AADR"))) {
        const EDokElement address = contact.append("ActualAddress");
        writeIfNotNull(address, "Address1", koht, "AADR");
        writeValue(address, "CountryCode", either("RIIGI_KOOD", "RIIGI_KOOD"));
    } else if (!isNull(col(partner, "AADR"))) {
        AddAddress(contact.append("ActualAddress"), partner);
    }
}

// Without a warehouse record the company party is written, and only that path uses kontod; a party
// built from a warehouse has no AccountInfo.
void TLaoDok2TelemaXML::AddOmaLaduParty(const EDokElement& party, DataSet& ladu, DataSet& firma,
                                        DataSet& kontod, EDokTyyp t) {
    if (!hasRecord(ladu)) {
        AddOmaFirmaParty(party, firma, kontod, t);
        return;
    }
    party.setAttribute("context", QStringLiteral("self"));
    // Same sequence as for a partner's place: external warehouse code, own warehouse code when we
    // sell, then the company's FIR_TELEMA_ID.
    if (const QString ext = text(col(ladu, "EXT_OMA_LADU_ID")); !ext.isEmpty())
        party.appendText("PartyCode", ext);
    else if (sellsSide(t) && !isNull(col(ladu, "OMA_LADU_ID")))
        party.appendText("PartyCode", text(col(ladu, "OMA_LADU_ID")));
    else if (const QString telema = text(col(firma, "FIR_TELEMA_ID")); !telema.isEmpty())
        party.appendText("PartyCode", telema);
    // The two tables name some columns differently, so each call gives both names, the warehouse's
    // first.
    auto either = [&](const char* laduColumn, const char* firmaColumn) {
        return firstNotNull(col(ladu, laduColumn), col(firma, firmaColumn));
    };
    writeValue(party, "Name", either("NIMI", "FIR_KOGUNIMI"));
    writeValue(party, "RegNum", either("REGNR", "REGNR"));
    writeValue(party, "VATRegNum", either("KMREGNR", "KMREGNR"));
    writeValue(party, "GLN", either("OMA_LADU_GLN", "FIR_GLN"));
    const EDokElement contact = party.append("ContactData");
    writeValue(contact, "PhoneNum", either("TEL", "TELEFON"));
    // A blank warehouse address gives way to the company's.
    if (const QString mail = text(col(ladu, "E_POST")); !mail.isEmpty())
        contact.appendText("EmailAddress", mail);
    else
        writeIfNotNull(contact, "EmailAddress", firma, "EPOST");
    // The warehouse's address is used whole if it has one; otherwise both the address and the
    // country come from the company. Mixing the two would give a street in one place with the
    // country of another, so only a missing country code is filled in.
    if (!isNull(col(ladu, "AADR"))) {
        const EDokElement address = contact.append("ActualAddress");
        writeIfNotNull(address, "Address1", ladu, "AADR");
        writeValue(address, "CountryCode", either("RIIGI_KOOD", "RIIGI_KOOD"));
    } else if (!isNull(col(firma, "AADR"))) {
        const EDokElement address = contact.append("ActualAddress");
        writeIfNotNull(address, "Address1", firma, "AADR");
        writeIfNotNull(address, "CountryCode", firma, "RIIGI_KOOD");
    }
}

// Appends one AccountInfo per record and starts from the first record on each call, so the dataset
// can be used again for another party. It is left standing at its end.
void TLaoDok2TelemaXML::AddAccountInfo(const EDokElement& party, DataSet& kontod) {
    if (!kontod.isActive())
        return;
    for (kontod.first(); !kontod.eof(); kontod.next()) {
        const EDokElement account = party.append("AccountInfo");
        // Account numbers may be stored in groups for reading; "12 34" is written as "1234".
        if (const QVariant nr = kontod.value(QStringLiteral("KONTO_NR")); !isNull(nr))
            account.appendText("AccountNum", zq::util::RemoveWhitespace(text(nr)));
        if (const QVariant iban = kontod.value(QStringLiteral("IBAN")); !isNull(iban))
            account.appendText("IBAN", zq::util::RemoveWhitespace(text(iban)));
        writeIfNotNull(account, "BIC", kontod, "BIC");
        writeIfNotNull(account, "BankName", kontod, "PANGA_NIMI");
        // The Default element is written for the main account only. The others leave it out
        // instead of carrying a false value.
        if (integer(kontod.value(QStringLiteral("POHIKONTO"))) == 1)
            account.appendText("Default", EDokFlag(true));
    }
}

// A record whose address was parsed is written in parts, with its own country code preferred to
// RIIGI_KOOD. Any other record is written as one line in Address1, without a country code. The
// caller creates the element, so it should check AADR first.
void TLaoDok2TelemaXML::AddAddress(const EDokElement& address, DataSet& record) {
    if (isNull(col(record, "AADR")))
        return;
    if (integer(col(record, "AADR_PARSED_OK")) > 0) {
        writeIfNotNull(address, "Address1", record, "AADR_1");
        writeIfNotNull(address, "Address2", record, "AADR_2");
        writeIfNotNull(address, "City", record, "AADR_CITY");
        writeIfNotNull(address, "PostalCode", record, "AADR_POSTALCODE");
        writeIfNotNull(address, "County", record, "AADR_COUNTY");
        writeValue(address, "CountryCode",
                   firstNotNull(col(record, "AADR_COUNTRY_CODE"), col(record, "RIIGI_KOOD")));
    } else {
        writeIfNotNull(address, "Address1", record, "AADR");
    }
}

// Returns true when an order was found among the basis documents, whatever the type of this
// document. The dates are gathered first and written afterwards, because the basis chain can
// supply the order and delivery dates.
bool TLaoDok2TelemaXML::AddDocumentInfo(const EDokElement& info, EDokTyyp t, DataSet& head, DataSet& koostaja,
                                        DataSet& alus) {
    writeIfNotNull(info, "DocumentNum", head, "DOK_TEG_NR");
    writeIfNotNull(info, "DocumentName", head, "DOK_TEG_NIMI");
    const bool credit = IsKreedit(t, head);
    if (t == EDokTyyp::Invoice)
        info.appendText("DocumentSubType", credit ? QStringLiteral("CRE") : QStringLiteral("DEB"));
    // Both elements are created now, DateInfo first, so that they keep this order although the
    // references are filled before the dates.
    const EDokElement dates = info.append("DateInfo");
    const EDokElement refs = info.append("RefInfo");
    if (t == EDokTyyp::Invoice) {
        const QVariant ref = col(head, "VIITENUMBER");
        if (!isNull(ref) && !ref.toString().isEmpty())
            refs.appendText("PaymentRefNum", ref.toString());
    }

    const QDate docDate = date(col(head, "DOK_KUUP"));
    // An order and a despatch advice start with their own date; for other types the date stays
    // invalid until a basis document supplies it, and an invalid date is not written.
    QDate orderDate = t == EDokTyyp::Order ? docDate : QDate();
    QDate deliveryDate = t == EDokTyyp::Desadv ? docDate : QDate();
    bool orderFound = false;
    if (hasRecord(alus)) {
        // One alus record holds the whole chain, up to five levels deep, with each level's columns
        // prefixed by one more "A_": DOK_NR, A_DOK_NR, A_A_DOK_NR and so on. An invoice based on a
        // despatch advice that is based on an order therefore gives two references, in that
        // sequence, and both dates.
        for (const char* prefix : {"", "A_", "A_A_", "A_A_A_", "A_A_A_A_"}) {
            auto c = [&](const char* name) {
                // The joined name needs a named variable, since constData() points into it and
                // must stay valid during the call of col.
                const QByteArray column = QByteArray(prefix).append(name);
                return col(alus, column.constData());
            };
            const QVariant nr = c("DOK_NR");
            // A level without a number ends the chain, while a level of an unknown type is only
            // passed over and the deeper ones are still read.
            if (isNull(nr))
                break;
            const EDokTyyp basisType = TellOptToEDokTyyp(integer(c("TELL_OPT")), true);
            if (basisType == EDokTyyp::Unknown)
                continue;
            const EDokElement source = refs.append("SourceDocument");
            source.setAttribute("type", EDokTyypToText(basisType));
            const QVariant tegNr = c("DOK_TEG_NR");
            source.appendText("SourceDocumentNum", isNull(tegNr) ? nr.toString() : tegNr.toString());
            if (basisType == EDokTyyp::Order) {
                orderFound = true;
                // An order keeps its own date even when it is based on another order. For other
                // types each order found replaces the date, so with two orders in the chain the
                // deeper one counts.
                if (t != EDokTyyp::Order)
                    orderDate = date(c("DOK_KUUP"));
            } else if (basisType == EDokTyyp::Desadv) {
                deliveryDate = date(c("DOK_KUUP"));
            }
        }
    }

    if (orderDate.isValid())
        dates.appendText("OrderDate", EDokDate(orderDate));
    dates.appendText("IssueDate", EDokDate(date(col(head, "MADE"))));
    if (t == EDokTyyp::Invoice) {
        dates.appendText("InvoiceDate", EDokDate(docDate));
        // An ordinary invoice with no delivery date from the chain counts as delivered on its own
        // date. A credit invoice gets no such default. This must come before DeliveryDateActual is
        // written below.
        if (!credit && !deliveryDate.isValid())
            deliveryDate = docDate;
    }
    if (sellsSide(t))
        if (const QVariant due = col(head, "MAKSE_KUUP"); !isNull(due))
            dates.appendText("DueDate", EDokDate(date(due)));
    // The requested delivery date belongs to the ordering types only, as the due date above
    // belongs to the selling ones.
    if (t == EDokTyyp::Order || t == EDokTyyp::Desorder)
        if (const QVariant wanted = col(head, "TARNETAHTAEG"); !isNull(wanted))
            dates.appendText("DeliveryDateRequested", EDokDate(date(wanted)));
    if (deliveryDate.isValid())
        dates.appendText("DeliveryDateActual", EDokDate(deliveryDate));
    if (t == EDokTyyp::Recadv)
        dates.appendText("ProcessingDate", EDokDate(docDate));

    const EDokElement author = info.append("CreatedByContact");
    writeIfNotNull(author, "ContactFirstName", koostaja, "EESNIMI");
    writeIfNotNull(author, "ContactLastName", koostaja, "PERENIMI");
    writeIfNotNull(author, "PhoneNum", koostaja, "TEL");
    writeIfNotNull(author, "EmailAddress", koostaja, "E_POST");
    return orderFound;
}

// The element is returned so that the caller can append to the same group. The rows take their
// sign from RowContext, so that sign has to agree with the one worked out here, or the rows will
// not add up to these totals.
EDokElement TLaoDok2TelemaXML::AddDocumentSumGroup(const EDokElement& document, EDokTyyp t, DataSet& head,
                                                   DataSet& kaibemaksud) {
    const int s = IsKreedit(t, head) ? -1 : 1;
    const EDokElement sums = document.append("DocumentSumGroup");
    sums.appendText("DocumentSum", EDokAmount(signedDec(col(head, "KOKKU_KM_TA_VAL"), s)));
    // Rounding is left out when it is null and also when it is zero.
    if (const QVariant r = col(head, "YMARDUS_VAL"); !isNull(r) && !dec(r).isZero())
        sums.appendText("Rounding", EDokAmount(signedDec(r, s)));
    // The breakdown has one VAT element per record. The totals below come from the head and are
    // not computed from these records, so they are written even when this dataset is inactive.
    if (kaibemaksud.isActive()) {
        for (kaibemaksud.first(); !kaibemaksud.eof(); kaibemaksud.next()) {
            const EDokElement vat = sums.append("VAT");
            if (const QVariant kind = kaibemaksud.value(QStringLiteral("KM_LIIK")); !isNull(kind))
                vat.setAttribute("vatID", EDokVatId(integer(kind)));
            if (const QVariant base = kaibemaksud.value(QStringLiteral("ALUNE_SUMMA")); !isNull(base))
                vat.appendText("SumBeforeVAT", EDokAmount(signedDec(base, s)));
            // The rate is written as stored, while the base and the tax around it take the sign.
            if (const QVariant rate = kaibemaksud.value(QStringLiteral("KM_MAAR")); !isNull(rate))
                vat.appendText("VATRate", EDokAmount(dec(rate)));
            if (const QVariant tax = kaibemaksud.value(QStringLiteral("MAKSU_SUMMA")); !isNull(tax))
                vat.appendText("VATSum", EDokAmount(signedDec(tax, s)));
        }
    }
    if (const QVariant v = col(head, "KAIBEMAKS_VAL"); !isNull(v))
        sums.appendText("TotalVATSum", EDokAmount(signedDec(v, s)));
    if (const QVariant v = col(head, "KOIK_KOKKU_VAL"); !isNull(v))
        sums.appendText("TotalSum", EDokAmount(signedDec(v, s)));
    writeIfNotNull(sums, "Currency", head, "VAL_KOOD");
    return sums;
}

// A null pointer means there is no attachment and nothing is written. An empty array is still an
// attachment and gives a File element with size 0.
void TLaoDok2TelemaXML::AddAttachmentFile(const EDokElement& attachments, EDokTyyp /*t*/,
                                          const QByteArray* content, const QString& fileName) {
    if (!content)
        return;
    const EDokElement file = attachments.append("File");
    if (!fileName.isEmpty())
        file.appendText("FileName", fileName);
    file.appendText("FileType", QStringLiteral("application/pdf"));
    // Base64 text is plain ASCII, so the Latin-1 conversion loses nothing.
    file.appendText("FileBase64", QString::fromLatin1(EDokBase64(*content)));
    file.appendText("FileEncryption", EDokFlag(false));
    // The size is that of the original bytes, not of the encoded text: 3 bytes are reported as 3,
    // though their Base64 form has 4 characters.
    file.appendText("FileSize", QString::number(content->size()));
}

} // namespace zq::edoc
