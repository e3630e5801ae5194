#include "posting/print/fmartprnjobprinterdata.h"

namespace zq::printdata {

TfmArtPrnJobPrinterData::TfmArtPrnJobPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmHKiriPrinterData(mainData, kLabelFormClass, parent) {}

TfmArtPrnJobPrinterData::~TfmArtPrnJobPrinterData() = default;

} // namespace zq::printdata
