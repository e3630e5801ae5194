#pragma once

#include "finance/statements/riikidearuallk.h"
#include "ui/framework/fmlihtarubaas.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zq::db {
class DataSetModel;
class DataSource;
class MemDataSet;
class TEditBtn;
} // namespace zq::db
namespace zq::ledger {
class TZQPreferences;
class TdmZQMainData;
} // namespace zq::ledger
namespace zq::ui {
class TSaveCompList;
class TfrAruParamsMem;
} // namespace zq::ui

namespace zq::statements {

// "Aruande parameetrid" of the countries report by sub-account: the period,
// the accounts (search criteria, required), the rounding, the presentation
// currency and the contract, project and object-class ranges.
class TfmRiikideAruAllkParams : public QDialog {
    Q_OBJECT
public:
    TfmRiikideAruAllkParams(zq::ui::TWindowServices& services, const zq::ledger::TZQPreferences* preferences,
                            QWidget* owner, const QString& aruTyyp, const QString& caption = {});
    ~TfmRiikideAruAllkParams() override;

    virtual void InitParamList();
    // "Salvesta kujundatud aruannete tingimused".
    virtual bool HasParamsMem();
    virtual bool CheckParams();
    virtual void Accept();

    void LoadParams(const QStringList* list);
    void SaveParams(QStringList* list, bool merge);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);
    // The values after OK.
    TRiikideAruAllkParams Values() const;

    void btOkClick() { Accept(); }
    void btPuhastaClick();

    QDate PerAlg, PerLopp;
    QString Kontod;
    int Tapsus = 0;
    QString AruTyyp;

private:
    zq::db::TEditBtn* edPerAlg = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    QLineEdit* edKontod = nullptr;
    QGroupBox* rgYmardTapsus = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QLineEdit* edLepAlg = nullptr;
    QLineEdit* edLepLopp = nullptr;
    QCheckBox* cb_P_LEP_NULL = nullptr;
    QLineEdit* edProjAlg = nullptr;
    QLineEdit* edProjLopp = nullptr;
    QCheckBox* cb_P_PROJ_NULL = nullptr;
    QLineEdit* edP_OBJKL_KOOD_ALG = nullptr;
    QLineEdit* edP_OBJKL_KOOD_LOPP = nullptr;
    QCheckBox* cbP_OBJKL_KOOD_NULL = nullptr;
    QPushButton* btOk = nullptr;
    zq::ui::TfrAruParamsMem* frAruParamsMem1 = nullptr;
    std::vector<std::pair<QCheckBox*, std::vector<QWidget*>>> m_unsetBoxes;

    void buildLayout();
    // OK waits while a parameter set is being edited.
    void UpdateOkButton();
    void refreshDependent();
    QString iniFileName() const;
    QString dateSeparators() const;

    zq::ui::TWindowServices& m_services;
    const zq::ledger::TZQPreferences* m_preferences;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    QString m_esitusVal;
    // Once the parameter-set frame is bound it handles the date edits.
    bool m_frameBound = false;
};

// "Riikide aruanne allkontoti": the partners' balances at the start and the
// end of the period by country above, the country's sub-accounts below.
class TfmRiikideAruAllkontoti : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    // mainData names the countries; may be null (no names).
    TfmRiikideAruAllkontoti(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData* mainData,
                            QWidget* owner = nullptr);
    ~TfmRiikideAruAllkontoti() override;

    TRiikideAruAllkParams Params;
    QString IgnoreeritudKontod;
    bool Loading = false;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RefreshData() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    QString GetTapsusText() const;
    double RoundValue(double x) const;

    void quAruanneAfterOpen(zq::db::DataSet& ds);
    void tamAruanneCalcFields(zq::db::DataSet& ds);
    void tamAruanneAfterScroll(zq::db::DataSet& ds);
    void tamAruReadFilterRecord(zq::db::DataSet& ds, bool& accept);

    zq::db::MemDataSet* tamAruanne = nullptr;
    zq::db::MemDataSet* tamAruRead = nullptr;

private:
    QTableView* DBGrid2 = nullptr;
    zq::db::DataSetModel* m_detailModel = nullptr;
    zq::ledger::TdmZQMainData* m_mainData;
    QVariantMap m_params;
};

} // namespace zq::statements
