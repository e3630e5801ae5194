#pragma once

#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/itemhistory/seeriaajalugu.h"
#include "warehouse/itemhistory_ui/itemhistoryhooks.h"

#include <optional>

namespace zq::warehouse {

// The rows of every item whose serial number, additional code or batch is
// the searched text, shown straight from the report query; a double click
// opens the document at the row.
class TfmArtSeeriaLisaKoodAjalugu : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmArtSeeriaLisaKoodAjalugu(const TItemReportHooks& hooks, QWidget* owner = nullptr);
    ~TfmArtSeeriaLisaKoodAjalugu() override;

    TSeeriaAjaluguParams Params;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;

    void DBGrid1DblClick();

    // The prompt of the menu command: the typed text, or none when cancelled
    // or blank.
    static std::optional<QString> AskOtsinguTekst();

private:
    TItemReportHooks m_hooks;
    QString m_designedCaption;
};

} // namespace zq::warehouse
