#pragma once

#include "core/maindata/attd_files.h"
#include "ui/attachments/fmmanusdoklist.h"

#include <QString>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::finance {

class TKanneWindows;

// What the entry windows' attached documents ask of the rest of the program;
// by default it has none of it.
class TKanneAttdProgram {
public:
    virtual ~TKanneAttdProgram() = default;
    // The window of a linked contract or project.
    virtual void OpenOtherObject(const QString& /*seoseTyyp*/, int /*id*/) {}
    // The e-invoice import's processing of a document from a received
    // e-invoice.
    virtual void ProcessEArve(int /*eArveImpId*/, bool /*openFiles*/) {}
};

// What the finance program does from an attached document: a new entry
// started with the document linked (and the document's files opened), an
// entry chosen in the entry search to link it to, a linked entry opened.
// Files are opened from a folder of this object's own, so that closing one
// program's windows never deletes what another instance opened; every file
// goes there under its base name made valid and opens through the allow list
// of document kinds (anything else only after the user agreed).
class TKanneAttdActions : public zq::ui::TAttdProgramActions {
public:
    // windows, mainData and program outlive this; opener null: the
    // desktop's handler; program null: no other objects nor e-invoices.
    TKanneAttdActions(TKanneWindows& windows, zq::maindata::TdmMainData& mainData,
                      zq::maindata::TAttdFileOpener* opener = nullptr, TKanneAttdProgram* program = nullptr);
    ~TKanneAttdActions() override;

    // "Kanne": the entry in its window; the contract and project links go
    // to the program's OpenOtherObject.
    void openLinkedObject(const QString& seoseTyyp, int headId) override;
    // A new entry window whose entry links the document; with openFiles
    // every file of the document opened, from the first, until one fails.
    void startDocument(int docId, bool openFiles) override;
    // The e-invoice import's processing of the document (the program's
    // ProcessEArve).
    void processEArve(int eArveImpId, bool openFiles) override;
    // The entry search shown modally in choose mode: the chosen HEAD_ID, 0 for none.
    int chooseLinkObject() override;

    zq::maindata::TAttdTempFolder& TempFolder() { return m_folder; }

private:
    TKanneWindows& m_windows;
    zq::maindata::TdmMainData& m_mainData;
    zq::maindata::TAttdFileOpener* m_opener = nullptr;
    TKanneAttdProgram* m_program;
    zq::maindata::TAttdTempFolder m_folder;
};

} // namespace zq::finance
