#pragma once

#include "core/db/decimal.h"
#include "warehouse/stocktaking/invaktkoodid.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class MemDataSet;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::posting {
class TDokDescSets;
}

namespace zq::stocktaking {

// The arguments of the row filter; an empty text, a false flag and status
// Koik set no condition.
struct InvReaFilter {
    QString artKood;
    QString artNimi;
    bool kogusPuudub = false;
    bool hindPuudub = false;
    bool kogusVale = false;
    InvReaStaatus staatus = InvReaStaatus::Koik;
    QString kolblikKuni;
    QString suhtelineSailivus;
    bool hindVale = false;
    bool korduslugemine = false;
};

// The values of the new-act dialog.
struct InvUusAkt {
    QDate arvKuup;
    int omaLaduId = 0;
    QString omaLaduNimi;
    QString invNimi;
    QString artGrFilt;
    QString artikkelFilt;
    QString hankijaFilt;
    QString artKontKlassFilt;
    InvArtikliTingimus artikkelCond = InvArtikliTingimus::Koik;
    // The item selection after "INSERT INTO TEMP_INV_READ (ART_ID, INV_PAIS_ID)":
    // a select of each chosen item's ART_ID with :INV_PAIS_ID, the new act's
    // id, bound; every other value it needs goes in params.
    QString toodeteValik;
    QVariantMap toodeteValikParams;
};

// The item selection of every stocked item, for an act of the whole stock.
QString koikLaoArtiklidValik();

class TdmInvAktData;

// A window showing an act's rows: how it shows them with a status after
// acting.
class TInvStaatuseVaade {
public:
    virtual void NaitaStaatus(InvReaStaatus staatus) = 0;

protected:
    ~TInvStaatuseVaade() = default;
};

// While it lives, the act module shows its rows with a status through the
// view; the view before it (or none) comes back when it ends. Without one
// the module's own row filter shows them.
class TInvStaatuseVaadeScope {
public:
    TInvStaatuseVaadeScope(TdmInvAktData& akt, TInvStaatuseVaade& vaade);
    ~TInvStaatuseVaadeScope();
    TInvStaatuseVaadeScope(const TInvStaatuseVaadeScope&) = delete;
    TInvStaatuseVaadeScope& operator=(const TInvStaatuseVaadeScope&) = delete;

private:
    TdmInvAktData& m_akt;
    TInvStaatuseVaade* m_previous;
};

// One stocktaking act: the head, its rows read through INV_READ_VIEW, the
// totals of the shown rows, the row filter, the relative shelf-life
// coefficients, and the rules that guard the rows. Every statement runs in
// the module's own transaction trInvAkt; with KinnitaKohe on, each change is
// committed at once (the context kept, so the datasets stay open).
class TdmInvAktData : public QObject {
    Q_OBJECT
public:
    // With an id above 0 the head of that act is opened; with uusAkt an empty
    // head is opened and a new one appended (INV_STATE 1); otherwise the
    // head stays closed.
    TdmInvAktData(zq::ledger::TdmZQMainData& dmZQMainData, int invPaisId, bool uusAkt,
                  QObject* aktiAken = nullptr, QObject* owner = nullptr);
    ~TdmInvAktData() override;
    TdmInvAktData(const TdmInvAktData&) = delete;
    TdmInvAktData& operator=(const TdmInvAktData&) = delete;

    zq::db::Transaction& trInvAkt() const { return *m_trInvAkt; }
    zq::db::QueryDataSet& quInvPais() const { return *m_quInvPais; }
    zq::db::DataSource& dsInvPais() const { return *m_dsInvPais; }
    zq::db::QueryDataSet& quInvRead() const { return *m_quInvRead; }
    zq::db::DataSource& dsInvRead() const { return *m_dsInvRead; }
    zq::db::QueryDataSet& quReadKokku2() const { return *m_quReadKokku2; }
    zq::db::MemDataSet& tamSuhtSailivusKoef() const { return *m_tamSuhtSailivusKoef; }

    QObject* AktiAken = nullptr;
    bool KinnitaKohe = true;
    bool LubaMuutmine = false;
    QString FiltriKirjeldus;

    // --- the act --------------------------------------------------------------
    int InvPaisId() const;
    InvAktTyyp AktiTyyp() const;
    // INV_STATE, empty counted as 0.
    int LugemisSeis() const;
    // Posts the head when it is being edited, and commits with KinnitaKohe.
    void PostitaPais();
    // The whole making of a new act on a module made with uusAkt: the head
    // posted, the items chosen and filled in, then one commit. On a failure
    // nothing is stored, the head is closed and the error passes on.
    int TeeUusAkt(const InvUusAkt& akt);
    // The act's window closes: a row still being edited is posted and the
    // act's transaction commits, whatever KinnitaKohe says.
    void kinnitaSulgemisel();

    // --- filling (rows) ---------------------------------------------------------
    // The selection text run by TaidaAkt, with its parameters.
    QString sqlLisaToodeteValik;
    QVariantMap sqlLisaToodeteValikParams;
    // Runs the item selection, then KOPEERI_INV_READ with the act, its
    // warehouse, its date and the item condition.
    void TaidaAkt(const QString& artGrFilt, const QString& artikkelFilt, InvArtikliTingimus tingimus,
                  const QString& hankijaFilt);
    // The act's row of the item (the one without a duplicate mark first),
    // removed rows included; 0 when none, and kustutatud then untouched.
    int LeiaArtikliRida(const QString& artId, bool& kustutatud);
    // Clears DELETED of the row and, with kasitsi, stamps KASITSI_LISATUD.
    void TaastaRida(int invReaId, bool kasitsi);
    // Rows with a batch number, removed ones included.
    int PartiiRidadeArv();

    // --- the row filter -----------------------------------------------------------
    void KoostaReaFilter(const InvReaFilter& filter, QString& tingimus, QString& kirjeldus) const;
    void RakendaReaFilter(const InvReaFilter& filter);

    // --- counting -------------------------------------------------------------------
    void AlustaLugemist(bool kordus);
    void LopetaLugemine(bool kysi);
    void MaaraKorduslugemine(bool koikRead);
    void EemaldaKorduslugemine(bool koikRead);
    void KannaSkanneriKogused(bool summeeriSkannerid);
    void TyhjendaVahetabel();
    int LoetleSkannerid(bool naita);
    int MitmeSkanneriArtiklid();
    bool OnKinnitamataLoetudRidu();

    // --- confirming a first-kind act ---------------------------------------------------
    // The surpluses into one stock document and the shortages into another
    // (one document when both transaction types are the same), made and
    // posted by the stock-document engine; then the act is confirmed with
    // both documents linked. A document posted before a later one fails is
    // linked at once, so that a repeated confirmation does not post it
    // again. False when the act was refused or the user said no.
    bool KinnitaAkt(zq::posting::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija);

    // --- acting a second-kind act row by row ---------------------------------------
    // The shown confirmed rows (without a window: the confirmed rows not yet
    // acted) written off at their computed quantity and cost into one stock
    // document and written on at their counted quantity and assessed cost
    // into another (one document when both types are the same), each act
    // row linked to its lines. The ids of the documents made come back in
    // pealeDokId and mahaDokId (the caller passes 0). A document posted
    // before a later one fails stays, with its rows acted. False when the
    // act was refused or no row needs acting.
    bool TeeLaoAktid(zq::posting::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija, int& pealeDokId,
                     int& mahaDokId);
    // Both documents of one run from the one given (the write-on document
    // when its id is above 0, else the write-off document), with their
    // numbers; false and the arguments untouched when none is found.
    bool LeiaAktiDokumendid(int& pealeDokId, int& pealeDokNr, int& mahaDokId, int& mahaDokNr);
    // Deletes the stock documents of a run (each once) through the stock-
    // document engine and frees their rows to be acted again; the number
    // deleted. A refusal raises the engine's text.
    int KustutaLaoAktid(zq::posting::TDokDescSets& dokDescSets, zq::lookup::TdmOtsija& dmOtsija,
                        int pealeDokId, int mahaDokId);
    // Raises while the warehouse period of the act date is locked, or when
    // the lock could not be read.
    void KontrolliLaoPerioodi();
    // How the rows are shown with a status after acting: through the view a
    // TInvStaatuseVaadeScope lends, else by the module's own row filter.

    // --- finishing a second-kind act --------------------------------------------------
    // An open act marked finished (confirmed) as a whole, its counting
    // ended; false for an act that is not open.
    bool MargiValmis();
    // A finished act back to work; raises unless the signed-in user is the
    // installation's administrator user; false for an act not finished.
    bool AktUuestiMuutmisele();
    bool OnAdministraator() const;

    // --- cancelling -------------------------------------------------------------------
    // An open act becomes cancelled and its counting ends; no document is
    // touched. A confirmed or cancelled act is refused with a message.
    bool TyhistaAkt();
    // Whether an act row is linked to a valid or new stock-document line.
    bool OnAkteeritudRidu();
    // Whether a confirmed row that is not removed waits for its document
    // lines (quantities and cost not all 0).
    bool OnAkteerimataKinnitatudRidu();

    // --- relative shelf-life coefficients -------------------------------------------
    static constexpr double kKoefMin = -10000000.0;
    static constexpr double kKoefMax = 10000000.0;
    // The coefficient of the range that holds the relative shelf life; 1
    // when no range does.
    zq::Decimal SuhtSailivusKoef(const zq::Decimal& suhtelineSailivus);

    // Whether the scanner interface is in use for the open company.
    bool InvApiKasutusel() const;

private:
    void createDatasets();
    void installHeadRules();
    void installRowRules();
    void installRowTexts(zq::db::DataSet& rows);
    void installCoefficientRules();
    void setKolblikKuniText(zq::db::Field& field, const QString& text);
    void rowBeforeChange(zq::db::DataSet& rows, bool editing);
    // Commits a change with KinnitaKohe (the context kept).
    void kinnitaKuiVaja();
    // Runs a write in the act transaction and commits it as kinnitaKuiVaja
    // says; the number of rows it changed.
    int kirjuta(const QString& sql, const QVariantMap& params);
    QVariant vaartus(const QString& sql, const QVariantMap& params);
    void loeReadUuesti();
    void naitaStaatusega(InvReaStaatus staatus);
    friend class TInvStaatuseVaadeScope;
    TInvStaatuseVaade* m_staatuseVaade = nullptr;

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_trInvAkt;
    std::unique_ptr<zq::db::QueryDataSet> m_quInvPais;
    std::unique_ptr<zq::db::DataSource> m_dsInvPais;
    std::unique_ptr<zq::db::QueryDataSet> m_quInvRead;
    std::unique_ptr<zq::db::DataSource> m_dsInvRead;
    std::unique_ptr<zq::db::QueryDataSet> m_quReadKokku2;
    std::unique_ptr<zq::db::MemDataSet> m_tamSuhtSailivusKoef;
    // The rows and totals statements as first read, which every filter
    // starts from.
    QString m_readSqlAlgne;
    QString m_kokkuSqlAlgne;
    bool m_filterKasutatud = false;
};

} // namespace zq::stocktaking
