// The e-invoice binding (posting/einvoice/e_invoice_xml_binding): received
// e-invoice files and stored e-invoice XML read through the typed nodes.
//
// Input: the bytes of a document.
// Checks: only EXmlLoadError and EZQError come out; a document read through
// the binding (which adds the elements it reads) writes out, loads again and
// reads the same values.

#include "core/util/xml_loader.h"
#include "fuzz/fuzz_support.h"
#include "posting/einvoice/e_invoice_xml_binding.h"

using namespace zq::einvoice;

namespace {

// A walk over the parts every reader of received invoices touches; the
// values read are joined so that two walks can be compared.
QString walk(const IXMLE_Invoice& root) {
    QString seen = root->Header()->Date() + root->Header()->FileId();
    const IXMLInvoiceList invoices = root->Invoice();
    for (int i = 0; i < invoices->Count() && i < 8; ++i) {
        const IXMLInvoice inv = invoices->Items(i);
        seen += inv->invoiceId() + inv->sellerRegnumber();
        seen += inv->InvoiceParties()->SellerParty()->Name();
        seen += inv->InvoiceParties()->BuyerParty()->ContactData()->E_mailAddress();
        seen += inv->InvoiceInformation()->Type()->type() + inv->InvoiceInformation()->InvoiceNumber();
        for (int g = 0; g < inv->InvoiceSumGroup()->Count() && g < 4; ++g) {
            const IXMLInvoiceSumGroup sums = inv->InvoiceSumGroup()->Items(g);
            seen += sums->TotalSum();
            for (int v = 0; v < sums->VAT()->Count() && v < 8; ++v)
                seen += sums->VAT()->Items(v)->VATSum();
        }
        const IXMLInvoiceItemGroupList groups = inv->InvoiceItem()->InvoiceItemGroup();
        for (int g = 0; g < groups->Count() && g < 4; ++g)
            for (int r = 0; r < groups->Items(g)->ItemEntry()->Count() && r < 16; ++r) {
                const IXMLItemEntry row = groups->Items(g)->ItemEntry()->Items(r);
                seen += row->Description() + row->ItemSum() + row->VAT()->VATRate();
            }
        for (int a = 0; a < inv->AdditionalInformation()->Count() && a < 4; ++a) {
            const IXMLExtensionRecord rec = inv->AdditionalInformation()->Items(a);
            if (const IXMLClientSaldo saldo = rec->CustomContent()->AsClientSaldo())
                seen += saldo->SaldoTotal()->Sum();
        }
        seen += inv->AttachmentFile()->FileName() + inv->PaymentInfo()->PaymentTotalSum();
    }
    seen += root->Footer()->TotalAmount();
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    IXMLE_Invoice root;
    QString first;
    try {
        root = LoadE_InvoiceFromXml(bytes);
        if (!root)
            return 0;
        first = walk(root);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    const QByteArray written = root->OwnerDocument()->SaveToXml();
    IXMLE_Invoice again;
    try {
        again = LoadE_InvoiceFromXml(written);
    } catch (const zq::util::EZQError& e) {
        zqfuzz::check(false, "a document the binding wrote does not load again", e.message());
    }
    zqfuzz::check(bool(again), "a written e-invoice lost its root", QString::fromUtf8(written.left(200)));
    zqfuzz::check(walk(again) == first, "a written e-invoice reads other values",
                  QString::fromUtf8(written.left(200)));
    return 0;
}
