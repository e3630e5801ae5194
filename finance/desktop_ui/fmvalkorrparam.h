#pragma once

#include "posting/desktop/dmkannedesktop.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::ui {
class TSaveCompList;
}

namespace zq::finance {

// "Valuuta korrektsioonkande parameetrid": the rate date, the period end and
// the optional account, sub-account and currency of a currency revaluation.
// Only the two dates are checked here; what the texts mean is the engine's.
// The values come back the next time, per company when the user's two
// preferences say so.
class TfmValKorrParam : public QDialog {
    Q_OBJECT
public:
    TfmValKorrParam(zq::ledger::TdmZQMainData& dm, QWidget* owner);
    ~TfmValKorrParam() override;

    virtual QString GetSaveSection() const;
    // The company's own ini file with both preferences on, else the
    // program-wide one (an empty name falls back to it as well).
    virtual QString GetIniFileName() const;

    // The texts confirmed by OK.
    posting::TValKorrParams Params() const;

    void btOKClick();
    void edKursiKuupExit();
    void edLopuKuupExit();
    void edKontoExit();
    void edValuutaExit();
    void edKursiKuupBtnClick();
    void edLopuKuupBtnClick();

private:
    void cleanDate(QLineEdit* edit);
    void chooseDate(QLineEdit* edit);

    zq::ledger::TdmZQMainData& m_dm;
    QLineEdit* edKursiKuup = nullptr;
    QLineEdit* edLopuKuup = nullptr;
    QLineEdit* edKonto = nullptr;
    QLineEdit* edAllKonto = nullptr;
    QLineEdit* edValuuta = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
};

} // namespace zq::finance
