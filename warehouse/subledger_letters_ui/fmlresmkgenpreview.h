#pragma once

#include "warehouse/subledger_letters/dmlresmeeldetuletused.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class TEditBtn;
} // namespace zq::db
namespace zq::ui {
class TSaveCompList;
struct TWindowServices;
} // namespace zq::ui

namespace zq::warehouse {

// "Võlglastele meenutuskirjade koostamine": the run's five parameters.
// OK only when they pass; they are written back into the kept values and,
// with a company ini file, saved there for the next program run (which
// starts from them).
class TfmLResProblMemoGenPar : public QDialog {
    Q_OBJECT
public:
    TfmLResProblMemoGenPar(QWidget* owner, TMkGenParams& params, std::function<QString()> iniFileName = {});
    ~TfmLResProblMemoGenPar() override;
    bool CheckParams();
    void BitBtn1Click();
    // The calendar for the as-of date.
    void edProblSaldoKuupaevBtnClick();

private:
    TMkGenParams& m_params;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    zq::db::TEditBtn* edProblSaldoKuupaev = nullptr;
    QLineEdit* edEelmMeenutKiriVanemKui = nullptr;
    QLineEdit* edSaldoLavi = nullptr;
    QLineEdit* edVolasArveidLavi = nullptr;
    QLineEdit* edArveLoendurSaldoLavi = nullptr;
};

// The debtors a run would write to: "Koost&a" the current one, "&Koosta
// kõik" every shown one, "Välista" excludes or takes in the current one
// (drawn struck out), the type box shows one proposed type.
class TfmLResMkGenPreview : public QDialog {
    Q_OBJECT
public:
    TfmLResMkGenPreview(QWidget* owner, TdmLResMeeldetuletused& gen, const QStringList& kinds);
    TMkGenValik Valik() const { return m_valik; }

    void btValistaClick();
    void cbUueKirjaLiikFiltChange(int index);
    // The debtors' grid printed or exported as a table through the
    // program's modules.
    void btPrintClick();
    void btExportClick();
    // Set by the program: without it the print and export buttons are off.
    void SetServices(zq::ui::TWindowServices* services);

private:
    TdmLResMeeldetuletused& m_gen;
    TMkGenValik m_valik = TMkGenValik::Loobu;
    QTableView* m_grid = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    QComboBox* cbUueKirjaLiikFilt = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btExport = nullptr;
    zq::ui::TWindowServices* m_services = nullptr;
};

} // namespace zq::warehouse
