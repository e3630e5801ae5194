#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class THDBNavigator;
} // namespace zq::db

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töögraafikud": the persons' planned shifts with their pauses below,
// filtered by a person (or a class) and the days the shifts touch. A shift
// inside a suspension of the contract is struck out: it no longer counts
// as planned work.
class TfmTooGraafikud : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmTooGraafikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmTooGraafikud() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;
    // While the shifts browse, the pauses decide the save and cancel buttons.
    zq::db::DataSetState GetMasterState() override;
    void styleGridCell(QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetupGridColumns();

private:
    void buildPausePanel();

    zq::db::DataSource* dsPausid = nullptr;
    zq::db::THDBNavigator* dbnavPausid = nullptr;
    QTableView* dbgPausid = nullptr;
    zq::db::DataSetModel* m_pausModel = nullptr;
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
