#pragma once

#include <QString>

namespace zq::payroll {

// The display texts of the person choices of the payroll reports and runs:
// the person type (0 all, 1 employees, 2 others) and the management or
// supervisory board membership (0 no filter, 1 either, 2 management,
// 3 supervisory, 4 neither). An unknown value has an empty text.
QString GetIsikuTyypNimi(int tyyp);
QString GetJuhatusNoukoguNimi(int liige);

} // namespace zq::payroll
