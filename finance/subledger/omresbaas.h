#pragma once

#include "core/db/decimal.h"
#include "core/util/speed_dyn_mas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::journal {
class TdmKanne;
}

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::subledger {

// A partner row of the open-item ledger: one account, sub-account and
// currency (no currency when currencies are not separated).
struct OMResPaisRida {
    QString P_KONTO_NR;
    std::optional<int> P_ALLKONTO_NR;
    QString ALLKONTO_NIMI;
    QString P_VAL_KOOD;
    std::optional<zq::Decimal> TASUDA;  // requested: the invoicing side
    std::optional<zq::Decimal> TASUTUD; // paid: the paying side
    std::optional<zq::Decimal> VOLG;    // requested minus paid
};

// An entry row of the current partner as the row procedure returns it.
struct OMResReaRida {
    QDate KUUP;
    int KANDE_NR = 0;
    QString DOK_TYYP;
    std::optional<int> DOK_NR;
    QString DOK_TEG_NR;
    zq::Decimal DOK_SUMMA;
    zq::Decimal KATTEKS;
    zq::Decimal ARVE_SALDO;
    zq::Decimal MAKSE_SALDO;
    std::optional<int> ARVE_ID;
    std::optional<int> PROJEKT_ID;
    QString REA_SELGITUS;
    int HEAD_ID = 0;
    int REA_TYYP = 0; // 23: an invoice (debt) row, 24: a payment row
    QDate MAKSE_KUUP;
    QDate RES_KUUP;
    int REA_ID = 0;
};

// The partner level's totals of one currency (an empty code: not separated).
struct OMResKokku {
    QString VAL_KOOD;
    zq::Decimal TASUDA;
    zq::Decimal TASUTUD;
    zq::Decimal VOLG;
};

// A cached problem account of a debt account.
struct TProbKontoInfo {
    QString Konto;
    QString ProbleemiKonto;
    QString Lisastr;
};

// Shows a transfer entry the ledger has just posted when the user asked to
// see it (the program's journal window).
class TResKandeNaitaja {
public:
    virtual ~TResKandeNaitaja() = default;
    virtual void naitaKanne(int headId) = 0;
};

// A text control of a progress window; the caller repaints after each text.
using ProgressLabel = std::function<void(const QString&)>;

// The row level's parameters, filled before every read of the rows.
struct OMResReadParams {
    QVariantMap values;
};

// The purchase ledger (direction 0: debts to suppliers on the credit side):
// for the debt accounts of a selection one row per partner sub-account and
// currency with what was requested, paid and is still open, per-currency
// totals of those rows, and under the current partner its entry rows from
// the row procedure. It also moves open debts to problem accounts and books
// late interest through the journal engine (resviivis.cpp).
//
// Headless: a window shows the vectors and moves the cursors with
// SetPaisIndex, which re-reads the rows as the partner level's data-change
// handler does. Every selection value reaches the statements as a bound
// parameter; typed sub-account and reference criteria pass the filter guard
// as whole numbers.
class TdmOMResBaas {
public:
    // Without a viewer a posted transfer entry is not shown.
    explicit TdmOMResBaas(zq::ledger::TdmZQMainData& dm, std::unique_ptr<TResKandeNaitaja> kandeNaitaja = {});
    virtual ~TdmOMResBaas();
    TdmOMResBaas(const TdmOMResBaas&) = delete;
    TdmOMResBaas& operator=(const TdmOMResBaas&) = delete;

    // --- the operations descendants change, in their slot order ------------
    virtual void AddPaisFromWhere(QStringList& sql);
    virtual void AddPaisOrderBy(QStringList& sql);
    // The reference of the current group; -1 without a reference level.
    virtual int GetArveId();
    // Sets ProbleemiKonto and ProbleemiLisastr; false when there is none.
    virtual bool LeiaProbleemiKonto(const QString& konto);
    virtual zq::Decimal GetReaSaldo();
    virtual QString GetPaisKonto();
    virtual QString GetPaisValuuta();
    virtual bool FillUlekandeHead(zq::journal::TdmKanne& uus, const QString& teineKonto,
                                  const QString& esimeneKonto, int grupiViide, int suund, const QDate& kuup,
                                  bool ava, const QString& valuuta, zq::journal::TdmKanne& alus,
                                  int aluseReaId, const QString& tekst, const zq::Decimal& summa,
                                  int paritolu);
    virtual bool AddUlekandeRead(zq::journal::TdmKanne& uus, const QString& teineKonto,
                                 const QString& esimeneKonto, int grupiViide, int suund, const QDate& kuup,
                                 bool ava, const QString& valuuta, zq::journal::TdmKanne& alus,
                                 int aluseReaId, const QString& tekst, const zq::Decimal& summa);
    virtual void BuildSql();
    virtual bool OpenData(bool keepPosition);
    virtual void CloseData();
    virtual void KannaPartnerProbleemseks();
    virtual void KannaKoikProbleemseks(const ProgressLabel& label);
    virtual bool FirstGroup();
    virtual bool NextGroup();
    virtual void ProbleemseksKandmine(const ProgressLabel& kontoLabel, const ProgressLabel& partnerLabel,
                                      const QString& allkonto, const QDate& kuup);
    virtual int GetSuund() const { return 0; }

    // --- selection (dates as dd.mm.yyyy texts; empty: not given) -----------
    QString KuupAlg, KuupLopp;
    QString KontoAlg, KontoLopp;
    QString AkAlg, AkLopp;
    QString ValAlg, ValLopp;
    QString ArveAlg, ArveLopp;
    // Typed criteria ("100;200..300") on the sub-account and the reference.
    QString AkFilter, ArveFilter;
    int Valik = 0;    // 0 all, 1 unpaid, 2 overdue, 3 prepayments, 4 debt or prepayment
    int Sorteeri = 0; // 0 by name, 1 by sub-account, 2 by balance
    bool RefEraldi = false;
    bool LepingEraldi = false;
    bool ValEraldi = false;

    // The row procedure's P_KUUP_ALG and P_KUUP_LOPP (the opener's step).
    void SetReadKuupParams(const QString& kuupAlg, const QString& kuupLopp);

    // --- the levels ----------------------------------------------------------
    const std::vector<OMResPaisRida>& Pais() const { return m_pais; }
    const std::vector<OMResReaRida>& Read() const { return m_read; }
    const std::vector<OMResKokku>& PaisKokku() const { return m_kokku; }
    int PaisIndex() const { return m_paisIndex; }
    int ReadIndex() const { return m_readIndex; }
    bool IsOpen() const { return m_open; }
    // A new partner row: its rows (or, with a reference level, its references).
    void SetPaisIndex(int index);
    void SetReadIndex(int index);
    const OMResPaisRida* CurrentPais() const;
    const OMResReaRida* CurrentRead() const;
    // The statement and parameters the partner level was last built with.
    const QStringList& PaisSql() const { return m_paisSql; }
    const QVariantMap& PaisParams() const { return m_paisParams; }
    // What the row level was last read with.
    const QVariantMap& ReadParams() const { return m_lastReadParams; }

    // Display texts of the partner level: an empty TASUTUD as 0.00, an
    // empty VOLG as TASUDA minus TASUTUD.
    static QString TasutudText(const OMResPaisRida& r);
    static QString VolgText(const OMResPaisRida& r);

    // --- problem debts and late interest (resviivis.cpp) ---------------------
    QString ProbleemiKonto, ProbleemiLisastr;
    QString ViivisNoudeKonto;
    QDate ViivisKuup, ViivisAlates;
    double ViivisMaar = 0;
    int ViivisAlatesYletPaevi = 0;
    int ViivisArmuaegPaevi = 0;
    bool ViivisValmis = false;
    zq::util::TSpeedDynMas<TProbKontoInfo*, QString>& ProbKontoCache() { return m_probKontoCache; }

    void KannaReaProbleemseks(bool ava);
    bool TeeUlekandeKanne(const QString& teineKonto, const QString& esimeneKonto, int paritolu,
                          const zq::Decimal& summa, const QString& tekst, int aluseReaId, int aluseHeadId,
                          const QString& valuuta, bool ava, const QDate& kuup, int suund, int grupiViide);
    bool ValmistaViivis(bool force);
    zq::Decimal ArvutaViivis(int& paevi);
    bool LaeViivisKuni(bool naitaTeateid);
    void SalvestaViivisKuni();
    bool TeeViivisKanne(bool ava);
    void ArvutaViivisedGrupile(bool naitaTeateid, bool ava);
    void ArvutaViivisedPartnerile();
    void ArvutaViivisedKoigile(const ProgressLabel& label);
    void ArvutaViivisedProbleemikontodele(const ProgressLabel& kontoLabel, const ProgressLabel& partnerLabel);
    bool CanArvutaViivised() const;

    zq::journal::TdmKanne* UusKanne() const { return m_uusKanne.get(); }
    zq::journal::TdmKanne* AlusKanne() const { return m_alusKanne.get(); }
    // What the passes could not book: one line per refused or failed row,
    // kept until ClearVead, so an unattended pass can report them.
    const QStringList& Vead() const { return m_vead; }
    void ClearVead() { m_vead.clear(); }
    // The entries the transfer operations posted, in order.
    const std::vector<int>& TehtudKanded() const { return m_tehtudKanded; }

    zq::db::Transaction& trAruTrans() { return *m_trAruTrans; }
    zq::db::Transaction& trBaasAndmed() { return *m_trBaasAndmed; }
    zq::ledger::TdmZQMainData& dmZQMainData() { return m_dm; }
    // The as-of date as a bound value (null when not given) and as the day
    // the days to the due date count from (today when not given).
    QVariant kuupLoppValue() const;
    QDate asOfDateValue() const { return asOfDate(); }

protected:
    // The row level's parameters from the current partner (and group).
    virtual void quAruReadBeforeOpen(QVariantMap& params);
    // The partner row changed: re-read what hangs under it.
    virtual void dsAruPaisDataChange();
    // The row procedure of the direction.
    virtual QString ReadProcedure() const { return QStringLiteral("OSTURES_READ_2"); }

    // The sums of the direction's requested and paid sides.
    QString RequestedColumn() const;
    QString PaidColumn() const;
    // The selection's typed bounds as bound values (conversion errors raise).
    QDate kuupLoppDate() const;
    QDate kuupAlgDate() const;
    // The as-of date of the selection, or today.
    QDate asOfDate() const;
    void addRangeCondition(QStringList& sql, const QString& column, const QString& alg, const QString& lopp,
                           const QString& paramAlg, const QString& paramLopp, bool integer);
    void addTypedFilters(QStringList& sql, const QString& prefix);
    // Whether the selection is one account, and the partner level's account
    // column: that account as a bound value, else the rows' own account.
    bool oneAccount() const;
    QString accountColumn() const;
    QString dateCondition(const QString& prefix, bool dueDate) const;

    void openPais();
    // The sub-account names of the partner rows, when the statement left
    // them out: one read per account over the span of its rows' numbers.
    void readPaisNames();
    void closeLevels();
    void readRows();
    void clearRows();
    void computeKokku();
    void rememberVead(const QString& text);
    // A row error of a pass: asks whether to go on; false: stop the group.
    bool askContinue(const QString& message);
    // The filter of a pass over the problem accounts: the one day, every
    // account from the pass's own, the sub-account given (empty: all), every
    // currency and invoice, open debts by partner with references,
    // currencies and (where kept) contracts apart.
    void setProblemPassFilter(const QString& kuup, const QString& allkonto);

    std::vector<OMResPaisRida> m_pais;
    std::vector<OMResReaRida> m_read;
    std::vector<OMResKokku> m_kokku;
    int m_paisIndex = -1;
    int m_readIndex = -1;
    bool m_open = false;
    QStringList m_paisSql;
    QVariantMap m_paisParams;
    // The partner statement gives no names (they are read after it).
    bool m_namesAfterPais = false;
    QVariantMap m_lastReadParams;
    QString m_pKuupAlg, m_pKuupLopp;

private:
    // The VIIVIS_ARVUTATUD row loaded by LaeViivisKuni.
    struct ViivisKuniRida {
        bool loaded = false;
        std::optional<int> id;
        QString konto;
        int allkonto = 0;
        int arveId = -1;
    };
    void finishTransfer(bool success);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<TResKandeNaitaja> m_kandeNaitaja;
    std::unique_ptr<zq::db::Transaction> m_trAruTrans;
    std::unique_ptr<zq::db::Transaction> m_trBaasAndmed;
    zq::util::TSpeedDynMas<TProbKontoInfo*, QString> m_probKontoCache;
    std::unique_ptr<zq::journal::TdmKanne> m_uusKanne;
    std::unique_ptr<zq::journal::TdmKanne> m_alusKanne;
    ViivisKuniRida m_viivisKuni;
    QStringList m_vead;
    std::vector<int> m_tehtudKanded;
};

// A typed sub-account or reference bound as the whole number a statement
// binds; anything else raises "'x' ei ole sobiv täisarv".
int IntegerBound(const QString& text);

// Amounts to cents, half to even: first to four places half away from
// zero, then an exact half cent goes to the even cent.
zq::Decimal RoundBankCents(const zq::Decimal& value);

} // namespace zq::subledger
