#pragma once

#include "core/db/ui/datacontrols.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace zq::ui {
class TfmListTransBaas;
struct TWindowServices;
} // namespace zq::ui
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::registers {

// What the sub-account deletion dialog asks its caller to choose.
class TAllkontoKustutamisePickers {
public:
    virtual ~TAllkontoKustutamisePickers() = default;
    // The contract (typed id, the list's transaction; the chosen contract's
    // name out): the chosen id as text, empty when none.
    virtual QString PickLeping(const QString& typed, zq::db::Transaction* tr, QString& name) = 0;
    // The partner-mode replacement (typed number, transaction, account;
    // partner id and name out): the partner's sub-account number as text,
    // empty when none.
    virtual QString PickPartnerFinAllkonto(const QString& typed, zq::db::Transaction* tr,
                                           const QString& kontoNr, int& partId, QString& name) = 0;
};

// The deletion dialog of a sub-account ("Allkonto kustutamine"): the user
// may name the sub-account that takes over its use and, once one is
// chosen, a contract for its rows that have none. The caller reads the
// choice after OK and does the deletion. A reset always clears the
// replacement and the contract together, so that no contract is kept
// without a replacement.
class TfmAllkontoKustutamine : public QDialog {
    Q_OBJECT
public:
    TfmAllkontoKustutamine(zq::ui::TWindowServices& services, QWidget* owner,
                           zq::ui::TfmListTransBaas* openingList, const QString& kontoNr,
                           const QString& kontoNimi, bool partnerMode,
                           TAllkontoKustutamisePickers* pickers = nullptr);
    ~TfmAllkontoKustutamine() override;

    // The deleted sub-account's number and name from the caller's grid.
    void bindDeleted(zq::db::DataSource* source, const QString& nrField, const QString& nameField);

    int AsendavAllkontoNr = -1;
    QString AsendavAllkontoNimi;
    int AsendavPartId = 0;
    int AsendavLepingId = 0;
    QString AsendavLepinguNimi;

    // Both pickers through the lookup broker: the contract list, and the
    // finance partner list as the replacement picker.
    void UseBroker(zq::lookup::TdmOtsija& broker);

    void btOtsiAsendusAllkontoClick();
    void btOtsiLepingClick();

private:
    void resetReplacement();
    void replacementChosen(const QString& key, const QString& name);
    zq::db::Transaction* listTransaction() const;

    zq::ui::TWindowServices& m_services;
    zq::ui::TfmListTransBaas* m_openingList;
    // Without pickers the dialog chooses no contract and, in partner mode,
    // no replacement.
    TAllkontoKustutamisePickers* m_pickers = nullptr;
    std::unique_ptr<TAllkontoKustutamisePickers> m_brokerPickers;
    QString m_kontoNr, m_kontoNimi;
    bool m_partnerMode;
    zq::db::DataControls m_controls;
    QLabel* dblAllkontoNr = nullptr;
    QLabel* dblAllkontoNimi = nullptr;
    QLabel* lblAsendavNr = nullptr;
    QLabel* lblAsendavNimi = nullptr;
    QLabel* lblLepingId = nullptr;
    QLabel* lblLepinguNimi = nullptr;
    QPushButton* btOtsiAsendusAllkonto = nullptr;
    QPushButton* btOtsiLeping = nullptr;
    QPushButton* btAsenda = nullptr;
    QPushButton* btLoobu = nullptr;
};

} // namespace zq::registers
