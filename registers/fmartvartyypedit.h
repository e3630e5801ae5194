#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace zq::db {
class DataSource;
class THDBNavigator;
} // namespace zq::db
namespace zq::ui {
class KindLookup;
}
namespace zq::ledger::artvar {
class TdmArtVar;
}

namespace zq::registers {

class TArtVarGrid;
class TArtVarGridCells;

// "Artikli lisaomaduse tüüp": one property type with its kind, decimals,
// names and units in three languages and web-shop flags; the pages
// "Valikvariandid" (its choice values in every scope) and "Kasutuskohad"
// (where it applies). The controls a kind does not use are disabled.
class TfmArtVarTyypEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // The grids' pickers ask the program's lookup broker (none: no picker
    // opens).
    TfmArtVarTyypEdit(zq::ui::KindLookup* broker, zq::ledger::artvar::TdmArtVar& artVar, QWidget* owner,
                      zq::db::DataSet* dataSet);
    ~TfmArtVarTyypEdit() override;

    void SaveData() override;
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // The edit button of a grid column: the column's picker.
    void DBGrid1EditButtonClick(TArtVarGrid& grid, const QString& fieldName);
    void rgrART_VAR_TYPEClick();
    void MainDataSourceDataChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyKindRules();
    zq::ui::KindLookup* m_broker;
    zq::ledger::artvar::TdmArtVar& m_artVar;
    zq::db::DataControls m_controls;
    QWidget* rgrART_VAR_TYPE = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QLabel* lbDecimals = nullptr;
    QComboBox* cbDecimals = nullptr;
    QCheckBox* cbOtsitav = nullptr;
    QCheckBox* cbEsiletostetud = nullptr;
    QCheckBox* cbLubaMitu = nullptr;
    QTabWidget* pcVariandidKasutuskohad = nullptr;
    TArtVarGrid* DBGrid1 = nullptr;
    TArtVarGrid* DBGrid2 = nullptr;
    zq::db::DataSource* dsArtVarVar = nullptr;
    zq::db::DataSource* dsArtVarUse = nullptr;
    std::unique_ptr<TArtVarGridCells> m_varCells, m_useCells;
    bool m_shown = false;
};

} // namespace zq::registers
