#pragma once

#include "core/maindata/attd_files.h"
#include "ui/attachments/fmmanusdoklist.h"

#include <QString>

#include <functional>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::finance {

class TKanneWindows;

// What the finance program does from an attached document: a new entry
// started with the document linked (and the document's files opened), an
// entry chosen in the entry search to link it to, a linked entry opened.
// Files are opened from a folder of this object's own, so that closing one
// program's windows never deletes what another instance opened; every file
// goes there under its base name made valid and opens through the allow list
// of document kinds (anything else only after the user agreed).
class TKanneAttdActions : public zq::ui::TAttdProgramActions {
public:
    // windows and mainData outlive this; opener null: the desktop's handler.
    TKanneAttdActions(TKanneWindows& windows, zq::maindata::TdmMainData& mainData,
                      zq::maindata::TAttdFileOpener* opener = nullptr);
    ~TKanneAttdActions() override;

    // "Kanne": the entry in its window; the contract and project links go
    // to OpenOtherObject when the program has their windows.
    void openLinkedObject(const QString& seoseTyyp, int headId) override;
    // A new entry window whose entry links the document; with openFiles
    // every file of the document opened, from the first, until one fails.
    void startDocument(int docId, bool openFiles) override;
    // The e-invoice import's processing of the document (ProcessEArve);
    // nothing while the program has none.
    void processEArve(int eArveImpId, bool openFiles) override;
    // The entry search shown modally in choose mode: the chosen HEAD_ID, 0 for none.
    int chooseLinkObject() override;

    std::function<void(const QString& seoseTyyp, int id)> OpenOtherObject;
    std::function<void(int eArveImpId, bool openFiles)> ProcessEArve;
    zq::maindata::TAttdTempFolder& TempFolder() { return m_folder; }

private:
    TKanneWindows& m_windows;
    zq::maindata::TdmMainData& m_mainData;
    zq::maindata::TAttdFileOpener* m_opener = nullptr;
    zq::maindata::TAttdTempFolder m_folder;
};

} // namespace zq::finance
