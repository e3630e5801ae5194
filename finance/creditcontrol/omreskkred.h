#pragma once

#include "finance/subledger/omreskmitukontot.h"

#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class MemDataSet;
class QueryDataSet;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::creditcontrol {

// The three credit-control set-ups a company can have, richest last; the
// window that matches a module is of the same kind.
enum class KredVormiLiik { Fin = 0, Ladu = 1, Liis = 2 };

// What a credit-control module reads from the window attached to it. The
// windows implement it; with none attached every filter hook answers that
// there is no filter.
class TKredProbVormiLiides : public zq::subledger::ReskVorm {
public:
    virtual ~TKredProbVormiLiides();
    virtual KredVormiLiik VormiLiik() const = 0;
    // The values of the filter lists: 0 all, -1 none, else a PART_ID; an
    // empty or missing list counts as 0.
    virtual int GetKliendiHaldurFiltId() const = 0;
    virtual int GetKoostooPartnerFiltId() const = 0;
    virtual int GetVolaMenetlejaFiltId() const = 0;
    // False when that memo is open in a memo window of its own (the user was
    // offered to bring it forward).
    virtual bool ConfirmMemoNotOpen(int memoId) = 0;
};

// The credit-control module of a company that keeps only the ledger: the
// multi-account sub-ledger with the problem partners copied into an
// in-memory table for the window's grid and filters. Its windows come from
// the makers the window library installs (this side knows no widgets); the
// credit-control window it attaches is read through TKredProbVormiLiides.
class TdmOMReskKredFin : public zq::subledger::TdmOMReskMitukontot {
public:
    TdmOMReskKredFin(zq::db::Database& firma, zq::db::Database* keskbaas = nullptr,
                     const QString& kplaanId = {}, zq::maindata::TdmMainData* mainData = nullptr);
    ~TdmOMReskKredFin() override;

    // The kind of credit-control window this module shows its data in.
    virtual KredVormiLiik ProbleemiVormiLiik() const { return KredVormiLiik::Fin; }
    // The attached credit-control window's filter lists (none: nullptr).
    TKredProbVormiLiides* KredVorm() const;

    // Modes: 0 full, 1 after a selection change, 2 after the actions choice.
    void OpenProbleemid(int mode) override;
    void ApplyPartnerFilter() override;
    virtual bool HasPartnerFilter() const { return false; }
    virtual bool PartnerFilterChanged() { return false; }

    // The problem partners as the window's grid shows them; RIDA is the row
    // of the module's list.
    zq::db::MemDataSet& tamProbleemsedPartnerid() { return *m_tamPartnerid; }
    zq::db::DataSource& dsProbleemsedPartnerid() { return *m_dsPartnerid; }
    // How often the partner list was read from the database (its SQL run).
    int ProbleemsedPartneridReads() const { return m_reads; }

protected:
    // Each module class calls it in its destructor: a window still bound
    // lets go before that class's datasets go.
    void letWindowGo();
    // The record filter of the in-memory partner table.
    virtual bool AcceptPartner(const zq::db::DataSet& row) const;
    // After the in-memory partner table moved.
    virtual void tamProbleemsedPartneridAfterScroll();
    virtual void CloseProbleemid();
    // The look-up lists the problem rows show, before they are read.
    virtual void OpenProbleemideLoendid() {}
    virtual void OpenProbleemiDetailid() {}

private:
    void fillPartnerTable();

    std::unique_ptr<zq::db::MemDataSet> m_tamPartnerid;
    std::unique_ptr<zq::db::DataSource> m_dsPartnerid;
    bool m_listBuilt = false;
    int m_reads = 0;
};

// A company with the warehouse module: partner details, the client-manager
// filter and the collection partner of a problem.
class TdmOMReskKredLadu : public TdmOMReskKredFin {
public:
    TdmOMReskKredLadu(zq::db::Database& firma, zq::db::Database* keskbaas = nullptr,
                      const QString& kplaanId = {}, zq::maindata::TdmMainData* mainData = nullptr);
    ~TdmOMReskKredLadu() override;

    KredVormiLiik ProbleemiVormiLiik() const override { return KredVormiLiik::Ladu; }

    QString BuildAgentFilter(const QString& joiner) override;
    QString BuildKoostooPartnerFilter(const QString& joiner) override;
    bool HasPartnerFilter() const override;
    bool PartnerFilterChanged() override;

    zq::db::QueryDataSet& quPartneriAndmed() { return *m_quPartneriAndmed; }
    zq::db::QueryDataSet& quKoostooPartnerid() { return *m_quKoostooPartnerid; }
    zq::db::QueryDataSet& quAgendidFiltLU() { return *m_quAgendidFiltLU; }
    zq::db::DataSource& dsPartneriAndmed() { return *m_dsPartneriAndmed; }

    // The client-manager choice in force and the one the list's SQL was
    // built with.
    int KliendiHaldurValik() const { return m_agentValik; }
    int KliendiHaldurSqlValik() const { return m_agentSqlValik; }

    // Before a problem row is written: "(kõik)" and "(puudub)" as collection
    // partner store an empty one. Chained onto the problems' beforePost.
    static void quProbleemidBeforePost(zq::db::DataSet& problems);

protected:
    bool AcceptPartner(const zq::db::DataSet& row) const override;
    void tamProbleemsedPartneridAfterScroll() override;
    void CloseProbleemid() override;
    void OpenProbleemideLoendid() override;
    void OpenProbleemiDetailid() override;
    virtual void quPartneriAndmedAfterOpen() {}
    virtual void quPartneriAndmedBeforeClose() {}
    void OpenPartneriAndmed();
    void ClosePartneriAndmed();
    // Gives the problems the collection partner's look-up text and the rule
    // of quProbleemidBeforePost.
    void SeoProbleemid(zq::db::DataSet& problems);
    // Opens the collection partners when the company names their group.
    void OpenKoostooPartnerid();

private:
    std::unique_ptr<zq::db::QueryDataSet> m_quPartneriAndmed;
    std::unique_ptr<zq::db::DataSource> m_dsPartneriAndmed;
    std::unique_ptr<zq::db::QueryDataSet> m_quKoostooPartnerid;
    std::unique_ptr<zq::db::QueryDataSet> m_quAgendidFiltLU;
    int m_agentValik = 0;
    int m_agentSqlValik = 0;
    int m_koostooSqlValik = 0;
};

// A company that leases: the partner's contracts, the debt-handler filter
// and the memo heads of the problem.
class TdmOMReskKredLiis : public TdmOMReskKredLadu {
public:
    // The link channel's request to the leasing program to open a contract
    // of the own company.
    using LepinguAvaja = std::function<void(int lepingId)>;

    TdmOMReskKredLiis(zq::db::Database& firma, zq::db::Database* keskbaas = nullptr,
                      const QString& kplaanId = {}, zq::maindata::TdmMainData* mainData = nullptr);
    ~TdmOMReskKredLiis() override;

    KredVormiLiik ProbleemiVormiLiik() const override { return KredVormiLiik::Liis; }

    bool HasPartnerFilter() const override;
    bool PartnerFilterChanged() override;

    void SetLepinguAvaja(LepinguAvaja avaja) { m_lepinguAvaja = std::move(avaja); }
    // Asks the leasing program to open LEPING_ID of the dataset's current row.
    void OpenLepingOfRow(const zq::db::DataSet& dataset);

    zq::db::QueryDataSet& quPartneriLepinguteAndmed() { return *m_quLepingud; }
    zq::db::QueryDataSet& quProblMemoHead() { return *m_quProblMemoHead; }
    zq::db::MemDataSet& tamAgendidFiltLU() { return *m_tamAgendid; }
    int VolaMenetlejaValik() const { return m_menetlejaValik; }

    // The memo heads of the current problem; they follow the problem cursor
    // while a credit-control window is attached.
    void OpenProblMemoHead();
    // The current problem's LAEK_PROB_ID (0: none).
    int ValitudProbleem();

protected:
    bool AcceptPartner(const zq::db::DataSet& row) const override;
    void quPartneriAndmedAfterOpen() override;
    void quPartneriAndmedBeforeClose() override;

private:
    void quAgendidFiltLUAfterOpen();

    std::unique_ptr<zq::db::QueryDataSet> m_quLepingud;
    std::unique_ptr<zq::db::QueryDataSet> m_quProblMemoHead;
    std::unique_ptr<zq::db::MemDataSet> m_tamAgendid;
    LepinguAvaja m_lepinguAvaja;
    int m_menetlejaValik = 0;
};

// The module the multi-account sub-ledger report and "Probleemsed võlglased"
// open: the leasing one when the company keeps contract properties, else the
// warehouse one when it uses the warehouse module, else the ledger one.
KredVormiLiik ValiKredModuliLiik(bool hasLepingIse, int kasutaLadu);
std::shared_ptr<TdmOMReskKredFin> TeeKredModul(zq::db::Database& firma, zq::db::Database* keskbaas,
                                               const QString& kplaanId, int kasutaLadu,
                                               zq::maindata::TdmMainData* mainData = nullptr);

} // namespace zq::creditcontrol
