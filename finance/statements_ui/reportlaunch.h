#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QDialog;

namespace zq::ui {
class TfmMDIBaas;
}

namespace zq::statements {

struct TReportRunContext;
class TReportParamMemory;
class TfmBaasFil;

// How a launch's dialog takes a link's values or its stored ones, and gives
// its values to the report window's link.
class TReportDialogValues {
public:
    virtual ~TReportDialogValues() = default;
    // Loads the values: the list when given, else the stored ones.
    virtual void load(const QStringList* params) = 0;
    // The values as parameter lines (name=value).
    virtual void save(QStringList& lines) = 0;
};

// The conditions dialog of one launch: the dialog and its values. A dialog
// the launch made is freed when the launch ends; a kept one (a window-wide
// single instance) is only borrowed.
struct TReportDialog {
    QDialog* dialog = nullptr;
    std::unique_ptr<QDialog> owned; // null for a kept dialog
    // None: nothing is loaded and the link gets no values.
    TReportDialogValues* values = nullptr;
    std::unique_ptr<TReportDialogValues> ownedValues; // a filter's, made here

    // A report filter of the ledger reports, made for this launch.
    static TReportDialog ofFilter(std::unique_ptr<TfmBaasFil> filter);
    // A kept dialog (not freed) with its own loading and saving, which
    // outlive the launch.
    static TReportDialog kept(QDialog& dialog, TReportDialogValues& values);
    // A dialog made for this launch with its own loading and saving, which
    // outlive the launch.
    static TReportDialog made(std::unique_ptr<QDialog> dialog, TReportDialogValues& values);
};

// How the report window comes to the screen.
enum class TReportShow {
    // In the main window's client area (as TfmMain::ShowMDIForm does), or
    // on its own when the context has no area; before the run, so that the
    // run's own messages and an empty result's closing belong to the window.
    AreaThenRun,
    // The run first, then the window in the client area.
    RunThenArea,
    // The run first, then a plain show of a window of its own.
    RunThenShow,
};

// One report launcher of the finance program: the dialog, the values'
// memory, the window and its run, in the order every launcher follows. A
// launcher is a class of its own over this one, made for one launch.
class TReportLaunch {
public:
    virtual ~TReportLaunch() = default;
    // The entry under which the dialog's values are stored and which the
    // report window carries as its link object ("KAIBEANDMIK", "RESKONTRA").
    QString entryName;
    // Dialogs of the report-filter family: the names of the report's two
    // preference boxes (save the values; save them apart from "ARUANNE").
    // Empty: the dialog keeps its values its own way and gets no memory.
    QString saveBoxName;
    QString apartBoxName;
    // Boxes that take the place of the preferences (not owned), when set.
    QCheckBox* saveBox = nullptr;
    QCheckBox* apartBox = nullptr;

    TReportShow show = TReportShow::AreaThenRun;

    // Makes the dialog (or hands over the kept one). memory is the report
    // memory of the filter family for this launch only (null without box
    // names); a kept dialog must not hold on to it.
    virtual TReportDialog makeDialog(const TReportParamMemory* memory) = 0;
    // After OK: the dialog's values into the report's data module, which it
    // makes. An EZQError here shows its message and the dialog again (a value
    // that does not convert); nothing else is created yet. By default nothing
    // is prepared.
    virtual void prepare(QDialog& dialog);
    // Makes the report window (not yet shown) over what prepare made. The
    // window must delete itself on close.
    virtual zq::ui::TfmMDIBaas* makeWindow(QDialog& dialog) = 0;
    // Computes the report in the window (RefreshData, RunReport). The window
    // may close itself here (an empty result). By default nothing runs.
    virtual void run(zq::ui::TfmMDIBaas& window);
};

// Runs a launcher: the dialog with its memory, the values from the link's
// list (params, when given) or the store, the dialog shown until OK (any
// other answer ends here with null), then under the wait cursor the window
// made, given the entry name as its link object and the dialog's values as
// its link parameters, run and shown; a dialog made here is freed. An
// exception frees the window made so far (the caller's prepare owns its data
// module until makeWindow takes it) and the dialog, restores the cursor and
// goes on to the caller. Answers the window, or null when the user cancelled
// or the window closed itself during the run.
zq::ui::TfmMDIBaas* LaunchReport(TReportRunContext& context, TReportLaunch& launch,
                                 const QStringList* params = nullptr);

// Puts a made window where the launch's show asks (the client area of the
// context, else on its own); for launchers that show a window outside
// LaunchReport the same way.
void PlaceReportWindow(TReportRunContext& context, zq::ui::TfmMDIBaas& window);

} // namespace zq::statements
