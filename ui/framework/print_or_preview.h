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

// The program's step before a print, as the start-up hands it to the
// document windows: true when the print may go ahead; preview runs the
// window's own preview when the step offers it instead.
class TPrintGate {
public:
    virtual ~TPrintGate() = default;
    virtual bool ReadyToPrint(const zq::report::Report& report, const std::function<void()>& preview) = 0;
    // Sends a filled form that passed the step, with its copy count, to the
    // printer: by default the report engine's printing to the form's own
    // printer.
    virtual void Print(zq::report::Report& report);
};

// The step every print of a program takes: ReadyToPrint above.
class TPrintOrPreviewGate final : public TPrintGate {
public:
    bool ReadyToPrint(const zq::report::Report& report, const std::function<void()>& preview) override {
        return zq::ui::ReadyToPrint(report, preview);
    }
};

} // namespace zq::ui
