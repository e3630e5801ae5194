#pragma once

#include "ledger/maindata/pvvpayermatch.h"
#include "ledger/maindata/reskwriter.h"
#include "posting/desktop_ui/fmpvvimportbaas.h"
#include "warehouse/subledger/pvvresktransfer.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zq::subledger {

class TdmReskontraKanne;

// The warehouse program's staging list of bank statement lines: the lines
// with their sub-ledger state and need, and "Reskontrasse" / "Kõik
// reskontrasse" filing the current line or every shown line into the
// warehouse sub-ledger. The window keeps a sub-ledger module of its own,
// made on first use and given back when the window goes. While it shows the
// staging module, the module's payer match finds payers through the broker
// and asks the window's user.
class TfmPvvImportResk : public zq::posting::TfmPvvImportBaas,
                         private zq::ledger::TPvvPayerAnswers,
                         private TPvvReskTransferHost {
    Q_OBJECT
public:
    TfmPvvImportResk(zq::ui::TWindowServices& services, zq::posting::TdmPvvImport& module,
                     zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, QWidget* owner = nullptr,
                     int mode = 1);
    ~TfmPvvImportResk() override;

    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    int GetNaitaReskonteeritus() override;
    int GetVajaReskonteerida() override;
    bool AinultReskontraRead() override;

    // "Reskontrasse" (all false) and "Kõik reskontrasse" (all true).
    void btKannaReskKoikClick(bool all);
    bool KannaRidaReskontrasse();
    bool FillReskData(zq::ledger::TReskDataStruct& record);
    int GetResOpt();
    TdmReskontraKanne& GetReskontraKanne();

    // The items of the two radio groups in their order.
    QList<QRadioButton*> NaitaItems, VajaItems;

private:
    int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                       int& kasutatud, int akgId) override;
    std::optional<zq::util::DialogAnswer> AskPvv(const zq::util::DialogQuestion& question) override;
    std::optional<QString> PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                           const QString& kontoNr, int& allkontoNr) override;
    // The transfer's partner list and transaction type.
    int PickPartner(const QString& text, zq::db::Transaction& tr) override;
    QString TehLiikKood() override;
    TPvvReskTransfer& transfer();
    void radioClick();

    QGroupBox* rgNaitaReskonteeritus = nullptr;
    QGroupBox* rgVajaReskonteerida = nullptr;
    QCheckBox* cbAinultReskontraRead = nullptr;
    QPushButton* btKannaResk = nullptr;
    QPushButton* btKannaReskKoik = nullptr;
    QPushButton* btMargiVajaReskonteerida = nullptr;
    TdmReskontraKanne* m_resk = nullptr;
    std::unique_ptr<TPvvReskTransfer> m_transfer;
    std::unique_ptr<zq::ledger::TPvvPayerAnswersScope> m_payerAnswers;
};

} // namespace zq::subledger
