#pragma once

// The entry checks of the journal module's open entry: the accounts' period
// of use, dimension rules and allowed cash-flow classes before posting, and
// the repair of a row write that failed for a master record the company
// lacks.

#include <QString>

namespace zq::util {
class EZQError;
}

namespace zq::journal {
class TdmKanne;
}

namespace zq::journal::checks {

class TKanneChecks {
public:
    explicit TKanneChecks(TdmKanne& kanne);
    TKanneChecks(const TKanneChecks&) = delete;
    TKanneChecks& operator=(const TKanneChecks&) = delete;

    // The row validity check before posting; true: posting may go on.
    // Accounts out of their period of use stop the posting; broken
    // dimension rules stop it from the company's strict date on and
    // otherwise only warn; cash-flow classes never stop it. The user sees
    // the first offending row.
    bool CheckAccountsBeforePost();
    // The current row against its account's dimension rules and allowed
    // cash-flow classes; false with the reasons added to text (when given)
    // and wrongFields set for a dimension the rules refuse.
    bool CheckRowDimensions(QString* text, bool* wrongFields);
    // Copies the master record a failed row write missed from the central
    // database; true: write the row again (kanne_checks_repair.cpp).
    bool RepairRowPostError(const zq::util::EZQError& error);

private:
    // Rule 1: the field must be empty; rule 3: it must be filled.
    bool checkDimensionRule(const QString& field, int rule, QString& missing, QString& forbidden);

    TdmKanne& m_kanne;
};

} // namespace zq::journal::checks
