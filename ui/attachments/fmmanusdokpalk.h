#pragma once

#include "ui/attachments/fmmanusdok.h"
#include "ui/attachments/fmmanusdoklist.h"

class QPushButton;

namespace zq::ui {

// What the payroll program does with the calculation cards a document is
// linked to: the main window opens the card's window (or brings it forward).
class TPalkAttdActions : public TAttdProgramActions {
public:
    virtual void openPalgaArvestKaart(int palgaAkHeadId, int versioon) = 0;
    void openLinkedObject(const QString&, int) override {}
    // Documents do not start anything in this program.
    void startDocument(int, bool) override {}
    void processEArve(int, bool) override {}
};

// The document window over a document's calculation-card links: cards are
// linked from the card window, so "Seo" is never on here and nothing is
// started from it.
class TfmManusDokPalkAk : public TfmManusDok {
    Q_OBJECT
public:
    TfmManusDokPalkAk(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, int docId,
                      TPalkAttdActions* program = nullptr);
    // Opens the card of the link row.
    void btAvaManusDokDokClick() override;
    // Removes the link to the card of the user's row; the document stays.
    void btKustutaLDokClick() override;

private:
    TPalkAttdActions* m_palk;
};

// The payroll program's document list over the documents' card links; the
// card window shows it as a modal chooser.
class TfmManusDokListPalkAkList : public TfmManusDokList {
    Q_OBJECT
public:
    explicit TfmManusDokListPalkAkList(TWindowServices& services, QWidget* owner = nullptr);
    TfmManusDokListPalkAkList(TWindowServices& services, QWidget* owner, int mode,
                              zq::db::Transaction* transaction, TPalkAttdActions* program = nullptr);
    void InitList() override;
    zq::maindata::TAttdLinkKind UnlinkedKind() const override { return zq::maindata::TAttdLinkKind::PalgaAk; }
    // "Ava" under the linked cards: marks the document read, opens the card.
    void btManusDokDetDokAvaClick() override;
    // "Eemalda": marks the document read, removes the link to the card.
    void btKustutaLDokClick();

protected:
    TfmManusDok* makeDocumentWindow(bool newDok, int docId) override;
    bool OffersStart() const override { return false; }

private:
    TPalkAttdActions* m_palk = nullptr;
    QPushButton* btLisaDok = nullptr;
    QPushButton* btKustutaLDok = nullptr;
};

// The card-link list as a child window of the main window, taking dropped
// files, both edit menu items on; the main window keeps one (a QPointer,
// cleared when it is freed on close).
class TfmManusDokListPalkAkListMDI : public TfmManusDokListPalkAkList {
    Q_OBJECT
public:
    TfmManusDokListPalkAkListMDI(TWindowServices& services, QWidget* owner, int mode, int value,
                                 zq::db::Transaction* transaction, TPalkAttdActions* program = nullptr);
    void EnableEditMenus() override;
    int Value = 0;
    zq::db::Transaction* Transaction = nullptr;
};

} // namespace zq::ui
