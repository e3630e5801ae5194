#pragma once

#include "registers/artikkel_page.h"

namespace zq::ledger::artdetails {
class TdmArtDetails;
}

namespace zq::registers {

// "Vasted": the item's codes in outside systems, the system one of the
// company's configured codes (a whole code only).
class TArtikkelVastedPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    TArtikkelVastedPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                        QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;
    // The page is shown only when the company configured outside systems.
    bool pageAvailable() const;

private:
    zq::ledger::artdetails::TdmArtDetails& m_details;
    QTableView* ArtExtVastGrid = nullptr;
    zq::db::THDBNavigator* dbnArtExtVast1 = nullptr;
    zq::db::THDBNavigator* dbnArtExtVast2 = nullptr;
};

} // namespace zq::registers
