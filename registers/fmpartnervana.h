#pragma once

#include "core/db/transaction_loan.h"
#include "registers/fmpartnerbaas.h"
#include "ui/framework/card_window_states.h"

#include <functional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ui {
class TfmListTransBaas;
}

namespace zq::registers {

// The full partner card over the warehouse main data module's partner
// dataset: the header with identity and contact data, and pages of person
// data, terms, invoicing, comment and compliance information; its buttons
// open the partner's satellite registers and history.
class TfmPartnerVana : public TfmPartnerBaas {
    Q_OBJECT
public:
    TfmPartnerVana(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet, bool insert);
    ~TfmPartnerVana() override;

    void btTegevuskohadClick();
    void BitBtn3Click();
    void btPangaKontodClick();
    void btMarkusedClick();
    void btAjaluguClick();
    void btGenereeriViiteNrClick();
    void btMargiAndmedKontrollitudClick();
    // The partner's contract discounts, editable, on the card's transaction.
    void dbedSoodustusBtnClick();
    void btEriHinnadClick();
    // "4DOC arvekuupäev" applies only to the 4DOC delivery scheme.
    void dbrgrEDI_TARNESKEEMClick();
    void btPartnerileTeatedClick();
    void RegisterSaveControls() override;

protected:
    void FormCreate() override;
    void applyTypeRules(int index) override;

private:
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsIsikuAndmed = nullptr;
    QWidget* tsOstMyyk = nullptr;
    QWidget* tsArve = nullptr;
    QWidget* tsKomment = nullptr;
    QWidget* tsLisainfo = nullptr;
    QWidget* tsLisainfo2 = nullptr;
    QWidget* tsLisainfo3 = nullptr;
    QLineEdit* dbedNIMI = nullptr;
    QLineEdit* dbedREGNR = nullptr;
    zq::db::TDBEditBtn* dbedRIIGI_KOOD = nullptr;
    zq::db::TDBEditBtn* dbedAADR = nullptr;
    zq::db::TDBEditBtn* dbedPOSTAADR = nullptr;
    zq::db::TDBEditBtn* dbedARVE_POSTAADR = nullptr;
    QLineEdit* dbedVIITENUMBER = nullptr;
    QComboBox* dblcbAGENT_ID = nullptr;
    QGroupBox* gbJuht = nullptr;
    QGroupBox* gbRaamatupidaja = nullptr;
    QPlainTextEdit* dbmKOMMENT = nullptr;
    QPushButton* btTegevuskohad = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Kontaktisikud"
    QPushButton* btPangaKontod = nullptr;
    QPushButton* btMarkused = nullptr;
    QPushButton* btEriHinnad = nullptr;
    QPushButton* btAjalugu = nullptr;
    QPushButton* btGenereeriViiteNr = nullptr;
    QPushButton* btMargiAndmedKontrollitud = nullptr;
    QPushButton* btOseKorr = nullptr; // "Otsekorr."
    QPushButton* btPartnerileTeated = nullptr;
    QGroupBox* dbrgrEDI_TARNESKEEM = nullptr;
    QGroupBox* dbrgrEDI_ARVEKUUP_VVK_STL = nullptr;
    QComboBox* dblcbMAKSE_T = nullptr;
    QComboBox* dblcbHinnakiri = nullptr; // DEF_HK_ID
    QComboBox* dblcbTARNE_T = nullptr;
    QComboBox* dblcbO_MAKSE_T = nullptr;
    QComboBox* dblcbO_TARNE_T = nullptr;
    QComboBox* dblcbAGENT_ID_2 = nullptr;
    zq::db::TDBEditBtn* dbedSoodustus = nullptr;
    QTableView* DBGPartKont = nullptr;      // the partner's contacts, read-only
    QTableView* DBGLisakontaktid = nullptr; // the additional contacts, editable

    void buildHeader(QGridLayout* grid);
    void buildPersonPage();
    void buildTermsPage();
    void buildInvoicePage();
    void buildCommentPage();
    void buildExtraPages();
    void buildButtons(QGridLayout* grid);
    // The groups and debt state of the header, the document kind and
    // education level, the payer and order options of the invoice page, the
    // region and web-shop marks, and the direct-debit button
    // (fmpartnervana_more.cpp).
    void buildMoreFields(QGridLayout* header);
    // The payment and delivery terms and the discount of the purchase and
    // sale page, the second agent of the third information page
    // (fmpartnervana_terms.cpp).
    void buildTermBoxes();
    // The e-document ids and settings, the transaction terms of the purchase
    // and sale page (fmpartnervana_edi.cpp).
    void buildEdiFields();
    // The due diligence of a natural person ("Lisainfo 2"), the other
    // document kind and the names beside the codes of the information page.
    void buildDueDiligencePage();
    // The grid a card page lays its fields out in.
    static QGridLayout* pageGrid(QWidget* page);
    QGroupBox* addRadioGroup(const QString& caption, const QString& field, const QStringList& captions,
                             const QStringList& values, QWidget* parent);
    QComboBox* addLookupBox(QGridLayout* grid, int row, const QString& caption, const QString& field,
                            zq::db::DataSource* list, const QString& keyField, QWidget* parent);
    // The term lists read in the partner's transaction.
    void openTermLists();
    // The pages of the contacts and the additional contacts
    // (fmpartnervana_contacts.cpp).
    void buildContactPages();
    QTableView* addGridPage(const QString& caption, zq::db::QueryDataSet& rows, bool readOnly,
                            const QString& name);
    void openContactLists();
    void closeContactLists();
    QWidget* newPage(const QString& caption, QGridLayout*& grid);
    // A satellite register of the partner, on the card's transaction,
    // browsing, editable, shown modally and freed.
    void openSatellite(const std::function<zq::ui::TfmListTransBaas*(QWidget*)>& windowClass);

    std::unique_ptr<zq::db::DataSource> m_agentSource;
    std::unique_ptr<zq::db::DataSource> m_agent2Source;
    std::unique_ptr<zq::db::DataSource> m_makseSource;
    std::unique_ptr<zq::db::DataSource> m_tarneSource;
    std::unique_ptr<zq::db::DataSource> m_hinnakiriSource;
    QList<QWidget*> m_personOnly;     // sole proprietor and natural person
    QList<QWidget*> m_companyOnlyExt; // legal person, sole proprietor, none (the card's own)
    QList<QWidget*> m_naturalOnly;    // natural person only
    QList<zq::db::QueryDataSet*> m_openedContacts;
    // The shared lists the card reads in the partner's transaction, given
    // back to their own when the card goes.
    std::vector<zq::db::TransactionLoan> m_lentLists;
    // The page the last card of the run was left on, which this one starts
    // on and leaves its own in; none lent: nothing is kept.
    zq::ui::TCardWindowStates::State* m_lastState = nullptr;
};

} // namespace zq::registers
