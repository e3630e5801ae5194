// The entry window's header buttons and lists: the date pickers of the three
// dates, the document-type and currency lists that open on a full page, the
// "TS" button's menu, the entry's history, and stopping a mass posting from
// the window.
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_window_host.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::DialogQuestion;

using zq::journal::KandeState;

namespace zq::finance {

namespace {

// Alt+Down on the "TS" button drops its menu down, as its arrow does.
class TTSKeyFilter : public QObject {
public:
    TTSKeyFilter(TfmKanne* window, QObject* parent)
        : QObject(parent)
        , m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) {
                zq::ui::runGuarded([this] { m_window->ShowTSMenu(); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfmKanne* m_window;
};

DialogAnswer ask(const QString& text, DialogButtons buttons) {
    DialogQuestion q;
    q.text = text;
    q.caption = _("Kinnita");
    q.buttons = buttons;
    return zq::util::getUserDialogs().Ask(q);
}

} // namespace

void TfmKanne::setupHeaderButtons() {
    const std::pair<QLineEdit*, const char*> dates[] = {
        {DBEdit1, "KANDE_KUUP"}, {DBEdit3, "DOK_KUUP"}, {DBEdit2, "MAKSE_KUUP"}};
    for (const auto& [edit, field] : dates) {
        if (auto* button = qobject_cast<zq::db::TEditBtn*>(edit)) {
            const QString name = QString::fromLatin1(field);
            zq::ui::connectGuarded(button, &zq::db::TEditBtn::btnClick, this,
                                   [this, name] { DateButtonClick(name); });
        }
    }
    btTSDokumendiLink->installEventFilter(new TTSKeyFilter(this, btTSDokumendiLink));

    mnuKatkestaBatch = new QAction(_("Katkesta import / masskonteerimine"), this);
    mnuKatkestaBatch->setObjectName(QStringLiteral("mnuKatkestaBatch"));
    mnuKatkestaBatch->setVisible(false);
    const QList<QAction*> items = Dokument1->actions();
    const qsizetype after = items.indexOf(mnuJargmine);
    Dokument1->insertAction(after >= 0 && after + 1 < items.size() ? items.at(after + 1) : nullptr,
                            mnuKatkestaBatch);
    addAction(mnuKatkestaBatch);
    zq::ui::connectGuarded(mnuKatkestaBatch, &QAction::triggered, this, &TfmKanne::KatkestaBatchClick);

    mnTeeAjatamiskanded = new QAction(_("Tee  ajatamiskanded"), this);
    mnTeeAjatamiskanded->setObjectName(QStringLiteral("mnTeeAjatamiskanded"));
    const QList<QAction*> now = Dokument1->actions();
    const qsizetype batch = now.indexOf(mnuKatkestaBatch);
    Dokument1->insertAction(batch >= 0 && batch + 1 < now.size() ? now.at(batch + 1) : nullptr,
                            mnTeeAjatamiskanded);
    addAction(mnTeeAjatamiskanded);
    zq::ui::connectGuarded(mnTeeAjatamiskanded, &QAction::triggered, this, &TfmKanne::TeeAjatamiskandedClick);
}

// A short list shows as many rows as the drop-down has room for: the rows
// not read yet are read first.
void TfmKanne::connectFullPage(zq::db::LookupComboBinding& binding) {
    connect(&binding, &zq::db::LookupComboBinding::dropDown, this,
            [b = &binding] { zq::ui::runGuarded([b] { zq::db::FetchLookupDropDownRows(b->comboBox()); }); });
}

void TfmKanne::DateButtonClick(const QString& fieldName) {
    const KandeState s = kandeState();
    if (!m_kanne || !zq::journal::editableState(s) || !Services().dmMainData)
        return;
    m_controls->updateRecord(); // a date still being typed counts
    zq::db::QueryDataSet& head = m_kanne->quKandeHead();
    EnsureEditing(head);
    Services().dmMainData->SelectDateForField(head.fieldByName(fieldName));
}

void TfmKanne::ShowTSMenu() {
    if (!btTSDokumendiLink->isVisible() || !btTSDokumendiLink->menu())
        return;
    btTSDokumendiLink->showMenu();
}

// The journal desktop of a plug-in import whose session is open; null when
// the window serves no running import.
static posting::TdmKanneDesktop* runningImport(zq::journal::TdmKanne* module) {
    auto* desktop = qobject_cast<posting::TdmKanneDesktop*>(module);
    return desktop && desktop->IsImportSessionOpen() ? desktop : nullptr;
}

void TfmKanne::endImportAndDetach(posting::TdmKanneDesktop& desktop) {
    // The import ends as interrupted; the module stays with the import's
    // owner, and no continuation takes the next transaction.
    desktop.EndDllImport(false, 0);
    m_continuation = nullptr;
    SetKanne(nullptr);
    desktop.AttachForm(nullptr);
}

bool TfmKanne::askBatchCancel() {
    if (!BatchMode || !m_kanne)
        return true;
    if (posting::TdmKanneDesktop* desktop = runningImport(m_kanne)) {
        if (ask(_("Kas katkestame impordi ?"), DialogButtons::YesNo) == DialogAnswer::Yes)
            endImportAndDetach(*desktop);
        closeWindow();
        return false;
    }
    const DialogAnswer a = ask(_("Kas katkestame masskonteerimise ?"), DialogButtons::YesNoCancel);
    if (a == DialogAnswer::Cancel)
        return false;
    if (a == DialogAnswer::Yes)
        m_ownsModule = true; // closing frees the module: the batch goes no further
    return true;
}

void TfmKanne::KatkestaBatchClick() {
    if (!BatchMode || !m_kanne)
        return;
    if (posting::TdmKanneDesktop* desktop = runningImport(m_kanne)) {
        if (ask(_("Kas katkestame impordi ?"), DialogButtons::YesNo) != DialogAnswer::Yes)
            return;
        if (!FormCloseQuery())
            return;
        endImportAndDetach(*desktop);
        closeWindow();
        return;
    }
    if (ask(_("Kas katkestame masskonteerimise ?"), DialogButtons::YesNo) != DialogAnswer::Yes)
        return;
    if (!FormCloseQuery())
        return;
    m_ownsModule = true;
    closeWindow();
}

void TfmKanne::AjaluguClick() {
    if (!m_kanne || !m_kanne->quKandeHead().isActive() || m_kanne->quKandeHead().isEmpty())
        return;
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!broker)
        return;
    const int kandeNr = headInt(QStringLiteral("KANDE_NR"));
    int versioon = 0;
    const int headId = broker->ShowKandeAjalugu(kandeNr, m_kanne->dmZQMainData().trBaasAndmed(), &versioon);
    if (headId > 0)
        m_host.ShowKanne(headId, versioon);
}

} // namespace zq::finance
