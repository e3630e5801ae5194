#pragma once

#include "core/db/decimal.h"
#include "core/db/savepoint_scope.h"
#include "core/util/evaluator.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll {

struct TIsikuAtribuudid;

// Whether a confirmed payroll period overlaps the range, through the
// statement lopetatudPerioodSql() prepared by the caller (a run keeps its
// answers, a card asks afresh).
const QString& lopetatudPerioodSql();
bool onLopetatudPeriood(zq::db::Query& lopetatudPeriood, const QDate& algus, const QDate& lopp);

// A formula of a pay package as the card computation reads it.
struct TPalgaValem {
    int id = 0;
    int paketId = 0;
    QDate kehtivAlates;
    QDate kehtivKuni;
    QString nimi, valem, tasuLiik, valKood, yhikud, selgitus, tingimus, koguseValem;
    bool yhikudReale = false;
    // The formula names the person's average-pay base of the period as one
    // of its words: it waits for the rows of all the others. Found once as
    // the formula is read, not for every card it computes.
    bool kasutabKeskmist = false;
};

// A formula in force in one card's interval, with the pay grade the person
// has in the package it came from.
struct TKaardiValem {
    const TPalgaValem* valem = nullptr;
    std::optional<int> aste;
};

// The work units of one person and period with one set of dimensions (and
// one unit, when the unit goes on the card row): a formula with units is
// evaluated once per such group.
struct TTooyhikuGrupp {
    QString yhik;
    int projektId = 0;
    int lepingId = 0;
    QString objKl, objKl2, objKl3;
    double kogus = 0;
};

// What the cards of one computation share: one transaction on the company
// database, the statements prepared once and run again for every card, the
// compiled formulas, and the inputs the formulas read (payroll constants,
// tax rates, packages and formulas, person attributes, working-time totals
// and work units of the period), each read in one statement on first need.
// A run over thousands of persons then costs per person only the card's own
// writes. Made for one period, for all persons or (a card computed on its
// own) for one person; the transaction belongs to the caller and must
// outlive the context.
class TPalgaArvutuseKontekst {
public:
    TPalgaArvutuseKontekst(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr, int pPerId, int iKId = 0);
    ~TPalgaArvutuseKontekst();
    TPalgaArvutuseKontekst(const TPalgaArvutuseKontekst&) = delete;
    TPalgaArvutuseKontekst& operator=(const TPalgaArvutuseKontekst&) = delete;

    zq::db::Transaction& tr() { return m_tr; }
    int pPerId() const { return m_pPerId; }
    // Whether the inputs read here are those of the person's card of the period.
    bool katab(int iKId, int pPerId) const;

    // Cards of a run over many persons are committed together, this many at
    // a time, and a card that fails is undone alone to the savepoint set as
    // it began; 0 (the default) leaves each card to commit itself.
    void setKaarteKorraga(int n) { m_kaarteKorraga = n; }
    bool koosKinnitus() const { return m_kaarteKorraga > 0; }
    // A card of the run begins, is saved, or failed (see setKaarteKorraga).
    void kaartAlgab();
    void kaartSalvestatud();
    void kaartTagasi();

    // The statement of the text, prepared on first use and kept for the
    // context's life (its parameters are set again before every run).
    zq::db::Query& lause(const QString& sql);
    // A formula or condition compiled once; a text that does not compile
    // raises its error every time.
    const zq::util::EvalProgram& avaldis(const QString& tekst);
    const zq::util::EvalProgram& tingimus(const QString& tekst);

    // The company's payroll constant and the central register's tax rate in
    // force at the date.
    std::optional<double> palgamaar(const QString& sysNimi, const QDate& kuupaev);
    std::optional<double> maksumaar(const QString& kood, const QDate& kuupaev);
    // The formulas of the person's packages in force in the interval whose
    // own validity overlaps the part of the interval the package covers, in
    // the order of the packages' start and the formulas' ids.
    std::vector<TKaardiValem> valemid(int iKId, const QDate& algus, const QDate& lopp);
    // The person-card values at the date: the newest valid or corrected
    // version whose change took effect by then, or the newest one when none
    // did; false when the person has no such version.
    bool atribuudid(int iKId, const QDate& kuupaev, TIsikuAtribuudid& out);
    // A column of the person's working-time totals of the period (0 when the
    // person has none); false when the totals have no such column.
    bool tooaegKokku(int iKId, const QString& veerg, double& vaartus);
    // The person's work units of the period with one of the codes (";"
    // between them), summed per unit (when it goes on the row), project,
    // contract and dimensions, in the order of those; none without a code.
    std::vector<TTooyhikuGrupp> tooyhikuGrupid(int iKId, const QString& koodid, bool yhikReale);
    // The base pay type of the rows of a pay type: the one pay type that
    // names it as its vacation-pay, compensation or sick-benefit type,
    // empty for none, nullopt for more than one.
    std::optional<QString> alusTasuLiik(const QString& tasuLiik);
    // MAKSE_PAEV_ERI of the person's newest card version, 0 when empty.
    int maksePaevEri(int iKId);
    // Whether a confirmed payroll period overlaps the range, asked of the
    // database once per range in the context's life: the cards of a run
    // share their period's range. Confirming a period is a step of its own,
    // never taken by a computation, and the card head's own period lock
    // still refuses a period confirmed under a run.
    bool perioodLopetatud(const QDate& algus, const QDate& lopp);

private:
    struct Versioon;
    struct Yhikud;
    void loeKonstandid();
    void loeMaksumaarad();
    void loePaketid();
    void loeAtribuudid();
    void loeTooaegKokku();
    void loeTooyhikud();

    zq::ledger::TdmZQMainData& m_dm;
    zq::db::Transaction& m_tr;
    const int m_pPerId;
    const int m_iKId;
    std::unordered_map<QString, std::unique_ptr<zq::db::Query>> m_laused;
    int m_kaarteKorraga = 0;
    int m_kaarteKinnitamata = 0;
    // The savepoint of the run's card being computed, set as it begins.
    std::optional<zq::db::SavepointScope> m_kaart;
    QHash<QString, zq::util::EvalProgram> m_avaldised;
    QHash<QString, zq::util::EvalProgram> m_tingimused;

    bool m_konstandidLoetud = false;
    std::map<QString, std::vector<std::pair<QDate, double>>> m_konstandid;
    bool m_maksumaaradLoetud = false;
    std::map<QString, std::vector<std::pair<QDate, double>>> m_maksumaarad;

    struct Pakett {
        int paketId = 0;
        QDate alates;
        QDate kuni;
        std::optional<int> aste;
    };
    bool m_paketidLoetud = false;
    std::unordered_map<int, std::vector<TPalgaValem>> m_paketiValemid;
    std::unordered_map<int, std::vector<Pakett>> m_isikuPaketid;

    bool m_atribuudidLoetud = false;
    std::unordered_map<int, std::vector<Versioon>> m_versioonid;

    bool m_tooaegLoetud = false;
    QHash<QString, int> m_tooaegVeerud;
    std::unordered_map<int, std::vector<double>> m_tooaeg;

    bool m_alusedLoetud = false;
    std::map<QString, QStringList> m_alused;

    std::map<std::pair<qint64, qint64>, bool> m_lopetatud;

    bool m_yhikudLoetud = false;
    std::unordered_map<int, std::vector<Yhikud>> m_yhikud;
};

} // namespace zq::payroll
