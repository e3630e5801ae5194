#pragma once

#include "finance/subledger_ui/fmomresfil.h"

class QLineEdit;

namespace zq::subledger {

// The conditions of the multi-account sub-ledger: one end date (the start is
// the whole history), the accounts as one text that may name a setup
// parameter, the first sub-account, currency and reference, the late
// interest rate per day and the ageing break days, what is shown and the
// order. The open-item filter's range ends and switches stay registered but
// hidden.
class TfmOMResMituKontotFil : public TfmOMResFil {
    Q_OBJECT
public:
    TfmOMResMituKontotFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                          const zq::statements::TReportParamMemory* memory = nullptr);

    bool IsAlgusKuupRequired() override { return false; }

    QString viivis() const;
    QString murdePaevad() const;

protected:
    void InitParamList() override;

private:
    QLineEdit* edViivis = nullptr;
    QLineEdit* edMurdePaevad = nullptr;

    // Hides every control right of the edit's own column in its row.
    void keepOnlyFirstEdit(QWidget* edit);
    int rowOf(QWidget* widget) const;
};

} // namespace zq::subledger
