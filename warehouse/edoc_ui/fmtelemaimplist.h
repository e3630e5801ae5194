#pragma once

#include "posting/edoc_ui/fmedocimplistbaas.h"
#include "warehouse/edoc/dmtelemaimp.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;

namespace zq::edoc {

// "Telema import": the e-documents received from the EDI operator (EDI_IMP),
// where the user fetches new ones, makes stock documents of them one row or
// all, marks rows as needed or not, shows a row's XML or warnings, confirms
// receipt, rejects a document and opens the stock document made of a row.
// The window is the batch's view: it shows each document it is handed in a
// stock-document window linked to it and hears that window's confirmation
// and closing.
class TfmTelemaImpList : public TfmEDocImpListBaas, public TTelemaImpAken {
    Q_OBJECT
public:
    // What the window needs of the program's stock-document windows; the
    // program's main window implements it and outlives the window.
    class Hooks {
    public:
        virtual ~Hooks() = default;
        // A stock-document window on the engine (not yet shown); null when
        // the document's type has no description.
        virtual zq::ui::TfmMDIBaas* newLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) = 0;
        // The head id of the document a stock-document window shows; 0 for
        // any other window.
        virtual int headIdOf(QObject* window) = 0;
        // Opens a stock document in its window.
        virtual void openLDok(int headId) = 0;
        // Shows a text (warnings, XML); by default in the program's text
        // viewer.
        virtual void showText(const QString& text, const QString& caption);
    };

    TfmTelemaImpList(zq::ui::TWindowServices& services, TdmTelemaImp& imp, Hooks& hooks,
                     QWidget* owner = nullptr);
    ~TfmTelemaImpList() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void LinkedFormChanged(QObject* sender, int event) override;
    void UpdateButtons(zq::db::DataSetState state) override;
    bool CanKonteeriKoik() const { return true; }
    bool IsImportBusy() const { return m_imp.IsImportBusy(); }
    // Empties the document-date edit (and applies the filter when asked).
    void ClearFilters(bool apply);
    // The main window's word that a document window of the batch closed.
    void DokAkenSuletud(bool saved);

    // --- TTelemaImpAken ------------------------------------------------------
    void AvaDokumendiAken(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                          const QStringList& missing) override;
    void KoostamineKaib(bool busy, bool saveDirectly) override;
    void NaitaAlusdokumenti(const QString& text) override;

private:
    void buildFilter();
    void buildButtons();
    void buildMenu();
    void labelColumns();
    void rowChanged();
    void gridDoubleClicked(int column);
    void infoPanelClicked();
    void startBatch(bool allRows);
    void markNeed();
    void showWarnings();
    void showXml();

    TdmTelemaImp& m_imp;
    Hooks& m_hooks;
    QLineEdit *edDokKuup = nullptr, *edTahtaeg = nullptr, *edDokTyyp = nullptr;
    QPushButton *btImpordi = nullptr, *btKonteeri = nullptr, *btKonteeriKoik = nullptr;
    QAction *mnuNaitaEArveXmlSisu = nullptr, *mnuNaitaDokHoiatusteLogi = nullptr,
            *mnuMarkEDocReceived = nullptr, *mnuErpDocRejectConfirmation = nullptr;
    bool m_koikRead = false;
    // The document windows of the batch and whether each was confirmed.
    QPointer<QObject> m_docWindow;
    bool m_docSaved = false;
    bool m_waitCursor = false;
    QMenu* m_infoMenu = nullptr; // made on the first click of the panel
};

} // namespace zq::edoc
