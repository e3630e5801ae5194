#pragma once

#include "ui/framework/fmmdibaas.h"

class QLabel;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::statements {

class TdmKMAruanne;
class TKanneOpener;

// The window of one breakdown report: the filter as caption lines, the head
// lines of the dimension, their accounts and currencies when the report
// splits by them, the entry rows of the selected line and the head lines'
// totals. F3 opens the entry of a row; the window owns the module once bound.
class TfmKMAruanne : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // kanne (not owned, may be null: entries do not open) outlives the window.
    TfmKMAruanne(zq::ui::TWindowServices& services, QWidget* owner = nullptr, TKanneOpener* kanne = nullptr);
    ~TfmKMAruanne() override;

    // Binds the module and takes it over; the bound one again or none
    // changes nothing.
    virtual void SetData(TdmKMAruanne* module);
    TdmKMAruanne* GetData() const { return m_data; }
    virtual void AvaKanne();
    virtual void BuildCaption();
    void ShowTotals();

    zq::ui::TfmBaasQReport* CreateReport() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    void RefreshData() override;

protected:
    void FormClose() override;

private:
    void buildLayout();

    TKanneOpener* m_kanne;
    TdmKMAruanne* m_data = nullptr;
    QLabel *lbKuupaev = nullptr, *lbAllkontod = nullptr, *lbValuuta = nullptr, *lbRiik = nullptr,
           *lblRRmtpFilt = nullptr, *lbKontod = nullptr, *lbProjekt = nullptr, *lbLeping = nullptr,
           *lbKMKood = nullptr, *lbPVKlass = nullptr, *lbEsitusVal = nullptr, *lbRahavood = nullptr,
           *lbOkklObklTaklEMTAKFilt = nullptr;
    QLabel *lbASKokku = nullptr, *lbASPluss = nullptr, *lbASMiinus = nullptr, *lbDSum = nullptr,
           *lbKSum = nullptr, *lbPSKokku = nullptr, *lbPSPluss = nullptr, *lbPSMiinus = nullptr,
           *lbLSKokku = nullptr, *lbLSPluss = nullptr, *lbLSMiinus = nullptr;
    QTableView *grAruPais = nullptr, *grKontod = nullptr, *grValuutad = nullptr, *grRead = nullptr;
    QSplitter* gridSplitter = nullptr;
    zq::db::DataSetModel *m_pais = nullptr, *m_kontod = nullptr, *m_valuutad = nullptr, *m_read = nullptr;
    QAction* mnuAvaKanne = nullptr;
};

} // namespace zq::statements
