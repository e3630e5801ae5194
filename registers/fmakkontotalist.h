#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The search of sub-accounts across all accounts ("Otsi allkonto"): each
// number and name once, for choosing only.
class TfmAKKontotaList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmAKKontotaList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmAKKontotaList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                     bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void AfterQueryOpen() override;

    // The number and name search edits, for the pickers that route a typed
    // text to one of them.
    QLineEdit* searchNrEdit() const { return edNr; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    zq::ledger::TdmZQMainData& m_dm;

protected:
    QLineEdit* edNr = nullptr;
    QLineEdit* edNimi = nullptr;
};

} // namespace zq::registers
