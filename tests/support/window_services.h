#pragma once

#include "ui/framework/txtprintexport.h"
#include "ui/framework/window_services.h"

#include <optional>

namespace zq::test {

// The program's answers as a test gives them: each the default until the
// test sets it; the asks of the search values' preference are counted.
class WindowAnswers final : public zq::ui::TWindowProgram {
public:
    bool perCompanySearchValues = false;
    std::optional<bool> infoSystemInUse;
    std::optional<bool> pdfAllowed;
    bool ediClientInUse = false;
    int perCompanyAsks = 0;

    bool PerCompanySearchValues() override {
        ++perCompanyAsks;
        return perCompanySearchValues;
    }
    std::optional<bool> InfoSystemInUse() override { return infoSystemInUse; }
    std::optional<bool> PdfAllowed() override { return pdfAllowed; }
    bool EdiClientInUse() override { return ediClientInUse; }
};

// A window services set the way a program's start-up makes one: the export
// and text-print modules made on first use and freed with the set, no
// company, nothing else installed. A test sets what else it needs.
struct WindowServicesSet {
    zq::ui::TWindowServices services;
    zq::ui::TTxtOutputModules output{services};
};

} // namespace zq::test
