#pragma once

#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/itemhistory/hinnahalbed.h"
#include "warehouse/itemhistory_ui/itemhistoryhooks.h"

class QAction;
class QMenu;

namespace zq::warehouse {

// The price deviation report: one row per stocked item (or batch) with
// stock on the date, sortable by title click; a row opens the item's
// movement history.
class TfmHinnaHalbedAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmHinnaHalbedAru(const TItemReportHooks& hooks, QWidget* owner = nullptr);
    ~TfmHinnaHalbedAru() override;

    THinnaHalbedParams Params;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    bool CanSortBy(QTableView* grid, zq::db::Field* field) override;

    // The history of the current row's item (and batch).
    void Artikliliikumisteajalugu1Click();

private:
    TItemReportHooks m_hooks;
    QMenu* popAruReadActions = nullptr;
};

} // namespace zq::warehouse
