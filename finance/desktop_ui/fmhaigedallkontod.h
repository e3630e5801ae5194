#pragma once

#include "ui/framework/fmlisttransbaas.h"

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::finance {

// "Probleemsed allkontod": the sub-accounts whose number stands for
// different names inside one sub-account group, every one of them with its
// own name so that the conflicting names stand together. "&Paranda" (and a
// double click) corrects the row in the sub-account picker of its account;
// a corrected row leaves the list.
class TfmHaigedAllkontod : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmHaigedAllkontod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                       zq::lookup::TdmOtsija& otsija, QWidget* owner, int mode, bool browse,
                       zq::db::Transaction* trans);
    ~TfmHaigedAllkontod() override;

    void SetResult() override {}
    void AcceptChoice() override;
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    int EditRecord() override;
    int ShowEditForm() override { return 0; }
    void BuildSelectSQL(QStringList& statementLines) override;
    void SetupEditButtons() override;
    void AfterQueryOpen() override;
    void DBGrid1DblClick() override { EditRecord(); }

private:
    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    QString m_select;
};

} // namespace zq::finance
