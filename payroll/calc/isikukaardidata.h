#pragma once

#include <QDate>
#include <QString>

namespace zq::payroll {

// One person's payroll attributes as the formulas read them, kept by the
// caller (each payroll document, the provisions list, one net-to-gross
// computation) so that a formula evaluated for many rows reads the person
// card once per person, date or period. Dates are whole days; a null date
// is "not set". The four parts are loaded independently: each has its own
// marker (`loaded == false` until that part is read).
struct TIsikuKaardiData {
    int IKId = 0;

    // Card data of the newest version, whatever the date.
    bool KaardiAndmedLoetud = false;
    QDate KogPensAlates;
    int KogPensEri1 = 0;
    int KogPensEri2 = 0;
    int KogPensEri3 = 0;
    QDate KogPensKuni;
    QDate PensionarAlates;
    QString ObjklKood;
    QString ObjklKood2;
    QString ObjklKood3;
    int ProjektId = 0;
    int LepingId = 0;
    QDate Synniaeg;

    // The version in force at KehtivKuup.
    bool KehtivadLoetud = false;
    QDate KehtivKuup;
    int IsikuSeosLiik = 0;
    int OnResident = 0;
    int TookohtRiigis = 0;
    int JuhatuseLiige = 0;
    int NoukoguLiige = 0;
    double OsaluseMaar = 0;
    double OsaliseTooajaMaar = 0;
    QString A1E101RiigiKood;

    // The incapacity-pension share of the window.
    bool ToovoimetusArvutatud = false;
    QDate ToovoimetusAlgus;
    QDate ToovoimetusLopp;
    double ToovoimetusPensOsa = 0;

    // Income-tax rates valid at TmMaaradKuup.
    bool TmMaaradLoetud = false;
    QDate TmMaaradKuup;
    bool TmMaaradLeitud = false;
    QDate TmMaaradAlates;
    int TmPiirPerLiik = -1;
    double TmMaar[4] = {0, 0, 0, 0};
    double TmPiir[4] = {0, 0, 0, 0};

    // Forgets every part, for another person.
    void reset();
};

// Clears the income-tax part: no rates read, none found, no start, no limit
// period kind, the rates and limits 0.
void ClearIsikuTmMaarad(TIsikuKaardiData& data);

} // namespace zq::payroll
