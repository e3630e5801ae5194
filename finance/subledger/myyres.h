#pragma once

#include "finance/subledger/omresbaas.h"

namespace zq::subledger {

// The sales ledger: receivables booked on the debit side (direction 1),
// its rows from MYYGIRES_READ_2. Nothing else differs from the purchases.
class TdmMyyRes : public TdmOMResBaas {
public:
    using TdmOMResBaas::TdmOMResBaas;
    int GetSuund() const override { return 1; }

protected:
    QString ReadProcedure() const override { return QStringLiteral("MYYGIRES_READ_2"); }
};

} // namespace zq::subledger
