#pragma once

#include "warehouse/reports_ui/fmagentarubaas.h"

#include <QDate>

namespace zq::reports {

// "Partnerite ja kontaktisikute sünnipäevad": the birthdays of partners and
// their contact persons between two calendar days of any year, by the
// partners' sales agent. With one agent chosen only the rows are shown.
class TfmSynnipaevadAru : public TfmAgentAruBaas {
    Q_OBJECT
public:
    TfmSynnipaevadAru(zq::ui::TWindowServices& services, TAgentAruPrintOptions& printOptions,
                      QWidget* owner = nullptr);

    QDate Kuup1; // from (only month and day count); null: 1 January
    QDate Kuup2; // to; null: 31 December

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    bool AgentsShown() const;
};

} // namespace zq::reports
