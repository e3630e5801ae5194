#pragma once

#include "finance/statements/dmdebkredvolg.h"

#include <QString>
#include <QStringList>

namespace zq::statements {

struct TReportRunContext;
class TfmDebKredVolgEtteAru;
class TDebKredMakseAknad;

// The parameter-set names of the debts reports: "DEB" or "KRE" followed by
// "_VOLG_ETTE_ARU".
QString DebKredVolgEntryName(zq::finance::DebKredMode mode);

// "Klientide võlad ja ettemaksud" and "Tarnijatele/Hankijatele võlad ja
// ettemaksud": the parameter dialog, then the report window with the
// dialog's choices, its ageing columns and its run. Null when the user
// cancelled. caption is the menu item's caption without its hot-key mark;
// makseAknad the window's payment-order windows (none: they do not open),
// which outlive it.
TfmDebKredVolgEtteAru* RunDebKredVolgEtteAru(TReportRunContext& context, zq::finance::DebKredMode mode,
                                             const QString& caption, const QStringList* params = nullptr,
                                             TDebKredMakseAknad* makseAknad = nullptr);

class TfmTasumataArvedAru;
// "Tarnijatega arveldamine": the payables' parameter dialog under its own
// entry "KRE_VOLG_ETTE_ARU_2", always grouped by sub-account, then the
// unpaid-invoices window with the dialog's accounts, sub-account and balance
// choice, run. Null when the user cancelled.
TfmTasumataArvedAru* RunTarnijategaArveldamine(TReportRunContext& context, const QString& caption);

} // namespace zq::statements
