#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <QDate>

#include <memory>

class QCheckBox;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
class TfmBaasKuupVahe;
}

namespace zq::finance {

// "Haiged kanded": one of six searches for inconsistent entries (unfinished,
// out of balance, documents posted more than once, stock documents posted
// twice, cash flows out of balance, cash-flow classifiers used wrongly).
// Read only; every search first asks its date range, and the chosen row's
// entry number is the result.
class TfmHaigedKanded : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmHaigedKanded(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                    bool browse, zq::db::Transaction* trans);
    ~TfmHaigedKanded() override;

    // Title, date key and default start date of the kind; raises for a kind
    // outside 1-6. datePreference: whether the dates are remembered under
    // the kind's key (null: they are not).
    void SetKind(int kind, QCheckBox* datePreference = nullptr);
    int Kind() const { return m_kind; }
    int Result = -1;
    QString ResultText;

    void SetResult() override;
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    void AddRecord() override {}
    int ShowEditForm() override { return 0; }
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetupEditButtons() override;
    void AfterQueryOpen() override;

private:
    zq::ledger::TdmZQMainData& m_dm;
    int m_kind = 0;
    QString m_kuupKey, m_defaultStart;
    QCheckBox* m_datePreference = nullptr;
    // Without the caller's box: one standing for the program's preference.
    std::unique_ptr<QCheckBox> m_ownDatePreference;
    QDate m_algus, m_lopp;
};

// The finder the lookup broker offers as "FindHaigedKanded": shows the
// window of the kind modally over the transaction and answers the chosen
// entry number, -1 when nothing was chosen.
int FindHaigedKanded(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     zq::db::Transaction& trans, int kind);
// Installs the journal desktop's finders into the broker.
void installHaigedKandedPicker(zq::lookup::TdmOtsija& otsija, zq::ui::TWindowServices& services);

} // namespace zq::finance
