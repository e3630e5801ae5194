#pragma once

#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_link.h"
#include "ui/framework/storagekeeper.h"
#include "ui/framework/textdroptarget.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
class TTextDragSource;
class TTextDropTarget;
} // namespace zq::ui

namespace zq::statements {

class TAruStore;

// The statement designer: one description (header and lines) edited in a
// child window of the finance program's main window. The line list above,
// one line at a time in the line editor below; lines are inserted, copied,
// moved and deleted (refused while other lines refer to the line); a menu
// puts formula tokens into the formula in focus; the "Sum" labels drag a
// cell of the stored description as a statement link, which a formula of
// another description takes as a reference ("Oma12:R5:Sum3"). Opening and
// saving go through the description stores of the central and the company
// database and ".zqa" files.
class TfmDesign : public QWidget, private zq::ui::TTextDropReceiver {
    Q_OBJECT
public:
    TfmDesign(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
              QWidget* owner = nullptr);
    ~TfmDesign() override;

    // --- opening and saving (fmdesign_store.cpp) ----------------------------
    // From the file when one is named; else row aruId of the company's
    // database (companyCode set) or of the central one. true when the
    // description was read (the caller shows the window, else frees it).
    bool LaeAruanne(const QString& fileName, int aruId, int historyId, const QString& companyCode);
    // Into the file when one is named; else row aruId of the company's
    // database (companyCode: the open company's code) or of the central one
    // (administrators only, after a confirmation). A refused or failed save
    // leaves the stored row and the source as they were and the description
    // modified.
    void SalvestaAruanne(const QString& fileName, int aruId, const QString& companyCode);
    // Saves to the current source; tells when the description stays modified.
    void Salvesta();
    // The pickers and the chart-kind edit as the source allows.
    void UuendaNupud();
    void UpdateCaption();

    // --- header and line editor (fmdesign_lines.cpp) -------------------------
    void PaisKontrollidesse();
    void PaisKontrollidest();
    void ReaKontrollidesse(TAruMasterRida* line);
    void ReaKontrollidest();
    void TyhjendaReaEdit();
    // Takes the line in edit into its line, then shows line index.
    void EditRida(int index);

    // The commands of the buttons beside the line list.
    void EditClick();
    void SailitaClick();
    void LoobuClick();
    void LoppuClick();
    void LisaUusRidaClick();
    void KopeeriClick();
    void AsetaClick();
    void LisaKoopiaClick();
    void KoopiaLoppuClick();
    void YlesClick();
    void AllaClick();
    void KustutaClick();

    // --- tokens, pickers and links (fmdesign_tokens.cpp) ---------------------
    // Inserts token code into the token target as the menu does.
    void InsertToken(int code);
    QMenu* TokenMenu() const { return m_tokenMenu; }
    // Picks a value for filter edit number (1..20) and inserts it.
    void PickFilter(int number);
    void PickKontoplaaniLiik();
    QString TeeSummaLink(int k) const;
    // The reference of a dropped link text; false (the failure shown when
    // showErrors) when it is no fitting link.
    bool LoeSummaLink(const QString& text, bool showErrors, QString& reference) const;

    // --- state --------------------------------------------------------------
    TAruanne& Aruanne() { return m_aru; }
    bool IsModified() const { return m_modified; }
    bool IsLineModified() const { return m_lineModified; }
    TAruMasterRida* LineInEdit() const { return m_edited; }
    const TAruMasterRida* CopyBuffer() const { return m_buffer.get(); }
    QLineEdit* TokenTarget() const { return m_tokenTarget; }
    const zq::ui::TStorageKeeper& Source() const { return m_keeper; }
    TAruSource LinkSource() const;
    bool IsCompanyDescription() const { return !m_keeper.FirKood.trimmed().isEmpty(); }
    // The lookup kind of each filter edit (0: none), fixed at creation.
    int FilterKind(int number) const { return m_filterKinds.at(size_t(number - 1)); }

    // The close query: Yes saves and closes only when saved, No closes,
    // Cancel stays.
    bool CloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_mainData;
    zq::ui::TStorageKeeper m_keeper;

    // The store of the source's database, made for one operation.
    std::unique_ptr<TAruStore> companyStore() const;
    std::unique_ptr<TAruStore> centralStore() const;
    bool isAdmin() const;
    QString openCompanyCode() const;
    // The chart kind into its edit, marking nothing.
    void showChartKind(const QString& kind);
    void clearModified() { m_modified = false; }

private:
    // The sums' drop target: a statement link dropped on a sum's edit while
    // a row is chosen.
    void OnDragOver(QWidget* sender, QPoint point, zq::ui::TDropShift shift, bool& accept) override;
    void OnDrop(QWidget* sender, QPoint point, zq::ui::TDropShift shift, const QString& text) override;
    void buildLayout();
    QWidget* buildHeader();
    QWidget* buildListButtons();
    QWidget* buildSums();
    QWidget* buildFilters();
    QWidget* buildLineOptions();
    void buildTokenMenu();
    void buildLinks();
    void trackChanges();
    void setModified() { m_modified = true; }
    void setLineModified();
    void updateCopyButtons();
    void refreshListEntry(int index);
    void fillList();
    int selectedIndex() const;
    void selectIndex(int index);
    void insertLine(int index, std::unique_ptr<TAruMasterRida> line);
    bool intoLineEditor(const QLineEdit* edit) const;
    QLineEdit* sumEditAt(const QPoint& globalPos) const;
    void nameEditLeft();

    TAruanne m_aru;
    TAruMasterRida* m_edited = nullptr;
    std::unique_ptr<TAruMasterRida> m_buffer;
    bool m_modified = false;
    bool m_lineModified = false;
    // While controls are filled by the program, their changes mark nothing.
    bool m_filling = false;
    QLineEdit* m_tokenTarget = nullptr;
    // The never shown rate-day settings, written back as they were loaded.
    RateDay m_lineRateDay = RateDay::Puudub;
    std::array<int, kFilterCount> m_filterKinds{};

    // --- controls --------------------------------------------------------
    QLineEdit* edAruNimi = nullptr;
    QLineEdit* edAruTiitel = nullptr;
    QLineEdit* edKplaan = nullptr;
    QToolButton* btKplaan = nullptr;
    QListWidget* lbRead = nullptr;
    QPushButton* btLisa = nullptr;
    QPushButton* btLoppu = nullptr;
    QPushButton* btYles = nullptr;
    QPushButton* btAlla = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btSailita = nullptr;
    QPushButton* btLoobu = nullptr;
    QPushButton* btKopeeri = nullptr;
    QPushButton* btAseta = nullptr;
    QPushButton* btLisaKoopia = nullptr;
    QPushButton* btKoopiaLoppu = nullptr;
    QLineEdit* edKehtivAlates = nullptr;
    QLineEdit* edKehtivKuni = nullptr;
    QLineEdit* edReaNr = nullptr;
    QLineEdit* edReaString = nullptr;
    QGroupBox* gbSummad = nullptr;
    std::array<QLabel*, kSumCount> lbSum{};
    std::array<QLineEdit*, kSumCount> edSum{};
    std::array<QLineEdit*, kFilterCount> edFilter{};
    std::array<QToolButton*, kFilterCount> btFilter{};
    QCheckBox* cbBold = nullptr;
    QCheckBox* cbItalic = nullptr;
    QComboBox* cbGrAlus = nullptr;
    QLineEdit* edKoef = nullptr;
    QGroupBox* rgEelmiselt = nullptr;
    std::array<QRadioButton*, 3> rbEelmiselt{};
    QCheckBox* cbMuudaMark = nullptr;
    QCheckBox* cbNaita = nullptr;
    QCheckBox* cbNaitaNullid = nullptr;
    QCheckBox* cbOnVeerutiitel = nullptr;
    QComboBox* cbTeineDD = nullptr;
    QLineEdit* edDetExpSummad = nullptr;
    QToolButton* btDetExpSummad = nullptr;
    QMenu* m_tokenMenu = nullptr;
    QMenu* m_saldodMenu = nullptr;
    zq::ui::TTextDropTarget* m_dropTarget = nullptr;
    std::array<zq::ui::TTextDragSource*, kSumCount> m_dragSources{};
};

// The designer as the main window opens it ("Aruanne"), with the save menu
// "&Dokument": "Salvesta", and "Salvesta nimega" into the company's
// database, the central database or a file.
class TfmDesignTP : public TfmDesign {
    Q_OBJECT
public:
    TfmDesignTP(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                QWidget* owner = nullptr);

    void SalvestaFirmaBaasi();
    void SalvestaYldBaasi();
    void SalvestaFaili();

    QMenuBar* MainMenu() const { return m_menuBar; }

private:
    QMenuBar* m_menuBar = nullptr;
};

} // namespace zq::statements
