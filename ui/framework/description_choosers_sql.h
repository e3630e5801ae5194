#pragma once

#include "core/db/search_select.h"

#include <QString>

// The statements of the description choosers, kept apart from their windows
// so that they are built and tested without widgets. What the user typed and
// the program's own values (classes, types, chart kinds) are all bound
// parameters; the window binds them to its dataset (boundSearchLines).

namespace zq::ui {

// --- the two-page chooser (company database / central database) ----------

// Posting descriptions. The central list, with a non-empty chartKind, shows
// the descriptions of that chart-of-accounts kind and those of none.
zq::db::SearchSelect konteeringOmaYldSql(bool central, const QString& chartKind);
// Print forms and screen forms of a document class (the same in both databases).
zq::db::SearchSelect trykkOmaYldSql(int dokKlass);
zq::db::SearchSelect ekraanOmaYldSql(int dokKlass);

// --- the report pickers ---------------------------------------------------

// The search texts of a picker; collation is the clause the database needs
// after a name field ("" or "COLLATE ...").
struct ReportPickerSearch {
    QString name;
    QString content;
    QString collation;
};

// Statement descriptions (ARU_TIITEL). With showChartColumn the chart kind
// is listed; with a chart kind the rows of that kind and of none are
// listed, through the parameter :KPLAAN_ID that the owner of the dataset fills.
zq::db::SearchSelect valiAruSql(const ReportPickerSearch& search, bool showChartColumn, bool chartFilter);
// Warehouse report descriptions (L_ARU) of a report type; raises EZQError
// "Aruande tüüp määramata" for type 0.
zq::db::SearchSelect valiAruLSql(const ReportPickerSearch& search, int aruTyyp);
// Screen forms (EKRAANIVORMID) or print forms (TRYKIVORMID) of a document class.
zq::db::SearchSelect valiVormSql(const ReportPickerSearch& search, int dokKlass, bool printForms);

// Posting descriptions (KONTEERINGUD) of the database the caller lists:
// the name (with the collation) and the content searched.
zq::db::SearchSelect valiKontSql(const ReportPickerSearch& search);

} // namespace zq::ui
