#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <functional>
#include <memory>

class QLineEdit;

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

class TSharedDataSetKeeper;

// "Laokohad": the stock locations of the own warehouses by warehouse and
// code; the register and the broker's stock-location picker. A new location
// entered while the list is filtered by a warehouse belongs to that
// warehouse.
class TfmLaoKohad : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmLaoKohad(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmLaoKohad() override;

    // The chosen location's warehouse.
    QString ResultOmaLaduId, ResultOmaLaduNimi;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    void AfterInsert() override;
    zq::ui::TFormClass GetEditFormClass() override;

    // The picker's start: the warehouse filter (0 leaves it as it is) and
    // the typed text, digits first as the id and otherwise, or when the id
    // finds nothing, as the code; an empty text runs no search.
    void SetPickStart(int omaLaduId, const QString& omaLaduNimi, const QString& text);

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edOmaLadu = nullptr;
};

// "LaoKoht": one location; its warehouse is chosen through the broker's
// field look-up, which writes the warehouse's id and name into the row.
class TfmLaoKohtEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmLaoKohtEdit(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;
    void dbedOMA_LADU_NIMIBtnClick();

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::db::DataControls m_controls;
};

// The register from the menu, modal over the base-data transaction.
void showLaoKohad(zq::ui::TWindowServices& services, int mode);

// Installs the stock-location picker (PickLaoKoht, kinds 118 and 119): the
// request's contextId is the warehouse (in and out), extra1 receives the
// warehouse's name; listMode gives the list's mode at the time of the pick.
// Without a warehouse the workstation's preferences (read by key through
// preference at the time of the pick) give it: a storage address (kind 119)
// the storage warehouse "DEF_HOIULADU", then both kinds the warehouse "edLadu".
void installLaoKohtPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                          std::function<int()> listMode,
                          std::function<QString(const QString& key)> preference = {});

} // namespace zq::registers
