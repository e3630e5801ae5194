#pragma once

#include "core/db/search_select.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zq::db {
class Transaction;
}

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::posting {
class TdmPvvImport;
}

namespace zq::finance {

// "Impordi sessioonid": the import runs of the company with their counts of
// entries and errors, newest first; "Vealogi" shows the errors of the
// current run. From the main window it deletes a run's entries
// (ShowWithDelete); as the entry search's chooser it gives the chosen run's
// IMP_SESS_ID and deletes nothing. Deleted runs are listed only on request,
// struck through.
class TfImpSess : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfImpSess(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner = nullptr);
    TfImpSess(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner, int mode,
              bool browse, zq::db::Transaction* trans);
    ~TfImpSess() override;

    // With an editable list the delete button "&Kustuta" is shown and
    // enabled first; then the window is shown modally.
    int ShowWithDelete();
    // The first half of ShowWithDelete: the button, without the showing.
    void OfferDelete();

    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    int DeleteRecord() override;
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetupEditButtons() override {}
    void AfterQueryOpen() override;
    void ClearSearch() override;

    // The error log of the current run, modal.
    void btVealogiClick();
    // The statement module whose headers a deletion removes; unset: one made
    // for the deletion.
    void setPvvImport(posting::TdmPvvImport* module) { m_pvvImport = module; }

private:
    void build();

    QLineEdit* edStarted = nullptr;
    QLineEdit* edUser = nullptr;
    QCheckBox* cbShowDeleted = nullptr;
    QPushButton* btVealogi = nullptr;

    zq::ledger::TdmZQMainData& m_dm;
    zq::db::SearchSelect m_select;
    posting::TdmPvvImport* m_pvvImport = nullptr;
};

// The lookup broker's "PickImpSess": the session list to choose from, its
// IMP_SESS_ID (empty when cancelled).
void installImpSessPicker(zq::lookup::TdmOtsija& otsija, zq::ui::TWindowServices& services);

} // namespace zq::finance
