#pragma once

#include "assets/data/dmpohivarakaart.h"
#include "assets/data/dmpvakt.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace zq::assets {

class TdmPohiVarad;

// A component an act may take as a new row: its identity and its figures at
// the act's date by column name (PV_KOMP_SUMMAD).
struct TPvValikuKomponent {
    int pvKompId = 0;
    QString pvkNimi;
    QString pvkNimi2;
    QVariantMap values;
};

// The asset's components on the books at the date (acquired by it and not
// off the books before it), by id, with their figures at the date.
std::vector<TPvValikuKomponent> quValiLisaPvKomp(TdmPohiVarad& pohiVarad, int pvId, const QDate& kuup);

// Whether a live row of the act already has the component.
bool KomponentAktil(TdmPvAkt& akt, int pvKompId);

// A new row for the component: every row value the component has under the
// same name (and, on a revaluation, its depreciation so far as AMORT and
// AMORT_RESURSIS, rounded to four places). Refuses a component already on
// the act with "Komponent on juba aktil!".
TPvAktRida& AddComponentRow(TdmPvAkt& akt, const TPvValikuKomponent& komponent);

// The asset's name, second name, description and group shown on a new act
// of an existing asset; nothing for no asset.
void LoePohivaraAndmed(TdmPohiVarad& pohiVarad, TPvAktHead& head);
// What an asset group gives a new acquisition act: its principle (with the
// principle's resource flag), valuation method (0: none), the useful life
// its rows start with and the expected residual value in per cent of the
// cost. Empty for no group or an unknown one.
struct TPvGrupiAndmed {
    QString kood;
    bool leitud = false;
    QString apKood;
    bool resKuluSisest = false;
    int hindamiseMeetod = 0;
    QVariant kasulikEluiga;
    QVariant eeldJaakVaartProts;
};
TPvGrupiAndmed PvGrupiAndmed(TdmPohiVarad& pohiVarad, const QString& grupiKood);
// The name of a transaction type, empty when there is none.
QString TehLiigiNimi(TdmPohiVarad& pohiVarad, const QString& tehLiikKood);
// The resource unit and the depreciation principle the asset has without
// the act (RESURSI_YHIK_A, AP_KOOD_A).
struct TPvKehtivad {
    QString resursiYhik;
    QString apKood;
    bool resKuluSisest = false; // RES_KULU_SISEST of the principle
};
TPvKehtivad PvKehtivad(TdmPohiVarad& pohiVarad, int pvId, int aktId);

// Who made and deleted the act, and when.
struct TPvAktiJalus {
    QDateTime made, deleted;
    QString madeBy, deletedBy;
};
TPvAktiJalus PvAktiJalus(TdmPohiVarad& pohiVarad, int aktId);

// The act's document links with the documents' names.
std::vector<TPvManusLink> PvAktiManusLingid(TdmPohiVarad& pohiVarad, int aktId);
// Links the document to the act once and commits; the link's id.
int LisaPvAktiManusLink(TdmPohiVarad& pohiVarad, int aktId, int documentId);
// Removes the act's link only; the document stays.
void EemaldaPvAktiManusLink(TdmPohiVarad& pohiVarad, int aktId, int linkId);

} // namespace zq::assets
