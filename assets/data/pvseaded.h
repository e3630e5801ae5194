#pragma once

#include <QDate>
#include <QString>

namespace zq::assets {

class TdmPohiVarad;

// The fixed-assets settings of the open company.
struct TPvSeaded {
    QDate mooduliAlgus;       // PV_MOODUL_KASUTUSEL_ALATES; invalid: none
    QString yhDefaultTehLiik; // PV_YH_DEFAULT_TEH_LIIK
    int amordiPer = -1;       // the company's PV_AMORDI_PER, shown only
};

TPvSeaded LoePvSeaded(TdmPohiVarad& pohiVarad);
// The depreciation period as shown: "Kuu", "Päev" or "(määramata)".
QString pvAmordiPerTekst(int amordiPer);
// Whether saving would leave a value unset (the user is asked first).
bool pvSeadedPuudulikud(const TPvSeaded& seaded);
// Stores both parameters (the trimmed type; no date stores 0) and hands the
// start date to the module. The database refuses any role but the
// administrator's.
void SalvestaPvSeaded(TdmPohiVarad& pohiVarad, const TPvSeaded& seaded);

} // namespace zq::assets
