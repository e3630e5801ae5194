#pragma once

#include <QString>
#include <QStringList>

// The statements of the description choosers, kept apart from their windows
// so that they are built and tested without widgets. Values typed by the
// user become quoted literals through BuildSearchCondition; numbers are
// written as numbers; the chart kind of the report picker is a parameter.

namespace zq::ui {

// --- the two-page chooser (company database / central database) ----------

// Posting descriptions. The central list, with a non-empty chartKind, shows
// the descriptions of that chart-of-accounts kind and those of none.
QStringList konteeringOmaYldSql(bool central, const QString& chartKind);
// Print forms and screen forms of a document class (the same in both databases).
QStringList trykkOmaYldSql(int dokKlass);
QStringList ekraanOmaYldSql(int dokKlass);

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
QStringList valiAruSql(const ReportPickerSearch& search, bool showChartColumn, bool chartFilter);
// Warehouse report descriptions (L_ARU) of a report type; raises EZQError
// "Aruande tüüp määramata" for type 0.
QStringList valiAruLSql(const ReportPickerSearch& search, int aruTyyp);
// Screen forms (EKRAANIVORMID) or print forms (TRYKIVORMID) of a document class.
QStringList valiVormSql(const ReportPickerSearch& search, int dokKlass, bool printForms);

} // namespace zq::ui
