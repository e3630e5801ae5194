// The values the register keeps of a received e-invoice
// (posting/einvoice_imp ReadReceivedInvoice), read through the binding's
// read view.
//
// Input: the first byte picks the source kind (file, centre, channel) and
// whether channel bytes come with it; the rest is the document.
// Checks: only EXmlLoadError and EZQError come out; the read view leaves
// the document byte for byte as it came; an attachment name is one plain
// file name; the info line of the posting is made without an error.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "posting/einvoice/e_invoice_xml_binding.h"
#include "posting/einvoice_imp/dmearveimp.h"

using namespace zq::einvoice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const int pick = input.takeByte();
    const int kind = (pick & 3) == 0 ? 1 : (pick & 3) == 1 ? 3 : 4 + (pick & 3) % 3;
    const QByteArray channelBytes = (pick & 4) ? QByteArray("%PDF-kanal") : QByteArray();
    const QByteArray bytes = input.rest();
    IXMLE_Invoice root;
    try {
        root = LoadE_InvoiceFromXml(bytes);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    if (!root)
        return 0;
    root->OwnerDocument()->SetReadView(true);
    const QByteArray before = root->OwnerDocument()->SaveToXml();
    const IXMLInvoiceList invoices = root->Invoice();
    for (int i = 0; i < invoices->Count() && i < 8; ++i) {
        const QString line = zq::einvoice_imp::TdmEArveImp::InvoiceSummaryText(invoices->Items(i));
        zqfuzz::check(line.contains(QStringLiteral(" nr ")), "an info line without its number", line);
        try {
            const auto v = zq::einvoice_imp::ReadReceivedInvoice(invoices->Items(i), kind,
                                                                 QStringLiteral("../a:b.pdf"), channelBytes);
            zqfuzz::check(!v.attachmentName.contains(u'/') && !v.attachmentName.contains(u'\\'),
                          "an attachment name holds a path", v.attachmentName);
            zqfuzz::check(v.attachment.isEmpty() == v.attachmentName.isEmpty(),
                          "an attachment without a name or a name without one", v.attachmentName);
        } catch (const zq::util::EZQError&) {
        }
    }
    zqfuzz::check(root->OwnerDocument()->SaveToXml() == before, "reading a received invoice changed it",
                  QString::fromUtf8(bytes.left(200)));
    return 0;
}
