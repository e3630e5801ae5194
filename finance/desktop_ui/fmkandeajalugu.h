#pragma once

#include "core/db/search_select.h"
#include "ui/framework/fmlisttransbaas.h"

#include <functional>
#include <memory>

namespace zq::lookup {
class TdmOtsija;
class TKandeAjaluguAken;
} // namespace zq::lookup

namespace zq::finance {

// "Kande ajalugu": the stored versions of one entry number, the chosen one
// handed back to open. A reader (mode above 0) does not see the versions
// being edited and the new ones.
class TfmKandeAjalugu : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmKandeAjalugu(zq::ui::TWindowServices& services, QWidget* owner, int mode, int kandeNr, bool browse,
                    zq::db::Transaction* transaction);
    ~TfmKandeAjalugu() override;

    int KandeNr = 0;
    // The chosen version: its HEAD_ID (as text and number, -1 until chosen)
    // and VERSIOON.
    QString ResultHeadIdText;
    int ResultHeadId = -1;
    int ResultVersioon = -1;

    void SetResult() override;
    int ShowEditForm() override { return 2; }
    void BuildSelectSQL(QStringList& lines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetupEditButtons() override {}
    void AfterQueryOpen() override;
    void DBGrid1DblClick() override { AcceptChoice(); }

private:
    zq::db::SearchSelect m_select;
};

// The broker's entry history (TdmOtsija::ShowKandeAjalugu) shown in this
// window; isReader tells the main window's reader role. The broker asks the
// object given back, which the caller keeps while the broker lives.
[[nodiscard]] std::unique_ptr<zq::lookup::TKandeAjaluguAken>
installKandeAjalugu(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                    std::function<bool()> isReader);

} // namespace zq::finance
