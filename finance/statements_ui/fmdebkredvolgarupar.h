#pragma once

#include "finance/statements/dmdebkredvolg.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class Database;
}
namespace zq::ui {
class TSaveCompList;
}

namespace zq::statements {

// The parameters of the debts reports: sub-account, contract, what to keep
// apart, grouping, accounts, date, balance filter and ageing break days.
// The values are remembered per parameter-set name in the settings file the
// caller names, and every confirmed run is logged in the company's ARU_REG.
class TfmDebKredVolgAruPar : public QDialog {
    Q_OBJECT
public:
    TfmDebKredVolgAruPar(QWidget* owner, const QString& paramSetName, const QString& caption,
                         std::function<QString()> GetIniFileName, zq::db::Database* companyDb,
                         QString dateSeparators = QStringLiteral(".:/-,"));
    ~TfmDebKredVolgAruPar() override;

    // From the list of key=value lines, or without one from the settings
    // file; then the grouping rules.
    void LoadParams(const QStringList* list);
    // Into the list, or without one into the settings file; then the log row.
    void SaveParams(QStringList* list);
    const QString& GetParamSetName() const { return m_paramSetName; }

    // The results after OK.
    const zq::finance::DebKredVolgParams& params() const { return m_params; }

    // The supplier settlement fixes the grouping and hides what it does not use.
    void FixForSettlement();

    void btOkClick();
    void rgrGrupeeriClick();

private:
    int grupeeriIndex() const;
    int naitaSaldodIndex() const;
    zq::finance::DebKredVolgDialogValues values() const;

    QString m_paramSetName;
    QString m_dateSeparators;
    zq::db::Database* m_db;
    zq::finance::DebKredVolgParams m_params;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;

    QLineEdit* edALLKONTO_NR = nullptr;
    QLabel* lblLepingFilt = nullptr;
    QLineEdit* edLEPING_ID = nullptr;
    QGroupBox* grArvutusTapsus = nullptr;
    QCheckBox* cbSEO_ARVE_ID = nullptr;
    QCheckBox* cbKANDEREAD_ERALDI = nullptr;
    QCheckBox* cbSEO_LEPING_ID = nullptr;
    QCheckBox* cbKONTOD_ERALDI = nullptr;
    QGroupBox* rgrGrupeeri = nullptr;
    QLineEdit* edKontod = nullptr;
    QLabel* lblKuupKuni = nullptr;
    QLineEdit* ed_P_KUUP_LOPP = nullptr;
    QGroupBox* rgrNaitaSaldod = nullptr;
    QLabel* lblMurdePaevad = nullptr;
    QLineEdit* edMurdePaevad = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::statements
