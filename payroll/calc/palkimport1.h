#pragma once

#include "payroll/calc/palkimportbaas.h"

#include <QStringList>

#include <array>
#include <optional>

#include <memory>
#include <vector>

namespace zq::payroll {

// One employee's row of a scheme-1 time sheet: the outside code and the
// name (trimmed; the name empty without its column) and, for each of the
// four kinds in order, the day times (days; day 1 first) and the total
// when the sheet has its column.
struct TTooTabeliRida {
    QString kood;
    QString nimi;
    std::array<std::vector<double>, 4> paevad;
    std::array<std::optional<double>, 4> kokku;
};

// The rows of an open importer over a month of paevi days. A missing
// required column or an unreadable time raises the importer's error.
std::vector<TTooTabeliRida> LoeTooTabel(zq::ui::TEHTextFileImp& importija, int paevi);

// Scheme 1 of the work-unit import: a ";"-separated time sheet with one row
// per employee ("3LC" its outside code, "Employee" its name), the columns
// "<day>-<kind>" for every day of the period's month and each of the four
// kinds, and optional "Total-<kind>" columns that must agree with the days.
// Hours of a public holiday also go to the kind's holiday replacement unit.
// Every unmatched person, kind, holiday unit and total is reported at once
// and nothing is written; otherwise the period's earlier imported rows are
// replaced.
class TdmPalkImport1 : public TdmPalkImportBaas {
public:
    TdmPalkImport1(TdmTooPalkFirma& palk, TPalkImportValikud& valikud, int& perId);
    ~TdmPalkImport1() override;

    static const QStringList& Liigid();

protected:
    bool ImpordiAndmed() override;
    bool ValiFail() override;

private:
    struct TLiigiYhik;
    QString kontrolliRead(const std::vector<TTooTabeliRida>& read, std::vector<TLiigiYhik>& yhikud);
    bool kirjutaRead(const std::vector<TTooTabeliRida>& read, const std::vector<TLiigiYhik>& yhikud);

    std::unique_ptr<zq::ui::TEHTextFileImp> tiImportija;
    std::vector<bool> m_pyhad; // the month's public holidays, by day (index 0 unused)
    QString m_pealkiri;
};

// The whole hours of a time given in days (whole days are 24 hours) plus
// its minutes as a fraction; seconds are dropped.
double tundideks(double paevad);

} // namespace zq::payroll
