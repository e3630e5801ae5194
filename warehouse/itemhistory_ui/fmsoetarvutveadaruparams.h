#pragma once

#include "warehouse/itemhistory/soetvead.h"
#include "warehouse/itemhistory_ui/itemreportdialog.h"

namespace zq::warehouse {

// The parameters of both cost-calculation error reports, kept in
// "SOET_ARVUT_VEAD_ARU".
class TfmSoetArvutVeadAruParams : public TItemReportDialog {
    Q_OBJECT
public:
    TfmSoetArvutVeadAruParams(QWidget* owner, zq::maindata::TdmMainData* dm, zq::ui::KindLookup* lookup,
                              std::function<QString()> iniFileName, const TDateNormalizer* dates = nullptr);
    ~TfmSoetArvutVeadAruParams() override;

    // The kind is the caller's.
    TSoetArvutVeadParams Params;
    bool CheckParams() override;

private:
    zq::db::TEditBtn* edPerAlgus = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    zq::db::TEditBtn* edArtKood = nullptr;
    QCheckBox* cbPartiidEraldi = nullptr;
};

} // namespace zq::warehouse
