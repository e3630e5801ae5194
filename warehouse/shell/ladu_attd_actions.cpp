#include "warehouse/shell/ladu_attd_actions.h"

#include "core/maindata/attd_dok.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "shell/common/main_client_area.h"
#include "ui/attachments/attd_desktop.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/laodokument_commands.h"

#include <QAction>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

TLaduAttdActions::TLaduAttdActions(TfmMainLadu& main, zq::maindata::TdmMainData& mainData)
    : m_main(main)
    , m_mainData(mainData) {}

TLaduAttdActions::~TLaduAttdActions() = default;

void TLaduAttdActions::openLinkedObject(const QString& seoseTyyp, int headId) {
    if (seoseTyyp == QLatin1String("Laodokument") && headId > 0)
        m_main.LaodokumentCommands().OpenLDok(headId);
}

void TLaduAttdActions::startDocument(int docId, bool openFiles) {
    QMenu* types = m_main.LaodokumentCommands().NewLDokMenu();
    if (!types || types->actions().isEmpty())
        throw zq::util::EZQError(_("Laodokumendi liike pole: uut dokumenti ei saa alustada"));
    // The menu's own items make the new document in its window; that
    // window is the one the chosen item adds.
    const QList<QMdiSubWindow*> before =
        m_main.ClientArea() ? m_main.ClientArea()->subWindowList() : QList<QMdiSubWindow*>();
    if (!types->exec(QCursor::pos()))
        return;
    int headId = 0;
    for (QMdiSubWindow* sub : m_main.ClientArea() ? m_main.ClientArea()->subWindowList() : before)
        if (!before.contains(sub) && (headId = m_main.LaodokumentCommands().LDokHeadIdOf(sub->widget())) > 0)
            break;
    if (headId <= 0)
        return;
    zq::maindata::TdmAttdDok store(m_mainData, nullptr, true, false, docId);
    store.AddLDokLink(headId, docId);
    if (openFiles)
        store.OpenAllFiles(m_folder, zq::ui::TAttdDesktopOpener::Instance());
}

void TLaduAttdActions::processEArve(int eArveImpId, bool openFiles) {
    m_main.DokumendidCommands().AcceptEArve(eArveImpId, openFiles);
}

} // namespace zq::warehouse
