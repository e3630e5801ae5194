#pragma once

class QString;

namespace zq::payroll {

// The payment dialog the sick-benefit command of the certificates list
// shows (the main window has it): true when the user confirmed the payment
// the text describes.
class THaigusHyvitiseMaksmine {
public:
    virtual ~THaigusHyvitiseMaksmine() = default;
    virtual bool kinnitaMaksmine(const QString& tekst) = 0;
};

} // namespace zq::payroll
