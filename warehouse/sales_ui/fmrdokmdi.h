#pragma once

#include "posting/docdesc/docdescset.h"
#include "ui/framework/fmmdibaas.h"

#include <QString>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class DataControls;
class DataSource;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::report {
class Report;
}
namespace zq::ui {
class TPrintGate;
}

namespace zq::sales {

class TdmRDokDesktop;
class TfmRDokMDI;

// What a cash-document window asks of the main window: the openings of a
// basis document and the printer. It outlives the windows.
class TRDokWindowHost {
public:
    virtual ~TRDokWindowHost() = default;
    // Opens the cash document, or the stock document, of the id in its
    // window.
    virtual void OpenRDok(int id) = 0;
    virtual void OpenLDok(int id) = 0;
    // Sends one copy of a filled print form to the printer.
    virtual void PrintCopy(zq::report::Report& report) = 0;
};

// What a cash-document window needs of the program: the window services,
// the main data module, the lookup broker, and the main window's openings of
// a basis document.
struct TRDokWindowServices {
    zq::ui::TWindowServices& window;
    zq::ledger::TdmZQMainData& dmZQMainData;
    zq::lookup::TdmOtsija& dmOtsija;
    // The main window; null: no basis document is opened and a copy goes
    // to the default printer.
    TRDokWindowHost* host = nullptr;
    // The preference that makes "Sobib" the default button in cash documents.
    bool SobibDefault = false;
    // The program's step before a print (its print-or-preview check);
    // null: prints go straight to the printer.
    zq::ui::TPrintGate* printGate = nullptr;
};

// "Kassadok": the window of one cash document, laid out by its type's
// screen form. It holds no document data: the fields are those of the
// engine's record and every state change goes through the engine. Several
// windows may share one engine; the last one to let go frees it.
class TfmRDokMDI : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmRDokMDI(TRDokWindowServices& services, QWidget* owner, std::shared_ptr<TdmRDokDesktop> engine,
               zq::posting::RDokFullDesc& description);
    ~TfmRDokMDI() override;

    // A new document of the type in a new engine and its window; nullptr
    // (the refusal shown) when it could not be made.
    static TfmRDokMDI* NewDocument(TRDokWindowServices& services, zq::posting::RDokFullDesc& description,
                                   QWidget* owner = nullptr);
    // The version in a new engine and its window; nullptr when it cannot be
    // opened.
    static TfmRDokMDI* OpenDocument(TRDokWindowServices& services, zq::posting::RDokFullDesc& description,
                                    int id, QWidget* owner = nullptr);

    void SetEngine(std::shared_ptr<TdmRDokDesktop> engine);
    TdmRDokDesktop* Engine() const { return m_engine.get(); }
    void UpdateButtons();
    int GetState() const;
    // The document is being edited (a new working version or a new document).
    bool IsEditable() const;
    int GetDokId() const;
    int GetVersioon() const;

    QString GetDokTyyp() override;
    QString GetTehLiik() override;
    void RegisterSaveControls() override {}
    QString GetDefaultFileName(const QString& extension) override;
    bool FormCloseQuery() override;

    // --- output (fmrdokmdi_print.cpp) ------------------------------------------------
    // A valid version whose type has a print form.
    bool CanPrint() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;
    // option 1 prints copies (-1: the remembered count, else asked), any
    // other shows the preview.
    void PrintOrPreview(int option, int copies);

    // --- commands -------------------------------------------------------------
    void btSobibClick();
    void btMuudaClick();
    void btTyhistaClick();
    void KustutaClick();
    void AvaAlusdokumentClick();
    void KannaReskontrasseClick();
    void PickClick(const QString& field);

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- controls (the tests reach them) -------------------------------------------
    QFrame *pnHeader = nullptr, *pnPartner = nullptr, *pnLahteKassa = nullptr, *pnSihtKassa = nullptr,
           *pnSumma = nullptr, *pnSelgitus = nullptr, *pnViide = nullptr, *pnControl = nullptr;
    QLabel* lbDokNr = nullptr;
    QLineEdit *edDokKuup = nullptr, *edMaksustamisKuup = nullptr, *edPartId = nullptr,
              *edLahteKassa = nullptr, *edSihtKassa = nullptr, *edSumma = nullptr, *edValKood = nullptr,
              *edSelgitus = nullptr, *edViitenumber = nullptr;
    QPushButton *btPartner = nullptr, *btLahteKassa = nullptr, *btSihtKassa = nullptr, *btValuuta = nullptr;
    QLabel *lbPartner = nullptr, *lbLahteKassa = nullptr, *lbSihtKassa = nullptr, *lbSumma = nullptr;
    QLabel *lbStateStr = nullptr, *lbVersioon = nullptr, *lbMade = nullptr, *lbMadeBy = nullptr,
           *lbDeleted = nullptr, *lbDeletedBy = nullptr;
    QPushButton *btSobib = nullptr, *btTyhista = nullptr, *btMuuda = nullptr;
    QAction *miKustuta = nullptr, *miSobib = nullptr, *miMuuda = nullptr, *miTyhista = nullptr,
            *miKannaReskontrasse = nullptr, *miAvaAlusdokument = nullptr;

    void buildPanels();
    void buildMenu();
    void applyLayout();
    void bindFields();
    QString expandCaption() const;

    TRDokWindowServices& m_services;
    zq::posting::RDokFullDesc& m_desc;
    std::shared_ptr<TdmRDokDesktop> m_engine;
    std::unique_ptr<zq::db::DataSource> m_source;
    std::unique_ptr<zq::db::DataControls> m_controls;
    bool m_closed = false;
};

} // namespace zq::sales
