/*
 * Does the groundwork for windows that turn open order lines into stock documents. The constructor
 * opens trAruanne, a read-only transaction that the lookup pickers use and derived windows load
 * their lists with. connectLookups ties each edit's button to edPartnerBtnClick, which writes the
 * chosen key back into the edit. A batch begins in startRun, which leaves the window disabled when
 * the start succeeds; a document that still needs the user goes through showForConfirm to a window
 * supplied by the host.
 */
#include "warehouse/orders_ui/fmorderrunwindow.h"

#include "warehouse/orders_ui/fmkoondarvegenparams.h"

#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QMenu>

#include <optional>

namespace zq::orders {

using zq::util::_;

// trAruanne reads the company database from m_orderServices, not from services, which has already
// been moved from. This relies on m_orderServices being declared before trAruanne; dm must not be
// null.
TfmOrderRunWindow::TfmOrderRunWindow(zq::ui::TWindowServices& windows, TVolasTellimusedServices services,
                                     TVolasTellimusedHost& host, QWidget* owner)
    : TfmMDIBaas(windows, owner)
    , m_orderServices(std::move(services))
    , m_host(host)
    , trAruanne(std::make_unique<zq::db::Transaction>(m_orderServices.dm->GetFirmaBaas(),
                                                      zq::db::TransactionOptions::readCommittedReadOnly())) {}

// Defined here because the unique_ptr to Transaction needs the complete type, which the header
// only forward declares.
TfmOrderRunWindow::~TfmOrderRunWindow() = default;

QString TfmOrderRunWindow::GetIniFileName() {
    const bool perCompany =
        m_orderServices.dm->Preferences().ReportPreference(QStringLiteral("cbAruFirmaEraldi"));
    const QString company = m_orderServices.dm->GetFirmaIniFileName();
    // An empty company file name falls back to the main file even when the preference is on.
    return perCompany && !company.isEmpty() ? company : m_orderServices.dm->GetMainIniFileName();
}

void TfmOrderRunWindow::hideOutputMenus() {
    // A menu is hidden through its menuAction, the entry in the parent menu; setVisible on the
    // QMenu itself would act on the popup. Each pointer may be null.
    if (mnuTeabeSysteem)
        mnuTeabeSysteem->menuAction()->setVisible(false);
    if (mnuSepTsLingidBefore)
        mnuSepTsLingidBefore->setVisible(false);
    if (mnuPDF)
        mnuPDF->menuAction()->setVisible(false);
}

zq::db::TEditBtn* TfmOrderRunWindow::newFilterEdit(QWidget* panel, const char* name, const QString& hint) {
    auto* e = new zq::db::TEditBtn(panel);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    return e;
}

void TfmOrderRunWindow::connectLookups(std::initializer_list<std::pair<zq::db::TEditBtn*, int>> edits) {
    for (auto [e, kind] : edits) {
        // Plain copies for the lambda: it runs long after the initializer list is gone, and
        // structured bindings cannot be captured portably.
        zq::db::TEditBtn* target = e;
        const int k = kind;
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this,
                               [this, target, k] { edPartnerBtnClick(target, k); });
    }
}

void TfmOrderRunWindow::edPartnerBtnClick(zq::db::TEditBtn* edit, int kind) {
    if (!m_orderServices.otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text();
    request.transaction = trAruanne.get();
    const QString key = m_orderServices.otsija->LookupByKind(request).trimmed();
    // An empty key means nothing was chosen, so the edit keeps both its text and its hint.
    if (key.isEmpty())
        return;
    edit->setText(key);
    edit->setToolTip(request.name);
}

void TfmOrderRunWindow::edTarneTahtaegKuniBtnClick(zq::db::TEditBtn* edit) {
    QDate shown;
    if (!edit->text().trimmed().isEmpty())
        zq::ledger::TryParseDateText(shown, edit->text(), m_orderServices.dm->Preferences().DateSeparators());
    // An empty edit passes a null date to the calendar. When no day is picked, the edit is left
    // alone.
    if (const auto picked =
            zq::ui::TdlgCalendar::pickDate(this, shown.isValid() ? QDateTime(shown, QTime()) : QDateTime()))
        edit->setText(picked->toString(zq::util::getFormatSettings().shortDateFormat));
}

bool TfmOrderRunWindow::RunError(const QString& message) {
    return askSkipAfterError(message, windowTitle());
}

void TfmOrderRunWindow::showForConfirm(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                       const QStringList& missing, std::function<void(int)> closed) {
    zq::stockdocs::TfmLDokMDI* window = m_host.ShowLDok(std::move(engine));
    if (!window)
        throw zq::util::EZQError(_("Laodokumendi akent ei saa avada"));
    // A child of this window: a document closed after it tells nobody.
    zq::stockdocs::TLDokOneCloseListener::Listen(*window, *this, std::move(closed));
    // The closing listener is already in place, so a document closed while this warning is up is
    // still reported.
    if (!missing.isEmpty())
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("KOHUSTUSLIK TÄITA:") + QStringLiteral("\r\n") +
                                                   missing.join(QStringLiteral("\r\n")),
                                               window->windowTitle());
}

void TfmOrderRunWindow::startRun(bool hourglass, const std::function<void()>& start) {
    setEnabled(false);
    try {
        // Optional, so that the hourglass exists only when asked for; it ends with this block,
        // also when start throws.
        std::optional<zq::util::TMyHourGlass> wait;
        if (hourglass)
            wait.emplace();
        start();
    } catch (...) {
        setEnabled(true);
        throw;
    }
}

} // namespace zq::orders
