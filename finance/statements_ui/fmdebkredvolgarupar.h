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
class TEditBtn;
} // namespace zq::db
namespace zq::ui {
class TfrAruParamsMem;
class TSaveCompList;
struct TWindowServices;
} // namespace zq::ui

namespace zq::statements {

// The parameters of the debts reports: sub-account, contract, what to keep
// apart, grouping, accounts, date, balance filter and ageing break days.
// The values are remembered per parameter-set name in the settings file the
// caller names, and every confirmed run is logged in the company's ARU_REG.
class TfmDebKredVolgAruPar : public QDialog {
    Q_OBJECT
public:
    // services: the open company (the named parameter sets of the frame)
    // and the lookup broker of the sub-account and contract buttons; null:
    // neither is offered.
    TfmDebKredVolgAruPar(QWidget* owner, const QString& paramSetName, const QString& caption,
                         std::function<QString()> GetIniFileName, zq::db::Database* companyDb,
                         zq::ui::TWindowServices* services = nullptr,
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
    // The sub-account list from the typed text; a number above 0 replaces it.
    void edALLKONTO_NRBtnClick();
    // The contract list from the typed text; a chosen contract replaces it.
    void edLEPING_IDBtnClick();

private:
    int grupeeriIndex() const;
    int naitaSaldodIndex() const;
    zq::finance::DebKredVolgDialogValues values() const;

    QString m_paramSetName;
    QString m_dateSeparators;
    zq::db::Database* m_db;
    zq::finance::DebKredVolgParams m_params;
    zq::ui::TWindowServices* m_services;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;

    zq::db::TEditBtn* edALLKONTO_NR = nullptr;
    QLabel* lblLepingFilt = nullptr;
    zq::db::TEditBtn* edLEPING_ID = nullptr;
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
    zq::ui::TfrAruParamsMem* frAruParamsMem1 = nullptr;
};

} // namespace zq::statements
