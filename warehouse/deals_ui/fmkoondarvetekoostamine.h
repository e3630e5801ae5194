#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/orders/dokrunaken.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"

#include <QDateTime>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
class TEditBtn;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::orders {
class TArveValjund;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
class TfmLDokMDI;
} // namespace zq::stockdocs
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::deals {

class TKoondArveteKoostamine;

// What the consolidated-invoice window asks of the main window. It
// outlives the window.
class TKoondArveHost : public zq::orders::TKoondArveEArveViis {
public:
    virtual zq::posting::TDokDescSets* DokTypes() = 0;
    // The invoice in its stock-document window, a child of the main window;
    // raises when the window cannot be shown.
    virtual zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) = 0;
    virtual void OpenLDok(int headId) = 0;
    // The output of confirmed invoices; null: none.
    virtual std::unique_ptr<zq::orders::TArveValjund> MakeValjund() = 0;
    // The company's e-invoice sending mode (0 none) and the send command's
    // caption.
    int EArveSaatmisViis(QString& caption) override {
        caption.clear();
        return 0;
    }
    // Sends the confirmed invoice as an e-invoice in the mode: > 0 when
    // sent, 0 when it did not qualify; raises on failure.
    virtual int SaadaEArve(int /*headId*/, int /*mode*/) { return 0; }
};

struct TKoondArveServices {
    zq::ledger::TdmZQMainData* dm = nullptr;
    zq::lookup::TdmOtsija* otsija = nullptr;
    zq::ledger::TdmLaduMainData* ladu = nullptr;
};

// "Koondarvete koostamine": the delivery notes not yet invoiced, grouped
// per partner, currency and consolidating type, and the runs that invoice
// them (TKoondArveteKoostamine does the work).
class TfmKoondArveteKoostamine : public zq::ui::TfmMDIBaas, protected zq::orders::TDokRunAken {
    Q_OBJECT
public:
    TfmKoondArveteKoostamine(zq::ui::TWindowServices& windows, TKoondArveServices services,
                             TKoondArveHost& host, QWidget* owner = nullptr);
    ~TfmKoondArveteKoostamine() override;

    QString GetIniFileName() override;
    QString GetSaveSection() override;
    void RegisterSaveControls() override;
    void RefreshData() override;

    void BuildQueries();
    void StartGeneration(bool allGroups, bool allDocuments);
    void ShowArveForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                            const QStringList& missing);
    void DocWindowClosed(int headId);
    TKoondArveteKoostamine& Run() { return *m_run; }
    // The invoice date kept from run to run.
    QDateTime ArveKuupaev;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The run's questions and what it hands over (TDokRunAken).
    bool RunError(const QString& message) override;
    bool RunAskStop() override;
    void RunShowForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                           const QStringList& missing) override;
    void RunFinished(const QString& summary) override;
    int RunSaadaEArve(int headId, int mode) override;
    void RunOutputError(const QString& message) override;

private:
    void build();
    void groupsChanged();
    void updateButtons();
    void finished(const QString& summary);
    void edPartnerBtnClick();
    void btPuhastaClick();
    void cbSaatelehedValikuliseltClick();
    void DBGrid2DblClick();

    QLineEdit* edKuupFilt = nullptr;
    zq::db::TEditBtn* edPartner = nullptr;
    QCheckBox* cbTarneKohadEraldi = nullptr;
    QPushButton* btOtsi = nullptr;
    QPushButton* btPuhasta = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QSplitter* splDokumendid = nullptr;
    QPushButton* btArvedKoigile = nullptr;
    QPushButton* btArvePartnerile = nullptr;
    QPushButton* btYksArve = nullptr;
    QPushButton* btAvaLDok = nullptr;
    QCheckBox* cbSaatelehedValikuliselt = nullptr;

    TKoondArveServices m_services;
    TKoondArveHost& m_host;
    std::unique_ptr<TKoondArveteKoostamine> m_run;
    zq::db::DataSetModel* m_groups = nullptr;
    zq::db::DataSetModel* m_docs = nullptr;
    bool m_waitCursor = false;
};

} // namespace zq::deals
