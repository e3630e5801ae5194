#pragma once

#include "core/db/decimal.h"

#include <QString>
#include <QVariantMap>

namespace zq::db {
class DataSet;
class Query;
class Transaction;
} // namespace zq::db

namespace zq::payroll {
class TdmTooPalkFirma;
struct TPalgaPerArvutParams;
} // namespace zq::payroll

namespace zq::payroll::eraldised {

// Vacation-pay provisions: the run that values every person's unused
// vacation days at a period's end, with the vacation pay and compensation
// paid and accrued in the period, and the rules of the payroll module's two
// datasets over the stored provisions and their rows (quPuhkTasuErald,
// quPuhkTasuEraldRead), which it wires when the module makes it. It reads
// the vacation status, the unconfirmed documents and the days that are no
// vacation days through the module, and shows the run's errors in the text
// viewer lent to the module.
class TPuhkusetasuEraldised {
public:
    explicit TPuhkusetasuEraldised(TdmTooPalkFirma& palk);
    TPuhkusetasuEraldised(const TPuhkusetasuEraldised&) = delete;
    TPuhkusetasuEraldised& operator=(const TPuhkusetasuEraldised&) = delete;

    // Provisions of the period's persons (the parameters' person choice):
    // each person's rows replaced by the value of the unused vacation days
    // split over the base pay types, with the vacation pay and compensation
    // paid (confirmed orders) and accrued (confirmed cards, a card reaching
    // outside the period by its share of vacation days inside). Refused, with
    // its message and false, while cards or orders of the period wait for
    // confirmation. A person whose average pay fails keeps the rows of an
    // earlier run and is listed under "TEKKISID VEAD:" after the run; so is a
    // card whose period holds no vacation day (its share counts 0). The run
    // stands or falls whole: a failure takes back everything it wrote, a
    // success is committed with retaining. True when a person was computed.
    // Without a transaction the module's own is used.
    bool ArvutaPuhkusetasuEraldised(const TPalgaPerArvutParams& params, zq::db::Transaction* tr = nullptr);
    // The part of a card's accrued vacation pay that falls in the period:
    // 1 for a card inside it, else its vacation days inside over its vacation
    // days; 0 (and paevadeta set) when the card's period has none.
    static double PuhkusetasuEraldiseOsa(int kaardiPaevi, int valised, int seesPaevi, int seesValised,
                                         bool valjaUlatub, bool* paevadeta = nullptr);
    // One base pay type's provision: its base times the unused days over the
    // base days, rounded to the cent the banker's way; 0 without base days.
    static zq::Decimal PuhkusetasuEraldiseSumma(const zq::Decimal& alus, int VMK, int j);

private:
    // One procedure call of the provisions run: the person, the period, the
    // run's currency and the unused days every call carries.
    struct TEraldiseKutse {
        int iKId;
        int pPerId;
        QString valuuta;
        int VMK;
    };
    void wireEraldised();
    void kutsuEraldis(zq::db::Query& q, const TEraldiseKutse& k, const QVariantMap& rida);
    void kirjutaAlusEraldised(zq::db::Query& q, const TEraldiseKutse& k, int j);
    void kirjutaMakstud(zq::db::Query& g, zq::db::Query& q, const TEraldiseKutse& k,
                        const TPalgaPerArvutParams& params);
    void kirjutaArvestatud(zq::db::Query& g, zq::db::Query& q, const TEraldiseKutse& k,
                           const TPalgaPerArvutParams& params, const QString& nimi, QString& vead);
    void naitaTekst(const QString& tekst);
    void quPuhkTasuEraldBeforeDelete(zq::db::DataSet& ds);
    // Deletes the remembered entry of the deleted provision and commits; a
    // refused entry delete takes the provision's delete back and raises.
    void quPuhkTasuEraldAfterDelete(zq::db::DataSet& ds);
    void quPuhkTasuEraldReadAfterPost(zq::db::DataSet& ds);

    TdmTooPalkFirma& m_palk;
    // The entry of the provision being deleted, found before the delete.
    int m_eraldiseKanne = 0;
};

} // namespace zq::payroll::eraldised
