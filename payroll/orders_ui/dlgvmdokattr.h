#pragma once

#include "payroll/orders/palgamaksmised.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zq::maindata {
class TdmBaasMainData;
}

namespace zq::payroll {

// The pay-out document controls both pay-out dialogs share: whether rows get
// a document, its numbering, date and name. They show the caller's settings
// when made and write them back on OK in the order they are read, so a
// refused OK leaves what it had written so far.
class TdlgVmDokBaas : public QDialog {
    Q_OBJECT
public:
    virtual void rbVmDokNrGenClick();
    void rbVmDokKpManClick();

protected:
    TdlgVmDokBaas(QWidget* owner, TVmDokSeaded& seaded, zq::maindata::TdmBaasMainData& dm);
    // Builds the controls into the layout the derived dialog made, shows the
    // settings and connects the handlers; extra goes above the controls.
    void looJuhtnupud(QWidget* extra);
    void naitaSeaded();
    // Enables the document controls as a whole.
    void lubaDokumendiOsa(bool luba);
    // Writes the settings back; false (after the message) when refused.
    bool kirjutaNumbrid();
    bool kirjutaKuupJaNimi();

    TVmDokSeaded& m_seaded;
    zq::maindata::TdmBaasMainData& m_dm;

    QCheckBox* cbSetVmDokAttr = nullptr;
    QRadioButton* rbVmDokNrGen = nullptr;
    QLabel* lblVmDokNrGen = nullptr;
    QLineEdit* edVmDokNrGen = nullptr;
    QPushButton* btOk = nullptr;

private:
    QGroupBox* grVmDokNr = nullptr;
    QRadioButton* rbVmDokNrPalgaOrd = nullptr;
    QGroupBox* grVmDokKuup = nullptr;
    QRadioButton* rbVmDokKpPalgaOrd = nullptr;
    QRadioButton* rbVmDokKpNow = nullptr;
    QRadioButton* rbVmDokKpMan = nullptr;
    QLabel* lblVmDokKpMan = nullptr;
    QLineEdit* edVmDokKpMan = nullptr;
    QLabel* lblVM_DOK_NIMI = nullptr;
    QLineEdit* edVM_DOK_NIMI = nullptr;
    QPushButton* btCancel = nullptr;
};

// "Väljamaksedokument": the pay-out document settings of one payment way,
// asked before rows are set in work or paid.
class TdlgVmDokAttr : public TdlgVmDokBaas {
    Q_OBJECT
public:
    // An empty caption keeps "Väljamaksedokument".
    TdlgVmDokAttr(QWidget* owner, const QString& caption, TVmDokSeaded& seaded,
                  zq::maindata::TdmBaasMainData& dm);

    void btOkClick();
    void cbSetVmDokAttrClick();
};

} // namespace zq::payroll
