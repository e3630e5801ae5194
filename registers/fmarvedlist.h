#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QDialog>

class QLineEdit;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The checks a new or changed reference passes before it is kept: a name,
// and a sub-account whenever a customer or purchase reference is given. A
// sub-account without any reference is asked about; true when the dialog
// may close with OK.
bool checkViiteAndmed(const QString& nimi, const QString& allkontoNr, const QString& kliendiViide,
                      const QString& ostuViide);

// "Uus viide": the name, sub-account and the two reference numbers of a new
// reference; the list stores it from the edits after OK.
class TfmUusArve : public QDialog {
    Q_OBJECT
public:
    explicit TfmUusArve(QWidget* owner = nullptr);

    // Filled into the sub-account when a reference is typed without one; 0: none.
    int DefaultAllkontoNr = 0;

    // Typing a customer or purchase reference fills an empty sub-account
    // with the default one.
    void edKliendiViideChange(const QString& text);
    // OK: closes only when the reference's checks pass.
    void BitBtn1Click();
    void accept() override;

    // The proposed name, the cursor after it.
    void setNimi(const QString& nimi);
    // A proposed customer reference with its sub-account.
    void setKliendiViide(const QString& viide, int allkontoNr);
    QString nimi() const;
    QString allkontoNr() const;
    QString kliendiViide() const;
    QString ostuViide() const;

private:
    QLineEdit* edNimi = nullptr;
    QLineEdit* edAllkontoNr = nullptr;
    QLineEdit* edKliendiViide = nullptr;
    QLineEdit* edOstuViide = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// "Arve andmed": one reference of the references dataset, changed in place.
class TfmArveAndmed : public QDialog {
    Q_OBJECT
public:
    TfmArveAndmed(QWidget* owner, zq::db::DataSet* dataSet);

    int ProposedAllkontoNr = 0;

    void accept() override;

private:
    void referenceChanged(const QString& text);
    zq::db::DataSource* m_source = nullptr;
    zq::db::DataControls m_controls;
    QLineEdit* edArveId = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edAllkontoNr = nullptr;
    QLineEdit* edKliendiViide = nullptr;
    QLineEdit* edExtArveId = nullptr;
    QLineEdit* edOstuViide = nullptr;
    QPushButton* btOk = nullptr;
};

// "Viited": the sub-ledger references, searched by id, by name or customer
// reference, and by an exact customer or purchase reference; added through
// the new-reference dialog and changed on the reference card.
class TfmArvedList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArvedList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmArvedList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
                 int mode);

    // The close results of the two debt-search buttons.
    static constexpr int kOtsiKrVolg = 3;
    static constexpr int kOtsiDVolg = 5;

    // What a new reference is proposed; kept while the list is open.
    QString ProposedName;
    QString ProposedKliendiViide;
    int ProposedAllkontoNr = 0;
    int AkgId = 1;

    void ShowDebtButtons(bool show);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    void AddRecord() override;

    // The id and name search edits, for the pickers that route a typed text
    // to one of them.
    QLineEdit* searchIdEdit() const { return edID; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    zq::ledger::TdmZQMainData& m_dm;
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edKLIENDI_VIIDE = nullptr;
    QPushButton* btOtsiKrVolg = nullptr;
    QPushButton* btOtsiDVolg = nullptr;
};

// Opens the references for maintenance from the menu, in the company
// base-data transaction and with the user's read-only right.
void showArved(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
