#pragma once

#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/itemhistory/artajalugu.h"
#include "warehouse/itemhistory_ui/itemhistoryhooks.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace zq::db {
class DataSetModel;
class QueryDataSet;
} // namespace zq::db

namespace zq::warehouse {

// An item's movement history: the report query and the opening balance are
// read once into the result table, which the grid, print and export show;
// the popup re-runs the report for another batch or warehouse, here or in a
// new window.
class TfmArtikliAjaluguAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmArtikliAjaluguAru(const TItemReportHooks& hooks, QWidget* owner = nullptr);
    ~TfmArtikliAjaluguAru() override;

    // Set by the opener before the report runs.
    TArtAjaluguParams Params;
    // The batch pick list; tests answer it. Null: the modal list of the
    // finder's rows. The chosen trimmed batch, or none when cancelled.
    std::function<std::optional<QString>(zq::db::DataSet& finder)> ChoosePartii;

    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    TArtAjaluguTable& table() { return *m_table; }
    zq::db::QueryDataSet& quPartiiOtsija() { return *m_partiiOtsija; }

    // --- popup commands -----------------------------------------------------
    void Avalaodokument1Click();
    void mnuKoikPartiidClick();
    void mnuKoikPartiidEraldiClick();
    void mnuValitudPartiiClick();
    void mnuValitudPartiiEraldiClick();
    void mnuKoikLaodClick();
    void mnuValitudLaduClick();
    // Enables the popup's items for the current row.
    void popAruVaadePartiidPopup();

private:
    // Opens the finder at the current row's date and asks for a batch.
    std::optional<QString> choosePartii();
    void fillTable();
    void fillFromQueries();
    // Runs the report for the next parameters; a failed run keeps the
    // earlier ones.
    void rerun(const TArtAjaluguParams& next);

    TItemReportHooks m_hooks;
    std::unique_ptr<TArtAjaluguTable> m_table;
    std::unique_ptr<zq::db::QueryDataSet> m_algSaldo;
    std::unique_ptr<zq::db::QueryDataSet> m_partiiOtsija;
    zq::db::DataSetModel* m_tableModel = nullptr;
    QString m_designedCaption, m_designedJaak;
    QString m_algSaldoSql;
    QMenu* popAruVaadePartiid = nullptr;
    QAction *Avalaodokument1 = nullptr, *mnuKoikPartiid = nullptr, *mnuKoikPartiidEraldi = nullptr,
            *mnuValitudPartii = nullptr, *mnuValitudPartiiEraldi = nullptr, *mnuKoikLaod = nullptr,
            *mnuValitudLadu = nullptr;
};

// Opens a filled history window for the arguments, as the other item
// reports open the history of their current row.
TfmArtikliAjaluguAru* ShowArtikliAjalugu(const TItemReportHooks& hooks, const QString& ArtId,
                                         const QString& OmaLadu, int PartiiValik,
                                         const QString& EsitusValuuta, const QDate& PartiiKolblikKuni,
                                         const QString& Partii, const QDate& KuupKuni,
                                         const QDate& KuupAlates);

} // namespace zq::warehouse
