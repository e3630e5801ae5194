#pragma once

#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/fmsimpleeditbaas.h"

class QLineEdit;

namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// "Pangad": the company's banks. The "ID:" edit finds a bank by its id or
// its bank code, the name edit searches the name and the legal name, and the
// IBAN edit finds the banks whose recognition mask matches the typed IBAN.
// Only the administrator user keeps the banks (administratorOnlyMode).
class TfmPangad : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmPangad(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmPangad(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
              int mode);

    // The chosen bank's country (trimmed), besides the key and the name.
    QString ResultRiigiKood;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void AfterQueryOpen() override;

    // Opens the chooser on a typed text: taken as a code first when it is
    // one; when that finds no bank, an IBAN finds its bank and any other
    // text searches the names.
    void searchTyped(const QString& text, bool code);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edOtsiIBAN = nullptr;

    void buildWindow();
    zq::maindata::TdmMainData& m_dm;
};

// "Pank": one bank over the bank dataset.
class TfmPankEdit : public zq::ui::TfmSimpleEditBaas {
    Q_OBJECT
public:
    TfmPankEdit(QWidget* owner, zq::db::DataSet* dataSet);

private:
    QLineEdit* edPankId = nullptr;
    QLineEdit* edPangaKood = nullptr;
    QLineEdit* edPangaNimi = nullptr;
    QLineEdit* edPangaJurNimi = nullptr;
    QLineEdit* edPangaAadress = nullptr;
    QLineEdit* edBic = nullptr;
    QLineEdit* edRiigiKood = nullptr;
    QLineEdit* edPartnerAk = nullptr;
    QLineEdit* edIbanMask = nullptr;
};

} // namespace zq::registers
