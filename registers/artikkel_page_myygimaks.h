#pragma once

#include "registers/artikkel_page.h"

namespace zq::registers {

// "Müügimaks": the sales taxes the item is exempt from, added by choosing
// the tax and removed.
class TArtikkelMyygiMaksPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    TArtikkelMyygiMaksPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                           QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;

    // "Lisa": the tax is chosen for a new row, which is saved on a choice
    // and dropped otherwise; the navigator's own insert never runs.
    void DBNavigator4BeforeAction(zq::db::TNavigateBtn button, bool& doAction);

private:
    QTableView* ArtMMVabastGrid = nullptr;
    zq::db::THDBNavigator* DBNavigator4 = nullptr;
};

} // namespace zq::registers
