#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Uus palgaperiood": the start and end of a new payroll period, each with
// a calendar button. OK keeps the dialog open until both are dates and the
// start is not after the end; then PerAlgus and PerLopp hold them.
class TdlgUusPalgaPeriood : public QDialog {
    Q_OBJECT
public:
    // The main window's calendar pick for an edit; true when a date was
    // written into it.
    using TValiKuupaev = std::function<bool(QLineEdit& edit)>;

    TdlgUusPalgaPeriood(const TdmTooPalkFirma& tooPalkFirma, QWidget* owner, const QDate& algus,
                        const QDate& lopp, TValiKuupaev valiKuupaev = {});

    QDate PerAlgus;
    QDate PerLopp;

    void btOkClick();

private:
    zq::db::TEditBtn* edPPerAlgus = nullptr;
    zq::db::TEditBtn* edPPerLopp = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    const TdmTooPalkFirma& m_palk;
    TValiKuupaev m_valiKuupaev;
};

} // namespace zq::payroll
