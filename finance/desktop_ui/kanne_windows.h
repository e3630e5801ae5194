#pragma once

#include "finance/desktop_ui/kanne_window_host.h"
#include "posting/desktop/kanne_desktop_aknad.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::posting {
class TdmKanneDesktop;
}

namespace zq::finance {

class TKanneAttdActions;
class TKanneAttdProgram;
struct TOtsiKanneServices;

// Which entry-search window "Ava (otsi)" wants (the preferences
// "cbAvaKanneAsMDI" and "cbAvaKanneOnTop").
struct TOtsiKanneKind {
    bool AsMDI = false;
    bool OnTop = false;
};

// What the entry windows' keeper asks of the main window.
class TKanneWindowsOwner {
public:
    virtual ~TKanneWindowsOwner() = default;
    // The entry module of a new window (the journal desktop of the program).
    virtual std::unique_ptr<zq::journal::TdmKanne> MakeKanneModule() = 0;
    // The main window's roles.
    virtual int Lugeja() const = 0;
    virtual int Kliendihaldur() const = 0;
    // The status-bar panel texts of the main window.
    virtual void SetPanelText(int panel, const QString& text) = 0;
    // The preferences window's switches.
    virtual TKanneWindowPreferences KanneWindowPreferences() const = 0;
    // "cbEmptyWhenPasted": a paste empties the copy buffer.
    virtual bool EmptyWhenPasted() const = 0;
    // What the attached documents of the entries ask of the program; by
    // default none of it.
    virtual TKanneAttdProgram* AttdProgram() { return nullptr; }
};

// The main window's entry windows: an entry module and its window, made
// together and freed together when the window closes; the rule by which an
// open window is reused; the copy buffer of entry rows. The main window
// owns one and hands it to every entry window as its host.
class TKanneWindows : public TKanneWindowHost, private posting::TKanneDesktopAknad {
public:
    // The copy buffer is the main window's KoopiaHeadId (-1: empty). All
    // arguments outlive this object. Without an owner the windows get the
    // plain entry module, no roles, the preferences of the main data, no
    // panel texts, and a paste keeps the copy buffer.
    TKanneWindows(QMdiArea& area, zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                  int& koopiaHeadId, TKanneWindowsOwner* owner = nullptr);
    ~TKanneWindows() override;

    // --- the main window's operations ---------------------------------------
    void ShowKanne(int headId, int version) override;
    TfmKanne* CreateKanneWindow(std::unique_ptr<zq::journal::TdmKanne> module, int left, int top);
    TfmKanne* FindKanneWindow(int headId, int version) const;
    int OpenKanneCopy(int headId, int left, bool copyAttachments, int top) override;
    int OpenKanneStorno(int headId, int left, int top) override;
    void NewKanne() override;
    void RefreshKanneWindow(int headId) override;
    TfmKanne* FindStornoWindow(int headId) override;
    void ShowMDIForm(QWidget* window);
    // The newest version of the entry number in a window (for a reader only
    // a valid one); false when the number is not above 0 or has none.
    bool OpenKanneByNr(int kandeNr);
    // "Kanded" → "Ava (otsi)": the one entry-search window, kept in
    // otsiKanneForm. One of another kind than wanted is closed first; an
    // existing one of the wanted kind is shown again with its criteria and
    // rows. The window shown.
    QWidget* Ava1Click(QPointer<QWidget>& otsiKanneForm, TOtsiKanneKind kind);
    // What the entry searches are given (the main window as their opener).
    TOtsiKanneServices& OtsiKanneServices();
    // A new entry in a new window whose entry links the attached document;
    // a failing step frees the window and its module and passes the error on.
    TfmKanne* NewKanneForDocument(int docId, const QString& documentName);
    // "Kanded" → "Dokumendihaldus" → "Ava (otsi)": the one entry-side
    // attachments list as a child window, kept in manusDokForm.
    QWidget* ShowManusDokList(QPointer<QWidget>& manusDokForm);
    // What the attachment windows of the program do with entries.
    TKanneAttdActions& AttdActions();
    zq::ui::TAttdProgramActions* AttdProgramActions() override;
    // An entry window over a mass posting run's desktop (which stays the
    // run's): shown and focused; when it closes, onClosed runs from the
    // event loop.
    TfmKanne* ShowMassKanneWindow(posting::TdmKanneDesktop& desktop, std::function<void()> onClosed);
    // What a journal desktop of the program is given when it is made: these
    // windows for its mass posting, and the main window's file dialog and
    // status bar for its text import.
    posting::TKanneDesktopAknad& DesktopAknad() { return *this; }
    void CopyKanneToBuffer(zq::journal::TdmKanne& module) override;
    void PasteKanneFromBuffer(zq::journal::TdmKanne& module) override;
    // The entry windows in child order.
    QList<TfmKanne*> Windows() const;

    // --- consistency finders (kanne_windows_probleemid.cpp) -------------------
    // The faulty-entry finder of the kind (1 unfinished, 2 out of balance, 3
    // a document posted more than once, 4 a stock document posted twice, 5
    // cash flows out of balance, 6 a cash-flow classifier used wrongly) over
    // the base-data transaction; the chosen entry's version opens: the one the
    // user takes in its history where the program has the history window,
    // else the newest.
    void OpenHaigeKanne(int kind);
    // The "Probleemid" menu's handlers of the kinds 1-4.
    void Otsihaiged1Click() { OpenHaigeKanne(1); }
    void Otsitasakaalustvljas1Click() { OpenHaigeKanne(2); }
    void Otsisamadokkanded1Click() { OpenHaigeKanne(3); }
    void mnuOtsiSamaDokKandedLaostClick() { OpenHaigeKanne(4); }

    // --- what the entry windows ask -------------------------------------------
    bool IsReader() const override;
    bool IsAdminUser() const override;
    TKanneWindowPreferences Preferences() const override;
    bool HasBufferedKanne() const override { return m_koopiaHeadId != -1; }

private:
    void OpenMassKanneWindow(posting::TdmKanneDesktop& desktop, std::function<void()> onClosed) override;
    // The company's documents folder; without one the demo's sample files,
    // so that a fresh installation has a file to try.
    QString AskImportFileName() override;
    // Status-bar panel 2 of the main window.
    void ShowImportProgress(const QString& text) override;

    std::unique_ptr<zq::journal::TdmKanne> newModule() const;
    // The window with a fresh module; the step opens the entry in it. A
    // failing step frees both and passes the exception on.
    TfmKanne* openWith(int left, int top, const std::function<int(zq::journal::TdmKanne&)>& step,
                       int& result);

    QMdiArea& m_area;
    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_mainData;
    int& m_koopiaHeadId;
    TKanneWindowsOwner* m_owner = nullptr;
    // What the entry-search windows are given; made on the first search.
    std::unique_ptr<TOtsiKanneServices> m_otsiKanne;
    std::unique_ptr<TKanneAttdActions> m_attdActions;
};

} // namespace zq::finance
