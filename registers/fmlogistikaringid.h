#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// "Logistikaring": the delivery rounds, the code equal to and the name
// containing the typed texts.
class TfmLogistikaRingid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmLogistikaRingid(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                       zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmLogistikaRingid() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // A chooser's typed text: a code first (asCode), else the name.
    void searchTyped(const QString& text, bool asCode);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    std::unique_ptr<zq::db::QueryDataSet> m_quLogistikaRing;
};

// "Logistikaring": name, code and the explanation of one round.
class TfmLogistikaRingEdtit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmLogistikaRingEdtit(QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

// "Geopiirkonnad": the geographic regions with their default round.
class TfmGeoPiirkonnad : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmGeoPiirkonnad(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                     zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmGeoPiirkonnad() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // A chooser's typed text: a code first (asCode), else the name.
    void searchTyped(const QString& text, bool asCode);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    zq::ui::TWindowServices& m_services;
    std::unique_ptr<zq::db::QueryDataSet> m_quGeoPiirkond;
};

// "Geopiirkond": name, code and the default round, chosen from the rounds.
class TfmGeoPiirkondEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmGeoPiirkondEdit(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    void pickRing();
    zq::ui::TWindowServices& m_services;
    zq::db::DataControls m_controls;
};

// A round chosen from the rounds' list; its code, with its name in name.
// Empty when cancelled.
QString PickLogistikaRing(zq::ui::TWindowServices& services, zq::db::Transaction* tr, QString& name);

void showLogistikaRingid(zq::ui::TWindowServices& services, int mode);
void showGeoPiirkonnad(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
