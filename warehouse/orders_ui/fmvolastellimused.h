#pragma once

#include "warehouse/orders/openorderqueries.h"
#include "warehouse/orders_ui/fmorderrunwindow.h"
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
}
namespace zq::ui {
class TdmBaasTxtExport;
}

namespace zq::orders {

struct TArveValjundSeaded;
class TVolasTellimusedRun;

// "Võlas müügitellimused" / "Võlas ostutellimused": what was ordered and not
// yet delivered, per partner and item, with the stock and the oldest open
// order, and the open order rows behind each line. The sales window also
// makes the deliveries ("Arved kõigile", "Arve ühele") through
// TVolasTellimusedRun.
class TfmVolasTellimused : public TfmOrderRunWindow {
    Q_OBJECT
public:
    TfmVolasTellimused(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                       TVolasTellimusedHost& host, QWidget* owner, TellSuund suund);
    ~TfmVolasTellimused() override;

    TellSuund Suund() const { return m_suund; }
    void Otsi();
    void StartGeneration(bool allPartners);
    bool Running() const;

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
    // The run's questions: stop after a document not saved, the document in
    // its stock-document window (the run goes on when that window has
    // closed, counting it when it was confirmed there), the customer's
    // requested delivery day, the summary at the end.
    bool RunAskStop() override;
    // A mailing error of the run's output, shown while the run goes on.
    void RunOutputError(const QString& message) override;
    void RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                           const QStringList& missing) override;
    TarneKuupaevAnswer RunAskTarneKuupaev(const QDate& soovitud, const QDate& dokKuup) override;
    void RunFinished(const QString& summary) override;
    void finishRun(const QString& summary);

    TellSuund m_suund;
    OpenOrderFilter m_filter;
    bool m_searched = false;
    TVolasTellimusedListid m_listid;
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
