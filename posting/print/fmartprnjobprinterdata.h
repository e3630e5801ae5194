#pragma once

#include "posting/print/fmhkiriprinterdata.h"

namespace zq::posting::print {

// The print data of item labels (print-form class 22): the price-list print
// data over a label job or a stock document, with the label forms.
class TfmArtPrnJobPrinterData : public TfmHKiriPrinterData {
    Q_OBJECT
public:
    static constexpr int kLabelFormClass = 22;

    explicit TfmArtPrnJobPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmArtPrnJobPrinterData() override;
};

} // namespace zq::posting::print
