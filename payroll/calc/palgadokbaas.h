#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <span>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::util {
class EvalProgram;
}

namespace zq::autopost {
class ContInpVar;
}

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll {

class TPalgaArvutuseKontekst;

// The header of the journal entry a document points to, as its current
// version reads; id 0 when there is none.
struct TKontKandeInfo {
    int id = 0;
    int number = 0;
    int dokNr = 0;
    int versioon = 0;
    int state = -1;
    QDate kandeKuup;
    QDate dokKuup;
    QString dokTyyp;
};

// The person-card values a formula may ask for, of the card version valid
// at one date; loaded again when the person or the date changes.
struct TIsikuAtribuudid {
    int iKId = 0;
    QDate kuupaev;
    bool laetud = false;
    QDate synniaeg;
    QDate kogPensAlates;
    QDate kogPensKuni;
    int kogPensEri[3] = {0, 0, 0};
    // The funded-pension rate the person has chosen (% of the gross); none on
    // cards from before the choice was kept.
    std::optional<double> kogPensMaar;
    QDate pensionarAlates;
    int seosLiik = 0;
    int resident = 0;
    int tookohtRiigis = 0;
    int juhatuseLiige = 0;
    int noukoguLiige = 0;
    int toovoimetuspensionar = 0;
    double osaluseMaar = 0;
    double tooajaMaar = 0;
};

// What the payroll documents share: their own no-wait transaction, the
// stored-procedure calls, and the formulas with the callbacks that give
// them the document's values, payroll constants, tax rates and person
// attributes. The document itself (its head, rows and dates) lives in the
// derived module.
class TdmPalgaDokBaas : public QObject {
    Q_OBJECT
public:
    explicit TdmPalgaDokBaas(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner = nullptr);
    // A document of a computation over many: the context's transaction,
    // statements and inputs instead of its own.
    TdmPalgaDokBaas(zq::ledger::TdmZQMainData& dmZQMainData, TPalgaArvutuseKontekst& kontekst,
                    QObject* owner = nullptr);
    ~TdmPalgaDokBaas() override;
    TdmPalgaDokBaas(const TdmPalgaDokBaas&) = delete;
    TdmPalgaDokBaas& operator=(const TdmPalgaDokBaas&) = delete;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::db::Transaction& trTrans() { return *m_trTrans; }
    // The computation context in use: the one given, or the document's own
    // while it computes itself; none otherwise.
    TPalgaArvutuseKontekst* Kontekst() const { return m_kontekst; }

    // Set while the module edits its own document (computation, confirmation).
    bool PostingMode = false;

    // Runs a statement; the first column of its first row as an integer, -1
    // when it answers nothing. Commits retaining afterwards.
    int ExecSelectInt(const QString& sql, const QVariantMap& params = {});

    // A formula or condition of the document. An error of the formula or of
    // a value it asks for is shown once, naming the formula, and gives 0
    // (false).
    double ArvutaValem(const QString& valem);
    bool ArvutaTingimus(const QString& tingimus);

    // --- the callbacks, for the derived documents to extend -------------------
    virtual int GetIsikId() const = 0;
    virtual QDate GetKonstKuupaev(const QString& name) = 0;
    virtual QDate GetAtribKuupaev(const QString& name) { return GetKonstKuupaev(name); }
    virtual QString GetDokValuuta() { return {}; }
    virtual double GetVariable(const QString& name, bool& found);
    virtual double GetFunction(const QString& name, std::span<const double> args, bool& found);
    virtual bool GetBoolVariable(const QString& name, bool& found);
    // A document field or a table-prefixed value by its variable name.
    virtual bool FindVarInDataSets(const QString& name, double& value);

    double GetMaksumaarVar(const QString& name, const QDate& date, bool& found);

    // --- posting into the journal ----------------------------------------------
    // The kind of document (10 the card) choosing its transaction-type
    // setting, and the origin its entries get in the journal.
    int DokLiik = 10;
    int KandeParitolu = 51;
    // The transaction type of the document's entries; empty when the setup
    // names none.
    virtual QString GetTehLiik();
    // The entry of the given id (its current version); false when there is
    // none.
    bool GetKandeInfo(int kandeHeadId, TKontKandeInfo& info);
    // Posts the document by its transaction type's description into one
    // entry: a new one, or a new version of the live one given, which keeps
    // its number. Answers the entry's id; raises with the reason when no
    // entry was made (nothing of it is left then).
    int Konteeri(const TKontKandeInfo& info);
    // The number of the entry the last Konteeri made.
    int UusKandeNr() const { return m_uusKandeNr; }
    // A variable of the posting description from the document: the head's
    // fields, or the current row's of a row group.
    virtual bool GetExtVar(zq::autopost::ContInpVar& var);
    // The rows of a group named after one of the document's tables.
    virtual bool FirstInTable(const QString& table);
    virtual bool NextInTable(const QString& table);
    // The person's attributes at the date (raises when no card version is
    // valid then).
    const TIsikuAtribuudid& IsikuAtribuudid(int iKId, const QDate& date);
    // The same, or none when no card version is valid then.
    const TIsikuAtribuudid* LeiaIsikuAtribuudid(int iKId, const QDate& date);

protected:
    // A life-cycle procedure of the document: the first column of its
    // answer, -1 when it answers nothing or null; committed retaining when
    // asked.
    int dokProtseduur(const QString& sql, const QVariantMap& params, bool commit = true);
    // The entry of a document about to be confirmed or unconfirmed, with
    // the transaction started; a live entry's financial period must be open.
    TKontKandeInfo kinnitatavKanne(int kandeHeadId);
    // Sets (kinnita) or clears the confirmation stamp by the statement (:K 1
    // or 0, :H the head).
    void kirjutaKinnitus(const QString& sql, int headId, bool kinnita);
    // How a confirmation that fails gives its transaction back.
    enum class TTagasivott {
        // Rolled back retaining: the statements stay prepared.
        Hoides,
        // Rolled back and started again.
        Uuesti
    };
    // Posts the document into its entry and writes the entry's id onto it
    // by the statement (:K the entry, :H the head) in one commit; the
    // confirmation waits uncommitted meanwhile. A posting that fails takes
    // the confirmation back with it, and an entry whose document cannot be
    // written is deleted again, so no half of either stays. The head is
    // read again either way.
    void kinnitaKandega(const TKontKandeInfo& kanne, const QString& seoSql, int headId, TTagasivott tagasi);
    // The rows the posting walked are let go, whether it succeeded or not.
    virtual void konteerimineLopetatud() {}
    // The entry's id is written onto the document; before the commit.
    virtual void kanneSeotud(int /*kandeHeadId*/) {}
    // Reads the document's head again after a confirmation.
    virtual void loePaisUuesti() = 0;
    // What the posting descriptions read beyond the document's own fields:
    // the sub-account linked to the document's person (its group of the
    // lowest id; 0 for none), and the liability account of a pay type (what
    // a withholding of that type is owed to).
    int isikuAllkonto();
    QString tasuLiigiVolakonto(const QString& tasuLiik);

    // The statement of the text on the document's transaction, prepared once
    // (in the context when there is one) and reused.
    zq::db::Query& lause(const QString& sql);
    // Puts a context in use for a computation; nullptr takes it away again.
    void setKontekst(TPalgaArvutuseKontekst* kontekst) { m_kontekst = kontekst; }

    // The company's payroll constant (PALGA_KONST) valid at the date.
    virtual std::optional<double> GetPalgamaar(const QString& sysNimi, const QDate& date);
    // The tax constant of the central register valid at the date.
    virtual std::optional<double> GetMaksumaar(const QString& kood, const QDate& date);

private:
    double isikuAtribuut(const QString& name, bool& found);
    // The monthly tax-free income of the person's application at the date.
    double isikuMaksuvabaTulu(const QDate& kuup);
    // The funded-pension rate the document's person has chosen, in per cent.
    std::optional<double> isikuKogPensMaar(const QDate& date);
    double hinda(const zq::util::EvalProgram& programm);

    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::db::Transaction> m_omaTrans;
    zq::db::Transaction* m_trTrans = nullptr;
    TPalgaArvutuseKontekst* m_kontekst = nullptr;
    std::map<QString, std::unique_ptr<zq::db::Query>> m_laused;
    TIsikuAtribuudid m_atribuudid;
    int m_uusKandeNr = 0;
    // Constants and tax rates read by this document, by name and date: a
    // formula reads the same ones again and again.
    std::map<std::pair<QString, QDate>, std::optional<double>> m_palgamaarad;
    std::map<std::pair<QString, QDate>, std::optional<double>> m_maksumaarad;
};

// The module edits its own document for the scope's length: the guards
// of the hand-edited document stand aside.
class TOmaMuutmine {
public:
    explicit TOmaMuutmine(TdmPalgaDokBaas& dok)
        : m_dok(dok)
        , m_enne(dok.PostingMode) {
        dok.PostingMode = true;
    }
    ~TOmaMuutmine() { m_dok.PostingMode = m_enne; }
    TOmaMuutmine(const TOmaMuutmine&) = delete;
    TOmaMuutmine& operator=(const TOmaMuutmine&) = delete;

private:
    TdmPalgaDokBaas& m_dok;
    bool m_enne;
};

// Age in whole years at the date; a birthday on 29 February falls on
// 28 February in years without it.
int vanusAastates(const QDate& synniaeg, const QDate& kuupaev);

} // namespace zq::payroll
