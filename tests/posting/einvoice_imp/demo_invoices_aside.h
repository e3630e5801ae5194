#pragma once

#include <QStringList>

namespace zq::test {

// The demo's own received e-invoices (and their import session) set aside,
// for the cases that take in or write register rows of their own and count
// what the register holds.
inline QStringList demoReceivedInvoicesAside() {
    return {QStringLiteral("DELETE FROM IMP_SESS S WHERE EXISTS (SELECT 1 FROM E_ARVE_IMP A WHERE "
                           "A.IMP_SESS_ID = S.IMP_SESS_ID)"),
            QStringLiteral("DELETE FROM E_ARVE_IMP")};
}

} // namespace zq::test
