/*
 * Declares the dialog that gathers the date, the item filters, the batch box and the deviation
 * choice for the price deviation report.
 */
#pragma once

#include "warehouse/itemhistory/hinnahalbed.h"
#include "warehouse/itemhistory_ui/itemreportdialog.h"

class QGroupBox;
class QRadioButton;

namespace zq::warehouse {

// The parameters of the price deviation report, kept in "HINNAHALBED_ARU".
class TfmHinnaHalbedAruParams : public TItemReportDialog {
    Q_OBJECT
public:
    TfmHinnaHalbedAruParams(QWidget* owner, zq::maindata::TdmMainData* dm, zq::ui::KindLookup* lookup,
                            std::function<QString()> iniFileName, const TDateNormalizer* dates = nullptr);
    ~TfmHinnaHalbedAruParams() override;

    // Replaced as a whole by a successful CheckParams; a refused check leaves the earlier values.
    THinnaHalbedParams Params;
    bool CheckParams() override;

private:
    zq::db::TEditBtn* edKuupaev = nullptr;
    zq::db::TEditBtn* edArtGrupp = nullptr;
    zq::db::TEditBtn* edArtAllGrupp = nullptr;
    zq::db::TEditBtn* edHankija = nullptr;
    zq::db::TEditBtn* edArtKood = nullptr;
    QCheckBox* cbPartiidEraldi = nullptr;
    QGroupBox* rgrNaitaHalve = nullptr;
    // The index of a button is its NaitaHalve value.
    QRadioButton* m_naita[4] = {};
};

} // namespace zq::warehouse
