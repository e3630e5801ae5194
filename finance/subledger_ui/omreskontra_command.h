#pragma once

#include <QPointer>

class QMdiArea;
class QWidget;

namespace zq::ledger {
class TdmZQMainData;
class TZQPreferences;
} // namespace zq::ledger
namespace zq::statements {
class TKanneOpener;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::subledger {

class TfmOMResFil;
class TfmOMReskontra;

enum class ReskontraLiik { Ostu = 0, Myygi = 1 };

// What the finance program hands the ledger commands: the services, the
// company's main data module, where the window goes and how an entry opens.
struct TReskontraContext {
    zq::ui::TWindowServices& services;
    zq::ledger::TdmZQMainData& dm;
    QMdiArea* area = nullptr;
    QWidget* owner = nullptr;
    // The report memory's switches; unset: the preferences' defaults.
    const zq::ledger::TZQPreferences* preferences = nullptr;
    // Opens an entry (the ledgers open version 0); not owned, outlives the
    // windows and modules made. Null: no entry opens.
    zq::statements::TKanneOpener* kanne = nullptr;
};

// The menu commands "Ostureskontra" and "Müügireskontra": the filter, the
// ledger module of the choice, the window and its first read. Null when the
// user cancelled, the result was empty (the window closed with the
// message) or the opening failed (the error shown).
TfmOMReskontra* RunReskontra(TReskontraContext& context, ReskontraLiik liik);

// The filter's values into a ledger module's selection; a date that does not
// convert raises EZQError before any window exists.
void FillReskontraSelection(const TfmOMResFil& filter, class TdmOMResBaas& data);

} // namespace zq::subledger
