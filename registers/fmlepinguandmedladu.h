#pragma once

#include "registers/fmlepingudlist.h"

#include "core/db/field.h"
#include "core/db/transaction_loan.h"

#include <utility>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::terms {
class TdmTingimused;
}

namespace zq::registers {

// The warehouse contract form: the contract form with the partner (typed
// code or name resolved, or chosen), the reference number and its
// generation, the dates, the purchase reference, the invoice limit of a
// company with services, the payment and delivery terms of a company with
// the warehouse, and the comment. Used where the contract's data are columns
// of LEPING itself.
class TfmLepinguAndmedLadu : public TfmLepinguAndmed {
    Q_OBJECT
public:
    // Without the warehouse module the partner is not resolved; without it
    // or the terms module (whose pick lists they are) the terms are not
    // offered.
    TfmLepinguAndmedLadu(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                         zq::ledger::TdmLaduMainData* ladu, zq::ledger::terms::TdmTingimused* tingimused,
                         QWidget* owner);
    ~TfmLepinguAndmedLadu() override;

    // Set by a caller that replaces a partner or a sub-account: the partner
    // cannot be chosen here meanwhile.
    bool Replacement = false;

    void SaveData() override;

private:
    QLineEdit* edPartNimi = nullptr;
    QPushButton* btPartner = nullptr;
    QLineEdit* edViiteNr = nullptr;
    QPushButton* btGenereeri = nullptr;
    QWidget* panArveYlemPiir = nullptr;
    QLineEdit* edArveYlemPiir = nullptr;
    QLineEdit* edSolmitud = nullptr;
    QPushButton* btSolmitud = nullptr;
    QLineEdit* edLopetatud = nullptr;
    QPushButton* btLopetatud = nullptr;
    QLineEdit* edOstuViide = nullptr;
    QWidget* panLaoAsjad = nullptr;
    QComboBox* dblcMakseT = nullptr;
    QComboBox* dblcTarneT = nullptr;
    QPlainTextEdit* mmKommentaar = nullptr;
    void buildFields();
    void bindFields();
    void setUpTerms();
    void btPartnerClick();
    void btGenereeriClick();
    void pickDate(const QString& field);
    // Alt+O (or Alt with the keypad's divide key) in a term's look-up opens
    // the field's picker.
    bool lookupKeyPress(const QString& field, QKeyEvent* key);
    // Gives the contract's field the window's text handler, keeping its own
    // for restoreFieldHandlers.
    void setFieldHandler(const QString& field, zq::db::Field::SetTextHandler handler);
    void restoreFieldHandlers();

    zq::ledger::TdmZQMainData& m_dmZQ;
    zq::ledger::TdmLaduMainData* m_ladu = nullptr;
    zq::ledger::terms::TdmTingimused* m_tingimused = nullptr;
    zq::db::DataControls m_laduControls;
    std::vector<std::pair<QString, zq::db::Field::SetTextHandler>> m_savedHandlers;
    // The term lists read in the contract's transaction while the form lives.
    std::vector<zq::db::TransactionLoan> m_lentLists;
};

} // namespace zq::registers
