#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QCheckBox;
class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// What the company's activity areas and EMTAK codes share: a code and name
// register over a dataset of the finance main data module with one default
// row, searched by a code prefix and a name part, standing on the typed code
// itself after the search.
class TfmKoodNimiVaikimisiList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    struct Table {
        QString table;
        QString codeField;
        QString nameField;
    };
    TfmKoodNimiVaikimisiList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, Table table,
                             QWidget* owner, zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;

    // The code and name search edits, for the pickers that search a typed
    // text as a code first.
    QLineEdit* searchCodeEdit() const { return edKood; }
    QLineEdit* searchNameEdit() const { return edNimi; }

protected:
    zq::ledger::TdmZQMainData& m_dm;
    Table m_table;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
};

// "Tegevusala klassifikaatorid": the company's own activity areas.
class TfmFirTegevusalad : public TfmKoodNimiVaikimisiList {
    Q_OBJECT
public:
    TfmFirTegevusalad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                      int mode = 0);

    zq::ui::TFormClass GetEditFormClass() override;
};

// The code, the name and the default flag of one row of a code and name
// register, bound to the register's dataset.
class TfmKoodNimiVaikimisiEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmKoodNimiVaikimisiEdit(QWidget* owner, zq::db::DataSet* dataSet, const QString& codeField,
                             const QString& nameField);

private:
    zq::db::DataControls m_controls;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbKasutaVaikimisi = nullptr;
};

// "Tegevusala": one activity area.
class TfmFirTegevusala : public TfmKoodNimiVaikimisiEdit {
    Q_OBJECT
public:
    TfmFirTegevusala(QWidget* owner, zq::db::DataSet* dataSet);
};

} // namespace zq::registers
