#pragma once

#include "core/db/decimal.h"
#include "finance/subledger/reskkoond.h"
#include "finance/subledger/settlement.h"
#include "finance/subledger/vahevoladmass.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class Database;
class DataSet;
class DataSource;
class Field;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::subledger {

// The five sums every level of the multi-account sub-ledger shows, in the
// row currency: requested and paid before the period and up to its end, and
// the final balance (positive: a debt, negative: a prepayment).
struct ReskSummad {
    zq::Decimal KYSITUD_ENNE;
    zq::Decimal MAKSTUD_ENNE;
    zq::Decimal KYSITUD_LOPUKS;
    zq::Decimal MAKSTUD_LOPUKS;
    zq::Decimal SALDO_LOPUKS;
};

// A head row: one sub-account and currency, with the period figures.
struct ReskPaisRida : ReskSummad {
    int KOOD = 0;
    QString VAL_KOOD;
    zq::Decimal ALGSALDO;
    zq::Decimal PER_SALDO;
    zq::Decimal KYSITUD_PERIOODIL;
    zq::Decimal MAKSTUD_PERIOODIL;
    QString NIMI;
};

// A contract of the current head row; id 0 "MÄÄRAMATA" holds the entry rows
// without a contract.
struct ReskLepinguRida : ReskSummad {
    int KOOD = 0;
    QString VAL_KOOD;
    QString LEPING_NIMI;
    int LEPING_ID = 0;
};

// An account of the current contract row.
struct ReskKontoRida : ReskSummad {
    int KOOD = 0;
    int LEPING_ID = 0;
    QString KONTO_NR;
    QString KONTO_NIMI;
};

// A problem-account definition of the company's chart (central database).
struct ProbleemiKontoRida {
    QString ALGNE_KONTO;
    QString PROBLEEMI_KONTO;
    int SUUND = 0;
    QString LISASTR;
    QString NIMI;
    QString VIIVISE_TULUKONTO;
    QString VIIVISE_NOUDEKONTO;
};

// What the credit-control window has chosen; the partner list reads it only
// while a window is attached.
struct ProbleemiValikud {
    int ProbleemiValik = 1; // 1 all, 2 without actions, 3 planned on, 4 done on, 5 one partner
    QDate TehaKuupaev;
    QDate TehtudKuupaev;
    int PartnerFilterId = 0;
    bool EsitaLepingudEraldi = false; // "Esita lepingud eraldi"
    bool AinultProblSaldoga = false;  // "Ainult probl.võlaga"
    bool ArvutaLaenuJaak = false;     // "Arvuta laenujääk"
    bool NaitaArveldusi = false;      // "Näita arvelduste seise"
    // Which actions of the current problem are chosen: 0 done, 1 undone,
    // 2 all, 3 only the newest ("Viimane").
    int TegevuseValik = 2;
};

class TdmOMReskMitukontot;

// A window attached to the module: the sub-ledger window or the
// credit-control window. Neither owns the module alone; each keeps it
// alive while attached (see SetReskontraVorm).
class ReskVorm {
public:
    virtual ~ReskVorm() = default;
    // Binds the module's data, or with none lets go of the module.
    virtual void BindDataModule(TdmOMReskMitukontot* module) = 0;
    // Asked of the credit-control window after an action changed (the done
    // toggle's caption); by default nothing is redrawn.
    virtual void UpdateTehtudButton() {}
};

// How the program makes the two windows: the module's library knows no
// widgets. A maker not overridden raises, as a module without makers does:
// the window is left to a descendant's override.
class ReskVormiTegijad {
public:
    virtual ~ReskVormiTegijad() = default;
    // The sub-ledger window of module.
    virtual ReskVorm* reskontraVorm(TdmOMReskMitukontot& module);
    // The credit-control window of module.
    virtual ReskVorm* probleemiVorm(TdmOMReskMitukontot& module);
};

// A problem partner: a sub-account (or, with contracts shown separately, a
// sub-account and contract) with its balance due today in the national
// currency and the days since its oldest unpaid due date.
struct ProbleemnePartner {
    int ALLKONTO_NR = 0;
    QString NIMI;
    std::optional<int> PART_ID;
    std::optional<int> AGENT_ID;
    QString AGENT_NIMI;
    zq::Decimal PROBL_SALDO;
    QString VAL_KOOD;
    std::optional<int> VOLA_PAEVI;
    std::optional<int> PROBL_LEPING_ID;
    QString PROBL_LEPINGU_NR;
    std::optional<int> VOLA_MENETLEJA;
    QString VOLA_MENETLEJA_NIMI;
    std::optional<int> KOOSTOO_PART_ID;
    QString KOOSTOO_PART_NIMI;
    std::optional<zq::Decimal> LAENU_JAAK_RMTP;
};

// The multi-account sub-ledger of a selection of debt accounts: per partner
// sub-account and currency what was requested and paid before the period and
// up to its end; for the current head row the same per contract, for the
// current contract per account; for the current account the settled
// movements with days late and late interest; the head row's totals; and for
// credit control the problem partners.
//
// Headless: the windows show the rows and call the Set...Index operations as
// their cursors move, which runs the same recomputations the scroll chain of
// the datasets does. Typed criteria reach the statements only through the
// filter guard; dates and the contract id are bound parameters.
//
// Lifetime: a module made with std::make_shared lives while a window is
// attached; the windows hold it, and when the last one detaches it is gone.
class TdmOMReskMitukontot : public std::enable_shared_from_this<TdmOMReskMitukontot> {
public:
    // firma: the company database; keskbaas (may be null): the central one
    // with the problem accounts of the chart kplaanId; mainData (may be
    // null): the logged-in user who plans and does actions, their names and
    // the date input.
    TdmOMReskMitukontot(zq::db::Database& firma, zq::db::Database* keskbaas = nullptr,
                        const QString& kplaanId = {}, zq::maindata::TdmMainData* mainData = nullptr);
    virtual ~TdmOMReskMitukontot();
    TdmOMReskMitukontot(const TdmOMReskMitukontot&) = delete;
    TdmOMReskMitukontot& operator=(const TdmOMReskMitukontot&) = delete;

    // --- the operations descendants may change, in their slot order ------
    // Problem accounts as a condition: quoted and extra empty "col IN('a','b')",
    // quoted with extra "(col='a' AND extra OR ...)", not quoted "a;b".
    virtual QString BuildProbleemiKontodFilter(bool quoted, const QString& column, const QString& extra,
                                               const QStringList& include, const QStringList& exclude);
    virtual QString BuildAgentFilter(const QString& joiner);
    virtual QString BuildKoostooPartnerFilter(const QString& joiner);
    // Builds every statement from the selection and reopens from scratch.
    virtual void BuildPaisSql();
    virtual void SetParams(const QString& kontoFilter, const QString& allkontoFilter,
                           const QString& valuutaFilter, const QString& arveFilter, const QString& algKuupaev,
                           const QString& loppKuupaev, int suund, int sorteeri, int saldoValik,
                           double viiviseMaar, const QString& murdePaevad, const QString& lepingFilter,
                           bool ainultLepinguta);
    // The movement rows of the current account for the qualified amount column.
    virtual void BuildReadSql(QStringList& lines, const QString& column);
    // Settles the current account row.
    virtual void ComputeVolad();
    virtual bool OpenPais();
    // The sub-ledger window and the credit-control window; the base makes
    // them with the program's makers and, without one, raises its name.
    virtual ReskVorm* InnerTeeReskontraVorm();
    virtual ReskVorm* InnerTeeProbleemiVorm();
    // 0 partners, problems and actions anew; 1 partners and problems;
    // 2 the actions by the window's new choice.
    virtual void OpenProbleemid(int mode);
    virtual void ApplyPartnerFilter() {}

    // --- selection -------------------------------------------------------
    void SetKontoFilter(const QString& value);
    void SetAllkontoFilter(const QString& value);
    void SetValuutaFilter(const QString& value);
    void SetArveFilter(const QString& value);
    void SetAlgKuupaev(const QString& value);
    void SetLoppKuupaev(const QString& value);
    void SetSuund(int value) { m_suund = value; }
    void SetSorteeri(int value) { m_sorteeri = value; }
    void SetSaldoValik(int value) { m_saldoValik = value; }
    void SetViiviseMaar(double value) { m_viiviseMaar = value; }
    // Rebuilds the ageing intervals and the totals rows ("15,39").
    void SetMurdePaevad(const QString& value);
    void SetLepingFilter(const QString& value);
    void SetAinultLepinguta(bool value) { m_ainultLepinguta = value; }

    const QString& KontoFilter() const { return m_kontoFilter; }
    const QString& AllkontoFilter() const { return m_allkontoFilter; }
    const QString& ValuutaFilter() const { return m_valuutaFilter; }
    const QString& ArveFilter() const { return m_arveFilter; }
    const QString& AlgKuupaev() const { return m_algKuupaev; }
    const QString& LoppKuupaev() const { return m_loppKuupaev; }
    int Suund() const { return m_suund; }
    int Sorteeri() const { return m_sorteeri; }
    int SaldoValik() const { return m_saldoValik; }
    double ViiviseMaar() const { return m_viiviseMaar; }
    const QString& MurdePaevad() const { return m_murdePaevad; }
    const QString& LepingFilter() const { return m_lepingFilter; }
    bool AinultLepinguta() const { return m_ainultLepinguta; }
    // The dates of the typed texts; null for an empty text.
    QDate AlgKuupaevDate() const;
    QDate LoppKuupaevDate() const;

    // The requested and the paid amount column of the direction.
    QString GetKysitudSumma() const;
    QString GetMakstudSumma() const;

    // --- the rows and the cursors -------------------------------------------
    const std::vector<ReskPaisRida>& Pais() const { return m_pais; }
    const std::vector<ReskLepinguRida>& Lepingud() const { return m_lepingud; }
    const std::vector<ReskKontoRida>& Kontod() const { return m_kontod; }
    const std::vector<ReskLiikumiseRida>& ReskLiikumised() const { return m_liikumised; }
    const std::vector<KoondRida>& Koond() const { return m_koond.rows(); }
    int PaisIndex() const { return m_paisIndex; }
    int LepinguIndex() const { return m_lepinguIndex; }
    int KontoIndex() const { return m_kontoIndex; }
    // A new head row: its contracts and accounts, then its totals.
    void SetPaisIndex(int index);
    // A new contract row: its accounts, then the first one's movements.
    void SetLepinguIndex(int index);
    // A new account row: its movements.
    void SetKontoIndex(int index);
    // The totals of the current head row over all its accounts.
    void ComputeKoond();

    // The statements as last built (what the windows' SQL views show).
    const QStringList& PaisSql() const { return m_paisSql; }
    const QStringList& LepingudSql() const { return m_lepingudSql; }
    const QStringList& KontodSql() const { return m_kontodSql; }
    const QStringList& KysimisedSql() const { return m_kysimisedSql; }
    const QStringList& MaksmisedSql() const { return m_maksmisedSql; }
    const QStringList& AllkontoNimiSql() const { return m_allkontoNimiSql; }

    // --- windows ---------------------------------------------------------------
    // The module keeps the makers (it outlives the command that made it).
    void SetVormiTegijad(std::shared_ptr<ReskVormiTegijad> tegijad) { m_tegijad = std::move(tegijad); }
    // True when a sub-ledger window is or becomes attached (it binds at once).
    bool ShowReskontraVorm();
    // True when a credit-control window is or becomes attached; its problems
    // are then read (OpenProbleemid 0).
    bool ShowProbleemiVorm();
    ReskVorm* GetReskontraVorm() const { return m_reskontraVorm; }
    ReskVorm* GetProbleemiVorm() const { return m_probleemiVorm; }
    // Attaches w (none detaches); the window replaced is told to let go.
    void SetReskontraVorm(ReskVorm* w);
    void SetProbleemiVorm(ReskVorm* w);

    // --- problem accounts and partners ---------------------------------------
    // Reads the problem accounts of the chart and direction (again with reopen).
    void OpenProbleemiKontod(bool reopen);
    const std::vector<ProbleemiKontoRida>& ProbleemiKontod() const { return m_probleemiKontod; }
    QString ProbleemiKontodSql(const QString& column, const QStringList& include = {},
                               const QStringList& exclude = {});
    QString ProbleemiKontodList(const QStringList& include = {}, const QStringList& exclude = {});
    // Whether late interest is computed on the account.
    bool IsViivisegaKonto(const QString& konto);
    // Whether the company keeps contract properties (LEPING_ISE).
    bool HasLepingIse();
    // The national currency the partner list was last built in.
    const QString& BaasValuuta() const { return m_baasValuuta; }

    // The credit-control window's choices; none: no window attached.
    void SetProbleemiValikud(const std::optional<ProbleemiValikud>& valikud) { m_valikud = valikud; }
    const std::optional<ProbleemiValikud>& GetProbleemiValikud() const { return m_valikud; }
    // Modes 0 and 1: the problem-partner block from the current choices.
    void BuildProbleemidSql(int mode);
    const QString& ProbleemsedPartneridSql() const { return m_probleemsedSql; }
    const QVariantMap& ProbleemsedPartneridParams() const { return m_probleemsedParams; }
    // Runs the block into the sorted memory copy (largest balance first).
    void OpenProbleemsedPartnerid();
    const std::vector<ProbleemnePartner>& ProbleemsedPartnerid() const { return m_partnerid; }
    int PartnerIndex() const { return m_partnerIndex; }
    // A new partner row; with "Näita arvelduste seise" its sub-ledger.
    void SetPartnerIndex(int index);
    // The sub-ledger of the current problem partner.
    void TeeKoond();

    // --- collection problems and their actions ----------------------------------
    // The problems of the current problem partner; the actions follow the
    // current problem. All are written in trAruanne and committed at once.
    zq::db::QueryDataSet& quProbleemid() { return *m_quProbleemid; }
    zq::db::DataSource& dsProbleemid() { return *m_dsProbleemid; }
    zq::db::QueryDataSet& quKoikTegevused() { return *m_quKoikTegevused; }
    zq::db::DataSource& dsKoikTegevused() { return *m_dsKoikTegevused; }
    zq::db::QueryDataSet& quValitudTegevused() { return *m_quValitudTegevused; }
    zq::db::DataSource& dsValitudTegevused() { return *m_dsValitudTegevused; }
    zq::db::QueryDataSet& quUuedProbleemid() { return *m_quUuedProbleemid; }
    // The window's action choice; raises for a value outside 0..3 and when
    // no window is attached.
    int GetTegevuseValik() const;
    // "Kogu uued": a problem for every sub-account and account group whose
    // rows due before today on the problem accounts leave at least 0.10
    // open and that has no running problem there. All or none are stored.
    void KoguUuedProbleemid();
    // Finishes the current problem today; its undone actions go away.
    void LopetaProbleem();
    // A typed date of a problem or action field, read like every date.
    void OnDateFieldSetText(zq::db::Field& field, const QString& text);

protected:
    zq::db::Transaction& trAruanne() { return *m_trAruanne; }
    zq::db::Database& firma() { return m_firma; }

private:
    void buildPartnerBlock();
    void createProblemDataSets();
    void setProblemsPartner();
    void quProbleemidAfterOpen(zq::db::DataSet& ds);
    void dsValitudTegevusedDataChange(zq::db::Field* field);
    void quValitudTegevusedAfterPost();
    void tegevusedCalcFields(zq::db::DataSet& ds);
    void reopenKoikTegevused();
    // After a detach: when no window is left, the windows' hold ends.
    void windowsChanged();
    QStringList filterLines(bool withAllkonto, bool withValuuta) const;
    QStringList sumLines() const;
    QString balanceExpression() const;
    QString havingLine() const;
    void bindDates(zq::db::Query& q) const;
    void loadLepingud();
    void loadKontod();
    void readSums(zq::db::Query& q, ReskSummad& s) const;
    std::vector<ReskLiikumine> readMovements(const QStringList& sql);
    void clearRows();

    zq::db::Database& m_firma;
    zq::db::Database* m_keskbaas;
    QString m_kplaanId;
    std::unique_ptr<zq::db::Transaction> m_trAruanne;

    QString m_kontoFilter, m_allkontoFilter, m_valuutaFilter, m_arveFilter;
    QString m_algKuupaev, m_loppKuupaev;
    int m_suund = 0;
    int m_sorteeri = 0;
    int m_saldoValik = 0;
    double m_viiviseMaar = 0;
    QString m_murdePaevad;
    QString m_lepingFilter;
    std::optional<int> m_lepingId;
    bool m_ainultLepinguta = false;

    QStringList m_paisSql, m_lepingudSql, m_kontodSql, m_kysimisedSql, m_maksmisedSql, m_allkontoNimiSql;

    std::vector<ReskPaisRida> m_pais;
    std::vector<ReskLepinguRida> m_lepingud;
    std::vector<ReskKontoRida> m_kontod;
    std::vector<ReskLiikumiseRida> m_liikumised;
    int m_paisIndex = -1;
    int m_lepinguIndex = -1;
    int m_kontoIndex = -1;

    VaheVoladMass m_intervals;
    ReskKoond m_koond;
    bool m_suppress = false;
    bool m_koondPass = false;

    std::vector<ProbleemiKontoRida> m_probleemiKontod;
    bool m_probleemiKontodOpen = false;
    int m_probleemiKontodSuund = -1;
    std::optional<bool> m_hasLepingIse;
    QString m_baasValuuta;
    std::optional<ProbleemiValikud> m_valikud;
    QString m_probleemsedSql;
    QVariantMap m_probleemsedParams;
    std::vector<ProbleemnePartner> m_partnerid;
    int m_partnerIndex = -1;
    bool m_partneridOpen = false;

    zq::maindata::TdmMainData* m_mainData;
    std::shared_ptr<ReskVormiTegijad> m_tegijad;
    ReskVorm* m_reskontraVorm = nullptr;
    ReskVorm* m_probleemiVorm = nullptr;
    bool m_probleemidBuilt = false;
    // Declared before the datasets, the sources outlive them: the action
    // datasets name the problems' source as their master.
    std::unique_ptr<zq::db::DataSource> m_dsProbleemid, m_dsKoikTegevused, m_dsValitudTegevused,
        m_dsUuedProbleemid;
    std::unique_ptr<zq::db::QueryDataSet> m_quProbleemid, m_quKoikTegevused, m_quValitudTegevused,
        m_quUuedProbleemid, m_quLisaProbleemid;
};

} // namespace zq::subledger
