#pragma once

#include <QString>

namespace zq::finance {

class TfmMain;

// The breakdown reports' menu commands: the report of the code in the open
// company.
void RunKMAruanneCommand(TfmMain& main, const QString& code);

} // namespace zq::finance
