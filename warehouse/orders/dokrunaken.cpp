/*
 * Answers the optional questions neutrally: the document date stays, zero invoices are sent,
 * errors are dropped.
 */
#include "warehouse/orders/dokrunaken.h"

namespace zq::orders {

TarneKuupaevAnswer TDokRunAken::RunAskTarneKuupaev(const QDate&, const QDate&) {
    return TarneKuupaevAnswer::No;
}

int TDokRunAken::RunSaadaEArve(int, int) {
    return 0;
}

void TDokRunAken::RunOutputError(const QString&) {}

} // namespace zq::orders
