#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class QueryDataSet;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::shell {

// The parameters whose values are secrets (the e-invoice centre's keys and
// the like): shown masked in the editor, and stored in their protected form
// when the administrator types a new one. The program that knows the
// secrets implements it; none given: no parameter is a secret.
class TSetupParamSecrets {
public:
    virtual bool isSecret(const QString& paramName) const = 0;
    // The stored form of a typed secret.
    virtual QString protect(const QString& plain) const = 0;

protected:
    ~TSetupParamSecrets() = default;
};

// "Parameetrid": the open company's parameters (SETUP_PARAMS) in one grid,
// every change kept in the parameters' transaction until OK commits all of
// them or Cancel rolls all of them back. Read-only for everybody but the
// administrator role; the database holds other roles to the same rule.
class TfmSetupParams : public QDialog {
    Q_OBJECT
public:
    // The caller opens the parameters first (ShowSetupParams does it all).
    // secrets: outlives the editor (null: none).
    TfmSetupParams(zq::maindata::TdmMainData& mainData, bool readOnly, QWidget* owner = nullptr,
                   const TSetupParamSecrets* secrets = nullptr);
    ~TfmSetupParams() override;

    // Opens the parameters, shows the editor modally (read-only unless the
    // user's role in the open company is the administrator role) and frees
    // it; whether OK closed it.
    static bool ShowSetupParams(zq::maindata::TdmMainData& mainData, const QString& adminRole, QWidget* owner,
                                const TSetupParamSecrets* secrets = nullptr);

    void btLisaClick();
    void btKustutaClick();
    void btOkClick();
    void btCancelClick();
    // The memo column's ellipsis: the memo value in its own dialog.
    void DBGrid1EditButtonClick();

    bool isReadOnly() const { return m_readOnly; }

protected:
    void reject() override;

private:
    void installSecretMask();
    zq::db::QueryDataSet& params() const;

    zq::maindata::TdmMainData& m_mainData;
    bool m_readOnly;
    const TSetupParamSecrets* m_secrets;
    QTableView* DBGrid1 = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btLisa = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btMemo = nullptr;
};

} // namespace zq::shell
