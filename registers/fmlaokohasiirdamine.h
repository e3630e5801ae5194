#pragma once

#include "ui/framework/fmdataeditform.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
}
namespace zq::ledger {
class TdmLaokohaSiirdamine;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// "Laokohtade siirdamine": the items lying at one location code of a
// warehouse (the source) and at another (the target) side by side; rows move
// to the other side's code one at a time (the buttons or a double click) or
// all at once. The window is an MDI child of which the program keeps one.
class TfmLaokohaSiirdamine : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmLaokohaSiirdamine(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    ~TfmLaokohaSiirdamine() override;

    zq::ledger::TdmLaokohaSiirdamine& Data() { return *m_data; }
    // The chosen warehouse (as the warehouse button leaves it).
    void SetLadu(int omaLaduId, const QString& nimi);

    void edbtnLaduBtnClick();
    void edbtnLahteLKohtBtnClick();
    void edbtnSihtKohtBtnClick();
    void btnOtsiLahteKohtClick();
    void btnOstsiSihtKohtClick();
    void btnSiirdaKohtClick();
    void btnSiirdaKohtTagasiClick();
    void btnSiirdaKoikClick();
    void btnSiirdaKoikTagasiClick();

private:
    // The chosen warehouse's id; without one "Ladu määramata" is raised.
    int laduId() const;
    void updateButtons();
    void pickCode(QLineEdit* edit, bool source);
    void reopenBoth();
    void runMove(bool all, bool back);

    zq::ui::TWindowServices& m_services;
    std::unique_ptr<zq::ledger::TdmLaokohaSiirdamine> m_data;
    int m_laduId = 0;
    QLineEdit* edbtnLadu = nullptr;
    QLineEdit* edbtnLahteLKoht = nullptr;
    QLineEdit* edbtnSihtKoht = nullptr;
    QPushButton* btnOtsiLahteKoht = nullptr;
    QPushButton* btnOstsiSihtKoht = nullptr;
    QTableView* grLahte = nullptr;
    QTableView* grSiht = nullptr;
};

} // namespace zq::registers
