#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>

#include <array>

namespace zq::payroll {

// Days from start to end counting both (by the date parts); 0 when the end
// lies before the start or either date is missing.
int PaevadeArv(const QDate& lopp, const QDate& algus);
// Whole months from b to a; a day difference of more than 14 days either way
// counts as one month more or less.
int KuudeVahe(const QDate& a, const QDate& b);

// The vacation days of a person at an accrual end: taken, earned, planned
// and unused. Differences are plain and may be negative.
struct TPuhkusePaevad {
    int TTP = 0;  // taken, all kinds
    int TTKP = 0; // taken, regular kinds
    int KMP = 0;  // taken, paid kinds
    int KMKP = 0; // taken, regular and paid kinds
    int vtpPaevaTapsusega = 0;
    int VTP = 0; // earned by whole base months, with opening days and corrections
    zq::Decimal VTP_Korr;
    int aluskuud = 0;
    int pohipuhkus = 0; // the basic length in force
    QString pohipuhkuseTekst;
    bool pohipuhkusMaaramata = false;
    int PPP = 0; // planned after the accrual end, all kinds
    int PPK = 0; // planned, regular kinds
    int VVP = 0; // regular days still to plan
    int VMK = 0; // regular days to compensate
};

// The three average day pays of the six months before a date with what
// they divide. Amounts in the result currency, rounded to cents.
struct TKeskmineTasu {
    QDate aknaAlgus;
    QDate aknaLopp;
    zq::Decimal PT;           // vacation base / vacation base days
    zq::Decimal KPP;          // average base / average base days
    zq::Decimal TPP;          // cards' average base / working days
    zq::Decimal puhkuseAlus;  // P, opening months included
    zq::Decimal keskmiseAlus; // K, opening months included
    zq::Decimal kaartideAlus; // the cards' average base alone
    int j = 0;                // vacation base days, opening days included
    int k = 0;                // average base days, opening days included
    int tooPaevi = 0;         // working days outside suspensions
    int tooPaevadePeatum = 0; // working days inside suspensions
    int puhkusePeatum = 0;    // vacation suspension days
    int keskmisePeatum = 0;   // average suspension days
    int pyhad = 0;
    QString alusperioodiTekst; // the base-period line of the report
};

// One month of a person's opening balance, converted into the result
// currency: pay and days for the vacation pay and for the average pay.
struct TAlgsaldoKuu {
    zq::Decimal tasud;
    int paevi = 0;
    zq::Decimal tasudK;
    int paevadK = 0;
    QString tasuLiik;
};

// Everything the vacation status of one person at one date holds, with the
// report text built from it.
struct TPuhkuseSeis {
    int iKId = 0;
    QString nimi;
    QDate arvutusKuup;
    QDate tooleAsumine;
    QDate toosuhteLopp;
    QDate algsaldoKuup;
    zq::Decimal saadaPuhkusePaevi;
    std::array<TAlgsaldoKuu, 6> algsaldoKuud; // [0] is the month before the opening date
    QDate S;                                  // accrual start
    QDate E;                                  // accrual end
    QString valuuta;
    int tookuud = 0;
    TPuhkusePaevad paevad;
    TKeskmineTasu keskmine;
    QString detailid; // detail lines of the counted card rows
    QString vead;
    bool ok = true;
};

// What sending a person on vacation takes from the dialog and its caller.
struct TIsikPuhkuseleParams {
    QDate arvutusKuup;
    QDate algus;
    QDate lopp;
    int iKId = 0;
    QString isikuNimi;
    bool isikMuudetav = true;
    QString puhkuseLiikKood;
    QString puhkuseLiikNimi;
    bool liikMuudetav = true;
    QString alus;
    QString selgitus;
    bool tasustatud = false;
    bool korraline = false;
    zq::Decimal paevaTasu;
    int paevi = 0;
    QString vabaTekst;
    zq::Decimal puhkuseTasu;
    int aluspaevi = 0;
    QString valuuta;
    QDate makseKuup;
    int palgaAkNr = 0;
};

} // namespace zq::payroll
