#pragma once

#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/itemhistory/soetvead.h"
#include "warehouse/itemhistory_ui/itemhistoryhooks.h"

class QMenu;

namespace zq::warehouse {

// The sales rows into negative stock (kind 0) or with a cost that differs
// from the computed one (kind 1); a row opens its document or the item's
// history.
class TfmSoetArvutVeadAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmSoetArvutVeadAru(const TItemReportHooks& hooks, QWidget* owner = nullptr);
    ~TfmSoetArvutVeadAru() override;

    TSoetArvutVeadParams Params;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;

    void mnuAvaAlusDokClick();
    void Artikliliikumisteajalugu1Click();

private:
    TItemReportHooks m_hooks;
    QMenu* popAruReadActions = nullptr;
};

} // namespace zq::warehouse
