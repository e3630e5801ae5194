#pragma once

#include <QString>

class QWidget;

namespace zq::journal {
class TdmKanne;
}
namespace zq::ui {
class TAttdProgramActions;
}

namespace zq::finance {

class TfmKanne;

// The preferences the entry window reads from the preferences window.
struct TKanneWindowPreferences {
    // "Kande tasakaalusumma valel pool.": the balance shows on the other side.
    bool BalanceOnWrongSide = false;
    // "Alusta selgitust lõpust": the cursor goes to the end of the explanation.
    bool SelgitusLopust = false;
    // "Allkonto otsimisel kasuta alati kande partnerit".
    bool AllkontoAlatiPartner = false;
    // "Lubatud ajatamiskanded igal päeval": accruals may make an entry a day.
    bool AjatamineIgaPaev = false;
};

// What an entry window needs of the main window: the user's role, the
// program-wide copy buffer and the opening of other entry windows. The
// program's main window gives one; a test makes its own set.
class TKanneWindowHost {
public:
    virtual ~TKanneWindowHost() = default;
    // The user works in the reader role of the main window.
    virtual bool IsReader() const = 0;
    // The logged-in user is the installation's administrator user.
    virtual bool IsAdminUser() const = 0;
    virtual TKanneWindowPreferences Preferences() const = 0;
    // The copy buffer holds an entry.
    virtual bool HasBufferedKanne() const = 0;
    virtual void CopyKanneToBuffer(zq::journal::TdmKanne& module) = 0;
    virtual void PasteKanneFromBuffer(zq::journal::TdmKanne& module) = 0;
    // The entry version in a window, reusing an open one (version 0: any).
    virtual void ShowKanne(int headId, int version) = 0;
    // A new entry window with a copy or a reversal of the entry; -1 keeps
    // the default position.
    virtual int OpenKanneCopy(int headId, int left, bool copyAttachments, int top) = 0;
    virtual int OpenKanneStorno(int headId, int left, int top) = 0;
    // A new entry in a new window ("Kanded" → "Uus").
    virtual void NewKanne() = 0;
    // The open window whose entry corrects the given one, or null.
    virtual TfmKanne* FindStornoWindow(int headId) = 0;
    // Re-reads the header of an open window of the entry.
    virtual void RefreshKanneWindow(int headId) = 0;
    // What the attachment windows opened from an entry do with entries and
    // other documents; null: they offer none of it.
    virtual zq::ui::TAttdProgramActions* AttdProgramActions() { return nullptr; }
};

} // namespace zq::finance
