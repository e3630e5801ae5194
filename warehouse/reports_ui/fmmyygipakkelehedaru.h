#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/reports/laofixaru.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class QueryDataSet;
class TEditBtn;
} // namespace zq::db
namespace zq::reports {
class TfmLAruPrintSetup;
}
namespace zq::ui {
class TdmLihtAruanne;
}

namespace zq::warehouse {

// What the packing-list window asks of the program: opening a stock
// document by its head id, and the warehouse look-up (kind 8) and the
// partner look-up (kind 14), which answer key and name, or nothing. None:
// nothing opens and nothing is picked.
class TPakkeLehedHost {
public:
    virtual ~TPakkeLehedHost() = default;
    virtual void OpenLDok(int headId) = 0;
    virtual std::optional<std::pair<QString, QString>> Pick(int kind, const QString& text) = 0;
};

// "Müükidele pakkelehed": the saved documents that take goods out of a
// warehouse to a partner on the chosen day, the rows of the current one to
// pick (stocked items with a positive quantity and their main location),
// and their packing lists, for every listed document or the current one.
class TfmMyygiPakkeLehedAru : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    explicit TfmMyygiPakkeLehedAru(zq::ui::TWindowServices& services, TPakkeLehedHost* host = nullptr,
                                   QWidget* owner = nullptr);
    ~TfmMyygiPakkeLehedAru() override;

    // Runs the print setup; tests answer it. Null: the dialog's own exec.
    std::function<bool(zq::reports::TfmLAruPrintSetup&)> ExecPrintSetup;

    void Search();
    void btOtsiClick() { Search(); }
    void btPuhastaClick();
    void DBGrid2DblClick();
    void btTrykiKoikClick();
    void btTrykiAktiivneClick();

    void RegisterSaveControls() override;
    zq::ui::TfmBaasQReport* CreateReport() override;
    void RefreshData() override;
    bool AskCopiesOnPrint() override { return !m_oneCopy; }

    zq::db::QueryDataSet& quDokumendid() { return *m_dok; }
    zq::db::QueryDataSet& quDokRead() { return *m_read; }

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void quDokumendidAfterOpen();
    void openRows();
    void updateButtons();
    void pick(zq::db::TEditBtn* edit, int kind);

    TPakkeLehedHost* m_host;
    std::unique_ptr<zq::ui::TdmLihtAruanne> m_reading;
    zq::db::QueryDataSet* m_dok = nullptr;
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::DataSetModel* m_dokModel = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;
    TPakkeLehedSql m_sql;
    // The filters of the last search, for the print heading.
    TPakkeLehedFilter m_last;
    bool m_currentOnly = false;
    bool m_oneCopy = false;

    zq::db::TEditBtn* edKuupFilt = nullptr;
    QLineEdit* edDokNrFilt = nullptr;
    zq::db::TEditBtn* edLahteLaduFilt = nullptr;
    zq::db::TEditBtn* edPartnerFilt = nullptr;
    QPushButton* btOtsi = nullptr;
    QPushButton* btPuhasta = nullptr;
    QPushButton* btTrykiKoik = nullptr;
    QPushButton* btTrykiAktiivne = nullptr;
    QPushButton* btAvaDokument = nullptr;
    QSplitter* gridSplitter = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
};

} // namespace zq::warehouse
