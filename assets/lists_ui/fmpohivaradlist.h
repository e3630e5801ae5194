#pragma once

#include "assets/lists_ui/pv_list_hooks.h"
#include "ui/framework/fmmdilistbaas.h"

class QCheckBox;
class QLineEdit;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TDBGridTextDropTarget;
}

namespace zq::assets {

class TdmPohiVarad;

// "Põhivara kaardid": every asset with its figures of today, filtered;
// opens an asset's card or starts a new acquisition, and files dropped on a
// row become documents of its asset.
class TfmPohiVaradList : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmPohiVaradList(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad, TPvListiTeenused* teenused,
                     QWidget* owner = nullptr);
    ~TfmPohiVaradList() override;

    bool ApplyFilter() override;
    // Always true: the list never edits in place.
    bool OpenDocument(bool isNew) override;
    void UpdateButtons(zq::db::DataSetState state) override;
    void Refresh() override { ApplyFilter(); }

    bool DBGridTextDropTarget1DragOver();
    // The number of files stored.
    int DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender, const QStringList& files,
                                       bool isVirtual);

private:
    void restoreFilter();

    TdmPohiVarad& m_pohiVarad;
    TPvListiTeenused* m_teenused; // none: nothing of the main window is offered

    QLineEdit* edPV_NIMI = nullptr;
    QLineEdit* edPV_ID = nullptr;
    zq::db::TEditBtn* edPV_GR_KOOD = nullptr;
    QLineEdit* edJAAKVAARTUS = nullptr;
    QCheckBox* cbAinultAktiivsed = nullptr;
    QCheckBox* cbVajabTapsustust = nullptr;
    zq::ui::TDBGridTextDropTarget* DBGridTextDropTarget1 = nullptr;
};

} // namespace zq::assets
