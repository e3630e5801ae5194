/*
 * Carries out what the attachment side asks for in terms of entries: opening a linked object,
 * starting an entry from a document and choosing an entry to link to. Entries go to the entry
 * windows; other object types and e-invoices are passed to the program's handler, and nothing
 * happens when there is none.
 */
#include "finance/desktop_ui/kanne_attd_actions.h"
#include "finance/desktop_ui/fmotsikannelist.h"
#include "finance/desktop_ui/kanne_windows.h"

#include "core/db/querydataset.h"
#include "core/maindata/attd_dok.h"
#include "ui/attachments/attd_desktop.h"

#include <algorithm>

namespace zq::finance {

// A null opener is replaced by the shared desktop one, so m_opener can be dereferenced without a
// check; m_program may stay null and is tested before use.
TKanneAttdActions::TKanneAttdActions(TKanneWindows& windows, zq::maindata::TdmMainData& mainData,
                                     zq::maindata::TAttdFileOpener* opener, TKanneAttdProgram* program)
    : m_windows(windows)
    , m_mainData(mainData)
    , m_opener(opener ? opener : &zq::ui::TAttdDesktopOpener::Instance())
    , m_program(program) {}

TKanneAttdActions::~TKanneAttdActions() = default;

void TKanneAttdActions::openLinkedObject(const QString& seoseTyyp, int headId) {
    if (seoseTyyp == QLatin1String("Kanne"))
        m_windows.ShowKanne(headId, 0);
    else if (m_program)
        m_program->OpenOtherObject(seoseTyyp, headId);
}

void TKanneAttdActions::startDocument(int docId, bool openFiles) {
    // The store lives only for this call, so the name is copied out and the files are opened
    // before it goes.
    zq::maindata::TdmAttdDok store(m_mainData, nullptr, true, false, docId);
    const QString name = store.quAttdDok->value(QStringLiteral("DOCUMENT_NAME")).toString();
    m_windows.NewKanneForDocument(docId, name);
    if (openFiles)
        store.OpenAllFiles(m_folder, *m_opener);
}

void TKanneAttdActions::processEArve(int eArveImpId, bool openFiles) {
    if (m_program)
        m_program->ProcessEArve(eArveImpId, openFiles);
}

int TKanneAttdActions::chooseLinkObject() {
    TfmOtsiKanneList list(m_windows.OtsiKanneServices(), nullptr, 1, false, nullptr);
    list.SetChooseMode(true);
    list.AfterConstruction();
    if (list.exec() != QDialog::Accepted)
        return 0;
    // 0 means that nothing was chosen; a negative id is turned into 0 as well.
    return std::max(0, list.ChosenHeadId());
}

} // namespace zq::finance
