#pragma once

#include "ui/framework/fmmdibaas.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class Field;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

class TdmFI_Aru_Yld;

// "FI aruandesummade mappingud": the supervisory report types and, for the
// current one, its lines with the open company's own formulas, typed or
// made by dropping a statement row's value link on a line's formula. The
// formulas are saved with "Salvesta" and discarded with "Jäta" or when the
// window closes unsaved; the window keeps its definitions module.
class TfmFI_AruFirEdit : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmFI_AruFirEdit(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                     QWidget* owner = nullptr);
    ~TfmFI_AruFirEdit() override;

    TdmFI_Aru_Yld& definitions() { return *m_dm; }

    bool FormCloseQuery() override;
    void btSalvestaClick();
    void btCancelClick();
    // Whether a text dropped at the grid's point would be taken, and the
    // drop itself (the row under the point becomes current first).
    bool tdtFI_AruMainFirMuutGridDragOver(const QPoint& viewportPos);
    bool tdtFI_AruMainFirMuutGridDrop(const QPoint& viewportPos, const QString& text);

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zq::db::Field* fieldAt(const QPoint& viewportPos);

    std::unique_ptr<TdmFI_Aru_Yld> m_dm;
    QTableView* FI_AruTyypGrid = nullptr;
    QTableView* FI_AruMainFirMuutGrid = nullptr;
    zq::db::DataSetModel* m_tyypModel = nullptr;
    zq::db::DataSetModel* m_ridaModel = nullptr;
    QLabel* lblAruandesummad = nullptr;
    QPushButton* btSalvesta = nullptr;
    QPushButton* btCancel = nullptr;
    bool m_closing = false;
};

} // namespace zq::tax
