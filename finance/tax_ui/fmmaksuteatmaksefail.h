#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class KindLookup;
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
    // otsija: the program's lookup broker of the currency button (none: the
    // button picks nothing).
    TfmMaksuTeatMakseFail(zq::ledger::TdmZQMainData& mainData, TdmMaksuTeatised& teatis, QWidget* owner,
                          zq::ui::KindLookup* otsija = nullptr);
    ~TfmMaksuTeatMakseFail() override;

    TdmMaksuTeatisMakse& data() { return *m_data; }

    void dblcbOmaPangaKontoClick();
    void btMakseKorrGenClick();
    // The calendar from the value date (today when it has none).
    void edMakseVaartusPaevBtnClick();
    // The currency list from the code; a chosen code replaces it, its name
    // becomes the hint.
    void edValuutaBtnClick();

private:
    void fillOwnAccounts();
    void fillPayeeAccounts();

    zq::ledger::TdmZQMainData& m_main;
    zq::ui::KindLookup* m_otsija = nullptr;
    std::unique_ptr<TdmMaksuTeatisMakse> m_data;
    QString m_caption;
    QComboBox* dblcbOmaPangaKonto = nullptr;
    zq::db::TEditBtn* edMakseVaartusPaev = nullptr;
    QPushButton* btMakseKorrGen = nullptr;
    QComboBox* cbFormaadiValik = nullptr;
    QLineEdit* edMakseSaajaNimi = nullptr;
    QComboBox* dblcbSaajaPangaKonto = nullptr;
    QLineEdit* edSumma = nullptr;
    zq::db::TEditBtn* edValuuta = nullptr;
    QLineEdit* edMakseSelgitus = nullptr;
    QLineEdit* edViiteNumber = nullptr;
    QPushButton* btClose = nullptr;
};

} // namespace zq::tax
