#pragma once

#include "ui/framework/fmlistbaas.h"

class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The central-chart chooser ("Vali lisamiseks konto põhiandmebaasist"): a
// plain search list over the module's central-chart dataset, limited to the
// company's chart kind or to the one the caller sets. The chosen account is
// the dataset's current row when the chooser closes with OK; the caller owns
// the central transaction.
class TfmValiKonto : public zq::ui::TfmListBaas {
    Q_OBJECT
public:
    TfmValiKonto(zq::ui::TWindowServices& services, QWidget* owner);

    void DoSearch() override;
    void AcceptChoice() override;
    void SetResult() override;
    void DBGrid1DblClick() override { AcceptChoice(); }
    // The search the chooser opens with: number, type and name.
    void setSearch(const QString& nr, const QString& tyyp, const QString& nimi);
    // The chart kind whose accounts are listed; empty: the open company's.
    QString KplaanId;

private:
    QLineEdit* edNr = nullptr;
    QLineEdit* edTyyp = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::ledger::TdmZQMainData& m_dm;
};

} // namespace zq::registers
