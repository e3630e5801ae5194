#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class Field;
class MemDataSet;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payments {

struct TMakseKirje;

// Which part of the composed payments one file takes.
enum class TFailiOsa : int {
    Koik = 0,        // every payment (the credit-transfer message)
    Siseriiklik = 1, // domestic payments and payments to other SEPA countries
    Valis = 2,       // payments to banks outside SEPA
};

// The older payment composition: payables dropped from a debts report are
// grouped into payments in two memory tables (payments, and the invoices of
// each payment), which the user edits, and "Salvesta" writes them into one
// payment file, or a domestic and a foreign one. Nothing is written to the
// company database but the pay-out number generator; once the module goes,
// everything composed in it is gone.
//
// Payments to banks of another SEPA country count with the domestic group and
// go into the domestic file, so every payment that passed the checks lands in
// exactly one file and the numbers of a run follow each other without gaps.
// A file that fails leaves the generator at the value it had before the file
// (unless someone moved it meanwhile).
class TdmMakseFailiKoostamine : public QObject {
    Q_OBJECT
public:
    // The window over the module, told after the total to pay changed.
    class TasudaKokkuKuulaja {
    public:
        virtual ~TasudaKokkuKuulaja() = default;
        virtual void TasudaKokkuMuutus() = 0;
    };

    // kuulaja outlives the module; none: nobody is told.
    explicit TdmMakseFailiKoostamine(zq::ledger::TdmZQMainData& mainData, QObject* owner = nullptr,
                                     TasudaKokkuKuulaja* kuulaja = nullptr);
    ~TdmMakseFailiKoostamine() override;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::db::MemDataSet& tamPartnerid() { return *m_tamPartnerid; }
    zq::db::MemDataSet& tamArved() { return *m_tamArved; }
    zq::db::QueryDataSet& quFirPangaKontodLU() { return *m_quFirPangaKontodLU; }
    zq::db::QueryDataSet& quPartnPohiPangaKonto() { return *m_quPartnPohiPangaKonto; }
    zq::db::QueryDataSet& quPartner() { return *m_quPartner; }

    // --- the window's choices ------------------------------------------------
    bool ArvedEraldi = false;        // "Lisa iga arve eraldi maksena"
    bool TuletaVaartusPaev = true;   // "Tuleta väärtuspäev maksekuupäeva(de)st"
    bool VaartusPaevadEraldi = true; // "Erinevad maksekuupäevad eraldi maksetena"
    bool LepingudEraldi = false;     // set by the opener
    QString VaartusPaevTekst;        // the default value date as typed
    QString Caption;                 // the window's caption, title of its questions
    int OmaPKontoId = 0;             // the chosen own account, 0 none
    void SetViitenumbridEraldi(bool on) { m_viiteNrEraldi = on; }
    bool GetViitenumbridEraldi() const { return m_viiteNrEraldi; }

    // The account to preselect: the one main account, or the only account;
    // 0 when neither.
    int EelvalitudOmaKonto();
    // The chosen own account's id (0 when none) and its bank's code as an
    // integer (0 when empty or not a number); the list is read anew.
    int GetOmaPangaKonto(int& pangaKood);
    QDate GetVaikimisiVaartuspaev();

    zq::Decimal TasudaKokku() const { return m_tasudaKokku; }

    // --- composing ---------------------------------------------------------
    // The report's invoice rows (the current one, or with koguPartner every
    // row) become invoices of payments; partnerid, when given and open, is
    // the report's partner rows, positioned on the dragged partner.
    void LisaArvedAruandest(zq::db::DataSet* partnerid, zq::db::DataSet& arved, bool koguPartner);
    // The current payment from its invoices.
    void ArvutaMakse();
    // The current payment's payee bank description, kind and, for a foreign
    // bank, the partner's balance-of-payments code and charges.
    void TaidaSaajaPangaAndmed(bool partneriVaikimisi);
    // "Eemalda valitud makse" / "Eemalda valitud arve".
    void KustutaMakse();
    void KustutaArve();
    bool Lisamisel() const { return m_lisamisel; }

    // --- saving ---------------------------------------------------------------
    // "Salvesta" with the format at the list position: every check, the
    // first pay-out number confirmed, the file(s) written and one message.
    void Salvesta(int formaadiPositsioon);
    // Writes one file of the part; its result or error is appended to teade.
    bool KoostaMakseFail(int formaat, int omaPangaKood, TFailiOsa osa, bool ibanEelistatud, QString& teade,
                         int arv, int esimene, const QDate& vaikeVaartusPaev, const QString& omaBic,
                         const QString& omaKonto, const QString& omaRiik);
    // The file paths written by the last save.
    const QStringList& SalvestatudFailid() const { return m_failid; }

private:
    struct Reziimid;
    // While the module writes, the columns the user may not edit are open.
    class KirjutusLuba {
    public:
        explicit KirjutusLuba(TdmMakseFailiKoostamine& m);
        ~KirjutusLuba();
        KirjutusLuba(const KirjutusLuba&) = delete;
        KirjutusLuba& operator=(const KirjutusLuba&) = delete;

    private:
        TdmMakseFailiKoostamine& m_m;
    };
    void createDataSets();
    void bindFields();
    bool lisaArve(zq::db::DataSet* partnerid, zq::db::DataSet& arved, bool koguPartner, bool& leitud,
                  bool& lopusArvuta);
    bool leiaMakse(const QStringList& valjad, const QVariantList& vaartused);
    void looMakse(zq::db::DataSet* partnerid, zq::db::DataSet& arved, bool eraldi);
    bool onTopelt(zq::db::DataSet& arved, bool koik);
    int praeguneMakse() const;
    void filtreeriArved();
    void avaSaajaAndmed();
    bool kontrolliMakset(const QString& omaRiik, int formaat, int tase, int& siseArv, int& valisArv,
                         bool& vajabVaikePaeva);
    TMakseKirje makseKirje(const QString& omaRiik, bool ibanEelistatud, const QDate& vaikeVaartusPaev,
                           int vmDokNr);
    bool kuulubOssa(TFailiOsa osa, const QString& omaRiik);
    void teade(const QString& text);

    zq::ledger::TdmZQMainData& m_dm;
    TasudaKokkuKuulaja* m_kuulaja;
    std::unique_ptr<zq::db::Transaction> m_trVaba;
    std::unique_ptr<zq::db::MemDataSet> m_tamPartnerid, m_tamArved;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPangaKontodLU, m_quPartnPohiPangaKonto, m_quPartner;
    std::unique_ptr<zq::db::Query> m_quGen;
    std::unique_ptr<Reziimid> m_reziimid;
    QList<zq::db::Field*> m_lukus; // read-only to the user
    int m_kirjutab = 0;
    bool m_viiteNrEraldi = true;
    bool m_lisamisel = false;
    int m_makseLoendur = 0;
    zq::Decimal m_tasudaKokku{0, 2};
    QStringList m_failid;
};

} // namespace zq::payments
