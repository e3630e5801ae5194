// KoostaEArve's invoice information, sums, rows, attachment and payment.
#include "core/db/dataset.h"
#include "core/util/error.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "posting/einvoice/earvekoostaja_context.h"
#include "posting/print/fmldokprinterdata.h"
#include "ui/framework/xml_values.h"

namespace zq::einvoice::detail {

using zq::db::DataSet;

namespace {

// Serves both the head (a DataSet) and the current row (a FieldsOf), because valueOf is overloaded
// for the two. A missing value arrives at DateToXmlStr as an invalid QDate.
template <class Source> QString dateText(Source& ds, const char* field) {
    return zq::ui::DateToXmlStr(valueOf(ds, field).toDate());
}

// The document's VAT lines carry only KM_ID, so the rate kind is looked up here, whereas invoice
// rows bring their own KM_LIIK. An id that is not found counts as kind 0, which GetEArveVatId
// writes as "TAX".
int kmLiik(zq::ledger::TdmLaduMainData& ladu, int kmId) {
    const zq::ledger::TdmLaduMainData::TKMInfo* info = ladu.FindKMInfo(kmId);
    return info ? info->KM_LIIK : 0;
}

void addExtension(const IXMLExtensionRecordList& list, const QString& id, const QString& content) {
    const IXMLExtensionRecord record = list->Add();
    record->Set_extensionId(id);
    record->Set_InformationContent(content);
}

// The basis names a sales invoice to the same partner.
bool sourceInvoiceApplies(InvoiceContext& c, DataSet& basis) {
    // hasRow stands before the reads of the basis, so an empty or closed basis ends the test
    // early. The partner ids are compared as 64-bit integers, so the variants' own types do not
    // matter.
    return c.options.credit && !isMissing(c.head, "ALUSDOK_ID") && intOf(c.head, "ALUSDOK_KLASS") == 2 &&
           hasRow(basis) && intOf(basis, "TAHAB_LAEKUMIST") >= 1 && !isMissing(basis, "LAHTE_LADU") &&
           valueOf(basis, "PART_ID").toLongLong() == valueOf(c.head, "PART_ID").toLongLong();
}

void writeExtensions(InvoiceContext& c, const IXMLInvoiceInformation& info) {
    if (c.options.mode != EInvoiceSendMode::InvoiceCentre)
        return;
    const IXMLExtensionRecordList list = info->Extension();
    // The buyer's bank channel takes precedence: when it is set, the configured delivery channels
    // are not written at all.
    if (c.bankChannel) {
        addExtension(list, QStringLiteral("eakChannel"), QStringLiteral("INTERNET_BANK"));
    } else if (!c.options.deliveryChannels.isEmpty()) {
        // Works on a copy, as the options are const. Semicolons and line breaks both separate, and
        // blank pieces are dropped: "A; ;B" gives two eakChannel records, A and B.
        QString channels = c.options.deliveryChannels;
        channels.replace(u';', u'\n');
        for (const QString& line : channels.split(u'\n'))
            if (!line.trimmed().isEmpty())
                addExtension(list, QStringLiteral("eakChannel"), line.trimmed());
    }
    if (c.options.statusSent)
        addExtension(list, QStringLiteral("eakStatusAfterImport"), QStringLiteral("SENT"));
    addExtension(list, QStringLiteral("SoftwareId"), QStringLiteral("ORV"));
}

// The discount or markup of a row against its sum before discount.
void writeRowAddition(InvoiceContext& c, const IXMLItemEntry& entry) {
    // Needs ItemSum to be set already: the sum before discount is read back from the entry, so the
    // difference is taken against the amount as written, rounded to two decimals. Multiplying by
    // the sign takes the credit sign off again. Example on a debit invoice: 100 before and 90
    // after give a difference of -10, hence code DSC, rate -10 and sum -10.
    const zq::Decimal after = decimalOf(c.rowFields, "KOKKU_SOOD_VAL");
    const zq::Decimal before = zq::ui::XmlStrToDecimal(entry->ItemSum()) * c.sign;
    zq::Decimal difference = after - before;
    // With nothing before the discount and a positive sum after it, no percentage exists. The sum
    // after becomes the ItemSum and no addition is written.
    if (difference > zq::Decimal() && before.isZero()) {
        entry->Set_ItemSum(c.signedAmount(after));
        difference = zq::Decimal();
    }
    if (difference.isZero())
        return;
    const IXMLAdditionRecord addition = entry->Addition()->Add();
    // A zero base is kept away from the division; such a row can only have a negative difference
    // here and is written as DSC without a rate.
    const zq::Decimal rate =
        before.isZero() ? zq::Decimal() : difference.divided(before, 8) * zq::Decimal::fromInt(100);
    // The sign of the rate decides, not that of the difference, so that negative rows come out
    // right: -100 before and -110 after differ by -10, but the rate is +10 and the row is a
    // markup.
    const bool markup = !before.isZero() && rate > zq::Decimal();
    addition->Set_addCode(markup ? QStringLiteral("CHR") : QStringLiteral("DSC"));
    addition->Set_AddContent(markup ? QStringLiteral("Juurdehindlus") : QStringLiteral("Soodustus"));
    if (!before.isZero())
        addition->Set_AddRate(xmlAmount(rate));
    addition->Set_AddSum(c.signedAmount(difference));
}

void writeItemReserve(InvoiceContext& c, const IXMLItemEntry& entry) {
    const IXMLExtensionRecordList reserve = entry->ItemReserve();
    const EInvoiceSendMode mode = c.options.mode;
    if (c.withVat && (mode == EInvoiceSendMode::File || mode == EInvoiceSendMode::InvoiceCentre))
        addExtension(reserve, QStringLiteral("eakVatCode"), c.ladu.GetKMKood(intOf(c.rowFields, "KM_ID")));
    if (!isMissing(c.rowFields, "KOLBLIK_KUNI"))
        addExtension(reserve, QStringLiteral("ExpiredDate"), dateText(c.rowFields, "KOLBLIK_KUNI"));
    // Pairs of extension id and row field; blank values are left out. The field names must stay
    // literals, because FieldsOf finds them by address.
    for (const auto& [id, field] :
         {std::pair{"LotNumber", "SN_NUM"}, std::pair{"Producer", "ART_TOOTJA_BRAND"},
          std::pair{"ProduserCountry", "ART_RIIGI_KOOD_P"}})
        if (const QString value = textOf(c.rowFields, field).trimmed(); !value.isEmpty())
            addExtension(reserve, QLatin1String(id), value);
}

// Writes the row on which c.rows currently stands. ItemSum has to be set before writeRowAddition,
// which reads it and may replace it.
void writeRow(InvoiceContext& c, const IXMLInvoiceItemGroup& group) {
    FieldsOf& r = c.rowFields;
    const IXMLItemEntry entry = group->ItemEntry()->Add();
    if (const QString sn = textOf(r, "SN_NUM"); !sn.trimmed().isEmpty())
        entry->Set_SerialNumber(sn);
    entry->Set_SellerProductId(textOf(r, "ART_ID"));
    entry->Set_Description(textOf(r, "LISASTR"));
    if (!isMissing(r, "JOON_KOOD"))
        entry->Set_EAN(textOf(r, "JOON_KOOD"));
    writeItemReserve(c, entry);
    const IXMLItemEntry_ItemDetailInfo detail = entry->ItemDetailInfo()->Add();
    if (!isMissing(r, "YHIK"))
        detail->Set_ItemUnit(textOf(r, "YHIK"));
    detail->Set_ItemAmount(c.signedAmount(r, "KOGUS"));
    // The price stays unsigned. On a credit invoice the quantity and the sums carry the minus: -2
    // pieces at 5 make -10.
    detail->Set_ItemPrice(xmlAmount(decimalOf(r, "HIND_VAL")));
    entry->Set_ItemSum(c.signedAmount(r, "KOKKU_VAL"));
    writeRowAddition(c, entry);
    // The row's VAT is taken unrounded from the rate and the taxable amount.
    zq::Decimal rowVat;
    if (c.withVat) {
        // For example 22 % of 10.33 gives 2.2726, and signedRowAmount keeps all four decimals. The
        // base is KM_MAKSUST_VAL, while SumBeforeVAT below shows KOKKU_SOOD_VAL.
        rowVat =
            (decimalOf(r, "KM_MAAR") * decimalOf(r, "KM_MAKSUST_VAL")).divided(zq::Decimal::fromInt(100), 8);
        const IXMLVATRecord vat = entry->VAT();
        vat->Set_vatId(GetEArveVatId(intOf(r, "KM_LIIK")));
        vat->Set_SumBeforeVAT(c.signedAmount(r, "KOKKU_SOOD_VAL"));
        vat->Set_VATRate(xmlAmount(decimalOf(r, "KM_MAAR")));
        vat->Set_VATSum(c.signedRowAmount(rowVat));
    }
    // Under the special scheme a row of the scheme shows its VAT but leaves
    // it out of the row's total.
    const bool vatOutside = c.specialScheme && intOf(r, "RIDA_KMS_ERI") >= 3;
    // A net sum of 100 with VAT of 22 totals 122, or 100 for a row of the scheme. Without VAT on
    // the invoice rowVat is still zero and the total is the net sum.
    entry->Set_ItemTotal(
        c.signedRowAmount(decimalOf(r, "KOKKU_SOOD_VAL") + (vatOutside ? zq::Decimal() : rowVat)));
}

} // namespace

void writeInformation(InvoiceContext& c, const IXMLInvoice& invoice) {
    const IXMLInvoiceInformation info = invoice->InvoiceInformation();
    const IXMLInvoiceInformation_Type type = info->Type();
    type->Set_type(c.options.credit ? QStringLiteral("CRE") : QStringLiteral("DEB"));
    DataSet& basis = c.source.basis;
    if (sourceInvoiceApplies(c, basis)) {
        // DOK_TEG_NR is preferred; DOK_NR steps in only when that is blank.
        const QString number = textOf(basis, "DOK_TEG_NR").trimmed();
        type->Set_SourceInvoice(number.isEmpty() ? textOf(basis, "DOK_NR").trimmed() : number);
    }
    if (!isMissing(c.head, "LEPING_ID"))
        info->Set_ContractNumber(textOf(c.source.contract, "NIMI"));
    const QString documentName = textOf(c.head, "DOK_TEG_NIMI");
    info->Set_DocumentName(documentName.isEmpty() ? textOf(c.head, "DOK_TYYP_KOOD").trimmed() : documentName);
    info->Set_InvoiceNumber(c.invoiceNumber);
    info->Set_InvoiceContentText(textOf(c.head, "SELGITUS"));
    info->Set_PaymentReferenceNumber(textOf(c.head, "VIITENUMBER"));
    info->Set_InvoiceDate(dateText(c.head, "DOK_KUUP"));
    info->Set_DueDate(dateText(c.head, "MAKSE_KUUP"));
    writeExtensions(c, info);
}

void writeSums(InvoiceContext& c, const IXMLInvoice& invoice) {
    const IXMLInvoiceSumGroup sums = invoice->InvoiceSumGroup()->Add();
    sums->Set_InvoiceSum(c.signedAmount(c.head, "KOKKU_KM_TA_VAL"));
    if (!decimalOf(c.head, "YMARDUS_VAL").isZero())
        sums->Set_Rounding(c.signedAmount(c.head, "YMARDUS_VAL"));
    if (c.withVat) {
        // With the VAT lines closed the breakdown is missing, but TotalVATSum is still written,
        // since it comes from the head and is not added up here.
        if (c.vatRows.isActive())
            for (c.vatRows.first(); !c.vatRows.eof(); c.vatRows.next()) {
                const IXMLVATRecord vat = sums->VAT()->Add();
                vat->Set_vatId(GetEArveVatId(kmLiik(c.ladu, intOf(c.vatRows, "KM_ID"))));
                vat->Set_SumBeforeVAT(c.signedAmount(c.vatRows, "ALUNE_SUMMA"));
                vat->Set_VATRate(xmlAmount(decimalOf(c.vatRows, "KM_MAAR")));
                vat->Set_VATSum(c.signedAmount(c.vatRows, "MAKSU_SUMMA"));
            }
        sums->Set_TotalVATSum(c.signedAmount(c.head, "KAIBEMAKS_VAL"));
    }
    // Both amounts go out as the context holds them. GetArveSummad gives them already negative for
    // a credit invoice, so signing them here would turn them positive.
    sums->Set_TotalSum(xmlAmount(c.total));
    sums->Set_TotalToPay(xmlAmount(c.toPay));
    sums->Set_Currency(textOf(c.head, "VAL_KOOD"));
}

void writeRows(InvoiceContext& c, const IXMLInvoice& invoice) {
    // The group is added before the check below, so a document with closed rows still gets an
    // empty item group.
    const IXMLInvoiceItemGroup group = invoice->InvoiceItem()->InvoiceItemGroup()->Add();
    DataSet& rows = c.rows;
    FieldsOf& r = c.rowFields;
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next()) {
        const bool noText = isMissing(r, "LISASTR");
        // Only a row with no article, no text, zero quantity and zero sum is skipped as blank. If
        // just one of these is present and the text is missing, the error below ends the invoice,
        // with the earlier rows already written.
        if (isMissing(r, "ART_ID") && noText && decimalOf(r, "KOGUS").isZero() &&
            decimalOf(r, "KOKKU_SOOD_VAL").isZero())
            continue;
        if (noText)
            throw zq::util::EZQError(QStringLiteral("Arverea selgitus on e-arve juures kohustuslik"));
        writeRow(c, group);
    }
}

void writePayment(InvoiceContext& c, const IXMLInvoice& invoice) {
    if (!c.options.pdf.isEmpty()) {
        const IXMLAttachmentRecord file = invoice->AttachmentFile();
        if (!c.options.pdfName.isEmpty())
            file->Set_FileName(c.options.pdfName);
        // Base64 text is pure ASCII, so the Latin-1 conversion loses nothing.
        file->Set_FileBase64(QString::fromLatin1(c.options.pdf.toBase64()));
    }
    const IXMLPaymentInfo pay = invoice->PaymentInfo();
    pay->Set_Currency(textOf(c.head, "VAL_KOOD"));
    pay->Set_PaymentDescription(QStringLiteral("Arve ") + c.invoiceNumber);
    // PaymentRefId is left out: the format's schema has no such element in
    // the payment information (the reference stands in the invoice
    // information as PaymentReferenceNumber).
    pay->Set_Payable(c.options.credit ? QStringLiteral("NO") : QStringLiteral("YES"));
    pay->Set_PayDueDate(dateText(c.head, "MAKSE_KUUP"));
    // The same value as TotalToPay in the sum group; the two must stay equal.
    pay->Set_PaymentTotalSum(xmlAmount(c.toPay));
    pay->Set_PayerName(textOf(c.partner, "FULL_NAME"));
    pay->Set_PaymentId(c.invoiceNumber);
    pay->Set_PayToAccount(c.ownAccountNumber);
    pay->Set_PayToName(textOf(c.own, "FIR_KOGUNIMI"));
    if (!c.ownBic.isEmpty())
        pay->Set_PayToBIC(c.ownBic);
}

} // namespace zq::einvoice::detail
