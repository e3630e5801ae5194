#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class KindLookup;
}

namespace zq::assets {

class TdmPohiVarad;

// "Põhivaramooduli seadistused": the module start date and the default
// revaluation type of the open company, and its depreciation period shown.
// Read-only for everyone but the administrator (the database holds the
// same rule).
class TdlgPvSetupParams : public QDialog {
    Q_OBJECT
public:
    // pickDate is the main window's date pick; broker picks the type.
    TdlgPvSetupParams(QWidget* owner, bool readOnly, TdmPohiVarad& pohiVarad, zq::ui::KindLookup* broker,
                      std::function<bool(QLineEdit&)> pickDate);
    ~TdlgPvSetupParams() override;

    void btOkClick();

private:
    void pickTehLiik();

    TdmPohiVarad& m_pohiVarad;
    zq::ui::KindLookup* m_broker = nullptr;
    std::function<bool(QLineEdit&)> m_pickDate;
    zq::db::TEditBtn* edPV_MOODUL_KASUTUSEL_ALATES = nullptr;
    zq::db::TEditBtn* edPV_YH_DEFAULT_TEH_LIIK = nullptr;
    QLineEdit* edPV_AMORDI_PER = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::assets
