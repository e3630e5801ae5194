#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace zq::ui {
class KindLookup;
class TfmListBaas;
struct LookupRequest;
} // namespace zq::ui

namespace zq::registers {

// A labelled search edit with a look-up button in a list's search panel:
// the button asks the program's lookup broker (none: nothing is chosen) for
// the kind on the edit's text (prepare may add the request's context); a
// choice puts the chosen key into the edit and keeps its name as the edit's
// tooltip, which any typed change clears again. Typing marks the shown rows
// stale.
QLineEdit* addSearchPickEdit(zq::ui::TfmListBaas& list, zq::ui::KindLookup* broker, const QString& objectName,
                             const QString& label, int kind,
                             std::function<void(zq::ui::LookupRequest&)> prepare = {});

// The look-up of such an edit, as its button runs it, through the broker
// (none: nothing is chosen); true when something was chosen.
bool pickIntoSearchEdit(zq::ui::KindLookup* broker, QLineEdit* edit, int kind,
                        const std::function<void(zq::ui::LookupRequest&)>& prepare = {});

} // namespace zq::registers
