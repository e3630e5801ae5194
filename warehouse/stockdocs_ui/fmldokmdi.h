#pragma once

#include "ledger/journal/kanne_window.h"
#include "posting/docdesc/docdescset.h"
#include "ui/framework/fmmdibaas.h"
#include "warehouse/scale/autoscalesettings.h"
#include "warehouse/stockdocs/ldokdesktop_window.h"
#include "warehouse/stockdocs_ui/ldok_kaaluseaded.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace zq::posting {
class TDokDescSets;
}

namespace zq::db {
class Transaction;
class DataControls;
class DataSet;
class DataSetModel;
class DataSource;
class Field;
class QueryDataSet;
} // namespace zq::db
namespace zq {
class Decimal;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::registers {
struct TArtikkelPickArgs;
}
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::doklog {
class TdmDokKirjad;
}
namespace zq::edoc {
class TTelemaClientBinding;
}
namespace zq::einvoice {
class EInvoiceChannels;
}
namespace zq::report {
class Report;
}
namespace zq::posting::print {
class TfmLDokPrinterData;
}
namespace zq::ui {
class TAttdDropTarget;
class TEHTextFileImp;
class TPrintGate;
} // namespace zq::ui

namespace zq::stockdocs {

class TFlowLayout;
class TLDokBottomArea;
struct TLDokGridColumn;
class TdmLDokDesktop;
class TLDokLists;
class TfmLDokMDI;

// What a stock-document window asks of the main window: the openings of
// other stock documents. It outlives the windows.
class TLDokWindowHost {
public:
    virtual ~TLDokWindowHost() = default;
    // Opens the version in its window (an open one is brought forward);
    // nullptr when it cannot be opened.
    virtual TfmLDokMDI* OpenLDok(int headId) = 0;
    // The main window's stock-document picker: the chosen version's head
    // id, 0 when the user cancelled.
    virtual int PickLDok() = 0;
    // The main window's recipe insertion into the engine's open document
    // (artId empty: the user chooses the item; kogus 0: asked); whether a
    // row was added. Without it no recipe is inserted.
    virtual bool InsertRetsept(TdmLDokDesktop& /*engine*/, const QString& /*artId*/, bool /*tootmine*/,
                               double /*kogus*/) {
        return false;
    }
    // --- derived documents and moves to related documents ---
    // Fills menu with the types of the class (1 cash, 2 stock) that may be
    // derived from a document of the base code, class and order kind
    // (reverse: the counter documents); choosing one runs make with the
    // type's place in its set. Without it the menus stay empty.
    virtual void BuildDokTypeMenu(QMenu& /*menu*/, int /*dokKlass*/, const QString& /*baseKood*/,
                                  int /*baseKlass*/, int /*baseTellOpt*/, bool /*reverse*/,
                                  const std::function<void(int)>& /*make*/) {}
    // A new stock document of the type at the place in the stock set, from
    // the base window (none: empty), and a new cash document from it.
    virtual void NewLDok(int /*typeIndex*/, TfmLDokMDI* /*base*/, bool /*counter*/, bool /*copy*/,
                         bool /*processStep*/, const QString& /*telSeisNimi*/, int /*partId*/,
                         int /*partKohtId*/) {}
    // The same from an engine no window shows (its type's order option given).
    virtual void NewLDokFrom(int /*typeIndex*/, TdmLDokDesktop& /*base*/, int /*baseTellOpt*/,
                             bool /*counter*/, const QString& /*telSeisNimi*/) {}
    virtual void NewRDokFromDok(int /*typeIndex*/, TfmLDokMDI* /*base*/, bool /*counter*/) {}
    // The cash document's window; the stock document opened at a version, or
    // at a row (by row id).
    virtual void OpenRDok(int /*headId*/) {}
    virtual TfmLDokMDI* OpenLDokVersion(int headId, int /*versioon*/) { return OpenLDok(headId); }
    virtual TfmLDokMDI* OpenLDokAtRow(int headId, int /*readId*/) { return OpenLDok(headId); }
    // The stock per warehouse of an item (laduId -1: none to locate), read
    // in tr; nothing where the program has no such list.
    virtual void ShowArtLaojaagid(const QString& /*artId*/, zq::db::Transaction& /*tr*/, int /*laduId*/) {}
    // A new item label print job of the document's rows, titled and linked
    // to it; false when the program has no label jobs.
    virtual bool StartArtPrnJob(int /*headId*/, const QString& /*title*/, zq::db::DataSet& /*rows*/) {
        return false;
    }
};

// What a stock-document window needs of the program: the window services,
// the main data modules, the lookup broker and the description sets, and
// the main window's openings of other stock documents.
struct TLDokWindowServices {
    zq::ui::TWindowServices& window;
    zq::ledger::TdmZQMainData& dmZQMainData;
    zq::lookup::TdmOtsija& dmOtsija;
    posting::TDokDescSets& dokDescSets;
    zq::ledger::TdmLaduMainData* dmLaduMainData = nullptr;
    // The documents' e-mail forms and action log; null: the mail texts are
    // the base window's and the log is written without the module.
    zq::ledger::doklog::TdmDokKirjad* dmDokKirjad = nullptr;
    // The main window's openings of other documents; null: none (the
    // windows open no other document and "Lisa" of extra costs does
    // nothing).
    TLDokWindowHost* host = nullptr;
    // The user preference "Laodokumendi vormil "Sobib" nupp vaikimisi aktiivne".
    bool SobibDefault = false;
    // The e-invoice sending: the operators' registry (none: only the relay
    // delivers) and the certificates trusted for the relay (empty: the
    // system's).
    zq::einvoice::EInvoiceChannels* eInvoiceChannels = nullptr;
    QString eInvoiceRelayCaFile;
    // The company's EDI client, which the e-document command sends
    // through; null: none (only dispatch orders are offered, as files).
    zq::edoc::TTelemaClientBinding* telema = nullptr;
    // The program's step before a print (its print-or-preview check) and
    // the print itself; null: prints go straight to the form's printer.
    zq::ui::TPrintGate* printGate = nullptr;
    // The installation's administrator role: only it starts a payment.
    QString adminRoleName = QStringLiteral("REZUZO");
    // The workstation's scale; null: no scale (F8 in the rows does nothing).
    const TLDokKaaluSeaded* kaal = nullptr;
};

// The card terminal's answers about a window's open document, where the
// program has a terminal.
class TLDokKaardiMakseInfo {
public:
    virtual ~TLDokKaardiMakseInfo() = default;
    // Whether the document has card payments, their sum (0 when cancelled)
    // and count.
    virtual bool KaardiMakseInfo(zq::Decimal& sum, int& count) = 0;
    // The dataset of the document's card payments; null when there is none.
    virtual zq::db::DataSet* KaardiMaksed() = 0;
};

// Who waits for a stock-document window to close (a run that showed a
// document for confirmation).
class TLDokCloseListener {
public:
    virtual ~TLDokCloseListener() = default;
    // Called from the event loop after the window is destroyed, with the
    // head id that was open at the close (0 none).
    virtual void LDokWindowClosed(int closedHeadId) = 0;
};

// The window of one stock document of any transaction type. It holds no
// document data: everything it shows lives in the datasets of the engine it
// is bound to, and every state change goes through the engine. The type's
// screen form decides which head fields, totals and grids the window shows.
// Several windows may share one engine; the last one to let go frees it.
class TfmLDokMDI : public zq::ui::TfmMDIBaas,
                   private zq::journal::TKanneBatchPicker,
                   private TLDokArtikkelPicker {
    Q_OBJECT
public:
    TfmLDokMDI(TLDokWindowServices& services, QWidget* owner, std::shared_ptr<TdmLDokDesktop> engine,
               posting::LDokFullDesc& description);
    ~TfmLDokMDI() override;

    // --- opening -------------------------------------------------------------
    // A new document of the type in a new engine, and its window; nullptr
    // when the document could not be made (the engine's refusal was shown).
    static TfmLDokMDI* NewDocument(TLDokWindowServices& services, posting::LDokFullDesc& description,
                                   QWidget* owner = nullptr);
    // The version in a new engine and its window, the description found by
    // the head's codes; nullptr (the reason shown) when it cannot be opened.
    static TfmLDokMDI* OpenDocument(TLDokWindowServices& services, int headId, QWidget* owner = nullptr);

    // --- engine and state -----------------------------------------------------
    void SetDesktop(std::shared_ptr<TdmLDokDesktop> engine);
    TdmLDokDesktop* Desktop() const { return m_desktop.get(); }
    const std::shared_ptr<TdmLDokDesktop>& SharedDesktop() const { return m_desktop; }
    posting::LDokFullDesc& FormDesc() const { return m_formDesc; }
    // The engine's state (0 valid ... 5 new), -1 without an engine.
    int GetState() const;
    // The document is being edited (a new working version or a new document).
    bool IsEditable() const;
    int GetHeadId() const;
    int GetVersion() const;
    void UpdateControls();
    void UpdateValColumns();
    // The window caption: the form title with its tags filled and the
    // number, partner and date appended where the title lacks them.
    QString BuildCaption() const;

    // The listener hears of the close while guard lives (the call is
    // dropped once guard is destroyed); none: nobody is told.
    void SetCloseListener(TLDokCloseListener* listener, QObject* guard);
    int ClosedHeadId() const { return m_closedHeadId; }

    // --- cost documents -------------------------------------------------------
    TfmLDokMDI* MasterWindow() const { return m_masterWindow; }
    int MasterLinkId() const { return m_masterLinkId; }
    const QMap<int, QPointer<TfmLDokMDI>>& CostWindows() const { return m_costWindows; }
    void AddCostWindow(TfmLDokMDI* costWindow);
    void RemoveCostWindow(TfmLDokMDI* costWindow);
    void FillExtraCostRow(TfmLDokMDI& costWindow);
    void RefreshExtraCostRow(TfmLDokMDI& costWindow, int linkId);
    void UnlinkExtraCost(int linkId);

    // --- commands ---------------------------------------------------------------
    void btSobibClick();
    void btMuudaClick();
    // fromUser: the command came from the button or menu and asks first.
    void btCancelClick(bool fromUser = true);
    void Kustuta1Click();
    void KANNARESKONTRASSE1Click();
    bool CheckCostOwner(bool& openedMaster, bool& startedMasterEdit, bool deleting);
    void ShowDokError(int result);

    // --- rows, VAT lines, extra costs and look-ups --------------------------------
    void Lisarida1Click();
    void Salvestarida1Click();
    void Kustutarida1Click();
    void SortRowsBy(const QString& field);
    void mnuSortReadAktiivneVeergClick();
    void mnuSortReadLisamiseJarjestusesClick();
    // "Aseta retsept...": a recipe's rows through the main window; a
    // production document (order option 21) gets the product's rows too
    // (fmldokmdi_retsept.cpp).
    void mnuAsetaRetseptClick();
    QAction* mnuAsetaRetsept = nullptr;
    void buildRetseptMenu();
    void btLisaKaibemaksClick();
    void btKustutaKaibemaksClick();
    void btLisaLisakuluClick();
    void btMuudaLIsakuluClick();
    void btKustutaLisakuluClick();
    bool PrepareFieldEdit(zq::db::Field& field, const QString& gridName, bool refuseFormulaColumn);
    void PickVatRate(zq::db::Field& field, const QString& gridName, const QString& text);
    void PickItem(zq::db::Field& field, const QString& text);
    // The head look-ups of the "..." buttons, by the head field.
    void HeadLookup(const QString& fieldName);
    void EditDescriptionMemo(int number);
    // The hint lines of the grid column the focus is in.
    void UpdateGridHints(QTableView* grid);
    // The rows grid on the engine's current row.
    void ShowCurrentRow();
    zq::db::Field* selectedField(QTableView* grid) const;

    // --- derived documents and follow-up commands (fmldokmdi_tuleta.cpp) ----------------
    // The "Tu&leta" submenus from the types that may be derived from this
    // one (through the program's type-menu builder), and "Tee samat liiki
    // dokument" with this type's place in the stock set.
    void BuildTuletaMenu();
    void NewLDokClick(QAction* item);
    void NewRDokClick(QAction* item);
    // "Tee järgmine dokument": the next step of the transaction process,
    // made from the step's basis document.
    void mnuTehingTNextDokClick();
    void Avaalusdokument1Click();
    void mnuAvaTuletatudDokClick();
    void mnuLisaKuluMasteridClick();
    void mnuAvaAlusTellimusClick();
    void mnuSeostaRidaTellimuseReagaClick();
    void Ajalugu1Click();
    void Toimingutelogi1Click();
    // Ctrl+J: the row's item's stock per warehouse, the row's warehouse first.
    void ShowRowLaojaagid();
    // A label print job of the document's rows, one job row per row.
    void mnuArtPrnJobClick();
    // The attachments' tab: its links opened when it becomes the page shown.
    void pgVaheLehedChange();
    // "Ava manus" (and the double click of the attachments' grid): the
    // current link's attached document in its own window, marked as read.
    void btAvaAttdClick();
    // Files dropped on the window become attachments of the open document,
    // shown on the attachments' page.
    void tdtDropManusDropFiles(const QStringList& files);
    // The attached document's window "Ava manus" opened last (none: closed).
    QWidget* ManusDokWindow() const { return m_manusDokWindow; }
    int GetTellOpt() const { return m_formDesc.tellOpt; }
    // --- the quantity from the scale (fmldokmdi_kogus.cpp) ------------------------------
    // F8 in the rows: 1 the selected quantity cell of a stocked item sold by
    // weight takes the weight, 2 one sold by the piece the counted pieces, 0
    // nothing (no scale, not editable, another cell or unit).
    int GetKoguseSisestusViis();
    void SisestaKogus(int viis);

    // --- card payments (fmldokmdi_kaardimakse.cpp) ------------------------------------
    // The card terminal's answers, given where the program has a terminal
    // (none: the window shows no card-payment info). They outlive the window.
    void SetKaardiMakseInfo(TLDokKaardiMakseInfo* info) { m_kaardiMakseInfo = info; }
    // The "?" beside the payment term: shown exactly when a document that
    // expects a receipt, with partner and source warehouse, has card
    // payments; its hint tells their sum.
    void UpdateKaardiMakseInfo();
    void btKaardiMakseInfoClick();
    QPushButton* btKaardiMakseInfo() const;
    // "Sobib" of the control panel, beside which the card terminal puts its
    // own buttons.
    QPushButton* sobibButton() const { return btSobib; }

    // --- output (fmldokmdi_print.cpp, fmldokmdi_email.cpp) -------------------------
    // The extra print form of the running output (its TEH_LIIK_TRYKIVORM_ID);
    // 0: the type's forms by the partner's language. Only an alternative
    // command sets it, for as long as it runs.
    int AltPrintFormId = 0;
    // "Trüki" asks the copies; "Eelvaade" shows one copy; both through the
    // type's ordinary forms.
    void Trki1Click();
    void Vaata1Click();
    // printOpt 1 prints (copies 0 asks them), 2 previews; anything else
    // raises "Ootamatu iPrintOpt". Only a saved valid document is output.
    void PrintDok(int printOpt, int copies);
    // An item of the five alternative submenus: its data is the extra
    // form's id, its menu the output.
    void OnAltPrintOpClick(QAction* sender);
    // The name of the extra form in force; empty for the ordinary forms.
    QString GetAltPrintFormName();
    // Fills the five alternative submenus from the description's extra
    // forms; a submenu without items is hidden.
    void BuildAltPrintMenus();
    // The stream of the output's form (owned by the description); null when
    // there is none or it is empty.
    const QByteArray* GetPrintForm();
    // The print data of the open version, opened; null unless the document
    // is valid and its data could be opened.
    std::unique_ptr<zq::posting::print::TfmLDokPrinterData> CreatePrintData();

    // --- rows import and export, a payment's start (fmldokmdi_rowsio.cpp) ----------
    // "Impordi read...": the rows from a text file or the clipboard, through
    // the import wizard over the grid's editable columns.
    void mnuImpordiReadTxtClick();
    // "Dokumendi read": the grid's columns of the print data's rows to a file.
    void mnuEkspordiReadClick();
    // "Algata tasumine": the debt of a confirmed purchase document into the
    // payment orders; a refusal is shown.
    void mnuAlgataTasumineClick();

    // --- the base window's operations ---------------------------------------------
    QString GetSaveSection() override;
    void RegisterSaveControls() override;
    bool CanOutput() override { return true; }
    bool CanPrint() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;
    QString GetDokPealkiri() override;
    QString GetEmailAadress(int index) override;
    QString GetDefaultFileName(const QString& extension) override;
    bool PrepareEmail() override;
    QString ExpandTemplate(const QString& text, const QString& fileName) override;
    void AfterOutput(int kind, const QString& text) override;
    int GetDokSeisund() override { return GetState(); }
    QString GetDokKoostaja() override;
    QString GetDokTyyp() override;
    QString GetTehLiik() override;
    void FillTSParams(QStringList& list) override;
    bool FormCloseQuery() override;

    // --- controls (the names the layout rules use) ----------------------------------
    struct THeadField {
        QString entry; // the form entry, by default the field name
        QLabel* label = nullptr;
        QWidget* control = nullptr;
        QPushButton* button = nullptr;
        QLabel* companion = nullptr;
        QWidget* panel = nullptr;
    };
    void mnuEArveSalvestaClick();
    void mnuEArveSaadaClick();
    void mnuEArveSaadaMCDSClick();
    void mnuEDokClick();

    // The head field of an entry (or of a control's object name), or nullptr.
    THeadField* headField(const QString& entryOrName);
    const std::vector<THeadField>& headFields() const { return m_headFields; }
    // The head panels in their tab order, as the layout left it.
    const QList<QWidget*>& tabPanels() const { return m_tabPanels; }

    // One totals line: label, document-currency text, base-currency text,
    // and the editable edit of the rounding and general-cost lines.
    struct TTotalLine {
        QString baseField, valField;
        QLabel* label = nullptr;
        QLabel* valText = nullptr;
        QLabel* baseText = nullptr;
        QLineEdit* edit = nullptr;
        bool shown = false, valVisible = false, editUsed = false, baseVisible = false;
    };
    const std::vector<TTotalLine>& totalLines() const { return m_totals; }

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget *pnPohiandmed = nullptr, *pnPartner = nullptr, *pnPartneriTegevuskoht = nullptr,
            *pnProjektLeping = nullptr, *pnTarneMakse = nullptr, *pnSihtLahteLadu = nullptr,
            *pnSelgitus = nullptr, *pnKirjeldused = nullptr, *pnEttemaks = nullptr,
            *pnDokTegelikInfo = nullptr, *pnKlientMaksis_Tagasi = nullptr, *panIntraStat = nullptr,
            *panTranspordiViisInfo = nullptr, *panLogistikaRing = nullptr;
    QWidget* Panel1 = nullptr;
    QTableView* grRead = nullptr;
    QWidget* pnInfo = nullptr;
    QLabel *lbInfo1 = nullptr, *lbInfo2 = nullptr, *dblbTehVal = nullptr, *dblbPohiVal = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel3 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QTabWidget* pgVaheLehed = nullptr;
    QWidget *tabKaibemaks = nullptr, *tabLisakulu = nullptr, *tabManusDok = nullptr;
    QTableView *grKaibemaksud = nullptr, *grLisaKulud = nullptr;
    QWidget *pnKaibemaksuNupud = nullptr, *pnLisakuluNupud = nullptr;
    QPushButton *btLisaKaibemaks = nullptr, *btKustutaKaibemaks = nullptr;
    QPushButton *btLisaLisakulu = nullptr, *btKustutaLisakulu = nullptr, *btMuudaLIsakulu = nullptr;
    QWidget* pnInvoiceTotals = nullptr;
    QLabel* lbKaubadKokku = nullptr;
    QWidget* pnControl = nullptr;
    QLabel *lbVersioon = nullptr, *dblbVersioon = nullptr, *lbSeisund = nullptr, *dblbSeisund = nullptr,
           *lbKoostatud = nullptr, *dblbKoostatud = nullptr, *lbKoostaja = nullptr, *dblbKoostaja = nullptr,
           *lbKustutatud = nullptr, *dblbKustutatud = nullptr, *lbKustutaja = nullptr,
           *dblbKustutaja = nullptr;
    QLabel *lbNetto = nullptr, *lbBrutto = nullptr;
    QPushButton *btSobib = nullptr, *btCancel = nullptr, *btMuuda = nullptr, *btTehingTNextDok = nullptr,
                *btEelmine = nullptr, *btJargmine = nullptr;
    QLineEdit* dbedYmardusVal = nullptr;
    QLineEdit* dbedYldKuludVal = nullptr;
    QLabel *dblbYmardus = nullptr, *dblbYldKulud = nullptr;
    // Menu items of the "Dokument" menu.
    QAction *Sobib1 = nullptr, *Muuda1 = nullptr, *Thista1 = nullptr, *Kustuta1 = nullptr;
    QAction* KANNARESKONTRASSE1 = nullptr;
    QAction *Lisarida1 = nullptr, *Salvestarida1 = nullptr, *Kustutarida1 = nullptr;
    QMenu* mnuSorteeriRead = nullptr;
    QAction *mnuSortReadAktiivneVeerg = nullptr, *mnuSortReadLisamiseJarjestuses = nullptr;
    QAction *Ajalugu1 = nullptr, *Toimingutelogi1 = nullptr;
    // The alternative outputs through the type's extra print forms.
    QMenu *mnuAltPrint = nullptr, *mnuAltPrintPreview = nullptr, *mnuAltSalvestaPDF = nullptr,
          *mnuAltSaadaemailiga = nullptr, *mnuAltSalvestajasaadaemailiga = nullptr;
    // The rows import and export and the payment start (fmldokmdi_rowsio.cpp).
    zq::ui::TEHTextFileImp* EHTextFileImp1 = nullptr;
    QAction* mnuImpordiReadTxt = nullptr;
    QMenu* mnuEkspordiValikud = nullptr;
    QAction *mnuEkspordiRead = nullptr, *mnuYldistatudEksport = nullptr;
    QAction* mnuAlgataTasumine = nullptr;
    // "E-arve": the e-invoice file and the send command (fmldokmdi_earve.cpp).
    QMenu* mnuEArve = nullptr;
    QAction *mnuEArveSalvesta = nullptr, *mnuEArveSaada = nullptr, *mnuEArveSaadaMCDS = nullptr;
    // The e-document command, its mode as its data (fmldokmdi_edok.cpp).
    QAction* mnuEDok = nullptr;
    // The "Tu&leta" menu and the moves to related documents.
    QMenu *mnuTuletaDok = nullptr, *mnTuletaLaoDok = nullptr, *mnTuletaKassaDok = nullptr,
          *mnuTuletaVastuDok = nullptr, *mnTuletaVastuLaoDok = nullptr, *mnTuletaVastuKassaDok = nullptr,
          *mnuTeeSamaLiikiDok = nullptr, *mnuReaAlusTellimus = nullptr, *mnuDokAjalood1 = nullptr;
    QAction *mnuTehingTNextDok = nullptr, *mnuSepTuletaDokBefore = nullptr, *msepTuletaVastuBefore = nullptr,
            *mnuTeeSamaLiigilineKoopia = nullptr, *mnuUusTyhiSamaLiigiline = nullptr,
            *Avaalusdokument1 = nullptr, *mnuAvaTuletatudDok = nullptr, *mnuLisaKuluMasterid = nullptr,
            *mnuAvaAlusTellimus = nullptr, *mnuSeostaRidaTellimuseReaga = nullptr, *mnuArtPrnJob = nullptr;
    QWidget* m_manusPage = nullptr;
    QPushButton* btAvaAttd = nullptr;
    zq::ui::TAttdDropTarget* tdtDropManus = nullptr;
    QPointer<QWidget> m_manusDokWindow;
    void buildAttdDrop();
    void openAttdLinks();
    void buildTuletaMenu();
    void newLDokFromMenu(QMenu* menu, int typeIndex);
    void updateTuletaControls(int state);
    TLDokKaardiMakseInfo* m_kaardiMakseInfo = nullptr;
    TLDokCloseListener* m_closeListener = nullptr;
    QPointer<QObject> m_closeGuard;

    // --- building (fmldokmdi.cpp) ----------------------------------------------
    void buildHead();
    void buildFixedPanels();
    void buildFlowPanels();
    void connectHeadFields();
    QWidget* newPanel(const char* name);
    THeadField& addHeadField(QWidget* panel, const char* entry, const char* label, const char* control,
                             QWidget* widget, const char* button = nullptr, const char* companion = nullptr);
    void buildRows();
    void buildBottom();
    void buildTotals();
    void buildControlPanel();
    void buildMenu();
    void buildEArveMenu();
    void buildEDokMenu();
    void buildRowsIoMenu();
    void updateRowsIoMenu();
    QList<TLDokGridColumn> rowsGridColumns() const;
    void buildAltPrintMenus();
    void updateEArveMenu();
    void bindControls();
    void unbindControls();
    void onRowsRecalculated();
    void updateGridCommands(bool editing);
    // The card payments' text of the hint and the question; empty when the
    // document has none (or no terminal answers).
    QString kaardiMakseText(bool* cancelled = nullptr) const;
    QString headText(const QString& field) const;
    QVariant headValue(const QString& field) const;
    zq::registers::TArtikkelPickArgs rowItemPickArgs(const QString& text, const zq::db::DataSet& rows) const;
    bool headOpen() const;

    // --- layout (fmldokmdi_layout.cpp) -------------------------------------------
    void applyLayout();
    void layoutHeadFields();
    void labelHeadField(const QString& fieldName, const QString& caption);
    void layoutTabOrder();
    void layoutFixedPanel(QWidget* panel, const QStringList& entries);
    void layoutFlowPanel(QWidget* panel);
    void layoutTotals();
    void layoutGrids();
    void layoutControlPanel();
    const zq::ui::TFormControlDesc* entry(const QString& name) const;
    void setFieldShown(THeadField& field, bool shown, bool enabled);

    // --- rows and keys (fmldokmdi_rows.cpp) -----------------------------------------
    bool gridKey(QTableView* grid, QKeyEvent* event);
    bool headKey(QWidget* control, QKeyEvent* event);
    QString gridName(QTableView* grid) const;
    zq::db::DataSet* gridDataSet(QTableView* grid) const;
    void commitGridEditor(QTableView* grid);
    int itemColumn(QTableView* grid) const;
    void postRowIfEditing();
    void linkCostWindow(TfmLDokMDI* costWindow, bool commit);

    // --- commands (fmldokmdi_actions.cpp) ---------------------------------------------
    QString pendingCostWindowsText() const;
    bool checkBeforeConfirm();
    void closeWindow();

    TLDokWindowServices& m_services;
    posting::LDokFullDesc& m_formDesc;
    std::shared_ptr<TdmLDokDesktop> m_desktop;
    // The engine's batch pick asks the user with the batch chooser over this
    // window while the window shows the engine.
    std::optional<zq::journal::TKanneBatchPickerScope> m_batchScope;
    bool ChooseBatch(zq::db::QueryDataSet& finder, const zq::journal::TKanneBatchChoice& choice) override;
    // An item text typed into a row that names no item alone opens the item
    // chooser with it, over the row's source warehouse's stock, while the
    // window shows the engine.
    std::optional<TLDokArtikkelPickerScope> m_artikkelPickerScope;
    QString PickArtikkel(const QString& text) override;
    std::unique_ptr<TLDokLists> m_lists;
    std::unique_ptr<zq::db::DataControls> m_controls;
    std::unique_ptr<zq::db::DataSource> m_dsRead, m_dsKaibemaksud, m_dsLisaKulud, m_dsluSihtLadu,
        m_dsluLahteLadu, m_dsluTarneTingimus, m_dsluMakseTingimus, m_dsHinnakiriLU;
    zq::db::DataSetModel* m_readModel = nullptr;
    zq::db::DataSetModel* m_kmModel = nullptr;
    zq::db::DataSetModel* m_lisaKuludModel = nullptr;
    TFlowLayout* m_headLayout = nullptr;
    std::vector<THeadField> m_headFields;
    std::vector<TTotalLine> m_totals;
    QList<QWidget*> m_tabPanels;
    QPointer<TfmLDokMDI> m_masterWindow;
    QMap<int, QPointer<TfmLDokMDI>> m_costWindows;
    int m_masterLinkId = 0;
    int m_closedHeadId = 0;
    bool m_anyValTotalVisible = false;
    bool m_ymardusBaseShown = false, m_yldKuludBaseShown = false;
    bool m_columnMoved = false;
    bool m_closing = false;
    int m_labelHeight = 0, m_editHeight = 0, m_totalsNeed = 0;
    // Keeps the bottom area at the least height it needs (a child of it).
    TLDokBottomArea* m_bottomArea = nullptr;
};

// Who waits for one stock-document window to close, told once: a child of
// its owner, so a close heard after the owner has gone tells nobody, and it
// goes once it has heard.
class TLDokOneCloseListener : public QObject, public TLDokCloseListener {
public:
    TLDokOneCloseListener(QObject& owner, std::function<void(int closedHeadId)> closed);
    void LDokWindowClosed(int closedHeadId) override;
    // A new listener of the window's close, a child of owner.
    static void Listen(TfmLDokMDI& window, QObject& owner, std::function<void(int closedHeadId)> closed);

private:
    std::function<void(int closedHeadId)> m_closed;
};

} // namespace zq::stockdocs
