#pragma once

#include "core/db/ui/datacontrols.h"
#include "registers/contract_search.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QFormLayout;
class QLineEdit;
class QTabWidget;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

class TManusedPage;

// The contracts list ("Lepingud") over the main data module's contracts
// dataset: search by id, name, partner name and reference number, optionally
// only the contracts of one partner and those open to every partner.
class TfmLepingudList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmLepingudList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmLepingudList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                    bool browse, int mode);

    // 0 or less: no filter; after a choice the chosen contract's partner.
    int PartnerFilter = 0;
    // Set by a caller that replaces a partner or a sub-account.
    bool Replacement = false;

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    // Whether the grid draws the row struck out: a deleted version of a
    // leasing contract.
    bool IsStruckRow(int row) const;

    // The search edits, for the picker that routes the typed text.
    QLineEdit* searchIdEdit() const { return edID; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edPartNimi = nullptr;
    QLineEdit* edViiteNumber = nullptr;

    ContractTable contractTable() const;
    zq::ledger::TdmZQMainData& m_dm;
};

// The contract form ("Leping"): id, name and the attachments page.
class TfmLepinguAndmed : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmLepinguAndmed(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner);

    void SaveData() override;

protected:
    // The rows above the pages, for the forms that add fields.
    QFormLayout* frmLeping = nullptr;
    // The pages, for the forms that add one.
    QTabWidget* pcLeping = nullptr;

private:
    QLineEdit* edLepingId = nullptr;
    QLineEdit* edNimi = nullptr;
    TManusedPage* tsManused = nullptr;

    zq::db::DataControls m_controls;
};

} // namespace zq::registers
