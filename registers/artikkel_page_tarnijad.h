#pragma once

#include "registers/artikkel_page.h"

namespace zq::ledger::artdetails {
class TdmArtDetails;
}

namespace zq::registers {

// "Tarnijad": the item's suppliers with their codes, the main one first
// (the first supplier of an item is its main one; the database keeps one).
class TArtikkelTarnijadPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    TArtikkelTarnijadPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                          QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;

    // "Lisa" adds the row and puts the focus into the grid.
    void dbnArtHankijad1BeforeAction(zq::db::TNavigateBtn button, bool& doAction);
    // "Tarnija" chooses the partner.
    void ArtHankijadGridEditButtonClick(const QString& field);

private:
    zq::ledger::artdetails::TdmArtDetails& m_details;
    QTableView* ArtHankijadGrid = nullptr;
    zq::db::THDBNavigator* dbnArtHankijad1 = nullptr;
    zq::db::THDBNavigator* dbnArtHankijad2 = nullptr;
};

} // namespace zq::registers
