#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class KindLookup;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Netost bruto kalkulaator": the gross amount of a pay type that leaves a
// person the wanted net on a payment date, and the tax-free income the
// payment uses. The window checks the inputs; the payroll module computes.
class TdlgNetostBrutoKalku : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIsikOtsing = 48;
    static constexpr int kTasuLiigiOtsing = 25;

    // The picks run through the lookup broker (none: the buttons do
    // nothing) in the payroll module's transaction.
    TdlgNetostBrutoKalku(TdmTooPalkFirma& palk, zq::ui::KindLookup* otsija, QWidget* owner = nullptr);

    void btArvutaClick();

private:
    void edTooTasuLiikBtnClick(zq::db::TEditBtn* edit, int kind);
    void edMakseKuupaevBtnClick();
    double arv(const QString& text) const;

    zq::db::TEditBtn* edMakseKuupaev = nullptr;
    // The chosen key in the tool tip, its name as the text.
    zq::db::TEditBtn* edIsik = nullptr;
    zq::db::TEditBtn* edTooTasuLiik = nullptr;
    QLineEdit* edNetoSumma = nullptr;
    QLineEdit* edVarasemNetoSumma = nullptr;
    QLineEdit* edMVT = nullptr;
    QLineEdit* edBrutoSumma = nullptr;
    QPushButton* btArvuta = nullptr;
    QPushButton* btCancel = nullptr;

    TdmTooPalkFirma& m_palk;
    zq::ui::KindLookup* m_otsija;
};

} // namespace zq::payroll
