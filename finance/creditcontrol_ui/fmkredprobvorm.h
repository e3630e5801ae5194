#pragma once

#include "finance/creditcontrol/omreskkred.h"
#include "ui/framework/fmmdibaas.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMdiArea;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zq::ui {
class TMySQLDataSetFilters;
}

namespace zq::db {
class DataSetModel;
class LookupComboBinding;
class LabelBinding;
class MemoBinding;
} // namespace zq::db

namespace zq::creditcontrol {

// The selection of problems the window asks for ("Näita" is the actions').
enum class ProbleemiValik { Puudub = 0, Koik = 1, Uued = 2, Teha = 3, Tehtud = 4, Partner = 5 };

// The credit-control window: the problem partners with their problem
// balance, the selection bar, the problems of the selected partner, their
// actions and the settlement state. The module builds the lists; the window
// presents them and passes the user's choices on. A window attached to a
// module shares it: the module lives while one of its windows does.
class TfmKredProbVorm : public zq::ui::TfmMDIBaas, public TKredProbVormiLiides {
    Q_OBJECT
public:
    TfmKredProbVorm(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module);
    ~TfmKredProbVorm() override;

    // --- what the module reads --------------------------------------------
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Fin; }
    int GetKliendiHaldurFiltId() const override { return 0; }
    int GetKoostooPartnerFiltId() const override { return 0; }
    int GetVolaMenetlejaFiltId() const override { return 0; }
    bool ConfirmMemoNotOpen(int) override { return true; }
    void BindDataModule(zq::subledger::TdmOMReskMitukontot* module) override;

    TdmOMReskKredFin* GetDataModule() const { return m_module; }
    ProbleemiValik GetProbleemiValik() const;
    QDate GetTehaKuupaev() const;
    QDate GetTehtudKuupaev() const;
    int GetPartnerFilterId() const { return m_partnerFilterId; }
    // "Näita": 0 "Tehtud", 1 "Tegemata", 2 "Kõik", 3 "Viimane".
    int GetTegevuseValik() const;
    // The done toggle's caption by the selected action.
    void UpdateTehtudButton() override;

    // --- the window's operations -------------------------------------------
    QString GetIniFileName() override;
    void RegisterSaveControls() override;
    void RefreshData() override;
    // Attaches this window to the module (none: lets go of it).
    void SetDataModule(TdmOMReskKredFin* module);
    virtual bool CanSortBy(QTableView* grid, const QString& field);
    virtual bool SortByColumnNumber(QTableView* grid, const QString& field);

    // The choices in the module's terms; the module reads them at each build.
    zq::subledger::ProbleemiValikud Valikud() const;

    // --- handlers ------------------------------------------------------------
    void btKoikClick();
    void btTehaClick();
    void btTehtudClick();
    void btPartnerClick();
    void btVarskendaClick() { RefreshData(); }
    void DBEditBtn1BtnClick();
    void DBEditBtn2BtnClick();
    void DBEditBtn3BtnClick();
    void DBEditBtn4BtnClick(); // the planned date of the action
    void Button1Click();       // done / undone
    void Button2Click();       // "Salvesta"
    void Button3Click();       // "Kogu uued"
    void Button4Click();       // "Uus"
    void Button5Click();       // "Loobu"
    void BitBtn3Click();       // "Lõpetatud"
    void btDetailidClick();
    void rgNaitaClick();
    void cbNaitasArveldusiClick();
    void cbAinultProblSaldogaClick();
    void cbArvutaLaenuJaakClick();
    void cbEsitaLepingudEraldiClick();
    void PartneridDBGridTitleClick(int column);
    void PartneridDBGridColumnMoved() { m_columnMoved = true; }
    void PartneridDBGridMouseDown() { m_columnMoved = false; }
    void TegevusedDBGridTitleClick(int column);

protected:
    void FormClose() override;
    // Lets go of the module; each window class calls it in its destructor
    // so that its own bindings go first.
    void detachModule();
    // The grids' columns for the kind of window.
    virtual void layoutPartnerGrid();
    virtual void layoutProblemGrid();
    // Re-reads by the mode with the hourglass.
    void openProbleemid(int mode);
    // After a read: the filter lists show their choice among the rows read.
    virtual void listsRead() {}
    // The toggle of a selection, "Kõik" when the choice was empty.
    void selectWithDate(QLineEdit* edit, QToolButton* button);
    // A date for a filter field from the program's calendar, written into
    // the text; false when none was chosen.
    bool selectDateForControl(QString& text);
    // A partner's sub-account from the program's partner picker: its name,
    // empty when none was chosen.
    QString pickPartnerAllkonto(const QString& text, int& allkontoNr);
    // The settlement summary of the selected partner into its grid.
    void fillKoond();
    // The actions area without the partner pages: "Näita", the action
    // grid, its text and buttons.
    QWidget* actionsArea() const { return panTegevusteNupud; }

    TdmOMReskKredFin* m_module = nullptr;
    // What was made for the bound module; it goes before the module does.
    QList<QPointer<QObject>> m_bound;
    QWidget* panValik = nullptr;
    QWidget* panFiltrid = nullptr;
    QWidget* panTegevused = nullptr;
    QWidget* panTegevusteNupud = nullptr;
    QTabWidget* pcPartner = nullptr;
    QTableView* PartneridDBGrid = nullptr;
    QTableView* ProbleemidDBGrid = nullptr;
    QTableView* TegevusedDBGrid = nullptr;
    QTableView* grArveldused = nullptr;
    QTableView* grKoikTegevused = nullptr;
    zq::db::DataSetModel* m_partnerModel = nullptr;
    zq::db::DataSetModel* m_problemModel = nullptr;
    QCheckBox* cbArvutaLaenuJaak = nullptr;
    QCheckBox* cbEsitaLepingudEraldi = nullptr;
    QCheckBox* cbAinultProblSaldoga = nullptr;
    QCheckBox* cbNaitasArveldusi = nullptr;

private:
    void buildLayout();
    void buildActions(QWidget* parent);
    void buildState(QWidget* parent);

    std::shared_ptr<zq::subledger::TdmOMReskMitukontot> m_hold;
    QButtonGroup* m_valik = nullptr;
    QToolButton* btUued = nullptr;
    QToolButton* btTeha = nullptr;
    QToolButton* btTehtud = nullptr;
    QToolButton* btPartner = nullptr;
    QToolButton* btKoik = nullptr;
    QPushButton* btKoguUued = nullptr;
    QPushButton* btLopetatud = nullptr;
    QLineEdit* DBEditBtn1 = nullptr;
    QLineEdit* DBEditBtn2 = nullptr;
    QLineEdit* DBEditBtn3 = nullptr;
    QLineEdit* DBEditBtn4 = nullptr;
    QLabel* dbtTehtud = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QPushButton* btTegevusTehtud = nullptr;
    QPushButton* btTegevusSalvesta = nullptr;
    QPushButton* btTegevusUus = nullptr;
    QPushButton* btTegevusLoobu = nullptr;
    QPushButton* btDetailid = nullptr;
    QSplitter* splProbleemidTegevused = nullptr;
    QSplitter* splPartneridProbleemid = nullptr;
    QSplitter* splTegevusedSeis = nullptr;
    QWidget* rgNaita = nullptr;
    QButtonGroup* m_naita = nullptr;
    zq::db::DataSetModel* m_actionModel = nullptr;
    zq::db::DataSetModel* m_allActionsModel = nullptr;
    zq::db::DataSetModel* m_koondModel = nullptr;
    std::unique_ptr<zq::db::MemDataSet> m_koond;
    int m_partnerFilterId = 0;
    bool m_columnMoved = false;
    // The sort state of the action lists when the program shares none.
    std::unique_ptr<zq::ui::TMySQLDataSetFilters> m_ownFilters;
};

// The ledger company's window: the partner list shows the currency too.
class TfmKredProbFin : public TfmKredProbVorm {
    Q_OBJECT
public:
    TfmKredProbFin(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module);
    ~TfmKredProbFin() override;
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Fin; }

protected:
    void layoutPartnerGrid() override;
};

// The warehouse company's window: partner details and comment, the
// client-manager and collection-partner filters and the export choice.
class TfmKredProbLadu : public TfmKredProbVorm {
    Q_OBJECT
public:
    // omaAgendiId: the signed-in user's own client-manager id, the filter's
    // first choice (0: none).
    TfmKredProbLadu(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module,
                    int omaAgendiId = 0);
    ~TfmKredProbLadu() override;
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Ladu; }
    int GetKliendiHaldurFiltId() const override;
    int GetKoostooPartnerFiltId() const override;

    void RegisterSaveControls() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    void BindDataModule(zq::subledger::TdmOMReskMitukontot* module) override;

    void dblcKliendiHaldurFiltClick();

protected:
    void layoutPartnerGrid() override;
    void layoutProblemGrid() override;
    void listsRead() override;
    TdmOMReskKredLadu* ladu() const;
    void buildLaduLayout();
    static int comboId(const zq::db::LookupComboBinding* binding);
    void connectFullDropDown(zq::db::LookupComboBinding& binding);

    QComboBox* dblcKliendiHaldurFilt = nullptr;
    QComboBox* dblcKoostooPartnerFilt = nullptr;
    zq::db::LookupComboBinding* m_agentBinding = nullptr;
    zq::db::LookupComboBinding* m_koostooBinding = nullptr;
    int m_omaAgendiId;
    QWidget* tsPohiandmed = nullptr;
    QWidget* tsKomment = nullptr;
};

// What the leasing window asks of the memo windows (made by the memo
// library): whether one shows a memo (none: null), bringing it forward,
// opening one on a stored memo, and making a new memo from the problem's
// texts.
class TKredMemoAknad {
public:
    virtual ~TKredMemoAknad() = default;
    virtual QWidget* LeiaMemoAken(int memoId) = 0;
    virtual void NaitaAken(QWidget* window) = 0;
    virtual void AvaMemo(int memoId) = 0;
    virtual void KoostaMemo(const QVariantMap& genData) = 0;
};

// The leasing company's window: the debt-handler filter, the partner's
// contracts and the problem's memos with their generation.
class TfmKredProbLiis : public TfmKredProbLadu {
    Q_OBJECT
public:
    TfmKredProbLiis(zq::ui::TWindowServices& services, QWidget* owner, TdmOMReskKredFin* module,
                    TKredMemoAknad* memoAknad = nullptr, int omaAgendiId = 0);
    ~TfmKredProbLiis() override;
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Liis; }
    int GetVolaMenetlejaFiltId() const override;
    bool ConfirmMemoNotOpen(int memoId) override;
    // After a memo window saved or deleted a memo.
    void MemoChanged(int laekProbId, int memoId, bool deleted);

    void BindDataModule(zq::subledger::TdmOMReskMitukontot* module) override;

    void dblcVolaMenetlejaFiltClick();
    void btGenProblMemoClick();
    void dbtLepinguNrClick();
    void btAvaProblMemoClick();

    // The memo generation's texts from the selected problem, its partner and
    // all its actions (steps of "Koosta probl.memo").
    static QVariantMap MemoGenData(const zq::db::DataSet& problem, const zq::db::DataSet& partner,
                                   zq::db::DataSet& tegevused);

protected:
    void layoutPartnerGrid() override;
    void listsRead() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdmOMReskKredLiis* liis() const;
    void buildLiisLayout();

    // None: no memo shows elsewhere, opens or is generated.
    TKredMemoAknad* m_memoAknad;
    QComboBox* dblcVolaMenetlejaFilt = nullptr;
    zq::db::LookupComboBinding* m_menetlejaBinding = nullptr;
    QPushButton* btGenProblMemo = nullptr;
    QWidget* tsLepKomment = nullptr;
    QWidget* tsProblMemod = nullptr;
    QTableView* grLepingud = nullptr;
    zq::db::DataSetModel* m_lepingudModel = nullptr;
    QLabel* dbtLepinguNr = nullptr;
    QTableView* grProblMemod = nullptr;
    zq::db::DataSetModel* m_memoModel = nullptr;
    QPlainTextEdit* dbmTegevuskava = nullptr;
    QPushButton* btAvaProblMemo = nullptr;
};

// The maker of the credit-control window the modules call
// (InnerTeeProbleemiVorm, its probleemiVorm): the window of the module's
// kind, an MDI child of area (none: a window of its own), shown. The contract links of a leasing
// module go through the services' link channel. The memo windows outlive
// the maker and its windows.
std::shared_ptr<zq::subledger::ReskVormiTegijad>
KredProbVormiTegija(zq::ui::TWindowServices& services, QMdiArea* area, TKredMemoAknad* memoAknad = nullptr);

} // namespace zq::creditcontrol
