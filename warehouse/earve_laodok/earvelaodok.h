#pragma once

#include "posting/einvoice/e_invoice_xml_binding.h"

#include <QString>

namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::warehouse {
class TdmLaduMainData;
}

// The warehouse program's side of a received e-invoice: the invoice
// accepted as a stock document. It lives apart from the register and the
// intake, which both programs share, because it works in the warehouse's
// stock-document engine; the window that accepts invoices calls it.
namespace zq::einvoice_imp {

class TdmEArveImp;

// The register row's invoice made into a new unconfirmed stock document in
// the engine (the seller's partner id given); its head id, or 0 when the
// row has a document already. A failure cancels the new document in the
// engine before it goes on. The document's head id is kept as the module's
// pending link until the document window confirms it.
int ImportToStockDocument(TdmEArveImp& imp, int eArveImpId, const zq::einvoice::IXMLInvoice& invoice,
                          int partnerId, zq::stockdocs::TdmLDokDesktop& engine,
                          zq::warehouse::TdmLaduMainData& ladu);
// The item of a row by our code, the supplier's code or the barcode.
QString FindItemForRow(TdmEArveImp& imp, const zq::einvoice::IXMLItemEntry& entry, int partnerId);

} // namespace zq::einvoice_imp
