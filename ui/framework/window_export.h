#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zq::ui {

class TdmBaasTxtExport;
struct TWindowServices;

// The "Ekspordi" command of a list or document window: the program's export
// module is bound to form (a new binding gets the window's own grids and
// datasets from addData, whose false ends the command), starts in the open
// company's document folder (docSubfolder below it) and runs its dialog.
// Without an export module nothing happens.
// fileName is the name the window proposes (empty: none, the dialog keeps
// the user's last choice).
void exportWindowText(const TWindowServices& services, QWidget* form, const QString& docSubfolder,
                      const std::function<bool(TdmBaasTxtExport&)>& addData,
                      const QString& fileName = QString());

// The text print ("Trüki", "Eelvaade") of a list or document window: the
// program's text print module bound to form (a new binding gets the
// window's data from addData, whose false ends the command), titled with
// the window's title, printed or previewed. Without the module nothing
// happens.
void printWindowText(const TWindowServices& services, QWidget* form,
                     const std::function<bool(TdmBaasTxtExport&)>& addData, bool preview);

} // namespace zq::ui
