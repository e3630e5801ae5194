#pragma once

#include "ledger/journal/kanne_window.h"
#include "ui/framework/fmmdibaas.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace zq::db {
class DataControls;
class LookupComboBinding;
class DataSet;
class DataSetModel;
class DataSource;
class Field;
} // namespace zq::db
namespace zq::ui {
class TAttdDropTarget;
}
namespace zq::journal {
class TdmKanne;
enum class KandeState;
} // namespace zq::journal

namespace zq::posting {
class TdmKanneDesktop;
}

namespace zq::finance {

class TKanneRowsModel;
class TKanneWindowHost;
class TfmKanne;

// What a window over a mass posting run's module (one it does not own) asks
// of the run: to go on once the window has let go of the module.
class TKanneContinuation {
public:
    virtual ~TKanneContinuation() = default;
    // Called while the window is destroyed, after it detached the module.
    virtual void ContinueAfter(TfmKanne& window) = 0;
};

// The window of one journal entry over its entry module: header, rows grid,
// totals and balance, footer, and the actions that move the entry through
// its states. The module holds the entry and its rules; the window binds its
// controls to the module's datasets, decides which actions are offered, asks
// the user and reports the module's answers.
class TfmKanne : public zq::ui::TfmMDIBaas, private zq::journal::TKanneSumsView {
    Q_OBJECT
public:
    // ownsModule: closing the window frees the module. continuation (may be
    // null) hears when a window that does not own its module lets it go.
    TfmKanne(zq::ui::TWindowServices& services, TKanneWindowHost& host, QWidget* owner, bool ownsModule,
             zq::journal::TdmKanne* module, TKanneContinuation* continuation = nullptr);
    ~TfmKanne() override;

    // Binds the window to a module; none detaches (the module stays as it is).
    void SetKanne(zq::journal::TdmKanne* module);
    zq::journal::TdmKanne* Kanne() const { return m_kanne; }
    bool OwnsModule() const { return m_ownsModule; }
    // The state of the open entry (0 KEHTIV ... 5 UUS); -1 without a module.
    int GetState() const;
    virtual void UpdateButtons();
    void UpdateSums();
    void UpdateCaption();
    void UpdateTSLinkButton();
    // The names of the document list: "doktype.txt" of the program's folder,
    // else the built-in ones.
    static QStringList builtInDokNimed();

    // Set by a batch driver after construction.
    bool BatchMode = false;

    // --- rows grid (fmkanne_grid.cpp) ----------------------------------------
    void ShowFieldHint(zq::db::Field* field, QLabel* nameLabel, QLabel* descriptionLabel);
    void UpdateColumnHints();
    bool LookupField(zq::db::Field* field);
    QString PickAllkonto(const QString& text);
    void SetRowValue(const QString& fieldName, const QString& value);
    void BalanceRow(int side);
    void UpdateRVKColumn();
    static void EnsureEditing(zq::db::DataSet& dataSet);
    // The field of the grid's current column, nullptr without one.
    zq::db::Field* selectedField() const;
    bool isRvkReadOnly() const { return m_rvkReadOnly; }

    // --- actions (fmkanne_actions.cpp) -------------------------------------------
    void SobibClick();
    void TyhistaClick();
    void MuudaClick();
    void KoopiaButtonClick();
    void KoopiaMenuClick();
    void UusClick();
    void KustutaClick();
    void KustutaRidaClick();
    // The versions of this entry number; the chosen one opens.
    void AjaluguClick();
    void EelmineClick();
    void JargmineClick();
    void KopeeriClick();
    void AsetaClick();
    void StorneeriClick();
    void OtsiPartnerClick();
    void OtsiProjektClick();
    void RemProjektClick();

    // --- header buttons and batch stop (fmkanne_header.cpp) ----------------------
    // The date picker of a date edit's button, for one of the three dates.
    void DateButtonClick(const QString& fieldName);
    // "Uus infokild" dropped down below the "TS" button.
    void ShowTSMenu();
    // Stops the running mass posting: the window takes over its module, so
    // closing it ends the batch instead of going on with the next document.
    void KatkestaBatchClick();
    // "Tee  ajatamiskanded": the balanced entry being edited is spread over
    // the periods the user chooses, one posted entry a period (the first in
    // this entry, the others copies). A period that cannot be written stops
    // the run there; the entries of the earlier periods stay posted.
    void TeeAjatamiskandedClick();

    // --- the entry's attached documents (fmkanne_attd.cpp) -------------------------
    // Only with a journal desktop module. "Lisa": a document chosen in the
    // entry-side attachments list is linked to the entry.
    void LisaAttdClick();
    // "Eemalda": the current link goes; the document stays.
    void KustutaAttdDokClick();
    // "Ava" and a double click: the linked document's window.
    void AvaAttdClick();
    // Files dropped on the window: each a kind the store takes becomes a new
    // document linked to the entry; others are skipped.
    void DropManusFiles(const QStringList& files);
    // The document window opened last from this entry.
    QPointer<QWidget> ManusDokWindow;

    // --- the base window's operations ---------------------------------------------
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    void FillTSParams(QStringList& list) override;
    int GetDokSeisund() override { return GetState(); }
    QString GetDokKoostaja() override;
    bool PdfAllowed() override { return false; }
    bool FormCloseQuery() override;
    void Print(int count) override;
    void Preview() override;
    zq::ui::TfmBaasQReport* CreateReport() override { return nullptr; }

protected:
    TKanneWindowHost& host() const { return m_host; }
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // --- controls ----------------------------------------------------------------
    QLineEdit* dblblKandeNr = nullptr;
    QLineEdit* DBEdit1 = nullptr; // KANDE_KUUP
    QLineEdit* DBEdit3 = nullptr; // DOK_KUUP
    QLineEdit* DBEdit2 = nullptr; // MAKSE_KUUP
    QComboBox* DBLookupComboBox1 = nullptr;
    QLabel* DBText2 = nullptr;
    QComboBox* DBComboBox1 = nullptr;
    QLineEdit* DBEdit4 = nullptr;
    QLineEdit* DBEdit5 = nullptr;
    QPushButton* btOtsiPartner = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;
    QLabel* DBText3 = nullptr;
    QPushButton* btOtsiProjekt = nullptr;
    QPushButton* btRemProjekt = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lbHint = nullptr;
    QLabel* lbNimi = nullptr;
    QLabel* lbDSum = nullptr;
    QLabel* lbKSum = nullptr;
    QLabel* lbDSaldo = nullptr;
    QLabel* lbKSaldo = nullptr;
    QLabel* lbKoostaja = nullptr;
    QLabel* lbKoostatud = nullptr;
    QLabel* lbVersioon = nullptr;
    QLabel* lbSeisund = nullptr;
    QLabel* lbParitolu = nullptr;
    QLabel* lbTehingCaption = nullptr;
    QLabel* lbTehing = nullptr;
    QToolButton* btTSDokumendiLink = nullptr;
    QPushButton* btSobib = nullptr;
    QPushButton* btTyhista = nullptr;
    QPushButton* btMuuda = nullptr;
    QPushButton* btKoopia = nullptr;
    QPushButton* btUus = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btKustutaRida = nullptr;
    QPushButton* btAjalugu = nullptr;
    QPushButton* btEelmine = nullptr;
    QPushButton* btJargmine = nullptr;
    QAction* mnuSobib = nullptr;
    QAction* mnuTyhista = nullptr;
    QAction* mnuMuuda = nullptr;
    QAction* mnuKoopia = nullptr;
    QAction* mnuUus = nullptr;
    QAction* mnuKustuta = nullptr;
    QAction* mnuKustutaRida = nullptr;
    QAction* mnuAjalugu = nullptr;
    QAction* mnuEelmine = nullptr;
    QAction* mnuJargmine = nullptr;
    QAction* mnuKopeeri = nullptr;
    QAction* mnuAseta = nullptr;
    QAction* mnuStorneeri = nullptr;
    QAction* mnuKatkestaBatch = nullptr; // "Katkesta import / masskonteerimine"
    QAction* mnTeeAjatamiskanded = nullptr;
    QWidget* panManusDok = nullptr;
    QTableView* DBGrid2 = nullptr;  // the attachment links
    QPushButton* BitBtn1 = nullptr; // "Lisa"
    QPushButton* btKustutaAttdDok = nullptr;
    QPushButton* btAvaAttd = nullptr;
    zq::ui::TAttdDropTarget* tdtDropManus = nullptr;

    void buildHeader();
    void buildGrid();
    void buildFooter();
    void buildMenu();
    void buildAttachments(QWidget* parent, QGridLayout& layout);
    // Binds the links grid to a journal desktop module's links (none: the
    // panel is hidden and no files are taken).
    void bindAttachments();
    void updateAttdButtons();
    // The module as a journal desktop; null for another module or none.
    posting::TdmKanneDesktop* desktop() const;
    // The current link's document, 0 without one.
    int currentAttdDocId() const;
    void bindControls();
    void unbindControls();
    void setupColumns();
    void applyColumnLayout();
    void onRowsChanged(zq::db::Field* field);
    void onRowsStateChanged();
    bool gridKey(class QKeyEvent* event);
    bool lookupFieldWith(zq::db::Field* field, const QString& text);
    void commitGridEditor();
    // Posts the entry; the refusals with their own message are shown. The
    // module's result.
    int postWithMessages();
    void refreshCorrected(int parandusKandele);
    void closeWindow();
    // The state of the open entry as the entry module's states; -1 without a
    // module.
    zq::journal::KandeState kandeState() const;
    // The rows balance, none is being edited, and there is one at least.
    bool accrualReady() const;
    int headInt(const QString& field) const;
    QString headText(const QString& field) const;
    void focusKandeKuup();
    void loadDokNimed();
    void setupHeaderButtons();
    void connectFullPage(zq::db::LookupComboBinding& binding);
    // Mass posting: "Kas katkestame masskonteerimise ?" before a cancel;
    // false when the user cancelled the question.
    bool askBatchCancel();
    // Stops the plug-in import the window serves and lets go of its module.
    void endImportAndDetach(posting::TdmKanneDesktop& desktop);

    TKanneWindowHost& m_host;
    TKanneContinuation* m_continuation = nullptr;
    zq::journal::TdmKanne* m_kanne = nullptr;
    // The module tells this window of its totals while the window shows it.
    std::optional<zq::journal::TKanneSumsViewScope> m_sumsScope;
    void SumsChanged(zq::journal::TdmKanne&) override { UpdateSums(); }
    bool m_ownsModule = false;
    bool m_inRowsChange = false;
    bool m_inSums = false;
    bool m_rvkReadOnly = false;
    bool m_rowsWereEditing = false;
    std::unique_ptr<zq::db::DataControls> m_controls;
    QList<QMetaObject::Connection> m_moduleConnections;
    std::unique_ptr<zq::db::DataSource> m_dsDokTyyp, m_dsValuuta, m_dsProjekt;
    zq::db::DataSetModel* m_rowsModel = nullptr;
    zq::db::DataSetModel* m_attdModel = nullptr;
    QMetaObject::Connection m_attdLinksChanged;
    TKanneRowsModel* m_rowsView = nullptr;
};

} // namespace zq::finance
