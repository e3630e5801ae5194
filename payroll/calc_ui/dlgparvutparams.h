#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zq::db {
class TEditBtn;
class Transaction;
} // namespace zq::db
namespace zq::ui {
class KindLookup;
}

namespace zq::payroll {

struct TPalgaPerArvutParams;

// "Arvutuste parameetrid": the person choice of a period operation (all
// persons, one person or one person-card class, the person type and the
// board or council membership), written into the caller's record on OK.
// The top panel panPeriood is empty here; the period dialog derived from
// this one puts its period choice there.
class TdlgPArvutParams : public QDialog {
    Q_OBJECT
public:
    // The lookup kinds of the person or class pick.
    static constexpr int kIsikudOtsing = 48;
    static constexpr int kKlassidOtsing = 57;

    // The pick runs through the lookup broker in the company payroll
    // module's transaction.
    TdlgPArvutParams(QWidget* owner, TPalgaPerArvutParams& params, zq::ui::KindLookup& otsija,
                     zq::db::Transaction& transaction);

    void cbIsikKlassTyypFiltChange();
    void edIsikKlassifFiltBtnClick();
    void btOkClick();
    // Checks the choices and writes them into the record; true when valid.
    // A derived dialog adds its own choices and calls this one.
    virtual bool SalvestaValikud();

    int editTag() const;

protected:
    TPalgaPerArvutParams& m_params;
    // The empty top panel a derived dialog puts its period choice on.
    QWidget* PeriodPanel() const { return panPeriood; }

private:
    QWidget* panPeriood = nullptr;
    QWidget* panIsikud = nullptr;
    QComboBox* cbIsikKlassTyypFilt = nullptr;
    // Shows the chosen name; its tool tip holds the chosen id and its
    // property "tag" the lookup kind (0 none).
    zq::db::TEditBtn* edIsikKlassifFilt = nullptr;
    QLabel* lblIsikuTyypCapt = nullptr;
    QComboBox* cbIsikuLiikFilt = nullptr;
    QLabel* lblJNLCapt = nullptr;
    QComboBox* cbJuhatNoukLiigeFilt = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    zq::ui::KindLookup& m_otsija;
    zq::db::Transaction& m_transaction;
};

} // namespace zq::payroll
