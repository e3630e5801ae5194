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
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;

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
// balance, the selection bar, and the state of the selected partner. The
// module builds the lists; the window only presents them and passes the
// user's choices on. Windows share their module: it lives while one of them
// does.
class TfmKredProbVorm : public zq::ui::TfmMDIBaas, public TKredProbVormiLiides {
    Q_OBJECT
public:
    TfmKredProbVorm(zq::ui::TWindowServices& services, QWidget* owner,
                    std::shared_ptr<TdmOMReskKredFin> module);
    ~TfmKredProbVorm() override;

    // --- what the module reads --------------------------------------------
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Fin; }
    int GetKliendiHaldurFiltId() const override { return 0; }
    int GetKoostooPartnerFiltId() const override { return 0; }
    int GetVolaMenetlejaFiltId() const override { return 0; }
    bool ConfirmMemoNotOpen(int) override { return true; }

    TdmOMReskKredFin* GetDataModule() const { return m_module.get(); }
    ProbleemiValik GetProbleemiValik() const;
    QDate GetTehaKuupaev() const;
    QDate GetTehtudKuupaev() const;
    int GetPartnerFilterId() const { return m_partnerFilterId; }
    // "Näita": 0 "Tehtud", 1 "Tegemata", 2 "Kõik", 3 "Viimane".
    int GetTegevuseValik() const;

    // --- the window's operations -------------------------------------------
    QString GetIniFileName() override;
    void RegisterSaveControls() override;
    void RefreshData() override;
    virtual void SetDataModule(std::shared_ptr<TdmOMReskKredFin> module);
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
    void Button3Click(); // "Kogu uued"
    void rgNaitaClick();
    void cbAinultProblSaldogaClick();
    void cbArvutaLaenuJaakClick();
    void cbEsitaLepingudEraldiClick();
    void PartneridDBGridTitleClick(int column);
    void PartneridDBGridColumnMoved() { m_columnMoved = true; }
    void PartneridDBGridMouseDown() { m_columnMoved = false; }

    // How a date is picked for a field and a partner for the partner
    // filter; the program's calendar and partner picker unless a test sets
    // its own. The date picker writes the chosen date into the text.
    std::function<bool(QString& text)> SelectDateForControl;
    std::function<QString(const QString& text, int& allkontoNr)> PickPartnerAllkonto;

protected:
    void FormClose() override;
    // Builds the layout rows the variants add to.
    void buildLayout();
    // The grids' columns for the kind of window.
    virtual void layoutPartnerGrid();
    // Re-reads by the mode with the hourglass.
    void openProbleemid(int mode);
    // The toggle of a selection, "Kõik" when the choice was empty.
    void selectWithDate(QLineEdit* edit, QToolButton* button);

    std::shared_ptr<TdmOMReskKredFin> m_module;
    QWidget* panValik = nullptr;
    QWidget* panFiltrid = nullptr;
    QWidget* panTegevused = nullptr;
    QTabWidget* pcPartner = nullptr;
    QTableView* PartneridDBGrid = nullptr;
    zq::db::DataSetModel* m_partnerModel = nullptr;
    QCheckBox* cbArvutaLaenuJaak = nullptr;
    QCheckBox* cbEsitaLepingudEraldi = nullptr;
    QCheckBox* cbAinultProblSaldoga = nullptr;

private:
    QButtonGroup* m_valik = nullptr;
    QToolButton* btUued = nullptr;
    QToolButton* btTeha = nullptr;
    QToolButton* btTehtud = nullptr;
    QToolButton* btPartner = nullptr;
    QToolButton* btKoik = nullptr;
    QPushButton* Button3 = nullptr;
    QLineEdit* DBEditBtn1 = nullptr;
    QLineEdit* DBEditBtn2 = nullptr;
    QLineEdit* DBEditBtn3 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QSplitter* Splitter3 = nullptr;
    QWidget* rgNaita = nullptr;
    QButtonGroup* m_naita = nullptr;
    int m_partnerFilterId = 0;
    bool m_columnMoved = false;
};

// The ledger company's window: the partner list shows the currency too.
class TfmKredProbFin : public TfmKredProbVorm {
    Q_OBJECT
public:
    TfmKredProbFin(zq::ui::TWindowServices& services, QWidget* owner,
                   std::shared_ptr<TdmOMReskKredFin> module);
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Fin; }

protected:
    void layoutPartnerGrid() override;
};

// The warehouse company's window: partner details and comment, the
// client-manager and collection-partner filters and the export choice.
class TfmKredProbLadu : public TfmKredProbVorm {
    Q_OBJECT
public:
    TfmKredProbLadu(zq::ui::TWindowServices& services, QWidget* owner,
                    std::shared_ptr<TdmOMReskKredFin> module);
    ~TfmKredProbLadu() override;
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Ladu; }
    int GetKliendiHaldurFiltId() const override;
    int GetKoostooPartnerFiltId() const override;

    void RegisterSaveControls() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    void SetDataModule(std::shared_ptr<TdmOMReskKredFin> module) override;

    void dblcKliendiHaldurFiltClick();

    // The signed-in user's own client-manager id (the filter's first choice).
    std::function<int()> OmaAgendiId;

protected:
    void layoutPartnerGrid() override;
    TdmOMReskKredLadu* ladu() const;
    void buildLaduLayout();
    static int comboId(const zq::db::LookupComboBinding* binding);

    QComboBox* dblcKliendiHaldurFilt = nullptr;
    QComboBox* dblcKoostooPartnerFilt = nullptr;
    zq::db::LookupComboBinding* m_agentBinding = nullptr;
    zq::db::LookupComboBinding* m_koostooBinding = nullptr;
    QWidget* tsPohiandmed = nullptr;
    QWidget* tsKomment = nullptr;

private:
    QList<QPointer<zq::db::LabelBinding>> m_detailBindings;
    zq::db::MemoBinding* m_kommentBinding = nullptr;
};

// What the leasing window asks of the memo windows (made by the memo
// library): whether one shows a memo, bringing it forward, opening one on a
// stored memo, and making a new memo from the problem's texts.
struct TKredMemoAknad {
    std::function<QWidget*(int memoId)> LeiaMemoAken;
    std::function<void(QWidget* window)> NaitaAken;
    std::function<void(int memoId)> AvaMemo;
    std::function<void(const QVariantMap& genData)> KoostaMemo;
};

// The leasing company's window: the debt-handler filter, the partner's
// contracts and the problem's memos with their generation.
class TfmKredProbLiis : public TfmKredProbLadu {
    Q_OBJECT
public:
    TfmKredProbLiis(zq::ui::TWindowServices& services, QWidget* owner,
                    std::shared_ptr<TdmOMReskKredFin> module, TKredMemoAknad memoAknad = {});
    ~TfmKredProbLiis() override;
    KredVormiLiik VormiLiik() const override { return KredVormiLiik::Liis; }
    int GetVolaMenetlejaFiltId() const override;
    bool ConfirmMemoNotOpen(int memoId) override;
    // After a memo window saved or deleted a memo.
    void MemoChanged(int laekProbId, int memoId, bool deleted);

    void SetDataModule(std::shared_ptr<TdmOMReskKredFin> module) override;

    // The selected problem (its LAEK_PROB_ID, start and end date, account and
    // comment) and its actions, as the problem grid shows them.
    struct ValitudProbleem {
        int LAEK_PROB_ID = 0;
        QDate ALGATATUD;
        QDate LOPETATUD;
        QString KONTO_NR;
        QString KOMMENT;
    };
    struct Tegevus {
        QString KOMMENT_1, KOMMENT_2;
        QDate PLANEERITUD_AEG, TEOSTATUD_AEG;
        QString PLANEERIS_NIMI, TEOSTAS_NIMI;
    };
    // Where the selected problem and its actions come from.
    std::function<ValitudProbleem()> ValitudProbleemFn;
    std::function<QList<Tegevus>()> KoikTegevusedFn;

    void dblcVolaMenetlejaFiltClick();
    void btGenProblMemoClick();
    void dbtLepinguNrClick();
    void btAvaProblMemoClick();

    // The memo generation's texts (steps of "Koosta probl.memo").
    static QVariantMap MemoGenData(const ValitudProbleem& p, const zq::db::DataSet& partner,
                                   const QList<Tegevus>& tegevused);

protected:
    void layoutPartnerGrid() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdmOMReskKredLiis* liis() const;
    void buildLiisLayout();

    TKredMemoAknad m_memoAknad;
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
    zq::db::MemoBinding* m_tegevuskavaBinding = nullptr;
    QPushButton* btAvaProblMemo = nullptr;
};

// Opens the window of the module's kind as an MDI child of area (none: a
// top-level window) and reads it; the module lives while a window uses it.
TfmKredProbVorm* ShowProbleemiVorm(zq::ui::TWindowServices& services, QWidget* area,
                                   std::shared_ptr<TdmOMReskKredFin> module, TKredMemoAknad memoAknad = {});

} // namespace zq::creditcontrol
