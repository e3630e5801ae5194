#pragma once

#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/fmsimpleeditbaas.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class DataSet;
}
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::terms {
class TdmTingimused;
}

namespace zq::registers {

// The partner's discounts ("Partneri soodustuse %") over the terms
// module's discount rows of the current partner: general rows and rows of
// one contract, each with its validity. Opened from the partner card; it
// chooses nothing, rows are added and changed in TfmPartLepSoodustEdit.
class TfmPartLepSoodustList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartLepSoodustList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                          bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override {}
    zq::ui::TFormClass GetEditFormClass() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblPartNimi = nullptr;
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::terms::TdmTingimused& m_tingimused;
};

// One discount row: the contract (typed id or name resolved, or chosen),
// the validity and the percentage.
class TfmPartLepSoodustEdit : public zq::ui::TfmSimpleEditBaas {
    Q_OBJECT
public:
    TfmPartLepSoodustEdit(QWidget* owner, zq::ledger::TdmLaduMainData& ladu, zq::db::DataSet* dataSet);

private:
    QLineEdit* edLepingId = nullptr;
    QLineEdit* edLepingNimi = nullptr;
    QPushButton* btLeping = nullptr;
    QLineEdit* edKehtivAlates = nullptr;
    QLineEdit* edKehtivKuni = nullptr;
    QLineEdit* edSoodustus = nullptr;
    void btLepingClick();
    zq::ledger::TdmLaduMainData& m_ladu;
    // The terms module's discount rows the editor's dataset is.
    zq::db::DataSet& m_rows;
};

// Opens the partner's discounts from the partner card, in the card's
// transaction, editable, with the rows read at once.
void showPartLepSoodustList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans);

} // namespace zq::registers
