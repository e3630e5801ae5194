#pragma once

#include "finance/statements_ui/fmpeafil.h"

namespace zq::statements {

// The breakdown reports' filter: the general-ledger filter with currencies,
// every classifier range, the sales-tax range, "Eralda &kontod" and the
// cash-flow range; no breakdown asks for an account range. The report's own
// dimension takes the row under the period in the descendants, and its box
// for rows without a value is hidden.
class TfmKMAruFil : public TfmPeaFilVal {
    Q_OBJECT
public:
    TfmKMAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                const QString& caption, const TReportParamMemory* memory = nullptr);

    bool kontodEraldi() const;
    QString rvAlg() const;
    QString rvLopp() const;
    // The state of the filter's own controls the launcher reads.
    TEntryDimensions dimensions() const { return values(); }

    bool HasKlassid() override;
    bool HasMmkl() override;
    bool IsKontoRequired() override;
    // The eleven report names of the breakdowns.
    static bool IsBreakdownReport(const QString& reportName);

    void btOtsiRVAlgClick();
    void btOtsiRVLoppClick();

protected:
    void InitParamList() override;
    // The rows from the top in the order given; the rest follow.
    void placeRows(const QList<QWidget*>& rows) { arrangeRows(rows); }

    QCheckBox* cbKontodEraldi = nullptr;
    QLineEdit* edP_RV_ALG = nullptr;
    QLineEdit* edP_RV_LOPP = nullptr;
    QToolButton* btOtsiRVAlg = nullptr;
    QToolButton* btOtsiRVLopp = nullptr;
};

// The equity classifier's breakdown, and the base of the other classifier
// breakdowns: the own dimension's box for rows without a value is hidden by
// the report name.
class TfmOkklAruFil : public TfmKMAruFil {
    Q_OBJECT
public:
    TfmOkklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                  const QString& caption, const TReportParamMemory* memory = nullptr);

    bool HasOmakapitNull() override;
    bool HasObjKlNull() override;
    bool HasTegAlaNull() override;
    bool HasEMTAKNull() override;
    bool HasMmklNull() override;

protected:
    // The classifier panel of the own dimension on the row under the period,
    // the VAT code below the currency with its box, the cash flow last.
    void placeOwnPanel(QWidget* panel);
};

class TfmEMTAKAruFil : public TfmOkklAruFil {
    Q_OBJECT
public:
    TfmEMTAKAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                   const QString& caption, const TReportParamMemory* memory = nullptr);
};

class TfmMmklAruFil : public TfmOkklAruFil {
    Q_OBJECT
public:
    TfmMmklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                  const QString& caption, const TReportParamMemory* memory = nullptr);
};

class TfmObklAruFil : public TfmOkklAruFil {
    Q_OBJECT
public:
    TfmObklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                  const QString& caption, const TReportParamMemory* memory = nullptr);
};

class TfmTaklAruFil : public TfmOkklAruFil {
    Q_OBJECT
public:
    TfmTaklAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                  const QString& caption, const TReportParamMemory* memory = nullptr);
};

// The cash-flow breakdown: the cash-flow range under the period.
class TfmRVFil : public TfmKMAruFil {
    Q_OBJECT
public:
    TfmRVFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
             const TReportParamMemory* memory = nullptr);
};

// The country, contract, project and fixed-asset class breakdowns.
class TfmRiikideAruFil : public TfmKMAruFil {
    Q_OBJECT
public:
    TfmRiikideAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                     const TReportParamMemory* memory = nullptr);
};

class TfmLepinguAruFil : public TfmKMAruFil {
    Q_OBJECT
public:
    TfmLepinguAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                     const TReportParamMemory* memory = nullptr);
};

class TfmProjektiAruFil : public TfmKMAruFil {
    Q_OBJECT
public:
    TfmProjektiAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                      const TReportParamMemory* memory = nullptr);
};

class TfmPVKlassAruFil : public TfmKMAruFil {
    Q_OBJECT
public:
    TfmPVKlassAruFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& caption,
                     const TReportParamMemory* memory = nullptr);

    bool HasPVKlassNull() override;
};

} // namespace zq::statements
