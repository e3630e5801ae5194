#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/orders/openorderqueries.h"
#include "warehouse/orders_ui/volastellimusedlistid.h"

#include <QDateTime>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;

namespace zq::db {
class MemDataSet;
class TEditBtn;
class Transaction;
} // namespace zq::db
namespace zq::ui {
class TdmBaasTxtExport;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TDokDescSets;
class TdmLDokDesktop;
class TfmLDokMDI;
} // namespace zq::stockdocs

namespace zq::warehouse {
class TdmLaduMainData;
}

namespace zq::orders {

class TArveValjund;
struct TArveValjundSeaded;
class TVolasTellimusedRun;

// What the open-orders window takes from the program: the modules. Both
// outlive the window.
struct TVolasTellimusedServices {
    zq::ledger::TdmZQMainData* dm = nullptr;
    zq::lookup::TdmOtsija* otsija = nullptr;
    zq::warehouse::TdmLaduMainData* ladu = nullptr; // may be null
};

// What the open-orders window asks of the main window: the open company's
// document types and the main window's stock-document windows. It outlives
// the window.
class TVolasTellimusedHost {
public:
    virtual ~TVolasTellimusedHost() = default;
    // The open company's document types; null when none are read.
    virtual zq::stockdocs::TDokDescSets* DokTypes() = 0;
    // A document of the run shown for confirmation, as a child of the main
    // window; null when it could not be shown.
    virtual zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) = 0;
    // An order opened in its stock-document window on the row of that
    // row number (L_DOK_REA_NUM; 0: wherever it opens).
    virtual void OpenLDok(int headId, int reaNum) = 0;
    // The workstation's default warehouse of the preferences.
    virtual QString DefaultLadu() = 0;
    // The item's stock per warehouse (on the warehouse when 0 or more), in
    // the window's transaction.
    virtual void ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId) = 0;
    // What the run's output of a confirmed document needs (printing, PDF
    // files, e-mail); null: the run confirms without output.
    virtual std::unique_ptr<TArveValjund> MakeValjund() = 0;
};

// "Võlas müügitellimused" / "Võlas ostutellimused": what was ordered and not
// yet delivered, per partner and item, with the stock and the oldest open
// order, and the open order rows behind each line. The sales window also
// makes the deliveries ("Arved kõigile", "Arve ühele") through
// TVolasTellimusedRun.
class TfmVolasTellimused : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmVolasTellimused(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                       TVolasTellimusedHost& host, QWidget* owner, TellSuund suund);
    ~TfmVolasTellimused() override;

    TellSuund Suund() const { return m_suund; }
    void Otsi();
    void StartGeneration(bool allPartners);
    bool Running() const;

    QString GetIniFileName() override;
    QString GetSaveSection() override;
    void RegisterSaveControls() override;
    void RefreshData() override;
    // The lists as text, printed or previewed through the text print.
    void Print(int count) override;
    void Preview() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    // The stock per warehouse of the current item row (Ctrl+J).
    void ShowArtLaojaagid();

    // --- filter ---------------------------------------------------------
    // --- lists and buttons ----------------------------------------------------

    TVolasTellimusedModel& upperModel() { return *m_upper; }
    TVolasTellimusedModel& lowerModel() { return *m_lower; }
    TTellimusteReadModel& orderRowsModel() { return *m_orderRows; }
    // The filter of the last search.
    const OpenOrderFilter& LastFilter() const { return m_filter; }
    // The invoice date kept from run to run.
    QDateTime ArveKuupaev;
    QString TehLiikKood;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblPartner = nullptr;
    zq::db::TEditBtn* edPartner = nullptr;
    zq::db::TEditBtn* edArtHankija = nullptr;
    zq::db::TEditBtn* edArtikkel = nullptr;
    zq::db::TEditBtn* edArtGrupp = nullptr;
    zq::db::TEditBtn* edLadu = nullptr;
    QCheckBox* cbTarneKohadEraldi = nullptr;
    QComboBox* rgrGrupeeriPartArt = nullptr;
    QCheckBox* cbAinultPositVolg = nullptr;
    QCheckBox* cbTellimusedEraldi = nullptr;
    QLabel* lblTarneTahtaeg = nullptr;
    zq::db::TEditBtn* edTarneTahtaegAlates = nullptr;
    zq::db::TEditBtn* edTarneTahtaegKuni = nullptr;
    QPushButton* btOtsi = nullptr;
    QPushButton* btPuhasta = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* dgrAruRead = nullptr;
    QWidget* panArved = nullptr;
    QPushButton* btArvedKoigile = nullptr;
    QPushButton* btArvePartnerile = nullptr;
    QCheckBox* cbLubaOsitiTarne = nullptr;
    QCheckBox* cbTellimusedValikuliselt = nullptr;
    QCheckBox* cbLubaLaduMiinusesseTarne = nullptr;
    QPushButton* btAvaTellimus = nullptr;
    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;

    void build();
    QWidget* buildFilterPanel();
    QWidget* buildArvedPanel();
    void btPuhastaClick();
    void rgrGrupeeriPartArtChange();
    void cbTellimusedValikuliseltClick();
    OpenOrderFilter readFilter();
    void showLists(const OpenOrderLine* keep);
    void upperChanged();
    void lowerChanged();
    void setColumns();
    void dgrAruReadDblClick();
    // The picker of the edit's lookup kind; a chosen key goes into the edit.
    void edPartnerBtnClick(zq::db::TEditBtn* edit, int kind);
    // The calendar of a date edit; the chosen day goes into the edit.
    void edTarneTahtaegKuniBtnClick(zq::db::TEditBtn* edit);
    // The item of the current item row (the lower list grouped by partner,
    // the upper one grouped by item); empty when there is none.
    QString currentArtId() const;
    void fillExportData();
    // The run (fmvolastellimused_run.cpp).
    bool chooseTehLiik(bool allPartners);
    bool askParams(bool allPartners, const OpenOrderLine* current, bool& kinnitaKohe,
                   TArveValjundSeaded& valjund);
    // The output of a run that confirms at once: the mail settings checked
    // and the target folder chosen; null when nothing is to be done, false
    // when the run must not start.
    bool prepareValjund(TArveValjundSeaded& seaded, std::unique_ptr<TArveValjund>& valjund);
    int runIndexOf(const TVolasTellimusedRun& run, const OpenOrderLine& line) const;
    void wireRun(TVolasTellimusedRun& run);
    void finishRun(const QString& summary);

    TVolasTellimusedServices m_volas;
    TVolasTellimusedHost& m_host;
    TellSuund m_suund;
    OpenOrderFilter m_filter;
    bool m_searched = false;
    TVolasTellimusedListid m_listid;
    std::unique_ptr<zq::db::Transaction> trAruanne;
    TVolasTellimusedModel* m_upper = nullptr;
    TVolasTellimusedModel* m_lower = nullptr;
    TTellimusteReadModel* m_orderRows = nullptr;
    std::vector<int> m_lowerRows;
    std::unique_ptr<TVolasTellimusedRun> m_run;
    // The lists as the text export and print read them, filled at each export.
    std::unique_ptr<zq::db::MemDataSet> m_exportUpper, m_exportLower, m_exportRows;
    bool m_tehLiikOnlyOne = false;
};

} // namespace zq::orders
