#pragma once

#include "core/db/decimal.h"
#include "posting/payments/makse_jaotus.h"
#include "posting/payments/maksefail_andmed.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payments {

class TMakseKorrExp;
struct TMakseFailiPais;

// The filter of the payment groups and payments.
struct TMakseFilter {
    bool naitaTehtud = true;   // state 2
    bool naitaToos = true;     // state 1
    bool naitaMaksmata = true; // state 0
    bool naitaOotel = true;    // state -1
    bool naitaEiMaksa = true;  // state -2
    int partId = 0;            // 0: any
    int lepingId = 0;          // 0: any
    QDate alates, kuni;        // null: open
};

// The SQL conditions of a filter: on payments, and on groups (the payments'
// conditions and the state list). Empty when nothing narrows. With no state
// flag on, the groups show nothing.
struct TMakseFiltriTingimused {
    QString maksed;
    QString grupid;
};
TMakseFiltriTingimused makseFiltriTingimused(const TMakseFilter& filter);

class TdmMakseFail;

// The window that shows the payment orders, told while it shows them
// (TMakseMuutusKuulajaScope) after payments of a partner and currency were
// added, changed or deleted. With none lent nobody is told.
class TMakseMuutusKuulaja {
public:
    virtual ~TMakseMuutusKuulaja() = default;
    virtual void MakseMuutus(TdmMakseFail& moodul, int partId, const QString& valKood) = 0;
};

// The user's word while documents are added (TMakseLisamiseKysimusedScope);
// each answer not given is the one of nobody asked.
class TMakseLisamiseKysimused {
public:
    virtual ~TMakseLisamiseKysimused() = default;
    // Whether a document of negative debt (a credit note or prepayment) is
    // added; by default it is not.
    virtual bool LisaEttemaks(const QString& /*selgitus*/) { return false; }
    // A document already in payment orders: 6 add it, 7 skip it, 2 stop
    // adding; ainultPuuduv set adds only the missing amount. By default the
    // document is skipped.
    virtual int OlemasMakse(bool& /*ainultPuuduv*/, const zq::Decimal& /*puudu*/,
                            const zq::Decimal& /*olemas*/, const zq::Decimal& /*volg*/) {
        return 7;
    }
};

// The company's outgoing payment orders: groups of payments (one per batch
// and own account, and, for payments not yet sent without an own account,
// one per recipient bank), the payments of the current group, the documents
// of the current payment and the account breakdown of the current document,
// all in one no-wait transaction of the module that is committed (kept
// open) after every successful post or delete.
//
// The rules: a written group (state above 0) cannot be changed; a payment
// takes its defaults (own main account, the partner's main account, the
// employee's salary account on the value date, a new end-to-end id); a
// change of the own account, state or recipient bank moves the payment to
// its group, and the grid finds it there again; documents give the payment
// its amount, explanation, due and value date and reference, and their
// amount is shared over the breakdown in cents.
class TdmMakseFail : public QObject {
    Q_OBJECT
public:
    explicit TdmMakseFail(zq::ledger::TdmZQMainData& mainData, QObject* owner = nullptr);
    ~TdmMakseFail() override;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::db::Transaction& trMakseKorr() { return *m_trMakseKorr; }
    zq::db::Transaction& trVaba() { return *m_trVaba; }

    zq::db::QueryDataSet& quMaksedPais() { return *m_quMaksedPais; }
    zq::db::QueryDataSet& quMaksed() { return *m_quMaksed; }
    zq::db::QueryDataSet& quMakseDetailid() { return *m_quMakseDetailid; }
    zq::db::QueryDataSet& quMakseRmtpDetailid() { return *m_quMakseRmtpDetailid; }
    zq::db::QueryDataSet& quMaksedExpSess() { return *m_quMaksedExpSess; }
    zq::db::QueryDataSet& quFirPangaKontodLU() { return *m_quFirPangaKontodLU; }

    // --- options of adding payments ------------------------------------
    bool TuletaVaartusPaev = false;
    bool VaartusPaevadEraldi = false;
    QDate YhineVaartusPaev;
    QDate MakseKuupaev = QDate::currentDate();
    bool ArvedEraldi = false;
    bool ViiteNrEraldi = false;
    bool LepingudEraldi = false;

    // --- guard flags: while set, the dataset events skip their own work --
    bool SessMuutmisel = false;
    bool FailiKoostamisel = false;
    bool HulgiLisamisel = false;

    // --- operations -------------------------------------------------------
    void SetFilter(const TMakseFilter& filter);
    void AvaUuesti(bool leia, int seisund, const QVariant& partPankId, const QVariant& omaPKontoId);
    void SetReaMakseSeisund(int seisund);
    void SetPaisMakseSeisund(int seisund);
    bool LeiaMakse(int makseId);
    int GetPartnPohiPangaKonto(int partId);
    int GetOmaPohiPangaKonto();
    bool TaidaTootajaPangakonto();
    bool KasValiLubatud(const zq::db::Field& field, bool& kasutabValikut, bool tostaViga, QString& valikuVali,
                        bool& muudetav);
    // The same rule for a payment of the recipient type tyyp (a row the
    // grid paints, not necessarily the current one).
    bool KasValiLubatud(const zq::db::Field& field, int tyyp, bool& kasutabValikut, QString& valikuVali,
                        bool& muudetav) const;
    static QString UusEndToEndId();
    // The summary of the current payment's documents (and of an extra list
    // first, when given); gives how many documents were read.
    int SummeeriDetailid(TSummeeriTulemus& tulemus, bool ridadega, const QList<TMakseDokument>* loend,
                         const QString& viitenumber, int viiteAllikas);
    void JaotaDetailiSumma();
    // Gives every payment of the current batch (quMaksedExpSess) the batch's
    // state and the time of the change; with seoSessLahti the payments leave
    // the batch. Returns how many payments changed.
    int SessRidadeleMakseSeisund(bool seoSessLahti);

    // --- adding payments from a debts report ---------------------------------
    // The documents of the rows (all, or the current one) become payments,
    // grouped by the options; messages get the lines the user should read.
    // True when a payment was added or extended.
    virtual bool LisaMaksedAruandest(zq::db::DataSet* pais, zq::db::DataSet& read, const QString& aruandeNimi,
                                     QString& teated, bool koik, zq::db::DataSet* kontoRead);
    // One document's debt from a debts report as a payment waiting for the
    // bank: the current reference row of arveViide (of the partner row, with
    // its breakdown when given). Nothing is asked: a credit or a document
    // already in payment is left out, and the reasons go to teated. Non-zero
    // when a payment was added or extended.
    int LisaMakse(zq::db::DataSet* partner, zq::db::DataSet& arveViide, const QString& aruandeNimi,
                  zq::db::DataSet* volaDetail, QString& teated);
    // Writes one payment (a new one, or an unpaid one of the same keys
    // extended) with its documents; all or nothing. The id, 0 when nothing
    // was written.
    virtual int LisaMakseAndmed(bool maksame, TMakseFailMakseAndmed andmed);
    int OtsiLisatavMakse(int partId, const QString& valKood, bool maksame, const QDate& vaartusPaev,
                         int lepingId, const QString& viitenumber, const QString& dokTegNr, int arveId,
                         int omaPKontoId, int partPKontoId);
    // The newest order of the document, 0 when none; olemas is what the
    // orders (not those marked not to pay) already hold of it.
    int OtsiArveMaksed(int partId, const QString& valKood, bool& makstud, zq::Decimal& olemas,
                       const TMakseFailMakseDetAndmed& dok);
    bool KysiEttemaksuLisamine(const QString& selgitus);
    int KysiOlemasMakseOtsus(bool& ainultPuuduv, const zq::Decimal& puudu, const zq::Decimal& olemas,
                             const zq::Decimal& volg);

    // --- the payment file ---------------------------------------------------
    // Checks the group (batch level into grupOk) and its payments, all or
    // the current one; error lines ("\r\n* ...") go to vead, a warning once
    // to hoiatused. True when the group passed, a payment is good and none
    // is bad.
    bool KontrolliMaksed(bool& grupOk, int& heaid, const QDate& makseKuupaev, bool koik, QString& hoiatused,
                         QString& vead, int& halbu);
    // The current payment's rules; every rule runs.
    bool KontrolliMakset(const QDate& makseKuupaev, const QString& omaRiik, QString& hoiatused,
                         QString& vead);
    // Writes the group's good payments (all or the current one) into one
    // ISO 20022 file (or into voog), recorded as a batch, numbered from the
    // first pay-out number the user confirms; the payments move to "Makse
    // töös". The number written; 0 when cancelled or nothing passed, -1 on
    // an error (its line in teated). Anything short of a saved file leaves
    // no batch, no changed payment and the numbers given back.
    int KoostaMakseFail(QString& teated, bool koik, QString* failiNimi, QIODevice* voog,
                        const QDate& makseKuupaev);
    // A new batch of the group's own account in state 1, not committed; 0
    // while a file is being written.
    int LooMakseSess();
    void LopetaMakseSess(int batch, bool onnestus, const QString& failiId, const QString& failiNimi);
    // The batch and its payments take the state (0: the payments leave the
    // batch); an empty file id or name keeps the stored one. Committed.
    void SetSessMakseSeisund(int batch, int seisund, const QString& failiId, const QString& failiNimi);
    // A written batch becomes paid, a paid one goes back to in work.
    void MargiTehtuks();
    // True: the batch is paid; false: its payments return to editing.
    void KinnitaMakseFail(bool makstud);

    // --- published handlers -------------------------------------------------
    void quMaksedNewRecord(zq::db::DataSet& ds);
    void quMaksedPaisBeforeEdit(zq::db::DataSet& ds);
    void quMaksedPaisBeforePost(zq::db::DataSet& ds);
    void quMaksedPaisAfterPost(zq::db::DataSet& ds);
    void quMaksedPaisAfterCancel(zq::db::DataSet& ds);
    void quMaksedPaisBeforeOpen(zq::db::DataSet& ds);
    void quMaksedPaisBeforeClose(zq::db::DataSet& ds);
    void quMaksedBeforePost(zq::db::DataSet& ds);
    void quMaksedAfterPost(zq::db::DataSet& ds);
    void quMaksedAfterCancel(zq::db::DataSet& ds);
    void quMaksedBeforeDelete(zq::db::DataSet& ds);
    void quMaksedAfterDelete(zq::db::DataSet& ds);
    void quMaksedAfterOpen(zq::db::DataSet& ds);
    void quMaksedBeforeClose(zq::db::DataSet& ds);
    void quMakseDetailidAfterPost(zq::db::DataSet& ds);
    void quMakseDetailidAfterDelete(zq::db::DataSet& ds);
    void OnSetInputTextCheck(zq::db::Field& field, const QString& text);

private:
    friend class TMakseMuutusKuulajaScope;
    friend class TMakseLisamiseKysimusedScope;
    // Lent by the scopes; not owned.
    TMakseMuutusKuulaja* m_kuulaja = nullptr;
    TMakseLisamiseKysimused* m_kysimused = nullptr;
    // Tells the lent listener, if any.
    void makseMuutus(int partId, const QString& valKood);

    void createDataSets();
    void bindFields();
    void bindPaisFields();
    void bindMaksedFields();
    void bindDetailFields();
    void copyParentParams(zq::db::QueryDataSet& ds);
    void commit();
    void recomputePayment();
    void postOmaKonto(zq::db::Field& field);
    void varskendaGrupp();
    QDate vaartusPaev(const QDate& makseKuupaev) const;
    bool onValis(const QString& omaRiik) const;
    void lisaFaili(TMakseKorrExp& fail, const QDate& vp, const QString& omaRiik);
    int kirjutaMaksed(TMakseKorrExp& fail, bool koik, int makseId, int esimene, int batch,
                      const QDate& makseKuupaev, const QString& omaRiik);
    int grupiBatch() const;
    void kontrolliKirjutamata(bool koik, int makseId);
    TMakseFailiPais failiPais() const;
    void leiaGrupp(int seisund, int omaPKontoId);
    void seaMakseValjad(const TMakseFailMakseAndmed& andmed, const TSummeeriTulemus& kokku, int seisund,
                        int viiteAllikas, bool uus);
    void kirjutaDokumendid(int makseId, const QList<TMakseFailMakseDetAndmed>& dokumendid);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trMakseKorr, m_trVaba;
    std::unique_ptr<zq::db::QueryDataSet> m_quMaksedPais, m_quMaksed, m_quMakseDetailid,
        m_quMakseRmtpDetailid, m_quMaksedExpSess, m_quFirPangaKontodLU, m_quPartnPohiPangaKonto,
        m_quTootajaPohiPangaKonto;
    std::unique_ptr<zq::db::Query> m_quSessRidadeleMakseSeisund;
    std::unique_ptr<zq::db::Query> m_quOtsiPartMakseSaabLisada, m_quGetMakseOlemasDet, m_quLisaDet,
        m_quLisaDetDet, m_quUusId;
    std::unique_ptr<zq::db::DataSource> m_dsMaksedPais, m_dsMaksed, m_dsMakseDetailid;
    QString m_paisSql, m_maksedSql, m_paisModifySql;

    // Remembered between a dataset's before- and after-events.
    bool m_grupMuutus = false;
    bool m_summaMuutus = false;
    bool m_oliLisamine = false;
    bool m_paisOmaKontoMuutus = false;
    QVariant m_paisPartPankId;
    int m_kustutatudPartId = 0;
    QString m_kustutatudValKood;
    bool m_postitabOmaKontot = false;
};

// Lends the module the window's listener while the scope lasts, the one lent
// before coming back at its end.
class TMakseMuutusKuulajaScope {
public:
    TMakseMuutusKuulajaScope(TdmMakseFail& moodul, TMakseMuutusKuulaja& kuulaja)
        : m_moodul(moodul)
        , m_before(moodul.m_kuulaja) {
        moodul.m_kuulaja = &kuulaja;
    }
    ~TMakseMuutusKuulajaScope() { m_moodul.m_kuulaja = m_before; }
    TMakseMuutusKuulajaScope(const TMakseMuutusKuulajaScope&) = delete;
    TMakseMuutusKuulajaScope& operator=(const TMakseMuutusKuulajaScope&) = delete;

private:
    TdmMakseFail& m_moodul;
    TMakseMuutusKuulaja* m_before;
};

// Lends the module the questions of adding documents while the scope lasts
// (none: nobody is asked), the ones lent before coming back at its end.
class TMakseLisamiseKysimusedScope {
public:
    TMakseLisamiseKysimusedScope(TdmMakseFail& moodul, TMakseLisamiseKysimused* kysimused)
        : m_moodul(moodul)
        , m_before(moodul.m_kysimused) {
        moodul.m_kysimused = kysimused;
    }
    ~TMakseLisamiseKysimusedScope() { m_moodul.m_kysimused = m_before; }
    TMakseLisamiseKysimusedScope(const TMakseLisamiseKysimusedScope&) = delete;
    TMakseLisamiseKysimusedScope& operator=(const TMakseLisamiseKysimusedScope&) = delete;

private:
    TdmMakseFail& m_moodul;
    TMakseLisamiseKysimused* m_before;
};

} // namespace zq::payments
