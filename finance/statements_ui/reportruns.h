#pragma once

#include "finance/statements_ui/fmkaibmik.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QMdiArea;
class QWidget;

namespace zq::db {
class Database;
}
namespace zq::ui {
struct TWindowServices;
}
namespace zq::ledger {
class TZQPreferences;
}

namespace zq::statements {

class TdmKaibmik;
class TdmReskontra;
class TfmReskontra;
class TdmPaevaraamat;
class TdmPearaamat;
class TfmPearaamat;
class TfmPeaFil;
class TfmPaeFil;
class TfmPaevaraamat;
class TfmPeaFilVal;

// What the finance program hands the day-book and trial-balance runs: the
// services, the open company, where the windows go, the preferences of the
// report memory and the opening of an entry.
struct TReportRunContext {
    zq::ui::TWindowServices& services;
    zq::db::Database& company;
    // The client area of the main window; null: the windows are top-level.
    QMdiArea* area = nullptr;
    QWidget* owner = nullptr;
    // The report memory's preferences (the main data module's); each report
    // reads its two boxes and "cbAruFirmaEraldi" from them. Unset: the
    // preferences window's defaults.
    const zq::ledger::TZQPreferences* preferences = nullptr;
    // Boxes that take the place of the preferences (not owned), when set.
    QCheckBox* cbPaevaraamat = nullptr;
    QCheckBox* cbPaevaraamatEraldi = nullptr;
    QCheckBox* cbKaibeandmik = nullptr;
    QCheckBox* cbKaibeandmikEraldi = nullptr;
    QCheckBox* cbPearaamat = nullptr;
    QCheckBox* cbPearaamatEraldi = nullptr;
    QCheckBox* cbReskontra = nullptr;
    QCheckBox* cbReskontraEraldi = nullptr;
    // Opens an entry of a report's row; not owned, outlives the windows.
    // Null: no entry opens.
    TKanneOpener* kanne = nullptr;
};

// The day-book conditions into the data module's parameters. A value that
// does not convert raises EZQError with the message the run shows.
void FillPaevaraamatParams(const TfmPaeFil& filter, TdmPaevaraamat& data, bool stateAccounting);
// The trial balance's conditions into the account query's parameters.
void FillKaibmikParams(const TfmPeaFilVal& filter, TdmKaibmik& data, bool stateAccounting);
// The general ledger's conditions into the ledger query's parameters.
void FillPearaamatParams(const TfmPeaFil& filter, TdmPearaamat& data, bool stateAccounting);
// The sub-ledger balances' conditions into the header query's parameters.
void FillReskontraParams(const TfmPeaFilVal& filter, TdmReskontra& data, bool stateAccounting);

// The menu commands "Päevaraamat" and "Käibeandmik": the conditions dialog
// (again while a value is refused), then the report window. Null when the
// user cancelled or the report was empty.
TfmPaevaraamat* RunPaevaraamat(TReportRunContext& context, const QStringList* params = nullptr);
TfmKaibmik* RunKaibmik(TReportRunContext& context, const QStringList* params = nullptr);
// The menu command "Pearaamat": the conditions dialog (again while a value
// is refused), then the ledger window; null when the user cancelled.
TfmPearaamat* RunPearaamat(TReportRunContext& context, const QStringList* params = nullptr);
// The menu command "Reskontro" (and the link "RESKONTRA"): the conditions,
// then the sub-ledger balances, by currency with "Eralda valuutad".
TfmReskontra* RunReskontra(TReportRunContext& context, const QStringList* params = nullptr);

} // namespace zq::statements
