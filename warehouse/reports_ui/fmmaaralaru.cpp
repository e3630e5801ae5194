/*
 * Sets up the chooser of stored stock and cash reports on top of the base window: the base gets
 * the two list sources, and this class adds the key field, the save section and a save list of its
 * own. The list has to exist before RegisterSaveControls fills it.
 */
#include "warehouse/reports_ui/fmmaaralaru.h"

#include "core/util/translation.h"
#include "ui/framework/savecomplist.h"
#include "warehouse/reports/aruparamdefs.h"
#include "warehouse/reports/larulists.h"

#include <QLineEdit>
#include <QTabWidget>

namespace zq::reports {

TfmMaaraLAru::TfmMaaraLAru(QWidget* owner, TLAruLists& lists, const QString& iniFileName,
                           const zq::ui::TSavedChoicePreference* saveChoiceEnabled)
    : zq::ui::TfmMaaraAru(owner, {lists.yldSource(), lists.firmaSource(), iniFileName, saveChoiceEnabled})
    , m_lists(lists) {
    setObjectName(QStringLiteral("fmMaaraLAru"));
    setWindowTitle(zq::util::_("Vali aruanne"));
    KeyField = QStringLiteral("L_ARU_ID");
    SaveSection = aruCommandName(lists.type());
    // The base registered its own keys while it was made; the stock and cash
    // reports keep theirs under the controls' names.
    SaveList = std::make_unique<zq::ui::TSaveCompList>([iniFileName] { return iniFileName; });
    // While the base constructor runs, a virtual call reaches only the base's version, so this
    // class registers its controls itself here.
    RegisterSaveControls();
}

TfmMaaraLAru::~TfmMaaraLAru() = default;

void TfmMaaraLAru::RegisterSaveControls() {
    SaveList->AddComponent(this, objectName(), QString());
    SaveList->AddComponent(PageControl1, QStringLiteral("PageControl1"), QString());
    SaveList->AddComponent(edARU_ID_Hidden, QStringLiteral("edARU_ID_Hidden"), QString());
}

} // namespace zq::reports
