#pragma once

#include "posting/edoc_ui/fmedocimplistbaas.h"
#include "posting/einvoice_imp/earveimp_aken.h"
#include "posting/einvoice_imp_ui/earveimplist_host.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;

namespace zq::maindata {
class TAttdFileOpener;
}

namespace zq::posting {
class TdmKanneDesktop;
}

namespace zq::einvoice_imp {

class TdmEArveImp;
class TEArveImpAkenScope;
class TEArveImpListData;

// "E-arvete vastuvõtmine": the register of received e-invoices, where the
// user fetches invoices from a file or the company's receiving channel,
// filters the list, marks invoices as needing a document or not, looks at
// an invoice's XML, link and attachment, reports our number to the
// e-invoice centre or sends an invoice back there, and starts a receiving
// contract. The window itself is the finance program's: an invoice is
// posted to the journal by the mapping rules, or linked to an entry by
// number. The warehouse program's variant makes stock documents instead.
class TfmEArveImpList : public zq::edoc::TfmEDocImpListBaas, protected TEArveImpAken {
    Q_OBJECT
public:
    // host: what the window asks of the program (TEArveImpListHost).
    TfmEArveImpList(zq::ui::TWindowServices& services, TEArveImpListData& listData, TEArveImpListHost& host,
                    QWidget* owner = nullptr);
    ~TfmEArveImpList() override;

    bool ApplyFilter() override;
    // The row's valid entry in the finance program; a stock document is
    // never opened there.
    bool OpenDocument(bool isNew) override;
    void UpdateButtons(zq::db::DataSetState state) override;
    virtual bool CanKonteeriKoik() const { return true; }
    // Empties both date edits (and applies the filter when asked).
    virtual void ClearFilters(bool reapply);

    // --- commands ------------------------------------------------------------
    void ImportEInvoices(int kind);
    void ShowInvoiceXml();
    void OpenInvoiceLink();
    // "Ava e-arve manus (PDF)": the attachment saved and opened; a file of
    // a kind that may run what it holds only after the user agreed.
    void OpenAttachment();
    void RegistreeriErpDokNr();
    void ErpDocRejectConfirmation();
    void StartReceivingContract();
    void MarkNeed();
    // The finance program's link of the row to an entry typed by number,
    // its removal, and the mapping rules.
    void SeoKandega();
    void EemaldaSeosKandega();
    void ShowImportRules();
    // A journal posting run ended: the info panel comes back, the window
    // takes commands again and shows what the run stored.
    void PostingRunEnded();

protected:
    // The current invoice (or all listed ones) made into the program's
    // document; true when the list is to be refreshed now. Here posted to
    // the journal, which refreshes when its run ends.
    virtual bool KonteeriEArved(bool allRows);
    // Lends the info panel and this window to the module's run.
    void lendToRun();
    // What this window answers the module while it is open (lent in the
    // constructor); no stock document is made here.
    bool ChooseFiles(const QString& folder, QStringList& names) override;
    bool ChooseSaveFile(const QString& proposed, QString& chosen) override;
    void RunRowPrepared(const QString& text) override;
    void RunEntryFormAttached(zq::posting::TdmKanneDesktop& desktop) override;
    void RunStarted(QObject* owner) override;
    void RunEnded(QObject* owner, int postedCount) override;
    std::optional<bool> MakeStockDocument(zq::db::DataSet& list, QObject* owner) override;
    // Moves the info panel into a document window and back.
    void lendInfoPanel(QWidget* window);
    void takeBackInfoPanel(QObject* from);
    void showInfoText(const QString& text);
    void placeInfoPanel(QWidget* window);
    void rowChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TdmEArveImp& m_imp;
    TEArveImpListData& m_data;
    TEArveImpListHost& m_host;
    QPushButton *btImpordi = nullptr, *btKonteeri = nullptr, *btKonteeriKoik = nullptr,
                *btTegevused = nullptr;
    QAction *mnuEArveImpVasted = nullptr, *msepEArveImpVastedBefore = nullptr;
    QMenu* mnuSeosKandegaHalda = nullptr;
    QAction *mnuSeoKandega = nullptr, *mnusEemaldaSeosKandega = nullptr;
    bool KonteeriKoik = false;

private:
    void buildFilter();
    void buildButtons();
    void buildMenu();
    void applyChannel();
    void restoreFilter();
    void labelColumns();
    void btKonteeriClick(bool allRows);
    void OnEArveNaitaInfotClick();
    bool DBGrid1KeyPress(QKeyEvent* key);

    QLineEdit *edEArveKuupFilt = nullptr, *edImpKuupFilt = nullptr;
    QMenu* mnuEArveteImport = nullptr;
    QAction *mnuEArveteImportFailist = nullptr, *mnuEArveteImportERP = nullptr,
            *mnuNaitaEArveXmlSisu = nullptr, *mnuAvaEArveLink = nullptr, *mnuSalvestaAvaEArveManus = nullptr,
            *mnuErpDocRejectConfirmation = nullptr, *mnuRegistreeriErpDokNr = nullptr,
            *mnuVahetaEArveteOperaatorit = nullptr, *msepVahetaOperaatoritBefore = nullptr;
    QMenu *mnuEArveteHaldusToimingud = nullptr, *mnuEArveKontodeHaldus = nullptr;
    QMenu* popNaitaEArveInfot = nullptr;
    // The entry window the info panel was placed in.
    QPointer<QWidget> m_panelHost;
    // A run lent the info panel (lendToRun) until it ended.
    bool m_runLent = false;
    std::unique_ptr<TEArveImpAkenScope> m_lent;
};

} // namespace zq::einvoice_imp
