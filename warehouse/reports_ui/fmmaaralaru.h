#pragma once

#include "ui/framework/fmmaaraaru.h"
#include "warehouse/reports/aruanne.h"

namespace zq::reports {

class TLAruLists;

// "Vali aruanne": the stored stock or cash descriptions, the general ones of
// the central database and the company's own, keyed by L_ARU_ID. The choice
// is remembered (section "LAOARUANNE" or "KASSAARUANNE") when the preference
// says so, and handed on as the lines "PageControl1" and "edARU_ID_Hidden".
class TfmMaaraLAru : public zq::ui::TfmMaaraAru {
    Q_OBJECT
public:
    TfmMaaraLAru(QWidget* owner, TLAruLists& lists, const QString& iniFileName,
                 const zq::ui::TSavedChoicePreference* saveChoiceEnabled);
    ~TfmMaaraLAru() override;

    void RegisterSaveControls() override;
    bool SaveChoiceEnabled() const { return UsesSavedChoice(); }
    TLAruLists& lists() const { return m_lists; }

private:
    TLAruLists& m_lists;
};

} // namespace zq::reports
