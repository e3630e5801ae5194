#pragma once

#include "finance/statements_ui/fmbaasfil.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zq::subledger {

// The conditions of the purchase and sales ledgers: the dates, accounts,
// sub-accounts and currencies of the base, the last currency, an invoice
// range, whether invoices and contracts are shown apart, which debts are
// shown and the order of the partners. After OK the opener reads the
// controls; the dialog builds no statement.
class TfmOMResFil : public zq::statements::TfmBaasFilAkVal {
    Q_OBJECT
public:
    TfmOMResFil(zq::ui::TWindowServices& services, QWidget* owner, const QString& reportName,
                const QString& caption, const zq::statements::TReportParamMemory* memory = nullptr);

    QString valKuni() const;
    QString arveAlg() const;
    QString arveLopp() const;
    bool arvedEraldi() const;
    bool lepingudEraldi() const;

    // The chosen item of a radio group (0 the first).
    static int itemIndex(const QGroupBox& group);
    static void setItemIndex(QGroupBox& group, int index);
    int Valik() const { return itemIndex(*rgValik); }
    int Sorteeri() const { return itemIndex(*rgSorteeri); }

    bool HasEsitusValuuta() override { return false; }

    void cbArvedEraldiClick();
    void btOtsiArveAlgClick() { PickInto(*ed_P_ARVE_ALG, 5); }
    void btOtsiArveLoppClick() { PickInto(*ed_P_ARVE_LOPP, 5); }
    void btOtsiValKuniClick() { PickInto(*ed_P_VAL_KUNI, 4); }

protected:
    void InitParamList() override;

    // The multi-account filter hides and rearranges these.
    QLineEdit* ed_P_VAL_KUNI = nullptr;
    QToolButton* btOtsiValKuni = nullptr;
    QLineEdit* ed_P_ARVE_ALG = nullptr;
    QToolButton* btOtsiArveAlg = nullptr;
    QLineEdit* ed_P_ARVE_LOPP = nullptr;
    QToolButton* btOtsiArveLopp = nullptr;
    QCheckBox* cbArvedEraldi = nullptr;
    QCheckBox* cbLepingudEraldi = nullptr;
    QCheckBox* cbValEraldi = nullptr;
    QGroupBox* rgValik = nullptr;
    QGroupBox* rgSorteeri = nullptr;

private:
    QGroupBox* addChoice(const QString& name, const QString& caption, const QStringList& items);
};

} // namespace zq::subledger
