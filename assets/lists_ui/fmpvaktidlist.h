#pragma once

#include "assets/lists_ui/pv_list_hooks.h"
#include "ui/framework/fmmdilistbaas.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class TDBGridTextDropTarget;
}

namespace zq::assets {

class TdmPohiVarad;

// "Põhivara aktid": every act of the company with a filter, opening of an
// act and its asset's card, posting of the current or of every listed act,
// and files dropped on a row attached to its act.
class TfmPvAktidList : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmPvAktidList(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                   zq::ledger::TdmZQMainData& zqMainData, TPvListiTeenused* teenused,
                   QWidget* owner = nullptr);
    ~TfmPvAktidList() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void UpdateButtons(zq::db::DataSetState state) override;
    void Refresh() override { ApplyFilter(); }

    // koik: every listed act from the first, else the current one.
    void btKonteeriClick(bool koik);
    void cbAinultKehtivadClick();
    void edPV_IDChange();
    void Avaphivarakaart1Click();
    bool DBGridTextDropTarget1DragOver();
    // The number of files stored.
    int DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender, const QStringList& files,
                                       bool isVirtual);

private:
    void restoreFilter();
    void updatePostingButtons();

    TdmPohiVarad& m_pohiVarad;
    zq::ledger::TdmZQMainData& m_zq;
    TPvListiTeenused* m_teenused; // none: nothing of the main window is offered

    QLineEdit* edPV_AKT_HEAD_ID = nullptr;
    QLineEdit* edDOK_KUUP = nullptr;
    QComboBox* cbPV_AKTI_LIIK = nullptr;
    zq::db::TEditBtn* edPV_ID = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;
    QCheckBox* cbVajaKonteerida = nullptr;
    QPushButton* btKonteeri = nullptr;
    QPushButton* btKonteeriKoik = nullptr;
    QAction* Avaphivarakaart1 = nullptr;
    zq::ui::TDBGridTextDropTarget* DBGridTextDropTarget1 = nullptr;
};

} // namespace zq::assets
