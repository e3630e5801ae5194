#pragma once

#include "ui/framework/fmmdibaas.h"
#include "ui/framework/lbaasdata.h"

#include <QVariant>

#include <memory>

class QFrame;
class QPushButton;

namespace zq::db {
class DataSource;
class LookupComboBinding;
} // namespace zq::db

namespace zq::ui {

// The document window of versioned documents: it owns one TdmLBaasData
// descendant, shows its master row and detail grids, and runs the state
// machine of the four buttons Salvesta, Jäta, Muuda and Kustuta/Taasta (and
// their "Dokument" menu entries): open → Saved (or New) → Muuda → Editing →
// Salvesta → Saved, or Jäta → the saved version again; Saved → Kustuta →
// Deleted → Taasta → Saved; a new document given up closes the window.
//
// A descendant's constructor sets its document's key and version and then
// calls OpenDocument.
class TfmMDIBaasL : public TfmMDIBaas {
    Q_OBJECT
public:
    TfmMDIBaasL(TWindowServices& services, QWidget* owner, bool newDocument);
    ~TfmMDIBaasL() override;

    // --- fields --------------------------------------------------------
    bool FNewDocument = false;
    TLDokState FState = TLDokState::None;
    std::unique_ptr<TdmLBaasData> FDataModule;
    QVariant FEmptyValue;

    TLDokState State() const { return FState; }
    TdmLBaasData* DataModule() const { return FDataModule.get(); }

    // --- virtual operations ----------------------------------------------
    // Makes the data module once and stores it in FDataModule.
    virtual void CreateDataModule() = 0;
    // Hands the key and version to the data module, opens it and binds the
    // window's data sources to its datasets.
    virtual bool LoadDocument(bool isNew) = 0;
    virtual bool NewDocument();
    virtual bool StartEdit();
    virtual bool SaveDocument();
    virtual bool CancelEdit();
    virtual bool DeleteOrRestore(bool restore);
    virtual void SetState(TLDokState target, bool save);
    virtual void UpdateButtons();
    virtual QString GetDeleteMenuCaption(bool deleted, const QString& caption);
    virtual QString GetDeleteQuestion(bool deleted, const QString& question);

    // Creates the module, loads the document and takes its state.
    void OpenDocument();

    // --- handlers ------------------------------------------------------------
    void btOkClick() { SetState(TLDokState::Saved, true); }
    void btCancelClick() { SetState(TLDokState::Saved, false); }
    void btMuudaClick() { SetState(TLDokState::Editing, false); }
    void btKustutaClick();
    bool FormCloseQuery() override;
    // Backspace or Delete without modifier keys clears a look-up combo's key
    // (not a read-only one); true when it did.
    bool ClearDBLookupOnKeyDown(zq::db::LookupComboBinding* sender, int key, Qt::KeyboardModifiers modifiers);

protected:
    zq::db::DataSource* MasterDataSource = nullptr;

    // --- layout --------------------------------------------------------
    QFrame* panButtons = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btMuuda = nullptr;
    QPushButton* btKustuta = nullptr;
    QAction* sepDataFuncBefore = nullptr;
    QAction* mnuSalvesta = nullptr;
    QAction* mnuCancel = nullptr;
    QAction* mnuMuuda = nullptr;
    QAction* mnuKustuta = nullptr;

    void FormClose() override;
    // Esc that no control of the card took closes the card as its close box
    // does: unsaved changes are asked about first.
    void keyPressEvent(QKeyEvent* event) override;
    // The window's other data sources (all but MasterDataSource).
    QList<zq::db::DataSource*> detailSources() const;
    void closeWindow();

private:
    void buildButtons();
};

} // namespace zq::ui
