/*
 * Binds the price-list print data to form class 22; opening, reading and closing are inherited
 * unchanged.
 */
#include "posting/print/fmartprnjobprinterdata.h"

namespace zq::posting::print {

TfmArtPrnJobPrinterData::TfmArtPrnJobPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent)
    : TfmHKiriPrinterData(mainData, kLabelFormClass, parent) {}

TfmArtPrnJobPrinterData::~TfmArtPrnJobPrinterData() = default;

} // namespace zq::posting::print
