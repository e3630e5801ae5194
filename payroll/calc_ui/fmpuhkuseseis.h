#pragma once

#include "payroll/calc/puhkuseseis.h"
#include "ui/framework/fmlihtarubaas.h"

#include <QPointer>

namespace zq::payroll {

class TdmTooPalkFirma;

// The vacation status of one person at one date as a report window: the
// status lines above, the confirmed card rows that make the vacation base
// of the average-pay window below. Prints as a table whose header repeats
// the status lines.
class TfmPuhkuseSeis : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmPuhkuseSeis(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner = nullptr);
    ~TfmPuhkuseSeis() override;

    // Shows a computed status and reads its cards.
    void NaitaSeis(const TPuhkuseSeis& seis);
    const TPuhkuseSeis& Seis() const { return m_seis; }

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    bool CanSortBy(QTableView* grid, zq::db::Field* field) override;

private:
    QPointer<TdmTooPalkFirma> m_palk;
    TPuhkuseSeis m_seis;
};

} // namespace zq::payroll
