#pragma once

#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/orders/makstudtasudaru.h"

#include <QVariant>

#include <vector>

namespace zq::payroll {

class TdmTooPalkFirma;

// A work-unit report group and the work-unit codes that count in it.
struct TTooyhikuAruGrupp {
    QString nimi;
    std::vector<QString> koodid;
};

// "Arvestatud tasude koond": what current calculation cards (states 0 and
// 4; confirmed only when asked) accrued, per period and currency, per
// person (or card) of a period row, and per pay type of a person row. With
// a cross table the person rows spread their amounts into one column per
// pay type, pay-type name or report group and carry the person's norm and
// actual hours of the period and the work units of each work-unit report
// group, on the main card only when cards stand apart. Every typed value and every key is a bound parameter.
class TArvestatudTasudAru {
public:
    TArvestatudTasudAru(TdmTooPalkFirma& palk, const TPalgaPerArvutParams& params);

    // P_PER_ID, P_PER_ALGUS, P_PER_LOPP, VAL_KOOD, ARVESTATUD_VAL.
    std::vector<QVariantList> Perioodid();
    // The same statement with its values, for a window's query.
    QString PerioodideSql(QVariantMap& params) const;
    // The person rows of a period and currency, as Veerud() names them.
    std::vector<QVariantList> Isikud(int pPerId, const QString& valKood);
    const std::vector<TAruVeerg>& Veerud() const { return m_veerud; }
    int Veerg(const QString& nimi) const;
    // TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, ARVESTATUD_VAL (and SELGITUS
    // by report group) of a person row (a card with cards apart).
    std::vector<QVariantList> Read(int iKId, int pPerId, const QString& valKood, int palgaAkHeadId = 0);
    QStringList Parameetrid() const;

private:
    QString perioodiTekst() const;
    QString tingimus(QVariantMap& p) const;
    std::vector<TTooyhikuAruGrupp> tooyhikuGrupid();
    QString summaTabel() const;

    TdmTooPalkFirma& m_palk;
    TPalgaPerArvutParams m_params;
    std::vector<TAruVeerg> m_veerud;
};

} // namespace zq::payroll
