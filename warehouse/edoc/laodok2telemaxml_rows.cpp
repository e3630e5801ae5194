/*
 * Writes the DocumentItem part of an e-document, with one ItemEntry for each record of the rows
 * dataset. AddDocumentItem walks the records and hands the open entry to the helpers, which read
 * the datasets where they stand and append to it, so the order of the calls is the order of the
 * elements. rowSums works out a row's discount or surcharge once, and both the price block and the
 * Addition block build on that result. The sign from RowContext turns quantities and sums but
 * leaves unit prices and percentages alone. Row weights are added up on the way and returned.
 */
#include "warehouse/edoc/laodok2telemaxml.h"

#include "warehouse/edoc/edokvalues.h"

// The item rows of the e-document writer.
namespace zq::edoc {

using namespace zq::edoc::detail;
using zq::db::DataSet;

namespace {

zq::Decimal times(const zq::Decimal& value, int sign) {
    return sign < 0 ? -value : value;
}

const zq::Decimal kHundred = zq::Decimal::fromInt(100);

// The referenced document's printed number when it has one, else its own.
QString referenceNumber(DataSet& ds) {
    const QVariant tegNr = col(ds, "DOK_TEG_NR");
    if (!text(tegNr).isEmpty())
        return tegNr.toString();
    return col(ds, "DOK_NR").toString();
}

// The caller keeps one refInfo per row and passes it in by reference. It starts null and is
// created by the first reference, so a row with two references gets one RefInfo with two
// SourceDocument children, and a row with none gets no empty RefInfo.
void appendReference(EDokElement& refInfo, const EDokElement& entry, const char* type, DataSet& ds) {
    if (refInfo.isNull())
        refInfo = entry.append("RefInfo");
    const EDokElement source = refInfo.append("SourceDocument");
    source.setAttribute("type", QLatin1String(type));
    source.appendText("SourceDocumentNum", referenceNumber(ds));
}

struct RowSums {
    zq::Decimal addition; // after discount minus before: negative for a discount
    zq::Decimal rate;     // the addition in per cent of the total before discount
    bool hasAddition = false;
};

// Reads the current record only, in the document's stored sign. A row of 200 before and 180 after
// discount gives an addition of -20 and a rate of -20 * 100 / 200 = -10.
RowSums rowSums(DataSet& rows) {
    RowSums r;
    const zq::Decimal before = dec(rows.value(QStringLiteral("KOKKU_VAL")));
    r.addition = dec(rows.value(QStringLiteral("KOKKU_SOOD_VAL"))) - before;
    r.hasAddition = !r.addition.isZero();
    // A total of zero cannot be divided by. The rate then stays zero while hasAddition may still
    // be true, so the Addition is written without AddRate and the unit price is left unchanged.
    if (!before.isZero())
        r.rate = (r.addition * kHundred).divided(before, 6);
    return r;
}

// Every type carries a row's discount or surcharge.
void writeAddition(const EDokElement& entry, DataSet& rows, const RowSums& r, int s) {
    if (!r.hasAddition)
        return;
    // A zero addition has already returned above, so "not greater than zero" means negative here.
    // The test uses the stored amount, before the sign is applied, so a credit document does not
    // turn a discount into a surcharge.
    const bool discount = !(r.addition > zq::Decimal());
    const EDokElement add = entry.append("Addition");
    add.setAttribute("addCode", discount ? QStringLiteral("DSC") : QStringLiteral("CHR"));
    add.appendText("AddContent", discount ? QStringLiteral("Soodustus") : QStringLiteral("Juurdehindlus"));
    add.appendText("AddBase", EDokAmount(times(dec(rows.value(QStringLiteral("KOKKU_VAL"))), s)));
    if (!r.rate.isZero())
        add.appendText("AddRate", EDokAmount(r.rate));
    // The sum keeps its own direction besides the document's: with the base 200 and the addition
    // -20, sign 1 writes 200 and -20, and sign -1 writes -200 and 20. AddRate is -10 in both
    // cases.
    add.appendText("AddSum", EDokAmount(times(r.addition, s)));
}

// Used for the selling types only; the others get just the Addition. The elements are appended in
// a fixed sequence, with writeAddition called between ItemSum and VAT.
void writePricesAndVat(const EDokElement& entry, const TLaoDok2TelemaXML::RowContext& ctx, DataSet& rows,
                       const RowSums& r) {
    const int s = ctx.sign;
    auto v = [&](const char* name) { return rows.value(QLatin1String(name)); };
    if (const QVariant price = v("HIND_VAL"); !isNull(price)) {
        const zq::Decimal p = dec(price);
        // The row's rate is applied to the unit price, so a price of 10 with a rate of -10 gives
        // an ItemPrice of 9 beside an ItemBasePrice of 10. Neither price takes the sign, because
        // the quantity carries it already.
        const zq::Decimal changed = r.hasAddition ? p + (p * r.rate).divided(kHundred, 6) : p;
        entry.appendText("ItemPrice", EDokAmount(changed));
        entry.appendText("ItemBasePrice", EDokAmount(p));
    }
    // Without an addition the two totals are equal, so either column gives the same sum.
    if (!isNull(v("KOKKU_SOOD_VAL")))
        entry.appendText("ItemSum",
                         EDokAmount(times(dec(v(r.hasAddition ? "KOKKU_SOOD_VAL" : "KOKKU_VAL")), s)));
    writeAddition(entry, rows, r, s);
    const zq::Decimal taxable = dec(v("KM_MAKSUST_VAL"));
    // The row's VAT is worked out here from the taxable sum and the rate, not read from a column:
    // 100 at 20 per cent gives 20.
    const zq::Decimal rowVat = (taxable * dec(v("KM_MAAR"))).divided(kHundred, 6);
    const EDokElement vat = entry.append("VAT");
    if (const QVariant kind = v("KM_LIIK"); !isNull(kind))
        vat.setAttribute("vatID", EDokVatId(integer(kind)));
    if (!isNull(v("KOKKU_SOOD")))
        vat.appendText("SumBeforeVAT", EDokAmount(times(dec(v("KOKKU_SOOD_VAL")), s)));
    if (const QVariant rate = v("KM_MAAR"); !isNull(rate))
        vat.appendText("VATRate", EDokAmount(dec(rate)));
    if (!rowVat.isZero())
        vat.appendText("VATSum", EDokAmount(times(rowVat, s)));
    // Under the special VAT arrangement the row's VAT is shown but not added.
    const bool specialRow = ctx.headKmsEri && integer(v("RIDA_KMS_ERI")) >= 3;
    // With a taxable sum of 100 and a VAT of 20 the total is 120 for an ordinary row and 100 for a
    // special one. Both conditions must hold for a special row: the flag of the head and a row
    // value of at least 3.
    const zq::Decimal total = taxable + (specialRow ? zq::Decimal() : rowVat);
    if (!total.isZero())
        entry.appendText("ItemTotal", EDokAmount(times(total, s)));
}

// Appends ItemReserve only when the row has a lot number, a best-before date or, for Desorder, a
// storage temperature. The quantity must come in already signed, as it is written unchanged.
void writeLotData(const EDokElement& entry, EDokTyyp t, DataSet& rows, const zq::Decimal& quantity) {
    auto v = [&](const char* name) { return rows.value(QLatin1String(name)); };
    const QString lot = isNull(v("SN_NUM")) ? QString() : text(v("SN_NUM"));
    const QString bestBefore = isNull(v("KOLBLIK_KUNI")) ? QString() : EDokDate(date(v("KOLBLIK_KUNI")));
    QString tempMin;
    QString tempMax;
    // Temperatures are read for Desorder alone. For other types both strings stay empty, so
    // AdditionalInfo is not written.
    if (t == EDokTyyp::Desorder) {
        if (const QVariant m = v("SAILITUS_TEMP_MIN"); !isNull(m))
            tempMin = m.toString();
        if (const QVariant m = v("SAILITUS_TEMP_MAX"); !isNull(m))
            tempMax = m.toString();
    }
    if (lot.isEmpty() && bestBefore.isEmpty() && tempMin.isEmpty() && tempMax.isEmpty())
        return;
    const EDokElement reserve = entry.append("ItemReserve");
    reserve.appendText("ReserveAmount", EDokAmount(quantity));
    reserve.appendText("LotNum", lot);
    if (!bestBefore.isEmpty())
        reserve.appendText("BestBefore", bestBefore);
    if (tempMin.isEmpty() && tempMax.isEmpty())
        return;
    const EDokElement extra = reserve.append("AdditionalInfo");
    // One Extension for each limit that is set; a row with only a minimum gets a single TempMin
    // entry.
    for (const auto& [name, value] : {std::pair{"TempMin", tempMin}, std::pair{"TempMax", tempMax}}) {
        if (value.isEmpty())
            continue;
        const EDokElement ext = extra.append("Extension");
        ext.setAttribute("extensionId", QStringLiteral("remarks"));
        ext.appendText("InfoName", QLatin1String(name));
        ext.appendText("InfoContent", value);
    }
}

} // namespace

// Moves rows from the first record to the end, but reads head, tellDok and koondDok at the record
// they stand on and never moves them itself.
TRowWeights TLaoDok2TelemaXML::AddDocumentItem(const EDokElement& document, const RowContext& ctx,
                                               DataSet& head, DataSet& rows, DataSet& tellDok,
                                               DataSet& koondDok) {
    // Appended before the dataset is tested, so a document with an inactive rows dataset still has
    // its DocumentItem element, only without entries.
    const EDokElement items = document.append("DocumentItem");
    TRowWeights weights;
    const EDokTyyp t = ctx.t;
    const bool buysSide = t == EDokTyyp::Order || t == EDokTyyp::Recadv;
    const QVariant currency = col(head, "VAL_KOOD");
    if (!rows.isActive())
        return weights;
    for (rows.first(); !rows.eof(); rows.next()) {
        auto v = [&](const char* name) { return rows.value(QLatin1String(name)); };
        const RowSums sums = rowSums(rows);
        const EDokElement entry = items.append("ItemEntry");

        // The seller's code is our own ART_ID when we sell and the partner's code when we buy. A
        // row without an ART_ID gets neither, even if PART_ART_ID is filled.
        if (!isNull(v("ART_ID"))) {
            if (sellsSide(t))
                entry.appendText("SellerItemCode", text(v("ART_ID")));
            else if (buysSide && !isNull(v("PART_ART_ID")))
                entry.appendText("SellerItemCode", text(v("PART_ART_ID")));
        }
        QString gtin;
        if (buysSide && !isNull(v("PART_ART_EAN")))
            gtin = v("PART_ART_EAN").toString();
        // The test is on the empty string, not on the type, so a buying row whose partner code is
        // missing or blank also falls back to JOON_KOOD.
        if (gtin.isEmpty() && !isNull(v("JOON_KOOD")))
            gtin = v("JOON_KOOD").toString();
        if (!gtin.isEmpty())
            entry.appendText("GTIN", gtin);
        writeIfNotNull(entry, "ItemDescription", rows, "LISASTR");

        // Weights are added as stored, without the document's sign.
        weights.neto += dec(v("REA_NETOKAAL"));
        weights.bruto += dec(v("REA_BRUTOKAAL"));

        const EDokElement unit = entry.append("ItemUnitRecord");
        writeIfNotNull(unit, "ItemUnit", rows, "YHIK");
        if (!isNull(currency))
            unit.appendText("Currency", text(currency));
        writeIfNotNull(entry, "BaseUnit", rows, "YHIK");

        const zq::Decimal quantity = times(dec(v("KOGUS")), ctx.sign);
        // Types outside these four write no quantity element. The quantity itself is still needed
        // for them, as Desorder passes it on to writeLotData.
        const char* quantityElement = t == EDokTyyp::Order     ? "AmountOrdered"
                                      : t == EDokTyyp::Invoice ? "AmountInvoiced"
                                      : t == EDokTyyp::Desadv  ? "AmountDespatched"
                                      : t == EDokTyyp::Recadv  ? "AmountAccepted"
                                                               : nullptr;
        if (quantityElement)
            entry.appendText(quantityElement, EDokAmount(quantity));

        if (sellsSide(t))
            writePricesAndVat(entry, ctx, rows, sums);
        else
            writeAddition(entry, rows, sums, ctx.sign);

        EDokElement refInfo;
        // The order is named on the row only when ctx.hasOrderRef is false, which keeps it from
        // being repeated on each row. Only an invoice refers to koondDok as well, and both then
        // share one RefInfo.
        if (!ctx.hasOrderRef && sellsSide(t) && tellDok.isActive() && !isNull(col(tellDok, "DOK_NR")))
            appendReference(refInfo, entry, "order", tellDok);
        if (t == EDokTyyp::Invoice && koondDok.isActive() && !isNull(col(koondDok, "DOK_NR")))
            appendReference(refInfo, entry, "desadv", koondDok);

        if (sellsSide(t) || t == EDokTyyp::Desorder)
            writeLotData(entry, t, rows, quantity);
    }
    return weights;
}

} // namespace zq::edoc
