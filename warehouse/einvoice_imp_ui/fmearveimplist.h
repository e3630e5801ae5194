#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QMenu;

namespace zq::maindata {
class TAttdFileOpener;
}

namespace zq::einvoice_imp {

class TdmEArveImp;
class TEArveImpListData;

// "E-arvete vastuvõtmine": the register of received e-invoices, where the
// user fetches invoices from a file or the company's receiving channel,
// filters the list, marks invoices as needing a document or not, looks at
// an invoice's XML, link and attachment, reports our number to the
// e-invoice centre or sends an invoice back there, and starts a receiving
// contract. What is made of an invoice (a stock document, a journal entry)
// is the program's variant's.
class TfmEArveImpList : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    // What the window needs of the desktop; each one empty takes the
    // desktop's own.
    struct Hooks {
        std::function<bool(const QString& folder, QStringList& names)> chooseFiles;
        std::function<bool(const QString& proposed, QString& chosen)> chooseSaveFile;
        std::function<void(const QString& text, const QString& caption)> showText;
        // Opens a saved attachment; null: the desktop's handler.
        zq::maindata::TAttdFileOpener* opener = nullptr;
        std::function<void(const QString& url)> openUrl;
    };

    TfmEArveImpList(zq::ui::TWindowServices& services, TEArveImpListData& listData, Hooks hooks,
                    QWidget* owner = nullptr);
    ~TfmEArveImpList() override;

    bool ApplyFilter() override;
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

protected:
    // The current invoice made into the program's document; true when the
    // list is to be refreshed now.
    virtual bool KonteeriEArved(bool allRows) = 0;
    // Moves the info panel into a document window and back.
    void lendInfoPanel(QWidget* window);
    void takeBackInfoPanel(QObject* from);
    void rowChanged();

    TdmEArveImp& m_imp;
    TEArveImpListData& m_data;
    Hooks m_hooks;
    QLabel* panEArveInfo = nullptr;
    QPushButton *btImpordi = nullptr, *btKonteeri = nullptr, *btKonteeriKoik = nullptr,
                *btMargiVajaTeha = nullptr, *btTegevused = nullptr;
    QAction *mnuEArveImpVasted = nullptr, *msepEArveImpVastedBefore = nullptr;
    QMenu* mnuSeosKandegaHalda = nullptr;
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

    QLineEdit *edEArveKuupFilt = nullptr, *edImpKuupFilt = nullptr;
    QCheckBox *cbAinultAktiivsed = nullptr, *cbVajaKonteerida = nullptr;
    QMenu* mnuEArveteImport = nullptr;
    QAction *mnuEArveteImportFailist = nullptr, *mnuEArveteImportERP = nullptr,
            *mnuNaitaEArveXmlSisu = nullptr, *mnuAvaEArveLink = nullptr, *mnuSalvestaAvaEArveManus = nullptr,
            *mnuErpDocRejectConfirmation = nullptr, *mnuRegistreeriErpDokNr = nullptr,
            *mnuVahetaEArveteOperaatorit = nullptr, *msepVahetaOperaatoritBefore = nullptr;
    QMenu *mnuEArveteHaldusToimingud = nullptr, *mnuEArveKontodeHaldus = nullptr;
    QMenu* popNaitaEArveInfot = nullptr;
    int MargiKirjed = 0, MargiVajadus = 0;
};

} // namespace zq::einvoice_imp
