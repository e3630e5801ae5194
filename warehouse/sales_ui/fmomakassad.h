#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QComboBox;
class QLineEdit;

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::sales {

// "Oma kassad": the own cash boxes between which cash documents move money,
// searched by a part of the name and the exact id; as a chooser it answers
// the id and the name.
class TfmOmaKassadList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmOmaKassadList(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu,
                     QWidget* owner = nullptr);
    TfmOmaKassadList(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu, QWidget* owner,
                     zq::db::Transaction* trans, bool browse, int mode);
    ~TfmOmaKassadList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QString(); }
    zq::ui::TFormClass GetEditFormClass() override;
    void SetupEditButtons() override;
    void AfterQueryOpen() override;

    // The typed text of a chooser, searched: digits into the code, other
    // text into the name.
    void SetSearchText(const QString& text);

private:
    void build();

    zq::ledger::TdmLaduMainData& m_ladu;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edKood = nullptr;
};

// "Kassa": one cash box, its name and responsible user.
class TfmOmaKassa : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmOmaKassa(zq::ledger::TdmLaduMainData& ladu, QWidget* owner);

    void SaveData() override;

private:
    QLineEdit* edNimi = nullptr;
    QComboBox* lcbKasutaja = nullptr;
    zq::db::DataSource* m_kasutajad = nullptr;
    zq::db::DataControls m_controls;
};

} // namespace zq::sales
