#pragma once

#include "posting/einvoice_imp_ui/fmearveimplist.h"

#include <memory>

namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::warehouse {

// What the warehouse program's received e-invoice window asks of the
// program besides the register's own: its stock documents. It outlives the
// window.
class TEArveImpListLaduHost : public einvoice_imp::TEArveImpListHost {
public:
    // A new engine for the open company.
    virtual std::unique_ptr<zq::stockdocs::TdmLDokDesktop> NewEngine() = 0;
    // A stock-document window on the engine, not yet shown; null when the
    // document's type has no description.
    virtual zq::ui::TfmMDIBaas* NewLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) = 0;
    // The head id of the document a stock-document window shows; 0 for any
    // other window.
    virtual int HeadIdOf(QObject* window) = 0;
    virtual void OpenLDok(int headId) = 0;
    // An entry number sent to the finance program.
    virtual void OpenKanneInFinance(int kandeNr) = 0;

protected:
    ~TEArveImpListLaduHost() = default;
};

// The warehouse program's received e-invoices: "Aktsepteeri" makes the
// current invoice an unconfirmed stock document and shows it in its window;
// the window's confirmation links the invoice to the document.
class TfmEArveImpListLadu : public einvoice_imp::TfmEArveImpList {
    Q_OBJECT
public:
    TfmEArveImpListLadu(zq::ui::TWindowServices& services, einvoice_imp::TEArveImpListData& listData,
                        TEArveImpListLaduHost& host, zq::ledger::TdmLaduMainData& ladu,
                        QWidget* owner = nullptr);

    bool CanKonteeriKoik() const override { return false; }
    bool OpenDocument(bool isNew) override;
    void LinkedFormChanged(QObject* sender, int event) override;

protected:
    bool KonteeriEArved(bool allRows) override;
    // Within this window's own run the prepared row becomes a stock document.
    std::optional<bool> MakeStockDocument(zq::db::DataSet& list, QObject* owner) override;

private:
    bool makeStockDocument();

    zq::ledger::TdmLaduMainData& m_ladu;
    TEArveImpListLaduHost& m_laduHost;
    // The register row whose document window is open.
    int m_pendingRow = 0;
    // Compared only, never used: the window may be going.
    QObject* m_docWindow = nullptr;
    bool m_inOwnRun = false;
};

} // namespace zq::warehouse
