#pragma once

#include "posting/docdesc/docdescset.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace zq::db {
class Transaction;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::sales {
struct TOtsiRDokServices;
struct TOtsiLDokServices;
class TfmOtsiLDokList;
} // namespace zq::sales

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The stock documents under "Dokumendid" › "Laodokument": "Uus" by the
// company's document types, new documents (from nothing or derived from a
// base document), opening a document by its id (the window that shows it
// already, or a new one), and "Ava", the one search list, which also serves
// the choice of a document and the deletion of one by its id. What is made
// for a company goes with it (releaseLDokSearch); the windows are children
// of the main window's MDI area.
class TLaodokumentCommands {
public:
    explicit TLaodokumentCommands(TMainLaduWindow& main);
    ~TLaodokumentCommands();
    TLaodokumentCommands(const TLaodokumentCommands&) = delete;
    TLaodokumentCommands& operator=(const TLaodokumentCommands&) = delete;

    // "Laodokument" with its "Uus" and "Ava" under "Dokumendid".
    void addLaodokumentCommands(QMenu* dokumendid);
    // The bar goes: its "Uus" menu with it.
    void forgetMenu() { m_newLDokMenu = nullptr; }
    // Fills "Uus" by the menu groups of the company's stock types.
    void fillNewLDokMenu();
    QMenu* NewLDokMenu() const { return m_newLDokMenu; }

    // A menu of the stock or cash types derived from the base (its type code,
    // class, order kind; reverse: the counter documents), whose items run
    // make with the type's place in its set.
    void BuildDokTypeMenu(QMenu& menu, int dokKlass, const QString& baseKood, int baseKlass, int baseTellOpt,
                          bool reverse, const std::function<void(int)>& make);
    // An item's stock per warehouse (laduId -1: none located), read in tr.
    void ShowArtLaojaagid(const QString& artId, zq::db::Transaction& tr, int laduId);
    // A stock engine on the type, as the program's windows get it.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> NewLDokEngine(zq::posting::LDokFullDesc& desc);
    // A new document of the type at the index of the stock set ("Out of
    // bounds" outside), in its window. With a base window (a stock-document
    // window; any other counts as none) its head, rows and extra costs are
    // copied by the kind of derivation: counter ("Vastandtehing"), copy
    // ("Koopia") or the next step of a transaction process, which brings the
    // order state name and the partner and location to use. A failure after
    // the head was made cancels the new document: no document, no window.
    void NewLDok(int typeIndex, QWidget* baseWindow = nullptr, bool counter = false, bool copy = false,
                 bool processStep = false, const QString& telSeisNimi = QString(), int partId = 0,
                 int partKohtId = 0);
    // The same from a base engine that no window shows (the transaction
    // process's basis opened for it); baseTellOpt is the base type's order
    // option.
    void NewLDokFrom(int typeIndex, zq::stockdocs::TdmLDokDesktop* base, int baseTellOpt, bool counter,
                     bool copy, bool processStep, const QString& telSeisNimi, int partId, int partKohtId);
    // The "Uus" menu's item: a new document of the item's type, no base.
    void NewLDokMenuClick(QAction* item);
    // The description of the engine's document and transaction type; null
    // when the company has no such type.
    zq::posting::LDokFullDesc* engineDesc(const zq::stockdocs::TdmLDokDesktop& engine) const;
    // The engine's document in a new child window of the description, which
    // takes the engine; null when the program makes no window of it.
    QWidget* showLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                            zq::posting::LDokFullDesc& desc);
    // The document's window: the open one brought to the front, else a new
    // one; null when the head is unknown (or in reader mode).
    QWidget* OpenLDok(int headId, int versioon = 0);
    // The head id of the document a stock-document window shows; 0 for any
    // other window.
    int LDokHeadIdOf(QWidget* window) const;
    // The document opened as OpenLDok does, its rows moved to the row the
    // key names (a row id, or the row number a row keeps from version to
    // version); rows being edited stay where they are.
    enum class LDokRowKey { ReadId = 0, ReaNum = 1 };
    QWidget* OpenLDokAtRow(int headId, int rowKey, LDokRowKey keyKind);
    QWidget* FindLDokWindow(int headId, int versioon, bool bringToFront);
    QWidget* CreateLDokWindowFor(int headId, int versioon, const QString& dokTyypKood,
                                 const QString& tehLiikKood);

    // --- the search (laodokument_commands_otsing.cpp) ------------------------
    // "Ava": the one search list, a child window with the preference
    // cbAvaLDokAsMDI, else a window of its own (above the others with
    // cbAvaLDokOnTop); shown again with its last search while its kind
    // matches the preferences.
    void Ava3Click();
    zq::sales::TfmOtsiLDokList* LDokSearchWindow() const;
    // A version chosen in the search list shown modally (with the extra-cost
    // mode: only cost documents whose extra costs are not wholly passed on).
    struct TChosenLDok {
        int headId = 0;
        int versioon = 0;
        QString dokTyypKood, tehLiikKood;
    };
    std::optional<TChosenLDok> ChooseLDok(bool lisakuluRezhiim);
    // The chosen version in its window; null when nothing was chosen.
    QWidget* ChooseAndOpenLDok();
    // Deletes the document through its open window's engine or one of its
    // own; with checkPeriodLock a date in a locked period (or a lock that
    // cannot be read) raises and deletes nothing. A refusal is shown with
    // the engine's text and answers false.
    bool DeleteLDok(int headId, bool checkPeriodLock);
    // The search list and its services go with the company.
    void releaseLDokSearch();

private:
    // What the search list asks back.
    class SearchHost;
    zq::sales::TOtsiLDokServices& ldokSearchServices();
    void releaseLDokSearchWindow();
    bool ldokSearchPreference(const char* key) const;

    TMainLaduWindow& m_main;
    QMenu* m_newLDokMenu = nullptr;
    // The search's services for the open company, the one list while it is
    // open, and its host (kept for every company: it holds nothing of one).
    std::unique_ptr<SearchHost> m_searchHost;
    std::unique_ptr<zq::sales::TOtsiRDokServices> m_otsiLDokBase;
    std::unique_ptr<zq::sales::TOtsiLDokServices> m_otsiLDokServices;
    QPointer<zq::sales::TfmOtsiLDokList> m_ldokSearch;
};

} // namespace zq::warehouse::shell
