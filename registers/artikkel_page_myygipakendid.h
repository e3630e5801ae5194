#pragma once

#include "registers/artikkel_page.h"

class QComboBox;

namespace zq::ledger::artdetails {
class TdmArtDetails;
}
namespace zq::ledger::pakmat {
class TdmPakendiMaterjalid;
}

namespace zq::registers {

// "Müügipakendid": the item's sales packages, the packaging material and
// its weight in one item, with their validity.
class TArtikkelMyygiPakendidPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    TArtikkelMyygiPakendidPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                               QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;

    // A package whose validity ended before today is drawn struck out.
    void MyygiPakendidGridDrawColumnCell(int row, QFont& font);
    // The date columns' buttons open the date picker on their column.
    void MyygiPakendidGridEditButtonClick(const QString& field);
    // The material chosen in the list above the grid goes into the current
    // package (its id and name).
    void cbPakendiMaterjalChange(int index);

private:
    zq::ledger::artdetails::TdmArtDetails& m_details;
    zq::ledger::pakmat::TdmPakendiMaterjalid& m_materjalid;
    void fillMaterials();
    QTableView* MyygiPakendidGrid = nullptr;
    QComboBox* cbPakendiMaterjal = nullptr;
    zq::db::THDBNavigator* dbnMyygiPakendid = nullptr;
};

} // namespace zq::registers
