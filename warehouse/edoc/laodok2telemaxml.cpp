/*
 * Builds the outgoing e-document of one stock document from its open datasets. Convert picks the
 * type from the order option, then build writes the header, parties, document information, sums
 * and item rows in turn, followed by the parts that only delivery orders or invoices have. Because
 * elements can only be appended, the order of these calls is the order of the XML. The type and
 * the credit state steer which identifiers, parties and signs are written. Reading is not free of
 * side effects: walking the rows and searching the bank accounts move the cursors of the caller's
 * datasets.
 */
#include "warehouse/edoc/laodok2telemaxml.h"

#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "warehouse/edoc/edokvalues.h"

namespace zq::edoc {

using namespace zq::edoc::detail;
using zq::db::DataSet;

// A NULL option reads as 0 and so gives Unknown, as do options for documents the company only
// receives; Convert refuses both.
EDokTyyp TLaoDok2TelemaXML::GetEDokTyyp(DataSet& head) {
    return TellOptToEDokTyyp(integer(col(head, "TELL_OPT")), false);
}

bool TLaoDok2TelemaXML::IsKreedit(EDokTyyp t, DataSet& head) {
    if (IsKreeditTellOpt(integer(col(head, "TELL_OPT"))))
        return true;
    // Example: an invoice with option 2, no LAHTE_LADU and a SIHT_LADU counts as credit; once
    // LAHTE_LADU is filled too, it does not.
    return t == EDokTyyp::Invoice && isNull(col(head, "LAHTE_LADU")) && !isNull(col(head, "SIHT_LADU"));
}

bool TLaoDok2TelemaXML::Convert(std::unique_ptr<TEDokDocument>& doc, QStringList* messages,
                                const TLaoDokAndmed& d, const QByteArray* pdf, const QString& pdfFileName) {
    const EDokTyyp t = GetEDokTyyp(d.pais);
    if (t == EDokTyyp::Unknown) {
        if (messages)
            messages->append(QStringLiteral("Dokumenditüüp ") + EDokTyypToText(t) +
                             QStringLiteral(" ei ole toetatud"));
        return false;
    }
    // From here on the caller's earlier document is gone: a build that raises EZQError leaves doc
    // empty, while the unsupported type above leaves it as it was.
    doc = std::make_unique<TEDokDocument>();
    try {
        build(*doc, t, d, pdf, pdfFileName);
    } catch (const zq::util::EZQError& e) {
        doc.reset();
        // Without a message list the error would be lost, so the same exception goes on to the
        // caller.
        if (!messages)
            throw;
        messages->append(e.message());
        return false;
    }
    return true;
}

void TLaoDok2TelemaXML::build(TEDokDocument& doc, EDokTyyp t, const TLaoDokAndmed& d, const QByteArray* pdf,
                              const QString& pdfFileName) {
    const EDokElement root = doc.createRoot("E-Document");
    writeHeader(root, t, d);

    const EDokElement document = root.append("Document");
    document.appendText("DocumentType", EDokTyypToText(t));
    writeParties(document, t, d);

    const EDokElement info = document.append("DocumentInfo");
    // Must run before the rows, which receive the result through the row context.
    const bool hasOrderRef = AddDocumentInfo(info, t, d.pais, d.koostaja, d.alusdokument);
    if (pdf)
        AddAttachmentFile(info.append("Attachments"), t, pdf, pdfFileName);

    // The handle is kept because a delivery order's weights are known only after the rows have
    // been walked; writeDesorderExtras then adds them to this group.
    const EDokElement sums = AddDocumentSumGroup(document, t, d.pais, d.kaibemaksud);

    const bool credit = IsKreedit(t, d.pais);
    RowContext ctx;
    ctx.t = t;
    // The item rows receive the credit state as this factor, whereas writePaymentInfo gets the
    // flag itself.
    ctx.sign = credit ? -1 : 1;
    ctx.headKmsEri = integer(col(d.pais, "DOK_KMS_ERI")) == 3;
    ctx.hasOrderRef = hasOrderRef;
    const TRowWeights weights =
        AddDocumentItem(document, ctx, d.pais, d.read, d.tellDokument, d.koondatudDok);

    if (t == EDokTyyp::Desorder)
        writeDesorderExtras(document, sums, weights, d.pais);
    if (t == EDokTyyp::Invoice)
        writePaymentInfo(document, credit, d);
}

// Identifies sender and receiver, each by the first identifier found in a fixed order of
// preference. GLN comes first, then an exchange code, then, for invoices and despatch advices, the
// company's own code, and the registration number with its country as the last resort.
void TLaoDok2TelemaXML::writeHeader(const EDokElement& root, EDokTyyp t, const TLaoDokAndmed& d) {
    const EDokElement header = root.append("Header");
    header.appendText("DateIssued", EDokDateTime(QDateTime::currentDateTime()));

    DataSet& firma = d.omaFirma;
    bool sender = false;
    if (const QString gln = text(col(firma, "FIR_GLN")); !gln.isEmpty()) {
        header.appendText("SenderGLN", gln);
        sender = true;
    } else if (const QString telema = text(col(firma, "FIR_TELEMA_ID")); !telema.isEmpty()) {
        header.appendText("SenderID", telema);
        sender = true;
    } else if (sellsSide(t) && !isNull(col(firma, "FIR_KOOD"))) {
        header.appendText("SenderID", text(col(firma, "FIR_KOOD")));
        sender = true;
    }
    if (!sender && !isNull(col(firma, "REGNR"))) {
        header.appendText("SenderRegNum", text(col(firma, "REGNR")));
        writeIfNotNull(header, "SenderCountryCode", firma, "RIIGI_KOOD");
    }

    DataSet& partner = d.partner;
    // A partner location, when there is one, takes precedence over the partner, but each
    // identifier falls back separately: a location without a GLN still lets the partner's GLN be
    // used before any location code is tried.
    const bool kohtCounts = hasRecord(d.partneriKoht);
    bool receiver = false;
    QString gln = kohtCounts ? text(col(d.partneriKoht, "PART_KOHT_GLN")) : QString();
    if (gln.isEmpty())
        gln = text(col(partner, "PART_GLN"));
    if (!gln.isEmpty()) {
        header.appendText("ReceiverGLN", gln);
        receiver = true;
    }
    if (!receiver) {
        QString code = kohtCounts ? text(col(d.partneriKoht, "EXT_PART_KOHT_ID")) : QString();
        if (code.isEmpty())
            code = text(col(partner, "EXT_PART_ID"));
        if (!code.isEmpty()) {
            header.appendText("ReceiverID", code);
            receiver = true;
        }
    }
    if (!receiver && sellsSide(t)) {
        // Our own id of the location or partner, as the head names it.
        const QVariant own = col(d.pais, kohtCounts ? "PART_KOHT_ID" : "PART_ID");
        const QString code = isNull(own) ? QString() : own.toString();
        if (!code.isEmpty()) {
            header.appendText("ReceiverID", code);
            receiver = true;
        }
    }
    // An invoice carries the registration number even when the receiver is already identified, so
    // ReceiverGLN and ReceiverRegNum can stand side by side; other types write it only when
    // nothing else was found.
    if ((!receiver || t == EDokTyyp::Invoice) && !isNull(col(partner, "REGNR"))) {
        header.appendText("ReceiverRegNum", text(col(partner, "REGNR")));
        writeIfNotNull(header, "ReceiverCountryCode", partner, "RIIGI_KOOD");
    }
}

void TLaoDok2TelemaXML::writeParties(const EDokElement& document, EDokTyyp t, const TLaoDokAndmed& d) {
    const EDokElement parties = document.append("DocumentParties");
    // Created before the switch so that the order stays buyer, seller, delivery whichever branch
    // fills them; payer and transport parties come after.
    const EDokElement buyer = parties.append("BuyerParty");
    const EDokElement seller = parties.append("SellerParty");
    const EDokElement delivery = parties.append("DeliveryParty");
    const int partId = integer(col(d.pais, "PART_ID"));
    // True when the column names a partner other than the document's own. NULL reads as 0 and
    // fails the first test. With PART_ID 15, a MAKSJA_PART_ID of 15 adds no PayerParty, while 20
    // does.
    auto otherThanPartner = [&](const char* column) {
        const int id = integer(col(d.pais, column));
        return id > 0 && id != partId;
    };
    switch (t) {
    case EDokTyyp::Invoice:
    case EDokTyyp::Desadv:
        AddPartnerParty(buyer, d.partner, t);
        AddOmaFirmaParty(seller, d.omaFirma, d.pangaKontod, t);
        AddPartneriKohtParty(delivery, d.partner, d.partneriKoht, d.pangaKontod, t);
        if (otherThanPartner("MAKSJA_PART_ID"))
            AddPartnerParty(parties.append("PayerParty"), d.maksja, t);
        break;
    case EDokTyyp::Order:
    case EDokTyyp::Recadv:
        // The roles are reversed here: the company buys, the partner sells, and the goods go to
        // the company's own destination warehouse.
        AddOmaFirmaParty(buyer, d.omaFirma, d.pangaKontod, t);
        AddPartnerParty(seller, d.partner, t);
        AddOmaLaduParty(delivery, d.sihtLadu, d.omaFirma, d.pangaKontod, t);
        break;
    case EDokTyyp::Desorder:
        if (otherThanPartner("TRANSPORT_PART_ID"))
            AddPartnerParty(parties.append("TransportParty"), d.transportija, t);
        break;
    default:
        break;
    }
}

void TLaoDok2TelemaXML::writeDesorderExtras(const EDokElement& document, const EDokElement& sums,
                                            const TRowWeights& weights, DataSet& head) {
    // Zero means that no weight was gathered, so the element is left out instead of stating 0.
    if (weights.bruto > zq::Decimal())
        sums.appendText("GrossWeight", EDokAmount(weights.bruto));
    if (weights.neto > zq::Decimal())
        sums.appendText("NetWeight", EDokAmount(weights.neto));

    const std::pair<const char*, zq::Decimal> counts[] = {{"Boxes", dec(col(head, "KAUBA_KASTID"))},
                                                          {"Boxes2", dec(col(head, "KAUBA_KASTID_2"))},
                                                          {"Pallets", dec(col(head, "KAUBA_ALUSED"))}};
    EDokElement extras;
    for (const auto& [name, count] : counts) {
        if (!(count > zq::Decimal()))
            continue;
        // The parent is created with the first positive count, so a document without any gets no
        // empty AdditionalInfo. With 4 boxes, NULL Boxes2 and 1 pallet, one AdditionalInfo holds
        // two Extension elements.
        if (extras.isNull())
            extras = document.append("AdditionalInfo");
        const EDokElement ext = extras.append("Extension");
        ext.setAttribute("extensionId", QStringLiteral("remarks"));
        ext.appendText("InfoName", QLatin1String(name));
        ext.appendText("InfoContent", EDokAmount(count));
    }
}

void TLaoDok2TelemaXML::writePaymentInfo(const EDokElement& document, bool credit, const TLaoDokAndmed& d) {
    DataSet& head = d.pais;
    const EDokElement pay = document.append("PaymentInfo");
    writeIfNotNull(pay, "Currency", head, "VAL_KOOD");
    writeIfNotNull(pay, "PaymentRefID", head, "VIITENUMBER");
    const QVariant nr = col(head, "DOK_TEG_NR");
    if (!isNull(nr))
        pay.appendText("PaymentDescription", QStringLiteral("Arve ") + text(nr));
    pay.appendText("Payable", EDokFlag(!credit));
    if (const QVariant due = col(head, "MAKSE_KUUP"); !isNull(due))
        pay.appendText("PayDueDate", EDokDate(date(due)));
    // A credit invoice asks for no payment, so its total is written as "0" to agree with Payable
    // "NO"; otherwise 120.50 gives "120.5". A NULL total writes no element in either case.
    if (const QVariant total = col(head, "KOIK_KOKKU_VAL"); !isNull(total))
        pay.appendText("PaymentTotalSum", EDokAmount(credit ? zq::Decimal() : dec(total)));
    writeIfNotNull(pay, "PayerName", d.partner, "FULL_NAME");
    if (!isNull(nr))
        pay.appendText("PaymentID", text(nr));
    DataSet& kontod = d.pangaKontodVal;
    // A closed or empty dataset reads as NULL here, so the bookmark and the walk below happen only
    // when there is a current row.
    if (!isNull(col(kontod, "IBAN"))) {
        // The main account when there is one; otherwise the current one stays.
        const zq::db::Bookmark here = kontod.bookmark();
        bool found = false;
        for (kontod.first(); !kontod.eof(); kontod.next())
            if (integer(kontod.value(QStringLiteral("POHIKONTO"))) == 1) {
                found = true;
                break;
            }
        // A search without a match ends past the last row, so the cursor must go back before the
        // IBAN is read. When a main account is found, the cursor stays on it.
        if (!found)
            kontod.gotoBookmark(here);
        // Account numbers may be stored in printed groups; "EE12 3456" is written as "EE123456".
        pay.appendText("PayToAccount", zq::util::RemoveWhitespace(text(col(kontod, "IBAN"))));
    }
    writeIfNotNull(pay, "PayToName", d.omaFirma, "FIR_KOGUNIMI");
}

} // namespace zq::edoc
