#pragma once

#include "registers/artikkel_page.h"

class QLineEdit;

namespace zq::ledger::artdetails {
class TdmArtDetails;
}

namespace zq::registers {

// "Retsept": the components of the item as a product and its extra
// outputs, with the production's extra cost of the item.
class TArtikkelRetseptPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    TArtikkelRetseptPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                         QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;

    void dbnArtRetsept1BeforeAction(zq::db::TNavigateBtn, bool&) {}
    // "Lisa" puts the focus into the grid.
    void dbnArtRetsept1Click(zq::db::TNavigateBtn button);
    // The component column chooses an item.
    void ArtRetseptGridEditButtonClick(const QString& field);

private:
    zq::ledger::artdetails::TdmArtDetails& m_details;
    QTableView* ArtRetseptGrid = nullptr;
    QLineEdit* edTootmLisakuluHind = nullptr;
    zq::db::THDBNavigator* dbnArtRetsept1 = nullptr;
    zq::db::THDBNavigator* dbnArtRetsept2 = nullptr;
};

} // namespace zq::registers
