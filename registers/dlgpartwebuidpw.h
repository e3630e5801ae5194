#pragma once

#include "core/db/ui/datacontrols.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace zq::db {
class DataSet;
class DataSource;
} // namespace zq::db

namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

// The partner's web-shop login: generating or deleting the user id, setting
// or deleting the password. It changes the partner row of the form that
// opened it (putting it into edit); the form's save writes it. The clear
// password lives only in the two masked edits and only its digest is kept.
class TdlgPartWebUidPw : public QDialog {
    Q_OBJECT
public:
    TdlgPartWebUidPw(zq::partners::TdmPartnerData& partners, QWidget* owner, zq::db::DataSet& partner);
    ~TdlgPartWebUidPw() override;

    static constexpr int MinPasswordLength = 6;

    void SetPasswordMode(bool on);
    bool passwordMode() const { return m_passwordMode; }
    void btGenereeriWebUidClick();
    void btDelWebUidClick();
    void btKustutaParoolClick();
    void btMuudaParooliClick();
    void edUusParool1Change();
    void btSalvestaUusParoolClick();
    void btCancelUusParoolClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void editRow();

    zq::partners::TdmPartnerData& m_partners;
    zq::db::DataSet& m_partner;
    std::unique_ptr<zq::db::DataSource> m_dsPartner;
    zq::db::DataControls m_controls;
    bool m_passwordMode = false;
    QFrame* panKasutajatunnus = nullptr;
    QLabel* lblWEB_UID = nullptr;
    QLineEdit* dbedWEB_UID = nullptr;
    QPushButton* btGenereeriWebUid = nullptr;
    QPushButton* btDelWebUid = nullptr;
    QLabel* lblWEB_PW = nullptr;
    QLineEdit* dbedWEB_PW = nullptr;
    QPushButton* btMuudaParooli = nullptr;
    QPushButton* btKustutaParool = nullptr;
    QFrame* panUusParool = nullptr;
    QLabel* lblUusParool1 = nullptr;
    QLineEdit* edUusParool1 = nullptr;
    QLabel* lblUusParool2 = nullptr;
    QLineEdit* edUusParool2 = nullptr;
    QPushButton* btSalvestaUusParool = nullptr;
    QPushButton* btCancelUusParool = nullptr;
    QPushButton* btClose = nullptr;
};

} // namespace zq::registers
