#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// "Valuutad": the company's currencies, searched by code (whatever the case)
// and by part of the name; chosen by code. The currencies have no edit
// form here: "&Lisa" (editable lists only) copies one from the central
// currencies.
class TfmValuutadList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // The list with all three edit buttons hidden.
    TfmValuutadList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmValuutadList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                    bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    int ShowEditForm() override { return QDialog::Rejected; }
    void SetupEditButtons() override;
    void AddRecord() override;
    // The search by code alone, with the focus on it, for the next query.
    void setSearchCode(const QString& kood);

protected:
    zq::ledger::TdmZQMainData& m_dm;

private:
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;
    bool m_addAllowed = true;
};

} // namespace zq::registers
