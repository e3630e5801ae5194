/*
 * Keeps the entry windows of the main window's client area and opens the search, attachment and
 * file windows around them. Most openings run through openWith, which makes a module and its
 * window, lets a step fill the module and frees both if the step throws; the caller then shows the
 * frame. Open windows are found by walking the client area, so no list of them has to be kept in
 * step. The search services and attachment actions are made on first use and shared by later
 * windows, which the destructor therefore deletes first. The copy buffer is a single entry id in a
 * variable of the caller.
 */
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmotsikannelist.h"
#include "finance/desktop_ui/kanne_attd_actions.h"
#include "posting/desktop/dmkannedesktop.h"
#include "ui/attachments/fmmanusdok.h"

#include "core/db/querydataset.h"
#include "core/db/schema.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::journal::TdmKanne;
using zq::util::CursorShape;
using zq::util::TCursorScope;

using zq::util::_;

namespace zq::finance {

namespace {

// The mass posting run's step after its window let go of the desktop: the
// run goes on (and may open the next window) from the event loop, once the
// window's destruction is over. A child of the window, so it lives as long.
class MassKanneContinuation : public QObject, public TKanneContinuation {
public:
    explicit MassKanneContinuation(std::function<void()> onClosed)
        : m_onClosed(std::move(onClosed)) {}
    void ContinueAfter(TfmKanne&) override {
        // The call is queued on qApp and not on this object, which dies with the window: Qt drops
        // queued calls whose context object is gone. The posted call has its own copy of the
        // function, so m_onClosed may be destroyed meanwhile.
        if (m_onClosed)
            QMetaObject::invokeMethod(qApp, m_onClosed, Qt::QueuedConnection);
    }

private:
    std::function<void()> m_onClosed;
};

} // namespace

TKanneWindows::TKanneWindows(QMdiArea& area, zq::ui::TWindowServices& services,
                             zq::ledger::TdmZQMainData& mainData, int& koopiaHeadId,
                             TKanneWindowsOwner* owner)
    : m_area(area)
    , m_services(services)
    , m_mainData(mainData)
    , m_koopiaHeadId(koopiaHeadId)
    , m_owner(owner) {}

TKanneWindows::~TKanneWindows() {
    // The search windows, attachment lists and document windows made with
    // what this keeper gives go before it, inside the client area or not.
    QList<QPointer<QWidget>> doomed;
    // A window inside the client area is deleted through its frame, as deleting the widget alone
    // would leave an empty frame behind.
    const auto frameOf = [](QWidget* w) -> QWidget* {
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        return frame ? static_cast<QWidget*>(frame) : w;
    };
    // The windows are collected first and deleted afterwards, since a deletion during the walk
    // could leave dead pointers in the list being walked. Only windows holding this object's own
    // services or actions are taken, compared by address.
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* list = qobject_cast<TfmOtsiKanneList*>(w);
            list && m_otsiKanne && &list->OtsiKanneServices() == m_otsiKanne.get())
            doomed << frameOf(w);
        else if (auto* docs = qobject_cast<zq::ui::TfmManusDokList*>(w);
                 docs && m_attdActions && docs->Program() == m_attdActions.get())
            doomed << frameOf(w);
        else if (auto* doc = qobject_cast<zq::ui::TfmManusDok*>(w);
                 doc && m_attdActions && doc->Program() == m_attdActions.get())
            doomed << frameOf(w);
    }
    // Deleting one window may take another of the list with it; its QPointer is then null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& w : doomed)
        delete w.data();
}

std::unique_ptr<TdmKanne> TKanneWindows::newModule() const {
    return m_owner ? m_owner->MakeKanneModule() : std::make_unique<TdmKanne>(m_mainData);
}

bool TKanneWindows::IsReader() const {
    return m_owner && m_owner->Lugeja() > 0;
}

bool TKanneWindows::IsAdminUser() const {
    const QString admin = m_mainData.AdminUserCode.trimmed();
    // An empty administrator code matches nobody; without that check a user with an empty code
    // would pass. Case and outer spaces don't count, so "Admin " equals "ADMIN".
    return !admin.isEmpty() && admin.compare(m_mainData.GetKasKood().trimmed(), Qt::CaseInsensitive) == 0;
}

TKanneWindowPreferences TKanneWindows::Preferences() const {
    if (m_owner)
        return m_owner->KanneWindowPreferences();
    // Without an owner only these two switches are read from the main data; the other two keep
    // their default, false.
    TKanneWindowPreferences p;
    p.BalanceOnWrongSide = m_mainData.Preferences().TasakaalValesti();
    p.SelgitusLopust = m_mainData.Preferences().SelgitusLopust();
    return p;
}

// Creation order doesn't change when the user activates windows, so the finders below return the
// earliest made match whichever window is in front.
QList<TfmKanne*> TKanneWindows::Windows() const {
    QList<TfmKanne*> windows;
    for (QMdiSubWindow* sub : m_area.subWindowList(QMdiArea::CreationOrder))
        if (auto* w = qobject_cast<TfmKanne*>(sub->widget()))
            windows << w;
    return windows;
}

// With version 0 the first window of the entry is taken; with version 3 a window showing version 2
// of the same entry is passed over.
TfmKanne* TKanneWindows::FindKanneWindow(int headId, int version) const {
    for (TfmKanne* w : Windows()) {
        TdmKanne* k = w->Kanne();
        if (k && k->HeadId() == headId && (version == 0 || k->GetVersioon() == version))
            return w;
    }
    return nullptr;
}

TfmKanne* TKanneWindows::FindStornoWindow(int headId) {
    for (TfmKanne* w : Windows()) {
        TdmKanne* k = w->Kanne();
        // The header must be open and have a row before its field is read. An empty field reads as
        // 0, so headId has to be a real entry id.
        if (k && k->quKandeHead().isActive() && !k->quKandeHead().isEmpty() &&
            k->quKandeHead().value(QStringLiteral("PARANDUS_KANDELE")).toInt() == headId)
            return w;
    }
    return nullptr;
}

// Takes over the module and gives it to the window, which frees it. The frame is placed but not
// shown; that is left to the caller.
TfmKanne* TKanneWindows::CreateKanneWindow(std::unique_ptr<TdmKanne> module, int left, int top) {
    auto* window = new TfmKanne(m_services, *this, nullptr, true, module.release());
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = m_area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QPoint at = frame->pos();
    // Each coordinate is decided on its own: left 40 with top -1 moves the frame sideways only and
    // keeps the height it was given.
    if (left != -1)
        at.setX(left);
    if (top != -1)
        at.setY(top);
    frame->move(at);
    return window;
}

// Only an exception counts as failure here. An error code returned by the step goes out through
// result, and the window stays.
TfmKanne* TKanneWindows::openWith(int left, int top, const std::function<int(TdmKanne&)>& step, int& result) {
    TfmKanne* window = CreateKanneWindow(newModule(), left, top);
    try {
        result = step(*window->Kanne());
        window->UpdateButtons();
    } catch (...) {
        // The window owns its module: freeing the frame frees both.
        delete window->parentWidget();
        throw;
    }
    return window;
}

TfmKanne* TKanneWindows::ShowMassKanneWindow(posting::TdmKanneDesktop& desktop,
                                             std::function<void()> onClosed) {
    auto* continuation = new MassKanneContinuation(std::move(onClosed));
    auto* window = new TfmKanne(m_services, *this, nullptr, false, &desktop, continuation);
    // The window's constructor needs the continuation, so it is made before its parent exists;
    // from here on the window frees it.
    continuation->setParent(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = m_area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    window->UpdateButtons();
    ShowMDIForm(window);
    window->setFocus();
    return window;
}

void TKanneWindows::OpenMassKanneWindow(posting::TdmKanneDesktop& desktop, std::function<void()> onClosed) {
    ShowMassKanneWindow(desktop, std::move(onClosed));
}

QString TKanneWindows::AskImportFileName() {
    QString folder;
    m_mainData.GetFirmaDokPath(QString(), 0, folder, {}, false, false);
    // The samples replace a folder that is unnamed or not on disk, and only if they exist
    // themselves; otherwise the dialog gets the folder as it was.
    if (folder.isEmpty() || !QDir(folder).exists())
        if (const QString samples = zq::db::schemaRoot() + QStringLiteral("/demo/samples");
            QDir(samples).exists())
            folder = samples;
    // A cancelled dialog gives an empty name.
    return QFileDialog::getOpenFileName(m_area.window(), _("Ava impordifail"), folder,
                                        _("Tekstifailid (*.txt)") + QStringLiteral(";;") +
                                            _("Kõik failid (*)"));
}

void TKanneWindows::ShowImportProgress(const QString& text) {
    if (m_owner)
        m_owner->SetPanelText(2, text);
}

void TKanneWindows::ShowMDIForm(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame)
        return;
    // Into the client area when it lies outside.
    const QRect area = m_area.viewport()->rect();
    QPoint at = frame->pos();
    // At least 20 pixels must remain reachable. In an area 800 wide, a frame at 770 stays (790),
    // one at 790 goes to 0 (810), and so does one left of the edge.
    if (at.x() + 20 > area.width() || at.x() < 0)
        at.setX(0);
    if (at.y() + 20 > area.height() || at.y() < 0)
        at.setY(0);
    frame->move(at);
    QMdiSubWindow* active = m_area.activeSubWindow();
    // When another window fills the area this one is maximised too, so that switching windows
    // keeps the full view.
    if (active && active != frame && active->isMaximized())
        frame->showMaximized();
    else
        frame->showNormal();
    m_area.setActiveSubWindow(frame);
}

bool TKanneWindows::OpenKanneByNr(int kandeNr) {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
    if (kandeNr <= 0 || !otsija)
        return false;
    int versioon = 0;
    // The lookup also fills in the version, so that ShowKanne reuses only a window showing that
    // very version.
    const int headId = otsija->FindKandeHeadByNr(kandeNr, {.versioon = &versioon}, IsReader());
    if (headId <= 0)
        return false;
    ShowKanne(headId, versioon);
    return true;
}

QWidget* TKanneWindows::Ava1Click(QPointer<QWidget>& otsiKanneForm, TOtsiKanneKind kind) {
    // For a child window OnTop plays no part; a free-standing one must also agree in OnTop, since
    // otherwise a new one has to be made.
    const auto isKind = [&kind](QWidget* w) {
        if (kind.AsMDI)
            return qobject_cast<TfmOtsiKanneListMDI*>(w) != nullptr;
        auto* list = qobject_cast<TfmOtsiKanneList*>(w);
        return list && !qobject_cast<TfmOtsiKanneListMDI*>(w) && list->StaysOnTop() == kind.OnTop;
    };
    if (otsiKanneForm && !isKind(otsiKanneForm)) {
        QWidget* old = otsiKanneForm;
        // Closing deletes the window only later, from the event loop. The pointer is cleared by
        // hand so that the next step sees no window and makes the new one.
        otsiKanneForm = nullptr;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(old->parentWidget()))
            frame->close();
        else
            old->close();
    }
    if (!otsiKanneForm) {
        const int lugeja = m_owner ? m_owner->Lugeja() : 0;
        if (kind.AsMDI) {
            auto* window = new TfmOtsiKanneListMDI(OtsiKanneServices(), nullptr, lugeja, nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow* frame = m_area.addSubWindow(window);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            window->AfterConstruction();
            otsiKanneForm = window;
        } else {
            auto* window = new TfmOtsiKanneList(OtsiKanneServices(), nullptr, lugeja, nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->SetStaysOnTop(kind.OnTop);
            window->AfterConstruction();
            otsiKanneForm = window;
        }
    }
    // The parent tells the two kinds apart, for a window just made as well as for one kept from
    // before.
    if (qobject_cast<QMdiSubWindow*>(otsiKanneForm->parentWidget())) {
        ShowMDIForm(otsiKanneForm);
    } else {
        otsiKanneForm->show();
        otsiKanneForm->raise();
        otsiKanneForm->activateWindow();
    }
    return otsiKanneForm;
}

TOtsiKanneServices& TKanneWindows::OtsiKanneServices() {
    if (!m_otsiKanne) {
        auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
        // Nothing is stored before the exception, so a later call tries again once the lookup
        // module is there.
        if (!broker)
            throw zq::util::EZQError(_("Otsingumoodul puudub: firma ei ole avatud"));
        m_otsiKanne.reset(new TOtsiKanneServices{m_services, m_mainData, *broker, this});
    }
    return *m_otsiKanne;
}

TKanneAttdActions& TKanneWindows::AttdActions() {
    // The owner is asked for its program once, at the first use; what it answers later has no
    // effect on these actions.
    if (!m_attdActions)
        m_attdActions = std::make_unique<TKanneAttdActions>(*this, m_mainData, nullptr,
                                                            m_owner ? m_owner->AttdProgram() : nullptr);
    return *m_attdActions;
}

zq::ui::TAttdProgramActions* TKanneWindows::AttdProgramActions() {
    return &AttdActions();
}

TfmKanne* TKanneWindows::NewKanneForDocument(int docId, const QString& documentName) {
    TCursorScope cursor(CursorShape::HourGlass);
    int result = 0;
    TfmKanne* window = openWith(
        -1, -1,
        [&](TdmKanne& k) {
            const int headId = k.NewKanne(0);
            // The link needs an entry to hang on, so a result of 0 or less is turned into an
            // exception, which makes openWith free the window.
            if (headId <= 0)
                throw zq::util::EZQError(k.GetResultText(headId));
            posting::TdmKanneDesktop::AppendAttdLink(k, docId, documentName);
            return headId;
        },
        result);
    window->parentWidget()->show();
    m_area.setActiveSubWindow(static_cast<QMdiSubWindow*>(window->parentWidget()));
    return window;
}

QWidget* TKanneWindows::ShowManusDokList(QPointer<QWidget>& manusDokForm) {
    // The QPointer becomes null when the list is closed and deleted, and the next call then makes
    // a new one.
    if (!manusDokForm) {
        const int lugeja = m_owner ? m_owner->Lugeja() : 0;
        auto* list =
            new zq::ui::TfmManusDokListKanneMDI(m_services, nullptr, lugeja, 0, nullptr, &AttdActions());
        list->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = m_area.addSubWindow(list);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        list->AfterConstruction();
        manusDokForm = list;
    }
    ShowMDIForm(manusDokForm);
    return manusDokForm;
}

void TKanneWindows::ShowKanne(int headId, int version) {
    const int lugeja = m_owner ? m_owner->Lugeja() : 0;
    const int kliendihaldur = m_owner ? m_owner->Kliendihaldur() : 0;
    // Role 1 opens entries only together with a non-zero Kliendihaldur: (1, 0) returns here, while
    // (1, 2) and (2, 0) go on.
    if (headId == 0 || (lugeja == 1 && kliendihaldur == 0))
        return;
    TCursorScope cursor(CursorShape::SqlWait);
    // A window found is brought forward as it stands, without reading the entry again.
    TfmKanne* window = FindKanneWindow(headId, version);
    if (!window) {
        int result = 0;
        // What cannot be read gives an empty window; the result is not looked at.
        window = openWith(
            -1, -1, [headId](TdmKanne& k) { return k.OpenKanne(headId); }, result);
    }
    ShowMDIForm(window);
}

int TKanneWindows::OpenKanneCopy(int headId, int left, bool copyAttachments, int top) {
    TCursorScope cursor(CursorShape::SqlWait);
    int result = 0;
    TfmKanne* window = openWith(
        left, top, [&](TdmKanne& k) { return k.CopyKanne(headId, copyAttachments); }, result);
    window->parentWidget()->show();
    m_area.setActiveSubWindow(static_cast<QMdiSubWindow*>(window->parentWidget()));
    // The result of CopyKanne is returned unchanged, with the window already shown whatever it
    // says.
    return result;
}

int TKanneWindows::OpenKanneStorno(int headId, int left, int top) {
    TCursorScope cursor(CursorShape::SqlWait);
    int result = 0;
    TfmKanne* window = openWith(
        left, top, [&](TdmKanne& k) { return k.StornoKanne(headId, false); }, result);
    window->parentWidget()->show();
    m_area.setActiveSubWindow(static_cast<QMdiSubWindow*>(window->parentWidget()));
    return result;
}

void TKanneWindows::NewKanne() {
    TCursorScope cursor(CursorShape::SqlWait);
    int result = 0;
    TfmKanne* window = openWith(
        -1, -1, [](TdmKanne& k) { return k.NewKanne(0); }, result);
    window->parentWidget()->show();
    m_area.setActiveSubWindow(static_cast<QMdiSubWindow*>(window->parentWidget()));
}

// With several versions open only the first made window is refreshed; with none open nothing
// happens.
void TKanneWindows::RefreshKanneWindow(int headId) {
    if (TfmKanne* w = FindKanneWindow(headId, 0))
        w->Kanne()->quKandeHead().refresh();
}

void TKanneWindows::CopyKanneToBuffer(TdmKanne& module) {
    // A refusal leaves the buffer with whatever it held before.
    if (module.GetState() != int(zq::journal::KandeState::Kehtiv)) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Kopeerida saab ainult kehtivat kannet"), _("Viga"));
        return;
    }
    // Only the id is kept, so the rows are fetched at each paste and not at the copying.
    m_koopiaHeadId = module.HeadId();
    if (m_owner)
        m_owner->SetPanelText(2, _("Koopiabuffer:") + u' ' +
                                     module.quKandeHead().value(QStringLiteral("KANDE_SELGITUS")).toString());
}

void TKanneWindows::PasteKanneFromBuffer(TdmKanne& module) {
    if (m_koopiaHeadId == -1)
        return;
    // The rows are copied before the buffer is emptied, so an exception here leaves the buffer as
    // it was for another try.
    module.CopyRowsFrom(m_koopiaHeadId);
    if (m_owner && m_owner->EmptyWhenPasted()) {
        m_koopiaHeadId = -1;
        m_owner->SetPanelText(2, _("Koopiabuffer tühi"));
    }
    // The buttons follow the new rows and buffer state in the active child window, provided it is
    // an entry window.
    if (QMdiSubWindow* active = m_area.activeSubWindow())
        if (auto* w = qobject_cast<TfmKanne*>(active->widget()))
            w->UpdateButtons();
}

} // namespace zq::finance
