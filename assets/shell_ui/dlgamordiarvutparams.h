#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}
namespace zq::ui {
class KindLookup;
}

namespace zq::assets {

struct TAmordiArvutParams;

// "Arvuta amortisatsioon": the end date, the asset or group choice and the
// recompute-everything box of a depreciation run, written into the caller's
// record on OK.
class TdlgAmordiArvutParams : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPvGrupidOtsing = 65;
    static constexpr int kPohivaradOtsing = 67;

    // The pick runs through the lookup broker (none: nothing to pick) in
    // the computation transaction; pickDate opens the calendar for the date.
    TdlgAmordiArvutParams(QWidget* owner, TAmordiArvutParams& params, zq::maindata::TdmMainData& mainData,
                          zq::ui::KindLookup* otsija, zq::db::Transaction& transaction,
                          std::function<bool(QLineEdit&)> pickDate);

    // Shows the chosen name; its tool tip holds the chosen key.

    void cbPvFiltTyypChange();
    void edPvFiltBtnClick();
    void btOkClick();

private:
    zq::db::TEditBtn* edKUNI_KUUP = nullptr;
    QComboBox* cbPvFiltTyyp = nullptr;
    zq::db::TEditBtn* edPvFilt = nullptr;
    QCheckBox* cbArvutaKoikYle = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    TAmordiArvutParams& m_params;
    zq::maindata::TdmMainData& m_mainData;
    zq::ui::KindLookup* m_otsija;
    zq::db::Transaction& m_transaction;
    std::function<bool(QLineEdit&)> m_pickDate;
};

} // namespace zq::assets
