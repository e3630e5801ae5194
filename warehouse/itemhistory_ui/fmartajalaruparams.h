#pragma once

#include "warehouse/itemhistory/artajalugu.h"
#include "warehouse/itemhistory_ui/itemreportdialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace zq::warehouse {

// The parameters of an item's movement history, kept in the set
// "ART_AJALUGU_ARU". The item is required; the batch edits count only for
// the choice "Partii".
class TfmArtAjalAruParams : public TItemReportDialog {
    Q_OBJECT
public:
    TfmArtAjalAruParams(QWidget* owner, zq::maindata::TdmMainData* dm, zq::ui::KindLookup* lookup,
                        std::function<QString()> iniFileName, const TDateNormalizer* dates = nullptr);
    ~TfmArtAjalAruParams() override;

    // What the check produced; OmaLadu empty with "Kõik laod".
    TArtAjaluguParams Params;

    bool CheckParams() override;

private:
    void rgrPartiiClick();
    int partiiValik() const;

    zq::db::TEditBtn* edPerAlgus = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    zq::db::TEditBtn* edArtKood = nullptr;
    QGroupBox* rgrPartii = nullptr;
    QRadioButton* m_partii[4] = {};
    QLineEdit* edPartii = nullptr;
    zq::db::TEditBtn* edPartiiKolblikKuni = nullptr;
    QLabel* lbPartii = nullptr;
    QLabel* lbPartiiKolblikKuni = nullptr;
};

} // namespace zq::warehouse
