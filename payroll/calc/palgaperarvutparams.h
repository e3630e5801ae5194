#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace zq::payroll {

// Which persons a period operation works on.
enum class TIsikuValik : int { Koik = 0, Isik = 1, Klass = 2 };

// The period and the persons of a payroll period operation, carried from the
// main window through the parameter dialogs to the company payroll module.
// The main window keeps one and reuses it, so that the dialogs offer the
// last choices again.
struct TPalgaPerArvutParams {
    QString Pealkiri;
    bool PerioodKohustuslik = true;
    QDate PerAlgus;
    QDate PerLopp;
    QString PerNimi;
    int PPerId = 0;
    bool PerKinnitatud = false;
    QString PerFilter;
    bool PerFiltrina = false;
    bool NaitaKinnitamata = false;
    bool NaitaKinnitatud = false;
    // 0 all persons, 1 one person, 2 one person-card class (TIsikuValik).
    int IsikuValik = 0;
    // -1: the user chooses the selection; otherwise it is fixed to this value.
    int FikseeritudValik = -1;
    int IsikId = 0;
    QString IsikuNimi;
    int KlassId = 0;
    QString KlassiNimi;
    // 0 all, 1 employees, 2 others.
    int IsikuTyyp = 0;
    // 0 any, 1 board or council members, 2 board members, 3 council members,
    // 4 neither.
    int JuhatNoukLiige = 0;
    // The pay summaries: the payment-date range (null: no bound), the
    // grouping (0 report period, 1 payment month, 2 payment date, 3 each
    // order apart) and the cross tables of taxes (0 no, 1 code, 2 name),
    // deductions (0 no, 1 explanation) and pay types (0 no, 1 code, 2 name).
    QDate MakseAlates;
    QDate MakseKuni;
    int Grupeeri = 0;
    int MaksudRisttabelina = 0;
    int KinnipidamisedRisttabelina = 0;
    int TasuliigidRisttabelina = 0;
    // The accrued summary: confirmed cards only, one row per card, and the
    // pay types' cross table (TasuliigidRisttabelina) also by row
    // explanation or report group (3).
    bool AinultKinnitatud = false;
    bool KaardidEraldi = false;

    // Back to the values of a fresh start; the period picker's two offer
    // flags stay, every command sets them itself.
    void SetDefaults();
};

// A condition for a statement: the text and the values of its parameters.
// The values never become part of the text.
struct TSqlTingimus {
    QString sql;
    QVariantMap params;
    bool isEmpty() const { return sql.isEmpty(); }
};

} // namespace zq::payroll
