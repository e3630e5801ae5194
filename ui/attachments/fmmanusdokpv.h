#pragma once

#include "ui/attachments/fmmanusdok.h"
#include "ui/attachments/fmmanusdoklist.h"

class QPushButton;

namespace zq::ui {

// What the fixed-assets program does with the assets and acts a document is
// linked to: the main window opens an asset's card (or brings it forward)
// and an act's window of its kind.
class TPvAttdActions : public TAttdProgramActions {
public:
    virtual void openPohivaraKaart(int pvId) = 0;
    virtual void openPvAkt(int pvAktHeadId, int pvAktiLiik) = 0;

    // A "Põhivara" link opens the asset card; the acts need their kind, so
    // their windows open them through openPvAkt.
    void openLinkedObject(const QString& seoseTyyp, int headId) override;
    // Documents do not start anything in this program.
    void startDocument(int, bool) override {}
    void processEArve(int, bool) override {}
};

// The document window of the fixed-assets program: its links are the
// assets and acts it belongs to. Links are made from the card and the acts,
// so "Seo" is never on here.
class TfmManusDokPv : public TfmManusDok {
    Q_OBJECT
public:
    TfmManusDokPv(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok, int docId,
                  TPvAttdActions* program = nullptr);
    // Marks the document read, then opens the link row's asset or act.
    void btAvaManusDokDokClick() override;

private:
    TPvAttdActions* m_pv;
};

// The document window over a document's act links ("Seo" does nothing:
// acts are linked from the act window).
class TfmManusDokPvAk : public TfmManusDok {
    Q_OBJECT
public:
    TfmManusDokPvAk(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok, int docId,
                    TPvAttdActions* program = nullptr);
    void btAvaManusDokDokClick() override;
    // Removes the link to the act on the user's row.
    void btKustutaLDokClick() override;
    void btLisaLDokClick() {}

private:
    TPvAttdActions* m_pv;
};

// The fixed-assets program's document list; the asset card makes one
// invisibly to turn dropped files into documents and shows it as a chooser.
class TfmManusDokListPv : public TfmManusDokList {
    Q_OBJECT
public:
    explicit TfmManusDokListPv(TWindowServices& services, QWidget* owner = nullptr);
    TfmManusDokListPv(TWindowServices& services, QWidget* owner, int mode, zq::db::Transaction* transaction,
                      TPvAttdActions* program = nullptr);
    void InitList() override;
    zq::maindata::TAttdLinkKind UnlinkedKind() const override {
        return zq::maindata::TAttdLinkKind::Pohivara;
    }
    void btManusDokDetDokAvaClick() override;

protected:
    TfmManusDok* makeDocumentWindow(bool newDok, int docId) override;
    bool OffersStart() const override { return false; }
    TPvAttdActions* PvProgram() const { return m_pv; }

private:
    TPvAttdActions* m_pv = nullptr;
};

// The same list as a child window of the main window, taking dropped files;
// the main window keeps one (a QPointer, cleared when it closes).
class TfmManusDokListPvMDI : public TfmManusDokListPv {
    Q_OBJECT
public:
    TfmManusDokListPvMDI(TWindowServices& services, QWidget* owner, int mode,
                         zq::db::Transaction* transaction, TPvAttdActions* program = nullptr);
};

// The document list over the documents' act links; the act window makes a
// hidden one to turn dropped files into documents.
class TfmManusDokListPvAkt : public TfmManusDokList {
    Q_OBJECT
public:
    explicit TfmManusDokListPvAkt(TWindowServices& services, QWidget* owner = nullptr);
    TfmManusDokListPvAkt(TWindowServices& services, QWidget* owner, int mode,
                         zq::db::Transaction* transaction, TPvAttdActions* program = nullptr);
    void InitList() override;
    zq::maindata::TAttdLinkKind UnlinkedKind() const override { return zq::maindata::TAttdLinkKind::PvAkt; }
    // "Ava" under the linked acts: marks the document read, opens the act.
    void btManusDokDetDokAvaClick() override;
    // "Eemalda": marks the document read, removes the link to the act.
    void btKustutaLDokClick();
    // Acts are linked from the act window.
    void btLisaDokClick() {}

protected:
    TfmManusDok* makeDocumentWindow(bool newDok, int docId) override;
    bool OffersStart() const override { return false; }

private:
    TPvAttdActions* m_pv = nullptr;
    QPushButton* btKustutaLDok = nullptr;
};

// The act-link list as a child window ("Ava (Pv akt)"): drop targets bound,
// both edit menu items always on; the main window keeps one.
class TfmManusDokListPvAktMDI : public TfmManusDokListPvAkt {
    Q_OBJECT
public:
    TfmManusDokListPvAktMDI(TWindowServices& services, QWidget* owner, int mode, int key,
                            zq::db::Transaction* transaction, TPvAttdActions* program = nullptr);
    void EnableEditMenus() override;
    int Key = 0;
};

} // namespace zq::ui
