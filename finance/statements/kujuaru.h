#pragma once

#include "finance/banking/esindaja_allikas.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/kujuarucache.h"

#include <functional>
#include <memory>

namespace zq::db {
class Transaction;
}
namespace zq::banking {
class TdmZT5Com;
class TDMEsindajaWrap;
class TDSEsindajaWrap;
} // namespace zq::banking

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
    // The representative goes first: freeing the module tells the hub nothing.
    ~TdmKujuAru() override;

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

    // --- the statement at the automation hub ---------------------------
    // Publishes the statement to the hub's current action: the module's
    // representative with the dataset "Aruanne" (the visible lines) and
    // "DrillDown" (the visible detail rows of the current line). Nothing
    // happens without the hub; a second call does nothing.
    void Publish(zq::banking::TdmZT5Com* hub);
    bool Published() const { return m_dm != nullptr; }
    // Makes the visible line whose number is text (a leading "R" or "r"
    // ignored) the current line; false, with the walk past the last line,
    // when there is none.
    bool FindLine(const QString& text);
    // Makes the current line the one "DrillDown" serves, its detail-row
    // captions loaded; true when that line is grouped.
    bool SelectDetailLine();
    // The line "DrillDown" serves, or null.
    TCalcAruMasterRida* detailLine() const { return m_detailLine; }

    // The hub's requests (answers through the representatives).
    void DMEsindajaWrap1GetFieldAsString(const QString& name);
    void DMEsindajaWrap1GetFieldAsDouble(const QString& name);
    void DMEsindajaWrap1Vabasta();
    void dseAruanneFirst();
    void dseAruanneNext();
    void dseAruanneLastPrev();
    void dseAruanneGetRecordCount();
    void dseAruanneGetIsEmpty();
    void dseAruanneGetFieldAsString(const QString& name);
    void dseAruanneGetFieldAsInteger(const QString& name);
    void dseAruanneGetFieldAsDouble(const QString& name);
    void dseAruanneGetFieldIsNull(const QString& name);
    void dseAruanneLocate(const QString& field, const QString& value);
    void dseAruanneDrilldown(const QString& field);
    void dseDrillDownFirst();
    void dseDrillDownNext();
    void dseDrillDownLastPrev();
    void dseDrillDownGetRecordCount();
    void dseDrillDownGetIsEmpty();
    void dseDrillDownGetFieldAsString(const QString& name);
    void dseDrillDownGetFieldAsInteger(const QString& name);
    void dseDrillDownGetFieldAsDouble(const QString& name);
    void dseDrillDownGetFieldIsNull(const QString& name);

private:
    QString exportRow(TAruMaster& source, const TAruRida* line, QChar separator, bool allSums,
                      const std::function<QString(const QString& text)>& cellText) const;

    // The hub's requests to the representative, answered by the module.
    class TModuleAnswers final : public zq::banking::TDMEsindajaAllikas {
    public:
        explicit TModuleAnswers(TdmKujuAru& m)
            : m_m(m) {}
        void Vabasta() override;
        void GetFieldAsString(const QString& name) override;
        void GetFieldAsDouble(const QString& name) override;

    private:
        TdmKujuAru& m_m;
    };
    // The walk over "Aruanne" (the visible lines) or, detail set,
    // "DrillDown" (the detail rows of the current line).
    class TWalkAnswers final : public zq::banking::TDSEsindajaAllikas {
    public:
        TWalkAnswers(TdmKujuAru& m, bool detail)
            : m_m(m)
            , m_detail(detail) {}
        void First() override;
        void Next() override;
        void Last() override;
        void Prev() override;
        void GetFieldAsString(const QString& name) override;
        void GetFieldAsInteger(const QString& name) override;
        void GetFieldAsDouble(const QString& name) override;
        void GetFieldAsDate(const QString& name) override;
        void GetFieldIsNull(const QString& name) override;
        void GetIsEmpty() override;
        void GetRecordCount() override;
        void GetFirstFieldName() override;
        void GetNextFieldName() override;
        void Locate(const QString& field, const QString& value) override;
        void Drilldown(const QString& field) override;

    private:
        // The answer "no source": a request this dataset does not serve.
        void noSource();

        TdmKujuAru& m_m;
        const bool m_detail;
    };

    zq::db::Transaction& m_company;
    zq::db::Transaction* m_central;
    TCalcAruanne m_calc;
    // The default detail sums while an export runs.
    QStringList m_exportSums;
    // The line whose detail rows "DrillDown" serves.
    TCalcAruMasterRida* m_detailLine = nullptr;
    // The answers outlive the representatives that ask them.
    TModuleAnswers m_dmAnswers{*this};
    TWalkAnswers m_aruanneAnswers{*this, false};
    TWalkAnswers m_drillDownAnswers{*this, true};
    // Set while the module goes on its own: the hub's release then frees
    // nothing.
    bool m_leaving = false;
    std::unique_ptr<zq::banking::TDMEsindajaWrap> m_dm;
    std::unique_ptr<zq::banking::TDSEsindajaWrap> m_dseAruanne;
    std::unique_ptr<zq::banking::TDSEsindajaWrap> m_dseDrillDown;
};

// The statement launcher of a cache miss: a run without a dialog whose
// module stays in the cache. A statement that does not exist raises
// "Viga: ei leia aruannet '<Oma><id>'"; an error inside the run stays in it.
KujuAruCacheHost::Launcher makeKujuAruLauncher(KujuAruCacheHost& host, zq::db::Transaction& company,
                                               zq::db::Transaction* central,
                                               CalcMainData* mainData = nullptr);

} // namespace zq::statements
