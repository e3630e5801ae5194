#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"

class QLabel;
class QRadioButton;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Töögraafiku kirjeldused": the schedule descriptions, searched by the id
// and a part of the name, edited in TfmTooGraafikuKirjeldus.
class TfmTooGraafikuKirjeldused : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmTooGraafikuKirjeldused(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                              zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    TdmTooPalkFirma& m_palk;
};

// "Töögraafiku kirjeldus": one description with its day rows and the
// current row's pauses. It closes only when every day number of the
// description is given once.
class TfmTooGraafikuKirjeldus : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmTooGraafikuKirjeldus(TdmTooPalkFirma& palk, QWidget* owner);

    void SaveData() override;
    // The row label and the day-number column's label of the kind.
    void MainDataSourceDataChange();

private:
    QRadioButton* rbNadalapaevad = nullptr;
    QRadioButton* rbPerioodiline = nullptr;
    QLabel* lblReadTitle = nullptr;
    QTableView* grRead = nullptr;
    QTableView* grPausid = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;
    zq::db::DataSetModel* m_pausiModel = nullptr;
    TdmTooPalkFirma& m_palk;

    void valiLiik(int liik);
};

} // namespace zq::payroll
