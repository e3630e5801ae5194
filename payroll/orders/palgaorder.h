#pragma once

#include "core/db/decimal.h"
#include "payroll/calc/palgadokbaas.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zq::payroll {

class TdmTooPalkFirma;

// The payment state of an order, as stored in MAKSE_SEISUND.
enum class TMakseSeisund : int { PoleMakstud = 0, MakseToos = 1, MakseTeostatud = 2 };

// The head of a payroll order (one version of it).
struct TPalgaOrderHead {
    int palgaorderiHeadId = 0;
    int palgaorderiNr = 0;
    int iKId = 0;
    int pPerId = 0;
    QDate dokKuup;
    QDate makstaKuup;
    // Every dated rule of the computation reads the actual payment date.
    QDate makseKuup;
    int makseSeisund = 0;
    // 0 bank transfer, 1 cash; none while not chosen.
    std::optional<int> makseYlekSulas;
    int omaPkontoId = 0;
    QString vmDokNimi;
    QString vmDokNr;
    QDate vmDokKuup;
    QString valKood;
    zq::Decimal tasudKokku;
    zq::Decimal maksuvabaTulu;
    zq::Decimal kinnipeetudMaksud;
    zq::Decimal kinnipidamisedKokku;
    zq::Decimal valjaMaksta;
    int maksudMvtReaKaupa = 0;
    int kandeHeadId = 0;
    int versioon = 1;
    int state = 5;
    QDateTime kinnitatud;
    // Read with the head: the person's name and the current card's
    // dimensions, the period's dates.
    QString isikuNimi;
    QDate perAlgus;
    QDate perLopp;
    QString objKl, objKl2, objKl3;
    int projektId = 0;
    int lepingId = 0;
    // Read only: the working days and base rate the computation left, and
    // who made the version when.
    std::optional<int> toopaeviPerioodis;
    std::optional<int> toopaeviArvestatud;
    std::optional<zq::Decimal> pohitasuMaar;
    QDateTime made;
    QString madeBy;
};

// A pay row of an order; a row with a card number came from that card.
struct TPalgaOrderRida {
    int palgaorderiReadId = 0;
    QString tasuLiik;
    // The pay type's name, read with the row and set again as it is posted.
    QString tasuLiigiNimi;
    QString alusTasuLiik;
    // Empty on a card row means: converted from the card's amount.
    std::optional<zq::Decimal> summa;
    int palgaAkNr = 0;
    std::optional<zq::Decimal> summaAk;
    QString akValKood;
    QString objKl, objKl2, objKl3;
    int projektId = 0;
    int lepingId = 0;
    std::optional<zq::Decimal> maksuvabaTuluR;
};

// A tax kind of the order computation (MAKSU_LIIGID of the central
// database, the kinds marked as order taxes).
struct TPalgaMaksuLiik {
    QString mlKood;
    QString mlNimi;
    std::optional<int> arvutuseJrk;
    int peetakseKinni = 0;
    int enneMaksuvabaTulu = 0;
    int ymarda = 0;
    QString maksuValem;
    QString alusValem;
    QString soodustValem;
    QString maarValem;
};

// One payroll order: what is paid to one person on one payment date, kept
// as a versioned document (new, edited in a copy, saved, deleted), its
// rows frozen once a payment is under way, confirmed into its journal
// entry only when paid, and recomputed by ArvutaYle from its pay rows.
class TdmPalgaOrder : public TdmPalgaDokBaas {
    Q_OBJECT
public:
    explicit TdmPalgaOrder(TdmTooPalkFirma& palk, QObject* owner = nullptr);
    ~TdmPalgaOrder() override;

    TdmTooPalkFirma& Palk() const { return m_palk; }

    // The order to open; -1 for a new one. After a save, the saved version.
    int PalgaorderiHeadId = -1;

    // --- the versioned document ----------------------------------------------------
    bool Open(bool uus = false);
    // A new head (state 5) in the base currency of today.
    void New();
    TPalgaOrderHead& Head() { return m_head; }
    const TPalgaOrderHead& Head() const { return m_head; }
    // Writes the head into the order's transaction. Unless the module
    // writes its own fields (PostingMode) only a new or edited order may be
    // changed; a payment under way needs its way and, for a transfer, the
    // own bank account; cash clears the account.
    void PostHead();
    bool StartEdit();
    bool Save();
    bool Cancel();
    // Deletes the saved order, or with taasta restores a deleted one.
    bool Delete(bool taasta = false);
    // Confirming needs the payment done and the pay-out document's name,
    // number and date; the message is shown and nothing changes otherwise.
    // Then the order is confirmed with its journal entry (origin 52), or
    // its entry removed with the confirmation.
    void SetKinnitatud(bool kinnita);
    bool IsKinnitatud() const { return m_head.kinnitatud.isValid(); }
    // The head's state, 15 for a confirmed saved order.
    int GetState() const;
    // The pay-out's step: the payment state, way, document and account
    // written whatever the order's state and saved; with kinnitaParast and
    // the payment done the order is confirmed too. False when confirmed
    // already or when nothing would change.
    bool SetMakseSeisund(TMakseSeisund seisund, bool sulas, bool kinnitaParast, const QDate& vmDokKuup,
                         const QString& vmDokNimi, const QString& vmDokNr, int omaPkontoId);

    // --- pay rows ------------------------------------------------------------------
    const std::vector<TPalgaOrderRida>& Read() const { return m_read; }
    // A typed pay type or base pay type: a card row keeps its pay types, a
    // base needs the pay type first, a new pay type clears the base.
    void SetReaVeerg(TPalgaOrderRida& rida, const QString& veerg, const QString& tekst, bool uus);
    // Whether the row's base pay type must be typed: it has a pay type
    // but no base, and more than one pay type names that pay type as theirs.
    bool AlustasuLiikNoutud(const TPalgaOrderRida& rida);
    // The row filled as it is posted (base pay type, the person's
    // dimensions, the card amount converted) and written; its id.
    int LisaRida(TPalgaOrderRida rida);
    void MuudaRida(size_t index, TPalgaOrderRida rida);
    void KustutaRida(size_t index);
    // The other tables' rows of the order, each as column name to value.
    std::vector<QVariantMap> TabeliRead(const QString& tabel);
    // A row of a computed table changed or removed by hand: refused once a
    // payment is under way.
    void MuudaTabeliRida(const QString& tabel, int id, const QString& veerg, const QVariant& vaartus);
    void KustutaTabeliRida(const QString& tabel, int id);

    // --- the computation -------------------------------------------------------------
    // Recomputes the order from its pay rows: gross, deductions before
    // tax, tax-free income, taxes with the declaration rows, net, the
    // deductions after tax and what is paid out; the head is written.
    void ArvutaYle();
    double ArvutaKinnipidamised(bool enneMakse, double baas);
    double ArvutaMaksuvabaTulu(double& teisteKasutatud);
    double ArvutaMaksudTsd2018(double& kinnipeetud, double& tooandja);
    double ArvutaMaksudTsd(double& kinnipeetud, double& tooandja);
    // The tax kinds of the jurisdiction; tests and callers may give their own.
    virtual std::vector<TPalgaMaksuLiik> LoeMaksuLiigid(const QString& riigiKood);

    // --- callbacks ------------------------------------------------------------------------
    int GetIsikId() const override { return m_head.iKId; }
    QDate GetKonstKuupaev(const QString&) override { return m_head.makseKuup; }
    QString GetDokValuuta() override { return m_head.valKood.trimmed(); }
    double GetVariable(const QString& name, bool& found) override;
    bool FindVarInDataSets(const QString& name, double& value) override;
    bool GetExtVar(zq::autopost::ContInpVar& var) override;
    bool FirstInTable(const QString& table) override;
    bool NextInTable(const QString& table) override;

    // The posting table a variable group or a prefixed name names, with the
    // field part after the prefix; empty for the head, none when unknown.
    static std::optional<QString> PostingTabel(const QString& name, QString* field);

    // A row of the tax statements (palgaorder_maksud.cpp).
    struct TMaksuRida;

private:
    struct TArvutus;
    void loadHead();
    void loadRead();
    void kontrolliMuudetav();
    void kontrolliReaMuutmine();
    void enneDetaili();
    void taidaRida(TPalgaOrderRida& rida);
    void kirjutaRida(const TPalgaOrderRida& rida);
    int protseduur(const QString& sql);
    void konteerimineLopetatud() override;
    void loePaisUuesti() override;
    QVariantMap paiseVaartused();
    // What the posting description reads beyond the head's fields; nullopt
    // for a name that is none of them (see palgaorder_konteering.cpp).
    std::optional<QVariant> konteeringuMuutuja(const QString& name);
    // Statement helpers of the computation.
    // Amounts of other orders: the statement's rows of currency, payment
    // date and n sums, each converted into the order's currency at its
    // date (a group that cannot be converted is reported and left out).
    std::vector<double> teisendatudSummad(const QString& sql, const QVariantMap& params, int n);
    std::optional<double> taotlus(const QDate& kuu);
    int taotlusteKuud();
    bool ajaluguMuutuja(const QString& name, bool& found, double& v);
    double kinnipSumma(int liik);
    double mlBruto(const QString& mlKood, const QDate& algus, bool kaasaArvatud);
    void maksuPere(int pere);
    void tyhjendaMaksuKood();
    double maksuSkeem(bool kaheKaupa, double& kinnipeetud, double& tooandja);
    void maksuRead(const std::vector<TMaksuRida>& read, bool teineKord, bool kaheKaupa,
                   const std::vector<TPalgaMaksuLiik>& liigid, double r, double& rakendatud, double& jaak);
    double rakendaMaksuvabaTulu(double x0, const QString& ml, int tsdId, double& alles, double& jaak,
                                double& rakendatud);
    double arvutaMaks(const TPalgaMaksuLiik& liik, double& alus, double& soodustus);
    void kirjutaMaks(const QString& tsd, const QString& ml, double maks, double alus, double soodustus);
    void kuuMaksuvabaTulu(const QStringList& parastKoodid);
    double lopetaMaksud(double& kinnipeetud, double& tooandja, const std::vector<TPalgaMaksuLiik>& liigid);
    void jagaRidadele();
    // Adds the amount (to 1/10000) to a column of a computed row.
    void lisaSumma(const QString& tabel, const QString& idVeerg, int id, const QString& veerg, double summa);
    int tsdRida(const QString& tsdKood, bool loo, double summa);

    TdmTooPalkFirma& m_palk;
    TPalgaOrderHead m_head;
    std::vector<TPalgaOrderRida> m_read;
    bool m_open = false;
    bool m_headPosted = false;
    std::unique_ptr<TArvutus> m_arv;
    // The posting group's rows while the description walks a table.
    QString m_konteeritavTabel;
    std::vector<QVariantMap> m_konteeritavad;
    size_t m_konteeritavPos = 0;
};

} // namespace zq::payroll
