#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

class TdmMaksuTeatised;
class TdmMaksuTeatisMakse;

// "Maksefaili koostamine": one credit transfer of the selected notice line
// to its collector. The user picks the own account, the file format and the
// collector's account, may change the amount, explanation, reference and
// value date, and saves the bank's payment file (again with a new number as
// often as wanted).
class TfmMaksuTeatMakseFail : public QDialog {
    Q_OBJECT
public:
    // The notice's current row gives the proposal; its collector-account
    // table (filtered to the collector by the caller) the payee's accounts.
    TfmMaksuTeatMakseFail(zq::ledger::TdmZQMainData& mainData, TdmMaksuTeatised& teatis, QWidget* owner);
    ~TfmMaksuTeatMakseFail() override;

    TdmMaksuTeatisMakse& data() { return *m_data; }

    void dblcbOmaPangaKontoClick();
    void btMakseKorrGenClick();

private:
    void fillOwnAccounts();
    void fillPayeeAccounts();

    std::unique_ptr<TdmMaksuTeatisMakse> m_data;
    QString m_caption;
    QComboBox* dblcbOmaPangaKonto = nullptr;
    QLineEdit* edMakseVaartusPaev = nullptr;
    QPushButton* btMakseKorrGen = nullptr;
    QComboBox* cbFormaadiValik = nullptr;
    QLineEdit* edMakseSaajaNimi = nullptr;
    QComboBox* dblcbSaajaPangaKonto = nullptr;
    QLineEdit* edSumma = nullptr;
    QLineEdit* edValuuta = nullptr;
    QLineEdit* edMakseSelgitus = nullptr;
    QLineEdit* edViiteNumber = nullptr;
    QPushButton* btClose = nullptr;
};

} // namespace zq::tax
