#pragma once

#include "finance/tax_ui/fmtytarsidusaruparams.h"

class QCheckBox;
class QLineEdit;

namespace zq::tax {

// "FI aruanded": the annex parameters with what to compute (the balance
// sheet, the income statement, the other reports), whether to compute the
// comparison period, and a contract that narrows the run for testing. The
// rounding and the comparison period belong to the statements and are shown
// only while one of them is chosen.
class TfmFI_Aru_Par : public TfmTytarSidusAruParams {
    Q_OBJECT
public:
    TfmFI_Aru_Par(zq::ui::TWindowServices& services, const zq::ledger::TZQPreferences* preferences,
                  QWidget* owner, const QString& caption, const QString& aruTyyp, bool vordlusPeriood);
    ~TfmFI_Aru_Par() override;

    void InitParamList() override;
    bool CheckParams() override;

    void cbArvutaBilanssClick();
    void cbVordlusPerioodClick();

    bool ArvutaBilanss() const;
    bool ArvutaKasumiaruanne() const;
    bool ArvutaMuud() const;
    // The contract edit's trimmed text as an integer, 0 when empty; other
    // text raises the conversion error.
    int LepingId() const;

private:
    void registerOwn();

    QCheckBox* cbArvutaBilanss = nullptr;
    QCheckBox* cbArvutaKasumiaruanne = nullptr;
    QCheckBox* cbArvutaMuud = nullptr;
    QCheckBox* cbVordlusPeriood = nullptr;
    QLineEdit* edLeping = nullptr;
    // The comparison period was asked for by the caller.
    bool m_naitaVordlus = false;
};

} // namespace zq::tax
