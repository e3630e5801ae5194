#pragma once

#include "payroll/calc/haigushyvitise_maksmine.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc/toopalkfirma_aknad.h"
#include "payroll/calc_ui/palgaarvestkaardi_seosed.h"
#include "payroll/orders_ui/palgaorderi_avaja.h"
#include "payroll/orders_ui/palgaorderi_seosed.h"
#include "payroll/shell_ui/palk_menu.h"
#include "registers/persons_ui/isikukaart_aknad.h"
#include "shell/common/program_main_window.h"

#include <QDate>
#include <QPointer>

namespace zq::persons {
class TdmIsikuKaardid;
class TfmIsikuKaartEdit;
struct TIsikuKaartAknaTeenused;
} // namespace zq::persons

namespace zq::db {
class Transaction;
}

namespace zq::payroll {

class TdmOtsijaPalk;
class TdmTooPalkFirma;
class TfmPalgaArvestKaart;
class TfmTooAjadKokku;
class TfmIsikuKaardidMdi;
namespace dokseaded {
class TPalgaDokSeaded;
}
namespace epost {
class TPalgaEpost;
}
struct TIsikPuhkuseleParams;

// The windows the link requests and the other windows open documents in.
// A request for a kind whose window is not installed is not taken.
class TPalkDokumendiAknad {
public:
    virtual ~TPalkDokumendiAknad() = default;
    // Whether the window of the link object ("PALGA_AK", "PALGAORDER",
    // "ISIKU_KAART") is installed.
    virtual bool avab(const QString& objekt) const = 0;
    // (card id, version): the window of the calculation card, payroll order
    // or person card, shown; nullptr when none was opened.
    virtual QWidget* palgaArvestKaart(int id, int version) = 0;
    virtual QWidget* palgaOrder(int id, int version) = 0;
    virtual QWidget* isikuKaart(int id, int version) = 0;
    // The newest version of a person card (0 when there is none), read in the
    // transaction.
    virtual int isikuKaardiVersioon(int iKId, zq::db::Transaction& tr) = 0;
};

// The payroll program's main window: the shared program window with the
// program's menus, the company choice with the payroll access check, the
// pending link request that opens a document, the payroll-period pick and
// the payroll commands.
class TfmMainPalk : public zq::shell::TProgramMainWindow,
                    public TPalgaArvestKaardiSeosed,
                    public TPalgaOrderiSeosed,
                    public THaigusHyvitiseMaksmine,
                    public TPalgaKaardiAknad,
                    public TPalgaOrderiAvaja,
                    private persons::TIsikuKaartAknad {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it. The company's
    // payroll modules exist while a company is open.
    struct Services : zq::shell::TMainWindowServices {
        TdmTooPalkFirma* tooPalkFirma = nullptr;
        TdmOtsijaPalk* otsijaPalk = nullptr;
        persons::TdmIsikuKaardid* isikuKaardid = nullptr;
        dokseaded::TPalgaDokSeaded* palgaDokSeaded = nullptr;
        epost::TPalgaEpost* palgaEpost = nullptr;
    };

    // companyModules: the program's modules of the open company (may be
    // null); dokumendiAknad: the document windows links open; null: none.
    explicit TfmMainPalk(const Services& services, zq::shell::TCompanyModules* companyModules = nullptr,
                         QWidget* owner = nullptr, TPalkDokumendiAknad* dokumendiAknad = nullptr);
    Services& services() { return m_services; }
    TPalkDokumendiAknad* DokumendiAknad() const { return m_dokumendiAknad; }

    // Whether the channel may take the link: only the document requests
    // whose window is installed, each with its integer key.
    bool isKnownLink(const QString& link) const;
    void AvaLingiObjekt(const QString& object, const QStringList& params);

    // --- services for the program's windows -----------------------------------
    struct TValitudPeriood {
        QString id; // empty when nothing was chosen
        QString nimi;
        QDate algus, lopp;
        bool kinnitatud = false;
    };
    TValitudPeriood ValiPalgaPeriood(const QString& otsing, bool kinnitamata, bool kinnitatud);

    // --- commands -----------------------------------------------------------------
    void Uuspalgaperiood1Click();
    void Kinnitapalgaperiood1Click();
    void Vtapalgaperioodikinnitusmaha1Click();
    void Genereeriperiooditgraafikud1Click();
    void mnuKopeeriTooAjadGraafikustClick();
    void Arvutaperioodiarvestuskaardid1Click();
    // The period's vacation-pay provisions computed (fmmainpalk_eraldised.cpp).
    void Arvutaperioodipuhkusetasueraldised1Click();
    void Arvutaisikuleperioodikaart1Click();
    // --- the payroll register lists (modal, on the payroll transaction) ---
    void Thikud1Click();
    void Tootehikud1Click();
    void palgakonstandid1Click();
    // --- the payroll classifier lists (fmmainpalk_klassifikaatorid.cpp) ---
    void Ttasuliigid1Click();
    void Tlepingupeatumiseliigid1Click();
    void T1Click();
    // The earned-vacation corrections list, one in the main window.
    void Vljateenitudpuhkustekorrektsioonid1Click();
    // The working-time list, one in the main window.
    void mnuTooAjad1Click();
    // --- working-time totals (fmmainpalk_tooajad.cpp) ---
    void mnuArvutataTooAjadKokkuClick();
    void mnuTooAjadKokkuClick();
    void Isikutaegkokku1Click();
    // The send-on-vacation dialog on the parameters given, then the sending.
    void SaadaPuhkusele(TIsikPuhkuseleParams& params);
    void Kannaperiooditootedthikuteks1Click();
    // The one totals window, made on first use, shown for the period (0:
    // every period).
    TfmTooAjadKokku* AvaTooAjadKokku(int pPerId = 0, const QString& perNimi = {});
    // The range "Isiku tööaeg kokku" offers again.
    QDate TooaegKokkuAlgus, TooaegKokkuLopp;
    // Opens (brings forward, refreshed) the window of a card; refreshes an
    // open one.
    void AvaPalgaArvestKaart(int palgaAkHeadId);
    void UuendaPalgaArvestKaart(int palgaAkHeadId);
    // --- payroll orders (fmmainpalk_palgaorderid.cpp) ---
    // Brings forward the window showing the order (also as the version it
    // replaced), else opens one; with uus a window on a new empty order.
    QWidget* AvaPalgaOrder(int palgaorderiHeadId, int versioon, bool uus = false);
    // An open order window reads its order again.
    void UuendaPalgaOrder(int palgaorderiHeadId);
    // The orders list re-runs, at the order when given (0: where it is).
    void UuendaPalgaOrderid(int palgaorderiHeadId, QWidget* saatja = nullptr);

    // --- person cards (fmmainpalk_isikukaardid.cpp) ---
    // The open window of the card version, or nullptr.
    persons::TfmIsikuKaartEdit* FindIsikuKaartEdit(int iKId, int versioon) const;
    // The open window of the card version, else a new one; nullptr for id 0
    // or without the company's person cards.
    persons::TfmIsikuKaartEdit* AvaIsikuKaart(int iKId, int versioon);
    // A new card starting with the first name; none for a reader.
    persons::TfmIsikuKaartEdit* UusIsikuKaart(const QString& eesnimi = {});
    // The one person cards list, made on first use.
    TfmIsikuKaardidMdi* AvaIsikuKaardidMdi();
    // The person lists show what the card window saved or deleted.
    void UuendaIsikuKaardid(int iKId, QWidget* sender);
    // What the card windows of this program use.
    persons::TIsikuKaartAknaTeenused IsikuKaartTeenused();

    // --- state ----------------------------------------------------------------------
    TPalgaPerArvutParams PerioodiParams;
    TPalgaPerArvutParams AruandeParams;
    int ImpordiSkeem = 0;

    TPalkMenu currentMenu() const { return m_menu; }

protected:
    zq::shell::TMainWindowServices& mainServices() override { return m_services; }
    bool acceptsLink(const QString& link) const override { return isKnownLink(link); }
    void showMainMenu(bool company) override;
    bool refusesCompany(const zq::shell::TfmValiFirma& chooser) const override;
    void companyShown() override;
    void openLinkObject(const QString& object, const QStringList& params) override;

private:
    // The card windows of the calculation-cards list, the order windows and
    // the module's runs.
    void avaKaart(int palgaAkHeadId) override { AvaPalgaArvestKaart(palgaAkHeadId); }
    void uuendaKaart(int palgaAkHeadId) override { UuendaPalgaArvestKaart(palgaAkHeadId); }
    // The dialogs' calendar buttons.
    bool valiKuupaev(QLineEdit& edit) override { return PickDate(edit); }
    // --- the card and order windows' calls (fmmainpalk_arvutus.cpp,
    // fmmainpalk_palgaorderid.cpp) ---
    TKaardiPeriood valiKaardiPeriood(int pPerId) override;
    void avaIsikuKaardiVersioon(int iKId, int versioon) override;
    // The person card windows' calls (fmmainpalk_isikukaardid.cpp).
    void avaKaart(int iKId, int versioon) override { AvaIsikuKaart(iKId, versioon); }
    void uusKaart(const QString& eesnimi) override { UusIsikuKaart(eesnimi); }
    void uuendaKaardid(int iKId, QWidget* sender) override { UuendaIsikuKaardid(iKId, sender); }
    void tuletaPalgaOrderid(int iKId, const QString& nimi) override;
    void avaSeotudPalgaOrder(int palgaorderiHeadId) override;
    // The paid pay report's order: the same window as a card's linked order.
    void avaPalgaOrder(int palgaorderiHeadId) override { avaSeotudPalgaOrder(palgaorderiHeadId); }
    void uuendaOrderid(int palgaorderiHeadId, QWidget* saatja) override {
        UuendaPalgaOrderid(palgaorderiHeadId, saatja);
    }
    TOrderiPeriood valiOrderiPeriood(int pPerId) override;
    void tuletaOrderile(int iKId, const QString& nimi, const QString& valKood, int orderId,
                        int orderNr) override;
    void avaOrderiVersioon(int palgaorderiHeadId) override { AvaPalgaOrder(palgaorderiHeadId, 0); }
    // The sick-benefit command's payment dialog.
    bool kinnitaMaksmine(const QString& tekst) override;
    void kinnitaPerioodiKysides(bool kinnita);
    // The unconfirmed period and the persons of a period command into
    // PerioodiParams; false when either choice was cancelled.
    bool kysiPerioodiParams();
    bool kysiPerioodiDialoog(TPalgaPerArvutParams& params);
    void arvutaKaardid(bool yksIsik);
    TfmPalgaArvestKaart* leiaPalgaArvestKaart(int palgaAkHeadId) const;

    Services m_services;
    TPalkDokumendiAknad* m_dokumendiAknad = nullptr;
    TPalkMenu m_menu = TPalkMenu::AlgMenu;
    QPointer<TfmTooAjadKokku> m_fmTooAjadKokku;
};

} // namespace zq::payroll
