#pragma once

#include "finance/statements_ui/kanne_opener.h"
#include "finance/subledger/omreskmitukontot.h"
#include "ui/framework/fmmdibaas.h"

#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
class MemDataSet;
} // namespace zq::db

namespace zq::subledger {

// The multi-account sub-ledger window: the selection as text, the heads
// (sub-account and currency) with the ageing totals beside them, the current
// head's contracts and debt accounts, and the current account's movements.
// It computes nothing: it shows copies of the module's rows and moves the
// module's cursors as its own grids move. While bound it keeps the module
// alive; when it closes it lets go, and the module lives on only while a
// credit-control window still holds it.
class TfmOMReskMintuKontot : public zq::ui::TfmMDIBaas, public ReskVorm {
    Q_OBJECT
public:
    // kanne (not owned, outlives the window) may be null: movements then
    // open no entry.
    explicit TfmOMReskMintuKontot(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                                  zq::statements::TKanneOpener* kanne = nullptr);
    ~TfmOMReskMintuKontot() override;

    void BindDataModule(TdmOMReskMitukontot* module) override;
    TdmOMReskMitukontot* GetDataModule() const { return m_module; }

    // Opens the entry of the current movement (also "Ava kanne", F3).
    void DBGrid4DblClick();
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    bool CanPrint() override { return true; }
    // Print and preview are the grids as text tables.
    void Print(int count) override;
    void Preview() override;
    void RegisterSaveControls() override;

    // The window's copies of the module's levels.
    zq::db::MemDataSet& dsPais() { return *m_pais; }
    zq::db::MemDataSet& dsLepingud() { return *m_lepingud; }
    zq::db::MemDataSet& dsKontod() { return *m_kontod; }
    zq::db::MemDataSet& dsReskLiikumised() { return *m_liikumised; }
    zq::db::MemDataSet& dsKoond() { return *m_koond; }

protected:
    void FormClose() override;

private:
    void buildLayout();
    QWidget* titledPanel(QWidget* parent, const char* name, const QString& title, QTableView*& grid,
                         const char* gridName, zq::db::DataSetModel*& model);
    void writeSelection();
    void fillAll();
    void fillLepingud();
    void fillKontod();
    void fillLiikumised();
    void fillKoond();
    void paisScrolled();
    void lepinguScrolled();
    void kontoScrolled();
    // Runs a refill while the grids' own scrolling moves no module cursor.
    void filling(const std::function<void()>& refill);

    QListWidget* ListBox1 = nullptr;
    QSplitter* splAlad = nullptr;
    QSplitter* splPais = nullptr;
    QSplitter* splLepingudKontod = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid3 = nullptr;
    QTableView* DBGrid4 = nullptr;
    QTableView* DBGrid5 = nullptr;
    QAction* Avakanne1 = nullptr;

    TdmOMReskMitukontot* m_module = nullptr;
    // The hold on a module made shared; none for one that is not.
    std::shared_ptr<TdmOMReskMitukontot> m_hold;
    zq::statements::TKanneOpener* m_kanne = nullptr;
    bool m_filling = false;
    std::unique_ptr<zq::db::MemDataSet> m_pais, m_lepingud, m_kontod, m_liikumised, m_koond;
    zq::db::DataSetModel* m_models[5] = {};
};

} // namespace zq::subledger
