#pragma once

#include "ui/framework/formdesc_store.h"
#include "ui/framework/storagekeeper.h"
#include "warehouse/reports/aruanne.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {
struct TWindowServices;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::reports {

// The main window's rebuild of the document-type menus after a save into
// a database.
class TLaruDokTyybid {
public:
    virtual ~TLaruDokTyybid() = default;
    virtual void RefreshDokTypes() = 0;
};

// What the description editors use of the program; all of it outlives them.
struct TLaruDescServices {
    // The chooser's services; its main data module holds the L_ARU queries
    // of both databases, the open company's code and the administrator mark.
    zq::ui::TWindowServices* windowServices = nullptr;
    // Null: no menu is rebuilt.
    TLaruDokTyybid* dokTyybid = nullptr;
};

// Where "Salvesta nimega" writes.
enum class TLaruSaveTarget : int { File = 1, Company = 2, Central = 3 };

// The editor of one designable warehouse or cash report description: the
// head, the list of groups with the controls common to every group, the sum
// columns of the current group with the variable popup of their formulas,
// and the storage target with its save commands. The description itself and
// the kind's own group controls belong to the kind editors.
//
// Invariant: showing (a description, a group, a sum) never changes Changed;
// editing a control, a sum or a group command sets it; writing or reading a
// stream clears it.
class TfmLaruDescBaas : public QWidget, private zq::ui::TFormDescRowClient {
    Q_OBJECT
public:
    ~TfmLaruDescBaas() override;

    // --- the virtual operations, in the order of their slots ---------------
    virtual void ShowSum(AruSumDef* sum);
    virtual void StoreSum(AruSumDef* sum);
    virtual void ShowGroup(AruGrupp* group, int index);
    virtual void StoreGroup(AruGrupp* group);
    // Nothing for an index outside the current group's sums.
    virtual AruSumDef* GetSum(int index) = 0;
    // "Out of bounds" outside the group list.
    virtual AruGrupp* GetGroup(int index) = 0;
    virtual void UpdateControls();
    virtual void UpdateCaption();
    virtual void WriteToStream(QIODevice& stream) = 0;
    virtual void ReadFromStream(QIODevice& stream) = 0;
    virtual void ShowReport() = 0;
    virtual void StoreReport() = 0;
    virtual void StoreDbFields(zq::db::DataSet& row) = 0;
    virtual QString GetAruNimi() const = 0;
    virtual QString GetAruTiitel() const = 0;
    // -1 for either count means 4.
    virtual void NewReport(int groupCount, int sumCount) = 0;
    virtual void ClearReport() = 0;
    virtual int GetAruTyyp();
    zq::db::QueryDataSet& GetFirmaQuery();
    zq::db::QueryDataSet& GetYldQuery();
    zq::db::DataSource& GetFirmaDataSource();
    zq::db::DataSource& GetYldDataSource();
    zq::db::Transaction& GetFirmaTransaction();
    zq::db::Transaction& GetYldTransaction();
    virtual int GetValikuAruTyyp() { return GetAruTyyp(); }

    // --- storage -----------------------------------------------------------
    // The row L_ARU_ID = id (with historyId > 0 that version of the
    // history); source is the company code, empty for the central database.
    // A missing row tells the user; a stream that cannot be read (damaged,
    // newer, without groups) fails silently. The storage target is set
    // either way.
    bool LoadFromDb(zq::db::QueryDataSet& query, int id, int historyId, const QString& source);
    // Writes into the existing row. A failure leaves the row and the
    // description (Changed among it) as they were.
    bool SaveToDb(zq::db::QueryDataSet& query, int id, const QString& source);
    // "Salvesta": the file or row the description came from or went to last.
    void Save(bool mayOverwriteCentral);
    // "Salvesta nimega"; target as TLaruSaveTarget's codes, any other raises.
    void SaveAs(int target);
    // The file of the storage target, replaced whole or not at all.
    void SaveToFile();
    // Whether the target is a file (then it was written).
    bool SaveToCurrentFile();
    // The save dialog, then SaveToFile; false on Cancel.
    bool SaveToFileAs();

    bool isChanged() const { return Changed; }
    int currentGroupIndex() const { return CurGroupIndex; }
    int currentSumIndex() const { return CurSumIndex; }
    zq::ui::TStorageKeeper& storageKeeper() { return Keeper; }
    // Whether the window may close (asks when there are unsaved changes).
    bool FormCloseQuery();

protected:
    TfmLaruDescBaas(TLaruDescServices& services, QWidget* owner);

    // --- handlers ----------------------------------------------------------
    void lbAruGrupidClick();
    void lbSummadClick();
    void btSummaEtteClick();
    void btSummaTahaClick();
    void btNewSummaClick();
    void btDelSummaClick();
    void Yx1Click(const QString& caption);
    void edTitleChange();
    void cbNaitaKoodClick() { edTitleChange(); }
    void comGruppAlusChange() { edTitleChange(); }
    void Salvesta1Click();
    void Firmaamdmebaasi1Click() { SaveAs(int(TLaruSaveTarget::Company)); }
    void ldisesseandmebaasi1Click() { SaveAs(int(TLaruSaveTarget::Central)); }
    void Faili1Click() { SaveToFileAs(); }
    void closeEvent(QCloseEvent* event) override;

    // --- what the kind editors share ----------------------------------------
    // The description as the common operations see it (none before the
    // first NewReport or read).
    virtual AruanneCore* core() const = 0;
    // The parts of ShowReport and StoreReport that do not depend on the kind.
    void showReportHead(AruanneCore& aru);
    void storeReportHead(AruanneCore& aru);
    // The sum list of the group, its first row selected and shown.
    void showGroupSums(AruGrupp& group);
    // The group list refilled with the names, the row selected.
    void fillGroupList(int selected);
    // Connects the control's change to edTitleChange.
    void watch(QCheckBox* box);
    void watch(QLineEdit* edit);
    // Rebuilds PopupMenu1 for the group at the index.
    void buildVariablePopup(int index);
    // Runs the show with Changed kept as it was before.
    template <typename F> void keepingChanged(F&& show) {
        const bool was = Changed;
        show();
        Changed = was;
    }

    TLaruDescServices& m_services;
    zq::ui::TStorageKeeper Keeper;
    bool Changed = false;
    int CurGroupIndex = -1;
    int CurSumIndex = -1;

    // Head panel.
    QWidget* pnAruPais = nullptr;
    QLineEdit* edTitle = nullptr;
    QLineEdit* edAruNimi = nullptr;
    QPlainTextEdit* mDescription = nullptr;
    QLineEdit* edDokTypes = nullptr;
    QLineEdit* edsTehLiigid = nullptr;
    // Group panel.
    QWidget* pnAruGrupid = nullptr;
    QListWidget* lbAruGrupid = nullptr;
    QHBoxLayout* groupButtons = nullptr; // where the kind editors add theirs
    QPushButton* btGruppEtte = nullptr;
    QPushButton* btGruppTaha = nullptr;
    QLineEdit* edGrupiNimi = nullptr;
    QLineEdit* edGeoupName = nullptr;
    QGroupBox* gbYldTingimused = nullptr;
    QVBoxLayout* yldTingimused = nullptr; // the kind editors' flags go here
    QLineEdit* edGruppDokTypes = nullptr;
    QCheckBox* cbDokNaguEelmisel = nullptr;
    QLineEdit* edGruppTehLiigid = nullptr;
    QCheckBox* cbNaitaKood = nullptr;
    QLineEdit* edKoodTiitel = nullptr;
    QCheckBox* cbNaitaNimi = nullptr;
    QLineEdit* edNimeTiitel = nullptr;
    QComboBox* comGruppAlus = nullptr;
    QRadioButton* rbNaitaKoik = nullptr;
    QRadioButton* rbNaitaEsimesed = nullptr;
    QLineEdit* edEsimesed = nullptr;
    QCheckBox* cbYksikTehingud = nullptr;
    QCheckBox* cbPeidaNullRead = nullptr;
    QCheckBox* cbUueltLehelt = nullptr;
    QLineEdit* edSorteeri = nullptr;
    QLineEdit* edLisaVeerg1 = nullptr;
    QLineEdit* edLisaVeerg1Tiitel = nullptr;
    QLineEdit* edLisaVeerg2 = nullptr;
    QLineEdit* edLisaVeerg2Tiitel = nullptr;
    // Sum panel.
    QWidget* pnAruSummad = nullptr;
    QListWidget* lbSummad = nullptr;
    QPushButton* btSummaEtte = nullptr;
    QPushButton* btSummaTaha = nullptr;
    QPushButton* btNewSumma = nullptr;
    QPushButton* btDelSumma = nullptr;
    QLineEdit* edSumTitle = nullptr;
    QLineEdit* edSumFormula = nullptr;
    QCheckBox* cbHide0 = nullptr;
    QCheckBox* cbTotal = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;

private:
    void buildControls();
    void buildHead(QVBoxLayout* top);
    void buildGroupPanel(QVBoxLayout* top);
    void buildSumPanel(QVBoxLayout* top);
    void buildMenu();
    void fillSumList(int selected);
    void moveSum(int by);
    void addVariables(QMenu* menu, const AruGrupp& group, const QString& prefix);
    zq::ui::TFormDescRow rowFor(int id, int historyId, const QString& source);
    zq::maindata::TdmMainData& mainData() const;
    void refreshDokTypes();

    // TFormDescRowClient
    void loadDescription(QIODevice& stream) override { ReadFromStream(stream); }
    void readDescriptionHead() override { StoreReport(); }
    QString descriptionField(const QString& field) const override;
    void saveDescription(QIODevice& stream) override { WriteToStream(stream); }
};

} // namespace zq::reports
