#pragma once

#include "payroll/registers_ui/fmpalgakoodilist.h"

class QCheckBox;
class QLineEdit;

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tööühikud": the company's work units, searched by the code's beginning
// and a part of the name, by default only the active ones; chosen by code.
class TfmTooYhikud : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmTooYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                 zq::db::Transaction* trans, bool browse, int mode);
    ~TfmTooYhikud() override;

    // The active-only view: whether it is on, switching it (the row of the
    // typed code then under the cursor), and the current row's code.
    bool AinultAktiivsed() const;
    void SetAinultAktiivsed(bool on);
    QString CurrentKood();

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void AfterInsert() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    QCheckBox* cbAinultAktiivsed = nullptr;

    void positionOnTypedCode();
    TdmTooPalkFirma& m_palk;
};

// "Tööühik": one work unit.
class TfmTooYhik : public TfmPalgaRegistriVorm {
    Q_OBJECT
public:
    TfmTooYhik(zq::db::DataSet& ds, QWidget* owner);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edLyhend = nullptr;
    QLineEdit* edAruGrupid = nullptr;
    QLineEdit* edKoodRp = nullptr;
    QLineEdit* edValineKood = nullptr;
    QCheckBox* cbAktiivne = nullptr;
};

} // namespace zq::payroll
