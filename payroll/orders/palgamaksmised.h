#pragma once

#include "payroll/orders/palgaorderi_uuendus.h"

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// How the pay-out gives its payments their pay-out documents; one set for
// transfers and one for cash, kept as long as the pay-out is open.
struct TVmDokSeaded {
    bool setVmDokAttr = true;
    // Number the documents from vmDokNrAlates instead of the order numbers.
    bool vmDokNrGen = false;
    int vmDokNrAlates = 1;
    QString vmDokNimi;
    // 0 the order's payment date, 1 today, 2 vmDokKp.
    int vmDokKpViis = 1;
    QDate vmDokKp;
};

// One unpaid order as the pay-out stages it, with the values it was loaded
// with, so that only what the user changed is stored.
struct TMakseRida {
    QString valKood;
    int palkYlekSulas = 0; // 0 transfer, otherwise cash
    int pankId = 0;
    QString pangaKood;
    QString pangaNimi;
    QString pangaRiigiKood;
    QString pangaBic;
    int iKId = 0;
    int iKVersioon = 0;
    QString isikKoguNimi;
    QString isikukood;
    QDate makseKuup;
    int palgaorderiHeadId = 0;
    int palgaorderiVersioon = 0;
    zq::Decimal valjaMaksta{0, 2};
    int palgaorderiNr = 0;
    QString iPkPkontoNr;
    QString iPkIban;
    QString iPkOmanikEri;
    int makseSeisund = 0;
    int pkontoId = 0;
    QString selgitus;
    QString vmDokNr;
    QString vmDokNimi;
    QDate vmDokKuup;

    int makseSeisundAlg = 0;
    int pkontoIdAlg = 0;
    QString vmDokNrAlg;
    QString vmDokNimiAlg;
    QDate vmDokKuupAlg;

    bool onSularaha() const { return palkYlekSulas != 0; }
    // The person's account as shown: the number, or the IBAN without one.
    QString naidatavKonto() const { return iPkPkontoNr.trimmed().isEmpty() ? iPkIban : iPkPkontoNr; }
    bool onMuudetud() const;
};

// One of the company's own bank accounts a payment can be made from.
struct TOmaPangaKonto {
    int pkontoId = 0;
    QString pkontoNr;
    QString iban;
    QString pangaKood;
    QString bic;
    QString pkontoNimi; // number, ", " and the bank's name
};

// The company's own bank accounts, by id.
std::vector<TOmaPangaKonto> LoeOmadPangaKontod(zq::ledger::TdmZQMainData& dm);

// A run of consecutive payments of one currency, payment way and bank (the
// rows are loaded in that order), with its total.
struct TPankKassaRida {
    QString valKood;
    int palkYlekSulas = 0;
    int pankId = 0;
    QString pangaNimi;
    QString pangaRiigiKood;
    QString pangaBic;
    zq::Decimal valjaMaksta{0, 2};
    bool onSularaha() const { return palkYlekSulas != 0; }
};

// The totals of one currency: all, by transfer and in cash.
struct TValuutaRida {
    QString valKood;
    zq::Decimal valjaMaksta{0, 2};
    zq::Decimal sumYlekandega{0, 2};
    zq::Decimal sumSulas{0, 2};
};

// The totals by state of one currency, payment way and own account.
struct TOmaPKontoSumRida {
    QString meieKoht; // "Sularahas", the own account's name or "(meie pangakonto määramata)"
    QString valKood;
    zq::Decimal maksmata{0, 2};
    zq::Decimal makseToos{0, 2};
    zq::Decimal makstud{0, 2};
    int palkYlekSulas = 0;
    int pkontoId = 0;
    bool onSularaha() const { return palkYlekSulas != 0; }
};

// The pay-out of payroll orders (no widgets): every current order not yet
// paid, staged in memory by currency, payment way and bank; its payments
// marked in work or paid and given pay-out documents; the bank's payment
// file for the transfers from one own account; and the changes stored in
// the orders one by one, each in its own transaction, where a paid order is
// confirmed into its entry.
class TPalgaMaksmised {
public:
    // uuendus (not owned, may be null) is told of each order stored.
    TPalgaMaksmised(zq::ledger::TdmZQMainData& dm, TdmTooPalkFirma& palk,
                    TPalgaOrderiUuendus* uuendus = nullptr);
    ~TPalgaMaksmised();

    // The distinct payment dates of the unpaid orders.
    std::vector<QDate> LaeMakseKuupaevad();
    // Stages the unpaid orders; with a filter date only those paid on it
    // (ainultPaev) or on and before it.
    void LaeMaksed(const QDate& filtKuup = {}, bool ainultPaev = false);
    std::vector<TMakseRida>& Read() { return m_read; }
    // The bank/cash runs and the currencies of the last load.
    const std::vector<TPankKassaRida>& PankKassa() const { return m_pankKassa; }
    const std::vector<TValuutaRida>& Valuutad() const { return m_valuutad; }
    // The totals by currency, payment way and own account as the rows now
    // stand, cash first.
    std::vector<TOmaPKontoSumRida> ArvutaKokkuvote() const;
    // The rows of a run, of a summary row, of a currency.
    std::vector<size_t> GrupiRead(const TPankKassaRida& grupp) const;
    std::vector<size_t> KokkuReaRead(const TOmaPKontoSumRida& kokku) const;
    // True when the row's own account is known: a cash row, or a transfer
    // from one of the own accounts.
    bool KohtTeada(int palkYlekSulas, int pkontoId) const;
    const std::vector<TOmaPangaKonto>& OmadKontod() const { return m_kontod; }
    const TOmaPangaKonto* OmaKonto(int pkontoId) const;

    // Sets the state of the rows; a transfer row to be paid needs the
    // person's account and an own account, else it is left and the message
    // names what is missing. With ainultKontroll only checks. True when
    // every check passed (checking) or any row changed (applying).
    bool SeaSeisund(const std::vector<size_t>& read, int seisund, bool ainultKontroll, QString* teade);
    // Gives a row its pay-out document; true when the row was written.
    bool SeaVmDokAttr(size_t rida, TVmDokSeaded& seaded, std::optional<int> ainultSeisund = {});
    bool SeaOmaPKonto(const std::vector<size_t>& read, int pkontoId);
    bool OnMuudatusi() const;
    // The question before unconfirmed changes are dropped (closing or
    // reloading); empty when nothing is changed. It names a written payment
    // file.
    QString KinnitamataKysimus(bool sulgemine) const;

    // Writes the bank's payment file for the unpaid rows (one currency,
    // transfers from one own account) in the format; refusals are
    // EZQError with the reason, before any file is written. With
    // seaMakseToos the rows are then marked in work with their documents.
    // The number of payments written; the file in MakseFailiNimi().
    // The checks before the format is asked: every row has the person's and
    // an own account, the own account is known and its bank takes a payment
    // file. The own bank's code; refusals are EZQError with the reason.
    int MakseFailiPank(const std::vector<size_t>& read, int pkontoId);
    int KoostaMakseFail(const std::vector<size_t>& read, int formaat, int pkontoId, TVmDokSeaded& seaded,
                        bool seaMakseToos);
    const QString& MakseFailiNimi() const { return m_makseFailiNimi; }

    // Stores every changed row in its order; the messages of the orders
    // that could not be stored go to vead. The number of orders stored;
    // after a store the orders are staged again.
    int Kinnita(QStringList* vead = nullptr);
    // One row in its order: false when the order was confirmed meanwhile
    // or already holds these values.
    bool KinnitaOrder(const TMakseRida& rida);

private:
    void laeKontod();
    void koostaGrupid();
    QString tingimus(const QDate& filtKuup, bool ainultPaev) const;

    zq::ledger::TdmZQMainData& m_dm;
    TdmTooPalkFirma& m_palk;
    TPalgaOrderiUuendus* m_uuendus;
    std::vector<TMakseRida> m_read;
    std::vector<TOmaPangaKonto> m_kontod;
    std::vector<TPankKassaRida> m_pankKassa;
    std::vector<TValuutaRida> m_valuutad;
    QDate m_filtKuup;
    bool m_ainultPaev = false;
    QString m_makseFailiNimi;
};

} // namespace zq::payroll
