#pragma once

#include "posting/desktop/paevakurssdialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::util {
class TtlkLanguage;
}

namespace zq::finance {

// "Sisesta valuutakurss": asks a currency rate as K / J for one date. Before
// 2011 the rate K is typed (J stays 1), afterwards the divisor J (K stays 1).
// OK keeps both numbers and closes; a text that is no number is refused and
// the dialog stays.
class TfmPaevaKurss : public QDialog, public posting::TPaevaKurssDialog {
    Q_OBJECT
public:
    explicit TfmPaevaKurss(QWidget* owner = nullptr);
    ~TfmPaevaKurss() override;

    void SetKuupaev(const QDate& date) override;
    void SetPohiVal(const QString& pohiVal, bool enne2011) override;
    void SetValKood(const QString& valKood) override;
    bool Execute() override;
    zq::Decimal KurssK() const override { return m_kurssK; }
    zq::Decimal KurssJ() const override { return m_kurssJ; }

    // OK: both edits converted to numbers.
    void BitBtn1Click();

private:
    QLabel* _lbDate = nullptr;
    QLabel* _lbValKood = nullptr;
    QLabel* _lbKursiTabeliValInfo = nullptr;
    QLabel* lbKaldkriips = nullptr;
    QLineEdit* edKurssK = nullptr;
    QLineEdit* edKurssJ = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btLoobu = nullptr;
    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;
    zq::Decimal m_kurssK, m_kurssJ;
};

// The maker the journal desktop asks for a rate dialog over the window.
posting::TPaevaKurssDialogFactory paevaKurssDialogFactory(QWidget* owner);

} // namespace zq::finance
