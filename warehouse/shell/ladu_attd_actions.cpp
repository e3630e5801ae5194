/*
 * Carries out attachment actions by handing them to the main window's stock document and document
 * commands. Opening and accepting are passed straight on, while starting a document runs the
 * shared "Uus" menu and finds the result by comparing the MDI windows before and after. Only then
 * is the attached document linked to the new head, and its files opened on request.
 */
#include "warehouse/shell/ladu_attd_actions.h"

#include "core/maindata/attd_dok.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/attachments/attd_desktop.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/laodokument_commands.h"

#include <QAction>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

TLaduAttdActions::TLaduAttdActions(shell::TLaodokumentCommands& laodokumendid,
                                   shell::TDokumendidCommands& dokumendid, QMdiArea& clientArea,
                                   zq::maindata::TdmMainData& mainData)
    : m_laodokumendid(laodokumendid)
    , m_dokumendid(dokumendid)
    , m_clientArea(clientArea)
    , m_mainData(mainData) {}

TLaduAttdActions::~TLaduAttdActions() = default;

void TLaduAttdActions::openLinkedObject(const QString& seoseTyyp, int headId) {
    // Other link types and ids of zero or below are ignored without a message.
    if (seoseTyyp == QLatin1String("Laodokument") && headId > 0)
        m_laodokumendid.OpenLDok(headId);
}

void TLaduAttdActions::startDocument(int docId, bool openFiles) {
    QMenu* types = m_laodokumendid.NewLDokMenu();
    if (!types || types->actions().isEmpty())
        throw zq::util::EZQError(_("Laodokumendi liike pole: uut dokumenti ei saa alustada"));
    // The menu's own items make the new document in its window; that
    // window is the one the chosen item adds.
    const QList<QMdiSubWindow*> before = m_clientArea.subWindowList();
    if (!types->exec(QCursor::pos()))
        return;
    int headId = 0;
    // The first window that was not there before and shows a stock document gives the id; new
    // windows of other kinds answer 0 and are passed over.
    for (QMdiSubWindow* sub : m_clientArea.subWindowList())
        if (!before.contains(sub) && (headId = m_laodokumendid.LDokHeadIdOf(sub->widget())) > 0)
            break;
    if (headId <= 0)
        return;
    zq::maindata::TdmAttdDok store(m_mainData, nullptr, true, false, docId);
    store.AddLDokLink(headId, docId);
    if (openFiles)
        store.OpenAllFiles(m_folder, zq::ui::TAttdDesktopOpener::Instance());
}

void TLaduAttdActions::processEArve(int eArveImpId, bool openFiles) {
    m_dokumendid.AcceptEArve(eArveImpId, openFiles);
}

} // namespace zq::warehouse
