#pragma once

#include "ledger/autopost/firperlukust_data.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTableView;
namespace zq::db {
class DataSetModel;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::autopost {

// "Perioodide lukustamine": the lock date of each module the company uses
// (OwnModule 0, the finance program), or of the program's own module only
// (1 the warehouse, 3 the fixed-assets program). Shown modally; it frees
// itself when it closes.
class TfmFirPerLukust : public QDialog, private zq::ledger::TFirPerLukustView {
    Q_OBJECT
public:
    TfmFirPerLukust(zq::maindata::TdmMainData& mainData, int ownModule, QWidget* owner = nullptr);
    ~TfmFirPerLukust() override;

    zq::ledger::TFirPerLukustData& Data() const { return *m_data; }

    void DBGrid1EditButtonClick();
    void btOkClick();
    void btCancelClick();
    // Escape and the title bar's close button end as Cancel does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A save refused for a missing explanation: the grid moves to SELGITUS.
    void FocusSelgitus() override;

    QTableView* DBGrid1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    std::unique_ptr<zq::ledger::TFirPerLukustData> m_data;
};

// Opens the dialog modally over the owner (the menu command of each program).
void ShowFirPerLukust(zq::maindata::TdmMainData& mainData, int ownModule, QWidget* owner);

} // namespace zq::autopost
