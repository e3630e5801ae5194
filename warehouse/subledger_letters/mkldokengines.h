#pragma once

#include <memory>

namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::warehouse {

// Where the reminder letters get the stock-document engine of their fee
// invoices: the warehouse program's, over the open company's document types.
// A letter module without one makes and deletes no fee invoice.
class TMkLDokEngines {
public:
    virtual ~TMkLDokEngines() = default;
    virtual std::unique_ptr<zq::stockdocs::TdmLDokDesktop> MakeLDokEngine() = 0;
};

} // namespace zq::warehouse
