#pragma once

#include <QString>

#include <functional>

namespace zq::posting {

class TdmKanneDesktop;

// The program's windows a journal desktop works with, given when the
// desktop is made; with none it shows no window (a mass posting saves every
// entry directly) and imports no text file. They outlive the desktop.
class TKanneDesktopAknad {
public:
    // Opens an entry window over the desktop for the entry its mass posting
    // awaits; the window calls onClosed when it closes.
    virtual void OpenMassKanneWindow(TdmKanneDesktop& desktop, std::function<void()> onClosed) = 0;
    // The file dialog "Ava impordifail" (text files or all files); an empty
    // answer cancels the text import.
    virtual QString AskImportFileName() = 0;
    // The text import's progress (the main window's status bar).
    virtual void ShowImportProgress(const QString& text) = 0;

protected:
    ~TKanneDesktopAknad() = default;
};

// Who hears what a journal desktop does (the module or window whose run it
// is), lent to the desktop through TKanneDesktopKuulajaScope. Each event
// does nothing unless the listener says otherwise.
class TKanneDesktopKuulaja {
public:
    // A window was attached to the desktop.
    virtual void KanneFormAttached(TdmKanneDesktop& desktop);
    // An entry was posted.
    virtual void KannePosted(int headId, int kandeNr);
    // The entry the mass posting awaited was posted (after SetSourceKanne).
    virtual void MassKannePosted(int headId, int kandeNr);
    // The mass posting ended (no further record, stopped, or a single
    // record's window closed): the owner may free the desktop now.
    virtual void MassKonteeriEnded(TdmKanneDesktop& desktop);

protected:
    ~TKanneDesktopKuulaja() = default;
};

} // namespace zq::posting
