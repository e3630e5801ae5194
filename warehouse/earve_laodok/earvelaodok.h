#pragma once

#include "posting/einvoice/e_invoice_xml_binding.h"

#include "core/db/decimal.h"

#include <QString>

#include <vector>

namespace zq::einvoice_imp {
class TdmEArveImp;
}

namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::ledger {
class TdmLaduMainData;
}

// The warehouse program's side of a received e-invoice: the invoice
// accepted as a stock document. It lives apart from the register and the
// intake, which both programs share, because it works in the warehouse's
// stock-document engine; the window that accepts invoices calls it.
namespace zq::warehouse {

// One VAT line of a received invoice: the taxable amount of its entries of
// one rate and their tax as the invoice states it (signed as the document).
struct TEArveVatLine {
    int kmId = 0;
    zq::Decimal base;
    zq::Decimal tax;
};

// The register row's invoice made into a new unconfirmed stock document in
// the engine (the seller's partner id given); its head id, or 0 when the
// row has a document already. A failure cancels the new document in the
// engine before it goes on. The document's head id is kept as the module's
// pending link until the document window confirms it. The invoice's VAT
// lines, one per rate, go into the document where its form keeps them as
// typed (WriteVatLines); with vatLines given they are handed out instead,
// for a caller whose window binds the form only after the conversion.
int ImportToStockDocument(einvoice_imp::TdmEArveImp& imp, int eArveImpId,
                          const zq::einvoice::IXMLInvoice& invoice, int partnerId,
                          zq::stockdocs::TdmLDokDesktop& engine, zq::ledger::TdmLaduMainData& ladu,
                          std::vector<TEArveVatLine>* vatLines = nullptr);
// The VAT lines written into the open document when its form keeps them as
// typed from the supplier's papers and none are typed yet: the engine
// computes none there, and without them the document shows no VAT and its
// entry posts none. A form that computes its lines from the rows, or has
// none, leaves this to the engine. True when lines were written.
bool WriteVatLines(zq::stockdocs::TdmLDokDesktop& engine, const std::vector<TEArveVatLine>& lines);
// The item of a row by our code, the supplier's code or the barcode.
QString FindItemForRow(einvoice_imp::TdmEArveImp& imp, const zq::einvoice::IXMLItemEntry& entry,
                       int partnerId);

} // namespace zq::warehouse
