/*
 * Resets the reused parameters by assigning a fresh object, with two flags saved around the
 * assignment.
 */
#include "payroll/calc/palgaperarvutparams.h"

namespace zq::payroll {

void TPalgaPerArvutParams::SetDefaults() {
    const bool kinnitamata = NaitaKinnitamata;
    const bool kinnitatud = NaitaKinnitatud;
    *this = TPalgaPerArvutParams{};
    NaitaKinnitamata = kinnitamata;
    NaitaKinnitatud = kinnitatud;
}

} // namespace zq::payroll
