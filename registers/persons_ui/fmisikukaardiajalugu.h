#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QCheckBox;

namespace zq::persons {

class TdmIsikuKaardid;

// "Isikukaardi ajalugu": the versions of one card, newest first; "&Ava"
// answers the chosen version's card id (ResultKey) and version.
class TfmIsikuKaardiAjalugu : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmIsikuKaardiAjalugu(zq::ui::TWindowServices& services, QWidget* owner, TdmIsikuKaardid& kaardid,
                          int iKId, bool browse, int mode, zq::db::Transaction* trans);
    ~TfmIsikuKaardiAjalugu() override;

    int ResultVersioon = 0;

    void SetResult() override;
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void cbOigedVersioonidClick();

private:
    int m_iKId;
    QCheckBox* cbOigedVersioonid = nullptr;
};

} // namespace zq::persons
