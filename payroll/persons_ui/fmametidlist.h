#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::persons {
class TdmIsikuKaardid;
}

namespace zq::payroll {

// "Ametid": the professions of the central classifier, found by the type's
// code or by a text in the type's or the profession's name. As a chooser it
// answers the code (ResultKey), the id and the name.
class TfmAmetidList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // The list runs on trans (the card module's central transaction when
    // none).
    TfmAmetidList(zq::ui::TWindowServices& services, QWidget* owner, persons::TdmIsikuKaardid& kaardid,
                  int mode, zq::db::Transaction* trans = nullptr);
    ~TfmAmetidList() override;

    int ResultAmetId = 0;

    void SetResult() override;
    void RegisterSaveControls() override;
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;

private:
    persons::TdmIsikuKaardid& m_kaardid;
    std::unique_ptr<zq::db::QueryDataSet> m_ametid;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
};

} // namespace zq::payroll
