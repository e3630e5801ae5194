#pragma once

#include "core/db/decimal.h"
#include "payroll/calc/palgaarvutusekontekst.h"
#include "payroll/calc/palgadokbaas.h"
#include "payroll/calc/palgakaardi_aken.h"
#include "payroll/calc/uuspais.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zq::payroll {

// The head of a calculation card (one version of it).
struct TPalgaAkHead {
    int palgaAkHeadId = 0;
    int palgaAkNr = 0;
    int iKId = 0;
    // The person-card version the card was computed from (0 none known).
    int iKVersioon = 0;
    int pPerId = 0;
    int versioon = 1;
    int state = 5;
    int lisakaart = 0;
    // The card's rows repeat in the next periods' cards (1) or not (0).
    int kordubPerioodis = 1;
    QDate perAlgus;
    QDate perLopp;
    QDate algusEri;
    QDate loppEri;
    QDate makstaKuup;
    QDateTime kinnitatud;
    QString isikuNimi;
    // The card's dimensions, which its rows read when they have none.
    QString objKl, objKl2, objKl3;
    int projektId = 0;
    int lepingId = 0;
    // The journal entry the confirmation posted (0 none).
    int kandeHeadId = 0;
    // Who made the version, and when.
    QString madeBy;
    QDateTime made;

    // The card's own interval: the special dates when set.
    QDate algusUse() const { return algusEri.isValid() ? algusEri : perAlgus; }
    QDate loppUse() const { return loppEri.isValid() ? loppEri : perLopp; }
};

// One row of a card; a row with a formula id was made by the computation.
struct TPalgaAkRida {
    int palgaAkReadId = 0;
    QString tasuLiik;
    int valemId = 0;
    QString selgitus;
    std::optional<zq::Decimal> kogus;
    zq::Decimal summa;
    QString valKood;
    bool masinaTehtud = true;
    bool kordub = false;
    QString alusTasuLiik;
    // Dimensions of the row; empty (0) reads as the head's own.
    QString objKl, objKl2, objKl3;
    int projektId = 0;
    int lepingId = 0;
    QString tooYhik;
};

// An attached document of a card (ATTD_PALGA_AK_HEAD).
struct TPalgaAkManus {
    int id = 0;
    int dokumentId = 0;
    QString nimi;
};

// A total of a card by pay type and dimensions (PALGA_AK_KOOND): what was
// accrued and what the payroll orders have paid of it.
struct TPalgaAkKoond {
    int palgaAkKoondId = 0;
    QString tasuLiik;
    QString tasuLiigiNimi;
    QString valKood;
    zq::Decimal arvestatud;
    zq::Decimal makstud;
    QString alusTasuLiik;
    QString objKl, objKl2, objKl3;
    int projektId = 0;
    int lepingId = 0;
};

// A payroll order that pays the card, with what it pays of it.
struct TSeotudPalgaOrder {
    int palgaorderiHeadId = 0;
    int palgaorderiNr = 0;
    QDate makseKuup;
    int makseSeisund = 0;
    // "Pole makstud", "Makse töös", "Makse teostatud", another state as its
    // number.
    QString makseSeisundNimi;
    QString valKood;
    zq::Decimal summa;
};

// Who computes a valid card's totals after its rows: the computation, or the
// save that follows it at once.
enum class TKaardiKokku { Arvuta, Salvestamisel };

// The calculation card of one person and period: opened or created, computed
// from the person's pay-package formulas, saved into a valid version or
// given up, each on the card's own transaction.
//
// Error model: each failure reaches the caller once, either as the answer
// or as an exception, never both. Every refusal and database error is thrown
// (EZQError) and leaves the card's transaction for the caller to give up with
// Cancel; the bool answers only tell what the database did without failing
// (Cancel: a saved version opened again; StartEdit: an editable version
// made; Delete: the database did not refuse; SetLoppEri: the end moved). A
// formula or condition that cannot be evaluated is shown and counts as 0,
// and the computation goes on: that is the formula's answer, not a failure
// of the card.
class TdmPalgaArvestKaart : public TdmPalgaDokBaas {
    Q_OBJECT
public:
    explicit TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner = nullptr);
    // A card edited in a window, which fills in the pay date and opens the
    // other card the user chose to open.
    TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData, TPalgaKaardiAken& aken,
                        QObject* owner = nullptr);
    // A card of a run: on the run's transaction with its statements and inputs.
    TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData, TPalgaArvutuseKontekst& kontekst,
                        QObject* owner = nullptr);
    ~TdmPalgaArvestKaart() override;

    // The card to open; 0 for a new one. After a save, the saved card.
    int PalgaAkHeadId = 0;

    // Opens the card of PalgaAkHeadId, or an empty card when asked for a new
    // one (the head is then appended by New).
    void Open(bool uus = false);
    // A new head, posted by PostHead: being made (state 5) with its id and
    // number, or valid at once (state 0), whose insert takes them.
    void New(TUusPais pais = TUusPais::Koostamisel);
    TPalgaAkHead& Head() { return m_head; }
    const TPalgaAkHead& Head() const { return m_head; }
    // Writes the head into the card's transaction. Unless the module edits
    // its own card (PostingMode) the head rules apply: the dates in order, no
    // confirmed payroll period over the card, one main card per person and
    // period (the user may open the other one), the payment date filled from
    // the person's pay day when the card ends with its period (asked of the
    // card's window; without one none is known), else required.
    void PostHead();
    // The person of the card changed: the card takes the person's dimensions,
    // project and contract (a value the person has not clears the card's).
    void SetIsik(int iKId);

    // --- rows typed by hand ------------------------------------------------------
    // A new row in the national currency of the card's constants date.
    TPalgaAkRida UusRida();
    // A typed value of a row's column as the row grid passes it: the computed
    // columns are refused ("Arvutuslik veerg"), a base pay type needs the pay
    // type first, a new pay type clears the base.
    void SetReaVeerg(TPalgaAkRida& rida, const QString& veerg, const QString& tekst);
    // Whether the row's base pay type must be typed: it has a pay type but
    // no base, and more than one pay type names that pay type as theirs.
    bool AlustasuLiikNoutud(const TPalgaAkRida& rida);
    // Appends, replaces or deletes a row of a new or edited card (the head is
    // posted first); a computed row is changed only by the computation.
    void LisaKasitsiRida(TPalgaAkRida rida);
    void MuudaRida(size_t index, const TPalgaAkRida& rida);
    void KustutaRida(size_t index);

    // --- totals and the orders that pay the card --------------------------------
    std::vector<TPalgaAkKoond> Koond();
    // The totals grid changes a total of a new or edited card only (the
    // head is posted first); a saved or confirmed card refuses with
    // "Dokument ei ole muutmise seisus!".
    int LisaKoond(TPalgaAkKoond koond);
    void MuudaKoond(const TPalgaAkKoond& koond);
    void KustutaKoond(int palgaAkKoondId);
    // The saved (or waiting) orders whose rows name the card's number.
    std::vector<TSeotudPalgaOrder> SeotudPalgaOrderid();

    // --- attachments ------------------------------------------------------------
    std::vector<TPalgaAkManus> Manused();
    // Links an attachment document to the card; committed retaining. The
    // link's id.
    int LisaManus(int attdDokumentId);
    void KustutaManus(int attdPalgaAkHeadId);
    // The card's attachments linked to its journal entry, each once.
    void CopyAttachmentsToEntry();
    const std::vector<TPalgaAkRida>& Read() const { return m_read; }
    bool IsKinnitatud() const { return m_head.kinnitatud.isValid(); }
    bool IsOpen() const { return m_open; }

    // Replaces the machine-made rows by evaluating the person's formulas
    // valid in the card's interval, and recomputes the totals of a valid
    // card unless the save that follows does (TKaardiKokku::Salvestamisel).
    void ArvutaKaart(TKaardiKokku kokku = TKaardiKokku::Arvuta);
    // The card's totals per currency and per pay type from its rows,
    // committed retaining.
    void ArvutaKokku();
    // A row added by the payroll module itself (vacation pay, sick benefit,
    // final settlement) and written at once; the amount is kept to cents,
    // half to even. The head is posted first when it is not yet. A row with
    // a pay type that is the base of exactly one other gets it as its base;
    // more than one raises "Vajalik määrata alustasuliik!".
    bool AddRida(const QString& tasuLiik, const QString& valKood, bool kordub, int valemId, bool masinaTehtud,
                 int lepingId, int projektId, const QString& objKl3, const QString& objKl2,
                 const QString& objKl, const QString& alusTasuLiik, const QString& selgitus,
                 const zq::Decimal& summa);
    // The card ends on the date (the final settlement); false when it ends
    // there already.
    bool SetLoppEri(const QDate& kuupaev);
    // The person's average-pay base of the period (see GetVariable).
    double GetPerKeskmTasuAlustasud();
    // A new or edited card becomes valid, a valid one keeps its computed
    // rows; committed.
    void Save();
    // The card's transaction rolled back and a new or edited version given
    // up; an edited one's saved version is opened again (true then).
    bool Cancel();
    // A saved card gets an editable version (state 3) and the module moves
    // onto it; false when the database gives none (confirmed, deleted).
    bool StartEdit();
    // The saved card deleted, or with taasta a deleted one restored; false
    // when the database refuses. A card overlapping a confirmed period
    // raises.
    bool Delete(bool taasta = false);
    // Confirms the saved card together with its journal entry, posted by
    // the payroll setup's transaction type: the card is confirmed only when
    // the entry is made, and a card confirmed already gets its live entry
    // regenerated under the same number. Taking the confirmation back
    // deletes the card's live entry. Confirming needs the expected payment
    // date; a card overlapping a confirmed period, or an entry in a closed
    // finance period, refuses both.
    void SetKinnitatud(bool kinnita);
    // Whether a confirmed payroll period overlaps the card's interval.
    bool IsPerioodLopetatud();

    // --- callbacks ----------------------------------------------------------------
    int GetIsikId() const override { return m_head.iKId; }
    QDate GetKonstKuupaev(const QString& name) override;
    QDate GetAtribKuupaev(const QString& name) override;
    QString GetDokValuuta() override { return m_valemiValuuta; }
    double GetVariable(const QString& name, bool& found) override;
    bool FindVarInDataSets(const QString& name, double& value) override;
    // The posting description reads the head's fields, and in the group
    // PALGA_AK_READ the current row's (PALGA_AK_READ_ before a name asks for
    // the row's field anywhere).
    bool GetExtVar(zq::autopost::ContInpVar& var) override;
    bool FirstInTable(const QString& table) override;
    bool NextInTable(const QString& table) override;

private:
    void loadHead();
    void loadRead();
    void arvutaRead();
    void arvutaValem(const TKaardiValem& kv);
    static bool samaRida(const TPalgaAkRida& a, const TPalgaAkRida& b);
    void lisaArvutatudRida(TPalgaAkRida rida);
    void lopetaVanad();
    void kustutaArvutatud(int alatesId);
    void lisaRida(TPalgaAkRida rida);
    void kirjutaRida(const TPalgaAkRida& rida);
    // A row's values on the statement's :T, :V, :S, :K, :SU, :VK, :M, :KP,
    // :A, :O1, :O2, :O3, :P, :L and :Y; tekst binds its texts (a new row's
    // as given, an edited row's without their surrounding blanks).
    static void bindReaVaartused(zq::db::Query& q, const TPalgaAkRida& rida,
                                 QVariant (*tekst)(const QString&));
    // "Dokument ei ole muutmise seisus!" unless the card is new or edited.
    void kontrolliMuudetav();
    void kontrolliReaMuutmine(const TPalgaAkRida& rida);
    void kontrolliPohiKaart();
    void enneKoondiMuutmist();
    void kirjutaKoond(const TPalgaAkKoond& koond);
    void taidaAlustasuLiik(TPalgaAkRida& rida);
    void commit();
    void konteerimineLopetatud() override;
    void kanneSeotud(int kandeHeadId) override;
    void loePaisUuesti() override;
    bool reaMuutuja(const TPalgaAkRida& r, const QString& name, zq::autopost::ContInpVar& var);
    bool paiseMuutuja(const QString& name, zq::autopost::ContInpVar& var);
    int kaardiProtseduur(const QString& sql);
    // The card belongs to a run whose cards are committed together.
    bool koosKinnitus();

    TPalgaAkHead m_head;
    TPalgaKaardiAken* m_aken = nullptr;
    std::vector<TPalgaAkRida> m_read;
    bool m_open = false;
    bool m_headPosted = false;
    QString m_valemiValuuta;
    double m_tooyhikuteKogus = 0;
    double m_kogus = 0;
    bool m_kogusLeitud = false;
    int m_palgaAste = 0;
    bool m_palgaAsteLeitud = false;
    // The head was inserted by this module and the card has no rows yet.
    bool m_uusIlmaRidadeta = false;
    // The computed rows a card had before its computation, and how many of
    // them the new rows have repeated so far.
    std::vector<TPalgaAkRida> m_vanad;
    size_t m_vanadPos = 0;
    bool m_vanadErinevad = false;
    std::vector<int> m_keskmTasuValemid;
    bool m_keskmTasuArvutatud = false;
    double m_keskmTasuAlustasud = 0;
    // The base pay type each pay type gets on its rows (none when empty).
    std::map<QString, QString> m_alusTasuLiigid;
    // The row a posting group is at; none outside a row group.
    std::optional<size_t> m_konteeritavRida;
};

} // namespace zq::payroll
