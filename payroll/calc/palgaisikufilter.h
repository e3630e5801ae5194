#pragma once

#include "payroll/calc/palgaperarvutparams.h"

#include <QString>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll::isikufilter {

// The person choice of the period operations (a person, a person-card
// class, the kind of relation, board membership) as conditions of a
// statement and as a readable text, and the typed search on persons and
// their card classes. The conditions need nothing but the parameters: the
// period operations of the payroll module and the payroll reports call them
// without an instance. The typed search needs the company database's
// collation, so an instance takes the main data module; a test makes its own
// over the demo company.
class TPalgaIsikuFilter {
public:
    explicit TPalgaIsikuFilter(zq::ledger::TdmZQMainData& dmZQMainData);
    TPalgaIsikuFilter(const TPalgaIsikuFilter&) = delete;
    TPalgaIsikuFilter& operator=(const TPalgaIsikuFilter&) = delete;

    // The conditions on the persons of a statement whose person column is
    // I_K_ID of the named table; the first starts with the prefix.
    static TSqlTingimus GetIsikuFilterSQL(const TPalgaPerArvutParams& params, const QString& tabel,
                                          const QString& eesliide);
    // The joins of the current person-card version those conditions need.
    static QString GetIsikuFilterJoinSQL(const TPalgaPerArvutParams& params, const QString& tabel);
    static QString GetIsikuFilterTekst(const TPalgaPerArvutParams& params, const QString& eraldaja);
    // A typed search on persons (by name or id) or on their card classes.
    TSqlTingimus GetIsikuOtsinguSQL(const QString& tabel, const QString& tekst, const QString& nimeTabel,
                                    bool klassid) const;
    static QString LisaEraldajaga(const QString& tekst, const QString& lisa, const QString& eraldaja);

private:
    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::ledger::TdmZQMainData& m_dm;
};

} // namespace zq::payroll::isikufilter
