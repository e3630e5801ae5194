#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/webshop/veebipoerun.h"
#include "warehouse/webshop/veebipoetellimused.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTabWidget;

namespace zq::db {
class DataSetModel;
}
namespace zq::stockdocs {
class TfmLDokMDI;
}

namespace zq::webshop {

// What the orders window asks of the main window.
class TVeebiPoeTellimusedHost {
public:
    virtual ~TVeebiPoeTellimusedHost() = default;
    // The document shown in a stock-document window of the main window,
    // which takes the engine; null when it could not be shown.
    virtual zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine) = 0;
    virtual void OpenLDok(int headId) = 0;
    // The partner picker (lookup kind 14) with the typed text: the chosen
    // partner's id and name, false when none was chosen.
    virtual bool PickPartner(const QString& text, QString& id, QString& name) = 0;
};

// "Veebipoe tellimused": the web shop's orders with filters, their rows and
// payments, their states, and the making of their prepayment notices and
// goods issues.
class TfmVeebiPoeTellimused : public zq::ui::TfmMDIBaas, public TVeebiPoeRunAken {
    Q_OBJECT
public:
    TfmVeebiPoeTellimused(zq::ui::TWindowServices& windows, TVeebiPoeRunServices services,
                          TVeebiPoeTellimusedHost& host, QWidget* owner = nullptr);
    ~TfmVeebiPoeTellimused() override;

    TdmVeebiPoeTellimused& Orders() const { return *m_orders; }
    TVeebiPoeRun& Run() const { return *m_run; }

    void Search();
    void UpdateButtons();
    void btEttemaksuTeadeClick();
    void btKaubaValjastusClick(bool allOrders);
    void btEttemLaekunudClick();
    void btAraJaanudClick();
    void btPuhastaClick();
    void LinkedFormChanged(QObject* sender, int event) override;
    void OnDocumentWindowClosed(bool saved);
    void RefreshData() override;

    QString GetIniFileName() override;
    QString GetSaveSection() override { return QStringLiteral("W_ORDERS"); }
    void RegisterSaveControls() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildFilterPanel();
    TVeebiTellimusFilter filter() const;
    // The run's window: its documents shown and opened here, the window
    // disabled while it runs.
    void OnShowDocument(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine,
                        const QStringList& missing) override;
    void OnOpenLDok(int headId) override { m_host.OpenLDok(headId); }
    void OnRunning(bool running) override;
    void ordersGridDblClick(const QModelIndex& index);
    void pickPartner();

    TVeebiPoeRunServices m_services;
    TVeebiPoeTellimusedHost& m_host;
    std::unique_ptr<TdmVeebiPoeTellimused> m_orders;
    std::unique_ptr<TVeebiPoeRun> m_run;
    zq::db::DataSetModel *m_ordersModel = nullptr, *m_itemsModel = nullptr, *m_paymentsModel = nullptr;
    QComboBox *cbSeisund = nullptr, *cbMakstud = nullptr;
    QLineEdit *edKuupaev = nullptr, *edPartner = nullptr, *edViitenr = nullptr, *edDokNr = nullptr;
    QPushButton *btOtsi = nullptr, *btPuhasta = nullptr, *btEttemLaekunud = nullptr,
                *btEttemaksuTeade = nullptr, *btKaubaValjastus = nullptr, *btValjastaKoik = nullptr,
                *btAraJaanud = nullptr;
    QTableView *dbgOrders = nullptr, *dbgItems = nullptr, *dbgPayments = nullptr;
    QTabWidget* pcDetails = nullptr;
    QSplitter* splTellimused = nullptr;
};

} // namespace zq::webshop
