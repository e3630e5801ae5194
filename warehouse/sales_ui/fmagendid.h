#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::sales {

// "Agendid": the sales agents (partners of kind 2), found by the partner
// name or the first and last name; those who have left only with "Näita
// lahkunud", struck out. As the agent chooser it answers the id and name.
class TfmAgendidList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // The dataset runs on trans (the base-data transaction when none).
    TfmAgendidList(zq::ui::TWindowServices& services, zq::db::Transaction& baseData,
                   QWidget* owner = nullptr);
    TfmAgendidList(zq::ui::TWindowServices& services, zq::db::Transaction& baseData, QWidget* owner, int mode,
                   bool browse, zq::db::Transaction* trans);
    ~TfmAgendidList() override;

    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QString(); }
    zq::ui::TFormClass GetEditFormClass() override;
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;

    void edNimiChange() { MarkSearchChanged(edNimi); }
    // The typed text of a chooser, searched: an id is located in the whole
    // list, other text goes into "Nimi:".
    void SetSearchText(const QString& text);
    zq::db::QueryDataSet& quAgendid() { return *m_agendid; }

private:
    void build();

    std::unique_ptr<zq::db::QueryDataSet> m_agendid;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbLahkundAgendid = nullptr;
};

// "Agendi andmed": one agent.
class TfmAgent : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmAgent(zq::db::DataSet& agendid, QWidget* owner);

    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

} // namespace zq::sales
