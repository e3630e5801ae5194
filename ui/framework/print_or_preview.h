#pragma once

#include <functional>

namespace zq::report {
class Report;
}

namespace zq::ui {

// Whether a print of the report reaches a printer: the one the report
// names, else the system's default printer.
bool PrinterAvailable(const zq::report::Report& report);

// The step before every print command: true when a printer is there and the
// print may go ahead. Without one the user is told so and offered the
// preview instead, from which the document is saved as a PDF file; the
// preview runs when the user takes it, and the answer is false.
bool ReadyToPrint(const zq::report::Report& report, const std::function<void()>& preview);

} // namespace zq::ui
