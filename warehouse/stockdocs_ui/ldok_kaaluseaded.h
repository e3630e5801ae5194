#pragma once

#include "warehouse/scale/autoscalesettings.h"

namespace zq::stockdocs {

// The workstation's scale as the preferences give it at the moment of
// asking (F8 in the rows of a stock-document window).
class TLDokKaaluSeaded {
public:
    virtual zq::scale::TAutoScaleSettings KaaluSeaded() const = 0;

protected:
    ~TLDokKaaluSeaded() = default;
};

} // namespace zq::stockdocs
