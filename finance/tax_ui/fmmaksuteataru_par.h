#pragma once

#include "finance/tax/maksuteatised.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class KindLookup;
class TSaveCompList;
} // namespace zq::ui

namespace zq::tax {

// "Maksuteatised": the notice kind (or all kinds), the month, the tax
// balance date, the country, the prepayment balance, the interest and the
// presentation currency of a tax notice. One instance serves the program
// run; its values are kept in the report-parameter ini file under the
// section the opener names.
class TfmMaksuTeatAruPar : public QDialog {
    Q_OBJECT
public:
    // iniFileName: the company's own report-parameter file or the program's;
    // otsija: the program's lookup broker of the country button (none: the
    // button picks nothing).
    TfmMaksuTeatAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner,
                       std::function<QString()> iniFileName, zq::ui::KindLookup* otsija = nullptr);
    ~TfmMaksuTeatAruPar() override;

    QString SectionName = QStringLiteral("MAKSUTEATIS");

    void LoadParams(const QStringList* list = nullptr);
    void SaveParams(QStringList* list = nullptr);

    int GetKuu() const;
    int GetAasta() const;
    QString GetMaksuTeatGr() const;
    QString GetMaksuTeatGrNimi() const;
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& code);
    // The checked values of the last confirmation.
    const TMaksuTeatisParams& Params() const { return m_params; }

    void btOkClick();
    void cbKoikMaksuTeatGrClick();
    void rbIntressOptionClick();
    void cbEttemaksuKontoJaakClick();
    // The calendar of a date edit, starting from its date (today when it has none).
    void edMaksuSaldoKuupBtnClick(QLineEdit* edit);
    // The country list from the edit's code; a chosen code replaces the text.
    void edRIIGI_KOODBtnClick();

private:
    void fillKinds();
    TMaksuTeatAruParValues values() const;

    zq::ledger::TdmZQMainData& m_dm;
    zq::ui::KindLookup* m_otsija = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_save;
    TMaksuTeatisParams m_params;
    QString m_intrOpt = QStringLiteral("0");
    QString m_grKood;
    QString m_esitusVal;

    QComboBox* dblMaksuTeatGr = nullptr;
    QCheckBox* cbKoikMaksuTeatGr = nullptr;
    zq::db::TEditBtn* edRIIGI_KOOD = nullptr;
    QComboBox* cbKuu = nullptr;
    QLineEdit* edAasta = nullptr;
    zq::db::TEditBtn* edMaksuSaldoKuup = nullptr;
    QRadioButton* rbIntressEiNaita = nullptr;
    QRadioButton* rbIntressPerLopp = nullptr;
    QRadioButton* rbIntressIntrKuup = nullptr;
    zq::db::TEditBtn* edIntrSaldoKuup = nullptr;
    QLabel* lblIntrSaldoKuup = nullptr;
    QCheckBox* cbEttemaksuKontoJaak = nullptr;
    zq::db::TEditBtn* edEttemKontoJaagiKuup = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace zq::tax
