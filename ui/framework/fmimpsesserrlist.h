#pragma once

#include "ui/framework/fmlisttransbaas.h"

namespace zq::ui {

// "Impordisessiooni vealogi": the errors of one import run, the run the
// main data module's list of import runs stands on (the errors' dataset is
// the detail of that list). Nothing is searched, added, changed or deleted
// here; the list can be exported. Choosing a row gives its IMP_ERR_ID.
class TfmImpSessErrList : public TfmListTransBaas {
    Q_OBJECT
public:
    // errors: the main data module's dataset of import errors.
    TfmImpSessErrList(TWindowServices& services, zq::db::DataSet& errors, QWidget* owner = nullptr);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    // The edit buttons stay hidden in every mode.
    void SetupEditButtons() override;
};

} // namespace zq::ui
