#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TZQPreferences;
}
namespace zq::ui {
class TSaveCompList;
struct TWindowServices;
} // namespace zq::ui

namespace zq::statements {

struct CalcRunParams;

// "Aruande parameetrid": the run parameters of a financial statement (the
// period, an optional comparison period, the contract, project and object
// ranges, the rounding, the presentation currency and the detail options).
// The values are checked against the statement's validity and remembered in
// the open company's ini file (section "KUJUARU") when the preference
// "Salvesta kujundatud aruannete tingimused" is on, or carried in a
// name=value list when a statement runs without the dialog.
class TfmKujuAruParams : public QDialog {
    Q_OBJECT
public:
    // aruNimi: the statement's name, the caption when not empty.
    // preferences: the date separators and the memory preference; null: the
    // preferences window's defaults.
    TfmKujuAruParams(zq::ui::TWindowServices& services, const zq::ledger::TZQPreferences* preferences,
                     QWidget* owner, const QString& aruNimi);
    ~TfmKujuAruParams() override;

    virtual void InitParamList();
    virtual bool HasParamsMem();
    virtual bool CheckParams();
    virtual void Accept();
    virtual void RefreshDependent();

    // From the list's lines, or (none) from the ini file when remembered.
    void LoadParams(const QStringList* list);
    // Into the list (merge keeps its other lines), or (none) into the ini file
    // when remembered.
    void SaveParams(QStringList* list, bool merge);
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);
    // The dialog's values after OK as the calculation's run parameters
    // (range texts trimmed).
    CalcRunParams RunParams() const;

    // --- handlers -------------------------------------------------------
    void btOkClick();
    void btPuhastaClick();
    void edPerAlgExit(QLineEdit* edit);
    void edPerAlgBtnClick(QLineEdit* edit);
    void cbVordlusPerioodClick();
    void cb_P_LEP_NULLClick();
    void cb_P_PROJ_NULLClick();
    void cbP_OBJKL_KOOD_NULLClick();

    // Read by CheckParams; null until then.
    QDate PerAlg, PerLopp, VPAlg, VPLopp;
    // The chosen statement's validity; null: no limit.
    QDate KehtivAlates, KehtivKuni;
    QString AruTyyp = QStringLiteral("KUJUARU");

    zq::ui::TSaveCompList* SaveList() const { return m_saveList.get(); }

private:
    zq::db::TEditBtn* edPerAlg = nullptr;
    zq::db::TEditBtn* edPerLopp = nullptr;
    zq::db::TEditBtn* edVPAlg = nullptr;
    zq::db::TEditBtn* edVPLopp = nullptr;
    QLineEdit* edLepAlg = nullptr;
    QLineEdit* edLepLopp = nullptr;
    QToolButton* btOtsiLepAlg = nullptr;
    QToolButton* btOtsiLepLopp = nullptr;
    QCheckBox* cb_P_LEP_NULL = nullptr;
    QLineEdit* edProjAlg = nullptr;
    QLineEdit* edProjLopp = nullptr;
    QToolButton* btOtsiProjAlg = nullptr;
    QToolButton* btOtsiProjLopp = nullptr;
    QCheckBox* cb_P_PROJ_NULL = nullptr;
    QLineEdit* edP_OBJKL_KOOD_ALG = nullptr;
    QLineEdit* edP_OBJKL_KOOD_LOPP = nullptr;
    QToolButton* btOtsiObklAlg = nullptr;
    QToolButton* btOtsiObklLopp = nullptr;
    QCheckBox* cbP_OBJKL_KOOD_NULL = nullptr;
    QGroupBox* rgYmardTapsus = nullptr;
    QCheckBox* cbVordlusPeriood = nullptr;
    QCheckBox* cbVPDet = nullptr;
    QCheckBox* cbValuuta = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QGroupBox* rgrKursiPaev = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btPuhasta = nullptr;

    void buildLayout();
    zq::db::TEditBtn* dateEdit(const QString& name);
    QToolButton* pickButton(const QString& name, QLineEdit* edit, int kind);
    QGroupBox* radioGroup(const QString& name, const QString& caption, const QStringList& items);
    static int radioIndex(const QGroupBox* group);
    QString dateSeparators() const;
    QString iniFileName() const;
    QString todayCurrency() const;

    zq::ui::TWindowServices& m_services;
    const zq::ledger::TZQPreferences* m_preferences;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
    QString m_esitusVal;
};

} // namespace zq::statements
