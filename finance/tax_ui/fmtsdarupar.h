#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// "TSD (elektrooniline)": the report type, month and year of the
// declaration and its presentation currency. The main window keeps one for
// the program run, so the next declaration starts from the last choice.
class TfmTsdAruPar : public QDialog {
    Q_OBJECT
public:
    TfmTsdAruPar(zq::ledger::TdmZQMainData& mainData, QWidget* owner);

    int GetKuu() const;
    void SetKuu(int kuu);
    int GetAasta() const;
    void SetAasta(int aasta);
    // The report type's key as text, empty when none is chosen.
    QString GetAruTyyp() const;
    void SetAruTyyp(const QString& id);
    QString GetAruTyypNimi() const;
    QString GetEsitusValuuta() const;
    void SetEsitusValuuta(const QString& val);

    void btOkClick();
    void cbKuuChange();

private:
    QComboBox* dblAruTyyp = nullptr;
    QComboBox* cbKuu = nullptr;
    QSpinBox* edAasta = nullptr;
    QComboBox* cbEsitusValuuta = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    // Keeps a chosen type in use at the period end, else takes the first one.
    void ValiKehtivAruTyyp();
    QDate perioodiLopp() const;

    zq::ledger::TdmZQMainData& m_dm;
};

} // namespace zq::tax
