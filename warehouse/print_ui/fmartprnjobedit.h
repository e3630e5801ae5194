#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zq::posting::print {
class TdmArtPrnJob;
}

namespace zq::db {
class DataSetModel;
class THDBNavigator;
} // namespace zq::db

namespace zq::ui {
struct TWindowServices;
}

namespace zq::warehouse::print {

// The MDI window "Artiklite trükitöö" of one label print job: its
// description, who made and printed it and when, the items with their label
// counts, "Trüki" and "Märgi trükitud". The window owns its job module.
class TfmArtPrnJobEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // Prints the job's labels (the main window's label printing, asking
    // about preview).
    using PrintJob = std::function<void(int jobId)>;

    TfmArtPrnJobEdit(zq::ui::TWindowServices& services, QWidget* owner, int lDokHeadId, const QString& title,
                     bool newJob, int jobId, PrintJob printJob);
    ~TfmArtPrnJobEdit() override;

    int GetJobId() const;
    int GetSubKey() const { return 0; }
    posting::print::TdmArtPrnJob& job() { return *m_job; }
    void AddFromDataSet(zq::db::DataSet& rows);

    void SaveData() override;
    void CancelData() override;
    void btPrintClick();
    void btMargiTrykitudClick();
    void dbgrArtPrnJobItemsEditButtonClick();

private:
    void buildLayout();

    zq::ui::TWindowServices& m_services;
    std::unique_ptr<posting::print::TdmArtPrnJob> m_job;
    PrintJob m_printJob;
    bool m_newJob = false;
    zq::db::DataControls m_controls;
    zq::db::DataSource* dsArtPrnJobItems = nullptr;
    QLineEdit* dbedART_PRN_JOB_TITLE = nullptr;
    QLineEdit* dbtxtMADE = nullptr;
    QLineEdit* dbtxtMADE_BY = nullptr;
    QLineEdit* dbtxtPRINTED = nullptr;
    QTableView* dbgrArtPrnJobItems = nullptr;
    zq::db::DataSetModel* m_itemsModel = nullptr;
    QToolButton* btArtValik = nullptr;
    zq::db::THDBNavigator* navArtPrnJobItems = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btMargiTrykitud = nullptr;
};

} // namespace zq::warehouse::print
