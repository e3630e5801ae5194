#pragma once

#include "finance/statements/calcaruanne.h"
#include "finance/statements/kujuarucache.h"

#include <functional>

namespace zq::db {
class Transaction;
}

namespace zq::statements {

// The run parameters of a run-parameter list (the names the parameter
// dialog saves under).
CalcRunParams calcParamsFromList(const QStringList& params);
// The rate-day code of an item of the dialog's "Esituskursi päev" ("Aruandelt",
// "Tehingukuup", "Bilansikuup"): 0 keeps the description's day.
int RateDayOfItem(int item);

// One calculated financial statement, kept by the value cache after a run
// without a dialog and answering its values by name.
class TdmKujuAru : public TdmCachedAruBaas {
public:
    // company: the open company's database; central: the central one (for
    // general statements), may be null.
    TdmKujuAru(KujuAruCacheHost& host, zq::db::Transaction& company, zq::db::Transaction* central,
               CalcMainData* mainData = nullptr);

    // Loads statement aruId (own when omaYld is 1, else general), registers
    // in the cache under (aruId, omaYld), calculates and unregisters keeping
    // the module only on success. A non-owner that failed is freed by the
    // cache before this returns: the caller must not use it afterwards.
    bool Run(int aruId, int omaYld, const CalcRunParams& params);
    // The two halves of Run: the description, then the registered run.
    bool Load(int aruId, int omaYld);
    bool RunLoaded(int aruId, int omaYld, const CalcRunParams& params);
    double GetValue(const QString& variable, bool& found) override;
    // The grouped line at the visible index (0-based) with its detail-row
    // captions loaded (once); null when there is no such line or it is not
    // grouped.
    TCalcAruMasterRida* PrepareLineDetails(int visibleIndex);

    // Writes the statement (or a detail list of one of its lines) as
    // separated text, one call of writeRow per row (ending in CR LF): the
    // header row of full column titles (the statement's own, or every list's
    // with all sums), then each visible line. With details a grouped line's
    // visible detail rows follow it; without all sums they carry the
    // statement's default detail sums (GetDetRidadeExpSummad) only, and no
    // header of their own.
    // Every title and cell passes through cellText, which makes it safe for
    // the separator (a value can never split a column or a row).
    void ExportText(TAruMaster& source, QChar separator, bool allSums, bool details,
                    const std::function<void(const QString& row)>& writeRow,
                    const std::function<QString(const QString& text)>& cellText);

    TCalcAruanne& calc() { return m_calc; }
    bool OutsideRun = false;

private:
    QString exportRow(TAruMaster& source, const TAruRida* line, QChar separator, bool allSums,
                      const std::function<QString(const QString& text)>& cellText) const;

    zq::db::Transaction& m_company;
    zq::db::Transaction* m_central;
    TCalcAruanne m_calc;
    // The default detail sums while an export runs.
    QStringList m_exportSums;
};

// The statement launcher of a cache miss: a run without a dialog whose
// module stays in the cache. A statement that does not exist raises
// "Viga: ei leia aruannet '<Oma><id>'"; an error inside the run stays in it.
KujuAruCacheHost::Launcher makeKujuAruLauncher(KujuAruCacheHost& host, zq::db::Transaction& company,
                                               zq::db::Transaction* central,
                                               CalcMainData* mainData = nullptr);

} // namespace zq::statements
