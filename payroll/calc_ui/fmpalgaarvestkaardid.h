#pragma once

#include "payroll/calc_ui/fmpalgadoklist.h"
#include "payroll/calc_ui/palgaarvestkaardi_aknad.h"
#include "ui/framework/dbgridtextdroptarget.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace zq::db {
class TEditBtn;
}
namespace zq::ui {
class TDBGridTextDropTarget;
}

namespace zq::payroll {

class TdmTooPalkFirma;
class TPalgaArvestKaardid;

// "Palga arvestuskaardid": the calculation cards filtered by a person or a
// person-card class, periods, pay types, confirmation and state; a card
// opens in its own window. The cards are confirmed one by one or all that
// are shown, posted again, printed, saved as PDF files and sent as PDF to
// their persons by e-mail. The filter belongs to the module's dataset, so
// a list opened again shows the filter last applied.
class TfmPalgaArvestKaardid : public TfmPalgaDokList, private zq::ui::TDBGridTextDropReceiver {
    Q_OBJECT
public:
    // kaardiAknad: the main window's card windows; null: a card opens and
    // refreshes nowhere.
    TfmPalgaArvestKaardid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                          dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost,
                          QWidget* owner = nullptr, TPalgaArvestKaardiAknad* kaardiAknad = nullptr);
    ~TfmPalgaArvestKaardid() override;

    // The output kinds of ValjastaKaardid.
    enum class TValjund { Tryki = 1, Eelvaade = 2, Pdf = 3 };

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;

    int KinnitaKaardid(bool ainultAktiivne, bool kinnitatud, bool kinnitamata);
    int ValjastaKaardid(TValjund valjund, bool koik, bool epost, int koopiaid);

    void btKinnitaClick();
    void btKinnitaKoikClick();
    void Konteeri1Click();
    // The dropped files (or, from a mail client, their contents in the
    // target) as attachments of the current card; with two or more the user
    // chooses one document for all or one per file. The number stored.
    int DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender, const QStringList& files,
                                       bool isVirtual);

private:
    // The drop target's receiver: files dropped on a row are taken while
    // there are rows.
    void OnDragOver(QWidget* sender, QPoint point, zq::ui::TDropShift shift, zq::db::Field* field,
                    bool& accept) override;
    bool TakesFiles() const override { return true; }
    void OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget* target, QPoint point,
                     zq::ui::TDropShift shift, zq::db::Field* field, const QStringList& files,
                     bool isVirtual) override;
    QComboBox* cbKinnitatudFilt = nullptr;
    QCheckBox* cbPeidaTyhjad = nullptr;
    QPushButton* btKinnita = nullptr;
    QPushButton* btKinnitaKoik = nullptr;
    QPushButton* btTryki = nullptr;
    QPushButton* btTrykiKoik = nullptr;
    QAction* Konteeri1 = nullptr;
    // Files dropped on a card's row become its attachments.
    zq::ui::TDBGridTextDropTarget* DBGridTextDropTarget1 = nullptr;

    void buildControls();
    void restoreFilter();
    void setupColumns() override;

    TPalgaArvestKaardiAknad* m_kaardiAknad = nullptr;
    std::unique_ptr<TPalgaArvestKaardid> m_kaardid;
};

} // namespace zq::payroll
