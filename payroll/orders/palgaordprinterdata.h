#pragma once

#include "payroll/calc/palkbaasprinterdata.h"

namespace zq::payroll {

// The print data of payroll orders: the order head with the person, the
// person's e-mail and the period (DOKUMENDI_PAIS), its pay rows with the
// pay types' names (DOKUMENDI_READ), its deductions (KINNIPIDAMISED) and
// its taxes (MAKSUD) and its totals (KOKKU).
class TfmPalgaOrdPrinterData : public TfmPalkBaasPrinterData {
    Q_OBJECT
public:
    explicit TfmPalgaOrdPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmPalgaOrdPrinterData() override;

    QString paisSelect() const override;
    QString paisIdVali() const override { return QStringLiteral("PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID"); }
    QString paisOrder() const override;

    zq::db::QueryDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::QueryDataSet& KINNIPIDAMISED() { return *m_kinnipidamised; }
    zq::db::QueryDataSet& MAKSUD() { return *m_maksud; }
    zq::db::QueryDataSet& KOKKU() { return *m_kokku; }

private:
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::QueryDataSet* m_kinnipidamised = nullptr;
    zq::db::QueryDataSet* m_maksud = nullptr;
    zq::db::QueryDataSet* m_kokku = nullptr;
};

} // namespace zq::payroll
