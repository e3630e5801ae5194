#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace zq::maindata {
class RunLock;
}

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::assets {

class TdmPohiVarad;
class TdmPvAkt;
class TPvAktKanne;

// The component selection of a run (the stored numbers).
enum class TAmordiValik { Koik = 0, Pohivara = 1, PvGrupp = 2, Komponent = 3 };

// PV_AMORDI_PER: the depreciation period.
enum class TAmordiPeriood { Kuu = 0, Paev = 1 };

// One row of the components that may take part in a run.
struct TKomponentArvutusse {
    int pvKompId = 0;
    int pvId = 0;
    QString pvkNimi, pvNimi;
    QDate soetusmKuup, arvelKuni, arvutatudKuni, amortAlates;
    QDate viimatiMuudetudMin, viimatiMuudetudPvrkMin, viimatiMuudetudTemp;
    bool valineVara = false;
};

// The dates a component is computed over.
struct TArvutusVahemik {
    QDate computeFrom, componentStart, offBooksDate, computeUntil;
};

// The optional results of one component's computation, as the reports read
// them.
struct TAmordiTulemus {
    QDate lastPositiveDate;
    double residualAfter = 0;
    double accumBefore = 0;
    double moneyTotal = 0;
};

// A component's sums as the computation reads them (the columns of its
// sums statement, in order; an absent figure 0).
using TKomponendiSummad = std::array<double, 13>;

// The resource use of one project and contract in a period.
struct TResursiKulu {
    double kogus = 0;
    int projektId = 0;
    int lepingId = 0;
};

// The choices of a run as its dialog keeps them for the program's life.
struct TAmordiArvutParams {
    QDate kuniKuup;
    bool arvutaKoikYle = false;
    TAmordiValik valik = TAmordiValik::Koik;
    QString voti; // asset id or group code
    QString nimi; // its display name
};

// The depreciation computation of the fixed-assets program: the component
// loop that cuts a date range into periods (month or day, cut again at
// acquisition and revaluation acts and fiscal-year ends), the run over the
// chosen components, the depreciation acts it writes and posts, and the
// removal of acts left without amounts. Reading and writing go through the
// module's computation transaction; every statement is prepared once per
// run.
//
// Error model: a run reports each failure once. What stops the whole run (an
// unknown period setting, no date, a statement or commit of the run itself
// that fails, the acts' entries that cannot be committed at its end) is
// thrown, and its answer is not given. What concerns one component (a locked
// period, an act or entry it cannot write) is a line of messages under the
// asset, the run going on with the others; a formula that cannot be
// evaluated is shown at once and its step counts nothing. An empty act whose
// entry cannot be deleted is a line of messages. The answer true says only
// that something was computed.
class TPvAmordiArvutus {
public:
    // kanne may be null for a run that never writes (the forecast).
    TPvAmordiArvutus(TdmPohiVarad& pohiVarad, TPvAktKanne* kanne);
    ~TPvAmordiArvutus();
    TPvAmordiArvutus(const TPvAmordiArvutus&) = delete;
    TPvAmordiArvutus& operator=(const TPvAmordiArvutus&) = delete;

    TdmPohiVarad& pohiVarad() const { return m_pv; }
    TPvAktKanne* kanne() const { return m_kanne; }
    zq::db::Transaction& tr() const;
    // PV_AMORDI_PER of the company: 0 month, 1 day, anything else unknown.
    int AmordiPeriood() const;

    // The menu command after its dialog: refuses an unknown period setting,
    // runs up to the month end by month, then deletes the depreciation acts
    // left without amounts. true when anything was computed.
    bool ArvutaMenust(const TAmordiArvutParams& params, QString& messages);
    // The last day a run up to the date computes: the month end by month.
    QDate ArvutusKuni(const QDate& date) const;

    // The run: true when at least one component was computed; messages
    // gets the warnings and errors under a heading per asset.
    bool ArvutaAmortisatsioon(bool recalcAll, TAmordiValik kind, bool fromAct, QString& messages,
                              const QString& key, const QDate& endDate);
    // Deletes the depreciation acts without amounts and their entries. An
    // act whose entry the journal refuses to delete (corrected, reversed)
    // stays with its entry, a line in messages telling which.
    void KustutaTyhjadAmordiAktid(bool commit, QString* messages = nullptr);

    void ValmistaArvutus();
    bool GetArvutusVahemik(const TKomponentArvutusse& row, bool recalcAll, bool fromAct,
                           const QDate& untilDate, TArvutusVahemik& out) const;
    // 1 when it ran, 0 when there was nothing to do.
    int ArvutaKomponendiAmort(int assetId, int componentId, TAmordiTulemus* out, const QString& currency,
                              bool write, QString* messages, const QDate& offBooksDate,
                              const QDate& componentStart, const QDate& computeUntil,
                              const QDate& computeFrom);

    // The auxiliary operations of the component loop.
    std::unique_ptr<TdmPvAkt> LeiaAmordiAkt(int assetId, int componentId, const QDate& date);
    void KustutaAmordiRead(int componentId, const QDate& fromDate, bool commit);
    void SetArvutatudKuni(int componentId, const QDate& date, bool commit);
    std::vector<TResursiKulu> AvaResursiKulu(int assetId, const QDate& from, const QDate& to);
    std::vector<QDate> AvaKomponendiMuutused(int assetId, int componentId, const QDate& from,
                                             const QDate& to);
    QDate LeiaMajAastaLopp(const QDate& from, const QDate& to);

    // What ValmistaArvutus found.
    const QString& CommonFormula() const { return m_commonFormula; }
    bool MixedOrNone() const { return m_mixedOrNone; }
    bool AllResourceBased() const { return m_allResourceBased; }
    bool FiscalYearInsideMonth() const { return m_fiscalInsideMonth; }

    // Reads ahead, in one statement each, what the computations that write
    // nothing (the reports) of these components over their ranges would
    // otherwise read one component at a time: the sums of each one's first
    // step and the acquisition and revaluation dates inside the ranges.
    // What was not read ahead is read as before. Forgotten by
    // UnustaEttelugemine and by the next read-ahead.
    void LoeEtte(const std::vector<std::pair<TKomponentArvutusse, TArvutusVahemik>>& rows,
                 const QString& currency);
    void UnustaEttelugemine();
    // The sums read ahead for the component at the step end with the
    // depreciation counted to amortKuni; false when not read ahead.
    bool EtteloetudSummad(int componentId, const QDate& stepEnd, const QDate& amortKuni,
                          const QString& currency, TKomponendiSummad& out) const;

    // The statements the calculator shares, prepared once per run.
    zq::db::Query& sumsQuery();
    zq::db::Query& principleQuery();

    // A warning line of the component being computed (missing resource
    // use, a division by zero), once per text, into the caller's messages.
    void addWarning(const QString& text);
    // A formula error: shown to the user.
    void showError(const QString& text);

    // Holds the company's depreciation run for this object while one
    // lives (nested ones share the hold): a second run, of this program or
    // another, is refused with a message naming who computes. Each run
    // operation holds it itself; a caller that runs several holds it over
    // them all.
    class RunHold {
    public:
        explicit RunHold(TPvAmordiArvutus& run);
        ~RunHold();
        RunHold(const RunHold&) = delete;
        RunHold& operator=(const RunHold&) = delete;

    private:
        TPvAmordiArvutus& m_run;
    };

private:
    struct TEttelugemine;
    std::vector<TKomponentArvutusse> readComponents(TAmordiValik kind, const QString& key,
                                                    const QDate& endDate);
    zq::db::Query& query(std::unique_ptr<zq::db::Query>& slot, const QString& sql);

    TdmPohiVarad& m_pv;
    TPvAktKanne* m_kanne;
    QString m_commonFormula;
    bool m_mixedOrNone = true;
    bool m_allResourceBased = false;
    bool m_fiscalInsideMonth = false;
    std::vector<QDate> m_fiscalEnds;
    // The asset code of each depreciation type met in the run.
    QHash<QString, QString> m_pvkKoodid;
    bool m_hasReadings = false;
    QString* m_messages = nullptr;
    std::unique_ptr<zq::db::Query> m_quSums, m_quPrinciple, m_quRes, m_quMuutused, m_quLeiaAkt,
        m_quKustutaRead, m_quArvutatud, m_quTehLiik;
    std::unique_ptr<TEttelugemine> m_ette;
    // The run commits the computed-until dates of many components at once.
    bool m_commitEachComponent = true;
    std::unique_ptr<zq::maindata::RunLock> m_runLock;
    int m_runHolds = 0;
};

} // namespace zq::assets
