#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <functional>

class QSplitter;
class QTableView;

namespace zq::db {
class DataSet;
class DataSource;
class DataSetModel;
} // namespace zq::db

namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}

namespace zq::registers {

// "Partneri erihindade ajalugu": every version of the partner's special
// prices, the ended ones from the history and the ones that hold now
// ("Kehtiv" 1), with the delivery terms of the selected version below. It
// only reads: nothing is added, changed or chosen.
class TfmPartEriHindadeAjalugu : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartEriHindadeAjalugu(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans);
    ~TfmPartEriHindadeAjalugu() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override {}
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    // The delivery terms under "Tarnetingimused" first, then the versions.
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    // Puts the cursor on the version that holds now of the special price,
    // or, when it has none, on the one that holds now of the item; false
    // when neither is there.
    bool LocateCurrent(int paArErId, const QString& artId);

private:
    QSplitter* splitter = nullptr;
    QTableView* dbgrTarneT = nullptr;
    zq::db::DataSetModel* m_tarneModel = nullptr;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
    // The delivery-term dataset's own after-open, given back when the
    // window goes (the window adds its captions for its life).
    std::function<void(zq::db::DataSet&)> m_tarneAfterOpen;
};

// Opens the history of the partner the module stands on, modally, in the
// caller's transaction; with a key (above 0) or an item the cursor starts on
// that price's version as LocateCurrent finds it.
void showPartEriHindadeAjalugu(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                               int paArErId, const QString& artId);

} // namespace zq::registers
