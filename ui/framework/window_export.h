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
void exportWindowText(const TWindowServices& services, QWidget* form, const QString& docSubfolder,
                      const std::function<bool(TdmBaasTxtExport&)>& addData);

} // namespace zq::ui
