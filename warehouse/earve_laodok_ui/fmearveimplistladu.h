#pragma once

#include "posting/einvoice_imp_ui/fmearveimplist.h"

#include <memory>

namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::warehouse {
class TdmLaduMainData;
}

namespace zq::einvoice_imp {

// The warehouse program's received e-invoices: "Aktsepteeri" makes the
// current invoice an unconfirmed stock document and shows it in its window;
// the window's confirmation links the invoice to the document.
class TfmEArveImpListLadu : public TfmEArveImpList {
    Q_OBJECT
public:
    // What the window needs of the program's stock documents.
    struct LaduHooks {
        // A new engine for the open company.
        std::function<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>()> newEngine;
        // A stock-document window on the engine, not yet shown; null when
        // the document's type has no description.
        std::function<zq::ui::TfmMDIBaas*(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine)>
            newLDokWindow;
        // The head id of the document a stock-document window shows; 0 for
        // any other window.
        std::function<int(QObject* window)> headIdOf;
        std::function<void(int headId)> openLDok;
        // An entry number sent to the finance program.
        std::function<void(int kandeNr)> openKanneInFinance;
    };

    TfmEArveImpListLadu(zq::ui::TWindowServices& services, TEArveImpListData& listData, Hooks hooks,
                        zq::warehouse::TdmLaduMainData& ladu, LaduHooks laduHooks, QWidget* owner = nullptr);

    bool CanKonteeriKoik() const override { return false; }
    bool OpenDocument(bool isNew) override;
    void LinkedFormChanged(QObject* sender, int event) override;

protected:
    bool KonteeriEArved(bool allRows) override;
    // Within this window's own run the prepared row becomes a stock document.
    std::optional<bool> MakeStockDocument(zq::db::DataSet& list, QObject* owner) override;

private:
    bool makeStockDocument();

    zq::warehouse::TdmLaduMainData& m_ladu;
    LaduHooks m_laduHooks;
    // The register row whose document window is open.
    int m_pendingRow = 0;
    // Compared only, never used: the window may be going.
    QObject* m_docWindow = nullptr;
    bool m_inOwnRun = false;
};

} // namespace zq::einvoice_imp
