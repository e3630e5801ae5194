#pragma once

#include <QDate>
#include <QString>

namespace zq::payroll {

// What the termination of one person's employment takes: the dialog fills
// the person, the dates and the basis; the command adds the compensation
// days and base days of the vacation status and the currency.
struct TTooLepLopetamParams {
    QDate LopetamKuup; // the last day of employment
    int IsikId = 0;
    QString IsikuNimi;
    bool IsikValitav = true;
    QString AlusKood; // a termination kind code
    QString AlusNimi;
    bool AlusValitav = true;
    // Vacation days earned and not taken at the termination date; negative
    // when more was taken than earned.
    int KompPaevi = 0;
    // The base days of the vacation average pay.
    int AlusPaevi = 0;
    QString ValKood;
    QDate MakseKuup;
};

// The payroll period that holds a date, as the final settlement looks it up.
struct TLeitudPalgaperiood {
    int id = 0; // 0: none holds the date
    bool lopetatud = false;
    QString tekst; // start "-" end, empty when none
    QDate algus;
    QDate lopp;
};

// The employment end recorded on a person's newest card version.
struct TToosuhteLopp {
    bool leitud = false; // the person has a card
    int versioon = 0;
    QDate alates;     // employment start
    QDate lopp;       // null: not ended
    QString liikKood; // only when the end is set
    QString liikNimi;
};

} // namespace zq::payroll
