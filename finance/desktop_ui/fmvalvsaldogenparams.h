#pragma once

#include "ledger/maindata/zqmaindata.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zq::ui {
class KindLookup;
class TSaveCompList;
} // namespace zq::ui

namespace zq::finance {

// What the changeover dialog hands over: the fixed pair and date as shown,
// the selection (empty: all) and the two options of the balance conversion.
struct TValVSaldoGenParams {
    QString AsendatavValuuta, AsendavValuuta, ValAsendusAlates;
    zq::ledger::TChangeoverFilters Filters;
    bool TeeUued = true, KustutaVanad = false;
};

// "Valuuta üleminekusaldode arvutus": the selection for the EEK to EUR
// changeover of the company's balances or of its later entries. It computes
// nothing; the values are kept in the company's own ini file under the
// section the caller names, so the two commands keep separate selections.
class TfmValVSaldoGenParams : public QDialog {
    Q_OBJECT
public:
    // lookup: the program's broker (none: the buttons find nothing).
    TfmValVSaldoGenParams(zq::ledger::TdmZQMainData& dm, zq::ui::KindLookup* lookup, const QString& section,
                          QWidget* owner);
    ~TfmValVSaldoGenParams() override;

    virtual QString GetSaveSection() const;
    virtual QString GetIniFileName() const;

    // The balance conversion shows both check boxes, the future entries none.
    void SetOptionsVisible(bool visible);
    // The values after OK, trimmed.
    TValVSaldoGenParams Params() const;

    void btOKClick();
    void OtsiAsiC_LU_Tag(QLineEdit* edit);
    void edKontoExit();

private:
    QLineEdit* addEdit(const char* name, const QString& label, int kind, QWidget* parent,
                       class QFormLayout* form);

    zq::ledger::TdmZQMainData& m_dm;
    zq::ui::KindLookup* m_lookup;
    QString m_section;
    QLineEdit* edAsendatavValuuta = nullptr;
    QLineEdit* edAsendavValuuta = nullptr;
    QLineEdit* edValAsendusAlates = nullptr;
    QLineEdit* edKonto = nullptr;
    QLineEdit* edAllKonto = nullptr;
    QLineEdit* edArveViide = nullptr;
    QLineEdit* edLeping = nullptr;
    QLineEdit* edProjekt = nullptr;
    QLineEdit* edKMKood = nullptr;
    QLineEdit* edRiik = nullptr;
    QLineEdit* edP_R_TEH_PART_KOOD = nullptr;
    QLineEdit* edP_R_TEGEVUSALA_KOOD = nullptr;
    QLineEdit* edP_R_ALLIKAS_KOOD = nullptr;
    QLineEdit* edP_R_RAHAVOO_KOOD = nullptr;
    QWidget* pnRiik = nullptr;
    QCheckBox* cbTeeUued = nullptr;
    QCheckBox* cbKustutaVanad = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
};

} // namespace zq::finance
