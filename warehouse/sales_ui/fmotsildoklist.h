#pragma once

#include "ui/framework/dbgridtextdroptarget.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/stockdocs/ldoksearch.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace zq::ui {
class TDBGridTextDropTarget;
}

namespace zq::einvoice {
class EInvoiceChannels;
}
namespace zq::orders {
class TArveValjund;
}
namespace zq::warehouse {
class TdmOtsijaLadu;
}
namespace zq::ledger {
class TdmLaduMainData;
} // namespace zq::ledger
namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::sales {

enum class TKordusVastus;

// What the stock-document search asks of the main window. It outlives the
// list.
class TOtsiLDokHost {
public:
    virtual ~TOtsiLDokHost() = default;
    // Opens a found version in its window: the window, or null.
    virtual QWidget* OpenLDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) = 0;
    // The list closes: the main window forgets it when it is its list.
    virtual void SearchListClosed(QWidget* list) = 0;
    // The print, PDF and mail layer for one run (the program's printer,
    // folder choice and the user's SMTP login); null: no output.
    virtual std::unique_ptr<zq::orders::TArveValjund> MakeValjund();
    // The five-button question of a document mailed before; the default: a
    // message box.
    virtual TKordusVastus AskRepeat(const QString& text, const QString& caption);
};

// The answer to "E-kiri on juba saadetud": Yes skips the document, No
// mails it again; the "to all" answers do the same for every later one
// without asking; Cancel ends the run.
enum class TKordusVastus { Yes, No, Cancel, YesToAll, NoToAll };

// What the stock-document search needs besides the cash-document search's
// services: the warehouse main data module (the search transaction), the
// documents' log, the last mail, its host (which makes the output of the
// found documents and asks before a document is mailed again; none: no
// output, a message box asks).
struct TOtsiLDokServices {
    TOtsiRDokServices& base;
    zq::ledger::TdmLaduMainData& ladu;
    // The documents' action log.
    zq::ledger::doklog::TdmDokKirjad& dokKirjad;
    // The last mail of a document (its action log).
    zq::warehouse::TdmOtsijaLadu& otsijaLadu;
    TOtsiLDokHost* host = nullptr;
    zq::einvoice::EInvoiceChannels* eInvoiceChannels = nullptr;
};

// "Otsi laodokument": the stock documents that meet the typed criteria
// (one row per version the state filter lets through), opened, chosen for
// another window, printed, saved as PDF files, mailed to their partners or
// sent as e-invoices in one run. A run that stops keeps what it saved and
// logged and shows what it did.
class TfmOtsiLDokList : public TfmOtsiRDokList, private zq::ui::TDBGridTextDropReceiver {
    Q_OBJECT
public:
    TfmOtsiLDokList(TOtsiLDokServices& services, QWidget* owner);
    TfmOtsiLDokList(TOtsiLDokServices& services, QWidget* owner, bool lisakuluRezhiim, int mode,
                    zq::db::Transaction* trans);
    TfmOtsiLDokList(TOtsiLDokServices& services, QWidget* owner, bool lisakuluRezhiim, int mode, bool browse,
                    zq::db::Transaction* trans);
    ~TfmOtsiLDokList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    QString GetSaveSection() override;
    void RunQuery(bool reraise) override;
    void SortByField(const QString& fieldName) override;
    void PrintFound(int copies) override;
    // The found stock documents posted through the stock engine, each in its
    // own commit; refusals go to problems and the run goes on.
    void PostSelected(bool fromFirst, bool onlyCurrent, QStringList& problems, bool postUnposted,
                      bool recalculate, bool repostPosted) override;

    // The current row's head id for the tag "L_DOK_HEAD_ID", else empty;
    // every tag counts as answered.
    QString GetTagValue(const QString& tag, bool& answered);

    // Files dropped on a row become attachments of its document (one for
    // all of them, or one each, as the user answers); the number stored.
    int DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender, const QStringList& files,
                                       bool isVirtual);

    // --- bulk output ----------------------------------------------------------
    void SalvestaSaadaPdf(bool salvesta, bool saadaEpostiga);
    int KysiKoopiad();
    int TrykiKoik(int copies, bool onlyPostal, bool onlyFax);
    void popPDFActionsPopup();
    void mnuEArvedSalvestaClick();
    void mnuEArvedSaadaClick();
    void PrindiPostitatavad(bool onlyFax, bool pdf);

    bool FamilySort() const { return m_select.familySort; }
    QString ResultDokNrText() const { return QString::number(ResultDokNr); }

protected:
    void closeEvent(QCloseEvent* event) override;
    QString HeadIdField() const override;
    void OpenChosen() override;

private:
    // The drop target's receiver: files dropped on a row are taken while
    // there are rows.
    void OnDragOver(QWidget* sender, QPoint point, zq::ui::TDropShift shift, zq::db::Field* field,
                    bool& accept) override;
    bool TakesFiles() const override { return true; }
    void OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget* target, QPoint point,
                     zq::ui::TDropShift shift, zq::db::Field* field, const QStringList& files,
                     bool isVirtual) override;
    void buildLDokPanel();
    void buildPdfMenu();
    void buildDropTarget();
    zq::stockdocs::TLDokSearch currentLDokSearch() const;
    std::unique_ptr<zq::orders::TArveValjund> valjund();
    int sendEInvoices(int mode, QString& fileName);

    QLineEdit *edDokTegNr = nullptr, *edDokTegNimi = nullptr, *edArtikkel = nullptr, *edMade = nullptr,
              *edProjekt = nullptr, *edMakseTing = nullptr, *edLeping = nullptr, *edPartnerKoht = nullptr,
              *edTarnetahtaeg = nullptr, *edKehtivKuni = nullptr;
    QComboBox *cbArveEdastViisFilt = nullptr, *cbPartnKeel = nullptr;
    QRadioButton* rbPerekond = nullptr;
    QPushButton* btPDF = nullptr;
    QMenu* popPDFActions = nullptr;
    QAction *mnuEArvedSalvesta = nullptr, *mnuEArvedSaada = nullptr;
    zq::ui::TDBGridTextDropTarget* DBGridTextDropTarget1 = nullptr;

    TOtsiLDokServices& m_ldok;
    bool m_lisakuluRezhiim = false;
    zq::stockdocs::TLDokSelect m_select;
};

// The search list as a child window of the main window.
class TfmOtsiLDokListMDI : public TfmOtsiLDokList {
    Q_OBJECT
public:
    TfmOtsiLDokListMDI(TOtsiLDokServices& services, QWidget* owner, int mode, zq::db::Transaction* trans);
};

// The channel kind the sending uses: the operator's second account (6) is
// sent as its first (5).
int NormEArveKanal(int kanal);

} // namespace zq::sales
