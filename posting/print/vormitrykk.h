#pragma once

namespace zq::report {
class Report;
}

namespace zq::posting::print {

// The program's printing and preview of a loaded print form, as the window
// that runs a print data module gives it (the report engine's printing and
// preview need Qt Widgets, which the print data modules do without).
class TVormiTrykk {
public:
    virtual ~TVormiTrykk() = default;
    virtual void PrintReport(zq::report::Report& report) = 0;
    virtual void PreviewReport(zq::report::Report& report) = 0;
};

} // namespace zq::posting::print
