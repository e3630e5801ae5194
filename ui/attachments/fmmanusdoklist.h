#pragma once

#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QPointer>

#include <memory>
namespace zq::db {
class DataSetModel;
class DataSource;
} // namespace zq::db
class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
namespace zq::maindata {
class TdmMainData;
}

namespace zq::ui {

class TAttdDropTarget;
class TfmManusDok;

// What the attachment windows ask of the programs they are part of: the
// windows of the linked objects, new documents of the program started from
// an attachment, and the e-invoice import. A window without it does not offer
// these commands.
class TAttdProgramActions {
public:
    virtual ~TAttdProgramActions() = default;
    // Opens the object of a link row ("Kanne", "Leping", "Projekt", ...).
    virtual void openLinkedObject(const QString& seoseTyyp, int headId) = 0;
    // Starts the program's document for the attachment (and opens its files).
    virtual void startDocument(int docId, bool openFiles) = 0;
    // Processes the attachment's imported e-invoice (and opens its files).
    virtual void processEArve(int eArveImpId, bool openFiles) = 0;
    // The program's own object chosen to link the attachment to (a journal
    // entry: its HEAD_ID); 0 when none was chosen or the program has none.
    virtual int chooseLinkObject() { return 0; }
};

// The attached-documents list: search, the documents, the current one's
// files, links and approval round. As a chooser (shown modally) it gives the
// chosen document's id in ResultKey and its name in ResultName. Files dropped
// on it become new documents.
//
// The store (zq::maindata::TdmAttdDok) is made by InitList once the window is complete,
// on the calling document's transaction when one was given. Opened files go
// to the window's own private folder and are deleted when it closes.
class TfmManusDokList : public TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmManusDokList(TWindowServices& services, QWidget* owner = nullptr);
    // program: what the program does with links and new documents; null
    // offers none of it.
    TfmManusDokList(TWindowServices& services, QWidget* owner, bool editMenus, int mode,
                    zq::db::Transaction* transaction, TAttdProgramActions* program = nullptr);
    ~TfmManusDokList() override;

    // The fixed-assets program's client-manager value: above 0 only
    // documents the user must read or confirm are listed.
    int KliendiHaldur = 0;

    // --- virtual operations ----------------------------------------------
    virtual void InitList();
    // The links that "without a link" means, and the condition it adds.
    virtual zq::maindata::TAttdLinkKind UnlinkedKind() const { return zq::maindata::TAttdLinkKind::LDok; }
    QString GetUnlinkedFilterSql() const {
        return zq::maindata::TdmAttdDok::GetUnlinkedFilterSql(UnlinkedKind());
    }
    virtual void EnableEditMenus();

    // --- operations ------------------------------------------------------
    void SetupDropTargets();
    int AddNewDocumentFromFile(const QString& fileName);
    // Each file as a new document; refused kinds are named in one message.
    // The ids made.
    QList<int> addDroppedFiles(const QStringList& files);
    zq::maindata::TdmAttdDok& Store() const;
    zq::maindata::TdmMainData& MainData() const;
    void setFileOpener(zq::maindata::TAttdFileOpener& opener) { m_opener = &opener; }
    zq::maindata::TAttdTempFolder& TempFolder() { return m_tempFolder; }
    // The document window opened last from the list.
    QPointer<TfmManusDok> DocumentWindow;

    int EditRecord() override;
    void AddRecord() override;
    int DeleteRecord() override;
    void RunQuery(bool reraise) override;
    void SetResult() override;

    // --- handlers ------------------------------------------------------------
    void btLisaFailClick();
    void btKustutaFailClick();
    void btAvaFailClick();
    // Opens the current link row's object.
    virtual void btManusDokDetDokAvaClick();
    void btUusClick() { StartDocument(false); }
    void btAlgataDokAvaFiledClick() { StartDocument(true); }
    void btKinnitaClick();
    void btLykkaTagasiClick();
    void btMenetlusseClick();
    void DBGrid1DblClick() override;
    // Brings the file, link and approval buttons up to date with the document.
    void dsAttcDokDataChange();

protected:
    void applyConstructorArgs() override;
    // Opens the document window for the current document (or a new one).
    virtual void showDocumentWindow(bool newDok);
    // The document window the list opens.
    virtual TfmManusDok* makeDocumentWindow(bool newDok, int docId);

public:
    // What the program does with links and new documents (null: none of it).
    TAttdProgramActions* Program() const { return m_program; }

protected:
    void StartDocument(bool openFiles);
    zq::maindata::TAttdFileOpener& Opener() const { return *m_opener; }
    // Whether the program starts its own documents from one ("Algata").
    virtual bool OffersStart() const { return true; }
    // A button under the links grid, after its own ones.
    void addLinkButton(QPushButton* button);
    // The row of the links grid the user is on (0 when none is chosen).
    int currentLinkRow() const;
    int currentFileId() const;

    zq::db::DataSource* dsAttdDokDok = nullptr;
    QCheckBox* CbKannePuudub = nullptr;
    QLabel* lbLingid = nullptr;
    QPushButton* btUus = nullptr;
    QPushButton* btAlgataDokAvaFiled = nullptr;
    QAction* mnuLisa = nullptr;
    QAction* mnuMuuda = nullptr;

private:
    // --- layout --------------------------------------------------------
    QLineEdit* edOtsiNimi = nullptr;
    QCheckBox* cbAinultMulle = nullptr; // only documents to read or confirm
    QTableView* DBGrid2 = nullptr;      // files
    QTableView* DBGrid3 = nullptr;      // links
    QTableView* DBGridKinnitus = nullptr;
    QPushButton* btLisaFail = nullptr;
    QPushButton* btKustutaFail = nullptr;
    QPushButton* btAvaFail = nullptr;
    QPushButton* btManusDokDetDokAva = nullptr;
    QPushButton* btKinnita = nullptr;
    QPushButton* btLykkaTagasi = nullptr;
    QPushButton* btMenetlusse = nullptr;
    QWidget* panDetail = nullptr; // the document-detail panel, a drop target too

    QHBoxLayout* m_linkButtons = nullptr;

    void buildDetail();
    void bindGrid(QTableView* grid, zq::db::DataSet* ds);

    bool m_editMenus = false;
    zq::db::Transaction* m_transaction = nullptr;

    TAttdProgramActions* m_program = nullptr;
    std::unique_ptr<zq::maindata::TdmAttdDok> m_store;
    zq::maindata::TAttdTempFolder m_tempFolder;
    zq::maindata::TAttdFileOpener* m_opener;
    TAttdDropTarget* m_drop = nullptr;
};

// The finance program's list of documents linked to journal entries; the
// links grid shows contracts, projects and entries, "Kanne puudub" lists the
// documents no entry links to.
class TfmManusDokListKanne : public TfmManusDokList {
    Q_OBJECT
public:
    TfmManusDokListKanne(TWindowServices& services, QWidget* owner, int mode,
                         zq::db::Transaction* transaction, TAttdProgramActions* program = nullptr);
    void InitList() override;
    zq::maindata::TAttdLinkKind UnlinkedKind() const override { return zq::maindata::TAttdLinkKind::Kanne; }

protected:
    // The entry-side document window (TfmManusDokKanne).
    TfmManusDok* makeDocumentWindow(bool newDok, int docId) override;
};

// The entry-side list as a child window of the main window ("Kanded" →
// "Dokumendihaldus" → "Ava (otsi)"): drop targets bound, both edit menu
// items always on.
class TfmManusDokListKanneMDI : public TfmManusDokListKanne {
    Q_OBJECT
public:
    TfmManusDokListKanneMDI(TWindowServices& services, QWidget* owner, int mode, int extra,
                            zq::db::Transaction* transaction, TAttdProgramActions* program = nullptr);
    void EnableEditMenus() override;
    int Extra = 0;
    zq::db::Transaction* Transaction = nullptr;
};

// The attachments of a loan contract and of a project: the forms make one to
// add dropped files through it and show it as a chooser.
class TfmLaenuLepingManusList : public TfmManusDokListKanne {
    Q_OBJECT
public:
    TfmLaenuLepingManusList(TWindowServices& services, QWidget* owner, int mode,
                            zq::db::Transaction* transaction);
    zq::maindata::TAttdLinkKind UnlinkedKind() const override { return zq::maindata::TAttdLinkKind::Leping; }
};
class TfmManusDokListProjekt : public TfmManusDokListKanne {
    Q_OBJECT
public:
    TfmManusDokListProjekt(TWindowServices& services, QWidget* owner, int mode,
                           zq::db::Transaction* transaction);
    zq::maindata::TAttdLinkKind UnlinkedKind() const override { return zq::maindata::TAttdLinkKind::Projekt; }
};

// The list as a child window of the main window: drop targets bound, edit
// menus always on, the document windows opened as children too.
class TfmManusDokListMDI : public TfmManusDokList {
    Q_OBJECT
public:
    TfmManusDokListMDI(TWindowServices& services, QWidget* owner, int extra, int mode,
                       zq::db::Transaction* transaction, TAttdProgramActions* program = nullptr);
    void EnableEditMenus() override;
    int Extra = 0;
};

} // namespace zq::ui
