#pragma once

#include "shell/common/company_search.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
namespace zq::maindata {
class TdmMainData;
}

namespace zq::shell {

// Whether a card with the personal code sits in a reader, with the card
// layer's error text when not.
class TIdCardPresence {
public:
    virtual ~TIdCardPresence() = default;
    virtual bool isPresent(const QString& personalCode, QString& errorText) = 0;
};

// The company chooser "Vali firma": the companies that the central database
// grants the logged-in user (KASUTAJA_FIRMAD_VIEW), filtered by code and name.
class TfmValiFirma : public QDialog {
    Q_OBJECT
public:
    // cards: where the ID-card check looks; null: the PC/SC readers.
    explicit TfmValiFirma(zq::maindata::TdmMainData& mainData, QWidget* owner = nullptr,
                          TIdCardPresence* cards = nullptr);

    // With a code or the force flag the list is filtered by the code and a
    // single match is taken silently; otherwise, when interactive, the user
    // chooses. True when a row was taken and the ID-card check passed.
    bool ChooseFirma(const QString& firKood, bool force, bool interactive);
    // Shows the companies that CompanySearch finds for the typed texts.
    void DoSearch();
    // When the company and the user demand it, the user's ID card must sit
    // in a reader; interactive, the user may insert it and try again.
    bool CheckIdCard(bool interactive);
    QString GetRequiredIdCode() const { return RequiredIdCode; }
    int RowCount() const { return int(m_rows.size()); }

    QString RequiredIdCode;
    QString FirKood;
    QString RoleName;
    QString RoleId;
    int Lugeja = 0;
    int KliendiHaldur = 0;
    int PalgamooduliKasutus = 0;
    int FirCheckIdCard = 0;

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QPushButton* btOtsi = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

    void TakeRow(const zq::shell::CompanyRow& row);
    void gridDoubleClicked();

    zq::maindata::TdmMainData& m_mainData;
    TIdCardPresence* m_cards = nullptr;
    std::vector<zq::shell::CompanyRow> m_rows;
};

} // namespace zq::shell
