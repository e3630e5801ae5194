#pragma once

#include <QString>

namespace zq::tax {

class TdmOSS_iOSS_Aru;
class TdmVDAru;

// Asks where a return's file goes when it is saved without a name: the
// folder proposed (the company documents' folder of the return, may be
// empty) and the proposed name; an empty answer means the user cancelled.
class TAruandeFailiValik {
public:
    virtual ~TAruandeFailiValik() = default;
    virtual QString FileChooser(const QString& folder, const QString& proposedName) = 0;
};

// Lends a return module the chooser for as long as the scope lives; the
// one lent before comes back when it ends. With none lent no file is asked
// (nothing is saved).
class TAruandeFailiValikScope {
public:
    TAruandeFailiValikScope(TdmVDAru& aruanne, TAruandeFailiValik& valik);
    TAruandeFailiValikScope(TdmOSS_iOSS_Aru& aruanne, TAruandeFailiValik& valik);
    ~TAruandeFailiValikScope() { m_slot = m_before; }
    TAruandeFailiValikScope(const TAruandeFailiValikScope&) = delete;
    TAruandeFailiValikScope& operator=(const TAruandeFailiValikScope&) = delete;

private:
    TAruandeFailiValik*& m_slot;
    TAruandeFailiValik* const m_before;
};

} // namespace zq::tax
