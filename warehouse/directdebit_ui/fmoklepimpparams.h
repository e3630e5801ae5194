#pragma once

#include "warehouse/directdebit/dmotsekorraldused.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace zq::db {
class DataSource;
class DataSetModel;
class THDBNavigator;
class TEditBtn;
} // namespace zq::db

namespace zq::directdebit {

// "Otsekorralduslepingute import / kontroll": per bank what to do with its
// contract list (read it from the bank's file, enter it by hand, there are
// none, do nothing), and a page per bank with the list to check or edit.
// The page of a bank equals its id. The contract list and its transaction
// are the module's; the dialog only shows and checks.
class TfmOkLepImpParams : public QDialog {
    Q_OBJECT
public:
    TfmOkLepImpParams(TdmOtseKorraldused& module, const QString& lahteKataloog, QWidget* owner = nullptr);
    ~TfmOkLepImpParams() override;

    // The choices as they stand.
    TOkLepImpValik Valik() const;

    void btOkClick();
    void PageControl1Change(int index);
    // The group captions the messages use, in group order.
    static QString GroupCaption(int bankId);

private:
    struct Bank {
        QGroupBox* group = nullptr;
        QLabel* lblFileName = nullptr;
        zq::db::TEditBtn* edFileName = nullptr;
        QButtonGroup* rgAction = nullptr;
        std::array<QRadioButton*, 4> items{};
        QWidget* page = nullptr;
        QCheckBox* cbKontrollitud = nullptr;
        zq::db::THDBNavigator* navigator = nullptr;
    };
    void buildBankGroup(int bankId, QWidget* parent);
    void buildBankPage(int bankId);
    void rgActionClick(int bankId);
    void edFileNameBtnClick(int bankId);
    void cbKontrollitudClick(int bankId);
    bool CheckFileName(int bankId);
    TOkLepTegevus action(int bankId) const;
    void showPage(int bankId, bool visible);

    TdmOtseKorraldused& m_module;
    QString m_folder;
    QTabWidget* bankTabs = nullptr;
    QWidget* tsPangad = nullptr;
    zq::db::DataSource* m_source = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    std::array<Bank, OkPankMax + 1> m_banks;
    bool m_building = true;
};

} // namespace zq::directdebit
