#pragma once

#include <QString>

namespace zq::payroll {

// The text of a payroll order's payment state (MAKSE_SEISUND): "Pole
// makstud", "Makse töös", "Makse teostatud"; another value as its number.
QString GetMakseSeisundNimi(int seisund);

} // namespace zq::payroll
