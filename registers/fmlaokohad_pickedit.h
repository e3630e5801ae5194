#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace zq::ui {
class TfmListBaas;
struct LookupRequest;
struct TWindowServices;
} // namespace zq::ui

namespace zq::registers {

// A labelled search edit with a look-up button in a list's search panel:
// the button asks the program's lookup broker for the kind on the edit's
// text (prepare may add the request's context); a choice puts the chosen
// key into the edit and keeps its name as the edit's tooltip, which any
// typed change clears again. Typing marks the shown rows stale.
QLineEdit* addSearchPickEdit(zq::ui::TfmListBaas& list, zq::ui::TWindowServices& services,
                             const QString& objectName, const QString& label, int kind,
                             std::function<void(zq::ui::LookupRequest&)> prepare = {});

// The look-up of such an edit, as its button runs it; true when something
// was chosen.
bool pickIntoSearchEdit(zq::ui::TWindowServices& services, QLineEdit* edit, int kind,
                        const std::function<void(zq::ui::LookupRequest&)>& prepare = {});

} // namespace zq::registers
