#pragma once

#include "ui/framework/report_param_sets.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports_ui/fmlaruparamsinput.h"

#include <QStringList>

#include <optional>
#include <utility>

class QDialog;
class QWidget;

namespace zq::db {
class Database;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::reports {

// What a run of a stored stock or cash report asks of the main window:
// the report memory (handed on to the condition form), its dialogs and
// windows, and what it knows of the company. It outlives the result windows.
class TLAruRunHost : public TLAruMemory {
public:
    // Shows a modal dialog.
    virtual int ExecDialog(QDialog& dialog) = 0;
    // Puts the new result window into the main window.
    virtual void ShowWindow(QWidget* window) = 0;
    // Opens the document behind a result row: a stock document for the
    // stock reports, a cash document for the cash reports.
    virtual void OpenDocument(AruTyyp family, int id) = 0;
    // The company's default item account classes of stocked and of
    // non-stocked items; none: the item-class key stays the plain column.
    virtual std::optional<std::pair<int, int>> ItemClassDefaults() = 0;
    // The name texts of the country, CN-unit and item-class groups; empty
    // when there is none.
    virtual QString CountryName(const QString& code) = 0;
    virtual QString CnUnit(const QString& code) = 0;
    virtual QString ItemClassName(int classId) = 0;
};

// What one run of a stored stock or cash report needs of the program.
struct TLAruRunContext {
    zq::ui::TWindowServices* services = nullptr;
    zq::db::Database* central = nullptr; // null: no general list, no parameter sets
    zq::db::Database* company = nullptr;
    zq::ui::ReportParamSetUser paramSetUser;
    QWidget* owner = nullptr;
    // Null: the preferences window's defaults and empty ini file names,
    // dialogs shown with exec(), the result window put nowhere, no document
    // opened from it, the plain item-class key and no group names.
    TLAruRunHost* host = nullptr;
    QString dateSeparators = QStringLiteral(".:/-,");
    // Command mode: nobody is there to answer, so neither the chooser nor
    // the form is shown; the given lines are taken as confirmed and a choice
    // or value they do not make raises the error instead.
    bool unattended = false;
};

// Chooses a description of the family, asks its conditions, runs it and
// opens its result window: true when a window was opened, false when the
// user cancelled or nothing was chosen. With params (a command's or a
// result window's lines) the stock chooser is confirmed unseen and the cash
// chooser shown with the choice made; the condition form always shows the
// given values. Errors propagate after whatever was made is freed.
bool RunLAruanne(TLAruRunContext& context, AruTyyp type, const QStringList* params);

} // namespace zq::reports
