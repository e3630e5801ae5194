#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The company's chart of accounts ("Kontoplaan") over the main data module's
// chart dataset: search by number, name and type, change through the
// account dialog of the user's role, delete as the database allows, and add
// by copying an account with its dependent accounts from the central chart.
class TfmKontoplaanList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmKontoplaanList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmKontoplaanList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                      bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void AddRecord() override;
    void AfterQueryOpen() override;
    // The number and name search edits, for the pickers of this library
    // that route a typed text to one of them.
    QLineEdit* searchNrEdit() const { return edID; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edTyyp = nullptr;
    zq::ledger::TdmZQMainData& m_dm;
};

} // namespace zq::registers
