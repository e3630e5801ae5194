#pragma once

#include "posting/print/fmldokprinterdata.h"
#include "warehouse/edoc/laodok2telemaxml.h"

namespace zq::edoc {

// The stock-document print data switched to e-document use: besides what a
// print form sees, the VAT rows carry their kind, the rows the partner's own
// code and barcode of the item, the basis document its chain of four further
// bases, and two details follow the rows: the order each row came from
// (TELL_DOKUMENT) and the document it was consolidated from
// (KOONDATUD_DOKUMENT).
class EDokPrinterData : public zq::posting::print::TfmLDokPrinterData {
    Q_OBJECT
public:
    explicit EDokPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~EDokPrinterData() override;

    bool OpenData(int id) override;
    void CloseData() override;

    // The datasets the writer reads, open on the document after OpenData.
    TLaoDokAndmed andmed();
};

} // namespace zq::edoc
