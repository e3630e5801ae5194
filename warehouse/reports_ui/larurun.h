#pragma once

#include "ui/framework/report_param_sets.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports_ui/fmlarumdi.h"

#include <QStringList>

#include <functional>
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

// What one run of a stored stock or cash report needs of the program.
struct TLAruRunContext {
    zq::ui::TWindowServices* services = nullptr;
    zq::db::Database* central = nullptr; // null: no general list, no parameter sets
    zq::db::Database* company = nullptr;
    zq::ui::ReportParamSetUser paramSetUser;
    QWidget* owner = nullptr;
    std::function<bool(const QString& box)> reportPreference;
    std::function<QString()> mainIniFileName;
    std::function<QString()> firmaIniFileName;
    QString dateSeparators = QStringLiteral(".:/-,");
    // The company's default item account classes of stocked and of
    // non-stocked items; unset: the item-class key stays the plain column.
    std::function<std::pair<int, int>()> itemClassDefaults;
    // Command mode: nobody is there to answer, so neither the chooser nor
    // the form is shown; the given lines are taken as confirmed and a choice
    // or value they do not make raises the error instead.
    bool unattended = false;
    // Shows a modal dialog; unset: exec().
    std::function<int(QDialog&)> execDialog;
    // Puts the new result window into the main window.
    std::function<void(QWidget*)> showWindow;
    // Opens the document behind a result row (stock or cash by the family).
    TfmLAruMDI::DocumentOpener documentOpener;
    // The name texts of the country and CN-unit groups; either may be unset.
    std::function<QString(const QString&)> countryName;
    std::function<QString(const QString&)> cnUnit;
};

// Chooses a description of the family, asks its conditions, runs it and
// opens its result window: true when a window was opened, false when the
// user cancelled or nothing was chosen. With params (a command's or a
// result window's lines) the stock chooser is confirmed unseen and the cash
// chooser shown with the choice made; the condition form always shows the
// given values. Errors propagate after whatever was made is freed.
bool RunLAruanne(TLAruRunContext& context, AruTyyp type, const QStringList* params);

} // namespace zq::reports
